// A drawn unit's actions and their effects: frame-clip figures built once and kept, the action's sound, caster
// clips on the unit (one kept on the scene after its come-out), top clips, path clips that arrive in their frame
// length with the target clips after them, the screen shake and the one-at-a-time black screen, flashscreen and
// time slow, and what a freeze holds or ends.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "app/base/Constant.h"
#include "app/sound/SoundManager.h"
#include "battle/rules/BattleUnit.h"
#include "battle/rules/UnitHero.h"
#include "battle/view/BattleScene.h"
#include "battle/view/BattleUnitView.h"
#include "battle/view/animation/ActionEffectBlkScreen.h"
#include "battle/view/animation/ActionEffectFlashScreen.h"
#include "battle/view/animation/ActionEffectScreenShake.h"
#include "battle/view/animation/ActionEffectSkill.h"
#include "battle/view/animation/RuntimeFrameRate.h"
#include "battle/view/unit/ActionMc.h"
#include "core/data/XmlDocument.h"
#include "display/texture/TextureManager.h"
#include "platform/sound/RecordingBackend.h"
#include "platform/sound/Sound.h"
#include "support/BattleSceneFakes.h"
#include "support/LogCapture.h"

using namespace vt;

namespace {

// layerMotion is given the frame count less one, so motionInfo("shake", 10) passes 9; putUnitArt
// follows the same convention with a.frames - 1.
XMLInfoPtr motionInfo(const std::string& symbol, int frames) {
    auto doc = XmlDocument::parse(test::layerMotion(symbol, frames - 1));
    auto info = std::make_shared<XMLInfo>(doc->root());
    // doc goes away when this function returns, so the node is swapped for an empty one and the
    // returned info keeps nothing that points into that document.
    info->xml = XmlNode{};
    return info;
}

// Art for a single unit id, fx01, is written under the test's install root, and unit() then loads
// it the way a battle would. The frame rate is a plain member here, so a time slow can be read
// straight off fps.
class UnitActionEffectsTest : public test::ViewTest {
protected:
    static constexpr const char* RES = "fx01";

    void SetUp() override {
        ViewTest::SetUp();
        // Both callbacks capture this, so TearDown has to call RuntimeFrameRate::reset before the
        // fixture is destroyed.
        RuntimeFrameRate::install([this] { return fps; }, [this](double f) { fps = f; });
        auto& common = *FightXmlInfoManager::instance();
        // The effects in putUnitArt name a motion without its extension (name="shake"), while the
        // key here carries ".xml". The flash differs: its key is the bare name, and it holds two
        // motions.
        common.mapCommonInfo["shake.xml"] = motionInfo("shake", 10);
        common.mapCommonInfo["dark.xml"] = motionInfo("dark", 20);
        common.mapCommonFlashScreen["flash"] = {{"fg.xml", motionInfo("fg", 20)}, {"bg.xml", motionInfo("bg", 20)}};
        putUnitArt();
        scene = BattleScene::create(960, 640);
        scene->initAniRes(nullptr);
        scene->battleStg(&sceneStage);
        // Clips advance only on a stage, so the scene must hang under screen before any step;
        // otherwise the frame counts in the tests would not pass.
        screen->addChild(scene);
    }
    void TearDown() override {
        // The units go first because their clips sit on the scene's layers. stopAll then clears
        // the shake that ActionEffectScreenShake holds statically, so the next test starts with no
        // current shake.
        for (auto& u : units) u->dispose();
        scene->dispose();
        ActionEffectScreenShake::stopAll();
        RuntimeFrameRate::reset();
        // TextureManager is shared between tests, so the atlas is dropped by its path and the next
        // test loads the one it writes itself.
        TextureManager::instance().clearPath(std::string("art_assets/heros/") + RES + "/textures");
        ViewTest::TearDown();
    }

