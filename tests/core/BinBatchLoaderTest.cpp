/*
 * Runs a batch loader against a local HTTP server and checks the order of its events, the requests
 * the server saw and the files it hands back. Time and frames are driven by hand: the fixture
 * installs a manual clock and a manual frame source, and until and settle step them while the
 * client works on real connections. The fixture's listeners write each event type into one list,
 * which most checks read. The cases cover plain loading, retries and their limit, timeouts,
 * security errors and destroying the loader from its own event.
 */
#include "core/res/BinBatchLoader.h"
#include <algorithm>

#include <gtest/gtest.h>

#include "core/events/GlobalTimer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"
#include "support/HttpTestServer.h"

using namespace vt;
using Names = std::vector<std::string>;

namespace {

class BinBatchLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manual clock is installed before the timer is initialized and the batch is made, so
        // neither of them starts on real time.
        clock = runtime::Clock::installManual();
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames);
        batch = std::make_unique<BinBatchLoader>(&client);
        // All four event types go into the same list, so a test sees their order across types and
        // also any event that should not have come.
        for (const char* t : {BinBatchLoaderEvent::PROGRESS, BinBatchLoaderEvent::COMPLETE, BinBatchLoaderEvent::IO_ERROR,
                              BinBatchLoaderEvent::SECURITY_ERROR})
            batch->addEventListener(t, BinBatchListener([this](const BinBatchLoaderEvent& e) { events.push_back(e.type); }));
    }
    void TearDown() override {
        // The batch goes first, while the client, the timer and the manual clock it was created
        // with are still in place.
        batch.reset();
        GlobalTimer::instance().resetForTests();
        runtime::Clock::install(nullptr);
    }
    // Steps frames until the condition holds; bounded so a fault fails instead of hanging.
    template <class F>
    void until(F done, int maxFrames = 4000) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            // Each round lets the network move, advances the manual clock by 33 ms and raises one
            // frame. The clock has to advance here, or anything that waits for time to pass would
            // never come due.
            client.waitForActivity(5);
            clock->advance(33);
            frames.raise();
        }
    }
    // Runs extra frames without moving the clock, so late events have a chance to arrive. Tests
    // call it before checking that something did not happen.
    void settle(int n = 20) {
        for (int i = 0; i < n; ++i) {
            client.waitForActivity(5);
            frames.raise();
        }
    }
    bool completed() const { return std::count(events.begin(), events.end(), "complete") > 0; }
    // Names come in the order their files arrived, not in list order. There is no result until
    // every name has been started, and that case reads as an empty list.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        if (auto r = batch->result())
            for (auto& i : *r) out.push_back(i.resName);
        return out;
    }

    test::HttpTestServer server;
    http::HttpClient client;
    runtime::ManualFrames frames;
    std::shared_ptr<runtime::ManualClock> clock;
    // Declared after the server, client and frames, so it is destroyed before them even if
    // TearDown has not released it.
    std::unique_ptr<BinBatchLoader> batch;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(BinBatchLoaderTest, EmptyListNeverRaisesAnEvent) {
    batch->load(server.base(), std::make_shared<Names>());
    settle();
    EXPECT_TRUE(events.empty());
    // An empty list leaves nothing to start, so the result is there at once, but no complete event
    // follows. Code that waits for that event has to check for an empty list itself.
    ASSERT_TRUE(batch->result());
    EXPECT_TRUE(batch->result()->empty());
}

TEST_F(BinBatchLoaderTest, ThreeFilesAtOnceThenComplete) {
    for (const char* n : {"a.bin", "dir/b.bin", "c.bin"}) server.put(std::string("/") + n, std::string("body-") + n);
    // Set before load, because the requests are started from inside load; the text ends up behind
    // the question mark of each address.
    batch->resPostFix = "1.0.3";
    batch->load(server.base(), std::make_shared<Names>(Names{"a.bin", "dir/b.bin", "c.bin"}));
    // With no limit given, all three requests run side by side.
    EXPECT_EQ(batch->runningCount(), 3);
    EXPECT_TRUE(events.empty());  // nothing from inside load
    ASSERT_TRUE(batch->result());  // every name has been started
    until([&] { return completed(); });
    EXPECT_EQ(events, (Names{"progress", "progress", "progress", "complete"}));
    // The three may finish in any order, so the names are sorted before they are compared.
    auto got = names();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Names{"a.bin", "c.bin", "dir/b.bin"}));
    for (auto& info : *batch->result()) {
        EXPECT_EQ(std::string(info.data.begin(), info.data.end()), "body-" + info.resName);
        EXPECT_EQ(info.urlBase, server.base());
    }
    auto reqs = server.requests();
    EXPECT_NE(std::find(reqs.begin(), reqs.end(), "/dir/b.bin?1.0.3"), reqs.end());
}

TEST_F(BinBatchLoaderTest, AddressesEndInAQuestionMarkWithoutPostfix) {
    server.put("/x", "X");
    batch->load(server.base(), std::make_shared<Names>(Names{"x"}));
    // The single name was started inside load, so the result already exists although its file has
    // not arrived.
    EXPECT_FALSE(batch->result() == nullptr);
    until([&] { return completed(); });
    EXPECT_EQ(server.requests(), Names{"/x?"});
}

