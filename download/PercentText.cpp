/*
 * Whole percent, truncated, in 64 bits: 2 of 3 gives "66%".
 */
#include "download/PercentText.h"

CString PercentText(int done, int total) {
    const long long percent = total > 0 ? static_cast<long long>(done) * 100 / total : 0;
    return CString::Formatted("%lld%%", percent);
}
