// The program started headless reaches the hand-over to the start-up flow with every layer on the stage.
#include <gtest/gtest.h>

#include <set>

#include "app/main/BaseModule.h"
#include "app/main/FrameworkModule.h"
#include "app/main/GameMain.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/view/FightXmlInfoManager.h"
#include "core/events/GlobalTimer.h"
#include "features/tutorial/GuideContainer.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/runtime/Clock.h"
#include "support/LogCapture.h"
#include "support/ScopedInstall.h"
#include "support/TempRoots.h"
#include "vantor/ModuleTable.h"
#include "vantor/Program.h"

using namespace vt;

namespace {
// What a headless program's test stands on: its folders, a manual clock and the log; the program's statics are
// reset as it goes.
struct HeadlessRun {
    test::TempRoots roots;
    std::shared_ptr<runtime::ManualClock> clock = runtime::Clock::installManual();
    test::LogCapture cap;
    static ProgramOptions options() {
        ProgramOptions o;
        o.headless = true;
        o.watchWindow = false;
        return o;
    }
    ~HeadlessRun() {
        GameMain::resetForTests();
        BaseModule::resetForTests();
        GlobalTimer::instance().resetForTests();
        runtime::Clock::install(nullptr);
    }
};
}  // namespace

TEST(Program, TheDisplayOpensAfterTheFirstFrameBeforeTheEntryStarts) {
    HeadlessRun run;
    auto& clock = run.clock;
    test::ScopedInstall<GpuMainStartLink> startFlow(std::make_shared<GpuMainStartLink>());
    {
        Program program(HeadlessRun::options());
        auto& context = program.engine().context();
        EXPECT_FALSE(context.live());
        std::vector<bool> liveAtFrame;
        program.engine().stage().addFrameListener(
            Fn<void()>::keyed(&liveAtFrame, 1, [&] { liveAtFrame.push_back(context.live()); }));
        clock->advance(33);
        program.step(0.033);
        // The entry's waiting frame ran without a display; the display opened right after it.
        EXPECT_EQ(liveAtFrame, std::vector<bool>{false});
        EXPECT_TRUE(context.live());
        EXPECT_EQ(GpuMain::gpuInst(), nullptr);
        clock->advance(33);
        program.step(0.033);
        EXPECT_NE(GpuMain::gpuInst(), nullptr);  // started on the first frame with a display
        EXPECT_FALSE(program.engine().renderer().readBackBuffer().pixels.empty());
        program.engine().stage().removeFrameListener(Fn<void()>::keyed(&liveAtFrame, 1, [] {}));
    }
}

TEST(Program, HeadlessStartReachesTheHandOverWithEveryLayerOnTheStage) {
    HeadlessRun run;
    auto& clock = run.clock;
    auto& cap = run.cap;
    struct CountedStart : GpuMainStartLink {
        int handOvers = 0;
        void handOver() override { ++handOvers; }
    };
    auto start = std::make_shared<CountedStart>();
    test::ScopedInstall<GpuMainStartLink> startFlow(start);
    const int& handOvers = start->handOvers;
    {
        Program program(HeadlessRun::options());
        for (int i = 0; i < 10 && handOvers == 0; ++i) {
            clock->advance(33);
            program.step(0.033);
        }
        EXPECT_EQ(handOvers, 1);
        EXPECT_TRUE(cap.has("主程序初始化完毕，进入游戏！"));
        auto* inst = GpuMain::gpuInst();
        ASSERT_TRUE(inst);
        auto& stage = program.engine().stage();
        EXPECT_EQ(inst->root()->stage(), &stage);
        for (const auto& l : {GpuMain::layer0(), GpuMain::layerUIBg(), GpuMain::layer1()})
            EXPECT_EQ(l->stage(), &stage);
        auto& ui = UIMain::instance();
        EXPECT_EQ(ui->stage(), &stage);
        for (const gpu::DisplayObjectPtr& l :
             std::initializer_list<gpu::DisplayObjectPtr>{ui->bgLayer(), ui->bottomLayer(), ui->topBLayer(),
                                                          ui->panelLayer(), ui->homePanelLayer(), ui->topTLayer(),
                                                          ui->guideShield(), ui->quickGuideLayer(), ui->guideLayer(),
                                                          ui->topLayer(), ui->modeLayer(), ui->aniLayer(),
                                                          ui->progressLayer(), ui->loadingLayer(), ui->logoutLayer()})
            EXPECT_EQ(l->stage(), &stage);
        EXPECT_EQ(GpuMain::layer2d()->parent(), &program.overlay().stage());
        // The program's table was set up: the framework module answers the ping.
        EXPECT_TRUE(BaseModule::hasModule<FrameworkModule>());
        EXPECT_EQ(GameMain::moduleOrder().size(), moduleTable().size());
        // The GPU root's sounds did not take the place of the battle's motions.
        EXPECT_TRUE(UIMediaLink::installed());
        EXPECT_TRUE(UIBattleMotionLink::installed()) << "the result screen's shake has no motion";
        // The framework module registered the design aliases of the higher libraries too.
        EXPECT_TRUE(amf::ClassRegistry::instance().find("vt.guide.GuideContainer"));
        EXPECT_TRUE(amf::ClassRegistry::instance().find("vt.server.ServerContainer"));
        // The data model's modules registered their tables.
        EXPECT_TRUE(amf::ClassRegistry::instance().find("vt.skill.SkillContainer"));
        EXPECT_TRUE(amf::ClassRegistry::instance().find("vt.vip.VipContainer"));
        // The back key away from the init screen asks the exit question on the logout layer; again closes it.
        ui->setCurPanel(std::string("PanelHome"));
        gpu::KeyboardEvent back(gpu::KeyboardEvent::KEY_DOWN, gpu::KeyboardEvent::BACK);
        stage.dispatchEvent(back);
        EXPECT_TRUE(inst->root()->existPanelShowed());
        EXPECT_EQ(ui->logoutLayer()->numChildren(), 1);
        gpu::KeyboardEvent again(gpu::KeyboardEvent::KEY_DOWN, gpu::KeyboardEvent::BACK);
        stage.dispatchEvent(again);
        EXPECT_FALSE(inst->root()->existPanelShowed());
        EXPECT_EQ(ui->logoutLayer()->numChildren(), 0);
        // An error at the top of a frame is reported and the program goes on.
        stage.addFrameListener(Fn<void()>::keyed(&stage, 7, [] { throw std::runtime_error("frame boom"); }));
        clock->advance(33);
        program.step(0.033);
        stage.removeFrameListener(Fn<void()>::keyed(&stage, 7, [] {}));
        EXPECT_TRUE(cap.has("frame boom"));
        clock->advance(33);
        program.step(0.033);
    }
}

