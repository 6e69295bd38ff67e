#include <gtest/gtest.h>

#include "battle/flow/BattleStageSwitcher.h"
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
    auto view = std::make_shared<LeaveCalls>();
    IStageView::install(view);
    addBlock(false);
    build(ally(100));
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(view->calls, (std::vector<std::string>{"hide panels", "hide bottom"}));
    IStageView::install(nullptr);
}

}  // namespace
}  // namespace vt
