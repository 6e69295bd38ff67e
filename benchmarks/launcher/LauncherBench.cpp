// The launcher's figures: checking and loading a 20 MB module; its start to the hand-over with no update (the
// content server answers "not newer"), beyond the splash; and the launcher program itself, started as a user
// starts it, to the game's cover. The designed 1000 ms hold at 100 % runs
// on the manual clock, so the figure is the launcher's own work: two version checks over loopback, reading
// and checking the installed module, loading it, and opening the real game module headless.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/events/GlobalTimer.h"
#include "launcher/core/LogicAgentEntry.h"
#include "launcher/core/ModuleSignature.h"
#include "launcher/core/Shell.h"
#include "launcher/core/ShellModuleFiles.h"
#include "launcher/core/ShellModuleLoader.h"
#include "platform/amf/Codec.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"
#include "support/HttpTestServer.h"

using namespace vt;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_VerifyAndLoad20MBModule(benchmark::State& state) {
    auto module = readAll(VT_FAKE_MODULE);
    // Padded to 20 MB with bytes that do not compress or repeat; a loader maps only the module's segments.
    std::mt19937 rng(7);
    while (module.size() < (size_t{20} << 20)) module.push_back(static_cast<uint8_t>(rng()));
    const auto key = ModuleSignature::generatePrivateKey();
    const auto pub = ModuleSignature::publicKeyOf(key);
    const auto file = ModuleSignature::sign(module, "1.0.0", key);
    for (auto _ : state) {
        SignedModule m;
        if (ModuleSignature::verify(file, pub, &m) != ModuleCheck::Valid) state.SkipWithError("not valid");
        auto loaded = ShellModuleLoader::load(m.module);
        if (!loaded) state.SkipWithError("did not load");
        benchmark::DoNotOptimize(loaded.api);
    }
    state.SetLabel("target: <= 100 ms per check and load of 20 MB, on 1 core");
}
BENCHMARK(BM_VerifyAndLoad20MBModule)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartToHandOverWithoutUpdate(benchmark::State& state) {
    const fs::path assets = VT_ASSETS_DIR;
    char tmpl[] = "/tmp/vantor-bench-XXXXXX";
    const std::string base = mkdtemp(tmpl);
    test::HttpTestServer server;
    server.put("/versions/codeVersion", "1.0.0\n");
    server.put("/versions/logicVersion", "1.0.0\n");
    fs::create_directories(base + "/install/data_bin");
    for (const auto& e : fs::directory_iterator(assets))
        if (e.path().filename() != "data_bin") fs::create_symlink(e.path(), base + "/install/" + e.path().filename().string());
    for (const auto& e : fs::directory_iterator(assets / "data_bin"))
        if (e.path().filename() != "ServerContainer")
            fs::create_symlink(e.path(), base + "/install/data_bin/" + e.path().filename().string());
    {
        auto list = readAll(assets / "data_bin/ServerContainer");
        amf::Value servers = amf::decode(list);
        amf::Value cdn = servers.get("cdnData");
        cdn.set("cdnList", amf::Value(amf::makeArray({amf::Value(server.base())})));
        auto bytes = amf::encode(servers);
        std::ofstream(base + "/install/data_bin/ServerContainer", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    runtime::Folders::setInstallDir(base + "/install");
    double openMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(base + "/storage");
        fs::create_directories(base + "/storage");
        runtime::Folders::setStorageDir(base + "/storage");
        auto clock = runtime::Clock::installManual();
        GlobalTimer::instance().resetForTests();
        Shell::resetForTests();
        LogicAgentEntry::resetForTests();
        http::HttpClient client;
        runtime::ManualFrames frames;
        ShellOptions o;
        o.client = &client;
        o.headless = 1;
        state.ResumeTiming();
        Shell::instance().start(&frames, o);
        while (Shell::instance().state() != Shell::State::HandedOver && Shell::instance().state() != Shell::State::Failed) {
            client.waitForActivity(1);
            clock->advance(33);
            auto t0 = std::chrono::steady_clock::now();
            frames.raise();
            if (Shell::instance().state() == Shell::State::HandedOver)
                openMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        }
        state.PauseTiming();
        if (Shell::instance().state() != Shell::State::HandedOver) state.SkipWithError(Shell::instance().failure().c_str());
        if (void* p = Shell::instance().program()) Shell::instance().module().api->close(p);
        Shell::resetForTests();
        LogicAgentEntry::resetForTests();
        GlobalTimer::instance().resetForTests();
        runtime::Clock::install(nullptr);
        state.ResumeTiming();
    }
    state.counters["last_frame_load_and_open_ms"] = openMs;
    state.SetLabel("target: <= 150 ms from start to hand-over beyond the splash, no update, on 2 cores");
    fs::remove_all(base);
}
BENCHMARK(BM_StartToHandOverWithoutUpdate)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The launcher program in a process of its own, as `make run` starts it (headless here, an empty storage
// folder, the build's installed module, no content server answering): from its spawn to the game's cover drawn,
// and the hand-over as the program itself measures it (its display closed, the module checked, loaded and
// opened). The cover needs no zone server.
void BM_LauncherProgramStartToCover(benchmark::State& state) {
    double handOverMs = -1, coverMs = 0;
    for (auto _ : state) {
        char tmpl[] = "/tmp/vantor-bench-XXXXXX";
        const std::string data = mkdtemp(tmpl);
        const std::string home = "XDG_DATA_HOME=" + data;
        char* envp[] = {const_cast<char*>("SDL_VIDEODRIVER=offscreen"), const_cast<char*>("SDL_AUDIODRIVER=dummy"),
                        const_cast<char*>(home.c_str()), nullptr};
        char* argv[] = {const_cast<char*>(VT_LAUNCHER_PROGRAM), nullptr};
        int out[2];
        if (pipe(out) != 0) return state.SkipWithError("no pipe");
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        // The program's console lines (the panels, the hand-over) go to its standard error.
        posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&fa, out[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        posix_spawn_file_actions_addchdir_np(&fa, data.c_str());
        const auto t0 = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const bool started = posix_spawn(&pid, VT_LAUNCHER_PROGRAM, &fa, nullptr, argv, envp) == 0;
        posix_spawn_file_actions_destroy(&fa);
        close(out[1]);
        std::string text;
        bool cover = false;
        char buf[4096];
        // A program that never draws its cover ends the run after a minute instead of holding it for good.
        pollfd watch{out[0], POLLIN, 0};
        for (ssize_t n; started && !cover && poll(&watch, 1, 60'000) > 0 && (n = read(out[0], buf, sizeof buf)) > 0;) {
            text.append(buf, static_cast<size_t>(n));
            cover = text.find("vantor: panel PanelCover\n") != std::string::npos;
        }
        coverMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (started) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        close(out[0]);
        fs::remove_all(data);
        const std::string mark = "handed over to the logic module in ";
        if (auto at = text.find(mark); at != std::string::npos) handOverMs = std::stod(text.substr(at + mark.size()));
        if (!cover) return state.SkipWithError(("no cover: " + text.substr(text.size() > 300 ? text.size() - 300 : 0)).c_str());
        state.SetIterationTime(coverMs / 1000);
    }
    state.counters["hand_over_ms"] = handOverMs;
    // The designed waits alone (the launcher's and the game's 1200 ms splashes, the updater's 1000 ms hold at
    // 100 %) come to 3.4 s of it.
    state.SetLabel("target: <= 3000 ms from start to the cover drawn (designed waits 3400 ms); hand_over_ms <= 100");
}
BENCHMARK(BM_LauncherProgramStartToCover)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
