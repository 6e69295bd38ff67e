// What follows a drawn battle unit besides its figure: the hp bar by its style (the common art, or a plain bar
// without it), the name label, where the scene-held companions sit, the buff clips on their layers (one-shot
// clips leaving by themselves), the hit sparks, and taking all of it off the display at death or when the unit leaves.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "app/base/Constant.h"
#include "app/sound/SoundManager.h"
#include "battle/rules/BattleUnit.h"
#include "battle/rules/UnitBuffEffect.h"
#include "battle/rules/UnitHero.h"
#include "battle/view/BattleScene.h"
#include "battle/view/BattleUnitSceneAdapter.h"
#include "battle/view/BattleUnitView.h"
#include "battle/view/animation/ActionEffectBuff.h"
#include "core/data/XmlDocument.h"
#include "display/text/UITextField.h"
#include "display/texture/TextureManager.h"
#include "model/tables/HeroData.h"
#include "platform/sound/RecordingBackend.h"
#include "platform/sound/Sound.h"
#include "widgets/counters/UIHp.h"

using namespace vt;
using Place = IBattleUnitView::BuffClipPlace;

namespace {
// Views are built on one shared scene and one common atlas. A unit made here has no loaded figure
// and is not on the scene; a test that needs it on a stage adds it itself.
class UnitCompanionsTest : public test::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        scene = BattleScene::create(960, 640);
        scene->initAniRes(nullptr);
        // Clips play only while on a stage.
        screen->addChild(scene);
        // 1 px wide backgrounds stretch to the bar's width + 2.
        test::writeAtlasFolder(roots->install, "art_assets/fight/common/textures", "common.png",
                               {{"heroblood", 81, 6}, {"bloodbg", 1, 8}, {"bossblood", 101, 8},
                                {"bossbloodbg", 1, 10}, {"img", 10, 10}});
        // The texture map arrives through the callback after some frames, so up to 10 are stepped.
        // ASSERT_TRUE stops the setup if it has not come, since the views below are built with it.
        TextureManager::instance().loadTextures("art_assets/fight/common/textures",
                                                TextureLoadedFn([&](const TextureMapPtr& m) { map = m; }), true);
        for (int i = 0; i < 10 && !map; ++i) step();
        ASSERT_TRUE(map);
        // The clip has 3 frames, so the loops of 10 steps in the tests take a one-shot clip well
        // past its end.
        test::putClip(*roots, "fx/buff", "img", 3);
        auto info = MultiLayerMc::loadXmlInfoFromPath("fx/buff");
        // Four buff types share this one clip. A type left out, such as 21, has no art, which the
        // layer test relies on.
        for (int32_t type : {3, 301, 102, 308})
            FightXmlInfoManager::instance()->mapCommonInfoMulti[FightXmlInfoManager::buffClipName(type, false)] = info;
    }
    void TearDown() override {
        // Units are disposed before the scene because their bars, labels and clips may still sit
        // on its layers.
        for (auto& u : units) u->dispose();
        scene->dispose();
        TextureManager::instance().clearPath("art_assets/fight/common/textures");
        ViewTest::TearDown();
    }
    std::shared_ptr<BattleUnit> unit(std::shared_ptr<BattleUnitView> view) {
        auto h = std::make_shared<Hero>();
        h->id = "u" + std::to_string(units.size());
        h->dataId = "nobody";
        h->attributes = {{UnitHero::PROP_HP_MAX, 100}, {UnitHero::PROP_HP_INIT, 100}};
        auto u = BattleUnit::create(h->id);
        u->recordUnitProps(h, false);
        u->unitHero->onStage = true;
        u->view = view;
        // The unit and the view are tied both ways: the unit holds the view, and attachFigure
        // tells the view its unit. No art is named, so a figure is there only if a test sets one.
        view->attachFigure(u, nullptr);
        units.push_back(u);
        return u;
    }
    // The clip is not asked for here: addBuff makes the unit choose the place by type and call its
    // view, which files the clip under the buff's uuid.
    UnitBuffEffectPtr buff(BattleUnit& u, int32_t type) {
        auto b = std::make_shared<UnitBuffEffect>(0, UnitBuffEffect::nextUuid(), &u);
        b->buffEffectData = std::make_shared<BuffEffectData>();
        b->buffEffectData->buffType = type;
        b->buffEffectData->canOverwrite = true;
        // The skill id is derived from the uuid, so two buffs on one unit count as coming from
        // different skills.
        b->skillDataId = "s" + std::to_string(b->uuid());
        u.addBuff(b);
        return b;
    }
    // A new view comes back on each call, and it stays unattached until unit() is given it.
    std::shared_ptr<BattleUnitView> view(int32_t group = 1) {
        return std::make_shared<BattleUnitView>(scene, map, group);
    }

    BattleScenePtr scene;
    TextureMapPtr map;
    std::vector<std::shared_ptr<BattleUnit>> units;
};
}  // namespace