    // A frame-clip unit: every action a clip of its length, with the effects each test needs.
    void putUnitArt() {
        const std::string base = std::string("art_assets/heros/") + RES;
        // effects is raw XML put inside the Action element; an empty string gives an action
        // without effects.
        struct Act {
            const char* code;
            int frames;
            const char* effects;
        };
        // The step counts in the tests rest on these lengths. "21" runs 30 frames, so its 10-frame
        // shake ends well inside it; "11" runs 3, so its 12-frame intro outlasts it. In "22" the
        // arrow flies for 10 frames and boom adds a delay of 2, which makes 12.
        const Act acts[] = {
            {"01", 4, ""},
            {"09", 4, ""},
            {"11", 3, R"(<Effect type="caster" name="intro"/>)"},
            {"13", 5,
             R"(<Effect type="caster" name="glow"/><Effect type="caster_bg" name="ring"/><Effect type="top" name="burst"/>)"
             R"(<Effect type="target" name="spark" delay="-3"/><Effect type="screen_shake_target" name="shake" delay="2"/>)"},
            {"21", 30,
             R"(<Effect type="blackscreen" name="dark"/><Effect type="time_slow" name="slow" delay="2" interval="3"/>)"
             R"(<Effect type="screen_shake" name="shake"/>)"},
            {"22", 30, R"(<Effect type="path" name="arrow" frame_length="10" loop="true"/><Effect type="target" name="boom" delay="2"/>)"},
            {"27", 30, R"(<Effect type="flashscreen" name="flash" res1="img" res2="img"/>)"},
        };
        std::string list = "<Actions><Info refHeight=\"100\" refWidth=\"60\"/>";
        for (const auto& a : acts) {
            // "13" alone has a sound. The attribute holds neither folder nor extension: "swing"
            // ends up as musics/hero/fx01/swing.mp3.
            list += std::string("<Action name=\"") + a.code + "\"" + (std::string(a.code) == "13" ? " sound_fx=\"swing\"" : "") +
                    ">" + a.effects + "</Action>";
            const std::string folder = base + "/actions/" + a.code;
            roots->putInstall(folder + "/resource.xml",
                              "<Resource><Layer xml=\"body.xml\"><Image name=\"img\" x=\"0\" y=\"0\"/></Layer></Resource>");
            roots->putInstall(folder + "/body.xml", test::layerMotion("img", a.frames - 1));
            // The shadow gets 2 frames whatever the action's length, so the layers of one clip can
            // differ in length and a frame count must be read from the right one.
            roots->putInstall(folder + "/shadow.xml", test::layerMotion("img", 1));
        }
        roots->putInstall(base + "/actions/action.xml", list + "</Actions>");
        // A clip's folder is the action's folder plus the effect's name, so these names must match
        // the name attributes above. The screen effects have no entry because their motions come
        // from FightXmlInfoManager.
        for (const auto& [code, name, frames] : std::vector<std::tuple<std::string, std::string, int>>{
                 {"11", "intro", 12}, {"13", "glow", 10}, {"13", "ring", 10}, {"13", "burst", 10}, {"13", "spark", 6},
                 {"22", "arrow", 4}, {"22", "boom", 6}})
            test::putClip(*roots, base + "/actions/" + code + "/" + name, "img", frames);
        // One 4 by 4 picture called img serves the bodies, the shadows and the effect clips alike.
        test::writeAtlasFolder(roots->install, base + "/textures", "fx.png", {{"img", 4, 4, 0xFF0000FF}});
        auto unit = std::make_shared<InfoUnit>();
        unit->resId = RES;
        // init runs once the action files are in place, and unitFile then turns the filled
        // InfoUnit into the actions.amf3 kept under bone_art, not art_assets. The object is needed
        // no longer than that.
        unit->init(false);
        test::putBytes(roots->install, std::string("bone_art/heros/") + RES + "/actions.amf3", ArtCacheWriter::unitFile(unit));
        unit->dispose();
    }

