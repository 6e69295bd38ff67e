/*
 * Checks what a battle unit asks of its display and when: actions, path and target effects, kicks,
 * freezing, buff clips, bars, labels, companions and portraits. The unit under test runs its real
 * rules while RecordingView stands in for the drawing side and writes down each request it gets.
 * Nothing finishes by itself here: loading ends when a test calls the stored callback, actions end
 * when it calls onActionCompleted, and time passes through step(), one frame of 1/30 s. Random
 * numbers are queued with randoms(), so distances and angles can be worked out exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/flow/stage/Monster.h"
#include "core/base/CoreConstant.h"
#include "display/text/ColorUtil.h"
#include "support/BattleRulesFixture.h"
#include "support/LogCapture.h"

using namespace vt;
using namespace vt::test;

namespace {
using P = UnitHero;
using Place = IBattleUnitView::BuffClipPlace;

// Records what the unit asks of its display; shows every action and effect unless told otherwise.
struct RecordingView : IBattleUnitView {
    // Set to true to make the unit wait for its textures: actions asked for in the meantime are
    // held back until texturesDone is called.
    bool frameClips = false;
    // The callback is kept instead of being run, so a test can act while loading is still going on
    // and then decide when it ends. It is empty until loadTextures is called, hence the checks on
    // it before the call.
    Done texturesDone;
    std::vector<std::string> played, removed, casterFx;
    // Length of the path effect in frames. The unit passes it on as the delay of the clips at the
    // target, so 10 here makes addDelay 10; 0 still plays a path.
    int32_t pathFrames = -1;
    bool targetFx = false, targetShake = false;
    struct Path { double toX, toY; };
    std::vector<Path> paths;
    struct Target { double x, y; int32_t addDelay; };
    std::vector<Target> targets;
    // Filled only while targetShake is true, since the method reports false and records nothing
    // otherwise.
    std::vector<int32_t> shakenAfter;
    bool buffArt = true;
    struct Clip { int32_t id, type; Place place; double offsetY, scale; };
    std::vector<Clip> clips;
    std::vector<int32_t> clipsRemoved;
    std::optional<HpBarStyle> bar;
    std::optional<NameLabel> label;
    CompanionPlaces places;
    int freezes = 0, defreezes = 0;
    std::vector<double> hitFx;

    bool usesFrameClips() const override { return frameClips; }
    void loadTextures(Done done) override { texturesDone = std::move(done); }
    double refHeight() const override { return 120; }
    bool playAction(const std::string& code, bool) override {
        played.push_back(code);
        return true;
    }
    void removeCurrAction(const std::string& code) override { removed.push_back(code); }
    bool startCasterEffects(const std::string& act, const std::string&) override {
        casterFx.push_back(act);
        return false;
    }
    bool hasDescription(const std::string&) const override { return true; }
    int32_t pathEffectFrames(const std::string&, const std::string&) const override { return pathFrames; }
    void playPathEffect(const std::string&, const std::string&, double, double, double x, double y) override {
        paths.push_back({x, y});
    }
    bool hasTargetEffect(const std::string&, const std::string&) const override { return targetFx; }
    void playTargetEffect(const std::string&, const std::string&, double x, double y, int32_t d) override {
        targets.push_back({x, y, d});
    }
    bool playTargetScreenShake(const std::string&, const std::string&, int32_t d) override {
        if (targetShake) shakenAfter.push_back(d);
        return targetShake;
    }
    void freeze() override { ++freezes; }
    void defreeze() override { ++defreezes; }
    // One spark appends two numbers, angle first and height second, so a test with a single hit
    // expects a size of 2.
    void playHitFx(bool, double angle, double height, bool) override {
        hitFx.push_back(angle);
        hitFx.push_back(height);
    }
    bool hasBuffClip(int32_t, bool) const override { return buffArt; }
    void showBuffClip(int32_t id, int32_t type, bool, Place place, double offsetY, double scale) override {
        clips.push_back({id, type, place, offsetY, scale});
    }
    void removeBuffClip(int32_t id) override { clipsRemoved.push_back(id); }
    // The label pointer is null for a unit without a name. In that case label keeps its former
    // value, which is empty on a fresh view.
    void buildBars(const HpBarStyle& b, const NameLabel* l) override {
        bar = b;
        if (l) label = *l;
    }
    // The four sizes are 0 until buildBars has run. After that the bar takes its width from the
    // style and is 10 high, and the label holder is 60 x 20; the companion positions are computed
    // from these numbers.
    double hpBarWidth() const override { return bar ? bar->width : 0; }
    double hpBarHeight() const override { return bar ? 10 : 0; }
    double nameHolderWidth() const override { return label ? 60 : 0; }
    double nameHolderHeight() const override { return label ? 20 : 0; }
    void placeCompanions(const CompanionPlaces& p) override { places = p; }
    struct Markers { bool box; double w, h; };
    std::vector<Markers> markers;
    void showDevelopmentMarkers(bool box, double w, double h) override { markers.push_back({box, w, h}); }
    bool portraitArt = false;
    std::vector<std::string> portraitsAsked;
    Done portraitDone;
    bool hasPortrait(const std::string&) const override { return portraitArt; }
    void loadPortrait(const std::string& res, Done done) override {
        portraitsAsked.push_back(res);
        portraitDone = std::move(done);
    }
    bool pet = false;
    int petEffects = 0;
    bool hasPet() const override { return pet; }
    void playPetEffect() override { ++petEffects; }
};

// A stage whose fight can be switched on and off and which lists the times passed to
// releaseChangingLeader, so a test can count the releases.
class LeaderLockStage : public FakeBattleStage {
public:
    bool fighting = true;
    std::vector<int32_t> releases;
    bool fightRunning() const override { return fighting; }
    void releaseChangingLeader(int32_t ms) override { releases.push_back(ms); }
};

class BattleUnitEffectsTest : public BattleRulesTest {
protected:
    // Gives the unit a fresh RecordingView and puts it at (100, 55), the start the distance checks
    // count from. The member view is replaced on each call and so belongs to the latest unit; a
    // test that needs an earlier one must copy the pointer first.
    BattleUnit& viewed(const std::string& id, int32_t group = 1, HeroPtr h = nullptr) {
        if (!h) h = hero("h", {{P::PROP_HP_MAX, 1000}});
        auto& u = unit(id, group, h, false);
        view = std::make_shared<RecordingView>();
        u.view = view;
        u.setX(100);
        u.setY(55);
        return u;
    }
    std::shared_ptr<RecordingView> view;
};
}  // namespace

// While textures load, a new request takes the place of the waiting one, together with its
// callback. So "01" is neither shown nor called back, and the current action stays "00" until the
// textures arrive.
TEST_F(BattleUnitEffectsTest, OnlyTheLastActionAskedWhileTexturesLoadIsPlayedWhenTheyArrive) {
    auto& u = viewed("u");
    view->frameClips = true;
    bool cbDone = false, loaded = false;
    u.loadTextures([&] { loaded = true; });
    int firstCalls = 0;
    u.playAction("01", [&] { ++firstCalls; });
    u.playAction("11", [&] { cbDone = true; });
    EXPECT_TRUE(view->played.empty());
    EXPECT_EQ(u.currAction(), "00");
    ASSERT_TRUE(view->texturesDone);
    view->texturesDone();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(view->played, std::vector<std::string>{"11"});
    // The recording view reports no endings, so the test does it. Ending "11" runs the callback
    // that waited with it and puts the unit back to standing, "01".
    u.onActionCompleted("11");
    EXPECT_TRUE(cbDone);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(u.currAction(), "01");
}

// The codes "00" and "28" go to startCasterEffects but not to the view's playAction. The running
// "01" therefore stays current, and as no action of their own can end, the callback is not run.
TEST_F(BattleUnitEffectsTest, EffectOnlyActionsLeaveTheCurrentActionAndCallNothingBack) {
    for (const char* code : {"00", "28"}) {
        auto& u = viewed(std::string("u") + code);
        u.playAction("01");
        bool called = false;
        u.playAction(code, {}, [&] { called = true; });
        EXPECT_EQ(u.currAction(), "01") << code;
        EXPECT_EQ(view->casterFx.back(), code);
        EXPECT_EQ(view->played, std::vector<std::string>{"01"}) << code;
        EXPECT_FALSE(called) << code;
    }
}

TEST_F(BattleUnitEffectsTest, PathAndTargetClips) {
    auto& caster = viewed("c");
    // The copy keeps the caster's view under a name of its own, apart from the shared member that
    // viewed() overwrites.
    auto rv = view;
    auto& a = unit("a", 2, hero("h", {{P::PROP_HP_MAX, 10}}), false);
    auto& b = unit("b", 2, hero("h", {{P::PROP_HP_MAX, 10}}), false);
    a.setX(400);
    a.setY(55);
    b.setX(500);
    b.setY(165);
    rv->pathFrames = 10;
    rv->targetFx = true;
    rv->targetShake = true;

    caster.playActiveFrameEffects("13", {&a, &b}, "default", true, false);
    ASSERT_EQ(rv->paths.size(), 1u) << "multiple false: only the first target";
    ASSERT_EQ(rv->targets.size(), 1u);
    EXPECT_EQ(rv->targets[0].addDelay, 10) << "target clips wait for the path's frames";
    EXPECT_EQ(rv->shakenAfter, std::vector<int32_t>{10});
    EXPECT_TRUE(caster.shaking());

    // With multiple true both targets get a path and a target clip, so the counts rise from 1 to 1
    // + 2 = 3.
    caster.playActiveFrameEffects("13", {&a, &b}, "default", true, true);
    EXPECT_EQ(rv->paths.size(), 3u);
    EXPECT_EQ(rv->targets.size(), 3u);

    // Without targets: toward the last one while it is in the arena, else toward where it was.
    b.setX(520);
    caster.playActiveFrameEffects("13", {}, "default", true, true);
    EXPECT_DOUBLE_EQ(rv->paths.back().toX, 520);
    EXPECT_DOUBLE_EQ(rv->targets.back().x, 520);
    // Once b is out of the arena its present place, 900, no longer counts. The stored place is
    // 500, from the call that named b as a target; the call without targets that followed b to 520
    // did not renew it.
    stage.units.erase("b");
    b.setX(900);
    caster.playActiveFrameEffects("13", {}, "default", true, true);
    EXPECT_DOUBLE_EQ(rv->paths.back().toX, 500) << "the last path position, taken when it was aimed at";
    EXPECT_DOUBLE_EQ(rv->targets.back().x, 500);
    EXPECT_DOUBLE_EQ(rv->targets.back().y, 165);
}

// The last argument of playAction delays the effects by 3 frames. After 2 steps there is no path
// yet, after 4 there is exactly one, so the effect does not repeat either. The test allows either
// frame 3 or frame 4.
TEST_F(BattleUnitEffectsTest, ActiveFrameEffectsWaitTheirDelayInFrames) {
    auto& caster = viewed("c");
    auto& a = unit("a", 2, hero("h", {{P::PROP_HP_MAX, 10}}), false);
    view->pathFrames = 0;
    caster.playAction("13", {&a}, nullptr, true, 3);
    EXPECT_TRUE(view->paths.empty());
    step(2);
    EXPECT_TRUE(view->paths.empty());
    step(2);
    EXPECT_EQ(view->paths.size(), 1u);
}

// Speeds are in pixels per second and negative y points up. At 30 frames a second, 300 moves the
// unit 10 px sideways per step, while -300 lifts layerUnitY above its rest height of 0. The
// sideways movement stops when the unit lands.
TEST_F(BattleUnitEffectsTest, KickBounceMovesXAndComesBackToRest) {
    auto& u = viewed("u");
    u.playActionBeHit(false, 0, 300, -300);
    EXPECT_EQ(u.currAction(), "04");
    EXPECT_TRUE(u.kickBouncing());
    step(2);
    EXPECT_LT(u.layerUnitY(), 0) << "thrown up";
    step(20);
    EXPECT_FALSE(u.kickBouncing());
    EXPECT_DOUBLE_EQ(u.layerUnitY(), 0);
    // Five or six steps of 10 px before it lands (the last one hangs on rounding at the rest height).
    EXPECT_GE(u.x(), 150 - 1e-9);
    EXPECT_LE(u.x(), 160 + 1e-9);
    // std::remainder measures the distance to the nearest multiple of 10. A sum just below a
    // multiple gives a tiny negative number, which passes, where fmod would give almost 10 and
    // fail.
    EXPECT_NEAR(std::remainder(u.x() - 100, 10), 0, 1e-9);
}

// The second kick arrives while the first is still in the air. The speeds add up to 300 + 300 =
// 600 px a second, or 20 px a step, but the bounce first stands still for five frames.
TEST_F(BattleUnitEffectsTest, ASecondKickAddsItsSpeedsAndHoldsTheBounceFiveFrames) {
    auto& u = viewed("u");
    u.playActionBeHit(false, 0, 300, -300);
    step(1);
    u.playActionBeHit(false, 0, 300, -300);
    // Read after the second kick, so the 10 px of the first step are already in it and the later
    // differences hold nothing but movement after the hit stop.
    const double held = u.x();
    step(4);
    EXPECT_DOUBLE_EQ(u.x(), held) << "the hit stop";
    // Together with the 4 steps before, this makes 7 frames, which is past the five held ones, so
    // the unit must have moved on.
    step(3);
    EXPECT_GT(u.x(), held);
    EXPECT_NEAR(std::remainder(u.x() - held, 20), 0, 1e-9) << "both kicks' speeds";
}

// A hit on a dead unit takes the strike-out "06" instead of the hit reaction "04", and its kick
// speeds are not used. With dieOut set as well, the unit counts as gone and asks nothing of its
// display.
TEST_F(BattleUnitEffectsTest, ADeadUnitHitFliesBackAndAGoneOneShowsNothing) {
    auto& u = viewed("u");
    // The draw of 0.5 gives 100 + int(0.5 x 101) = 150 px, so the flight ends at 250. From the
    // usual start of 100 it would run below 0.
    u.setX(400);
    u.unitHero->hp = 0;
    randoms({0.5});
    u.playActionBeHit(false, 0, 300, -300);
    EXPECT_EQ(u.currAction(), "06");
    EXPECT_FALSE(u.kickBouncing()) << "a dead unit is struck out, never kicked";
    step(20);
    EXPECT_NEAR(u.x(), 400 - 150, 1e-9) << "randomInt(100, 200) with 0.5, flown away from its facing";

    auto& g = viewed("g");
    g.unitHero->hp = 0;
    g.setDieOut(true);
    g.playActionBeHit(true, 100);
    EXPECT_TRUE(view->played.empty());
}

TEST_F(BattleUnitEffectsTest, FreezeHoldsTheWalkAndTheBounce) {
    // A speed of 300 makes 10 px a step, so the 900 px to the goal are far from done after the few
    // steps taken here; a unit that stands still does so because of the freeze and not because it
    // has arrived.
    heroDesign("h")->moveSpeed = 300;
    auto& u = viewed("u");
    auto root = gpu::Sprite::create();
    // A unit without a parent on the display refuses moveTo with a log line, so it has to be added
    // to a sprite before it can walk.
    root->addChild(std::static_pointer_cast<gpu::DisplayObject>(u.shared_from_this()));
    u.moveTo(1000, 55);
    step(2);
    const double walked = u.x();
    EXPECT_GT(walked, 100);
    u.freezeActionAndEffect();
    step(5);
    EXPECT_DOUBLE_EQ(u.x(), walked);
    EXPECT_EQ(view->freezes, 1);
    u.defreezeActionAndEffect();
    step(1);
    EXPECT_GT(u.x(), walked);
    EXPECT_EQ(view->defreezes, 1);
}

// The unit draws both random numbers before it matters whether a view exists. If a headless battle
// skipped them, the later draws would shift and the two kinds of battle would run differently from
// the same random sequence.
TEST_F(BattleUnitEffectsTest, HitSparkTakesItsDrawsEvenHeadless) {
    auto& u = unit("u", 2, hero("h", {{P::PROP_HP_MAX, 10}}), false);
    randoms({0.25, 0.5});
    u.playHitFx();
    EXPECT_EQ(draws, 2) << "angle and height, so drawn and headless battles draw alike";
    auto& v = viewed("v");
    // The angle for 0.5 is half of pi. The height for 0.0 is the low end of its range, 0.2 x 120 =
    // 24.
    randoms({0.5, 0.0});
    v.playHitFx();
    ASSERT_EQ(view->hitFx.size(), 2u);
    EXPECT_NEAR(view->hitFx[0], M_PI / 2, 1e-12);
    EXPECT_NEAR(view->hitFx[1], 0.2 * 120, 1e-9) << "0.2 to 0.7 of the reference height";
}

// Replacing the come-out "11" with another action makes an ally release the lock with 100 ms. The
// count must stay at 1 in the two later cases: an ally while the fight is stopped, and a unit of
// group 2 while it runs.
TEST_F(BattleUnitEffectsTest, AnAllysComeOutReleasesTheLeaderLockWhenReplacedDuringAFight) {
    LeaderLockStage lockStage;
    auto& u = viewed("u");
    u.battleStg = &lockStage;
    u.playAction("11");
    u.playAction("01");
    EXPECT_EQ(lockStage.releases, std::vector<int32_t>{100});
    lockStage.fighting = false;
    u.playAction("11");
    u.playAction("01");
    EXPECT_EQ(lockStage.releases.size(), 1u) << "not while the fight does not run";
    auto& e = viewed("e", 2);
    e.battleStg = &lockStage;
    lockStage.fighting = true;
    e.playAction("11");
    e.playAction("01");
    EXPECT_EQ(lockStage.releases.size(), 1u) << "only allies hold the lock";
    // lockStage is a local of this test while the units belong to the fixture, so they get the
    // fixture's stage back before their pointers would outlive the object.
    u.battleStg = &stage;
    e.battleStg = &stage;
}

// --- buff clips

TEST_F(BattleUnitEffectsTest, BuffClipsByTypeAndTheirSharing) {
    // One row per buff type. The two flags are separate because sharing does not decide what a
    // removal does: type 310 shows one clip for two buffs, yet loses it when the first buff goes,
    // while 301 keeps it until the second goes too.
    struct Case {
        int32_t type;
        Place place;
        bool shared;      // a second buff of the type shows no second clip
        bool keptOnRemove;  // removing one of two keeps the clip
    };
    const Case cases[] = {
        {301, Place::OverHeadLoop, true, true},  {310, Place::OverHeadLoop, true, false},
        {3, Place::OverHeadOnce, false, false},  {107, Place::OverHeadOnce, false, false},
        {102, Place::FeetScaled, true, true},    {101, Place::FeetScaled, true, false},
        {350, Place::FeetUnscaled, true, true},  {308, Place::Aura, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto& u = viewed("u" + std::to_string(c.type));
        auto b1 = std::make_shared<UnitBuffEffect>(0, UnitBuffEffect::nextUuid(), &u);
        b1->buffEffectData = buffData(c.type);
        // Both buffs must be on the unit at once for the sharing to show. A buff of the same skill
        // and type would replace the first one unless canOverwrite is set; the different skill ids
        // below keep them apart as well.
        b1->buffEffectData->canOverwrite = true;
        b1->skillDataId = "s1";
        auto b2 = std::make_shared<UnitBuffEffect>(0, UnitBuffEffect::nextUuid(), &u);
        b2->buffEffectData = b1->buffEffectData;
        b2->skillDataId = "s2";
        u.addBuff(b1);
        u.addBuff(b2);
        ASSERT_FALSE(view->clips.empty());
        EXPECT_EQ(view->clips[0].place, c.place);
        EXPECT_EQ(view->clips.size(), c.shared ? 1u : 2u);
        u.removeBuff(b1->uuid());
        // For types 3 and 107 each buff has its own clip, so removing b1 takes one away at once.
        // For 301 nothing is removed yet, as b2 still needs the clip. After b2 no clip id may be
        // left for any type.
        EXPECT_EQ(view->clipsRemoved.empty(), c.keptOnRemove);
        u.removeBuff(b2->uuid());
        EXPECT_TRUE(u.buffClipIds().empty());
    }
}

// The unit's scale of 2 and the reference height of 120 give 240. An over-head clip is raised by
// that amount, a feet clip is scaled by 240 / 230, about 1.04, and an aura by 240 / 155, about
// 1.55. The clips are read in the order the buffs were added.
TEST_F(BattleUnitEffectsTest, BuffClipPlacementScalesWithTheReferenceHeight) {
    auto& u = viewed("u");
    u.scaleFactor = 2;
    for (int32_t type : {301, 102, 308}) {
        auto b = std::make_shared<UnitBuffEffect>(0, UnitBuffEffect::nextUuid(), &u);
        b->buffEffectData = buffData(type);
        b->skillDataId = "s" + std::to_string(type);
        u.addBuff(b);
    }
    ASSERT_EQ(view->clips.size(), 3u);
    EXPECT_DOUBLE_EQ(view->clips[0].offsetY, -2 * 120.0) << "above the head";
    EXPECT_DOUBLE_EQ(view->clips[1].scale, 2 * 120.0 / 230);
    EXPECT_DOUBLE_EQ(view->clips[2].scale, 2 * 120.0 / 155);
}

// Two different reasons lead to no clip and each has its own log text. Types 21 and 22 show
// nothing although the view has art, and the line for 21 is checked; type 301 has a place, but
// here the view reports no art for it.
TEST_F(BattleUnitEffectsTest, BuffsWithoutAClipOrAPlaceShowNoneAndSayWhy) {
    LogCapture log;
    auto& u = viewed("u");
    for (int32_t type : {21, 22}) {
        auto b = std::make_shared<UnitBuffEffect>(0, UnitBuffEffect::nextUuid(), &u);
        b->buffEffectData = buffData(type);
        b->skillDataId = "s" + std::to_string(type);
        u.addBuff(b);
    }
    EXPECT_TRUE(view->clips.empty());
    EXPECT_TRUE(log.has("暂时未能处理的buff动画，buffType：21"));
    view->buffArt = false;
    auto b = std::make_shared<UnitBuffEffect>(0, UnitBuffEffect::nextUuid(), &u);
    b->buffEffectData = buffData(301);
    u.addBuff(b);
    EXPECT_TRUE(view->clips.empty());
    EXPECT_TRUE(log.has("buffType: 301，还没有动画特效，无法播放！"));
}

// --- bars, labels and companions

TEST_F(BattleUnitEffectsTest, HpBarAndNameLabelByKindOfUnit) {
    auto heroes = HeroContainer::instance();
    // Maps 0 to quality 1, so a hero of design "h" finds its name in qualityDatas[1]. That is
    // where the label of the two hero rows comes from; the monster rows use the name in
    // MonsterData.
    heroes->options->strengthenQuqlity = {{0, 1}};
    auto d = heroDesign("h");
    auto q = std::make_shared<HeroQualityData>();
    q->name = "剑士";
    q->resId = "blade";
    d->qualityDatas[1] = q;
    // Expected bar and label for each kind of unit. An enemy hero shares the fill and the width of
    // 101 with a boss and gets a prefix before its name; a plain monster has a bar that is not
    // shown from the start.
    struct Case {
        const char* what;
        bool monster, boss, allyNpc, guide;
        const char* name;
        int32_t group;
        const char* fill;
        double width;
        bool shown;
        const char* label;  // null: none
    };
    const Case cases[] = {
        {"boss", true, true, false, false, "龙", 2, "bossblood", 101, true, "龙"},
        {"allied npc", true, false, true, false, "村民", 1, "npcblood", 81, true, "村民"},
        {"tutorial npc", true, false, false, true, "向导", 1, "heroblood", 81, true, "向导"},
        {"monster", true, false, false, false, "狼", 2, "monsterblood", 81, false, "狼"},
        {"nameless monster", true, false, false, false, "", 2, "monsterblood", 81, false, nullptr},
        {"ally hero", false, false, false, false, nullptr, 1, "heroblood", 81, true, "剑士"},
        {"enemy hero", false, false, false, false, nullptr, 2, "bossblood", 101, true, "敌·剑士"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeroPtr h;
        if (c.monster) {
            auto md = std::make_shared<MonsterData>();
            md->isBoss = c.boss;
            md->name = c.name;
            auto m = std::make_shared<Monster>(md);
            m->isAllyNpc = c.allyNpc;
            m->isGuideFightNpc = c.guide;
            h = m;
        } else {
            h = std::make_shared<Hero>();
        }
        h->dataId = "h";
        h->attributes = {{P::PROP_HP_MAX, 10}};
        auto& u = unit(std::string("u") + c.what, c.group, h, false);
        auto v = std::make_shared<RecordingView>();
        u.view = v;
        // The second argument turns the interface parts on, and the bars are built during this
        // call. The view therefore has to be set before it.
        u.recordUnitProps(h, true);
        ASSERT_TRUE(v->bar);
        EXPECT_EQ(v->bar->fill, c.fill);
        EXPECT_DOUBLE_EQ(v->bar->width, c.width);
        EXPECT_EQ(v->bar->shownFromStart, c.shown);
        // A monster with an empty name still gets its bar, but a null label is handed to
        // buildBars.
        if (!c.label) {
            EXPECT_FALSE(v->label);
            continue;
        }
        ASSERT_TRUE(v->label);
        EXPECT_EQ(v->label->text, c.label);
        if (c.boss) {
            EXPECT_EQ(v->label->colors, ColorUtil::red());
        }
    }
}

// NO_FIGURE as the resource id switches off the display parts even though the interface is asked
// for and a view is present. Type 301 is used because it does show a clip on a unit with a figure.
TEST_F(BattleUnitEffectsTest, AUnitWithoutAFigureGetsNoBarsAndNoBuffClips) {
    auto heroes = HeroContainer::instance();
    heroes->options->strengthenQuqlity = {{0, 1}};
    auto q = std::make_shared<HeroQualityData>();
    q->resId = HeroQualityData::NO_FIGURE;
    heroDesign("ghost")->qualityDatas[1] = q;
    auto h = hero("ghost", {{P::PROP_HP_MAX, 10}});
    auto& u = unit("g", 1, h, false);
    auto v = std::make_shared<RecordingView>();
    u.view = v;
    u.recordUnitProps(h, true);
    EXPECT_FALSE(v->bar);
    auto b = std::make_shared<UnitBuffEffect>(0, UnitBuffEffect::nextUuid(), &u);
    b->buffEffectData = buffData(301);
    u.addBuff(b);
    EXPECT_TRUE(v->clips.empty());
}

TEST_F(BattleUnitEffectsTest, CompanionsFollowTheUnit) {
    auto h = hero("h", {{P::PROP_HP_MAX, 10}});
    auto& u = unit("u", 1, h, false);
    auto v = std::make_shared<RecordingView>();
    u.view = v;
    u.recordUnitProps(h, true);  // bar 81 x 10, label holder 60 x 20; reference height 120
    u.setUiEmoji(gpu::Sprite::create());
    u.setUiTextBubble(gpu::Sprite::create());
    u.setX(300);
    u.setY(200);
    // A reference into the view, so each later read sees the newest positions. At (300, 200) the
    // bar lies at (259.5, 70), the label at (270, 50), the emoji at y 70, the bubble at y 120 and
    // the pet at (150, 182).
    const auto& p = v->places;
    EXPECT_DOUBLE_EQ(p.barX, 300 - 81 / 2.0);
    EXPECT_DOUBLE_EQ(p.barY, 200 - 120 - 10);
    EXPECT_DOUBLE_EQ(p.labelX, 300 - 30);
    EXPECT_DOUBLE_EQ(p.labelY, 200 - 120 - 20 - 10);
    EXPECT_DOUBLE_EQ(u.uiEmoji()->y(), p.barY) << "the emoji sits at the bar's top edge";
    EXPECT_DOUBLE_EQ(u.uiTextBubble()->y(), p.barY + 50);
    EXPECT_DOUBLE_EQ(u.uiEmoji()->x(), 300);
    EXPECT_DOUBLE_EQ(p.petX, 300 - 150) << "a companion keeps behind its unit";
    EXPECT_DOUBLE_EQ(p.petY, 200 - 120 * 0.15);
    u.changeDirection(BattleUnit::DIRECTION_LEFT);
    u.setX(300);
    EXPECT_DOUBLE_EQ(v->places.petX, 300 + 150);
    // The bounce offset is added to the bar's height: 70 - 15 = 55, while the unit's own y stays
    // 200.
    u.setLayerUnitY(-15);
    EXPECT_DOUBLE_EQ(v->places.barY, 200 - 120 - 10 - 15) << "the bounce lifts the bar with the unit";
    u.setUiEmoji(nullptr);
    EXPECT_FALSE(u.uiEmoji());
}

// The unit takes the answer of the view's hasPet as the truth. As that stays false, the second
// createPet is not seen as a repeat and logs no warning.
TEST_F(BattleUnitEffectsTest, NoPetCompanionIsEverAttached) {
    LogCapture log;
    auto& u = viewed("u");
    u.createPet("pet_fox");
    u.createPet("pet_fox");
    EXPECT_FALSE(u.hasPet());
    EXPECT_FALSE(log.has("已经创建过灵兽单位了"));
}

TEST_F(BattleUnitEffectsTest, AGivenCompanionPlaysItsSkillOnlyOnStageAndIsNotMadeTwice) {
    LogCapture log;
    auto& u = viewed("u");
    // With the view reporting a pet, even the first createPet call counts as a repeat and is
    // refused with the log line.
    view->pet = true;
    u.createPet("pet_fox");
    EXPECT_TRUE(log.has("已经创建过灵兽单位了，不要再次创建！ resId: pet_fox"));
    u.playPetEffect();
    EXPECT_EQ(view->petEffects, 1);
    u.unitHero->onStage = false;
    u.playPetEffect();
    EXPECT_EQ(view->petEffects, 1);
}

// A bust is asked for when three things hold together: the unit is in group 1, it is not an actor,
// and the view has the art. Then the order is textures, portrait, report; in the other rows the
// report comes straight after the textures.
TEST_F(BattleUnitEffectsTest, AnAllysBustIsLoadedBeforeItsTexturesAreReported) {
    struct Case { int32_t group; bool actor; bool art; bool asked; };
    for (const Case c : {Case{1, false, true, true}, Case{2, false, true, false}, Case{1, true, true, false},
                         Case{1, false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.group) + (c.actor ? " actor" : "") + (c.art ? " art" : ""));
        auto h = hero("h", {{P::PROP_HP_MAX, 10}});
        // The actor flag is an argument of create, so the unit is set up by hand here: stage,
        // group and hero first, then the view, and dispose at the end of the row.
        auto u = BattleUnit::create("p" + std::to_string(units.size()), c.actor);
        u->battleStg = &stage;
        u->group = c.group;
        u->recordUnitProps(h, false);
        auto v = std::make_shared<RecordingView>();
        v->portraitArt = c.art;
        u->view = v;
        bool reported = false;
        u->loadTextures([&] { reported = true; });
        ASSERT_TRUE(v->texturesDone);
        v->texturesDone();
        EXPECT_EQ(!v->portraitsAsked.empty(), c.asked);
        EXPECT_EQ(reported, !c.asked) << "an ally with a bust reports once the bust is in";
        if (c.asked) {
            v->portraitDone();
            EXPECT_TRUE(reported);
            EXPECT_TRUE(u->hasPortrait());
        }
        u->dispose();
    }
}

TEST_F(BattleUnitEffectsTest, DevelopmentModeMarksTheUnitsPointAndItsReferenceBox) {
    // These flags are global to the test program, so their values are kept here and written back
    // after the loop.
    const bool dev = CoreConstant::DEVELOPMENT_MODE, detail = CoreConstant::DEVELOPMENT_BATTLE_SCENE_DETAIL_MODE;
    // The detail flag alone shows nothing, development mode alone gives a marker without a box,
    // and both together give one with a box. Without the interface there is no marker even with
    // both on. The expected height is 330 / 3 - 8 = 102.
    struct Case { bool dev, detail, initUI; size_t markers; bool box; };
    for (const Case c : {Case{false, true, true, 0, false}, Case{true, false, true, 1, false}, Case{true, true, true, 1, true},
                         Case{true, true, false, 0, false}}) {
        CoreConstant::DEVELOPMENT_MODE = c.dev;
        CoreConstant::DEVELOPMENT_BATTLE_SCENE_DETAIL_MODE = c.detail;
        HeroContainer::instance()->options->strengthenQuqlity = {{0, 1}};
        auto q = std::make_shared<HeroQualityData>();
        q->resId = "blade";
        heroDesign("marked")->qualityDatas[1] = q;
        auto h = hero("marked", {{P::PROP_HP_MAX, 10}});
        auto& u = unit("m" + std::to_string(units.size()), 1, h, false);
        auto v = std::make_shared<RecordingView>();
        u.view = v;
        u.recordUnitProps(h, c.initUI);
        u.init();
        ASSERT_EQ(v->markers.size(), c.markers) << c.dev << c.detail << c.initUI;
        if (c.markers) {
            EXPECT_EQ(v->markers[0].box, c.box);
            EXPECT_DOUBLE_EQ(v->markers[0].w, 100) << "the reference width without art";
            EXPECT_DOUBLE_EQ(v->markers[0].h, 330.0 / 3 - 8);
        }
    }
    CoreConstant::DEVELOPMENT_MODE = dev;
    CoreConstant::DEVELOPMENT_BATTLE_SCENE_DETAIL_MODE = detail;
}

TEST_F(BattleUnitEffectsTest, LeavingTheDisplayTakesTheCompanionsAlong) {
    auto& u = viewed("u");
    // The bubble hangs under a different sprite than the unit, so it would stay on the display if
    // removing the unit did not take it off as well.
    auto scene = gpu::Sprite::create(), top = gpu::Sprite::create();
    scene->addChild(std::static_pointer_cast<gpu::DisplayObject>(u.shared_from_this()));
    auto bubble = gpu::Sprite::create();
    top->addChild(bubble);
    u.setUiTextBubble(bubble);
    u.removeFromParent();
    EXPECT_FALSE(u.parent());
    EXPECT_FALSE(bubble->parent());
    EXPECT_EQ(u.uiTextBubble(), bubble) << "kept while the unit is not released";
    EXPECT_FALSE(u.isDisposed());
    // Passing true also releases the unit: it is disposed and lets go of its bubble, whereas the
    // plain removal above leaves both usable.
    u.removeFromParent(true);
    EXPECT_TRUE(u.isDisposed());
    EXPECT_FALSE(u.uiTextBubble());
}
