// Figures for the framework data services: schedule queries, line lists and the batch downloader.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>

#include "core/base/TimeRange.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "core/res/BinBatchLoader.h"
#include "platform/http/HttpClient.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/FrameSource.h"
#include "support/HttpTestServer.h"
#include "support/ZoneGuard.h"

using namespace vt;

namespace {

// Declared first in each query benchmark, so the fixed zone is in place before the range is made
// and is destroyed after it. Hours and weekdays depend on the zone, and the figures should not
// change with the machine's own setting.
struct Zone : test::ZoneGuard {
    Zone() : ZoneGuard("Asia/Shanghai") {}
};

// Leaves week unset, so only hour and minute place the start.
TimeRange daily() {
    TimeRange r;
    r.hour = "10";
    r.minute = "0";
    r.duration = 120;
    return r;
}

// Names four week values and a duration twelve times that of daily, which gives the searches a
// different pattern to work through.
TimeRange weekly() {
    TimeRange r;
    r.week = "0,1,3,5";
    r.hour = "0";
    r.minute = "0";
    r.duration = 1440;
    return r;
}

// Query moments spread over a week so the searches do not all take the same path.
Date moment(int i) { return Date(1438144440000.0 + (i % 997) * 613000.0); }

// The schedule maker is a template argument, so one body serves both schedules. Make runs once
// before the loop, which keeps building the range out of the measured time.
template <TimeRange (*Make)()>
void BM_TimeRangeIsOpen(benchmark::State& s) {
    Zone z;
    TimeRange r = Make();
    int i = 0;
    // The moments repeat after 997 calls: i = 996 lies 996 * 613,000 ms = 610,548,000 ms after the
    // first, a little over seven days, and i = 997 is the first one again.
    for (auto _ : s) benchmark::DoNotOptimize(r.isOpenDate(moment(i++)));
}

template <TimeRange (*Make)()>
void BM_TimeRangeNextStart(benchmark::State& s) {
    Zone z;
    TimeRange r = Make();
    int i = 0;
    // Counting from 0 here too means that all three queries are measured on the same sequence of
    // moments.
    for (auto _ : s) benchmark::DoNotOptimize(r.readNextFireTimeDate(moment(i++)));
}

template <TimeRange (*Make)()>
void BM_TimeRangePrevStop(benchmark::State& s) {
    Zone z;
    TimeRange r = Make();
    int i = 0;
    for (auto _ : s) benchmark::DoNotOptimize(r.readPrevStopTimeDate(moment(i++)));
}

BENCHMARK_TEMPLATE(BM_TimeRangeIsOpen, daily)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_TimeRangeNextStart, daily)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_TimeRangePrevStop, daily)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_TimeRangeIsOpen, weekly)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_TimeRangeNextStart, weekly)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_TimeRangePrevStop, weekly)->Unit(benchmark::kMicrosecond);

void BM_LineList100k(benchmark::State& s) {
    std::string text;
    for (int i = 0; i < 100000; ++i) {
        // Adds 2,000 section lines to the 100,000 paths. The count check below therefore holds
        // only if splitResList drops the lines starting with # and makes no entry from the final
        // line break.
        if (i % 50 == 0) text += "# section " + std::to_string(i) + "\r\n";
        text += "art_assets/heros/hero_" + std::to_string(i) + ".png\r\n";
    }
    for (auto _ : s) {
        auto lines = Utility::splitResList(text);
        benchmark::DoNotOptimize(lines.data());
        if (lines.size() != 100000) s.SkipWithError("wrong line count");
    }
}
BENCHMARK(BM_LineList100k)->Unit(benchmark::kMillisecond);

// The same list read from a file of the storage folder, as the callers do.
void BM_ResolveResListFile100k(benchmark::State& s) {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char dir[] = "/tmp/vantor-bench-XXXXXX";
    std::string root = mkdtemp(dir);
    // The storage folder is a process-wide setting. The old value is kept here and put back before
    // the temporary folder is deleted, so later benchmarks do not point at a missing folder.
    std::string old = runtime::Folders::storageDir();
    runtime::Folders::setStorageDir(root);
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "art_assets/scenes/bg_" + std::to_string(i) + ".png\r\n";
    runtime::Files::writeText("list.txt", text);
    FileRef ref{runtime::Root::Storage, "list.txt", false};
    for (auto _ : s) {
        auto lines = Utility::resolveResList(ref);
        if (lines.size() != 100000) s.SkipWithError("wrong line count");
    }
    runtime::Files::remove("list.txt");
    runtime::Folders::setStorageDir(old);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_ResolveResListFile100k)->Unit(benchmark::kMillisecond);

void BM_BatchDownload200x64KiB(benchmark::State& s) {
    test::HttpTestServer server;
    auto names = std::make_shared<std::vector<std::string>>();
    std::string body(64 * 1024, 'v');
    for (int i = 0; i < 200; ++i) {
        names->push_back("res/file" + std::to_string(i) + ".bin");
        // The server's key has a leading slash that the name in the list lacks.
        server.put("/" + names->back(), body);
    }
    runtime::ManualFrames frames;
    GlobalTimer::instance().resetForTests();
    GlobalTimer::instance().initialize(&frames);
    http::HttpClient client;
    for (auto _ : s) {
        BinBatchLoader batch(&client);
        bool done = false;
        batch.addEventListener(BinBatchLoaderEvent::IO_ERROR, BinBatchListener([&](const BinBatchLoaderEvent& e) {
            std::fprintf(stderr, "ioError %s %s\n", e.response.url.c_str(), e.response.message.c_str());
        }));
        batch.addEventListener(BinBatchLoaderEvent::COMPLETE, BinBatchListener([&](const BinBatchLoaderEvent&) { done = true; }));
        // Each round hands over its own copy of the list, so nothing the loader does to it can
        // change the 200 names of the next round.
        batch.load(server.base(), std::make_shared<std::vector<std::string>>(*names), 5);
        // A 60 fps frame loop: the transfers move only inside the frames.
        auto next = std::chrono::steady_clock::now();
        // The limit ends a stalled batch: 100,000 frames of 16.667 ms are about 28 minutes.
        for (int f = 0; f < 100000 && !done; ++f) {
            // Each deadline is counted from the previous deadline, not from the current time, so a
            // late frame does not shift those after it. The wall time of a round includes these
            // sleeps and so moves in steps of about one frame.
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
            frames.raise();
        }
        // The COMPLETE event alone does not pass: the result must also exist and hold all 200
        // files.
        if (!done || !batch.result() || batch.result()->size() != 200) {
            std::string why = "batch did not complete: " + std::to_string(batch.result() ? batch.result()->size() : 0) +
                              " files, " + std::to_string(batch.runningCount()) + " running";
            s.SkipWithError(why.c_str());
        }
    }
    GlobalTimer::instance().resetForTests();
}
// Five rounds are enough, as each one transfers 200 * 64 KiB = 12.5 MiB at the pace of the frame
// loop.
BENCHMARK(BM_BatchDownload200x64KiB)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
