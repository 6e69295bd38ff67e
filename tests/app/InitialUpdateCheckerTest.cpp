/*
 * Runs the start-up update checker end to end against a local HTTP server, with a hand-driven
 * clock and frame source, so that retry delays pass without real waiting. A fixture wires the
 * singleton checker to a recording host and collects its percent, error and info callbacks. A
 * typical test lays out files in the install folder, the storage folder and on the server, calls
 * checkCodeUpdate(), steps frames until 100 percent or an error arrives, and then compares files,
 * requests and callbacks. Singletons and global settings outlive a test, so each fixture test
 * starts and ends by resetting them. The last two tests call StorageFolder directly, without the
 * checker.
 */
#include "app/main/InitialUpdateChecker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/base/StorageFolder.h"
#include "core/base/Properties.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"
#include "support/HttpTestServer.h"
#include "support/LogCapture.h"
#include "support/TempRoots.h"

using namespace vt;
namespace fs = std::filesystem;

namespace {

// Stands in for the application around the checker: it answers from plain fields that a test may
// change at any time, and counts or stores what the checker asks for instead of showing anything.
struct RecordingHost : UpdateCheckerHost {
    std::optional<CdnInfo> cdn;
    std::string platform = "talvLocal";
    int showLoadingCalls = 0, hideLoadingCalls = 0, loginCleared = 0;
    struct Dialog {
        std::string text, label;
        bool hasButton = false;
    };
    std::vector<Dialog> dialogs;
    // The callback of the latest dialog. A test calls it to act as the user pressing the button;
    // it is empty when the dialog came without one.
    std::function<void()> confirm;
    bool rootTouchable = true;
    // When set, show2dConfirm throws before it records anything, so dialogs stays empty and a test
    // has to watch another effect, such as opened.
    bool throwOnDialog = false;
    std::vector<std::string> opened;

    std::optional<CdnInfo> cdnData() override { return cdn; }
    std::string platformKey() override { return platform; }
    void showLoading(int32_t) override { ++showLoadingCalls; }
    void hideLoading() override { ++hideLoadingCalls; }
    void show2dConfirm(const std::string& text, const std::string& label, std::function<void()> onConfirm) override {
        if (throwOnDialog) throw std::runtime_error("no overlay");
        // Whether there is a button must be read here, before the next line moves the callback
        // away; a moved-from std::function has no specified content.
        dialogs.push_back({text, label, static_cast<bool>(onConfirm)});
        confirm = std::move(onConfirm);
    }
    void setRootTouchable(bool t) override { rootTouchable = t; }
    void clearLoginStarted() override { ++loginCleared; }
    // Returns the key itself, so dialog expectations compare text keys and do not depend on a
    // language table.
    std::string text(const std::string& key) override { return key; }
    bool openUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

class InitialUpdateCheckerTest : public ::testing::Test {
protected:
    // The checker is reset before it gets this test's host, client and callbacks. Those callbacks
    // capture the fixture, which is why TearDown resets the checker again while the fixture's
    // members still exist.
    void SetUp() override {
        clock = runtime::Clock::installManual();
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames);
        Properties::resetForTests();
        InitialUpdateChecker::resetForTests();
        host = std::make_shared<RecordingHost>();
        // Drops the last character of base(), so the checker is handed an address without its
        // closing slash. The checker's cdnUrl() is expected to equal the full base() again once
        // that server has answered.
        host->cdn = CdnInfo{{server.base().substr(0, server.base().size() - 1)}, std::nullopt};
        auto& c = checker();
        c.setHost(host);
        c.setHttpClient(&client);
        c.cbPercent([this](int32_t p) { percents.push_back(p); });
        c.cbError([this](const UpdateCheckError& e) { errors.push_back(e); });
        c.cbInfo([this](const std::string& t) { notes.push_back(t); });
    }
    void TearDown() override {
        InitialUpdateChecker::resetForTests();
        GlobalTimer::instance().resetForTests();
        Properties::resetForTests();
        runtime::Clock::install(nullptr);
        // Utility's values are static and SmallMemoryDevicesFetchTheSmallHeroTwin changes them;
        // putting them back keeps later tests independent of the order they run in.
        Utility::runtimeVersion = "LNX 1,0,0";
        Utility::totalMemoryMb = -1;
    }
    InitialUpdateChecker& checker() { return InitialUpdateChecker::instance(); }

