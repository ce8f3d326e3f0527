#pragma once
// Fetching one photo file as the download job does: again after a failure, after a pause that
// doubles up to a limit; an answer 429, 503 or 567 with Retry-After holds every transfer to that host
// until then. A file that cannot be written is no network failure: it ends the attempts at once.

#include "core/CString.h"
#include "net/HttpClient.h"
#include "net/RetryPolicy.h"
#include "net/StopToken.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>

// Called before a photo is asked for again: the attempt it will be (from 2), why, and the wait.
using BeforePhotoRetry = std::function<void(int attempt, const CString& reason, std::chrono::milliseconds wait)>;

// "第 2/5 次重试 NAME：REASON，3 秒后再试" (attempts 0: no "/5").
CString PhotoRetryText(const CString& name, int attempt, int attempts, const CString& reason,
                       std::chrono::milliseconds wait);

// How a failing photo is tried again: by default until it arrives or the stop (attempts 0), a
// refusal or an unknown host asked again like any failure; a service of today says when a refusal is
// final, and the user how many attempts a photo gets.
struct PhotoRetry : RetryPolicy {
    explicit PhotoRetry(int nAttempts = 0, std::chrono::milliseconds first = std::chrono::milliseconds(1000)) {
        attempts = nAttempts;
        firstPause = first;
        bRefusalsFinal = false;
        bUnreachableFinal = false;
    }
};

// The hosts a Retry-After asked to wait for, shared by the transfers of one job. Thread-safe.
class CHostGate {
public:
    using Clock = std::chrono::steady_clock;
    void Hold(const std::string& host, Clock::time_point until);
    // Waits until the host may be asked again; false when the stop came first.
    bool Wait(const std::string& host, const CStopToken& stop);

private:
    std::mutex m_mutex;
    std::map<std::string, Clock::time_point> m_until;
};

// At most n transfers of a job at once, the pages read ahead included. Thread-safe; a wait for a
// free transfer ends at once on the stop.
class CTransferSlots {
public:
    explicit CTransferSlots(int n) : m_nFree(n) {}
    bool Acquire(const CStopToken& stop); // false when stopped
    void Release();

private:
    std::mutex m_mutex;
    std::condition_variable m_freed;
    int m_nFree;
};

enum class PhotoResult { Done, Stopped, GaveUp, FileError };

struct PhotoFetch {
    PhotoResult result = PhotoResult::Stopped;
    int nFileErrno = 0; // FileError: the system's error number
    CString error;      // GaveUp: the client's text for the last attempt
    std::string answerName; // Done: the file name the answer's Content-Disposition gave (UTF-8), or ""
};

// Fetches address into path. On GaveUp and FileError no file (or half file) is left. beforeRetry (when
// given) hears of every request asked again.
PhotoFetch FetchPhotoFile(const CHttpClient& http, const CString& address, const CString& path, const CStopToken& stop,
                          const PhotoRetry& retry, CHostGate& gate, const BeforePhotoRetry& beforeRetry = nullptr);
