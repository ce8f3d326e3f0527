/*
 * Keeps at most one worker thread per job kind and reaps each one once its end reaches the UI
 * thread. Start stops any job of the same kind, which moves to the winding-down list. OnEnded,
 * called once per finished thread, finds the thread by id in either place, joins it and then calls
 * changed().
 */
#include "ui/main_dialog/JobSet.h"

#include "ui/controls/UiThread.h"

CJobSet::CJobSet(IDialogHost& host, QObject* context, std::function<void()> changed)
    : m_host(host), m_context(context), m_changed(std::move(changed)) {}

CJobSet::~CJobSet() { StopAll(); }

bool CJobSet::Start(Job job, Body body) {
    AssertUiThread("CJobSet::Start");
    // The old job is stopped even when the new thread then fails to start.
    Stop(job);
    auto thread = std::make_unique<CJobThread>();
    std::shared_ptr<const CStopToken> token = thread->Token();
    const bool started = thread->Start(
        m_host, m_context, [body = std::move(body), token](const CStopToken&) { body(token); },
        [this](uint64_t id) { OnEnded(id); });
    if (!started)
        return false;
    m_running[Index(job)] = std::move(thread);
    return true;
}

void CJobSet::Stop(Job job) {
    std::unique_ptr<CJobThread>& slot = m_running[Index(job)];
    if (!slot)
        return;
    slot->Stop();
    m_windingDown.push_back(std::move(slot));
}

void CJobSet::LetGo(Job job) {
    std::unique_ptr<CJobThread>& slot = m_running[Index(job)];
    if (slot)
        m_windingDown.push_back(std::move(slot));
}

void CJobSet::OnEnded(uint64_t id) {
    AssertUiThread("CJobSet::OnEnded");
    for (std::unique_ptr<CJobThread>& slot : m_running)
        if (slot && slot->Id() == id) {
            // Only a job whose body has returned gets here, since ended is posted after the body;
            // ids are unique, so at most one slot matches.
            slot->Join();
            slot.reset();
        }
    for (auto it = m_windingDown.begin(); it != m_windingDown.end(); ++it)
        if ((*it)->Id() == id) {
            (*it)->Join();
            m_windingDown.erase(it);
            break;
        }
    m_changed();
}

void CJobSet::StopAll() {
    for (size_t i = 0; i < kKinds; ++i)
        Stop(static_cast<Job>(i));
    for (std::unique_ptr<CJobThread>& job : m_windingDown)
        job->Join();
    m_windingDown.clear();
}

int CJobSet::LiveCount() const {
    int n = static_cast<int>(m_windingDown.size());
    for (const std::unique_ptr<CJobThread>& slot : m_running)
        n += slot ? 1 : 0;
    return n;
}