    // Steps frames (stepMs of the manual clock each) until the run has ended; bounded.
    void run(int stepMs = 33, int maxFrames = 3000) {
        // Returns at once if ended() already holds, so a test that starts a second run must first
        // clear percents and errors. A run that never finishes costs maxFrames steps and then
        // shows up as a failed expectation, not as a hang.
        for (int i = 0; i < maxFrames && !ended(); ++i) step(stepMs);
    }
    // One frame: let the network make progress in real time, move the manual clock, then raise the
    // frame. The clock has to move before the frame is raised, or the frame's handlers would still
    // see the old time.
    void step(int ms = 33) {
        client.waitForActivity(5);
        clock->advance(ms);
        frames.raise();
    }
    // A run ends either with an error or with 100 as its latest percentage. A run that stops at
    // the store dialog gives neither, so tests of that outcome use their own bounded loop instead
    // of run().
    bool ended() const { return !errors.empty() || (!percents.empty() && percents.back() == 100); }

    // A content server whose installed and served code versions are both "1.0" and whose data is at "v1".
    void currentInstall(const std::string& installedData = "v1\n") {
        roots.putInstall("versions/codeVersion", "1.0\n");
        // The copy in the storage folder marks the install as already started once. Without it the
        // checker treats the run as a first start and empties the storage folder.
        roots.putStorage("versions/codeVersion", "1.0\n");
        // The data version goes into the install folder only, so storage("versions/version") stays
        // "<missing>" until a run stores the server's list. The server's own data list is left for
        // each test to supply.
        roots.putInstall("versions/version", installedData);
        server.put("/versions/codeVersion", "1.0\n");
    }
    // A file that cannot be opened reads as "<missing>", which keeps it apart from an empty file.
    // Binary mode keeps line ends exactly as they were written.
    std::string storage(const std::string& rel) const {
        std::ifstream in(fs::path(roots.storage) / rel, std::ios::binary);
        if (!in) return "<missing>";
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool inStorage(const std::string& rel) const { return fs::exists(fs::path(roots.storage) / rel); }

    // Members are destroyed in reverse order, so the client goes before the server it talks to,
    // and the temporary folders go last.
    test::TempRoots roots;
    test::HttpTestServer server;
    http::HttpClient client;
    runtime::ManualFrames frames{30};
    std::shared_ptr<runtime::ManualClock> clock;
    std::shared_ptr<RecordingHost> host;
    std::vector<int32_t> percents;
    std::vector<UpdateCheckError> errors;
    std::vector<std::string> notes;
};

}  // namespace

TEST_F(InitialUpdateCheckerTest, NoContentServerMeansNoUpdateServiceAndTheStartUpGoesOn) {
    // A line with the host's platform key wins over the plain line: for the platform talvLocal
    // this file gives 2.1, not 1.0.
    roots.putInstall("versions/codeVersion", "talvLocal=2.1\n1.0\n");
    // Covers no CdnInfo at all, a default one, and one whose server list has a single entry.
    for (auto cdn : {std::optional<CdnInfo>{}, std::optional<CdnInfo>{CdnInfo{}}, std::optional<CdnInfo>{CdnInfo{{""}, {}}}}) {
        percents.clear();
        host->cdn = cdn;
        // A fresh capture for each pass, so a message logged in an earlier pass cannot satisfy the
        // check in a later one.
        test::LogCapture log;
        checker().checkCodeUpdate(true);
        EXPECT_TRUE(log.has("检查版本更新失败！读不到cdn信息。"));
        // No frame has been stepped: without a server the checker reports 100 inside the call
        // itself, and shows no loading screen even though it was called with true.
        EXPECT_EQ(percents, std::vector<int32_t>{100});
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(host->showLoadingCalls, 0);
    }
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(Properties::instance().getProperty("codeVersion").asString(), "2.1");
}

TEST_F(InitialUpdateCheckerTest, FirstStartEmptiesTheStorageFolderButTheSettings) {
    // Only the install folder gets a code version. Its absence from the storage folder is what
    // makes this run a first start.
    roots.putInstall("versions/codeVersion", "1.0\n");
    roots.putInstall("versions/version", "v1\n");
    roots.putStorage("old/file.png", "stale");
    roots.putStorage("loose.txt", "stale");
    Properties::instance().setProperty("kept", 7, true);
    server.put("/versions/codeVersion", "1.0\n");
    server.put("/versions/version", "v1\n");
    checker().checkCodeUpdate();
    run();
    EXPECT_EQ(percents, std::vector<int32_t>{100});
    EXPECT_FALSE(inStorage("old"));
    EXPECT_FALSE(inStorage("loose.txt"));
    EXPECT_TRUE(inStorage("game_properties"));
    EXPECT_EQ(storage("versions/codeVersion"), "1.0\n");
    // Local version equal to the server's last line: the list is taken over, nothing else is fetched.
    EXPECT_EQ(storage("versions/version"), "v1\n");
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(Properties::instance().getProperty("version").asString(), "v1");
    EXPECT_EQ(Properties::instance().getProperty("codeVersion").asString(), "1.0");
    EXPECT_EQ(host->loginCleared, 1);
    EXPECT_EQ(host->hideLoadingCalls, 1);
}

TEST_F(InitialUpdateCheckerTest, CodeVersionComparison) {
    struct Case {
        std::string installed, served;
        bool outdated;
    };
    // Versions compare part by part as numbers, with a missing part counting as zero: 1.2 equals
    // 1.2.0, and 1.10 is newer than 1.9 although it sorts lower as text. The talvLocal lines are
    // equal, so the plain 1.0 and 9.9 are ignored. A file with only another platform's line gives
    // no usable version and counts as outdated.
    for (const Case& c : {Case{"1.2", "1.2.0", false}, Case{"1.10", "1.9", false}, Case{"1.2", "1.3", true},
                          Case{"talvLocal=2.0\n1.0", "talvLocal=2.0\n9.9", false}, Case{"other=1.0", "1.0", true}}) {
        SCOPED_TRACE(c.installed + " vs " + c.served);
        percents.clear();
        host->dialogs.clear();
        roots.putInstall("versions/codeVersion", c.installed + "\n");
        // Storing the same code version keeps this from being a first start, so the fate of
        // keep.me depends on the comparison alone.
        roots.putStorage("versions/codeVersion", c.installed + "\n");
        roots.putInstall("versions/version", "v1\n");
        roots.putStorage("keep.me", "x");
        server.put("/versions/codeVersion", c.served + "\n");
        server.put("/versions/version", "v1\n");
        host->cdn->updateUrl = "https://store.example/app";
        checker().checkCodeUpdate();
        // Waits for either outcome. An outdated case never reaches 100, so run() would spend all
        // its frames here.
        for (int i = 0; i < 300 && percents.empty() && host->dialogs.empty(); ++i) step();
        if (c.outdated) {
            ASSERT_EQ(host->dialogs.size(), 1u);
            EXPECT_EQ(host->dialogs[0].text, "PLATFORM_MSG_NEW_VERSION");
            EXPECT_EQ(host->dialogs[0].label, "PLATFORM_MSG_NEW_VERSION_COMFIRM_BUTTON");
            for (int i = 0; i < 30; ++i) step();
            EXPECT_TRUE(percents.empty());  // the run ends at the store dialog
            EXPECT_FALSE(inStorage("keep.me"));
            EXPECT_FALSE(inStorage("versions/codeVersion"));  // so the next start clears again
            // The button stays usable: each press opens the store page again, so the user can come
            // back to the game and try once more.
            host->confirm();
            host->confirm();
            EXPECT_EQ(host->opened, (std::vector<std::string>{"https://store.example/app", "https://store.example/app"}));
            host->opened.clear();
        } else {
            run();
            EXPECT_TRUE(host->dialogs.empty());
            EXPECT_EQ(percents, std::vector<int32_t>{100});
            EXPECT_TRUE(inStorage("keep.me"));
        }
    }
}

// Here cdn has no updateUrl. With a store page the run would stop at the dialog; without one it
// continues to 100, which is why run() can be used.
TEST_F(InitialUpdateCheckerTest, OutdatedCodeWithoutStorePageBlocksTouchAndGoesOn) {
    roots.putInstall("versions/codeVersion", "1.0\n");
    roots.putInstall("versions/version", "v1\n");
    server.put("/versions/codeVersion", "2.0\n");
    server.put("/versions/version", "v1\n");
    checker().checkCodeUpdate();
    run();
    ASSERT_EQ(host->dialogs.size(), 1u);
    // The notice alone, without a button, and no touch: the data check still goes on behind it.
    EXPECT_FALSE(host->dialogs[0].hasButton);
    EXPECT_EQ(host->dialogs[0].text, "PLATFORM_MSG_NEW_VERSION");
    EXPECT_FALSE(host->rootTouchable);
    EXPECT_EQ(percents, std::vector<int32_t>{100});
}

TEST_F(InitialUpdateCheckerTest, StorePageOpensOnlyWebAddresses) {
    struct Case {
        std::string url;
        bool opened;
    };
    // The scheme has to stand at the very start of the address. The refused ones all contain
    // "http" further in, so a mere search for that text would let them through; a leading blank is
    // enough for a refusal.
    for (const Case& c : {Case{"http://store.example/x", true}, Case{"https://store.example/x", true},
                          Case{"file:///etc/http", false}, Case{"javascript:http://x", false},
                          Case{" http://x", false}}) {
        SCOPED_TRACE(c.url);
        host->opened.clear();
        host->dialogs.clear();
        roots.putInstall("versions/codeVersion", "1.0\n");
        server.put("/versions/codeVersion", "2.0\n");
        host->cdn->updateUrl = c.url;
        checker().checkCodeUpdate();
        for (int i = 0; i < 300 && host->dialogs.empty(); ++i) step();
        ASSERT_EQ(host->dialogs.size(), 1u);
        // Capturing starts after the dialog is up, so the refusal found below was logged by the
        // button press. The address is judged at that moment, and a refused one still gets its
        // dialog.
        test::LogCapture log;
        host->confirm();
        EXPECT_EQ(host->opened.size(), c.opened ? 1u : 0u);
        if (!c.opened) {
            EXPECT_TRUE(log.has("onCodeVersionUpdate fail! url is null! url:" + c.url));
        }
    }
}

TEST_F(InitialUpdateCheckerTest, DialogFailureOpensTheStorePageAtOnce) {
    roots.putInstall("versions/codeVersion", "1.0\n");
    server.put("/versions/codeVersion", "2.0\n");
    host->cdn->updateUrl = "https://store.example/x";
    host->throwOnDialog = true;
    test::LogCapture log;
    checker().checkCodeUpdate();
    // The dialog throws, so neither a dialog nor a percentage can end the wait; the opened address
    // is the only sign.
    for (int i = 0; i < 300 && host->opened.empty(); ++i) step();
    EXPECT_EQ(host->opened, std::vector<std::string>{"https://store.example/x"});
    EXPECT_TRUE(log.has("onCodeVersionUpdate fail!"));
}

TEST_F(InitialUpdateCheckerTest, ThreeFailingServersAreTriedFourThreeAndThreeTimesWithTheirDelays) {
    test::HttpTestServer second, third;
    std::vector<test::HttpTestServer*> servers{&server, &second, &third};
    std::vector<std::string> bases;
    for (auto* s : servers) {
        // A hundred failures are far more than the ten requests the checker makes, so no server
        // ever recovers during the test.
        s->failTimes("/versions/codeVersion", 100, 503);
        bases.push_back(s->base().substr(0, s->base().size() - 1));
    }
    host->cdn = CdnInfo{bases, std::nullopt};
    roots.putInstall("versions/codeVersion", "1.0\n");
    checker().checkCodeUpdate(true);
    // The clock moves 100 ms a frame, and each frame waits for the answer of the request it sent before the
    // clock moves on; note the time of each request. The wait ends on the answer, not after a real-time budget
    // (a loaded machine answers late); the client's own transfer time-out bounds it.
    std::vector<int64_t> at;
    int seen = 0;
    for (int i = 0; i < 400 && errors.empty(); ++i) {
        step(100);
        while (client.pending() > 0) client.poll(50);
        int now = server.count("/versions/codeVersion") + second.count("/versions/codeVersion") +
                  third.count("/versions/codeVersion");
        // Gives each newly counted request the current manual time. Two requests counted in the
        // same frame get the same time, a gap of 0, which the short-gap check accepts.
        for (; seen < now; ++seen) at.push_back(clock->processMs());
    }
    EXPECT_EQ(server.count("/versions/codeVersion"), 4);
    EXPECT_EQ(second.count("/versions/codeVersion"), 3);
    EXPECT_EQ(third.count("/versions/codeVersion"), 3);
    ASSERT_EQ(at.size(), 10u);
    // One entry for each gap between the ten requests. The first server is tried, tried again at
    // once, then twice more after 2 s each. Moving to the next server takes no delay, hence false
    // at indexes 3 and 6, and its two repeats wait 2 s each.
    const std::vector<bool> longGap{false, true, true, false, true, true, false, true, true};
    for (size_t i = 0; i + 1 < at.size(); ++i) {
        int64_t gap = at[i + 1] - at[i];
        if (longGap[i]) {
            EXPECT_GE(gap, 2000) << "before request " << i + 2;
            // The upper bound allows one frame of 100 ms, since a delay that runs out between two
            // frames is only noticed on the next one.
            EXPECT_LE(gap, 2100) << "before request " << i + 2;
        } else {
            EXPECT_LE(gap, 100) << "before request " << i + 2;
        }
    }
    // Another 10 s of manual time, several times the retry delay, so that a second error or a late
    // percentage would show.
    for (int i = 0; i < 100; ++i) step(100);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].type, "ioError");
    EXPECT_TRUE(percents.empty());
    EXPECT_EQ(host->showLoadingCalls, 1);
    EXPECT_EQ(host->hideLoadingCalls, 1);
}

