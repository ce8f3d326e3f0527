#pragma once
// A busy server's answer: the statuses that mean "come back later", and how long its Retry-After
// header asks to wait.

#include "core/CString.h"

#include <chrono>
#include <cstdint>

// 503, 429 (too many requests) and 567 (Yupoo's refusal of a client it finds too eager).
inline bool IsBusyStatus(uint32_t status) { return status == 503 || status == 429 || status == 567; }

// The longest a Retry-After is waited for: a server cannot park a job for days.
const std::chrono::milliseconds kMaxRetryAfter{300000};

// How long a Retry-After value asks to wait: delay-seconds, or an HTTP date (from now). Negative
// when the value is neither.
std::chrono::milliseconds RetryAfterDelay(const CString& value);
