/*
 * Wakers run inside Stop under m_mutex, which RemoveWaker also takes, so once it returns no waker
 * call is still running.
 */
#include "net/StopToken.h"

void CStopToken::Stop() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Set under the mutex so WaitFor cannot test the flag just before it and then miss the notify.
    m_bStopped.store(true, std::memory_order_release);
    for (auto& entry : m_wakers)
        entry.second();
    m_cv.notify_all();
}

bool CStopToken::WaitFor(std::chrono::milliseconds duration) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cv.wait_for(lock, duration, [this] { return IsStopped(); });
}

int CStopToken::AddWaker(std::function<void()> waker) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const int id = m_nNextWaker++;
    m_wakers.emplace_back(id, std::move(waker));
    return id;
}

void CStopToken::RemoveWaker(int id) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_wakers.begin(); it != m_wakers.end(); ++it) {
        if (it->first == id) {
            m_wakers.erase(it);
            return;
        }
    }
}