TEST_F(InitialUpdateCheckerTest, ACheckerDroppedWhileItsRetryWaitsIsNeverCalledAgain) {
    server.failTimes("/versions/codeVersion", 100, 503);
    roots.putInstall("versions/codeVersion", "1.0\n");
    checker().checkCodeUpdate(true);
    // The first try and the immediate second one fail; the third waits 2 s.
    for (int i = 0; i < 20 && server.count("/versions/codeVersion") < 2; ++i) {
        step(50);
        while (client.pending() > 0) client.poll(50);
    }
    ASSERT_EQ(server.count("/versions/codeVersion"), 2);
    // These 150 ms let the checker handle the second failure and schedule its third try, while
    // staying far below the 2 s wait.
    for (int i = 0; i < 3; ++i) step(50);
    InitialUpdateChecker::resetForTests();  // its scheduled work goes with it
    EXPECT_EQ(GlobalTimer::instance().entryCount(), 0u);
    // 4 s, twice the retry delay: a retry that survived the reset would have reached the server by
    // now.
    for (int i = 0; i < 40; ++i) step(100);
    EXPECT_EQ(server.count("/versions/codeVersion"), 2);
}

TEST_F(InitialUpdateCheckerTest, UnreachableServerMovesOnToTheNextOne) {
    // Nothing listens on port 1 of the loopback address.
    host->cdn = CdnInfo{{"http://127.0.0.1:1", server.base().substr(0, server.base().size() - 1)}, std::nullopt};
    currentInstall();
    server.put("/versions/version", "v1\n");
    checker().checkCodeUpdate();
    // Half a second a frame, so a 2 s retry delay on the dead address passes in four frames.
    run(500);
    EXPECT_EQ(percents, std::vector<int32_t>{100});
    EXPECT_EQ(checker().cdnUrl(), server.base());
}

