#pragma once
// The process's worker threads, and groups of work that end together.
//
// Every piece of work the program runs beside the window or the command line (a window's job, an
// album's run, its transfers, the pages read ahead, thumbnails, the connections' loop, a large page's
// parse) is handed to the one pool. Work here waits on the network and on other work (an album waits
// for its transfers), so a piece never queues behind a busy worker: an idle worker takes it, or a new
// one is made. A worker idle for half a minute ends, so a burst leaves no threads behind.
//
// A group is the one way to join: Wait() returns when every piece it ran has returned, and its
// destructor waits. Stopping is the work's own stop token, never the group's.

#include <functional>
#include <memory>

class CWorkerPool {
public:
    static CWorkerPool& Shared();

    // Runs work on a worker. False when no thread could be made (the work then does not run).
    bool Post(std::function<void()> work);
    // Workers alive now, busy or idle; those of them waiting for work.
    int Workers() const;
    int Idle() const;

    CWorkerPool();
    ~CWorkerPool();
    CWorkerPool(const CWorkerPool&) = delete;
    CWorkerPool& operator=(const CWorkerPool&) = delete;

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};

class CWorkGroup {
public:
    explicit CWorkGroup(CWorkerPool& pool = CWorkerPool::Shared());
    ~CWorkGroup(); // waits
    CWorkGroup(const CWorkGroup&) = delete;
    CWorkGroup& operator=(const CWorkGroup&) = delete;

    // Runs work on the pool as a piece of this group. False when no thread could be made.
    bool Run(std::function<void()> work);
    // Returns once every piece run so far has returned. Not from a piece of the same group.
    void Wait();
    // Whether every piece run so far has returned.
    bool Ended() const;

private:
    struct State;
    CWorkerPool& m_pool;
    std::shared_ptr<State> m_state;
};
