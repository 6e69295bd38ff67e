#pragma once
// The server's log lines, written to a descriptor by a thread of their own. The loop only appends each line to
// a buffer (no formatting call, no lock, no system call) and hands the buffer over at the end of its pass; the
// thread writes the buffers in the order they came, so the lines leave in the order they were logged. A slow
// terminal or a full pipe holds the thread, not the loop, until the lines waiting reach a bound: then the loop
// waits for the thread, so a reader that never reads costs no unbounded memory.
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace vt::zone {

class LogWriter {
public:
    // Each line is written as prefix, the text, then a line feed.
    LogWriter(int fd, std::string prefix, size_t maxWaitingBytes = 16u << 20);
    // Writes every line logged, then stops the thread.
    ~LogWriter();
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    // The loop's: appends a line to the pass's buffer.
    void line(std::string_view text);
    // The loop's: hands the lines logged since the last hand-over to the thread once they fill a batch, or all of
    // them with `now` (the loop is about to wait, or stops). The thread is woken only with `now` or once a
    // megabyte waits: a woken thread took a burst's loop its core.
    void flush(bool now = false);
    // Hands them over and returns once everything logged so far is written (the first lines, which a parent
    // reads the port from; the last ones before the exit).
    void drain();

private:
    void run();
    static constexpr size_t kBatch = 32 * 1024;
    static constexpr size_t kWake = 1024 * 1024;

    const int fd_;
    const std::string prefix_;
    const size_t maxWaiting_;
    std::string pass_;  // the loop's, since its last flush
    std::mutex m_;
    std::condition_variable work_, written_;
    std::string waiting_;  // handed over, not yet taken by the thread
    bool writing_ = false;  // the thread holds a buffer it has not finished writing
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace vt::zone