    // A unit on the scene with its view, its textures loaded.
    std::shared_ptr<BattleUnit> unit(double x = 100, int32_t group = 1) {
        auto h = std::make_shared<Hero>();
        // The id comes from the number of units made so far, so two units in one test become "u0"
        // and "u1" and do not clash.
        h->id = "u" + std::to_string(units.size());
        h->dataId = "nobody";
        h->attributes = {{UnitHero::PROP_HP_MAX, 100}, {UnitHero::PROP_HP_INIT, 100}};
        auto u = BattleUnit::create(h->id);
        u->group = group;
        u->recordUnitProps(h, false);
        u->unitHero->onStage = true;
        auto v = std::make_shared<BattleUnitView>(scene, nullptr, group);
        u->view = v;
        v->attachFigure(u, nullptr);
        v->initArt(RES);
        u->setX(x);
        u->setY(300);
        // The path clip test looks for its arrow on effectLayerOfLine(2); change this line number
        // and that expectation has to change with it.
        u->line = 2;
        scene->unitLayer()->addChild(u);
        units.push_back(u);
        bool loaded = false;
        u->loadTextures([&] { loaded = true; });
        // Loading takes some frames, so up to 5 are stepped here. The clock has therefore already
        // moved when a test asks for its first action.
        for (int i = 0; i < 5 && !loaded; ++i) step();
        EXPECT_TRUE(loaded);
        return u;
    }
    // The cast is unchecked and holds because unit() puts a BattleUnitView into u->view. The
    // reference is good for as long as the unit keeps that view.
    static BattleUnitView& viewOf(BattleUnit& u) { return *std::static_pointer_cast<BattleUnitView>(u.view); }

    // The normal rate: a step is 1/30 of a second, and a time slow with interval 3 brings the
    // value to 30 / 3 = 10.
    double fps = 30;
    // Members are destroyed from last to first, so the units and the scene go before this object,
    // whose raw address the scene was given.
    test::FakeSceneStage sceneStage;
    BattleScenePtr scene;
    std::vector<std::shared_ptr<BattleUnit>> units;
};

}  // namespace

TEST_F(UnitActionEffectsTest, FrameClipsAreBuiltOnceAndDriveTheCompletionChain) {
    test::LogCapture log;
    auto u = unit();
    auto& v = viewOf(*u);
    ASSERT_TRUE(v.usesFrameClips());
    int done = 0;
    u->playAction("13", [&] { ++done; });
    auto clip = v.currentClip();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->parent(), v.figure().get()) << "the clips take turns in the clip layer";
    // "13" has 5 frames, so 6 steps take it past its end and no further than the start of the
    // standing action.
    step(6);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(u->currAction(), "01") << "an attack goes back to standing";
    EXPECT_EQ(clip->parent(), nullptr);
    // This call passes no callback, so done stays at 1 until the missing action below raises it.
    u->playAction("13");
    EXPECT_EQ(v.currentClip(), clip) << "kept and played again from its first frame";
    EXPECT_TRUE(clip->isPlaying());
    u->playAction("09");
    EXPECT_TRUE(v.currentClip()->keepOnEnd) << "death keeps its last frame";
    EXPECT_FALSE(v.cachedClip("01")->keepOnEnd);

    // An action the art lacks is marked and ends at once, so its caller goes on.
    u->playAction("05", [&] { ++done; });
    // No step lies between the call and this check, so the callback ran inside playAction itself.
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(log.has("创建动作mc失败，无法播放动作：05"));
}

