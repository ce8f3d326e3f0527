#pragma once
// One worker job of the window: its thread and its stop token. The record exists while the job
// runs; a stopped job is not waited for, but is joined once it has ended (or when the window
// closes), so no thread outlives the window.
//
// Changes a job makes to the window go through RunOnUiThread: the change runs on the UI thread while
// the job waits, the job's stop ends the wait at once, and a change that reaches the UI thread after
// its job was stopped is dropped. So a stop never waits for the UI thread, and a stopped job changes
// nothing.

#include "net/StopToken.h"
#include "ui/controls/UiPost.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

class QObject;
class IDialogHost;

class CJobThread {
public:
    CJobThread();
    ~CJobThread(); // stops and joins
    CJobThread(const CJobThread&) = delete;
    CJobThread& operator=(const CJobThread&) = delete;

    // Runs body on a new thread; once body returns, ended(Id()) is posted to the UI thread of
    // context, which must join every job before it goes away. False when no thread could be made.
    bool Start(IDialogHost& host, QObject* context, std::function<void(const CStopToken&)> body,
               std::function<void(uint64_t)> ended);
    // Unique for the process's life, so that a late "ended" can never be taken for another job.
    uint64_t Id() const { return m_nId; }
    void Stop() { m_pStop->Stop(); }
    void Join();
    const std::shared_ptr<CStopToken>& Token() const { return m_pStop; }

private:
    std::shared_ptr<CStopToken> m_pStop;
    std::thread m_thread;
    uint64_t m_nId;
};

// A job's way to the window for what it only shows (texts, bars, rows): each change is posted
// without waiting, in order, and is dropped if the job has been stopped by the time it runs. At
// most kMaxInFlight changes wait in the UI thread's queue; beyond that Post waits until the window
// has caught up, or until the stop. Changes the job must see carried out go through Run.
class CUiChannel {
public:
    static const int kMaxInFlight = 64;
    CUiChannel(QObject* context, std::shared_ptr<const CStopToken> stop);
    void Post(std::function<void()> change);
    void Run(std::function<void()> change); // RunOnUiThread, after everything posted before
    const std::shared_ptr<const CStopToken>& Stop() const { return m_stop; }

private:
    struct Shared;
    QObject* m_context;
    std::shared_ptr<const CStopToken> m_stop;
    std::shared_ptr<Shared> m_shared;
};

// Runs change on the UI thread of context and waits for it, unless stop ends the wait first. A
// change whose job is stopped before it runs is dropped. Called from the UI thread itself, it runs
// the change at once. A stopped job may return before its change has run or while it runs, so a
// change captures values and the window, never the job's own stack.
void RunOnUiThread(QObject* context, const std::shared_ptr<const CStopToken>& stop, std::function<void()> change);
