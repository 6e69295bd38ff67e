#pragma once
// For benchmarks that time work in a new process of the program each time, on a heap as fresh as the start-up's:
// a trimmed heap has had its large pages split, so it faults more than a fresh one. The child times its own work
// and prints it (printChildReport); the parent runs one child per iteration and reports the children's times.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/ChildProcess.h"
#include "support/FileBytes.h"

extern char** environ;

namespace vt::test {

// The page faults between start() and stop(), summed over the runs: what a fresh or trimmed heap adds.
class FaultCount {
public:
    void start() { from_ = now(); }
    void stop() { total_ += now() - from_; }
    long total() const { return total_; }
    void report(benchmark::State& state) const {
        state.counters["page_faults"] = benchmark::Counter(static_cast<double>(total_), benchmark::Counter::kAvgIterations);
    }

private:
    static long now() {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return u.ru_minflt + u.ru_majflt;
    }
    long from_ = 0, total_ = 0;
};

// In the child: its time and faults, for the parent, and other figures of its own (in milliseconds, say), which
// the parent reports by their medians.
inline void printChildReport(double ms, long faults, std::initializer_list<std::pair<const char*, double>> other = {}) {
    std::printf("ms %f\nfaults %ld\n", ms, faults);
    for (const auto& [name, value] : other) std::printf("%s %f\n", name, value);
}

// In the parent, whose benchmark uses manual time: runs `argv` (ending with nullptr) once per iteration, each in
// a new process with this one's environment (so the same allocator settings), and reports the children's own
// times. A new process's time swings with the machine's load, so the median and the best are reported beside
// the mean. False, with the run skipped, when a child fails.
inline bool timeInFreshProcesses(benchmark::State& state, const std::string& program, char* const argv[]) {
    double faults = 0;
    std::vector<double> times;
    std::map<std::string, std::vector<double>> other;
    for (auto _ : state) {
        const ChildRun run = runChild(program, argv, environ);
        std::istringstream in(run.out);
        std::string key;
        double ms = -1, value = 0;
        while (in >> key >> value) {
            if (key == "ms") ms = value;
            else if (key == "faults") faults += value;
            else other[key].push_back(value);
        }
        if (!run.succeeded() || ms < 0) {
            state.SkipWithError("the child did not finish its work");
            return false;
        }
        times.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        state.counters["median_ms"] = times[times.size() / 2];
        state.counters["best_ms"] = times.front();
        double sum = 0;
        for (double t : times) sum += t;
        state.counters["mean_ms"] = sum / static_cast<double>(times.size());
    }
    for (auto& [key, values] : other) {
        std::sort(values.begin(), values.end());
        state.counters[key] = values[values.size() / 2];
    }
    state.counters["page_faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
    return true;
}

}  // namespace vt::test
