#pragma once
// A few threads that make one batch of independent calls together with the thread that asks: run() takes part
// and returns once every call has returned. The zone store encodes a pass's accounts so; meanwhile the asking
// thread does nothing else, so the calls may read what it owns. With no threads (or a batch too small to be
// worth a wake) run() makes the calls itself.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vt::zone {

class EncodePool {
public:
    explicit EncodePool(int threads);
    ~EncodePool();
    EncodePool(const EncodePool&) = delete;
    EncodePool& operator=(const EncodePool&) = delete;

    // call(i) for each i below count, each once, on any of the threads; every one has returned when run() does.
    void run(size_t count, const std::function<void(size_t)>& call);
    // As run(), with the index of the thread that makes the call: 0 the asking one, 1 ... threads the pool's, so
    // a call may use what that thread owns alone.
    void runOn(size_t count, const std::function<void(size_t item, size_t thread)>& call);
    // The threads that make calls, the asking one included.
    size_t threads() const { return threads_.size() + 1; }

private:
    void serve(size_t self);

    std::vector<std::thread> threads_;
    std::mutex m_;
    std::condition_variable wake_, done_;
    // The batch: set and cleared under m_; a thread joins it only while it is set, counted in inside_.
    const std::function<void(size_t, size_t)>* call_ = nullptr;
    size_t count_ = 0;
    uint64_t batch_ = 0;
    int inside_ = 0;
    bool stopping_ = false;
    std::atomic<size_t> next_{0};
};

}  // namespace vt::zone
