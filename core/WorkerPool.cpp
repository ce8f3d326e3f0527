#include "core/WorkerPool.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace {
const std::chrono::seconds kIdleEnd{30};
} // namespace

struct CWorkerPool::Impl {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<std::function<void()>> queue;
    int nWorkers = 0;
    int nIdle = 0;
    bool bQuit = false;

    // One worker: takes work while there is some, ends after kIdleEnd without any, or at the quit.
    static void Work(const std::shared_ptr<Impl>& self) {
        std::unique_lock<std::mutex> lock(self->mutex);
        while (true) {
            ++self->nIdle;
            const bool got = self->arrived.wait_for(lock, kIdleEnd, [&] { return self->bQuit || !self->queue.empty(); });
            --self->nIdle;
            if (!got || self->queue.empty()) {
                --self->nWorkers;
                self->arrived.notify_all(); // the destructor waits for the last one
                return;
            }
            std::function<void()> work = std::move(self->queue.front());
            self->queue.pop_front();
            lock.unlock();
            work();
            work = nullptr; // what the work held goes before the worker waits again
            lock.lock();
        }
    }
};

CWorkerPool& CWorkerPool::Shared() {
    // Never destroyed: idle workers may still wait when the process ends, and work that ends late
    // (an exit handler's join) still finds its pool.
    static CWorkerPool* pool = new CWorkerPool;
    return *pool;
}

CWorkerPool::CWorkerPool() : m_impl(std::make_shared<Impl>()) {}

CWorkerPool::~CWorkerPool() {
    // Only a pool of the tests' own ends: its work has ended; idle workers are told to go and waited for.
    std::unique_lock<std::mutex> lock(m_impl->mutex);
    m_impl->bQuit = true;
    m_impl->arrived.notify_all();
    m_impl->arrived.wait(lock, [&] { return m_impl->nWorkers == 0; });
}

bool CWorkerPool::Post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // Work waiting in the queue counts against the idle workers that will take it.
    if (m_impl->nIdle <= static_cast<int>(m_impl->queue.size())) {
        try {
            std::thread(&Impl::Work, m_impl).detach();
        } catch (const std::system_error&) {
            return false;
        }
        ++m_impl->nWorkers;
    }
    m_impl->queue.push_back(std::move(work));
    m_impl->arrived.notify_one();
    return true;
}

int CWorkerPool::Workers() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->nWorkers;
}

int CWorkerPool::Idle() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->nIdle;
}

struct CWorkGroup::State {
    std::mutex mutex;
    std::condition_variable ended;
    int nRunning = 0;
};

CWorkGroup::CWorkGroup(CWorkerPool& pool) : m_pool(pool), m_state(std::make_shared<State>()) {}

CWorkGroup::~CWorkGroup() { Wait(); }

bool CWorkGroup::Run(std::function<void()> work) {
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        ++m_state->nRunning;
    }
    const std::shared_ptr<State> state = m_state;
    const bool posted = m_pool.Post([state, work = std::move(work)]() mutable {
        work();
        work = nullptr; // what the piece held goes before the group hears it ended
        std::lock_guard<std::mutex> lock(state->mutex);
        if (--state->nRunning == 0)
            state->ended.notify_all();
    });
    if (!posted) {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        --m_state->nRunning;
    }
    return posted;
}

void CWorkGroup::Wait() {
    std::unique_lock<std::mutex> lock(m_state->mutex);
    m_state->ended.wait(lock, [&] { return m_state->nRunning == 0; });
}

bool CWorkGroup::Ended() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->nRunning == 0;
}
