/*
 * Plays whole launcher starts against a local HTTP server, with temporary install and storage
 * roots and a fake module that records what it is told. A start asks for the versions, fetches the
 * piece list and pieces if the logic is newer, checks and stores the joined module, then loads it
 * and hands over. Results are read from the shell's state, the stored files, the server's request
 * counts and viewLog, the screen's record. Shell and LogicAgentEntry are singletons, so a second
 * start within a test first closes a running program and then resets both.
 */
#include "launcher/core/Shell.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "LauncherFixture.h"

using namespace vt;
using vt::test::RecordingView;

namespace {

using Log = std::vector<std::string>;

struct ShellTest : test::LauncherFixture {};

}  // namespace

TEST_F(ShellTest, ANewModuleIsFetchedCheckedStoredLoadedAndHandedOver) {
    // The three pieces share the 80 points between 15 and 95, so the bar shows 15 + 26.67 cut to
    // 41, then 68, then 95.
    const auto published = publish("1.0.1", 3);
    start();
    run();
    ASSERT_EQ(Shell::instance().state(), Shell::State::HandedOver) << Shell::instance().failure();
    EXPECT_EQ(storedModule(), published);
    EXPECT_EQ(Shell::instance().loadedFrom(), runtime::Root::Storage);
    // 0, logic check 5, list 10, pieces 15 and one step per piece, 100 at once and again when the screen goes.
    EXPECT_EQ(viewLog, (Log{"0", "5", "10", "15", "41", "68", "95", "100", "100", "removed"}));
    // The hand-over writes in its order, before the module's first frame.
    EXPECT_EQ(fake("writes"), "vt.game.Constant.CLIENT_CURRENT_PLATFORM,vt.game.Constant.CLIENT_CURRENT_LANGUAGE,"
                              "vt.game.Constant.SHELL_LOGIC_VERSION,ruvudoda.CoreConstant.DEVELOPMENT_MODE,"
                              "ui.game.UiConstant.UI_URL_BASE,ui.game.UiConstant.UI_SRC_BASE");
    // The module notes what it was told when it runs its first frame, so this step has to come
    // before the firstFrame check: platform, language, logic version and asset path.
    Shell::instance().module().api->step(Shell::instance().program(), 1.0 / 30);
    EXPECT_EQ(fake("firstFrame"), "oskel|en|1.0.1|ui_assets/en");
    // The stored version list now names the module that was stored.
    EXPECT_EQ(runtime::Files::readText(runtime::Root::Storage, Shell::LOGIC_VERSION), "1.0.1\n");
    EXPECT_EQ(runtime::Files::readText(runtime::Root::Storage, Shell::PIECE_LIST),
              "Vantor.so.0\nVantor.so.1\nVantor.so.2\n");
}

TEST_F(ShellTest, PiecesAreJoinedInListOrderWhateverTheirArrival) {
    // A module whose signed file is a, b, b, c: b is listed twice and must be written twice; a fails twice, so
    // it is asked again at the end of the queue and arrives last.
    const std::string twice = "0123456789";
    // Bytes after the end of a shared library do not stop it from loading, so the module can carry
    // a repeated tail of known content.
    auto module = fakeModule;
    module.insert(module.end(), twice.begin(), twice.end());
    module.insert(module.end(), twice.begin(), twice.end());
    const auto f = ModuleSignature::sign(module, "1.0.2", key);
    // Piece a is the whole library up to here, the two b's are the 20 bytes after it, and c is the
    // rest, which is the signature trailer.
    const size_t cut = fakeModule.size();
    server.put("/versions/logicVersion", "1.0.2\n");
    server.put("/logic_main/list.txt", "a\nb\nb\nc\n");
    server.put("/logic_main/a", std::string(f.begin(), f.begin() + cut));
    server.put("/logic_main/b", twice);
    server.put("/logic_main/c", std::string(f.begin() + cut + 20, f.end()));
    // Two failures and then a success make the three requests counted below.
    server.failTimes("/logic_main/a", 2, 500);
    start();
    run();
    ASSERT_EQ(Shell::instance().state(), Shell::State::HandedOver) << Shell::instance().failure();
    EXPECT_EQ(server.count("/logic_main/a"), 3);
    // A name listed twice is fetched twice; its first answer is not reused.
    EXPECT_EQ(server.count("/logic_main/b"), 2);
    EXPECT_EQ(storedModule(), f);
    // The pieces share the bar equally, whatever their sizes.
    EXPECT_EQ(viewLog, (Log{"0", "5", "10", "15", "35", "55", "75", "95", "100", "100", "removed"}));
}

