#include "download/PhotoFetch.h"

#include "core/FsPath.h"
#include "net/Url.h"

#include <curl/curl.h>

#include <cstdio>
#include <ctime>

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

PhotoFetch FetchPhotoFile(CHttpClient& http, const CString& address, const CString& path, const CStopToken& stop,
                          const PhotoRetry& retry, CHostGate& gate) {
    ParsedUrl url;
    const std::string host = ParseHttpUrl(address, url) ? url.host + ":" + std::to_string(url.port) : std::string();
    std::chrono::milliseconds pause = retry.firstPause;
    for (int attempt = 1;; ++attempt) {
        if (!gate.Wait(host, stop))
            return PhotoFetch{PhotoResult::Stopped, 0, CString()};
        if (http.DownloadFile(address, path, &stop))
            return PhotoFetch{PhotoResult::Done, 0, CString()};
        if (stop.IsStopped())
            return PhotoFetch{PhotoResult::Stopped, 0, CString()};
        if (const int fileErrno = http.m_nFileErrno; fileErrno != 0) {
            remove(ToFsPath(path).c_str());
            return PhotoFetch{PhotoResult::FileError, fileErrno, CString()};
        }
        const uint32_t status = http.m_dwStatusCode;
        if ((status == 429 || status == 503) && !http.m_strRetryAfter.IsEmpty()) {
            const std::chrono::milliseconds hold = RetryAfterDelay(http.m_strRetryAfter);
            if (hold.count() > 0)
                gate.Hold(host, CHostGate::Clock::now() + std::min(hold, retry.maxHold));
        }
        if (retry.attempts > 0 && attempt >= retry.attempts) {
            // The status's own text where the table has one, else the plain reason (a 301 or 304 has
            // no row), never an empty or stale text.
            CString error = http.m_strReason.IsEmpty() ? http.m_strLastError : http.m_strReason;
            if (const char* text = status != 0xFFFFFFFF ? HttpStatusText(status) : nullptr)
                error = text;
            remove(ToFsPath(path).c_str());
            return PhotoFetch{PhotoResult::GaveUp, 0, error};
        }
        if (pause.count() > 0 && stop.WaitFor(pause))
            return PhotoFetch{PhotoResult::Stopped, 0, CString()};
        pause = std::min(pause * 2, retry.maxPause);
    }
}
