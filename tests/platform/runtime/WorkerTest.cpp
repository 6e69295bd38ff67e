/*
 * Runs worker programs on their own threads and checks how they exchange data with the test
 * through channels, shared properties and a shared buffer. The test publishes the channels before
 * `start`, since the program looks them up first. Closing a channel is what ends a receive that
 * waits without bound.
 */
#include "platform/runtime/Worker.h"

#include <gtest/gtest.h>

#include "platform/runtime/Console.h"

using namespace vt::runtime;

namespace {
constexpr int64_t kWait = 5000;  // bound of every wait: a fault fails the test instead of hanging it
}

TEST(Worker, EchoesThroughChannelsAndSharesABuffer) {
    Worker w([](Worker& self) {
        auto in = std::any_cast<ChannelPtr>(self.getSharedProperty("in"));
        auto out = std::any_cast<ChannelPtr>(self.getSharedProperty("out"));
        auto buf = std::make_shared<SharedBytes>();
        self.setSharedProperty("bytes", buf);
        out->send(std::string(Threads::isMainThread() ? "main" : "worker"));
        // An empty result means the channel is closed and drained, which ends the loop and the
        // program.
        while (auto m = in->receive(-1)) {
            int n = std::any_cast<int>(*m);
            // Filled before the reply is sent, so once 14 has arrived the buffer holds seven
            // sevens.
            buf->with([n](std::vector<uint8_t>& b) { b.assign(static_cast<size_t>(n), uint8_t(n)); });
            out->send(n * 2);
        }
    });
    Threads::isMainThread();
    auto in = w.createMessageChannel();
    auto out = w.createMessageChannel();
    w.setSharedProperty("in", in);
    w.setSharedProperty("out", out);
    w.start();
    auto hello = out->receive(kWait);
    ASSERT_TRUE(hello);
    EXPECT_EQ(std::any_cast<std::string>(*hello), "worker");
    for (int n : {3, 7}) in->send(n);
    std::vector<int> replies;
    for (int i = 0; i < 2; ++i) {
        auto r = out->receive(kWait);
        ASSERT_TRUE(r);
        replies.push_back(std::any_cast<int>(*r));
    }
    EXPECT_EQ(replies, (std::vector<int>{6, 14}));  // in order
    auto buf = std::any_cast<SharedBytesPtr>(w.getSharedProperty("bytes"));
    EXPECT_EQ(buf->with([](std::vector<uint8_t>& b) { return b; }), std::vector<uint8_t>(7, 7));
    w.terminate();  // returns: the blocking receive is woken by the close
    EXPECT_TRUE(in->closed());
    // A send after the close is dropped, not queued.
    in->send(1);
    EXPECT_FALSE(in->messageAvailable());
}

TEST(Worker, ExceptionInProgramEndsOnlyThatWorker) {
    std::vector<std::string> lines;
    // The sink refers to `lines`, so the old one must be put back before `lines` goes out of
    // scope. The inner block ends the worker first, so its report still lands here.
    auto old = Console::setSink([&](const std::string& l) { lines.push_back(l); });
    {
        Worker w([](Worker&) { throw std::runtime_error("boom"); });
        w.start();
        w.terminate();
    }
    Console::setSink(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("boom"), std::string::npos);
}

TEST(MessageChannel, ReceiveWithoutWaitAnswersNothingWhenEmpty) {
    MessageChannel c;
    EXPECT_FALSE(c.receive());
    c.send(1);
    c.send(std::string("two"));
    EXPECT_TRUE(c.messageAvailable());
    EXPECT_EQ(std::any_cast<int>(*c.receive()), 1);
    c.close();
    // Messages sent before the close are still delivered.
    EXPECT_EQ(std::any_cast<std::string>(*c.receive(-1)), "two");
    // Closed and drained, so even a wait without bound returns nothing.
    EXPECT_FALSE(c.receive(-1));
}
