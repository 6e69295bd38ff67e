// From the start of the program's process to the cover shown (its screen built and drawn), headless, on the
// real clock, without a content server. The benchmark starts a child process of its own program as users start
// the program, through a launcher built as the program's (it puts the allocator settings in place and starts
// this program beside it). The child starts as the program's main does (the shell's installs, the program with
// its display) and reports, on a pipe, the steady-clock moments of its stages; the time runs from just before
// the launcher is spawned.
// The splash (1200 ms) and the init screen's floor (2000 ms) are the flow's own waits. So are the start-up
// movies that the flow plays to their end before the update check starts (the logo's fade-in and fade-out and
// the loading animation): their length is the content's, at the frame rate, as a movie plays it (the frame it
// enters the stage on shows its first key frame, its steps follow one a frame, and it ends on the step after
// its last: a movie of n frames ends n + 1 frames after it entered). The rest is the client's own work.
// The install folder is $VANTOR_ASSETS when set, else the sample content beside the program when it exists,
// else a folder holding only a server list without content servers. The storage folder is a fresh one.
// VANTOR_TRACE=1 passes the child's log through, development lines on and each stamped with its time.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/ui/UIMain.h"
#include "core/base/CoreConstant.h"
#include "features/login/LoginModule.h"
#include "features/login/PanelCover.h"
#include "features/login/ServerContainer.h"
#include "features/startup/LogoModule.h"
#include "platform/amf/Codec.h"
#include "platform/runtime/Allocator.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/Files.h"
#include "support/ChildProcess.h"
#include "support/StartupMovies.h"
#include "vantor/Program.h"
#include "vantor/Shell.h"

extern char** environ;

using namespace vt;
namespace fs = std::filesystem;

