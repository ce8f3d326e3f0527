/*
 * Builds the status-line texts for failed pages and pending retries, and fetches one page with
 * retries. FetchPage loops: it empties the page, sends a POST when given a form body and a GET
 * otherwise, and treats a page the whole check rejects as a failure. It then asks CRetryCounter
 * whether to try again. The stop is checked after every failed attempt and ends any pause.
 */
#include "sites/PageFetch.h"

#include "core/CodePage.h"
#include "core/Tr.h"

#include <algorithm>

CString PageFailureText(const PageFailure& f) {
    // An album name takes precedence over the page number. A gallery page numbered 0 is the
    // show-all page; any other number is a numbered list page.
    if (!f.album.IsEmpty()) {
        return Fill(Tr("PageFetch", "相册“%1”第%2页读取失败：%3"), {f.album, Num(f.page), f.error});
    }
    if (f.page == 0)
        return Fill(Tr("PageFetch", "全部相册页读取失败：%1"), {f.error});
    return Fill(Tr("PageFetch", "相册列表第%1页读取失败：%2"), {Num(f.page), f.error});
}

CString PageFailuresText(const PageFailures& failures) {
    if (failures.empty())
        return CString();
    if (failures.size() == 1)
        return PageFailureText(failures.front());
    return Fill(Tr("PageFetch", "%1个页面读取失败，%2"), {Num(static_cast<long long>(failures.size())),
                                                          PageFailureText(failures.front())});
}

CString PageRetryText(const CString& reason, int attempt, int attempts, std::chrono::milliseconds pause) {
    // The retry first: the status line is narrow, and the reason is long.
    const long long seconds = (pause.count() + 999) / 1000;
    return Fill(Tr("PageFetch", "%1 秒后第 %2/%3 次重试：%4"), {Num(seconds), Num(attempt), Num(attempts), reason});
}

HttpResult FetchPage(const CHttpClient& http, const CString& address, CString& page, const CStopToken& stop,
                     const PageRetry& retry, const BeforeRetry& beforeRetry, PageCheck whole, const std::string* postBody) {
    CRetryCounter retries(retry);
    while (true) {
        // Emptied before each attempt, so after a final failure the page holds only what the last
        // attempt left.
        page.Empty();
        HttpResult result = postBody ? http.PostForm(address, *postBody, page, &stop) : http.GetPage(address, page, &stop);
        if (result.ok) {
            if (!whole || whole(page))
                return result;
            // Cut short by the server: a failure like any other, asked for again.
            result.ok = false;
            result.error = Tr("PageFetch", "页面不完整");
            result.reason = Fill(Tr("PageFetch", "服务器只发来了页面的一部分：%1"), {address});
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
