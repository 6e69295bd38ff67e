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

// The loop flushes after every pass, but hands the lines over only as a batch, or all of them when it is about
// to wait; the thread is woken for those, or once a megabyte waits: a woken thread took a burst's loop its core.
TEST(LogWriterTest, APassHandsOverABatchAndTheThreadWakesForAWaitOrAMegabyte) {
    int p[2];
    ASSERT_EQ(::pipe(p), 0);
    ::fcntl(p[0], F_SETFL, O_NONBLOCK);  // the test reads what is there; the thread waits for room
    LogWriter w(p[1], "");
    w.line("one request");
    w.flush();
    EXPECT_EQ(readAvailable(p[0]), "") << "a pass of one line woke the thread";
    auto readUntil = [&](size_t size) {
        std::string got;
        for (pollfd f{p[0], POLLIN, 0}; got.size() < size && ::poll(&f, 1, 20'000) == 1;) got += readAvailable(p[0]);
        return got;
    };
    // Passes of a burst, a batch each, and no wait of the loop between them.
    std::string want = "one request\n";
    while (want.size() < 1100 * 1024) {
        for (int k = 0; k < 100; ++k) {
            w.line("#12 <- 1000003 b12");
            want += "#12 <- 1000003 b12\n";
        }
        w.flush();
    }
    const std::string got = readUntil(1024 * 1024);
    ASSERT_GE(got.size(), 1024u * 1024) << "a megabyte waited and the thread slept on";
    EXPECT_EQ(got, want.substr(0, got.size()));
    w.line("before a wait");
    w.flush(true);
    EXPECT_EQ(got + readUntil(want.size() + 14 - got.size()), want + "before a wait\n");
    ::close(p[0]);
    ::close(p[1]);
}

// Waiting lines up to the bound hold the loop until the thread has written some: the thread is woken for them
// however few they are (a bound below a wake's worth stalled the loop for good).
TEST(LogWriterTest, ALoopAtTheBoundWakesTheThreadAndGoesOnOnceItWrites) {
    int p[2];
    ASSERT_EQ(::pipe(p), 0);
    std::string got;
    std::thread reader([&] { got = readAvailable(p[0]); });
    std::string want;
    {
        LogWriter w(p[1], "", 64 * 1024);
        for (int pass = 0; pass < 200; ++pass) {
            for (int k = 0; k < 2000; ++k) {
                w.line("#7 -> 1000004 (12 bytes)");
                want += "#7 -> 1000004 (12 bytes)\n";
            }
            w.flush();
        }
    }
    ::close(p[1]);
    reader.join();
    ::close(p[0]);
    EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace vt::zone
