#include "EncodePool.h"

#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>

namespace vt::zone {

struct EncodePool::Job {
    std::function<void(size_t, size_t)> call;
    size_t count = 0;
    std::atomic<size_t> next{0};      // the next call to begin
    std::atomic<size_t> returned{0};  // calls that have returned
    std::atomic<uint32_t> over{0};    // 1 once every call has returned
    bool signal = false;              // started: doneFd() tells of its end
};

namespace {
// A wake costs the asking thread more than a call or two of its own.
constexpr size_t kWorthAWake = 4;
}  // namespace

EncodePool::EncodePool(int threads) : doneFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this, i] { serve(size_t(i) + 1); });
}

EncodePool::~EncodePool() {
    {
        std::lock_guard lock(m_);
        stopping_ = true;
    }
    news();
    for (auto& t : threads_) t.join();
    if (doneFd_ >= 0) ::close(doneFd_);
}

void EncodePool::clearDoneSignal() {
    uint64_t n;
    while (doneFd_ >= 0 && ::read(doneFd_, &n, sizeof n) > 0) {
    }
}

void EncodePool::run(size_t count, const std::function<void(size_t)>& call) {
    runOn(count, [&](size_t i, size_t) { call(i); });
}

void EncodePool::runOn(size_t count, const std::function<void(size_t, size_t)>& call) {
    if (threads_.empty() || count < kWorthAWake) {
        for (size_t i = 0; i < count; ++i) call(i, 0);
        return;
    }
    // The asking thread takes calls too (finish): a helper that is slow to come leaves it the batch, not a wait.
    finish(launch(count, [&call](size_t i, size_t thread) { call(i, thread); }, false));
}

EncodePool::Started EncodePool::start(size_t count, std::function<void(size_t, size_t)> call) {
    return launch(count, std::move(call), true);
}

EncodePool::Started EncodePool::launch(size_t count, std::function<void(size_t, size_t)> call, bool signal) {
    auto job = std::make_shared<Job>();
    job->call = std::move(call);
    job->count = count;
    job->signal = signal;
    if (threads_.empty() || count == 0) {
        take(*job, 0);
        if (count == 0) ended(*job);
        return job;
    }
    {
        std::lock_guard lock(m_);
        jobs_.push_back(job);
    }
    news();
    return job;
}

void EncodePool::take(Job& job, size_t self) {
    for (size_t i; (i = job.next.fetch_add(1, std::memory_order_relaxed)) < job.count;) {
        job.call(i, self);
        if (job.returned.fetch_add(1, std::memory_order_acq_rel) + 1 == job.count) ended(job);
    }
}

void EncodePool::ended(Job& job) {
    job.over.store(1, std::memory_order_release);
    job.over.notify_all();
    if (job.signal) tellDone();
}

// Wakes the threads waiting for a batch. A futex word rather than a condition variable: glibc's broadcast waits
// for the waiters its last one woke to have left, and a woken thread that had not yet got a core (beside busy
// processes) held the loop in its notify for milliseconds.
void EncodePool::news() {
    generation_.fetch_add(1, std::memory_order_release);
    generation_.notify_all();
}

void EncodePool::finish(const Started& job) {
    if (!job) return;
    take(*job, 0);
    while (!job->over.load(std::memory_order_acquire)) job->over.wait(0, std::memory_order_acquire);
    // Its calls are all begun, so no thread takes it up again.
    std::lock_guard lock(m_);
    if (auto at = std::find(jobs_.begin(), jobs_.end(), job); at != jobs_.end()) jobs_.erase(at);
}

void EncodePool::tellDone() {
    const uint64_t one = 1;
    (void)!::write(doneFd_, &one, sizeof one);
}

bool EncodePool::done(const Started& job) {
    return !job || job->returned.load(std::memory_order_acquire) == job->count;
}

void EncodePool::serve(size_t self) {
    pthread_setname_np(pthread_self(), "zone-encode");  // apart in a profile
    for (;;) {
        // Read before the look at the batches: one handed over after the look has moved it on.
        const uint32_t seen = generation_.load(std::memory_order_acquire);
        Started job;
        {
            std::lock_guard lock(m_);
            if (stopping_) return;
            if (!jobs_.empty()) job = jobs_.front();
        }
        if (!job) {
            generation_.wait(seen, std::memory_order_acquire);
            continue;
        }
        take(*job, self);
        std::lock_guard lock(m_);
        // Every call of it is begun: the next batch is the front one.
        if (!jobs_.empty() && jobs_.front() == job) jobs_.pop_front();
    }
}

}  // namespace vt::zone
