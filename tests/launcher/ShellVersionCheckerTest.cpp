/*
 * Runs a ShellVersionChecker against a local HTTP server on a clock moved by hand, so that the
 * waits between retries pass in simulated time. A test puts the local list in a temporary install
 * or storage folder and the server's list on the server, then calls check. Frames drive the
 * checker on until it raises an event, which the fixture records as type, colon and text. What the
 * checker answers about versions and addresses is read after that event.
 */
#include "launcher/core/ShellVersionChecker.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "core/events/GlobalTimer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"
#include "support/HttpTestServer.h"
#include "support/LogCapture.h"
#include "support/TempRoots.h"

using namespace vt;

namespace {

struct CheckerTest : ::testing::Test {
    void SetUp() override {
        clock = runtime::Clock::installManual();
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames);
        checker = std::make_unique<ShellVersionChecker>(&client);
        checker->onEvent([this](const ShellCheckEvent& e) { events.push_back(e.type + ":" + e.text); });
    }
    void TearDown() override {
        // The checker goes first, while the client it points to and the timer it runs on are still
        // there; the manual clock is taken out last.
        checker.reset();
        GlobalTimer::instance().resetForTests();
        runtime::Clock::install(nullptr);
    }
    // One frame of `ms`, with the answers that came meanwhile.
    void frame(int64_t ms = 33) {
        client.waitForActivity(2);
        clock->advance(ms);
        frames.raise();
    }
    // Returns at the first event or after maxFrames, and asserts nothing itself, so a silent
    // checker shows up in the caller's check on events. By default 2000 frames of 33 ms give 66
    // simulated seconds. An event left from an earlier check ends it at once.
    void untilEvent(int maxFrames = 2000) {
        for (int i = 0; i < maxFrames && events.empty(); ++i) frame();
    }
    test::TempRoots roots;
    test::LogCapture log;
    test::HttpTestServer server;
    http::HttpClient client;
    runtime::ManualFrames frames;
    std::shared_ptr<runtime::ManualClock> clock;
    std::unique_ptr<ShellVersionChecker> checker;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(CheckerTest, TheKeysLineDecidesAndTheServersListIsKeptAsTmp) {
    // As text "1.0.10" sorts before "1.0.9", so the served oskel line is newer only when the parts
    // are compared as numbers.
    roots.putInstall("versions/codeVersion", "1.0.0\noskel=1.0.9\n");
    server.put("/versions/codeVersion", "2.0.0\noskel=1.0.10\n");
    // Without a trailing "/" the address gets exactly one.
    std::string base = server.base();
    base.pop_back();
    checker->check({base}, "versions/codeVersion", std::string("oskel"), false);
    untilEvent();
    ASSERT_EQ(events, (std::vector<std::string>{"complete:"}));
    EXPECT_TRUE(checker->hasNewVersion());
    EXPECT_EQ(checker->baseUrl(), server.base());
    EXPECT_EQ(runtime::Files::readText(runtime::Root::Storage, "versions/codeVersion_tmp"), "2.0.0\noskel=1.0.10\n");
    // Each try asks anew: a random number after "?".
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].rfind("/versions/codeVersion?0.", 0), 0u);
}

TEST_F(CheckerTest, AnAddressThatFailsIsAskedFourTimesThenTheNextThreeTimes) {
    roots.putInstall("versions/codeVersion", "1.0.0\n");
    test::HttpTestServer second;
    // A hundred failures are more than the checker asks for, so the first address never answers;
    // the second recovers after two.
    server.failTimes("/versions/codeVersion", 100, 500);
    second.failTimes("/versions/codeVersion", 2, 500);
    second.put("/versions/codeVersion", "1.0.0\n");
    checker->check({server.base(), second.base()}, "versions/codeVersion", std::nullopt, false);
    // The first try, and the first retry one frame after its failure.
    for (int i = 0; i < 60 && server.count("/versions/codeVersion") < 2; ++i) frame();
    // The loop above covers at most 60 * 33 = 1980 ms, so a second request by now cannot have
    // waited 3000 ms.
    EXPECT_EQ(server.count("/versions/codeVersion"), 2);
    // The next retries wait 3000 ms each.
    for (int i = 0; i < 25; ++i) frame(100);
    // 25 frames of 100 ms make 2500 ms, still short of the wait, so no third request is due.
    EXPECT_EQ(server.count("/versions/codeVersion"), 2);
    untilEvent();
    EXPECT_EQ(server.count("/versions/codeVersion"), 4);
    EXPECT_EQ(second.count("/versions/codeVersion"), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"complete:"}));
    EXPECT_FALSE(checker->hasNewVersion());
    EXPECT_EQ(checker->baseUrl(), second.base());
}