TEST_F(UnitActionEffectsTest, AFrameClipUnitPlaysOnlyTheLastActionAskedBeforeItsTextures) {
    auto h = std::make_shared<Hero>();
    h->id = "late";
    h->attributes = {{UnitHero::PROP_HP_MAX, 100}, {UnitHero::PROP_HP_INIT, 100}};
    // The unit is put together by hand because unit() steps until the textures are there, and this
    // test needs the time before that.
    auto u = BattleUnit::create(h->id);
    u->recordUnitProps(h, false);
    auto v = std::make_shared<BattleUnitView>(scene, nullptr, 1);
    u->view = v;
    v->attachFigure(u, nullptr);
    v->initArt(RES);
    scene->unitLayer()->addChild(u);
    units.push_back(u);
    u->loadTextures(nullptr);
    int come = 0;
    u->playAction("01");
    u->playAction("11", [&] { ++come; });
    EXPECT_FALSE(v->currentClip());
    // Two steps bring the textures in and start the request that was held back. The 4 steps
    // further down pass the 3 frames of "11", so its callback outlived the wait and ran once.
    step(2);
    EXPECT_EQ(v->cachedClip("01"), nullptr) << "the earlier request was dropped";
    ASSERT_EQ(v->currentClip(), v->cachedClip("11"));
    step(4);
    EXPECT_EQ(come, 1);
}

TEST_F(UnitActionEffectsTest, TheActionsSoundPlaysAndStopsShortlyAfterItEnds) {
    auto rec = std::make_shared<sound::RecordingBackend>();
    sound::SoundSystem::install(rec);
    Constant::PLATFORM_SOUND_IS_OPEN = true;
    // The manager is reset after the recording backend and the open flag are set, so nothing left
    // by an earlier test counts in this record.
    SoundManager::resetForTests();
    roots->putInstall(std::string("musics/hero/") + RES + "/swing.mp3", "mp3");
    auto u = unit();
    u->playAction("13");
    ASSERT_EQ(rec->playsOf("hero/fx01/swing.mp3").size(), 1u);
    u->playAction("01");
    // With true, playsOf counts the sounds still running: it gives 1 just after the action changes
    // and 0 four steps later, though the play itself stays on record.
    EXPECT_EQ(rec->playsOf("hero/fx01/swing.mp3", true).size(), 1u) << "the sound runs on a moment";
    step(4);
    EXPECT_EQ(rec->playsOf("hero/fx01/swing.mp3", true).size(), 0u);
    SoundManager::resetForTests();
    // A fresh backend takes the place of rec, so sounds of later tests do not land in this test's
    // record.
    sound::SoundSystem::install(std::make_shared<sound::RecordingBackend>());
}

TEST_F(UnitActionEffectsTest, CasterClipsSitOnTheirLayersAndEndWithTheirAction) {
    auto u = unit();
    auto& v = viewOf(*u);
    u->playAction("13");
    // These shared pointers keep the clips alive after the view has let go of them, so their
    // parents can still be checked once the action has changed.
    auto caster = v.casterEffect(), bg = v.casterBgEffect(), top = v.topEffect();
    ASSERT_TRUE(caster && bg && top);
    EXPECT_EQ(caster->parent(), v.foreground().get());
    EXPECT_EQ(bg->parent(), v.background().get());
    EXPECT_EQ(top->parent(), scene->layerFixedTop().get());
    u->playAction("01");
    EXPECT_FALSE(v.casterEffect());
    EXPECT_FALSE(v.topEffect());
    for (const auto& e : {caster, bg, top}) EXPECT_EQ(e->parent(), nullptr);
}

TEST_F(UnitActionEffectsTest, TheComeOutsCasterClipPlaysOnInTheSceneAfterTheAction) {
    auto u = unit(200);
    auto& v = viewOf(*u);
    u->playAction("11");
    auto intro = v.casterEffect();
    ASSERT_TRUE(intro);
    EXPECT_TRUE(intro->keepAfterAction);
    // Four steps end the 3-frame action while the 12-frame intro is still under way. The 12 steps
    // after that make 16 in total, which is past the intro's own end.
    step(4);
    EXPECT_EQ(u->currAction(), "01");
    EXPECT_EQ(intro->parent(), scene->topMostLayer().get());
    EXPECT_TRUE(intro->isPlaying()) << "moved without a restart";
    step(12);
    EXPECT_EQ(intro->parent(), nullptr) << "it leaves when it ends";
}

