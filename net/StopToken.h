#pragma once
// A stop request that another thread can set. Jobs check it between steps, waits end when it is set,
// and a running transfer registers a waker so that a stop ends it at once instead of at its next
// timer tick. Thread-safe.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

class CStopToken {
public:
    void Stop();
    bool IsStopped() const { return m_bStopped.load(std::memory_order_acquire); }

    // Waits for the given time; true when the token was stopped before or during the wait.
    bool WaitFor(std::chrono::milliseconds duration) const;

    // A waker is called (on the stopping thread) when Stop() runs while it is registered. Removing a
    // waker waits for nothing: once RemoveWaker returns, the waker is never called again.
    int AddWaker(std::function<void()> waker) const;
    void RemoveWaker(int id) const;

    // Waits on cv, under mutex, until ready() holds or the token is stopped. When ready() holds (and
    // the token is not stopped) runs then() under the mutex and returns true. The stop wakes the
    // wait at once: its waker takes the mutex before it notifies, so no stop is lost, and it is
    // added and removed outside the mutex, so the token's lock and the caller's never nest the
    // other way round.
    template <typename Ready, typename Then>
    bool WaitUntil(std::mutex& mutex, std::condition_variable& cv, Ready ready, Then then) const {
        const int waker = AddWaker([&mutex, &cv] {
            std::lock_guard<std::mutex> lock(mutex);
            cv.notify_all();
        });
        bool done = false;
        {
            std::unique_lock<std::mutex> lock(mutex);
            cv.wait(lock, [&] { return ready() || IsStopped(); });
            if (ready() && !IsStopped()) {
                then();
                done = true;
            }
        }
        RemoveWaker(waker);
        return done;
    }

private:
    std::atomic<bool> m_bStopped{false};
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_cv;
    mutable std::vector<std::pair<int, std::function<void()>>> m_wakers;
    mutable int m_nNextWaker = 1;
};