TEST_F(BinBatchLoaderTest, FailedNameIsRetriedBehindTheOthersAndTheListGrows) {
    for (const char* n : {"/a", "/b", "/c"}) server.put(n, n);
    // Only the first request for /a fails; the second is answered normally.
    server.failTimes("/a", 1, 500);
    auto list = std::make_shared<Names>(Names{"a", "b", "c"});
    // One request at a time makes the order certain: a fails and goes to the end, b and c load,
    // then a is asked for again.
    batch->load(server.base(), list, 1);
    until([&] { return completed(); });
    EXPECT_EQ(server.requests(), (Names{"/a?", "/b?", "/c?", "/a?"}));
    // The retry is queued by appending to the caller's own list, so that list is longer after the
    // load.
    EXPECT_EQ(*list, (Names{"a", "b", "c", "a"}));
    EXPECT_EQ(names(), (Names{"b", "c", "a"}));
    EXPECT_EQ(events, (Names{"progress", "progress", "progress", "complete"}));  // no progress for a failure
}

TEST_F(BinBatchLoaderTest, RefusedConnectionsAreRetriedToo) {
    server.put("/ok", "fine");
    server.refuse("/hangup");
    // Two retries on top of the first attempt make three requests.
    batch->maxRetryCount = 2;
    batch->load(server.base(), std::make_shared<Names>(Names{"ok", "hangup"}));
    // The two run side by side: the refusals may end before or after "ok" arrives.
    until([&] {
        return std::count(events.begin(), events.end(), "ioError") > 0 &&
               std::count(events.begin(), events.end(), "progress") > 0;
    });
    EXPECT_EQ(server.count("/hangup"), 3);  // first attempt and two queued again
    settle();
    Names sorted = events;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (Names{"ioError", "progress"}));
    EXPECT_EQ(batch->runningCount(), 1);  // the failed request stays counted: the batch never completes
}

TEST_F(BinBatchLoaderTest, ANameGivesUpAfterElevenAttemptsWhileOthersStillArrive) {
    server.failTimes("/bad", 1000, 404);
    server.put("/good", "g");
    // With a single slot, good gets its turn only because the failed name goes behind it. Without
    // a set maximum a name has ten retries, so bad is asked for eleven times.
    batch->load(server.base(), std::make_shared<Names>(Names{"bad", "good"}), 1);
    until([&] { return std::count(events.begin(), events.end(), "ioError") > 0; });
    settle();
    EXPECT_EQ(server.count("/bad"), 11);
    EXPECT_EQ(server.count("/good"), 1);
    EXPECT_EQ(names(), Names{"good"});
    EXPECT_FALSE(completed());
}

TEST_F(BinBatchLoaderTest, ANameListedTwiceSharesOneRetryCount) {
    // With a limit of 3, failures one to three each queue the name again and the fourth gives up.
    // Separate counts for the two entries would allow up to eight requests.
    server.failTimes("/dup", 1000, 404);
    batch->maxRetryCount = 3;
    batch->load(server.base(), std::make_shared<Names>(Names{"dup", "dup"}), 1);
    until([&] { return std::count(events.begin(), events.end(), "ioError") > 0; });
    settle();
    // Two list entries, one count: the first reaching the count's end gives up, holding the only slot.
    EXPECT_EQ(server.count("/dup"), 4);
}

TEST_F(BinBatchLoaderTest, StalledServerTimesOutAsAnInputOutputError) {
    server.stall("/slow");
    server.put("/quick", "q");
    batch->requestTimeoutMs = 200;
    // One retry means two attempts, and each of them has to run into the timeout before the error
    // is raised.
    batch->maxRetryCount = 1;
    batch->load(server.base(), std::make_shared<Names>(Names{"slow", "quick"}));
    until([&] { return std::count(events.begin(), events.end(), "ioError") > 0; });
    EXPECT_EQ(server.count("/slow"), 2);
    EXPECT_EQ(events, (Names{"progress", "ioError"}));
}

TEST_F(BinBatchLoaderTest, SecurityErrorIsPassedOnAtOnceAndNotRetried) {
    // A redirect from HTTP to a file address is reported as a security error, not as an
    // input/output error, so it takes the path without retries.
    server.redirect("/evil", "file:///etc/passwd");
    server.put("/fine", "f");
    batch->load(server.base(), std::make_shared<Names>(Names{"evil", "fine"}));
    until([&] { return events.size() >= 2; });
    settle();
    EXPECT_EQ(server.count("/evil"), 1);
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (Names{"progress", "securityError"}));
    EXPECT_FALSE(completed());
}

TEST_F(BinBatchLoaderTest, DestroyingTheBatchFromAListenerIsSafe) {
    for (const char* n : {"/1", "/2"}) server.put(n, n);
    // This listener is added after the fixture's own and destroys the loader while it is still
    // raising the event. The loader may not touch its own members once the listeners have run.
    batch->addEventListener(BinBatchLoaderEvent::PROGRESS,
                            BinBatchListener([this](const BinBatchLoaderEvent&) { batch.reset(); }));
    batch->load(server.base(), std::make_shared<Names>(Names{"1", "2"}));
    until([&] { return !batch; });
    // The other request may still be under way; these frames let it end with the loader already
    // gone.
    settle();
    EXPECT_FALSE(batch);
}