TEST_F(UnitActionEffectsTest, PathClipArrivesInItsFrameLengthAndTheTargetClipsFollow) {
    auto u = unit(100);
    auto target = unit(400, 2);
    u->playAction("22", {target.get()}, nullptr, true, 0, true);
    auto& v = viewOf(*u);
    ASSERT_EQ(v.flyingEffects().size(), 2u);
    // flyingEffects is ordered by key and the path clip is entered before the target clip, so
    // begin() is the arrow and rbegin() is boom. The other uses of rbegin() rely on the same order
    // to reach the newest clip.
    auto path = v.flyingEffects().begin()->second, boom = v.flyingEffects().rbegin()->second;
    EXPECT_EQ(path->parent(), scene->effectLayerOfLine(2).get());
    EXPECT_DOUBLE_EQ(path->x(), 100);
    step();
    // Ten frames at 30 per second are a third of a second, so one step covers 30 px and the arrow
    // moves from 100 to 130.
    EXPECT_NEAR(path->x(), 130, 1e-9) << "300 px in 10 frames: 900 px per second";
    EXPECT_GT(path->scaleX(), 0);
    (void)boom;
    u->changeDirection(BattleUnit::DIRECTION_LEFT);
    u->playAction("22", {target.get()}, nullptr, true, 0, false);
    EXPECT_LT(v.flyingEffects().rbegin()->second->scaleX(), 0) << "a left-facing caster's clips are mirrored";
}

TEST_F(UnitActionEffectsTest, TargetClipsWaitForThePathAndANegativeDelayCountsAsNone) {
    auto u = unit(100);
    auto target = unit(400, 2);
    u->playAction("22", {target.get()}, nullptr, true, 0, true);
    auto& v = viewOf(*u);
    auto boom = v.flyingEffects().rbegin()->second;
    EXPECT_DOUBLE_EQ(boom->x(), 400);
    // The wait is 10 + 2 = 12 frames: after 11 steps the clip is still pending, and the twelfth
    // starts it. The clip already stands at the target's x of 400 during the wait.
    step(11);
    EXPECT_TRUE(boom->startPending()) << "10 frames of flight and 2 of its own delay";
    step(1);
    EXPECT_FALSE(boom->startPending());

    // "13" has no path effect, so there is no flight to wait for and the delay of -3 is the whole
    // wait, taken as 0.
    u->playAction("13", {target.get()}, nullptr, true, 0, true);
    auto spark = v.flyingEffects().rbegin()->second;
    EXPECT_FALSE(spark->startPending()) << "shown at once";
    EXPECT_EQ(spark->info()->delay, -3) << "the shared description is not rewritten";
}

TEST_F(UnitActionEffectsTest, OneBlackScreenAndOneTimeSlowAtATimeAcrossUnits) {
    auto a = unit(100), b = unit(300);
    // Unit a comes first and takes the shared flags. The same action on b then runs without a
    // black screen or a time slow of its own.
    a->playAction("21");
    auto& va = viewOf(*a);
    auto& vb = viewOf(*b);
    ASSERT_TRUE(va.blackScreen());
    EXPECT_EQ(va.blackScreen()->parent(), scene->topMostLayer().get());
    EXPECT_TRUE(va.timeSlowing());
    b->playAction("21");
    EXPECT_FALSE(vb.blackScreen());
    EXPECT_FALSE(vb.timeSlowing());
    // The slow has a delay of 2 frames and an interval of 3, so after two steps the rate is 30 / 3
    // = 10.
    step(2);
    EXPECT_DOUBLE_EQ(fps, 10);
    // Ending the owner's action gives back both flags and the frame rate at once, with no step
    // needed.
    a->playAction("01");
    EXPECT_FALSE(ScreenEffectFlags::isScreenBlack);
    EXPECT_FALSE(ScreenEffectFlags::isTimeSlowed);
    EXPECT_DOUBLE_EQ(fps, 30) << "the rate it had before";

    // While the battle is paused no black screen starts.
    scene->freezeAllEffects();
    // The flags were given back above, so it is the pause alone that refuses the black screen
    // here.
    b->playAction("21");
    EXPECT_FALSE(vb.blackScreen());
    scene->defreezeAllEffects();
    b->playAction("27");
    ASSERT_TRUE(vb.flashScreen());
    EXPECT_TRUE(ScreenEffectFlags::isScreenFlashing);
    a->playAction("27");
    EXPECT_FALSE(va.flashScreen());
}

