/*
 * Decides, failure by failure, whether a request is asked again: IsFinal filters out failures that
 * asking again cannot change, then After counts attempts, doubles the pause and keeps a busy
 * server's Retry-After.
 */
#include "net/RetryPolicy.h"

#include <curl/curl.h>

#include <ctime>
#include <algorithm>
#include <string>

std::chrono::milliseconds RetryAfterDelay(const CString& value) {
    const std::string s = value.Str();
    if (!s.empty() && s.find_first_not_of("0123456789") == std::string::npos)
        return std::chrono::milliseconds(s.size() > 9 ? 999999999LL * 1000 : std::stoll(s) * 1000);
    const time_t when = curl_getdate(s.c_str(), nullptr);
    if (when < 0)
        return std::chrono::milliseconds(-1);
    const long long seconds = static_cast<long long>(when) - static_cast<long long>(time(nullptr));
    return std::chrono::milliseconds(seconds > 0 ? seconds * 1000 : 0);
}

bool CRetryCounter::IsFinal(const HttpResult& r) const {
    if (r.tooLarge)
        return true;
    if (m_policy.bRefusalsFinal && r.status >= 400 && r.status < 500 && r.status != 408 && r.status != 429)
        return true;
    return m_policy.bUnreachableFinal &&
           (r.failure == TransferFailure::NoHost || r.failure == TransferFailure::Certificate);
}

RetryStep CRetryCounter::After(const HttpResult& failed) {
    RetryStep step;
    // m_nAttempt starts at 1 for the first request, so attempts = 5 allows four retries; 0 never
    // runs out.
    if (IsFinal(failed) || (m_policy.attempts > 0 && m_nAttempt >= m_policy.attempts))
        return step;
    step.again = true;
    step.attempt = ++m_nAttempt;
    step.pause = m_pause;
    if (IsBusyStatus(failed.status) && !failed.retryAfter.IsEmpty()) {
        const std::chrono::milliseconds asked = RetryAfterDelay(failed.retryAfter);
        // A zero, past or unreadable Retry-After leaves hold at 0, so the back-off alone decides.
        if (asked.count() > 0)
            step.hold = std::min(asked, m_policy.maxRetryAfter);
    }
    // Doubling is capped: with the defaults the pauses go 1000, 2000, 4000… up to 60000 ms.
    m_pause = std::min(m_pause * 2, m_policy.maxPause);
    return step;
}
