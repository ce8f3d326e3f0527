/*
 * Fetches one photo in a loop: wait at the host gate, download, then finish, stop, or remove the
 * partial file on a write error; otherwise ask the retry counter whether and when to try again.
 * CHostGate keeps one release time per host and port, so a Retry-After seen by one transfer delays
 * every transfer sharing the gate.
 */
#include "download/PhotoFetch.h"

#include "core/CodePage.h"
#include "core/FsPath.h"
#include "core/Tr.h"
#include "net/Url.h"

#include <algorithm>
#include <cstdio>

// Keeps the later of the stored and new times, so a short hold never cuts a longer one short.
void CHostGate::Hold(const std::string& host, Clock::time_point until) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Clock::time_point& current = m_until[host];
    if (until > current)
        current = until;
}

// Loops because another transfer may lengthen the hold during the sleep. Each pass reads the time
// under the lock and sleeps without it; the extra millisecond covers the cast's rounding down.
bool CHostGate::Wait(const std::string& host, const CStopToken& stop) {
    while (true) {
        Clock::time_point until;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto it = m_until.find(host);
            // A host never held, including the empty key of an unparsable address, passes at once.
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

// Each call must follow one successful Acquire, or the free count rises above n.
void CTransferSlots::Release() {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_nFree;
    m_freed.notify_all();
}

CString PhotoRetryText(const CString& name, int attempt, int attempts, const CString& reason,
                       std::chrono::milliseconds wait) {
    // Rounds up to whole seconds: 1500 ms shows 2, 1 ms shows 1.
    const long long seconds = (wait.count() + 999) / 1000;
    // With attempts 0 (no limit) only the attempt number is shown.
    const CString which = attempts > 0 ? CString::Formatted("%d/%d", attempt, attempts) : CString::Formatted("%d", attempt);
    return Fill(Tr("PhotoFetch", "第 %1 次重试 %2：%3，%4 秒后再试"), {which, name, reason, Num(seconds)});
}

PhotoFetch FetchPhotoFile(const CHttpClient& http, const CString& address, const CString& path, const CStopToken& stop,
                          const PhotoRetry& retry, CHostGate& gate, const BeforePhotoRetry& beforeRetry) {
    ParsedUrl url;
    // The key is host:port, e.g. "a.b:443".
    const std::string host = ParseHttpUrl(address, url) ? url.host + ":" + std::to_string(url.port) : std::string();
    CRetryCounter retries(retry);
    while (true) {
        if (!gate.Wait(host, stop))
            return PhotoFetch{PhotoResult::Stopped, 0, CString(), {}};
        const HttpResult result = http.DownloadFile(address, path, &stop);
        if (result)
            return PhotoFetch{PhotoResult::Done, 0, CString(), result.dispositionName};
        // A failure during a stop is reported as Stopped, not retried.
        if (stop.IsStopped())
            return PhotoFetch{PhotoResult::Stopped, 0, CString(), {}};
        // A local write error ends at once, since asking the network again cannot help.
        if (result.fileErrno != 0) {
            remove(ToFsPath(path).c_str());
            return PhotoFetch{PhotoResult::FileError, result.fileErrno, CString(), {}};
        }
        const RetryStep step = retries.After(result);
        // A busy server's word holds every transfer to its host, not only this one.
        if (step.hold.count() > 0)
            gate.Hold(host, CHostGate::Clock::now() + step.hold);
        if (!step.again) {
            // The status's own text where the table has one, else the plain reason (a 301 or 304 has
            // no row), never an empty or stale text.
            CString error = result.ReasonOrText();
            if (const CString text = result.status != kNoStatus ? HttpStatusText(result.status) : CString(); !text.IsEmpty())
                error = text;
            remove(ToFsPath(path).c_str());
            return PhotoFetch{PhotoResult::GaveUp, 0, error, {}};
        }
        // Hears the raw reason, not the status table's text used on giving up.
        if (beforeRetry)
            beforeRetry(step.attempt, result.ReasonOrText(), step.Wait());
        // The pause ends early on the stop.
        if (step.pause.count() > 0 && stop.WaitFor(step.pause))
            return PhotoFetch{PhotoResult::Stopped, 0, CString(), {}};
    }
}
