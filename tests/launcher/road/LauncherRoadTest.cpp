// Headless on the manual clock: the launcher finds a newer logic version on the content server, fetches the
// real logic module in pieces, checks, stores, loads and hands it over; the module then runs its own start-up
// road, with the settings the launcher wrote, to the cover.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/events/GlobalTimer.h"
#include "launcher/core/LogicAgentEntry.h"
#include "launcher/core/ModuleSignature.h"
#include "launcher/core/Shell.h"
#include "launcher/core/ShellConstant.h"
#include "launcher/core/ShellModuleFiles.h"
#include "launcher/ext/OskelExt.h"
#include "launcher/platform/AnalyticsManager.h"
#include "platform/amf/Codec.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"
#include "support/FileBytes.h"
#include "support/HttpTestServer.h"
#include "support/TempRoots.h"

using namespace vt;
namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) { return test::readWholeFile<std::string>(p); }

int64_t processMs(void* ctx) { return static_cast<runtime::ManualClock*>(ctx)->processMs(); }
int64_t deviceMs(void* ctx) { return static_cast<runtime::ManualClock*>(ctx)->deviceMs(); }

}  // namespace

TEST(LauncherRoad, ANewModuleFromTheContentServerStartsTheGameToTheCover) {
    const std::string keyFile = VT_SIGNING_KEY_FILE;
    if (keyFile.empty()) GTEST_SKIP() << "this build has no development signing key";
    auto key = ModuleSignature::readPrivateKeyPem(keyFile);
    ASSERT_TRUE(key);
    auto clock = runtime::Clock::installManual();
    GlobalTimer::instance().resetForTests();
    Shell::resetForTests();
    LogicAgentEntry::resetForTests();
    ShellConstant::applyEntrySettings("en");
    definePlatformClasses();

    test::TempRoots roots;
    test::HttpTestServer server;
    // The generated install folder, with a server list that names the loopback content server.
    const fs::path assets = VT_ASSETS_DIR;
    for (const auto& e : fs::directory_iterator(assets)) {
        if (e.path().filename() == "data_bin") continue;
        fs::create_symlink(e.path(), fs::path(roots.install) / e.path().filename());
    }
    fs::create_directories(fs::path(roots.install) / "data_bin");
    for (const auto& e : fs::directory_iterator(assets / "data_bin"))
        if (e.path().filename() != "ServerContainer")
            fs::create_symlink(e.path(), fs::path(roots.install) / "data_bin" / e.path().filename());
    const std::string list = readAll(assets / "data_bin/ServerContainer");
    amf::Value servers = amf::decode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(list.data()), list.size()));
    amf::Value cdn = servers.get("cdnData");
    // Without its last "/", as a server list names it: the launcher and the game each add their own.
    std::string base = server.base();
    base.pop_back();
    ASSERT_TRUE(cdn.set("cdnList", amf::Value(amf::makeArray({amf::Value(base)}))));
    auto encoded = amf::encode(servers);
    roots.putInstall("data_bin/ServerContainer", std::string(encoded.begin(), encoded.end()));
    ASSERT_EQ(Shell::readCdnList(), (std::vector<std::string>{base}));

    // The server: the same code and data versions as installed, a newer logic module in four pieces.
    server.put("/versions/codeVersion", readAll(assets / "versions/codeVersion"));
    server.put("/versions/version", readAll(assets / "versions/version"));
    server.put("/versions/logicVersion", "1.0.1\n");
    const std::string module = readAll(VT_LOGIC_MODULE);
    const auto published = ModuleSignature::sign(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(module.data()), module.size()), "1.0.1", *key);
    std::string pieceList;
    const size_t step = published.size() / 4 + 1;
    for (size_t i = 0, at = 0; at < published.size(); ++i, at += step) {
        const std::string name = "Vantor.so." + std::to_string(i);
        pieceList += name + "\n";
        server.put("/logic_main/" + name,
                   std::string(published.begin() + at, published.begin() + std::min(published.size(), at + step)));
    }
    server.put("/logic_main/list.txt", pieceList);

    http::HttpClient client;
    runtime::ManualFrames frames;
    ShellOptions o;
    o.client = &client;
    o.headless = 1;
    o.processMs = processMs;
    o.deviceMs = deviceMs;
    o.clockCtx = clock.get();
    Shell::instance().start(&frames, o);
    // The bound is only there to end a hung launcher: the download of the near-1 GB sanitized module took more
    // than 3,000 steps on a loaded machine, and a step that meets a finished launcher ends the loop anyway.
    for (int i = 0; i < 60000 && Shell::instance().state() != Shell::State::HandedOver &&
                    Shell::instance().state() != Shell::State::Failed;
         ++i) {
        client.waitForActivity(2);
        clock->advance(33);
        frames.raise();
    }
    ASSERT_EQ(Shell::instance().state(), Shell::State::HandedOver) << Shell::instance().failure();
    EXPECT_EQ(Shell::instance().loadedFrom(), runtime::Root::Storage);
    EXPECT_EQ(runtime::Files::read(runtime::Root::Storage, ShellModuleFiles::MODULE_FILE), published);

    // The module's own constants hold what the launcher handed over.
    EXPECT_EQ(LogicAgentEntry::read("vt.game.Constant", "CLIENT_CURRENT_PLATFORM"), "oskel");
    EXPECT_EQ(LogicAgentEntry::read("vt.game.Constant", "SHELL_LOGIC_VERSION"), "1.0.1");
    EXPECT_EQ(LogicAgentEntry::read("ui.game.UiConstant", "UI_URL_BASE"), "ui_assets/en");

    const VtLogicApi* api = Shell::instance().module().api;
    void* program = Shell::instance().program();
    std::optional<std::string> panel;
    for (int i = 0; i < 3000 && panel != "PanelCover"; ++i) {
        client.waitForActivity(1);
        clock->advance(33);
        api->step(program, 0.033);
        panel = LogicAgentEntry::read("ui.game.UIMain", "instance.curPanel");
    }
    EXPECT_EQ(panel, "PanelCover");
    // The game made the launcher's publisher platform manager for the key "oskel", which started the SDK.
    const auto& calls = OskelExt::instance().context()->calls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const auto& c) { return c.first == "wq_function_init"; }));
    api->close(program);
    Shell::resetForTests();
    LogicAgentEntry::resetForTests();
    GlobalTimer::instance().resetForTests();
    runtime::Clock::install(nullptr);
}
