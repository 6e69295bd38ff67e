// The system menu's figures: the word filter checking a 12-character name against 10,000 forbidden words (the
// name holds only the word listed last, so no earlier word can end the search), and the settings screen opening
// on the sample content, headless at 1280 x 720: from the controller's show, each frame stepped (and drawn, for
// reference), until the screen is built on its atlas and its fade-in has ended with the information view in place.
#include <benchmark/benchmark.h>

#include "../screens/ScreenBench.h"
#include "app/base/UiConstant.h"
#include "app/main/BaseModule.h"
#include "app/ui/UIMain.h"
#include "display/anim/UIXmlInfoManager.h"
#include "features/system/SystemModule.h"
#include "features/system/ui/PanelSystem.h"
#include "features/system/ui/SystemInfo.h"
#include "frame/ConfirmModule.h"
#include "model/tables/SensitiveWordContainer.h"
#include "model/tables/SensitiveWordManager.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/runtime/Files.h"

using namespace vt;

namespace {

void BM_WordFilterTwelveCharacterName(benchmark::State& state) {
    auto table = std::make_shared<SensitiveWordContainer>();
    // Words of two to four Chinese characters, none in the name but the last.
    const std::string pool[] = {"赌", "毒", "骗", "枪", "黑", "恶", "杀", "盗"};
    for (int i = 0; i < 9999; ++i) table->words.push_back(pool[i % 8] + pool[(i / 8) % 8] + pool[(i / 64) % 8] + std::to_string(i));
    table->words.push_back("坏蛋");
    table->setInstance(table);
    const std::string name = "勇敢的小英雄今天坏蛋来了";  // 12 characters
    std::optional<std::string> found;
    for (auto _ : state) {
        found = SensitiveWordManager::instance().checkSensitiveWord(name);
        benchmark::DoNotOptimize(found);
    }
    if (found != std::optional<std::string>("坏蛋")) state.SkipWithError("the filter missed the listed word");
    state.SetLabel("10,000 words, the match listed last; target <= 20 us, on 1 core");
    SensitiveWordContainer::resetForTests();
}

struct SettingsStage {
    bench::ScreenBench b;
    std::string oldBase = UiConstant::UI_URL_BASE;
    SettingsStage() {
        runtime::Folders::setInstallDir(VT_ASSETS_DIR);
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        UIXmlInfoManager::resetForTests();
        UIXmlInfoManager::init(true);
        UITextFieldTextureManager::instance().resetForTests();
        bool font = false;
        UITextFieldTextureManager::instance().loadTextures(Fn<void()>([&] { font = true; }));
        for (int i = 0; i < 20 && !font; ++i) b.step();
        UserManager::instance().user = std::make_shared<User>();
        auto ui = UIMain::instance();
        ui->setSize(1280, 720);
        ui->registerPanelClass(PanelSystem::ID, [] { return std::make_shared<PanelSystem>(); });
        b.engine->stage().addChild(ui);
        ConfirmModule::instance()->initialize();
        SystemModule::instance()->initialize();
    }
    ~SettingsStage() {
        UserManager::instance().resetForTests();
        ConfirmModule::resetForTests();
        BaseModule::resetForTests();
        UIXmlInfoManager::resetForTests();
        UiConstant::UI_URL_BASE = oldBase;
    }
    // Built on its atlas (the tabs come with it) and faded in: the information view stands in the content
    // itself again, no longer in the fade's holder. A merged view hangs by its layers, so its layer parent
    // tells where. The tabs are asked first, so the check makes no view.
    bool shown() {
        auto p = std::dynamic_pointer_cast<PanelSystem>(UIMain::instance()->cachedPanel(PanelSystem::ID));
        if (!p || !p->systemContent()->tabs()) return false;
        const auto& content = p->systemContent();
        return content->info()->layerParent() == content;
    }
    void draw() { b.engine->renderer().renderStage(b.engine->stage()); }
    // The frames until the screen stands, each drawn as a player would see it when `drawn`; -1 when it never
    // does.
    int open(bool drawn) {
        SystemModule::instance()->showPanel();
        if (drawn) draw();
        int frames = 0;
        while (!shown()) {
            if (++frames > 300) return -1;
            b.step();
            if (drawn) draw();
        }
        return frames;
    }
};

// Arg 0: the client's work alone, the frames stepped and not drawn (this machine draws with software GL); arg 1
// every frame drawn as well, for reference.
void BM_SettingsScreenOpens(benchmark::State& state) {
    const bool drawn = state.range(0) != 0;
    SettingsStage s;
    // The common textures once, as the home leaves them loaded.
    if (s.open(true) < 0) {
        state.SkipWithError("the settings screen never stood");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        UIMain::instance()->delAllPanel();
        UIMain::instance()->setCurPanel(std::nullopt);
        s.draw();
        state.ResumeTiming();
        frames = s.open(drawn);
        if (frames < 0) {
            state.SkipWithError("the settings screen never stood");
            break;
        }
    }
    state.counters["frames"] = frames;
    state.SetLabel(drawn ? "show to standing, every frame drawn (software GL), for reference"
                         : "show to standing, the client's work of every frame; target <= 10 ms, on 1 core");
}

}  // namespace

BENCHMARK(BM_WordFilterTwelveCharacterName)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SettingsScreenOpens)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