TEST_F(ShellTest, ADownloadThatFailsItsCheckKeepsTheLastGoodModuleAndOffersARetry) {
    const auto good = publish("1.0.1", 2);
    start();
    run();
    ASSERT_EQ(storedModule(), good);
    // The program has to end while Shell still holds its module, so the close comes before the
    // resets.
    Shell::instance().module().api->close(Shell::instance().program());
    Shell::resetForTests();
    LogicAgentEntry::resetForTests();
    viewLog.clear();

    struct Case {
        const char* name;
        std::function<void()> publishBad;
    };
    const Ed25519PrivateKey stranger = ModuleSignature::generatePrivateKey();
    const Case cases[] = {
        {"signed with another key", [&] { publish("1.0.2", 2, &stranger); }},
        {"a piece cut short",
         [&] {
             // Publishing first sets the version, the list and both pieces; the put after it then
             // spoils just the second piece, so the joined file fails its check.
             publish("1.0.2", 2);
             server.put("/logic_main/Vantor.so.1", "short");
         }},
        {"a piece that never arrives",
         [&] {
             publish("1.0.2", 2);
             // A hundred failures outlast the shell's own repeats, so the run has to give up
             // instead of getting the piece late.
             server.failTimes("/logic_main/Vantor.so.1", 100, 404);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // There is no program to close here, because a failed run hands nothing over.
        Shell::resetForTests();
        c.publishBad();
        start();
        run();
        EXPECT_EQ(Shell::instance().state(), Shell::State::Failed);
        EXPECT_EQ(storedModule(), good);
        ASSERT_TRUE(RecordingView::retryFn());
        // The stored version list still names the good module, so the next start tries again.
        EXPECT_EQ(runtime::Files::readText(runtime::Root::Storage, Shell::LOGIC_VERSION), "1.0.1\n");
    }
    // Once the server serves a good module, the retry gets it.
    const auto fixed = publish("1.0.3", 2);
    // Takes away the failures left from the last case, which would still answer 404 for this
    // piece.
    server.failTimes("/logic_main/Vantor.so.1", 0);
    // The retry goes on from the failed state of the same Shell, without a reset or a new start.
    RecordingView::retryFn()();
    run();
    EXPECT_EQ(Shell::instance().state(), Shell::State::HandedOver) << Shell::instance().failure();
    EXPECT_EQ(storedModule(), fixed);
}

TEST_F(ShellTest, PieceNamesThatAreNoPlainNamesAreRefused) {
    // Gives the server a newer version and a good piece, so that the names in the list are the
    // reason for the failure.
    publish("1.0.1", 1);
    // In turn: a path to the parent folder, a subfolder, a backslash, the parent folder alone and
    // a control character.
    for (const char* list : {"../Vantor.so\n", "sub/piece\n", "a\\b\n", "..\n", "piece\x01\n"}) {
        SCOPED_TRACE(list);
        Shell::resetForTests();
        server.put("/logic_main/list.txt", list);
        start();
        run();
        EXPECT_EQ(Shell::instance().state(), Shell::State::Failed);
        EXPECT_EQ(server.count("/logic_main/Vantor.so.0"), 0);
    }
    // Dots within a name are fine.
    EXPECT_TRUE(Shell::isPlainPieceName("Vantor.so.12"));
}

TEST_F(ShellTest, NoNewerLogicLoadsTheStoredModuleAndKeepsTheNewerStoredList) {
    // A module stored earlier, newer than the installed one; the server now names an older logic version.
    auto stored = ModuleSignature::sign(fakeModule, "1.0.5", key);
    runtime::Files::write(ShellModuleFiles::MODULE_FILE, stored);
    // The server's version is compared with this stored list, and 1.0.4 against 1.0.5 means
    // nothing to fetch.
    runtime::Files::writeText(Shell::LOGIC_VERSION, "1.0.5\n");
    server.put("/versions/logicVersion", "1.0.4\n");
    start();
    run();
    ASSERT_EQ(Shell::instance().state(), Shell::State::HandedOver) << Shell::instance().failure();
    // The bar goes from 5 straight to 100, since neither the list nor any piece is fetched.
    EXPECT_EQ(viewLog, (Log{"0", "5", "100", "100", "removed"}));
    EXPECT_EQ(Shell::instance().loadedFrom(), runtime::Root::Storage);
    EXPECT_EQ(server.count("/logic_main/list.txt"), 0);
    // An older server list does not replace the stored one.
    EXPECT_EQ(runtime::Files::readText(runtime::Root::Storage, Shell::LOGIC_VERSION), "1.0.5\n");
    Shell::instance().module().api->step(Shell::instance().program(), 1.0 / 30);
    // The module is told its own version, 1.0.5, and not the 1.0.4 the server named.
    EXPECT_EQ(fake("firstFrame"), "oskel|en|1.0.5|ui_assets/en");
}

TEST_F(ShellTest, ANewerCodeVersionSkipsTheLogicCheck) {
    server.put("/versions/codeVersion", "oskel=1.1.0\n");
    // A newer logic version is on offer as well, so the missing request below comes from the code
    // version and not from a lack of news.
    publish("1.0.1", 1);
    start();
    run();
    ASSERT_EQ(Shell::instance().state(), Shell::State::HandedOver);
    EXPECT_EQ(server.count("/versions/logicVersion"), 0);
    EXPECT_FALSE(Shell::instance().logicChecked());
    // No logic version is handed over.
    EXPECT_EQ(fake("writes")->find("SHELL_LOGIC_VERSION"), std::string::npos);
}

TEST_F(ShellTest, NoContentServerMeansTheInstalledModule) {
    // The one listed address has no content server behind it, so the version questions fail and
    // the shell goes on with what is installed.
    roots.putInstall(Shell::SERVER_LIST, test::serverList({"http://127.0.0.1:1/"}));
    start();
    run();
    ASSERT_EQ(Shell::instance().state(), Shell::State::HandedOver) << Shell::instance().failure();
    EXPECT_EQ(Shell::instance().loadedFrom(), runtime::Root::Install);
    // An empty address list is the same: nothing to ask.
    Shell::instance().module().api->close(Shell::instance().program());
    Shell::resetForTests();
    LogicAgentEntry::resetForTests();  // the closed module's classes went with it
    roots.putInstall(Shell::SERVER_LIST, test::serverList({}));
    start();
    run();
    EXPECT_EQ(Shell::instance().state(), Shell::State::HandedOver);
}

TEST_F(ShellTest, AnEmptyPieceListCompletesWithTheModuleAtHand) {
    publish("1.0.1", 1);
    // The list has nothing but a comment line, which does not count as a piece.
    server.put("/logic_main/list.txt", "# nothing\n");
    start();
    run();
    ASSERT_EQ(Shell::instance().state(), Shell::State::HandedOver);
    EXPECT_EQ(Shell::instance().loadedFrom(), runtime::Root::Install);
    // No module of 1.0.1 was stored, so the list naming it is not recorded: the next start asks again.
    EXPECT_FALSE(runtime::Files::read(runtime::Root::Storage, Shell::LOGIC_VERSION));
    // The version handed over is that of the loaded module, 1.0.0, not the 1.0.1 the server
    // announced.
    Shell::instance().module().api->step(Shell::instance().program(), 1.0 / 30);
    EXPECT_EQ(fake("firstFrame"), "oskel|en|1.0.0|ui_assets/en");
}

TEST_F(ShellTest, AnOlderGenuineModuleServedAsANewerVersionKeepsTheStoredOne) {
    // Stored 1.5.0; the server lists 2.0.0 but serves the pieces of a genuine 1.2.0.
    const auto stored = ModuleSignature::sign(fakeModule, "1.5.0", key);
    runtime::Files::write(ShellModuleFiles::MODULE_FILE, stored);
    runtime::Files::writeText(Shell::LOGIC_VERSION, "1.5.0\n");
    publish("1.2.0", 2);
    // Has to follow publish(), which announces 1.2.0 itself. With that version left in place the
    // stored 1.5.0 would be newer, nothing would be downloaded and the check would not be reached.
    server.put("/versions/logicVersion", "2.0.0\n");
    start();
    run();
    EXPECT_EQ(Shell::instance().state(), Shell::State::Failed);
    // The pieces join into a correctly signed file, but it says 1.2.0 where 2.0.0 was asked for,
    // so it is refused before it can replace anything.
    EXPECT_EQ(storedModule(), stored);
    EXPECT_EQ(runtime::Files::readText(runtime::Root::Storage, Shell::LOGIC_VERSION), "1.5.0\n");
}

TEST_F(ShellTest, WithoutTheUpdaterTheInstalledModuleLoadsAtOnceEvenWithAStoredOne) {
    // The stored copy is well signed and newer than the installed one, so a choice by version
    // would take it.
    runtime::Files::write(ShellModuleFiles::MODULE_FILE, ModuleSignature::sign(fakeModule, "2.0", key));
    start(false);
    // No run() is needed: without the updater, start() itself goes all the way to the hand-over.
    EXPECT_EQ(Shell::instance().state(), Shell::State::HandedOver);
    EXPECT_EQ(Shell::instance().loadedFrom(), runtime::Root::Install);
    EXPECT_TRUE(viewLog.empty());
    EXPECT_EQ(server.requests().size(), 0u);
    EXPECT_EQ(fake("writes")->find("SHELL_LOGIC_VERSION"), std::string::npos);
}

TEST_F(ShellTest, TheStoredServerListCannotRedirectTheContentServers) {
    test::HttpTestServer other;
    roots.putStorage(Shell::SERVER_LIST, test::serverList({other.base()}));
    // The stored list names just an address that the installed one lacks. It is dropped, and the
    // installed list is used instead of an empty result.
    EXPECT_EQ(Shell::readCdnList(), (std::vector<std::string>{server.base()}));
    // Addresses the installed list also names are taken from the storage copy, in its order.
    roots.putInstall(Shell::SERVER_LIST, test::serverList({other.base(), server.base()}));
    roots.putStorage(Shell::SERVER_LIST, test::serverList({server.base()}));
    // The installed list allows both servers and the stored one picks one of them, so the result
    // is that pick and not the two lists joined.
    EXPECT_EQ(Shell::readCdnList(), (std::vector<std::string>{server.base()}));
    runtime::Files::remove(Shell::SERVER_LIST);
    std::filesystem::remove(roots.install + "/" + Shell::SERVER_LIST);
    // With no list in either root there is no value at all, which differs from a list without
    // addresses.
    EXPECT_FALSE(Shell::readCdnList());
}

TEST_F(ShellTest, ANewerCodeVersionIsAForcedUpdateUnlessTheSdkUpdates) {
    server.put("/versions/codeVersion", "oskel=1.1.0\nsefo=1.1.0\n");
    for (const char* key : {"oskel", "sefo"}) {
        SCOPED_TRACE(key);
        Shell::resetForTests();
        LogicAgentEntry::resetForTests();
        // Set before start(), because the platform decides which line of codeVersion applies; both
        // lines announce the same newer version, so the outcome differs by platform alone.
        ShellConstant::CLIENT_CURRENT_PLATFORM = key;
        start();
        run();
        EXPECT_EQ(Shell::instance().forcedUpdate(), std::string(key) != "sefo");
        // Closed just where a program was handed over, and before the next round resets the Shell
        // that holds it.
        if (Shell::instance().program()) Shell::instance().module().api->close(Shell::instance().program());
    }
    Shell::resetForTests();
    LogicAgentEntry::resetForTests();
}

#ifndef NDEBUG
TEST_F(ShellTest, TheStorageEmptyingRoutineKeepsOnlyTheSettings) {
    roots.putStorage("kestova_properties", "keep");
    roots.putStorage("Vantor.so", "module");
    // Lies in a subfolder, so emptying the top level alone would not reach it.
    roots.putStorage("versions/logicVersion", "1.0\n");
    Shell::emptyStorageForForcedUpdate();
    const auto left = runtime::Files::list(runtime::Root::Storage, "");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].name, "kestova_properties");
}
#endif

