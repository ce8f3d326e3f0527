// The worker pool: work that waits for other work never queues behind it, workers are used again,
// and a group's Wait returns only once every piece has returned.
#include "core/WorkerPool.h"
#include "tests/testlib/TestUtils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

TEST(WorkerPool, PiecesThatWaitForEachOtherAllRun) {
    // Eight pieces that each wait until all eight have started: a pool of fewer workers than pieces
    // would wait forever (an album waits for its transfers in the same way).
    CWorkerPool pool;
    std::mutex mutex;
    std::condition_variable cv;
    int started = 0;
    std::atomic<int> done{0};
    {
        CWorkGroup group(pool);
        for (int i = 0; i < 8; ++i)
            ASSERT_TRUE(group.Run([&] {
                std::unique_lock<std::mutex> lock(mutex);
                ++started;
                cv.notify_all();
                cv.wait(lock, [&] { return started == 8; });
                ++done;
            }));
        group.Wait();
        EXPECT_TRUE(group.Ended());
        EXPECT_EQ(done.load(), 8);
    }
    // The same eight workers take the next rounds: none is made while they wait idle.
    const int workers = pool.Workers();
    EXPECT_EQ(workers, 8);
    CWorkGroup again(pool);
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(WaitUntil([&] { return pool.Idle() == workers; }));
        for (int i = 0; i < 4; ++i)
            again.Run([&] { ++done; });
        again.Wait();
    }
    EXPECT_EQ(done.load(), 8 + 80);
    EXPECT_LE(pool.Workers(), workers);
}

TEST(WorkerPool, WaitHoldsUntilEveryPieceHasReturned) {
    CWorkerPool pool;
    CWorkGroup group(pool);
    std::mutex mutex;
    std::condition_variable cv;
    bool release = false;
    std::atomic<bool> returned{false};
    group.Run([&] {
        std::unique_lock<std::mutex> lock(mutex);
        cv.wait(lock, [&] { return release; });
        returned = true;
    });
    EXPECT_FALSE(group.Ended());
    CWorkGroup waiter(pool);
    std::atomic<bool> waited{false};
    waiter.Run([&] {
        group.Wait();
        waited = true;
        EXPECT_TRUE(returned.load());
    });
    EXPECT_FALSE(waited.load());
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    cv.notify_all();
    waiter.Wait();
    EXPECT_TRUE(waited.load());
    // What a piece captured is gone by the time its group has ended.
    auto held = std::make_shared<int>(1);
    std::weak_ptr<int> watch = held;
    group.Run([held = std::move(held)] {});
    group.Wait();
    EXPECT_TRUE(watch.expired());
}

} // namespace
