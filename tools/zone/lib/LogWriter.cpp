#include "LogWriter.h"

#include <pthread.h>
#include <unistd.h>

#include <cerrno>

namespace vt::zone {

LogWriter::LogWriter(int fd, std::string prefix, size_t maxWaitingBytes)
    : fd_(fd), prefix_(std::move(prefix)), maxWaiting_(maxWaitingBytes) {
    thread_ = std::thread([this] {
        pthread_setname_np(pthread_self(), "zone-log");
        run();
    });
}

LogWriter::~LogWriter() {
    flush(true);
    {
        std::lock_guard lock(m_);
        stopping_ = true;
    }
    work_.notify_one();
    thread_.join();
}

void LogWriter::line(std::string_view text) {
    pass_.append(prefix_);
    pass_.append(text);
    pass_.push_back('\n');
}

void LogWriter::flush(bool now) {
    if (pass_.empty() || (!now && pass_.size() < kBatch)) return;
    std::unique_lock lock(m_);
    // A reader that stopped reading: the loop waits rather than the lines growing without end.
    if (waiting_.size() >= maxWaiting_) {
        lock.unlock();
        work_.notify_one();
        lock.lock();
        written_.wait(lock, [&] { return waiting_.size() < maxWaiting_; });
    }
    if (waiting_.empty()) waiting_.swap(pass_);
    else waiting_.append(pass_);
    pass_.clear();
    // A batch handed over in a busy pass waits for the thread until the loop is about to wait itself (flush with
    // `now`) or the lines fill a wake's worth: beside busy processes the woken thread took the loop's core, and
    // the loop then waited behind them.
    const bool wake = now || waiting_.size() >= kWake;
    lock.unlock();
    if (wake) work_.notify_one();
}

void LogWriter::drain() {
    flush(true);
    std::unique_lock lock(m_);
    written_.wait(lock, [&] { return waiting_.empty() && !writing_; });
}

void LogWriter::run() {
    std::string out;
    for (;;) {
        {
            std::unique_lock lock(m_);
            writing_ = false;
            written_.notify_all();
            work_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
            if (waiting_.empty()) return;  // stopping, everything written
            out.clear();
            out.swap(waiting_);
            writing_ = true;
            written_.notify_all();
        }
        for (size_t at = 0; at < out.size();) {
            const ssize_t n = ::write(fd_, out.data() + at, out.size() - at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;  // a closed or broken output: its lines are dropped, the server goes on
            at += size_t(n);
        }
    }
}

}  // namespace vt::zone