TEST_F(ShellTest, TheModuleLoadsBesideTheHoldAndIsHandedOverOnlyWhenTheScreenGoes) {
    // The stored module, newer than the installed one, is what the hold must find and load.
    runtime::Files::write(ShellModuleFiles::MODULE_FILE, ModuleSignature::sign(fakeModule, "1.0.5", key));
    runtime::Files::writeText(Shell::LOGIC_VERSION, "1.0.5\n");
    server.put("/versions/logicVersion", "1.0.5\n");
    // The options are filled in here instead of through the fixture's start(), so that the test
    // can supply its own runBeside.
    ShellOptions o;
    o.client = &client;
    o.headless = 1;
    o.makeView = [this] { return std::make_unique<RecordingView>(&viewLog); };
    // Runs the job on the spot, which fixes the place of "load" in viewLog and has the module read
    // before the files are removed below.
    o.runBeside = [this](std::function<void()> job) {
        viewLog.push_back("load");
        job();
    };
    Shell::instance().start(&frames, o);
    // Stops at the first frame that reaches Finishing, because each further 33 ms would eat into
    // the hold measured below. The wait lets real network answers arrive while the clock stands
    // still; 300 rounds bound a start that hangs.
    for (int i = 0; i < 300 && Shell::instance().state() != Shell::State::Finishing; ++i) {
        client.waitForActivity(2);
        clock->advance(33);
        frames.raise();
    }
    ASSERT_EQ(Shell::instance().state(), Shell::State::Finishing) << Shell::instance().failure();
    // The load begins as soon as the bar is full, ahead of the second "100", which comes with the
    // end of the hold.
    EXPECT_EQ(viewLog, (Log{"0", "5", "100", "load"}));
    // Both copies gone now: what loads is what the hold read.
    runtime::Files::remove(ShellModuleFiles::MODULE_FILE);
    std::filesystem::remove(roots.install + "/" + ShellModuleFiles::MODULE_FILE);
    // 990 ms falls 10 short of the hold, and the advance by 10 further down lands exactly on 1000,
    // so both sides of the limit are tried.
    clock->advance(990);
    frames.raise();
    EXPECT_EQ(Shell::instance().state(), Shell::State::Finishing) << "the hold is the full 1000 ms";
    // The module has been loaded by now, but no program is created from it until the hold ends.
    EXPECT_FALSE(Shell::instance().program());
    clock->advance(10);
    frames.raise();
    ASSERT_EQ(Shell::instance().state(), Shell::State::HandedOver) << Shell::instance().failure();
    EXPECT_EQ(viewLog, (Log{"0", "5", "100", "load", "100", "removed"}));
    EXPECT_EQ(Shell::instance().loadedFrom(), runtime::Root::Storage);
    Shell::instance().module().api->step(Shell::instance().program(), 1.0 / 30);
    EXPECT_EQ(fake("firstFrame"), "oskel|en|1.0.5|ui_assets/en");
}

