/*
 * Puts the launcher's process-wide state into a known shape around each test and drives the
 * updater by hand-stepped time. SetUp signs the fake module as 1.0.0 and makes both the
 * installation and the server report 1.0.0, so a test that publishes nothing offers no newer
 * version. A test may then call publish, calls start and run, and afterwards looks at viewLog,
 * storedModule or fake. The HTTP traffic is real while the clock and the frames are manual, which
 * is why run has to serve both.
 */
#pragma once
// An installation and a content server for launcher tests: the fake logic module installed and signed with a
// key made for the test (which the launcher then trusts), a server list naming the loopback content server,
// installed version lists, and helpers that publish a module version on the server in pieces.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/GlobalTimer.h"
#include "core/res/ResManager.h"
#include "launcher/core/LogicAgentEntry.h"
#include "launcher/core/ModuleSignature.h"
#include "launcher/core/Shell.h"
#include "launcher/core/ShellConstant.h"
#include "launcher/core/ShellModuleFiles.h"
#include "launcher/display/ShellTextureManager.h"
#include "platform/amf/Codec.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"
#include "support/FileBytes.h"
#include "support/HttpTestServer.h"
#include "support/LogCapture.h"
#include "support/TempRoots.h"

namespace vt::test {

inline std::vector<uint8_t> readNative(const std::string& path) { return readWholeFile(path); }

// Builds the nested AMF objects from the inside out: an array of URLs, the CDN data around it, the
// container around that. The bytes go into a std::string by range, so zero bytes inside them are
// kept.
inline std::string serverList(const std::vector<std::string>& cdn) {
    std::vector<amf::Value> urls;
    for (auto& u : cdn) urls.emplace_back(u);
    amf::Members cdnData;
    cdnData.push_back({"cdnList", amf::Value(amf::makeArray(urls))});
    amf::Members root;
    root.push_back({"cdnData", amf::Value(amf::makeObject("vt.server.CDNData", {}, cdnData))});
    auto bytes = amf::encode(amf::Value(amf::makeObject("vt.server.ServerContainer", {}, root)));
    return std::string(bytes.begin(), bytes.end());
}

// Writes its calls into a list the test owns, so their order can still be checked after the view
// is gone.
class RecordingView : public ShellProgressView {
public:
    explicit RecordingView(std::vector<std::string>* log) : log_(log) {}
    // Adding 0.5 before the cast rounds to the nearest percent: 0.29 * 100 comes out just under 29
    // and would otherwise be cut to 28.
    void progressPct(double f) override { log_->push_back(std::to_string(static_cast<int>(f * 100 + 0.5))); }
    void showFailure(const std::string& text, std::function<void()> retry) override {
        log_->push_back("failure");
        lastFailure = text;
        retryFn() = std::move(retry);
    }
    void remove() override { log_->push_back("removed"); }
    // Static because makeView gives the view away and the test keeps no pointer to it; a test
    // retries by calling what is stored here. SetUp clears it.
    static std::function<void()>& retryFn() {
        static std::function<void()> f;
        return f;
    }
    // Holds the text of the latest failure in the process, so it has a meaning for a test only
    // once its log contains "failure".
    static inline std::string lastFailure;

private:
    std::vector<std::string>* log_;
};

class LauncherFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clock = runtime::Clock::installManual();
        GlobalTimer::instance().resetForTests();
        Shell::resetForTests();
        LogicAgentEntry::resetForTests();
        ResManager::instance().resetForTests();
        ShellTextureManager::instance().resetForTests();
        // Must match the key that installModule and publish sign with, or their files would fail
        // the signature check.
        ShellModuleFiles::setPublicKey(ModuleSignature::publicKeyOf(key));
        ShellConstant::CLIENT_CURRENT_PLATFORM = "oskel";
        ShellConstant::CLIENT_CURRENT_LANGUAGE = "en";
        ShellConstant::UI_URL_BASE = "ui_assets/en";
        ShellConstant::UI_SRC_BASE = "panel/en";
        RecordingView::retryFn() = nullptr;
        fakeModule = readNative(VT_FAKE_MODULE);
        // A fatal failure here makes GoogleTest skip the test body, while TearDown still runs.
        ASSERT_FALSE(fakeModule.empty());
        installModule("1.0.0");
        roots.putInstall(Shell::SERVER_LIST, serverList({server.base()}));
        roots.putInstall(Shell::CODE_VERSION, "oskel=1.0.0\n");
        roots.putInstall(Shell::LOGIC_VERSION, "1.0.0\n");
        server.put("/versions/codeVersion", "oskel=1.0.0\n");
        server.put("/versions/logicVersion", "1.0.0\n");
    }
    void TearDown() override {
        // The program is closed through the module's own api, so this has to come before the
        // reset, while Shell still gives access to both.
        if (Shell::instance().program()) Shell::instance().module().api->close(Shell::instance().program());
        Shell::resetForTests();
        GlobalTimer::instance().resetForTests();
        LogicAgentEntry::resetForTests();
        ShellTextureManager::instance().resetForTests();
        ResManager::instance().resetForTests();
        ShellModuleFiles::resetPublicKey();
        runtime::Clock::install(nullptr);
    }
    void installModule(const std::string& version) {
        auto f = ModuleSignature::sign(fakeModule, version, key);
        roots.putInstall(ShellModuleFiles::MODULE_FILE, std::string(f.begin(), f.end()));
    }
    // Publishes the fake module as `version` in `count` pieces; answers the signed file.
    std::vector<uint8_t> publish(const std::string& version, size_t count, const Ed25519PrivateKey* signer = nullptr) {
        auto f = ModuleSignature::sign(fakeModule, version, signer ? *signer : key);
        server.put("/versions/logicVersion", version + "\n");
        std::string list;
        // Rounds up so that `count` pieces cover the file: 10 bytes in 3 pieces give a step of 4
        // and pieces of 4, 4 and 2. `count` must not be 0.
        const size_t step = (f.size() + count - 1) / count;
        for (size_t i = 0; i < count; ++i) {
            const std::string name = "Vantor.so." + std::to_string(i);
            list += name + "\n";
            // Both ends are clamped to the file size, as rounding up can use up the bytes early: 4
            // bytes in 3 pieces give 2, 2 and 0.
            const size_t from = std::min(f.size(), i * step);
            server.put("/logic_main/" + name, std::string(f.begin() + from, f.begin() + std::min(f.size(), from + step)));
        }
        server.put("/logic_main/list.txt", list);
        return f;
    }
    void start(bool updater = true) {
        ShellOptions o;
        o.updater = updater;
        o.client = &client;
        o.makeView = [this] { return std::make_unique<RecordingView>(&viewLog); };
        o.headless = 1;
        Shell::instance().start(&frames, o);
    }
    // States on the way, such as Finishing or Loaded, do not count as settled.
    bool settled() const {
        auto s = Shell::instance().state();
        return s == Shell::State::HandedOver || s == Shell::State::Failed;
    }
    // Steps frames of 33 ms until the updater has handed over or failed; bounded so a fault fails, not hangs.
    void run(int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !settled(); ++i) {
            // Network answers need real time, so the client gets a short wait first. The clock
            // moves before the frame is raised, so that frame already sees the new time. The
            // default 3000 frames amount to 99 s of manual time.
            client.waitForActivity(2);
            clock->advance(33);
            frames.raise();
        }
    }
    // Empty as long as no class of that name is defined, for instance before the module has been
    // opened.
    std::optional<std::string> fake(const std::string& member) {
        return LogicAgentEntry::read("test.FakeLogic", member);
    }
    // Looks under the storage root, not the installation that installModule writes to.
    std::optional<std::vector<uint8_t>> storedModule() const {
        return runtime::Files::read(runtime::Root::Storage, ShellModuleFiles::MODULE_FILE);
    }

    // Members are destroyed from the bottom up, so the client goes before the server it talks to,
    // and the folders go last.
    TempRoots roots;
    LogCapture log;
    HttpTestServer server;
    http::HttpClient client;
    runtime::ManualFrames frames;
    std::shared_ptr<runtime::ManualClock> clock;
    Ed25519PrivateKey key = ModuleSignature::generatePrivateKey();
    std::vector<uint8_t> fakeModule;
    std::vector<std::string> viewLog;
};

}  // namespace vt::test
