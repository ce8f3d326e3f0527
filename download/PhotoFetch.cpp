#include "download/PhotoFetch.h"

#include "core/CodePage.h"
#include "core/FsPath.h"
#include "net/Url.h"

#include <algorithm>
#include <cstdio>

void CHostGate::Hold(const std::string& host, Clock::time_point until) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Clock::time_point& current = m_until[host];
    if (until > current)
        current = until;
}

bool CHostGate::Wait(const std::string& host, const CStopToken& stop) {
    while (true) {
        Clock::time_point until;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto it = m_until.find(host);
            if (it == m_until.end())
                return !stop.IsStopped();
            until = it->second;
        }
        const Clock::time_point now = Clock::now();
        if (until <= now)
            return !stop.IsStopped();
        if (stop.WaitFor(std::chrono::duration_cast<std::chrono::milliseconds>(until - now) + std::chrono::milliseconds(1)))
            return false;
    }
}

bool CTransferSlots::Acquire(const CStopToken& stop) {
    return stop.WaitUntil(m_mutex, m_freed, [this] { return m_nFree > 0; }, [this] { --m_nFree; });
}

void CTransferSlots::Release() {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_nFree;
    m_freed.notify_all();
}

CString PhotoRetryText(const CString& name, int attempt, int attempts, const CString& reason,
                       std::chrono::milliseconds wait) {
    const long long seconds = (wait.count() + 999) / 1000;
    const CString which = attempts > 0 ? CString::Formatted("%d/%d", attempt, attempts) : CString::Formatted("%d", attempt);
    return FromUtf8("第 ") + which + FromUtf8(" 次重试 ") + name + FromUtf8("：") + reason +
           CString::Formatted(Utf8ToGbk("，%lld 秒后再试").c_str(), seconds);
}

PhotoFetch FetchPhotoFile(CHttpClient& http, const CString& address, const CString& path, const CStopToken& stop,
                          const PhotoRetry& retry, CHostGate& gate, const BeforePhotoRetry& beforeRetry) {
    ParsedUrl url;
    const std::string host = ParseHttpUrl(address, url) ? url.host + ":" + std::to_string(url.port) : std::string();
    std::chrono::milliseconds pause = retry.firstPause;
    for (int attempt = 1;; ++attempt) {
        if (!gate.Wait(host, stop))
            return PhotoFetch{PhotoResult::Stopped, 0, CString(), {}};
        if (http.DownloadFile(address, path, &stop))
            return PhotoFetch{PhotoResult::Done, 0, CString(), http.m_dispositionName};
        if (stop.IsStopped())
            return PhotoFetch{PhotoResult::Stopped, 0, CString(), {}};
        if (const int fileErrno = http.m_nFileErrno; fileErrno != 0) {
            remove(ToFsPath(path).c_str());
            return PhotoFetch{PhotoResult::FileError, fileErrno, CString(), {}};
        }
        const uint32_t status = http.m_dwStatusCode;
        std::chrono::milliseconds held{0};
        if (IsBusyStatus(status) && !http.m_strRetryAfter.IsEmpty()) {
            const std::chrono::milliseconds hold = RetryAfterDelay(http.m_strRetryAfter);
            if (hold.count() > 0) {
                held = std::min(hold, retry.maxHold);
                gate.Hold(host, CHostGate::Clock::now() + held);
            }
        }
        // A refusal that asking again cannot change (a missing Referer's 403) ends the attempts where
        // the service says so.
        const bool refused = retry.bRefusalsFinal && status >= 400 && status < 500 && status != 408 && status != 429;
        if ((retry.attempts > 0 && attempt >= retry.attempts) || refused) {
            // The status's own text where the table has one, else the plain reason (a 301 or 304 has
            // no row), never an empty or stale text.
            CString error = http.m_strReason.IsEmpty() ? http.m_strLastError : http.m_strReason;
            if (const char* text = status != 0xFFFFFFFF ? HttpStatusText(status) : nullptr)
                error = text;
            remove(ToFsPath(path).c_str());
            return PhotoFetch{PhotoResult::GaveUp, 0, error, {}};
        }
        if (beforeRetry)
            beforeRetry(attempt + 1, http.m_strReason.IsEmpty() ? http.m_strLastError : http.m_strReason,
                        std::max(pause, held));
        if (pause.count() > 0 && stop.WaitFor(pause))
            return PhotoFetch{PhotoResult::Stopped, 0, CString(), {}};
        pause = std::min(pause * 2, retry.maxPause);
    }
}