namespace {

constexpr const char* kChildFlag = "--startup-child";

int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string installFolder(std::string& label, const fs::path& scratch) {
    if (const char* env = std::getenv("VANTOR_ASSETS"); env && *env) {
        label = "content: $VANTOR_ASSETS";
        return env;
    }
    fs::path exe = fs::read_symlink("/proc/self/exe").parent_path();
    for (fs::path p : {exe / "assets", exe / "../../src/vantor/assets", exe / "../../../build/src/vantor/assets"}) {
        if (fs::exists(p / "data_bin/ServerContainer")) {
            label = "content: sample " + fs::weakly_canonical(p).string();
            return fs::weakly_canonical(p).string();
        }
    }
    ServerContainer::registerClassAliases();
    auto list = std::make_shared<ServerContainer>();
    list->cdnData = std::make_shared<CDNData>();
    auto bytes = amf::encode(amf::Value(list));
    fs::create_directories(scratch / "install/data_bin");
    std::ofstream(scratch / "install/data_bin/ServerContainer", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    label = "content: server list only";
    return (scratch / "install").string();
}

bool coverShown() {
    // Only a cover already made: asking the module would make one.
    auto cover = std::dynamic_pointer_cast<PanelCover>(UIMain::instance()->cachedPanel(PanelCover::ID));
    return cover && cover->coverContent() && cover->coverContent()->built() && cover->stage();
}

// The child: starts as main does, runs to the cover shown and writes "key value" lines to stdout.
int runChild(char** argv) {
    const int64_t mainNs = nowNs();
    runtime::tuneAllocator(argv);  // as main does: the launcher has set the allocator up already
    runtime::Threads::markMainThread();
    const bool trace = std::getenv("VANTOR_TRACE") != nullptr;
    if (trace) {
        CoreConstant::DEVELOPMENT_MODE = true;
        runtime::Console::setSink([](const std::string& l) {
            std::fprintf(stderr, "%lld %s\n", static_cast<long long>(nowNs() / 1000), l.c_str());
        });
    }
    if (const char* dir = std::getenv("VANTOR_ASSETS")) runtime::Folders::setInstallDir(dir);
    installShell();
    std::map<std::string, int64_t> at;
    at["main"] = mainNs;
    double moviesMs = 0;
    {
        ProgramOptions o;
        o.headless = true;
        Program program(o);
        at["program"] = nowNs();  // the display opens after the first frame
        if (trace)
            program.engine().stage().addFrameListener([] {
                std::fprintf(stderr, "%lld frame\n", static_cast<long long>(nowNs() / 1000));
            });
        const char* names[] = {"idle", "logo", "loading", "checking", "resources", "cycle", "floor", "cover_asked", "login"};
        auto last = LogoModule::Stage::Idle;
        const int64_t deadline = nowNs() + int64_t(20e9);
        bool shown = false;
        program.run([&] {
            if (!at.count("display") && program.engine().context().live()) at["display"] = nowNs();
            auto s = LogoModule::instance()->stage();
            if (s != last) {
                last = s;
                if (trace) std::fprintf(stderr, "%lld stage %d\n", static_cast<long long>(nowNs() / 1000), int(s));
                size_t i = static_cast<size_t>(s);
                if (i < std::size(names) && !at.count(names[i])) at[names[i]] = nowNs();
            }
            // Asked before each frame: the frame that built the cover has been drawn and shown.
            shown = coverShown();
            return !shown && nowNs() < deadline;
        });
        if (shown) at["cover"] = nowNs();
        moviesMs = test::contentMoviesMs();
    }
    for (const auto& [k, v] : at) std::printf("%s %lld\n", k.c_str(), static_cast<long long>(v));
    std::printf("movies_ms %f\n", moviesMs);
    std::fflush(stdout);
    return 0;
}

}  // namespace

static void BM_StartToCover(benchmark::State& state) {
    char tmpl[] = "/tmp/vantor-bench-XXXXXX";
    fs::path scratch = mkdtemp(tmpl);
    std::string label;
    const std::string install = installFolder(label, scratch);
    const std::string launcher = (fs::read_symlink("/proc/self/exe").parent_path() / "startup_launcher").string();
    const bool trace = std::getenv("VANTOR_TRACE") != nullptr;
    std::map<std::string, double> ms;
    double moviesMs = 0;
    int errorLines = 0;
    bool ok = true;
    for (auto _ : state) {
        ms.clear();
        fs::remove_all(scratch / "data");
        fs::create_directories(scratch / "data");
        // The child's environment: ours, with its install folder and a fresh storage folder.
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "VANTOR_ASSETS=", 14) != 0 && std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0) env.push_back(*e);
        env.push_back("VANTOR_ASSETS=" + install);
        env.push_back("XDG_DATA_HOME=" + (scratch / "data").string());
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        const std::string log = (scratch / "child.log").string();
        std::string arg0 = launcher, arg1 = kChildFlag;
        char* argv[] = {arg0.data(), arg1.data(), nullptr};
        const test::ChildRun run = test::runChild(launcher, argv, envp.data(), trace ? nullptr : log.c_str());
        if (!run.started) {
            state.SkipWithError("cannot start the child");
            break;
        }
        const int64_t startNs = run.spawnNs;
        const std::string& text = run.out;
        std::istringstream in(text);
        std::string key;
        double value;
        while (in >> key >> value) {
            if (key == "movies_ms") moviesMs = value;
            else ms[key + "_ms"] = (value - double(startNs)) / 1e6;
        }
        errorLines = 0;
        std::ifstream logIn(log);
        for (std::string line; std::getline(logIn, line);)
            if (line.find("[ERROR]") != std::string::npos) ++errorLines;
        if (!run.succeeded() || !ms.count("cover_ms")) ok = false;
    }
    fs::remove_all(scratch);
    if (!ok) {
        state.SkipWithError("the child did not reach the cover");
        return;
    }
    for (const auto& [k, v] : ms) state.counters[k] = v;
    const double total = ms["cover_ms"];
    state.counters["start_to_cover_ms"] = total;
    state.counters["over_floors_ms"] = total - 1200 - 2000;
    state.counters["content_movies_ms"] = moviesMs;
    state.counters["client_ms"] = total - 1200 - 2000 - moviesMs;
    state.counters["error_lines"] = errorLines;
    state.SetLabel("target: client_ms <= 300 (process start to the cover shown, less the splash 1200, the init floor "
                   "2000 and the content's start-up movies content_movies_ms), on 2 cores; " + label);
}
BENCHMARK(BM_StartToCover)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kChildFlag) == 0) return runChild(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
