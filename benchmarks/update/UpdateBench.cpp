// An update of 500 files of 64 KiB from a loopback content server, five requests at a time, driven by a
// 60 fps frame loop: wall time from the start of the check to its percent 100, CPU time of the main thread,
// and the longest frame (the work done inside one frame event).
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <string>

#include "app/main/InitialUpdateChecker.h"
#include "core/base/Properties.h"
#include "core/events/GlobalTimer.h"
#include "platform/runtime/FrameSource.h"
#include "support/HttpTestServer.h"
#include "support/TempRoots.h"

using namespace vt;

namespace {

// Supplies one CDN address, the local server's, and no second value. The dialog and loading calls
// do nothing, and show2dConfirm drops its callback, so a step waiting on a confirmation would not
// continue.
struct NoUiHost : UpdateCheckerHost {
    std::string base;
    std::optional<CdnInfo> cdnData() override { return CdnInfo{{base}, std::nullopt}; }
    std::string platformKey() override { return "talvLocal"; }
    void showLoading(int32_t) override {}
    void hideLoading() override {}
    void show2dConfirm(const std::string&, const std::string&, std::function<void()>) override {}
    void setRootTouchable(bool) override {}
    void clearLoginStarted() override {}
    std::string text(const std::string& key) override { return key; }
    bool openUrl(const std::string&) override { return false; }
};

// Reads the CPU clock of the calling thread, so time spent blocked and work done on other threads
// are left out. Only the difference between two readings means anything here.
double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

}  // namespace

static void BM_Update500FilesOf64KiB(benchmark::State& state) {
    constexpr int kFiles = 500;
    test::HttpTestServer server;
    const std::string body(64 * 1024, 'x');
    std::string list;
    // The server keys start with a slash, but the entries in the list do not: file 7 is served as
    // /res/f7.bin and listed as res/f7.bin.
    for (int i = 0; i < kFiles; ++i) {
        std::string path = "res/f" + std::to_string(i) + ".bin";
        server.put("/" + path, body);
        list += path + "\n";
    }
    // The code version equals the one put in both local roots below, while the version list goes
    // one past the installed v1. That leaves v2, whose list names the 500 files, as the
    // difference.
    server.put("/versions/codeVersion", "1.0\n");
    server.put("/versions/version", "v1\nv2\n");
    server.put("/versions/v2", list);

    runtime::ManualFrames frames(60);
    GlobalTimer::instance().resetForTests();
    GlobalTimer::instance().initialize(&frames);
    http::HttpClient client;
    auto host = std::make_shared<NoUiHost>();
    host->base = server.base().substr(0, server.base().size() - 1);

    // wall and cpu are overwritten in each iteration, so their counters show the last run.
    // worstFrameMs keeps the maximum over all iterations.
    double wall = 0, cpu = 0, worstFrameMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        test::TempRoots roots;
        roots.putInstall("versions/codeVersion", "1.0\n");
        roots.putStorage("versions/codeVersion", "1.0\n");
        roots.putInstall("versions/version", "v1\n");
        Properties::resetForTests();
        InitialUpdateChecker::resetForTests();
        auto& checker = InitialUpdateChecker::instance();
        checker.setHost(host);
        checker.setHttpClient(&client);
        bool done = false;
        // Both callbacks hold a reference to this iteration's done. An error sets it too, since
        // the frame loop has no other exit.
        checker.cbPercent([&](int32_t p) { done = p == 100; });
        checker.cbError([&](const UpdateCheckError&) { done = true; });
        state.ResumeTiming();

        auto start = std::chrono::steady_clock::now();
        double cpuStart = threadCpuSeconds();
        checker.checkCodeUpdate();
        const auto frameLength = std::chrono::microseconds(16667);
        auto nextFrame = start;
        while (!done) {
            auto t0 = std::chrono::steady_clock::now();
            frames.raise();
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            worstFrameMs = std::max(worstFrameMs, ms);
            // The rest of the frame is idle time (the display's wait for the next frame).
            nextFrame += frameLength;
            // The cast drops the fraction: after 5 ms of work about 11.67 ms remain and 11 is
            // passed. Under 1 ms gives 0 and skips the wait.
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(nextFrame - std::chrono::steady_clock::now());
            if (left.count() > 0) client.waitForActivity(static_cast<int>(left.count()));
            // After an overrun the schedule restarts from now, so late frames are not made up in a
            // burst. A first frame of 40 ms moves the next deadline to about 56.7 ms.
            if (nextFrame < std::chrono::steady_clock::now()) nextFrame = std::chrono::steady_clock::now();
        }
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu = threadCpuSeconds() - cpuStart;

        state.PauseTiming();
        InitialUpdateChecker::resetForTests();
        state.ResumeTiming();
    }
    // The timer was given a pointer to the local frames, so it is reset before that object goes
    // out of scope.
    GlobalTimer::instance().resetForTests();
    state.counters["wall_s"] = wall;
    state.counters["main_cpu_s"] = cpu;
    state.counters["worst_frame_ms"] = worstFrameMs;
    state.SetLabel("targets: wall_s < 2, main_cpu_s < 0.3, worst_frame_ms < 20, on 2 cores");
}
BENCHMARK(BM_Update500FilesOf64KiB)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