TEST_F(InitialUpdateCheckerTest, DataVersionListGetsFourTriesOnTheAnsweringServer) {
    currentInstall();
    server.failTimes("/versions/version", 100, 500);
    checker().checkCodeUpdate();
    run(100);
    EXPECT_EQ(server.count("/versions/version"), 4);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].type, "ioError");
}

TEST_F(InitialUpdateCheckerTest, SecurityErrorEndsTheRunWithoutRetry) {
    currentInstall();
    server.redirect("/versions/version", "file:///etc/passwd");
    checker().checkCodeUpdate();
    run();
    // One request only, while the same list failing with an ioError is asked for four times: a
    // redirect to a file address is final.
    EXPECT_EQ(server.count("/versions/version"), 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].type, "securityError");
    EXPECT_TRUE(percents.empty());
}

TEST_F(InitialUpdateCheckerTest, UpdateFetchesEveryListedPathOnceAndAdvancesTheVersionLast) {
    currentInstall("v1\n");
    // The installed version v1 is found in the server's list, and only the entries after it, v2
    // and v3, are fetched. shared.bin stands in both file lists but must be requested once.
    server.put("/versions/version", "v0\nv1\nv2\nv3\n");
    server.put("/versions/v2", "a/one.png\nshared.bin\n");
    server.put("/versions/v3", "shared.bin\n# comment\nb/two.txt\n");
    for (const char* p : {"a/one.png", "shared.bin", "b/two.txt"}) server.put(std::string("/") + p, std::string("data:") + p);
    checker().checkCodeUpdate();
    run();
    ASSERT_TRUE(errors.empty());
    // count() goes by the path without the version suffix, whereas requests() further down holds
    // the full text with "?v3".
    EXPECT_EQ(server.count("/shared.bin"), 1);
    for (const char* p : {"a/one.png", "shared.bin", "b/two.txt"}) EXPECT_EQ(storage(p), std::string("data:") + p);
    EXPECT_EQ(storage("versions/v2"), "a/one.png\nshared.bin\n");
    EXPECT_EQ(storage("versions/version"), "v0\nv1\nv2\nv3\n");
    // The property still names the version the run started from, although the stored list now ends
    // at v3.
    EXPECT_EQ(Properties::instance().getProperty("version").asString(), "v1");
    // Batch files carry the newest data version as their suffix.
    auto reqs = server.requests();
    EXPECT_NE(std::find(reqs.begin(), reqs.end(), "/b/two.txt?v3"), reqs.end());
    EXPECT_NE(std::find(reqs.begin(), reqs.end(), "/versions/v2?v3"), reqs.end());
    // The two file lists share the span up to 10, giving 5 and 10; the three resources share the
    // span up to 99, giving 39, 69 and 99. The closing 100 comes separately, at the end of the
    // run.
    EXPECT_EQ(percents, (std::vector<int32_t>{5, 10, 39, 69, 99, 100}));
    EXPECT_EQ(notes, (std::vector<std::string>{"正在检查code version...", "正在检查数据更新...", "加载更新列表...",
                                               "加载游戏资源...", "资源加载完毕，正在启动游戏..."}));
}

