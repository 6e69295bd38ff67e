// The zone store's encoding threads: a started batch runs beside the thread that asked, each call once, no two
// calls on one thread's index at a time, and a batch asked for meanwhile is not held behind it.
#include "EncodePool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace vt::zone {
namespace {

// Calls that wait until the test lets them go; a bound on the wait turns a hang into a failure.
class Gate {
public:
    // False when the gate was not opened in time.
    bool pass() {
        std::unique_lock lock(m_);
        ++waiting_;
        changed_.notify_all();
        return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return open_; });
    }
    void open() {
        std::lock_guard lock(m_);
        open_ = true;
        changed_.notify_all();
    }
    // True once n calls wait at the gate.
    bool waitFor(int n) {
        std::unique_lock lock(m_);
        return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return waiting_ >= n; });
    }

private:
    std::mutex m_;
    std::condition_variable changed_;
    bool open_ = false;
    int waiting_ = 0;
};

TEST(ZoneEncodePool, AStartedBatchRunsOnThePoolsThreadsWhileTheAskingThreadGoesOn) {
    constexpr size_t kCalls = 12;
    EncodePool pool(2);
    Gate gate;
    std::vector<std::atomic<int>> made(kCalls);
    std::vector<std::atomic<int>> inUse(pool.threads());
    std::atomic<bool> shared{false}, timedOut{false}, onAsker{false};
    std::atomic<bool> finishing{false};
    auto job = pool.start(kCalls, [&](size_t i, size_t thread) {
        // A thread's index is what its calls own alone (the store's packers): never two calls on one at once.
        if (inUse[thread].fetch_add(1) != 0) shared = true;
        if (thread == 0 && !finishing) onAsker = true;
        if (thread != 0 && !gate.pass()) timedOut = true;
        ++made[i];
        inUse[thread].fetch_sub(1);
    });
    // start() came back with both threads held in their first calls: the batch is theirs, not the asker's.
    ASSERT_TRUE(gate.waitFor(2));
    finishing = true;
    gate.open();
    pool.finish(job);
    EXPECT_FALSE(timedOut);
    EXPECT_FALSE(onAsker) << "a call of the started batch ran on the asking thread before finish()";
    EXPECT_FALSE(shared);
    for (size_t i = 0; i < kCalls; ++i) EXPECT_EQ(made[i].load(), 1) << "call " << i;
}

TEST(ZoneEncodePool, ABatchAskedForBehindAStartedOneIsMadeWithoutWaitingForIt) {
    EncodePool pool(2);
    Gate gate;
    std::atomic<bool> timedOut{false};
    std::atomic<int> first{0};
    auto job = pool.start(2, [&](size_t, size_t) {
        if (!gate.pass()) timedOut = true;
        ++first;
    });
    ASSERT_TRUE(gate.waitFor(2));
    // Both threads are held by the started batch: the asker makes this one itself, now.
    std::vector<int> second(8, 0);
    pool.run(second.size(), [&](size_t i) { ++second[i]; });
    EXPECT_EQ(second, std::vector<int>(8, 1));
    EXPECT_EQ(first.load(), 0);
    gate.open();
    pool.finish(job);
    EXPECT_EQ(first.load(), 2);
    EXPECT_FALSE(timedOut);
}

// The loop asks whether a started batch is over between its requests: the answer never waits, and is yes only
// once every call has returned.
TEST(ZoneEncodePool, DoneSaysWhetherEveryCallOfAStartedBatchReturnedWithoutWaiting) {
    EncodePool pool(2);
    Gate gate;
    std::atomic<bool> timedOut{false};
    auto job = pool.start(3, [&](size_t i, size_t) {
        if (i == 0 && !gate.pass()) timedOut = true;
    });
    ASSERT_TRUE(gate.waitFor(1));
    EXPECT_FALSE(EncodePool::done(job)) << "a call still runs";
    gate.open();
    pool.finish(job);
    EXPECT_TRUE(EncodePool::done(job));
    EXPECT_TRUE(EncodePool::done(nullptr)) << "no batch: nothing to wait for";
    EXPECT_FALSE(timedOut);
}

TEST(ZoneEncodePool, WithoutThreadsAStartedBatchIsMadeAtOnce) {
    EncodePool pool(0);
    std::vector<size_t> threads;
    auto job = pool.start(3, [&](size_t, size_t thread) { threads.push_back(thread); });
    EXPECT_EQ(threads, (std::vector<size_t>{0, 0, 0}));
    pool.finish(job);
    EXPECT_EQ(threads.size(), 3u);
}

}  // namespace
}  // namespace vt::zone
