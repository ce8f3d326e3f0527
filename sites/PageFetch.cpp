#include "sites/PageFetch.h"

#include "core/CodePage.h"
#include "net/RetryAfter.h"

#include <algorithm>

CString PageFailureText(const PageFailure& f) {
    if (!f.album.IsEmpty()) {
        static const std::string pattern = Utf8ToGbk("相册“%s”第%d页读取失败：");
        return CString::Formatted(pattern.c_str(), f.album.GetString(), f.page) + f.error;
    }
    if (f.page == 0)
        return FromUtf8("全部相册页读取失败：") + f.error;
    static const std::string pattern = Utf8ToGbk("相册列表第%d页读取失败：");
    return CString::Formatted(pattern.c_str(), f.page) + f.error;
}

CString PageFailuresText(const PageFailures& failures) {
    if (failures.empty())
        return CString();
    if (failures.size() == 1)
        return PageFailureText(failures.front());
    static const std::string pattern = Utf8ToGbk("%d个页面读取失败，");
    return CString::Formatted(pattern.c_str(), static_cast<int>(failures.size())) + PageFailureText(failures.front());
}

CString PageRetryText(const CString& reason, int attempt, int attempts, std::chrono::milliseconds pause) {
    // The retry first: the status line is narrow, and the reason is long.
    static const std::string pattern = Utf8ToGbk("%lld 秒后第 %d/%d 次重试：");
    const long long seconds = (pause.count() + 999) / 1000;
    return CString::Formatted(pattern.c_str(), seconds, attempt, attempts) + reason;
}

int FetchPage(CHttpClient& http, const CString& address, CString& page, const CStopToken& stop,
              const PageRetry& retry, const BeforeRetry& beforeRetry, PageCheck whole, const std::string* postBody) {
    std::chrono::milliseconds pause = retry.firstPause;
    for (int attempt = 1;; ++attempt) {
        page.Empty();
        if (postBody ? http.PostForm(address, *postBody, page, &stop) : http.GetPage(address, page, &stop)) {
            if (!whole || whole(page))
                return 1;
            // Cut short by the server: a failure like any other, asked for again.
            http.m_strLastError = FromUtf8("页面不完整");
            http.m_strReason = FromUtf8("服务器只发来了页面的一部分：") + address;
        }
        if (stop.IsStopped())
            return 0;
        const uint32_t status = http.m_dwStatusCode;
        // An unknown host name stays unknown, and a certificate that cannot be verified stays so: the
        // user hears at once instead of after every pause.
        const bool final = (status >= 400 && status < 500 && status != 408 && status != 429) || http.m_bTooLarge ||
                           http.Failure() == TransferFailure::NoHost || http.Failure() == TransferFailure::Certificate;
        if (final || attempt >= retry.attempts)
            return 0;
        // A busy server's own word on when to come back is kept (up to a limit), if longer than ours.
        if (IsBusyStatus(status) && !http.m_strRetryAfter.IsEmpty()) {
            const std::chrono::milliseconds asked = RetryAfterDelay(http.m_strRetryAfter);
            if (asked > pause)
                pause = std::min(asked, kMaxRetryAfter);
        }
        if (beforeRetry)
            beforeRetry(http.m_strReason, attempt + 1, retry.attempts, pause);
        if (stop.WaitFor(pause))
            return 0;
        pause *= 2;
    }
}

const PageFailure* FirstUnrecognised(const PageFailures& failures) {
    for (const PageFailure& f : failures)
        if (f.unrecognised)
            return &f;
    return nullptr;
}
