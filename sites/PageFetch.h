#pragma once
// One page as the jobs ask for it: tried again after a failure (with the pause doubling, a busy
// server's Retry-After kept, the final answers not asked again), the bounds of one search, and the
// texts of pages that could not be read.

#include "core/CString.h"
#include "net/HttpClient.h"
#include "net/RetryPolicy.h"
#include "net/StopToken.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// What one search or one album's pages may bring, far above any real gallery (one real store holds
// 8,639 albums; a shared album at most 20,000 items): a server that sends more is not followed, what
// came up to the bound is listed, and the bound is said as a page failure.
struct ScanBounds {
    int albums = 100000;               // in one gallery
    int photos = 100000;               // in one album
    long long pageBytes = 1ll << 30;   // the pages of one list, or of one album, together
};

// How a page request that fails is tried again (up to `attempts` requests in all; refusals, unknown
// hosts and unverifiable certificates final), and the bounds of what the pages may bring. The stop
// ends a pause at once.
struct PageRetry : RetryPolicy {
    explicit PageRetry(int nAttempts = 5, std::chrono::milliseconds first = std::chrono::milliseconds(1000),
                       ScanBounds scanBounds = ScanBounds())
        : bounds(scanBounds) {
        attempts = nAttempts;
        firstPause = first;
    }
    ScanBounds bounds;
};

// A page that could not be read, even when tried again.
struct PageFailure {
    CString album;   // the album's name; empty for a page of the gallery
    int page = 1;    // from 1; 0 for the gallery's show-all page
    CString address;
    CString error;   // the client's text
    CString reason;  // the same in plain words: the server that could not be reached, a time-out, a status
    bool unrecognised = false; // the page answered, but not in a format its reader knows (a redesign)
};

using PageFailures = std::vector<PageFailure>;

// The first failure that is a page whose format was not recognised, or nullptr.
const PageFailure* FirstUnrecognised(const PageFailures& failures);

// The status-line text of a failed page, and of a whole list: the first failure, with the
// number of failed pages in front when there are several.
CString PageFailureText(const PageFailure& failure);
CString PageFailuresText(const PageFailures& failures);

// Called before a failed page is asked for again: the failure in plain words, the attempt that
// comes next (from 2) and the attempts in all, and the pause before it.
using BeforeRetry = std::function<void(const CString& reason, int attempt, int attempts, std::chrono::milliseconds pause)>;

// Whether a page that arrived is whole (a reader that can tell a page cut short by the server).
using PageCheck = bool (*)(const CString& page);

// Fetches a page into `page` as the jobs do, trying again after a failure, and after a page that
// `whole` finds cut short. The result of the last request: ok, a failure every time (the page then
// holds what the last attempt left), or stopped.
// postBody: the page is asked for by a POST of that form body instead of a GET.
HttpResult FetchPage(const CHttpClient& http, const CString& address, CString& page, const CStopToken& stop,
              const PageRetry& retry, const BeforeRetry& beforeRetry = nullptr, PageCheck whole = nullptr,
              const std::string* postBody = nullptr);

// The status line while a page waits to be asked for again: "N 秒后第 a/n 次重试：reason".
CString PageRetryText(const CString& reason, int attempt, int attempts, std::chrono::milliseconds pause);