TEST_F(UnitActionEffectsTest, AScreenShakeClearsTheUnitsFlagWhenItEndsOrStopsWithTheAction) {
    auto u = unit();
    u->playAction("21");
    EXPECT_TRUE(u->shaking());
    ASSERT_TRUE(ActionEffectScreenShake::current());
    // The shake lasts 10 frames and the action 30, so after 12 steps it is the shake's own end
    // that clears the flag, not a change of action.
    step(12);
    EXPECT_FALSE(u->shaking());
    EXPECT_FALSE(ActionEffectScreenShake::current());

    u->playAction("21");
    ASSERT_TRUE(ActionEffectScreenShake::current());
    u->playAction("01");
    EXPECT_FALSE(ActionEffectScreenShake::current()) << "the unit's own shake ends with its action";
    // A stopped shake must also put the scene back at 0; a leftover offset would shift the whole
    // battle.
    EXPECT_DOUBLE_EQ(scene->x(), 0);
}

TEST_F(UnitActionEffectsTest, FreezeHoldsTheFigureEffectsAndShakesAndEndsATimeSlowForGood) {
    auto u = unit();
    auto& v = viewOf(*u);
    // playAttackerShake takes its motion from this entry, so it must be in the map before the call
    // below.
    FightXmlInfoManager::instance()->mapCommonInfo["shake_attacker.xml"] = motionInfo("shake", 10);
    u->playAction("21");
    // The third step is one past the slow's delay of 2, so the rate is down when the freeze comes
    // and its return to 30 can be seen.
    step(3);
    EXPECT_DOUBLE_EQ(fps, 10);
    auto clip = v.currentClip();
    auto body = clip->layers().back();  // the figure's own layer (the shadow's is shorter)
    const int32_t at = body->currFrame();
    v.playAttackerShake();
    const double shakeX = v.figure()->x();
    u->freezeActionAndEffect();
    EXPECT_DOUBLE_EQ(fps, 30);
    EXPECT_FALSE(v.timeSlowing());
    EXPECT_FALSE(ScreenEffectFlags::isTimeSlowed);
    step(3);
    EXPECT_EQ(body->currFrame(), at);
    EXPECT_DOUBLE_EQ(v.figure()->x(), shakeX) << "the attacker shake is held too";
    u->defreezeActionAndEffect();
    // The figure and the attacker shake go on from where they were held, unlike the time slow,
    // which the freeze ended.
    step(2);
    EXPECT_NE(body->currFrame(), at);
    EXPECT_NE(v.figure()->x(), shakeX);
    EXPECT_DOUBLE_EQ(fps, 30) << "the slow motion does not come back";
}

TEST_F(UnitActionEffectsTest, TheKickBounceLiftsTheFigureAndItsEffectsButNotTheShadow) {
    auto u = unit();
    auto& v = viewOf(*u);
    u->playAction("01");
    // Up is negative y, so -12 lifts the figure by 12 px. The shadow layer is a separate node,
    // which is why its y can stay at 0.
    u->setLayerUnitY(-12);
    EXPECT_DOUBLE_EQ(v.figure()->y(), -12);
    EXPECT_DOUBLE_EQ(v.foreground()->y(), -12);
    EXPECT_DOUBLE_EQ(v.background()->y(), -12);
    EXPECT_DOUBLE_EQ(v.sparkLayer()->y(), -12);
    EXPECT_DOUBLE_EQ(v.shadowLayer()->y(), 0);
    auto clip = v.currentClip();
    ASSERT_TRUE(clip->shadow);
    EXPECT_EQ(clip->shadow->parent(), v.shadowLayer().get()) << "the frame clip's shadow stays on the ground";
    u->playAction("13");
    EXPECT_EQ(clip->shadow->parent(), nullptr) << "and goes with its action";
    EXPECT_EQ(v.currentClip()->shadow->parent(), v.shadowLayer().get());
}