TEST_F(InitialUpdateCheckerTest, SmallMemoryDevicesFetchTheSmallHeroTwin) {
    struct Case {
        bool small;
        std::string fetched, skipped;
    };
    for (const Case& c : {Case{true, "art_assets/heros_d2/h1.png", "art_assets/heros/h1.png"},
                          Case{false, "art_assets/heros/h1.png", "art_assets/heros_d2/h1.png"}}) {
        SCOPED_TRACE(c.small);
        percents.clear();
        Utility::runtimeVersion = c.small ? "AND 1,0" : "LNX 1,0,0";
        Utility::totalMemoryMb = c.small ? 256 : 4096;
        // Removes the file fetched in the previous pass, which would otherwise fail that path's
        // check as the skipped one.
        fs::remove_all(fs::path(roots.storage) / "art_assets");
        currentInstall("v1\n");
        // The first pass left a stored list ending in v2. Setting it back to v1 makes the second
        // pass start one version behind again.
        roots.putStorage("versions/version", "v1\n");
        server.put("/versions/version", "v1\nv2\n");
        server.put("/versions/v2", "art_assets/heros_d2/h1.png\nart_assets/heros/h1.png\n");
        server.put("/art_assets/heros_d2/h1.png", "small");
        server.put("/art_assets/heros/h1.png", "large");
        checker().checkCodeUpdate();
        run();
        EXPECT_TRUE(inStorage(c.fetched));
        EXPECT_FALSE(inStorage(c.skipped));
    }
}

