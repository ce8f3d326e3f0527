#pragma once
// When a failed request is asked again: the one policy of pages, photos and thumbnails. The pause
// doubles from a first pause up to a limit; a busy server's Retry-After is kept (up to a limit); the
// failures that asking again cannot change end the attempts at once.

#include "core/CString.h"
#include "net/HttpClient.h"

#include <chrono>
#include <cstdint>

// 503, 429 (too many requests) and 567 (Yupoo's refusal of a client it finds too eager).
inline bool IsBusyStatus(uint32_t status) { return status == 503 || status == 429 || status == 567; }

// The longest a Retry-After is waited for: a server cannot park a job for days.
const std::chrono::milliseconds kMaxRetryAfter{300000};

// How long a Retry-After value asks to wait: delay-seconds, or an HTTP date (from now). Negative
// when the value is neither.
std::chrono::milliseconds RetryAfterDelay(const CString& value);

struct RetryPolicy {
    int attempts = 5; // requests in all; 0: until the request succeeds or the stop comes
    std::chrono::milliseconds firstPause{1000};
    std::chrono::milliseconds maxPause{60000};
    std::chrono::milliseconds maxRetryAfter{kMaxRetryAfter};
    // An answer 4xx other than 408 and 429 is final (a missing page, a refused Referer).
    bool bRefusalsFinal = true;
    // An unknown host name and a certificate that cannot be verified are final: the user hears at
    // once instead of after every pause.
    bool bUnreachableFinal = true;
};

// What comes after a failed request.
struct RetryStep {
    bool again = false;
    int attempt = 0;                     // the request that comes next, from 2
    std::chrono::milliseconds pause{0};  // the back-off before it
    std::chrono::milliseconds hold{0};   // the server's Retry-After, held to the policy's limit; 0 when none
    std::chrono::milliseconds Wait() const { return pause > hold ? pause : hold; }
};

// The retries of one request, one failure after the other.
class CRetryCounter {
public:
    explicit CRetryCounter(const RetryPolicy& policy) : m_policy(policy), m_pause(policy.firstPause) {}
    // After a failed request: whether it is asked again, and after how long. A page over its bound is
    // final whatever the policy (asking again brings the same).
    RetryStep After(const HttpResult& failed);

private:
    // Whether a failure is one the policy never asks again, however many attempts are left.
    bool IsFinal(const HttpResult& failed) const;
    RetryPolicy m_policy;
    std::chrono::milliseconds m_pause;
    int m_nAttempt = 1;
};
