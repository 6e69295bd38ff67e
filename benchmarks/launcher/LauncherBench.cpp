// The launcher's figures: checking and loading a 20 MB module; its start to the hand-over with no update (the
// content server answers "not newer"), beyond the splash; and the launcher program itself, started as a user
// starts it, to the game's cover, stage by stage. The designed 1000 ms hold at 100 % runs
// on the manual clock, so the figure is the launcher's own work: two version checks over loopback, reading
// and checking the installed module, loading it, and opening the real game module headless.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "app/loading/LoginXmlInfoManager.h"
#include "core/events/GlobalTimer.h"
#include "display/anim/UIXmlInfoManager.h"
#include "launcher/core/LogicAgentEntry.h"
#include "launcher/core/ModuleSignature.h"
#include "launcher/core/Shell.h"
#include "launcher/core/ShellModuleFiles.h"
#include "launcher/core/ShellModuleLoader.h"
#include "platform/amf/Codec.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"
#include "support/HttpTestServer.h"
#include "support/StartupMovies.h"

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
// folder, the build's installed module, no content server answering): from its spawn to the game's cover drawn.
// The program's own console lines, stamped as they arrive, cut that time into stages, and each stage less the
// designed waits inside it is the program's own share there:
//   start     spawn to "vantor-launcher: starting" (the process and its libraries);
//   launcher  to the hand-over line: its display, the splash (1200 ms), the update check, the updater's hold
//             at 100 % (1000 ms), the module's load and the hand-over (which the program also reports itself,
//             hand_over_ms: its display closed and the module opened);
//   splash    to the logo screen: the module's display and its splash (1200 ms);
//   movies    to the init screen: the start-up movies, as long as the content makes them (see StartupMovies.h);
//   floor     to the cover: the update check, the design data, text, scenes and textures, and the init
//             screen's least time (2000 ms), then the cover.
// The cover needs no zone server.
constexpr double kLauncherSplashMs = 1200, kUpdaterHoldMs = 1000, kGameSplashMs = 1200, kInitFloorMs = 2000;

struct StartRun {
    bool cover = false;
    std::map<std::string, double> at;  // console line -> ms after the spawn
    double handOverMs = -1;
    std::string tail;
};

StartRun startToCover() {
    StartRun run;
    char tmpl[] = "/tmp/vantor-bench-XXXXXX";
    const std::string data = mkdtemp(tmpl);
    const std::string home = "XDG_DATA_HOME=" + data;
    char* envp[] = {const_cast<char*>("SDL_VIDEODRIVER=offscreen"), const_cast<char*>("SDL_AUDIODRIVER=dummy"),
                    const_cast<char*>(home.c_str()), nullptr};
    char* argv[] = {const_cast<char*>(VT_LAUNCHER_PROGRAM), nullptr};
    int out[2];
    if (pipe(out) != 0) return run;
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
    const std::pair<const char*, const char*> marks[] = {{"vantor-launcher: starting", "start"},
                                                         {"vantor-launcher: handed over", "launcher"},
                                                         {"vantor: panel PanelLogo", "splash"},
                                                         {"vantor: panel PanelInit", "movies"},
                                                         {"vantor: panel PanelCover", "floor"}};
    std::string text, line;
    char buf[4096];
    // A program that never draws its cover ends the run after a minute instead of holding it for good.
    pollfd watch{out[0], POLLIN, 0};
    for (ssize_t n; started && !run.cover && poll(&watch, 1, 60'000) > 0 && (n = read(out[0], buf, sizeof buf)) > 0;) {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        text.append(buf, static_cast<size_t>(n));
        for (size_t nl; (nl = text.find('\n')) != std::string::npos; text.erase(0, nl + 1)) {
            line = text.substr(0, nl);
            for (const auto& [prefix, stage] : marks)
                if (line.rfind(prefix, 0) == 0 && !run.at.count(stage)) run.at[stage] = ms;
            const std::string mark = "handed over to the logic module in ";
            if (auto p = line.find(mark); p != std::string::npos) run.handOverMs = std::stod(line.substr(p + mark.size()));
            run.tail = line;
        }
        run.cover = run.at.count("floor") > 0;
    }
    if (started) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    close(out[0]);
    fs::remove_all(data);
    return run;
}

void BM_LauncherProgramStartToCover(benchmark::State& state) {
    // The movies' length, from the content the program starts with.
    runtime::Folders::setInstallDir(fs::path(VT_LAUNCHER_PROGRAM).parent_path() / "assets");
    UIXmlInfoManager::init(true);
    LoginXmlInfoManager::init(true);
    const double moviesMs = test::contentMoviesMs();
    const double waitsMs = kLauncherSplashMs + kUpdaterHoldMs + kGameSplashMs + moviesMs + kInitFloorMs;
    const std::pair<const char*, double> stages[] = {{"start", 0},
                                                     {"launcher", kLauncherSplashMs + kUpdaterHoldMs},
                                                     {"splash", kGameSplashMs},
                                                     {"movies", moviesMs},
                                                     {"floor", kInitFloorMs}};
    std::map<std::string, double> ownSum;
    double totalSum = 0, handOverSum = 0, ownMin = 1e9, ownMax = 0;
    int runs = 0;
    for (auto _ : state) {
        const StartRun run = startToCover();
        if (!run.cover) return state.SkipWithError(("no cover: " + run.tail).c_str());
        double last = 0;
        for (const auto& [stage, wait] : stages) {
            const double at = run.at.count(stage) ? run.at.at(stage) : last;
            ownSum[stage] += at - last - wait;
            last = at;
        }
        const double total = run.at.at("floor");
        ownMin = std::min(ownMin, total - waitsMs);
        ownMax = std::max(ownMax, total - waitsMs);
        totalSum += total;
        handOverSum += run.handOverMs;
        ++runs;
        state.SetIterationTime(total / 1000);
    }
    for (const auto& [stage, sum] : ownSum) state.counters["own_" + stage + "_ms"] = sum / runs;
    const double total = totalSum / runs, own = total - waitsMs;
    state.counters["start_to_cover_ms"] = total;
    state.counters["own_ms"] = own;
    state.counters["hand_over_ms"] = handOverSum / runs;
    char label[400];
    std::snprintf(label, sizeof label,
                  "own share %.0f ms (runs %.0f..%.0f), aim <= 300 ms; of %.0f ms from spawn to the cover drawn, less "
                  "the designed waits %.0f ms: launcher splash %.0f, updater hold %.0f, game splash %.0f, start-up "
                  "movies %.0f, init floor %.0f; hand_over_ms aim <= 100",
                  own, ownMin, ownMax, total, waitsMs, kLauncherSplashMs, kUpdaterHoldMs, kGameSplashMs, moviesMs,
                  kInitFloorMs);
    state.SetLabel(label);
}
BENCHMARK(BM_LauncherProgramStartToCover)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