TEST_F(InitialUpdateCheckerTest, UnsafePathsFromTheServerAreNeverWritten) {
    // A link inside the storage folder that points outside it.
    fs::path outside = fs::path(roots.base) / "outside";
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, fs::path(roots.storage) / "linked");
    currentInstall("v1\n");
    roots.putStorage("versions/codeVersion", "1.0\n");
    server.put("/versions/version", "v1\nv2\n../evil\n");
    // In order: an absolute path, a parent step at the start and in the middle, a backslash, a
    // control character, a path through the link, an empty part and a "." part.
    const std::vector<std::string> bad{"/etc/evil", "../evil", "a/../../evil", "a\\evil", "a\x01evil",
                                       "linked/evil", "a//evil", "./evil"};
    std::string list = "good/file.txt\n";
    for (auto& b : bad) list += b + "\n";
    server.put("/versions/v2", list);
    server.put("/good/file.txt", "ok");
    // The server would deliver each of these if asked, so a file that does not appear was held
    // back by the checker and not by a missing answer.
    for (auto& b : bad) server.put("/" + b, "evil");
    test::LogCapture log;
    checker().checkCodeUpdate();
    run();
    // A refused path is skipped and logged, not treated as an error: the rest of the update goes
    // on and the run reaches 100.
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(storage("good/file.txt"), "ok");
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_FALSE(fs::exists(fs::path(roots.base) / "evil"));
    // The two lists, the one safe file list, the safe file and the one behind the link (fetched, not written).
    EXPECT_EQ(server.requests().size(), 5u);
    EXPECT_TRUE(log.has("拒绝不安全的数据版本号：../evil"));
    EXPECT_TRUE(log.has("拒绝写入不安全的更新文件路径：linked/evil"));
}

