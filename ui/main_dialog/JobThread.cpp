/*
 * Runs a job body on the pool with its own stop token, then posts the job's end to the UI thread.
 * CUiChannel carries the job's changes there, bounds how many wait in the queue, and drops any
 * that run after the stop.
 */
#include "ui/main_dialog/JobThread.h"
#include "ui/main_dialog/DialogHost.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

CJobThread::CJobThread() : m_pStop(std::make_shared<CStopToken>()) {
    // Atomic and shared by every CJobThread, so two jobs never get the same id.
    static std::atomic<uint64_t> s_nNextId{1};
    m_nId = s_nNextId.fetch_add(1);
}

CJobThread::~CJobThread() {
    Stop();
    Join();
}

bool CJobThread::Start(IDialogHost& host, QObject* context, std::function<void(const CStopToken&)> body,
                       std::function<void(uint64_t)> ended) {
    std::shared_ptr<const CStopToken> stop = m_pStop;
    return host.StartThread(m_work, [id = m_nId, stop, context, body = std::move(body), ended = std::move(ended)] {
        body(*stop);
        // Posted, never waited for: the window joins this job when it handles the call.
        PostToUiThread(context, [id, ended] { ended(id); });
    });
}

void CJobThread::Join() { m_work.Wait(); }

struct CUiChannel::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    // The changes posted but not yet run on the UI thread.
    int nInFlight = 0;
};

CUiChannel::CUiChannel(QObject* context, std::shared_ptr<const CStopToken> stop)
    : m_context(context), m_stop(std::move(stop)), m_shared(std::make_shared<Shared>()) {}

void CUiChannel::Post(std::function<void()> change) {
    if (m_stop->IsStopped())
        return;
    if (QThread::currentThread() == m_context->thread()) {
        // Run at once: waiting here for room would block the very thread that has to drain the
        // queue.
        change();
        return;
    }
    const std::shared_ptr<Shared> shared = m_shared;
    const std::shared_ptr<const CStopToken> stop = m_stop;
    // When the window is behind, wait for it, or for the stop (then the change is not posted).
    auto room = [&] { return shared->nInFlight < kMaxInFlight; };
    // With 64 changes queued, the 65th waits until one of them runs. The count is raised once room
    // is found; a stop during the wait drops the change.
    if (!stop->WaitUntil(shared->mutex, shared->changed, room, [&] { ++shared->nInFlight; }))
        return;
    PostToUiThread(m_context, [shared, stop, change = std::move(change)] {
        if (!stop->IsStopped())
            change();
        // The count falls and waiters wake even for a dropped change, so a blocked Post can go on.
        std::lock_guard<std::mutex> lock(shared->mutex);
        --shared->nInFlight;
        shared->changed.notify_all();
    });
}