TEST_F(UnitActionEffectsTest, SparksGoWhenTheUnitLeavesTheDisplayButNotWhenItOnlyMovesLayers) {
    auto u = unit();
    auto& v = viewOf(*u);
    auto spark = gpu::Sprite::create();
    v.sparkLayer()->addChild(spark);
    // While this is set, taking the unit out of one parent and into another does not count as
    // leaving the display. It must be cleared again before the real removal below, or the sparks
    // would stay.
    u->setBlockAddRemove(true);
    scene->topMostLayer()->addChild(u);
    scene->unitLayer()->addChild(u);
    u->setBlockAddRemove(false);
    EXPECT_EQ(spark->parent(), v.sparkLayer().get());
    scene->unitLayer()->removeChild(u.get());
    EXPECT_EQ(v.sparkLayer()->numChildren(), 0);
}

TEST_F(UnitActionEffectsTest, AnAstrolabeActionsClipFallsBackToTheUnitsOwnPictures) {
    // The astrolabe action's clip names a picture that only the unit's own atlas holds.
    test::putClip(*roots, "astro/burst", "img", 6);
    auto action = std::make_shared<InfoAction>();
    action->name = "astro";
    auto effect = std::make_shared<InfoEffect>();
    effect->type = InfoEffect::EFFECT_TYPE_CASTER;
    effect->name = "burst";
    effect->xmlInfoMc = MultiLayerMc::loadXmlInfoFromPath("astro/burst");
    // infoAction is a raw back pointer, so the action must outlive the effect. The action owns the
    // effect through its group, and the entry in mapAstrolabeSkillInfos keeps the action alive.
    effect->infoAction = action.get();
    action->mapEffectGroup["default"] = std::make_shared<InfoEffectGroup>();
    action->mapEffectGroup["default"]->addEffect(effect);
    FightXmlInfoManager::instance()->mapAstrolabeSkillInfos["astro"] = action;
    auto u = unit();
    auto& v = viewOf(*u);
    u->playAction("01");
    // The dummy id must be set before "00" is played: it is the key under which the effects are
    // looked up, and "00" itself leaves the standing action running.
    u->setDummyActionId("astro");
    u->playAction("00");
    EXPECT_EQ(u->currAction(), "01") << "effects only";
    auto clip = v.casterEffect();
    ASSERT_TRUE(clip);
    ASSERT_FALSE(clip->layers().empty());
    // A width above 0 shows that the picture was found; a layer whose picture is missing would
    // have nothing to measure.
    EXPECT_GT(clip->layers().front()->aniContent()->width(), 0) << "drawn from the unit's atlas";
}


TEST_F(UnitActionEffectsTest, AUnitReleasedMidEffectFreesTheSharedFlagsAndItsLateCallbacksDoNothing) {
    auto u = unit();
    u->playAction("21");  // black screen, time slow and a screen shake
    step(3);
    ASSERT_DOUBLE_EQ(fps, 10);
    // The unit stays in units, so TearDown disposes it a second time, and dispose has to bear
    // being called twice.
    u->dispose();
    EXPECT_FALSE(ScreenEffectFlags::isScreenBlack);
    EXPECT_FALSE(ScreenEffectFlags::isTimeSlowed);
    EXPECT_DOUBLE_EQ(fps, 30);
    EXPECT_FALSE(ActionEffectScreenShake::current()) << "its own shake ends with it";
    // With the 3 steps before, this makes 23, past the ends of both the 10-frame shake and the
    // 20-frame dark motion.
    step(20);  // the shake's and the clips' later calls find the view gone
    auto other = unit();
    other->playAction("21");
    EXPECT_TRUE(viewOf(*other).blackScreen()) << "the next unit may darken the screen again";
}
