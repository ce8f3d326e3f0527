#include "sites/PageFetch.h"

#include "core/CodePage.h"

#include <algorithm>

CString PageFailureText(const PageFailure& f) {
    if (!f.album.IsEmpty()) {
        static const std::string pattern = "相册“%s”第%d页读取失败：";
        return CString::Formatted(pattern.c_str(), f.album.GetString(), f.page) + f.error;
    }
    if (f.page == 0)
        return CString("全部相册页读取失败：") + f.error;
    static const std::string pattern = "相册列表第%d页读取失败：";
    return CString::Formatted(pattern.c_str(), f.page) + f.error;
}

CString PageFailuresText(const PageFailures& failures) {
    if (failures.empty())
        return CString();
    if (failures.size() == 1)
        return PageFailureText(failures.front());
    static const std::string pattern = "%d个页面读取失败，";
    return CString::Formatted(pattern.c_str(), static_cast<int>(failures.size())) + PageFailureText(failures.front());
}

CString PageRetryText(const CString& reason, int attempt, int attempts, std::chrono::milliseconds pause) {
    // The retry first: the status line is narrow, and the reason is long.
    static const std::string pattern = "%lld 秒后第 %d/%d 次重试：";
    const long long seconds = (pause.count() + 999) / 1000;
    return CString::Formatted(pattern.c_str(), seconds, attempt, attempts) + reason;
}

HttpResult FetchPage(const CHttpClient& http, const CString& address, CString& page, const CStopToken& stop,
                     const PageRetry& retry, const BeforeRetry& beforeRetry, PageCheck whole, const std::string* postBody) {
    CRetryCounter retries(retry);
    while (true) {
        page.Empty();
        HttpResult result = postBody ? http.PostForm(address, *postBody, page, &stop) : http.GetPage(address, page, &stop);
        if (result.ok) {
            if (!whole || whole(page))
                return result;
            // Cut short by the server: a failure like any other, asked for again.
            result.ok = false;
            result.error = CString("页面不完整");
            result.reason = CString("服务器只发来了页面的一部分：") + address;
        }
        if (stop.IsStopped()) {
            result.stopped = true;
            return result;
        }
        const RetryStep step = retries.After(result);
        if (!step.again)
            return result;
        if (beforeRetry)
            beforeRetry(result.reason, step.attempt, retry.attempts, step.Wait());
        if (stop.WaitFor(step.Wait())) {
            result.stopped = true;
            return result;
        }
    }
}

const PageFailure* FirstUnrecognised(const PageFailures& failures) {
    for (const PageFailure& f : failures)
        if (f.unrecognised)
            return &f;
    return nullptr;
}
