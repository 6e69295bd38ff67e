#pragma once
// A few threads that make batches of independent calls. run() takes part in its batch and returns once every
// call has returned; the zone store encodes a pass's accounts so, and the asking thread meanwhile does nothing
// else, so the calls may read what it owns. start() hands a batch to the pool's threads alone and returns at
// once, so the asking thread goes on with other work; finish() takes part in what is left of it and waits for
// the rest. Meanwhile the asking thread must not change what the calls read. With no threads run() makes the
// calls itself (so does a batch too small to be worth a wake), and start() makes them at once.
//
// Batches are served in the order they were given; a call must not throw.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vt::zone {

class EncodePool {
public:
    struct Job;
    using Started = std::shared_ptr<Job>;

    explicit EncodePool(int threads);
    ~EncodePool();
    EncodePool(const EncodePool&) = delete;
    EncodePool& operator=(const EncodePool&) = delete;

    // call(i) for each i below count, each once, on any of the threads; every one has returned when run() does.
    void run(size_t count, const std::function<void(size_t)>& call);
    // As run(), with the index of the thread that makes the call: 0 the asking one, 1 ... threads the pool's, so
    // a call may use what that thread owns alone.
    void runOn(size_t count, const std::function<void(size_t item, size_t thread)>& call);
    // As runOn(), but the calls are left to the pool's threads and start() returns at once. The call is kept
    // until finish(). Once every call has returned, doneFd() becomes readable.
    Started start(size_t count, std::function<void(size_t item, size_t thread)> call);
    // Returns once every call of the started batch has returned; the asking thread makes those not yet begun.
    void finish(const Started& job);
    // Whether every call of the started batch has returned (finish() then returns at once); never waits.
    static bool done(const Started& job);
    // The threads that make calls, the asking one included.
    size_t threads() const { return threads_.size() + 1; }
    // Readable once a started batch is over, so a loop polling descriptors learns of it without asking each
    // batch; clearDoneSignal() makes it unreadable again.
    int doneFd() const { return doneFd_; }
    void clearDoneSignal();

private:
    Started launch(size_t count, std::function<void(size_t, size_t)> call, bool signal);
    // The last call of the job returned: its waiter and (started) doneFd() learn of it.
    void ended(Job& job);
    void news();
    void tellDone();
    void serve(size_t self);
    // Makes calls of the job until none is left to begin.
    void take(Job& job, size_t self);

    std::vector<std::thread> threads_;
    std::mutex m_;
    std::atomic<uint32_t> generation_{0};  // moved on by every batch handed over, and by the stop
    // The batches with calls still to begin, oldest first (under m_).
    std::deque<Started> jobs_;
    bool stopping_ = false;
    int doneFd_ = -1;
};

}  // namespace vt::zone