TEST_F(CheckerTest, FailuresEndInOneEventWithTheirText) {
    struct Case {
        const char* name;
        std::optional<std::string> installed, stored, served;
        bool useStorage;
        std::string expected;
    };
    // The space after "ioError:" in some texts belongs to the event's own text, as the fixture
    // joins with a bare colon. The last served list has a readable version line, so its length
    // alone makes it fail.
    const Case cases[] = {
        {"no local list", std::nullopt, std::nullopt, "1.0\n", true, "ioError: 找不到本地版号文件：versions/v"},
        {"a local list without a line", "# only a comment\n", std::nullopt, "1.0\n", true,
         "ioError: 本地版号文件内容无法解析：versions/v"},
        {"a server list without a line", "1.0\n", std::nullopt, "\n\n", true, "ioError:服务器端版本号文件无法解析："},
        {"the stored list is not read without useStorage", std::nullopt, "1.0\n", "1.0\n", false,
         "ioError: 找不到本地版号文件：versions/v"},
        {"a server list past its bound", "1.0\n", std::nullopt,
         "2.0\n" + std::string(ShellVersionChecker::MAX_LIST_BYTES, '#'), true, "ioError:无法连接服务器："},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // The folders outlive a case. Without this, the list "1.0" installed for the third case
        // would still be found in the fourth, which expects that there is none.
        std::filesystem::remove_all(roots.install + "/versions");
        std::filesystem::remove_all(roots.storage + "/versions");
        if (c.installed) roots.putInstall("versions/v", *c.installed);
        if (c.stored) roots.putStorage("versions/v", *c.stored);
        if (c.served) server.put("/versions/v", *c.served);
        checker->check({server.base()}, "versions/v", std::nullopt, c.useStorage);
        untilEvent();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].rfind(c.expected, 0), 0u) << events[0];
        EXPECT_FALSE(checker->hasNewVersion());
    }
}

TEST_F(CheckerTest, AnOlderServerListDoesNotReplaceTheStoredOne) {
    roots.putStorage("versions/logicVersion", "1.0.5\n");
    server.put("/versions/logicVersion", "1.0.4\n");
    checker->check({server.base()}, "versions/logicVersion");
    untilEvent();
    EXPECT_FALSE(checker->writeVersionFile());
    EXPECT_EQ(runtime::Files::readText(runtime::Root::Storage, "versions/logicVersion"), "1.0.5\n");
    EXPECT_EQ(checker->getLocalVersion(), "1.0.5");
    server.put("/versions/logicVersion", "1.0.6\n");
    checker->check({server.base()}, "versions/logicVersion");
    // The first check's event is still in the list and would end untilEvent before the second
    // answer came.
    events.clear();
    untilEvent();
    EXPECT_TRUE(checker->writeVersionFile());
    EXPECT_EQ(checker->getLocalVersion(), "1.0.6");
}

TEST_F(CheckerTest, ASecurityErrorIsRetriedLikeAnIoError) {
    // A certificate nobody trusts: every try fails with a security error, and the address is still asked again.
    test::HttpTestServer tls(test::HttpTestServer::Mode::Tls);
    roots.putInstall("versions/codeVersion", "1.0.0\n");
    tls.put("/versions/codeVersion", "1.0.0\n");
    // Simulated time, not real time: the two long waits alone make 6000 ms, and the frames around
    // them add a little more.
    const int64_t start = clock->processMs();
    checker->check({tls.base()}, "versions/codeVersion", std::nullopt, false);
    untilEvent();
    // The tries: at once, a frame later, then 3000 ms and 3000 ms after each failure.
    EXPECT_GE(clock->processMs() - start, 6000);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].rfind("securityError:", 0), 0u) << events[0];
}
