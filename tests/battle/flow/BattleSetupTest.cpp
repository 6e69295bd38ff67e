/*
 * Checks how a battle gets from a list of heroes to its first frames, and the lane, camera and
 * ghost rules of its stage. The loading tests create a stage, set further options on it before a
 * frame has run, and then step frames until the loading is through. Requests for banners and
 * pictures go to the installed view, whose completion callbacks let the battle go on. The lane,
 * camera and ghost tests build a bare stage on the shared instance data and call it directly.
 * View, user and design tables are global, so they are put back afterwards.
 */
#include <gtest/gtest.h>

#include "battle/flow/BattleStageSwitcher.h"
#include "battle/flow/IStageView.h"
#include "battle/flow/msg/ResultInfoArenaTimestamp.h"
#include "battle/flow/msg/ResultInfoNewMonster.h"
#include "model/tables/HeroData.h"
#include "model/tables/RoziviContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "support/BattleFlowFixture.h"
#include "support/LogCapture.h"

namespace vt {
namespace {

using test::BattleFlowTest;

// Records the banners the view was asked for.
class BannerView : public IStageView {
public:
    // Wave numbers in the order they were asked for: 0 is the final wave, the others count from 1.
    std::vector<int32_t> waves;
    int clears = 0;
    void addFightWave(int32_t number, Done done) override {
        waves.push_back(number);
        // The callback has to be passed on, because the stage goes on from a banner when it is
        // told that the banner is done.
        later(std::move(done));
    }
    void addClearBanner(Done done) override {
        ++clears;
        later(std::move(done));
    }
};

// The battle pointer starts empty here, so each test makes its own stage after it has arranged
// blocks, heroes and designs.
class BattleSetupTest : public BattleFlowTest {
protected:
    void SetUp() override {
        BattleFlowTest::SetUp();
        view = std::make_shared<BannerView>();
        IStageView::install(view);
        battle.reset();
        // addSpawn names m1 as the monster to spawn, so this design and its hero have to exist
        // before a block with a portal is loaded.
        monsterDesign("m1", "monsterHero");
        heroDesign("monsterHero")->baseAttributes = {{UnitHero::PROP_HP_INIT, 500}, {UnitHero::PROP_HP_MAX, 500}};
        block->initLocations = {std::make_shared<MPoint>(100, 50), std::make_shared<MPoint>(120, 50),
                                std::make_shared<MPoint>(140, 150)};
    }
    void TearDown() override {
        // Empties the global view slot, which would otherwise keep this test's view alive for the
        // next one.
        IStageView::install(nullptr);
        BattleFlowTest::TearDown();
    }
    // Adds a portal with one group of monsters to the block. The id uses the list's size before
    // the push, so the portals become p0, p1 and so on, and their groups p0_s and p1_s.
    void addSpawn(std::shared_ptr<ArenaBlock> b, int amount) {
        auto p = std::make_shared<Portal>();
        p->id = "p" + std::to_string(b->portalList.size());
        p->condition = std::make_shared<PortalCondition>();
        p->condition->type = 0;
        p->location = std::make_shared<MRect>(800, 100, 100, 50);
        auto s = std::make_shared<PortalSubject>();
        s->id = p->id + "_s";
        s->objId = "m1";
        s->amount = amount;
        p->refreshList.push_back(s);
        b->portalList.push_back(p);
    }
    // Builds n allies named ally0, ally1 and so on, in even slots: team(2) fills slots 0 and 2.
    // Slot 1 is left free on purpose of the numbering, as an odd slot such as 3 holds a substitute
    // who stays off stage.
    std::vector<HeroPtr> team(int n) {
        std::vector<HeroPtr> out;
        for (int i = 0; i < n; ++i) {
            auto h = fighter("allyHero", 1000);
            h->id = "ally" + std::to_string(i);
            h->battleIdx = i * 2;
            out.push_back(h);
        }
        return out;
    }
    void run(int frames, int ms = 33) {
        for (int i = 0; i < frames; ++i) step(1, false);
        (void)ms;
    }
    std::shared_ptr<BannerView> view;
};

// The progress callback is set after create has returned, so the reports it collects come from the
// frames that follow. They may repeat a value but must not fall, and the last one is exactly 1.
TEST_F(BattleSetupTest, LoadingReportsRisingProgressAndHandsOverToTheFirstBlock) {
    addSpawn(block, 2);
    std::vector<double> progress;
    bool created = false;
    battle = BattleStage::create(team(2), inst, [&] { created = true; });
    battle->cbStageProgress([&](double p) { progress.push_back(p); });
    run(40);
    EXPECT_TRUE(created);
    ASSERT_FALSE(progress.empty());
    EXPECT_DOUBLE_EQ(progress.back(), 1);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_NEAR(battle->percentCreate(), 85, 1e-9) << "the fixed points without actors";
    ASSERT_TRUE(battle->arena());
    EXPECT_EQ(battle->arena()->enemies().size(), 2u);
    // Allies plus the phantom in the arena.
    EXPECT_EQ(battle->arena()->allies().size(), 3u);
    EXPECT_EQ(battle->switcher()->trace.front(), "start 0");
}

// With no heroes and no portals there is no load whose end could trigger the next step, so the
// loader has to notice by itself that it has nothing to wait for.
TEST_F(BattleSetupTest, LoadingDoesNotWaitWithoutMonstersOrAttackers) {
    bool created = false;
    battle = BattleStage::create({}, inst, [&] { created = true; });
    run(30);
    EXPECT_TRUE(created);
}

// Holds the loading of the HUD's pictures until the test ends it.
class HudView : public IStageView {
public:
    std::vector<std::vector<std::string>> asked;
    // Kept without being called; as long as it sits here, the loading cannot finish.
    Done held;
    void loadHudTextures(const std::vector<std::string>& allyResIds, Done done) override {
        asked.push_back(allyResIds);
        held = std::move(done);
    }
};

// Both heroes share one design, so the same name is expected twice: the list has one entry per
// ally and keeps duplicates.
TEST_F(BattleSetupTest, TheBattleStartsOnlyOnceTheHudsPicturesAreInAndTheAlliesAreNamedForTheirBusts) {
    auto hud = std::make_shared<HudView>();
    IStageView::install(hud);
    addSpawn(block, 1);
    auto heroes = team(2);
    auto q = std::make_shared<HeroQualityData>();
    q->resId = "ally_res";
    // The allies' picture name is read from this entry, so it is filled in before the stage is
    // created.
    heroDesign("allyHero")->qualityDatas[0] = q;
    bool created = false;
    battle = BattleStage::create(heroes, inst, [&] { created = true; });
    run(40);
    ASSERT_EQ(hud->asked.size(), 1u);
    EXPECT_EQ(hud->asked[0], (std::vector<std::string>{"ally_res", "ally_res"}));
    EXPECT_FALSE(created) << "the battle began with the HUD's pictures still to come";
    // Moved out before the call, so the view no longer holds the callback while the battle runs on
    // from inside it.
    auto done = std::move(hud->held);
    ASSERT_TRUE(done);
    done();
    run(10);
    EXPECT_TRUE(created);
    EXPECT_EQ(hud->asked.size(), 1u);
}

// Takes the start apart into the request for the banner and the later start of the frame loop.
// Both loops leave as soon as their condition holds, and their frame limits let the test fail
// rather than hang if the battle does not get that far.
TEST_F(BattleSetupTest, FirstBlockStartsAfterBannerAndSendsTheStartOnce) {
    addSpawn(block, 1);
    int started = 0;
    battle = BattleStage::create(team(1), inst, nullptr);
    battle->cbFightStarted([&] { ++started; });
    for (int i = 0; i < 60 && view->waves.empty(); ++i) step(1, false);
    EXPECT_EQ(view->waves, std::vector<int32_t>{0}) << "a one-block stage shows only the final wave";
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(battle->heartBeatRunning()) << "the frame loop starts 500 ms after the banner";
    for (int i = 0; i < 40 && !battle->heartBeatRunning(); ++i) step(1, false);
    EXPECT_TRUE(battle->heartBeatRunning());
    EXPECT_EQ(started, 1);
    EXPECT_NE(battle->startTime, -1);
}

// The three heroes go three ways: ally0 in slot 0 fights, ally1 is moved to slot 3 and waits, and
// gone is left out.
TEST_F(BattleSetupTest, UnitsWithNoStartingHpAreDroppedAndSubstitutesWaitOffStage) {
    test::LogCapture log;
    auto heroes = team(2);
    heroes[1]->battleIdx = 3;
    auto dead = fighter("allyHero", 1000);
    dead->id = "gone";
    // Slot 4 is even like the fighters' slots, so it is the HP and not the slot that keeps this
    // hero out.
    dead->battleIdx = 4;
    heroes.push_back(dead);
    battle = BattleStage::create(heroes, inst, nullptr);
    // Set before the first frame, in time for the loading to read it. The 0 outweighs the 1000 HP
    // the hero was built with, while heroes without an entry come in as usual.
    battle->mapInitHp = std::map<std::string, double>{{"gone", 0}};
    run(40);
    EXPECT_TRUE(log.has("gone初始hp为0！被跳过。。。。。"));
    EXPECT_EQ(battle->readUnit("gone"), nullptr);
    ASSERT_TRUE(battle->readUnit("ally1"));
    EXPECT_FALSE(battle->readUnit("ally1")->unitHero->onStage) << "slot 3 is a substitute";
    EXPECT_TRUE(battle->readUnit("ally0")->unitHero->onStage);
}

// Outside a team fight each of the two heroes gets the pet's skill. In a team fight it goes to the
// first hero in list order, not to the lowest slot: with slots 2 and 0, the hero in slot 2 has
// petBite and the one in slot 0 has none.
TEST_F(BattleSetupTest, HeroesTakeTheirDragonsPetAlongAndInACoopFightOnlyEachPlayersFirstHero) {
    auto dragons = std::make_shared<RoziviContainer>();
    auto pet = std::make_shared<RoziviPetData>();
    // The tables are keyed by text: a UserRoziviPet(1) at level 3 finds pets entry "1", then
    // levelDatas entry "3", and with it petBite.
    pet->levelDatas["3"] = std::make_shared<RoziviPetLevelData>();
    pet->levelDatas["3"]->skillId = "petBite";
    dragons->pets["1"] = pet;
    DesignInstance<RoziviContainer>::take(dragons);
    // Gives "none" for a missing unit too, so a hero lost in loading fails the petBite cases
    // instead of crashing the test.
    auto petSkillOf = [](BattleUnit* u) -> std::string {
        return u && u->unitHero && u->unitHero->roziviPetSkill ? u->unitHero->roziviPetSkill->dataId() : "none";
    };
    struct Case { bool teamFight; std::vector<int32_t> slots; std::vector<std::string> petSkills; };
    for (const Case& c : {Case{false, {2, 0}, {"petBite", "petBite"}}, Case{true, {2, 0}, {"petBite", "none"}},
                          Case{true, {-3, -1}, {"petBite", "none"}}}) {
        auto heroes = team(2);
        for (size_t i = 0; i < heroes.size(); ++i) {
            heroes[i]->battleIdx = c.slots[i];
            heroes[i]->roziviPet = std::make_shared<UserRoziviPet>(1);
            heroes[i]->roziviPet->level = 3;
        }
        battle = BattleStage::create(heroes, inst, nullptr);
        // Has to come before the frames that build the units, since the pet skills are handed out
        // there.
        battle->setTeamFight(c.teamFight);
        run(40);
        for (size_t i = 0; i < heroes.size(); ++i) {
            BattleUnit* u = battle->readUnit(heroes[i]->id);
            EXPECT_EQ(petSkillOf(u), c.petSkills[i]) << c.teamFight << " slot " << c.slots[i];
            if (u && u->unitHero && u->unitHero->roziviPetSkill) {
                EXPECT_TRUE(u->unitHero->roziviPetSkill->isPetSkill);
            }
        }
        // Ends this case's battle before the next one is created with the same hero ids.
        battle->dispose();
        battle.reset();
    }
    DesignInstance<RoziviContainer>::resetForTests();
}

TEST_F(BattleSetupTest, SpawnedMonstersGetANewMonsterRecordAndStandOnTheirLaneCentre) {
    addSpawn(block, 1);
    battle = BattleStage::create(team(1), inst, nullptr);
    run(40);
    size_t spawns = 0;
    // The sequence mixes record types, and the cast picks out the new-monster ones. Phantoms would
    // be counted too, so the total of 1 also says that the arena's phantom leaves no such record.
    for (const auto& r : battle->fightSequence().records())
        if (auto n = std::dynamic_pointer_cast<ResultInfoNewMonster>(r)) {
            ++spawns;
            if (!n->isPhantom) {
                EXPECT_EQ(n->monsterDataId, "m1");
            }
        }
    EXPECT_EQ(spawns, 1u);
    BattleUnit* m = battle->readUnit("0_0_0_0");
    ASSERT_TRUE(m);
    // The lane is worked out from the monster's own y, so the check holds for whichever lane it
    // came out on.
    EXPECT_DOUBLE_EQ(m->y(), battle->calculateLineCenterY(battle->calculateLine(m->y())));
}

TEST_F(BattleSetupTest, ThreeBlocksShowNumberedWavesThenTheFinal) {
    for (int b = 0; b < 2; ++b) {
        // Copies the block and then empties the copy's portal list, so the added blocks have no
        // enemies. The copy holds the same starting points, as these are shared pointers.
        auto next = std::make_shared<ArenaBlock>(*block);
        next->portalList.clear();
        inst->arenaBlocks.push_back(next);
    }
    battle = BattleStage::create(team(1), inst, nullptr);
    run(60);
    ASSERT_EQ(view->waves.size(), 1u);
    // The first of several blocks gets a counted banner; 0 is kept for the last block.
    EXPECT_EQ(view->waves[0], 1);
    // Block 0 has no enemies: it is won at its first frame; the switcher walks on to the next blocks.
    run(400);
    EXPECT_EQ(view->waves, (std::vector<int32_t>{1, 2, 0}));
    EXPECT_EQ(battle->blockIdx, 2);
}

// The lanes are 110 high. The upper edge belongs to the lane below it, so 109.99 is lane 1 and 110
// is lane 2. Heights outside the area go to the nearest lane: -5 to lane 1 and 900 to lane 3.
TEST_F(BattleSetupTest, LanesAndSafeEdges) {
    battle = std::make_shared<BattleStage>();
    battle->instData(inst);
    struct Case { double y; int lane; };
    for (Case c : {Case{0, 1}, Case{109.99, 1}, Case{110, 2}, Case{220, 3}, Case{-5, 1}, Case{900, 3}})
        EXPECT_EQ(battle->calculateLine(c.y), c.lane) << c.y;
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(battle->calculateLine(battle->calculateLineCenterY(n)), n);
    EXPECT_DOUBLE_EQ(battle->calculateLineTopY(2), 110);
    EXPECT_TRUE(battle->canChangeLine());
    // Changes the block that the stage already holds, so the answer has to follow the current type
    // and not one remembered from instData.
    block->blockType = BaseArenaBlock::BLOCK_TYPE_THREE_LINE;
    EXPECT_FALSE(battle->canChangeLine());
    EXPECT_DOUBLE_EQ(battle->getSafeX(-50), 0);
    // The furthest left edge is the area's width less the view's, 2000 - 1280 = 720, and 1500 is
    // pulled back to it. With false as second argument the area's limits are left out.
    EXPECT_DOUBLE_EQ(battle->getSafeX(1500), 2000 - 1280);
    EXPECT_DOUBLE_EQ(battle->getSafeX(-50, false), -50);
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// A scene whose unit layer stands 40 below the background, scaled by 2, with its own camera bound.
class OffsetView : public IStageView {
public:
    // Empty means that the scene sets no limit of its own. The stage asks for it again on each
    // getSafeX call, so a test can change it without building a new stage.
    std::optional<SceneBound> bound;
    // Has to stay the inverse of bgToUnitY: lanes are cut in background heights but asked for and
    // answered in unit heights.
    double unitToBgY(double y) const override { return y + 40; }
    double bgToUnitY(double y) const override { return y - 40; }
    double sceneWidth() const override { return 1000; }
    double sceneScale() const override { return 2; }
    std::optional<SceneBound> sceneBound() const override { return bound; }
};

TEST_F(BattleSetupTest, LanesAreCutInTheBackgroundAndTheSceneBoundsTheCameraLast) {
    auto offset = std::make_shared<OffsetView>();
    IStageView::install(offset);
    battle = std::make_shared<BattleStage>();
    battle->instData(inst);
    // Area 0..330 in the background: lanes start at unit heights -40, 70 and 180.
    struct Lane { double y; int lane; };
    // Unit height 70 is 110 in the background and opens lane 2, while 69.99 is 109.99 and still
    // lane 1.
    for (Lane c : {Lane{-40, 1}, Lane{69.99, 1}, Lane{70, 2}, Lane{180, 3}})
        EXPECT_EQ(battle->calculateLine(c.y), c.lane) << c.y;
    EXPECT_DOUBLE_EQ(battle->calculateLineTopY(2), 70);
    // The middle of lane 1 is 55 in the background, and 55 - 40 = 15 in the unit layer.
    EXPECT_DOUBLE_EQ(battle->calculateLineCenterY(1), 15);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(battle->calculateLine(battle->calculateLineCenterY(n)), n);

    // The area is 0..2000 at scale 2 (0..4000 on screen); the view is 1000 wide.
    struct Safe { std::optional<IStageView::SceneBound> bound; double x; bool keep; double out; };
    // Without a bound the right limit is 2000 * 2 - 1000 = 3000; with the bound 100 to 3000 it is
    // 3000 - 100 - 1000 = 1900. Passing false lifts the area's limits but not the scene's: -10
    // stays -10 without a bound and becomes 100 with one.
    const Safe cases[] = {
        {std::nullopt, -10, true, 0},
        {std::nullopt, 3500, true, 3000},
        {std::nullopt, -10, false, -10},
        {IStageView::SceneBound{100, 3000}, 50, true, 100},   // the scene's left edge wins over the area
        {IStageView::SceneBound{100, 3000}, 2500, true, 1900}, // and its right edge R - m - w
        {IStageView::SceneBound{100, 3000}, -10, false, 100},
    };
    for (const Safe& c : cases) {
        offset->bound = c.bound;
        EXPECT_DOUBLE_EQ(battle->getSafeX(c.x, c.keep), c.out) << c.x << (c.bound ? " with a scene bound" : "");
    }
}

// A team player whose allies have all died goes on as one ghost where the last of them fell; this player's ghost
// leads, another member's is that member's; a later block clears them.
TEST_F(BattleSetupTest, ATeamPlayerWhoseAlliesAllDiedGoesOnAsOneGhostUntilTheGhostsAreCleared) {
    // The ghost is built from this design, so it has to exist before the first ghost is made.
    heroDesign(BattleStage::GHOST_HERO_DATA_ID);
    auto me = std::make_shared<User>();
    me->id = "me";
    UserManager::instance().user = me;
    battle = std::make_shared<BattleStage>();
    battle->instData(inst);
    makeArena();
    battle->setTeamFight(true);
    // Adds an ally for the given owner. Units of other players are marked as team members and take
    // seat 1; the local player's take seat 0.
    auto owned = [&](const std::string& id, const std::string& owner, double x) -> BattleUnit& {
        auto h = fighter("allyHero", 1000);
        h->teamOwerId = owner;
        h->isTeamMember = owner != "me";
        h->battleTeamSeat = owner == "me" ? 0 : 1;
        return addUnit(id, BattleUnit::UNIT_GROUP_LEFT, h, x);
    };
    // Puts a unit into the dead state by hand, without running any damage. The timestamp settles
    // who fell last.
    auto kill = [](BattleUnit& u, int64_t at) {
        u.unitHero->hp = 0;
        u.markDeadCalled = true;
        u.markDeadTimestamp = at;
    };
    BattleUnit& first = owned("a", "me", 300);
    BattleUnit& last = owned("b", "me", 420);
    BattleUnit& theirs = owned("c", "friend", 600);
    last.setY(120);
    test::LogCapture log;

    kill(first, 5);
    battle->createGhostUnit("me");
    EXPECT_TRUE(battle->teamGhosts().empty()) << "b still fights";
    // b falls at 9, after a at 5, so the ghost belongs at b's 420 and not at a's 300. c is still
    // alive here, which must not hold the ghost back, because it has another owner.
    kill(last, 9);
    battle->createGhostUnit("me");
    BattleUnit* ghost = battle->readUnit("ghost_me");
    ASSERT_TRUE(ghost);
    EXPECT_TRUE(ghost->isActor);
    EXPECT_TRUE(ghost->unitHero->isGhost);
    EXPECT_TRUE(ghost->unitHero->onStage);
    EXPECT_EQ(ghost->unitHero->tcSlotsIdx(), BattleStage::GHOST_BATTLE_INDEX);
    EXPECT_FALSE(ghost->unitHero->isTeamMember());
    EXPECT_EQ(std::make_pair(ghost->x(), ghost->y()), std::make_pair(420.0, 120.0)) << "where the last ally fell";
    EXPECT_EQ(arena().manualLeaderId(), "ghost_me");

    battle->createGhostUnit("me");
    EXPECT_TRUE(log.has("ghost_me已经变过一次鬼魂了，为什么还要变一次？！！！"));
    EXPECT_EQ(battle->teamGhosts().size(), 1u);

    kill(theirs, 12);
    battle->createGhostUnit("friend");
    BattleUnit* other = battle->readUnit("ghost_friend");
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->unitHero->isTeamMember());
    EXPECT_EQ(arena().manualLeaderId(), "ghost_me") << "another member's ghost does not lead here";

    // Clearing takes the ghosts out of the units as well as out of the ghost list, and it resets
    // the manual leader, which would otherwise name a unit that is gone.
    battle->clearGhostUnits();
    EXPECT_EQ(battle->readUnit("ghost_me"), nullptr);
    EXPECT_EQ(battle->readUnit("ghost_friend"), nullptr);
    EXPECT_TRUE(battle->teamGhosts().empty());
    EXPECT_EQ(arena().manualLeaderId(), "");
    UserManager::instance().resetForTests();
}

}  // namespace
}  // namespace vt
