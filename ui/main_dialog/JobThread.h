#pragma once
// One worker job of the window: its work on the process's pool and its stop token. The record exists
// while the job runs; a stopped job is not waited for, but is joined once it has ended (or when the
// window closes), so no job outlives the window.
//
// Changes a job makes to the window go through its CUiChannel: posted to the UI thread without
// waiting, and dropped when they reach it after the job was stopped. A job never waits for an answer
// from the UI thread (it is given what it needs when it starts), so a stop never waits for the UI
// thread, and a stopped job changes nothing.

#include "core/WorkerPool.h"
#include "net/StopToken.h"
#include "ui/controls/UiPost.h"

#include <cstdint>
#include <functional>
#include <memory>

class QObject;
class IDialogHost;

class CJobThread {
public:
    CJobThread();
    ~CJobThread(); // stops and joins
    CJobThread(const CJobThread&) = delete;
    CJobThread& operator=(const CJobThread&) = delete;

    // Runs body on a worker; once body returns, ended(Id()) is posted to the UI thread of context,
    // which must join every job before it goes away. False when no thread could be made.
    bool Start(IDialogHost& host, QObject* context, std::function<void(const CStopToken&)> body,
               std::function<void(uint64_t)> ended);
    // Unique for the process's life, so that a late "ended" can never be taken for another job.
    uint64_t Id() const { return m_nId; }
    void Stop() { m_pStop->Stop(); }
    void Join();
    const std::shared_ptr<CStopToken>& Token() const { return m_pStop; }

private:
    std::shared_ptr<CStopToken> m_pStop;
    CWorkGroup m_work;
    uint64_t m_nId;
};

// A job's way to the window for what it only shows (texts, bars, rows): each change is posted
// without waiting, in order, and is dropped if the job has been stopped by the time it runs. At
// most kMaxInFlight changes wait in the UI thread's queue; beyond that Post waits until the window
// has caught up, or until the stop. Post is called on the job's thread (on the UI thread it runs the
// change at once); the changes run on the UI thread.
class CUiChannel {
public:
    static const int kMaxInFlight = 64;
    CUiChannel(QObject* context, std::shared_ptr<const CStopToken> stop);
    void Post(std::function<void()> change);
    const std::shared_ptr<const CStopToken>& Stop() const { return m_stop; }

private:
    struct Shared;
    QObject* m_context;
    std::shared_ptr<const CStopToken> m_stop;
    std::shared_ptr<Shared> m_shared;
};
