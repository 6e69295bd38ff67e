// The tutorial's figures, headless at 1280 x 720: one frame of the client's work with the highlight overlay up
// (the frame's timers and the drawing of a dimmed screen with its hole, mark, hand and speech box, the mark and
// the hand on their movies), and one step change (the chain choosing the due step, reading its bubble and
// redrawing the overlay for it).
#include <benchmark/benchmark.h>

#include "../screens/ScreenBench.h"
#include "app/base/UiConstant.h"
#include "app/main/BaseModule.h"
#include "app/ui/UIMain.h"
#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "features/tutorial/GuideContainer.h"
#include "features/tutorial/GuideModule.h"
#include "features/tutorial/ui/GuideContent.h"
#include "features/tutorial/ui/PanelGuide.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "support/MovieFiles.h"

using namespace vt;

namespace {

// Fixture shared by both benchmarks. Singletons of the client are filled in the constructor and
// cleared in the destructor, whose body runs while the bench and the overlay still exist, since
// members are destroyed after it. The overlay is held here as well as by the UI, so a benchmark
// can ask the very object on screen for its touch area.
struct GuideStage {
    bench::ScreenBench b;
    std::shared_ptr<PanelGuide> overlay = std::make_shared<PanelGuide>();
    GuideStage() {
        std::vector<std::pair<std::string, int>> art = {{"Dummy", 4},       {"black_grid9", 16},    {"guide_bg_grid9", 150},
                                                        {"guide_circle", 160}, {"guide_hand", 56}, {"guide_hero_bg", 111}};
        // The leading zero is part of the string, so the names run from 01 to 09; a tenth entry
        // would come out as 010.
        for (int i = 1; i <= 9; ++i) {
            art.push_back({"btn_highlight_grid9_0" + std::to_string(i), 12});
            art.push_back({"guide_grid9_0" + std::to_string(i), 14});
        }
        b.putAtlas(GuideContent::TEXTURE_PATH, "PanelGuide.png", art);
        // The marks on their movies, as the sample content plays them.
        auto& movies = UIXmlInfoManager::instance().mapCommonInfoMulti;
        movies[GuideContent::CIRCLE_MOVIE] = MultiLayerMc::loadXmlInfoFromPath(test::writeOneLayerMovie(
            b.base, GuideContent::CIRCLE_MOVIE, "guide_circle", {{0, 0, 0, 1}, {15, 0, 0, 0.35}, {29, 0, 0, 1}}));
        movies[GuideContent::HAND_MOVIE] = MultiLayerMc::loadXmlInfoFromPath(
            test::writeOneLayerMovie(b.base, GuideContent::HAND_MOVIE, "guide_hand", {{0, 12, 12, 1}, {10, 0, 0, 1}, {19, 12, 12, 1}}));
        auto table = std::make_shared<GuideContainer>();
        // Seven identical bubbles go under each step id, so whichever step the chain chooses has
        // text and a position to read.
        for (const auto& id : UiConstant::guideStepIds())
            for (int i = 0; i < 7; ++i) {
                auto d = std::make_shared<GuideData>();
                d->guideName = "Lina";
                d->guideTxt = "$nickname, the enemy is ahead: tap to set out!";
                d->x = -400;
                d->y = -200;
                table->mapGuideData[id].push_back(d);
            }
        table->setInstance(table);
        auto user = std::make_shared<User>();
        user->name = "Ana";
        // With this step already marked true in the user's record, the chain has a later one to
        // choose.
        user->guideStep[UiConstant::GUIDE_STEP_00] = amf::Value(true);
        UserManager::instance().user = user;
        GuideModule::resetSwitchForTests("on");
        // Messages the module sends are swallowed here, as no server answers in this benchmark.
        GuideModule::sender() = [](const NetMessagePtr&) {};
        auto ui = UIMain::instance();
        ui->setSize(1280, 720);
        // The factory hands back the existing overlay instead of making one. It captures this, so
        // the fixture must stay where it was built for as long as the UI can ask for the panel.
        ui->registerPanelClass(UiConstant::PANEL_GUIDE, [this] { return overlay; });
        b.engine->stage().addChild(ui);
    }
    ~GuideStage() {
        UIXmlInfoManager::resetForTests();
        GuideModule::resetSwitchForTests();
        UserManager::instance().resetForTests();
        GuideContainer::resetForTests();
        BaseModule::resetForTests();
    }
    // The first step's highlight, attached and drawn.
    bool show() {
        GuideModule::instance()->checkOpenFuntion();
        // At most 30 steps are given for the overlay to gain a parent and a touch area. The parent
        // is tested first, so the content is not asked before the panel is attached.
        for (int i = 0; i < 30 && !(overlay->parent() && overlay->guideContent()->touchArea()); ++i) b.step();
        return overlay->guideContent()->touchArea().has_value();
    }
};

void BM_OverlayFrame(benchmark::State& state) {
    // Building the stage and waiting for the overlay happen before the loop, so neither enters the
    // measured time.
    GuideStage s;
    if (!s.show()) {
        state.SkipWithError("the overlay never came");
        return;
    }
    auto& renderer = s.b.engine->renderer();
    for (auto _ : state) {
        s.b.step();
        renderer.renderStage(s.b.engine->stage());
    }
    state.SetLabel("target <= 0.5 ms per frame on the CPU column (the main thread's own work); the wall time "
                   "adds Mesa's software rasteriser, which a device's GPU does; on 2 cores");
}

void BM_StepChange(benchmark::State& state) {
    GuideStage s;
    if (!s.show()) {
        state.SkipWithError("the overlay never came");
        return;
    }
    auto guide = GuideModule::instance();
    for (auto _ : state) {
        // No frame is stepped or rendered inside this loop: the figure is the call's own work,
        // without the drawing of its outcome.
        guide->checkOpenFuntion();
        // The read is kept alive so that the compiler cannot drop it as unused.
        benchmark::DoNotOptimize(s.overlay->guideContent()->touchArea());
    }
    state.SetLabel("target <= 2 ms, on 1 core");
}

}  // namespace

BENCHMARK(BM_OverlayFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepChange)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
