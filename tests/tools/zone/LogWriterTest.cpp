// The zone server's log writer: its lines leave whole, in order, and a drain means they are out.
#include "LogWriter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace vt::zone {
namespace {

std::string readAvailable(int fd) {
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, size_t(n));
    return out;
}

// Lines of many passes, far more than a pipe holds, read while they are written: every one arrives whole, with
// its prefix, in the order logged, including those logged after the last flush.
TEST(LogWriterTest, LinesOfManyPassesArriveWholeAndInOrder) {
    int p[2];
    ASSERT_EQ(::pipe(p), 0);
    std::string got;
    std::thread reader([&] { got = readAvailable(p[0]); });
    std::string want;
    {
        LogWriter w(p[1], "zone: ");
        for (int pass = 0; pass < 200; ++pass) {
            for (int k = 0; k < 50; ++k) {
                const std::string text = "#" + std::to_string(pass) + " <- " + std::to_string(k) + " 请求";
                w.line(text);
                want += "zone: " + text + "\n";
            }
            if (pass != 199) w.flush();
        }
    }
    ::close(p[1]);
    reader.join();
    ::close(p[0]);
    EXPECT_GT(want.size(), 65536u);
    EXPECT_EQ(got, want);
}

// drain() returns only once the lines are in the descriptor: a parent reading the port from the first line
// finds it there.
TEST(LogWriterTest, DrainReturnsWithTheLinesWritten) {
    int p[2];
    ASSERT_EQ(::pipe2(p, O_NONBLOCK), 0);
    LogWriter w(p[1], "");
    w.line("listening on 127.0.0.1:4000");
    w.drain();
    EXPECT_EQ(readAvailable(p[0]), "listening on 127.0.0.1:4000\n");
    w.line("unflushed");
    EXPECT_EQ(readAvailable(p[0]), "") << "a line leaves only with its pass";
    w.drain();
    EXPECT_EQ(readAvailable(p[0]), "unflushed\n");
    ::close(p[0]);
    ::close(p[1]);
}

// The loop flushes after every pass, but the thread is woken only for a batch of lines, or for all of them when
// the loop is about to wait: a wake per pass cost the loop its core in a burst.
TEST(LogWriterTest, APassHandsOverABatchOfLinesAndAWaitAllOfThem) {
    int p[2];
    ASSERT_EQ(::pipe2(p, O_NONBLOCK), 0);
    LogWriter w(p[1], "");
    w.line("one request");
    w.flush();
    EXPECT_EQ(readAvailable(p[0]), "") << "a pass of one line woke the thread";
    std::string want = "one request\n";
    while (want.size() < 40 * 1024) {
        w.line("#12 <- 1000003 b12");
        want += "#12 <- 1000003 b12\n";
    }
    w.flush();
    // The batch is written without another flush: read until it is all there (or the bound says it never came).
    std::string got;
    for (pollfd f{p[0], POLLIN, 0}; got.size() < want.size() && ::poll(&f, 1, 20'000) == 1;) got += readAvailable(p[0]);
    EXPECT_EQ(got, want);
    w.line("before a wait");
    w.flush(true);
    got.clear();
    for (pollfd f{p[0], POLLIN, 0}; got.empty() && ::poll(&f, 1, 20'000) == 1;) got += readAvailable(p[0]);
    EXPECT_EQ(got, "before a wait\n");
    ::close(p[0]);
    ::close(p[1]);
}

}  // namespace
}  // namespace vt::zone