TEST_F(InitialUpdateCheckerTest, ServerNamesNeverReachTheCheckersOwnFiles) {
    currentInstall("v1\n");
    roots.putStorage("versions/codeVersion", "1.0\n");
    // Data versions named like the checker's files, and a file list naming them as resources.
    server.put("/versions/version", "v1\nv2\nversion_tmp\ncodeVersion\n");
    server.put("/versions/v2", "good/file.txt\nversions/version_tmp\nversions/version\nversions/codeVersion\n");
    server.put("/versions/version_tmp", "garbage\n");
    server.put("/versions/codeVersion", "1.0\n");
    server.put("/good/file.txt", "ok");
    test::LogCapture log;
    checker().checkCodeUpdate();
    run();
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(storage("good/file.txt"), "ok");
    // The stored version list is the server's list, and the stored code version is untouched.
    EXPECT_EQ(storage("versions/version"), "v1\nv2\nversion_tmp\ncodeVersion\n");
    EXPECT_EQ(storage("versions/codeVersion"), "1.0\n");
    EXPECT_EQ(server.count("/versions/version_tmp"), 0);
    EXPECT_EQ(server.count("/versions/codeVersion"), 1);  // the code check alone, never as a file list
    EXPECT_TRUE(log.has("拒绝与更新程序自身文件同名的数据版本号：version_tmp"));
    EXPECT_TRUE(log.has("拒绝与更新程序自身文件同名的数据版本号：codeVersion"));
    EXPECT_TRUE(log.has("拒绝写入版本文件夹的更新文件路径：versions/version_tmp"));
}

TEST_F(InitialUpdateCheckerTest, FailureMidBatchWritesNothingAndARetriedRunCompletes) {
    currentInstall("v1\n");
    server.put("/versions/version", "v1\nv2\n");
    server.put("/versions/v2", "r/a\nr/b\nr/c\n");
    for (const char* p : {"/r/a", "/r/b", "/r/c"}) server.put(p, "x");
    // Eleven failures outlast the first run's tries for this file, yet are used up in time for the
    // second run to complete.
    server.failTimes("/r/b", 11, 500);
    checker().checkCodeUpdate();
    run();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].type, "ioError");
    // r/a and r/c are served without failures, but nothing is written until the whole batch has
    // arrived, so one failed file leaves the folder untouched.
    EXPECT_FALSE(inStorage("r"));
    EXPECT_EQ(storage("versions/version"), "<missing>");
    for (int i = 0; i < 30; ++i) step();
    EXPECT_EQ(errors.size(), 1u);  // at most one error a run

    // Both lists must be emptied, or ended() would see the old error and run() would return
    // without stepping a frame.
    errors.clear();
    percents.clear();
    checker().checkCodeUpdate();
    run();
    EXPECT_TRUE(errors.empty());
    ASSERT_FALSE(percents.empty());
    // With a single file list the first progress value is already 10; two lists would give 5
    // first.
    EXPECT_EQ(percents.front(), 10);
    EXPECT_EQ(std::count(percents.begin(), percents.end(), 100), 1);
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(storage("r/b"), "x");
    EXPECT_EQ(storage("versions/version"), "v1\nv2\n");
}

