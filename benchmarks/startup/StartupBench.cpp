// From the program's start to the cover shown, headless, on the real clock, without a content server: the
// splash (1200 ms) and the init screen's floor (2000 ms) are the flow's own waits. So are the start-up movies
// that the flow plays to their end before the update check starts (the logo's fade-in and fade-out and the
// loading animation): their length is the content's, at the frame rate. The rest is the client's own work.
// The install folder is $VANTOR_ASSETS when set, else the sample content beside the program when it exists,
// else a folder holding only a server list without content servers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/BaseModule.h"
#include "app/GameMain.h"
#include "app/GpuMain.h"
#include "app/InitialUpdateChecker.h"
#include "app/LoginXmlInfoManager.h"
#include "app/UIMain.h"
#include "app/scene/SceneInfoManager.h"
#include "app/scene/SceneManager.h"
#include "core/CoreConstant.h"
#include "core/GlobalTimer.h"
#include "core/Properties.h"
#include "core/XMLInfo.h"
#include "display/anim/UIXmlInfoManager.h"
#include "features/login/LoginModule.h"
#include "features/login/ServerContainer.h"
#include "features/startup/LogoModule.h"
#include "platform/amf/Codec.h"
#include "platform/runtime/Files.h"
#include "support/RoadState.h"
#include "vantor/Program.h"

using namespace vt;
namespace fs = std::filesystem;

namespace {

std::string installFolder(std::string& label, const fs::path& scratch) {
    if (const char* env = std::getenv("VANTOR_ASSETS"); env && *env) {
        label = "content: $VANTOR_ASSETS";
        return env;
    }
    fs::path exe = fs::read_symlink("/proc/self/exe").parent_path();
    for (fs::path p : {exe / "assets", exe / "../../src/vantor/assets", exe / "../../../build/src/vantor/assets"}) {
        if (fs::exists(p / "data_bin/ServerContainer")) {
            label = "content: sample " + fs::weakly_canonical(p).string();
            return p.string();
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

// Frames a multi-layer movie plays: its longest layer.
int32_t movieFrames(const InfoMultiLayerMcPtr& info) {
    int32_t frames = 0;
    if (!info) return 0;
    for (const auto& [name, layer] : info->mapLayers)
        if (layer) {
            auto d = layer->attribute("duration");
            if (d) frames = std::max(frames, std::atoi(d->c_str()));
        }
    return frames;
}

// The start-up movies the flow waits for before its update check, as the content gives them.
double contentMoviesMs() {
    int32_t frames = movieFrames(UIXmlInfoManager::instance().readCommonInfoMulti("panel_logo_fadeIn")) +
                     movieFrames(UIXmlInfoManager::instance().readCommonInfoMulti("panel_logo_fadeOut"));
    if (auto& m = LoginXmlInfoManager::instance()) frames += movieFrames(m->infoLoading);
    return frames * 1000.0 / CoreConstant::fps;
}

}  // namespace

static void BM_StartToCover(benchmark::State& state) {
    char tmpl[] = "/tmp/vantor-bench-XXXXXX";
    fs::path scratch = mkdtemp(tmpl);
    std::string label;
    runtime::Folders::setInstallDir(installFolder(label, scratch));
    double ms = 0, moviesMs = 0;
    std::vector<double> stages;
    for (auto _ : state) {
        stages.clear();
        fs::remove_all(scratch / "storage");
        fs::create_directories(scratch / "storage");
        runtime::Folders::setStorageDir((scratch / "storage").string());
        test::resetRoadBeforeRun();
        GpuMain::setHandOver([] { LogoModule::instance()->showPanelLogo(); });
        auto start = std::chrono::steady_clock::now();
        {
            ProgramOptions o;
            o.headless = true;
            o.watchWindow = false;
            Program program(o);
            auto deadline = start + std::chrono::seconds(20);
            auto last = LogoModule::Stage::Idle;
            program.run([&] {
                auto s = LogoModule::instance()->stage();
                if (s != last) {
                    last = s;
                    stages.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                }
                return s != LogoModule::Stage::Cover && s != LogoModule::Stage::Login &&
                       std::chrono::steady_clock::now() < deadline;
            });
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            moviesMs = contentMoviesMs();
        }
        SceneManager::resetForTests();
        GameMain::resetForTests();
        BaseModule::resetForTests();
        GlobalTimer::instance().resetForTests();
    }
    fs::remove_all(scratch);
    state.counters["start_to_cover_ms"] = ms;
    // When the flow reached each of its stages (logo, loading, checking, ...), from the start.
    const char* names[] = {"logo_ms", "loading_ms", "checking_ms", "resources_ms", "cycle_ms", "floor_ms", "cover_ms"};
    for (size_t i = 0; i < stages.size() && i < 7; ++i) state.counters[names[i]] = stages[i];
    state.counters["over_floors_ms"] = ms - 1200 - 2000;
    state.counters["content_movies_ms"] = moviesMs;
    state.counters["client_ms"] = ms - 1200 - 2000 - moviesMs;
    state.SetLabel("target: client_ms <= 300 (start to cover less splash 1200, init floor 2000 and the content's "
                   "start-up movies content_movies_ms); " + label);
}
BENCHMARK(BM_StartToCover)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