TEST_F(UnitCompanionsTest, BarTakesItsStyleFromTheCommonArtAndAPlainLookWithoutIt) {
    struct Case {
        IBattleUnitView::HpBarStyle style;
        bool art;  // both pictures in the common atlas
    };
    // In the third case bloodbg is in the atlas but monsterblood is not, so one missing picture is
    // enough for the plain bar. That style also starts hidden, and the first refresh below full
    // shows it.
    const Case cases[] = {
        {{"heroblood", "bloodbg", 81, true}, true},
        {{"bossblood", "bossbloodbg", 101, true}, true},
        {{"monsterblood", "bloodbg", 81, false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style.fill);
        auto v = view();
        EXPECT_DOUBLE_EQ(v->hpBarWidth(), 0) << "no bar before it is built";
        v->buildBars(c.style, nullptr);
        ASSERT_TRUE(v->barsBuilt());
        // The background reaches one pixel past the fill on both sides: a fill of 81 gives 83, and
        // one of 101 gives 103.
        EXPECT_DOUBLE_EQ(v->hpBarWidth(), c.style.width + 2);
        EXPECT_GT(v->hpBarHeight(), 0);
        EXPECT_EQ(v->hpBar()->visible(), c.style.shownFromStart);
        // The two looks are told apart by their build: the styled bar is a single UIHp child, and
        // the plain one is anything else.
        auto* styled = v->hpBar()->numChildren() == 1 ? dynamic_cast<UIHp*>(v->hpBar()->getChildAt(0).get()) : nullptr;
        EXPECT_EQ(styled != nullptr, c.art);
        if (styled) {
            EXPECT_DOUBLE_EQ(styled->fill()->width(), c.style.width) << "full at the start";
        }
        v->refreshHpBar(0.5);
        EXPECT_TRUE(v->hpBar()->visible()) << "shown once below full";
        EXPECT_DOUBLE_EQ(v->hpFill(), 0.5);
        if (styled) {
            EXPECT_DOUBLE_EQ(styled->fill()->width(), c.style.width / 2);
        }
    }
}

TEST_F(UnitCompanionsTest, NameLabelAndBarSitWhereTheUnitPlacesThem) {
    auto v = view();
    IBattleUnitView::NameLabel label{"敌·Ada", ColorUtil::red()};
    v->buildBars({"heroblood", "bloodbg", 81, true}, &label);
    ASSERT_TRUE(v->nameHolder());
    EXPECT_EQ(v->nameText()->text(), std::optional<std::string>("敌·Ada"));
    EXPECT_EQ(v->nameText()->fontSize(), 20);
    EXPECT_EQ(v->nameText()->color(), ColorUtil::red());
    IBattleUnitView::CompanionPlaces p;
    p.barX = 10, p.barY = 20, p.labelX = 30, p.labelY = 5;
    v->placeCompanions(p);
    EXPECT_DOUBLE_EQ(v->hpBar()->x(), 10);
    EXPECT_DOUBLE_EQ(v->hpBar()->y(), 20);
    EXPECT_DOUBLE_EQ(v->nameHolder()->x(), 30);
    EXPECT_DOUBLE_EQ(v->nameHolder()->y(), 5);

    // Built again without a label (a monster without a design name): the old label goes.
    auto old = v->nameHolder();
    // The view builds the label but does not put it on the scene, so the test adds it by hand to
    // see the rebuild take it off again.
    scene->nameLayer()->addChild(old);
    // A rebuild has to take the old label off its layer as well as forget it, or a name no view
    // owns would stay on the scene.
    v->buildBars({"heroblood", "bloodbg", 81, true}, nullptr);
    EXPECT_FALSE(v->nameHolder());
    EXPECT_DOUBLE_EQ(v->nameHolderWidth(), 0);
    EXPECT_FALSE(old->parent());
}

TEST_F(UnitCompanionsTest, BuffClipsGoToTheirLayersAndTheSceneHeldOnesFollowTheUnit) {
    struct Case {
        int32_t type;
        Place place;
        const char* layer;  // "buff", "aura" or "feet"
        double offsetY, scale;
    };
    const Case cases[] = {
        {301, Place::OverHeadLoop, "buff", -120, 1},
        {3, Place::OverHeadOnce, "buff", -120, 1},
        {102, Place::FeetScaled, "feet", 0, 0.5},
        {308, Place::Aura, "aura", 0, 0.75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // A fresh view and unit per case let the clip id 7 be used again without meeting the clip
        // of the case before.
        auto v = view();
        auto u = unit(v);
        ASSERT_TRUE(v->hasBuffClip(c.type, false));
        v->showBuffClip(7, c.type, false, c.place, c.offsetY, c.scale);
        auto clip = v->buffClip(7);
        ASSERT_TRUE(clip);
        // A feet clip hangs in the unit's own foreground, while overhead and aura clips hang on
        // scene layers shared by the units.
        const gpu::DisplayObject* layer = std::string(c.layer) == "buff"   ? scene->buffLayer().get()
                                          : std::string(c.layer) == "aura" ? scene->auraLayer().get()
                                                                           : v->foreground().get();
        EXPECT_EQ(clip->parent(), layer);
        // OverHeadOnce is the one place here whose clip does not loop.
        EXPECT_EQ(clip->loop, c.place != Place::OverHeadOnce);
        EXPECT_DOUBLE_EQ(clip->scaleX(), c.scale);
        IBattleUnitView::CompanionPlaces p;
        p.buffX = 300, p.buffY = 400;
        // For clips on scene layers the place is in scene coordinates, and the clip's own offset
        // is added to y: 400 - 120 = 280 overhead and 400 + 0 for the aura. A feet clip keeps its
        // local x of 0, since the unit's node already carries it along.
        v->placeCompanions(p);
        if (std::string(c.layer) == "feet") {
            EXPECT_EQ(v->foreground()->parent(), u.get()) << "the feet clips move with the unit's node";
            EXPECT_DOUBLE_EQ(clip->x(), 0);
        } else {
            EXPECT_DOUBLE_EQ(clip->x(), 300);
            EXPECT_DOUBLE_EQ(clip->y(), 400 + c.offsetY);
        }
        // Off with the unit, back when the scene adds it again.
        v->leaveDisplay(false);
        // leaveDisplay takes the clip off its layer but keeps it under its id, so reattachBuffClip
        // can bring the same clip back. removeBuffClip drops the id as well.
        EXPECT_FALSE(clip->parent());
        v->reattachBuffClip(7, c.place);
        EXPECT_EQ(clip->parent(), layer);
        v->removeBuffClip(7);
        EXPECT_FALSE(clip->parent());
        EXPECT_FALSE(v->buffClip(7));
    }
    EXPECT_FALSE(view()->hasBuffClip(21, false)) << "no art for the type";
}

TEST_F(UnitCompanionsTest, OneShotClipLeavesByItselfWhileALoopingOneStays) {
    auto v = view();
    // The unit itself is not added to the scene. Its two clips still play, because overhead clips
    // sit on the scene's buff layer, which is on the stage.
    auto u = unit(v);
    auto attack = buff(*u, 3);
    auto stun = buff(*u, 301);
    auto once = v->buffClip(attack->uuid());
    ASSERT_TRUE(once);
    ASSERT_TRUE(v->buffClip(stun->uuid()));
    for (int i = 0; i < 10; ++i) step();
    EXPECT_FALSE(once->parent());
    EXPECT_FALSE(v->buffClip(attack->uuid())) << "its end reached the unit, which dropped the clip";
    // The unit keeps its own list of clip ids, and it must drop the finished one together with the
    // view, or it would later place a clip that is gone.
    EXPECT_EQ(u->buffClipIds(), std::vector<int32_t>{stun->uuid()});
    ASSERT_TRUE(v->buffClip(stun->uuid()));
    EXPECT_EQ(v->buffClip(stun->uuid())->parent(), scene->buffLayer().get());
}

TEST_F(UnitCompanionsTest, FreezeHoldsTheBuffClips) {
    auto v = view();
    auto u = unit(v);
    v->showBuffClip(1, 301, false, Place::OverHeadLoop, 0, 1);
    v->freeze();
    v->showBuffClip(2, 102, false, Place::FeetScaled, 0, 1);
    const int32_t f1 = v->buffClip(1)->currFrame(), f2 = v->buffClip(2)->currFrame();
    // A 3-frame loop is back at the same frame after 3 steps, so a count of 3 would hide a clip
    // that kept running. The 2 steps here and the single one after defreeze avoid that.
    for (int i = 0; i < 2; ++i) step();
    EXPECT_EQ(v->buffClip(1)->currFrame(), f1);
    EXPECT_EQ(v->buffClip(2)->currFrame(), f2) << "a clip started while frozen waits too";
    v->defreeze();
    step();
    EXPECT_NE(v->buffClip(1)->currFrame(), f1);
}

TEST_F(UnitCompanionsTest, TheSceneTakesBarLabelAndClipsWithTheUnitAndDeathTakesThemOff) {
    auto v = view();
    auto u = unit(v);
    IBattleUnitView::NameLabel label{"Ada", ColorUtil::white()};
    v->buildBars({"heroblood", "bloodbg", 81, true}, &label);
    const int32_t stun = buff(*u, 301)->uuid();
    // Adding the buff put its clip on the scene at once. It is taken off here, so that finding it
    // on the buff layer later proves addUnit put it back.
    v->leaveDisplay(false);
    auto adapter = std::make_shared<BattleUnitSceneAdapter>(u);
    // The position is set before addUnit, which places the bar and the clip from it.
    u->setX(200);
    scene->addUnit(adapter);
    EXPECT_EQ(v->hpBar()->parent(), scene->hpLayer().get());
    EXPECT_EQ(v->nameHolder()->parent(), scene->nameLayer().get());
    ASSERT_TRUE(v->buffClip(stun));
    EXPECT_EQ(v->buffClip(stun)->parent(), scene->buffLayer().get()) << "the scene put the clip back";
    // The bar is centred on the unit: its width is 83, so it starts at 200 - 41.5 = 158.5. The
    // buff clip is placed at the unit's x itself.
    EXPECT_DOUBLE_EQ(v->hpBar()->x(), 200 - v->hpBarWidth() / 2);
    EXPECT_DOUBLE_EQ(v->buffClip(stun)->x(), 200);

    // A group-2 monster's death releases them.
    auto clip = v->buffClip(stun);
    // With true the label and the clips are released and not just taken off their layers, so the
    // view no longer returns them. The local clip pointer is what lets the old parent be checked.
    v->hideBarsAndBuffClips(true);
    EXPECT_FALSE(v->hpBar()->parent());
    EXPECT_FALSE(v->nameHolder());
    EXPECT_FALSE(clip->parent());
    EXPECT_FALSE(v->buffClip(stun));
    EXPECT_FALSE(adapter->uiHp()) << "the scene no longer takes a released bar";
}

TEST_F(UnitCompanionsTest, HitSparkBurstsOnTheUnitWithTheEnemysSoundAndGoesWhenItEnds) {
    auto rec = std::make_shared<sound::RecordingBackend>();
    sound::SoundSystem::install(rec);
    Constant::PLATFORM_SOUND_IS_OPEN = true;
    SoundManager::resetForTests();
    roots->putInstall(std::string("musics/") + BattleUnitView::HIT_SOUND + ".mp3", "mp3");
    auto info = MultiLayerMc::loadXmlInfoFromPath("fx/buff");
    // This name serves the sparks asked for with true as the first argument. The call with false
    // finds no art under its own name and adds nothing.
    FightXmlInfoManager::instance()->mapCommonInfoMulti["hitfx_02"] = info;
    auto v = view();
    auto u = unit(v);
    scene->unitLayer()->addChild(u);  // sparks play while the unit is on a stage
    v->playHitFx(false, 1.0, 40, false);
    EXPECT_EQ(v->sparkLayer()->numChildren(), 0) << "no art for an ordinary unit's spark";
    // The second argument is the rotation, passed on as it is. The third is a height above the
    // unit's origin, so 40 becomes y = -40. The last one asks for the sound, which was played once
    // over both calls.
    v->playHitFx(true, 1.0, 40, true);
    ASSERT_EQ(v->sparkLayer()->numChildren(), 1);
    auto spark = v->sparkLayer()->getChildAt(0);
    EXPECT_EQ(v->sparkLayer()->parent(), u.get());
    EXPECT_DOUBLE_EQ(spark->rotation(), 1.0);
    EXPECT_DOUBLE_EQ(spark->y(), -40);
    EXPECT_EQ(rec->playsOf(std::string(BattleUnitView::HIT_SOUND) + ".mp3").size(), 1u);
    for (int i = 0; i < 10; ++i) step();
    EXPECT_EQ(v->sparkLayer()->numChildren(), 0);

    // No step follows this call, so the spark is still at its start when leaveDisplay drops it,
    // and its own end cannot be what removed it.
    v->playHitFx(true, 0, 10, false);
    v->leaveDisplay(false);
    EXPECT_EQ(v->sparkLayer()->numChildren(), 0) << "leaving the display drops the sparks";
    SoundManager::resetForTests();
    sound::SoundSystem::install(std::make_shared<sound::RecordingBackend>());
}

TEST_F(UnitCompanionsTest, MissTextFloatsOnTheCriticalNumberLayerAndGoesWhenItEnds) {
    auto v = view();
    auto u = unit(v);
    scene->unitLayer()->addChild(u);
    v->showMiss(105, 240);
    EXPECT_EQ(scene->dmgNumCriticalLayer()->numChildren(), 0) << "no common clip, no text";
    FightXmlInfoManager::instance()->mapCommonInfoMulti["text_miss"] = MultiLayerMc::loadXmlInfoFromPath("fx/buff");
    // The same call now works because the clip is looked up when a miss is shown; the earlier
    // failure left nothing behind that blocks it.
    v->showMiss(105, 240);
    ASSERT_EQ(scene->dmgNumCriticalLayer()->numChildren(), 1);
    auto text = scene->dmgNumCriticalLayer()->getChildAt(0);
    EXPECT_DOUBLE_EQ(text->x(), 105);
    EXPECT_DOUBLE_EQ(text->y(), 240);
    // The text lies above the fighters on the scene, so it must let touches through.
    EXPECT_FALSE(text->touchable());
    for (int i = 0; i < 10; ++i) step();
    EXPECT_EQ(scene->dmgNumCriticalLayer()->numChildren(), 0) << "the text leaves at its end";
}

TEST_F(UnitCompanionsTest, AttackerShakeMovesTheFigureAndComesBackToRestOrStopsWhenAsked) {
    auto motion = [](int frames) {
        auto doc = XmlDocument::parse(test::layerMotion("shake", frames - 1));
        auto info = std::make_shared<XMLInfo>(doc->root());
        // As the document is local to the lambda, the info's node is emptied before it returns and
        // does not point into it.
        info->xml = XmlNode{};
        return info;
    };
    FightXmlInfoManager::instance()->mapCommonInfo["shake_attacker.xml"] = motion(4);
    auto v = view();
    auto u = unit(v);
    // A bare sprite stands in the figure's place: the attacker shake needs just something to move,
    // while the target shake needs a skeleton.
    auto figure = gpu::Sprite::create();
    u->addChild(figure);
    v->setFigure(figure);
    v->playTargetShake();  // a figure without a skeleton never shakes when hit
    EXPECT_FALSE(v->isTargetShaking());

    v->playAttackerShake();
    // Two steps land inside the 4-frame motion, where the offset is not 0. The next 8 take it well
    // past the end.
    step(2);
    EXPECT_NE(figure->x(), 0) << "the shake moves the figure";
    step(8);
    EXPECT_DOUBLE_EQ(figure->x(), 0) << "back to rest at its end";

    v->playAttackerShake();
    step(2);
    // The stop works at once, with no step before the check, and comes in mid-motion, so x must be
    // put back to 0 by the stop itself.
    v->stopShakes();
    EXPECT_DOUBLE_EQ(figure->x(), 0) << "a stopped shake leaves the figure at rest";
}

// The next block's scene takes the unit over: the clips it holds for the unit leave the old scene before that
// scene's disposal, which would take them along, and come back on the new scene with the unit; what the unit
// plays later goes there too.
TEST_F(UnitCompanionsTest, ABuffClipHeldByTheSceneGoesOnWithTheUnitToTheNextBlocksScene) {
    auto v = view();
    auto u = unit(v);
    const int32_t stun = buff(*u, 301)->uuid();
    auto clip = v->buffClip(stun);
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->parent(), scene->buffLayer().get());
    auto next = BattleScene::create(960, 640);
    next->initAniRes(nullptr);
    screen->addChild(next);
    // Passing null first takes the clip off the old scene without disposing it. Were the old scene
    // disposed before this call, the clip on its buff layer would go with it.
    v->changeScene(nullptr);
    scene->dispose();
    EXPECT_FALSE(clip->isDisposed());
    v->changeScene(next);
    // changeScene only tells the view which scene to use; it is addUnit that puts the clip on the
    // new buff layer. The pointer compared is the one taken at the start, so the clip was moved
    // and not made anew.
    next->addUnit(std::make_shared<BattleUnitSceneAdapter>(u));
    EXPECT_EQ(clip->parent(), next->buffLayer().get());
    EXPECT_EQ(v->shownScene(), next);
    // The old scene is already disposed, so the member is switched to the new one and TearDown
    // disposes that after the units.
    scene = next;  // disposed by the fixture
}
