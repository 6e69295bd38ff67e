#include <gtest/gtest.h>

#include "battle/flow/BattleStageSwitcher.h"
#include "battle/flow/IFightController.h"
#include "battle/flow/IStageView.h"
#include "support/BattleFlowFixture.h"

namespace vt {
namespace {

using test::BattleFlowTest;

class BlockSwitcherTest : public BattleFlowTest {
protected:
    void SetUp() override {
        BattleFlowTest::SetUp();
        battle.reset();
        block->initLocations = {std::make_shared<MPoint>(100, 50), std::make_shared<MPoint>(120, 50),
                                std::make_shared<MPoint>(140, 150)};
    }
    std::shared_ptr<ArenaBlock> addBlock(bool keepLastScene) {
        auto b = std::make_shared<ArenaBlock>(*block);
        b->keepLastScene = keepLastScene;
        inst->arenaBlocks.push_back(b);
        return b;
    }
    HeroPtr ally(double hp) {
        auto h = fighter("allyHero", hp);
        h->id = "ally0";
        h->battleIdx = 2;
        return h;
    }
    // Runs frames until the battle has called its finished callback (or the bound).
    bool runToEnd(int maxFrames = 900) {
        for (int i = 0; i < maxFrames && !finished; ++i) step(1, false);
        return finished;
    }
    void build(HeroPtr h) {
        battle = BattleStage::create({h}, inst, nullptr);
        battle->cbFightFinished([this] { finished = true; });
    }
    bool finished = false;
};

TEST_F(BlockSwitcherTest, WonBlocksLeadOnToTheNextThenTheFinalExit) {
    addBlock(false);
    build(ally(100));
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(battle->switcher()->trace,
              (std::vector<std::string>{"start 0", "stop won", "clear banner", "clean", "start 1", "stop won",
                                        "clear banner", "final exit 200"}));
    EXPECT_EQ(battle->blockIdx, 1);
    EXPECT_TRUE(battle->bWin());
}

TEST_F(BlockSwitcherTest, NextBlockKeepingTheSceneIsReachedByWalking) {
    addBlock(true);
    build(ally(100));
    ASSERT_TRUE(runToEnd());
    const auto& t = battle->switcher()->trace;
    ASSERT_GE(t.size(), 4u);
    EXPECT_EQ(t[3], "walk");
}

TEST_F(BlockSwitcherTest, ALostBlockEndsTheWholeBattleWithoutABanner) {
    addBlock(false);
    addBlock(false);
    // An enemy that outlives an ally who cannot survive its own time limit.
    inst->timeLimit = 1;
    monsterDesign("m1", "monsterHero");
    heroDesign("monsterHero")->baseAttributes = {{UnitHero::PROP_HP_INIT, 500}, {UnitHero::PROP_HP_MAX, 500}};
    auto p = std::make_shared<Portal>();
    p->id = "p";
    p->condition = std::make_shared<PortalCondition>();
    p->condition->type = 0;
    p->location = std::make_shared<MRect>(1800, 100, 10, 10);
    auto s = std::make_shared<PortalSubject>();
    s->id = "s";
    s->objId = "m1";
    p->refreshList.push_back(s);
    block->portalList.push_back(p);
    build(ally(100));
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(battle->switcher()->trace, (std::vector<std::string>{"start 0", "stop lost", "final exit 200"}));
    EXPECT_TRUE(battle->bTimeout);
    EXPECT_EQ(battle->blockIdx, 0);
}

TEST_F(BlockSwitcherTest, LostArtifactTrialWaitsForTheMode) {
    inst->timeLimit = 0;
    monsterDesign("m1", "monsterHero");
    heroDesign("monsterHero")->baseAttributes = {{UnitHero::PROP_HP_INIT, 500}, {UnitHero::PROP_HP_MAX, 500}};
    auto p = std::make_shared<Portal>();
    p->id = "p";
    p->condition = std::make_shared<PortalCondition>();
    p->condition->type = 0;
    p->location = std::make_shared<MRect>(1800, 100, 10, 10);
    auto s = std::make_shared<PortalSubject>();
    s->id = "s";
    s->objId = "m1";
    p->refreshList.push_back(s);
    block->portalList.push_back(p);
    build(ally(100));
    battle->isArtifactTrial = true;
    int lost = 0;
    battle->switcher()->artifactLose = [&] { ++lost; };
    EXPECT_FALSE(runToEnd(300));
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(battle->switcher()->trace.back(), "artifact lose");
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// What leaving a block asks of the screen.
struct LeaveCalls : IStageView {
    std::vector<std::string> calls;
    void hideAllPanels() override { calls.push_back("hide panels"); }
    void hideScriptBackdrop() override { calls.push_back("hide bottom"); }
};

TEST_F(BlockSwitcherTest, LeavingABlockHidesEveryPanelAndTheBottomPanel) {
    // Through a transition the panels and the bottom panel go; the walk in the same scene takes the bottom
    // panel away too.
    for (bool keepLastScene : {false, true}) {
        auto view = std::make_shared<LeaveCalls>();
        IStageView::install(view);
        inst->arenaBlocks.resize(1);
        addBlock(keepLastScene);
        finished = false;
        build(ally(100));
        ASSERT_TRUE(runToEnd());
        const std::vector<std::string> want =
            keepLastScene ? std::vector<std::string>{"hide bottom"} : std::vector<std::string>{"hide panels", "hide bottom"};
        EXPECT_EQ(view->calls, want) << keepLastScene;
        battle->dispose();
        battle.reset();
        IStageView::install(nullptr);
    }
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// The blocks' scenes as the switcher shows and disposes them; each unit removal tells the frames since the
// disposal of its scene (the headless transition has ended and the next block started by then).
struct SceneCalls : IStageView {
    explicit SceneCalls(const int& frame) : frame(frame) {}
    const int& frame;
    int disposedAt = 0;
    std::vector<std::string> calls;
    void showScene(int32_t b) override { calls.push_back("show " + std::to_string(b)); }
    void disposeScene(int32_t b, bool keepTextures) override {
        disposedAt = frame;
        calls.push_back("dispose " + std::to_string(b) + (keepTextures ? " keep" : ""));
    }
    void removeSceneUnits(int32_t b) override {
        calls.push_back("units off " + std::to_string(b) + " after " + std::to_string(frame - disposedAt));
    }
};

TEST_F(BlockSwitcherTest, EachBlockLeftDisposesTheSceneItShowedAndTakesItsUnitsOffThreeFramesLater) {
    struct Case {
        const char* name;
        std::vector<std::string> scenes;  // the first block's scene ids; the later blocks have "s1" and "s2"
        std::vector<bool> keepLast;       // of the later blocks
        std::vector<std::string> want;
    };
    const Case cases[] = {
        // The leaving block's own scene is in use by the block itself, so its atlases stay for the battle's end.
        {"transition", {"s0"}, {false}, {"show 0", "dispose 0 keep", "show 1", "units off 0 after 3"}},
        {"block without a scene", {}, {false}, {"show 0", "dispose 0", "show 1", "units off 0 after 3"}},
        // The walk keeps the scene it walked in; leaving the walked-to block disposes that scene.
        {"walk, then transition",
         {"s0"},
         {true, false},
         {"show 0", "show 0", "dispose 0 keep", "show 2", "units off 0 after 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inst->arenaBlocks.resize(1);
        block->sceneIdList = c.scenes;
        for (size_t i = 0; i < c.keepLast.size(); ++i) addBlock(c.keepLast[i])->sceneIdList = {"s" + std::to_string(i + 1)};
        int frame = 0;
        auto view = std::make_shared<SceneCalls>(frame);
        IStageView::install(view);
        finished = false;
        build(ally(100));
        for (; frame < 900 && !finished; ++frame) step(1, false);
        EXPECT_TRUE(finished);
        EXPECT_EQ(view->calls, c.want);
        battle->dispose();
        battle.reset();
        IStageView::install(nullptr);
    }
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

struct LeaderHud : IFightController {
    std::vector<bool> changing;
    void uiChangingLeader(bool c) override { changing.push_back(c); }
};

TEST_F(BlockSwitcherTest, EachBlockAllowsLeaderChangesOnTheHudAtItsStartAndForbidsThemAtItsEnd) {
    addBlock(false);
    LeaderHud hud;
    build(ally(100));
    battle->controller(&hud);
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(hud.changing, (std::vector<bool>{false, true, false, true}));
    battle->controller(nullptr);
}

}  // namespace
}  // namespace vt
