/*
 * Converts a Retry-After value to a wait, for both forms the header allows.
 */
#include "net/RetryAfter.h"

#include <curl/curl.h>

#include <ctime>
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