TEST_F(ShellTest, WhatTheHoldsLoadFindsIsToldOnTheMainThreadOnceTheHoldIsOver) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        // Whether the run still reaches a hand-over, in which case the module comes from the
        // installed copy.
        bool loads;
        const char* logged;
    };
    const Ed25519PrivateKey stranger = ModuleSignature::generatePrivateKey();
    const std::string installed = roots.install + "/" + ShellModuleFiles::MODULE_FILE;
    const Case cases[] = {
        {"a stored copy of another key",
         [&] { runtime::Files::write(ShellModuleFiles::MODULE_FILE, ModuleSignature::sign(fakeModule, "1.0.5", stranger)); },
         true, "存储的逻辑模块未通过校验"},
        {"a stored copy older than the installed one",
         [&] { runtime::Files::write(ShellModuleFiles::MODULE_FILE, ModuleSignature::sign(fakeModule, "0.9.0", key)); },
         true, "存储的逻辑模块比安装的旧"},
        {"no copy at all", [&] { std::filesystem::remove(installed); }, false, "找不到逻辑模块"},
        {"an installed copy that is no module", [&] { roots.putInstall(ShellModuleFiles::MODULE_FILE, "not a module"); },
         false, "逻辑模块加载失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first round finds no program; later rounds find the one left by a hand-over or by a
        // successful retry.
        if (Shell::instance().program()) Shell::instance().module().api->close(Shell::instance().program());
        Shell::resetForTests();
        LogicAgentEntry::resetForTests();
        // Puts back the installed module and drops the stored one before the case makes its
        // change, as earlier cases replace or delete these files.
        installModule("1.0.0");
        runtime::Files::remove(ShellModuleFiles::MODULE_FILE);
        c.arrange();
        // Cleared right before the start, so a message left from an earlier case cannot satisfy
        // this one.
        log.clear();
        viewLog.clear();
        start();
        run();
        EXPECT_TRUE(log.has(c.logged));
        // The load runs beside the main thread, so what it finds has to be carried back and logged
        // from there, without the worker's mark.
        EXPECT_FALSE(log.has("[------Worker------]")) << "logged by the loading thread";
        if (c.loads) {
            EXPECT_EQ(Shell::instance().state(), Shell::State::HandedOver) << Shell::instance().failure();
            EXPECT_EQ(Shell::instance().loadedFrom(), runtime::Root::Install);
            continue;
        }
        // The screen stays with the failure and its retry, which loads a module put right meanwhile.
        EXPECT_EQ(Shell::instance().state(), Shell::State::Failed);
        // "failure" stands where the second "100" and "removed" would be: the screen is not taken
        // down.
        EXPECT_EQ(viewLog, (Log{"0", "5", "100", "failure"}));
        ASSERT_TRUE(RecordingView::retryFn());
        // Repaired before the retry, which therefore has to read the file again; reusing the
        // failed load's result would fail once more.
        installModule("1.0.0");
        RecordingView::retryFn()();
        run();
        EXPECT_EQ(Shell::instance().state(), Shell::State::HandedOver) << Shell::instance().failure();
        // The retry adds progress entries of its own, so just the last one is compared.
        EXPECT_EQ(viewLog.back(), "removed");
    }
}