// A module kept to the end of the process went with the statics, after singletons its destructor reaches (a
// battle's view disposing its cut-in): the program lets every module go as it closes.
TEST(Program, TheProgramReleasesEveryModuleAsItCloses) {
    HeadlessRun run;
    auto& clock = run.clock;
    test::ScopedInstall<GpuMainStartLink> startFlow(std::make_shared<GpuMainStartLink>());
    {
        Program program(HeadlessRun::options());
        for (int i = 0; i < 10 && !BaseModule::hasModule<FrameworkModule>(); ++i) {
            clock->advance(33);
            program.step(0.033);
        }
        ASSERT_TRUE(BaseModule::hasModule<FrameworkModule>());
        BaseModule::readModule<FightModule>();
        BaseModule::clearAllModule();  // a logout's forgotten modules wait for a frame end that never comes
        BaseModule::readModule<FrameworkModule>();
        EXPECT_GT(BaseModule::retiredCount(), 0u);
    }
    EXPECT_EQ(BaseModule::keptCount(), 0u);
    EXPECT_EQ(BaseModule::retiredCount(), 0u);
}

// A logout forgets the modules that readModule keeps: every one of them is made anew, while the seven start-up,
// login, account, confirm, premium, local-notification and fame-tip modules keep their one instance.
TEST(Program, ALogoutRenewsEveryModuleButTheSevenThatKeepTheirOwnInstance) {
    HeadlessRun run;
    const std::set<std::string> kept = {"LogoModule",     "LoginModule",             "AccountModule", "ConfirmModule",
                                        "PremiumMoudule", "LocalNotificationModule", "FameTipsModule"};
    const auto table = moduleTable();
    ASSERT_EQ(table.size(), 55u);
    std::vector<std::shared_ptr<Module>> before;
    for (const auto& e : table) before.push_back(e.instance());
    BaseModule::clearAllModule();
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].name);
        const bool same = table[i].instance() == before[i];
        EXPECT_EQ(same, kept.count(table[i].name) > 0);
    }
}

TEST(Program, TheTutorialBattleIsTheTutorialTablesFirstBattle) {
    moduleTable();
    GuideContainer::resetForTests();
    EXPECT_FALSE(FightFeatureLink::get().guideFight()) << "no tutorial table read yet";
    auto table = std::make_shared<GuideContainer>();
    table->instData = std::make_shared<GuideInstanceData>();
    table->instData->allyMonsterIdList = {"ally_a", "ally_b"};
    table->instData->allyBattleIdxs = {2, 0};
    ASSERT_TRUE(table->setInstance(table));
    auto guide = FightFeatureLink::get().guideFight();
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->instData, table->instData);
    EXPECT_EQ(guide->allyMonsterIdList, table->instData->allyMonsterIdList);
    EXPECT_EQ(guide->allyBattleIdxs, table->instData->allyBattleIdxs);
    GuideContainer::resetForTests();
}

// The result screen shakes with the battle's common motion that outlives the battle, asked of the descriptors
// of the battle that ran last (each battle start may replace them).
TEST(Program, TheResultShakeTakesTheMotionTheReleasedBattleKept) {
    moduleTable();
    for (int battle = 0; battle < 2; ++battle) {
        FightXmlInfoManager::resetForTests();
        auto shake = std::make_shared<XMLInfo>();
        auto& common = *FightXmlInfoManager::instance();
        common.mapCommonInfo[UIMain::SHAKE_XML] = shake;
        common.mapCommonInfo["shake_target.xml"] = std::make_shared<XMLInfo>();
        common.releaseAll();
        EXPECT_EQ(UIBattleMotionLink::get().battleMotion(UIMain::SHAKE_XML), shake);
        EXPECT_EQ(UIBattleMotionLink::get().battleMotion("shake_target.xml"), nullptr);
    }
    FightXmlInfoManager::resetForTests();
}