TEST_F(InitialUpdateCheckerTest, AFileThatCannotBeWrittenKeepsTheVersionForTheNextStart) {
    // A folder in the way of a downloaded file (a file list, a changed file) makes its write fail.
    for (const std::string blocked : {"r/b", "versions/v2"}) {
        SCOPED_TRACE(blocked);
        percents.clear();
        fs::remove_all(fs::path(roots.storage) / "r");
        // Also removes the code version stored by the previous pass; currentInstall puts it back,
        // so the pass does not count as a first start.
        fs::remove_all(fs::path(roots.storage) / "versions");
        currentInstall("v1\n");
        server.put("/versions/version", "v1\nv2\n");
        server.put("/versions/v2", "r/a\nr/b\n");
        for (const char* p : {"/r/a", "/r/b"}) server.put(p, "x");
        // Creates a folder at the path where the download belongs. With a file inside it, it
        // cannot simply be replaced by the downloaded file.
        roots.putStorage(blocked + "/in-the-way", "x");
        checker().checkCodeUpdate();
        run();
        ASSERT_TRUE(errors.empty());
        EXPECT_EQ(percents.back(), 100);  // the start-up goes on with the data at hand
        // A failed write raises no error, so the absent version list is the only trace. It keeps
        // the local version at v1, and the next start therefore finds v2 still to be fetched.
        EXPECT_EQ(storage("versions/version"), "<missing>");

        // Once the way is clear, the next start fetches the update again and completes it.
        fs::remove_all(fs::path(roots.storage) / blocked);
        percents.clear();
        checker().checkCodeUpdate();
        run();
        EXPECT_EQ(storage("r/b"), "x");
        EXPECT_EQ(storage("versions/version"), "v1\nv2\n");
    }
}

TEST_F(InitialUpdateCheckerTest, LocalVersionUnknownToTheServerSkipsTheUpdate) {
    // zz does not occur in the server's list, so there is no position from which to collect newer
    // entries. The run reports 100 alone and leaves the stored list unwritten.
    currentInstall("zz\n");
    server.put("/versions/version", "v1\nv2\n");
    test::LogCapture log;
    checker().checkCodeUpdate();
    run();
    EXPECT_EQ(percents, std::vector<int32_t>{100});
    EXPECT_EQ(storage("versions/version"), "<missing>");
    EXPECT_TRUE(log.has("本地资源文件的版号在服务器端找不到，本地版号:zz，服务器端版号:v2"));
}

TEST(StorageFolderTest, ClearingKeepsTheSettingsAndNeverFollowsALink) {
    test::TempRoots roots;
    fs::path outside = fs::path(roots.base) / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "precious") << "x";
    fs::create_directory_symlink(outside, fs::path(roots.storage) / "link");
    roots.putStorage("game_properties", "p");
    roots.putStorage("dir/sub/file", "f");
    auto deleted = StorageFolder::clear();
    // Only top-level names are returned: dir stands for everything beneath it, and game_properties
    // is kept and so not listed. The link itself is removed, while the folder it points to keeps
    // its content.
    EXPECT_EQ(deleted, (std::vector<std::string>{"dir", "link"}));
    EXPECT_TRUE(fs::exists(outside / "precious"));
    EXPECT_TRUE(fs::exists(fs::path(roots.storage) / "game_properties"));
    EXPECT_FALSE(fs::exists(fs::path(roots.storage) / "link"));
}

TEST(StorageFolderTest, ClearingRefusesAnUnexpectedRoot) {
    test::TempRoots roots;
    fs::path real = fs::path(roots.base) / "real";
    fs::create_directories(real);
    std::ofstream(real / "file") << "x";
    fs::create_directory_symlink(real, fs::path(roots.base) / "alias");
    // A root that is itself a link and a root given as a relative path are both refused, and the
    // refusal shows as an empty result.
    for (std::string root : {(fs::path(roots.base) / "alias").string(), std::string("relative/storage")}) {
        runtime::Folders::setStorageDir(root);
        EXPECT_TRUE(StorageFolder::clear().empty()) << root;
    }
    // The alias leads to this folder, so the file would be gone if clear() had followed the link.
    EXPECT_TRUE(fs::exists(real / "file"));
}
