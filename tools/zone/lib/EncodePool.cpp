#include "EncodePool.h"

#include <pthread.h>

namespace vt::zone {

namespace {
// A wake costs the asking thread more than a call or two of its own.
constexpr size_t kWorthAWake = 4;
}  // namespace

EncodePool::EncodePool(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this, i] { serve(size_t(i) + 1); });
}

EncodePool::~EncodePool() {
    {
        std::lock_guard lock(m_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void EncodePool::run(size_t count, const std::function<void(size_t)>& call) {
    runOn(count, [&](size_t i, size_t) { call(i); });
}

void EncodePool::runOn(size_t count, const std::function<void(size_t, size_t)>& call) {
    if (threads_.empty() || count < kWorthAWake) {
        for (size_t i = 0; i < count; ++i) call(i, 0);
        return;
    }
    {
        std::lock_guard lock(m_);
        call_ = &call;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        ++batch_;
    }
    wake_.notify_all();
    // The asking thread takes calls too: a helper that is slow to come leaves it the batch, not a wait.
    for (size_t i; (i = next_.fetch_add(1, std::memory_order_relaxed)) < count;) call(i, 0);
    std::unique_lock lock(m_);
    done_.wait(lock, [&] { return inside_ == 0; });
    call_ = nullptr;
    count_ = 0;
}

void EncodePool::serve(size_t self) {
    pthread_setname_np(pthread_self(), "zone-encode");  // apart in a profile
    uint64_t seen = 0;
    std::unique_lock lock(m_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || batch_ != seen; });
        if (stopping_) return;
        seen = batch_;
        if (!call_) continue;  // that batch is over already
        const auto* call = call_;
        const size_t count = count_;
        ++inside_;
        lock.unlock();
        for (size_t i; (i = next_.fetch_add(1, std::memory_order_relaxed)) < count;) (*call)(i, self);
        lock.lock();
        if (--inside_ == 0) done_.notify_all();
    }
}

}  // namespace vt::zone
