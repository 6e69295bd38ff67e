// The unit figures on a stage: a skeletal figure is on the shared clock exactly while its display is on the
// stage (unless moved with blockAddRemove) and not paused; a frame clip stacks its shadow lowest and the first
// listed layer of its resource description on top.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "battle/rules/BattleUnit.h"
#include "battle/rules/UnitHero.h"
#include "battle/view/BattleScene.h"
#include "battle/view/BattleUnitView.h"
#include "battle/view/unit/BattleUnitResHolder.h"
#include "platform/skeleton/WorldClock.h"

using namespace vt;

namespace {
// Builds skeletal figures and a frame clip through BattleUnitResHolder's static functions and
// checks their clock registration, layer order and scale. The holder is shared state that ViewTest
// empties around each test, so a test first supplies its own skeleton data or art files and only
// then asks for a figure. The skeletal tests parse their skeleton from memory, while the clip test
// writes XML, an atlas and a cache file into the install folder.
class UnitFiguresTest : public test::ViewTest {};
}  // namespace

TEST_F(UnitFiguresTest, SkeletalFigureRunsOnTheClockWhileOnTheStage) {
    BattleUnitResHolder::factory().parseSkeletonData("hero001", test::armSkeleton().dump());
    auto agent = BattleUnitResHolder::createArmature("hero001");
    ASSERT_NE(agent, nullptr);
    auto& clock = skeleton::WorldClock::shared();
    const auto* a = agent->armature().get();
    auto layerA = gpu::Sprite::create(), layerB = gpu::Sprite::create();
    screen->addChild(layerA);
    screen->addChild(layerB);
    layerA->addChild(agent->display());
    EXPECT_TRUE(clock.contains(a));
    // Moved between layers with the flag: it stays on the clock.
    agent->blockAddRemove = true;
    // Both layers are on the stage, so this changes only the parent; the flag must cover the whole
    // move, because leaving layerA would otherwise count as leaving the stage.
    layerB->addChild(agent->display());
    agent->blockAddRemove = false;
    EXPECT_TRUE(clock.contains(a));
    agent->pause();
    EXPECT_FALSE(clock.contains(a));
    agent->resume();
    EXPECT_TRUE(clock.contains(a));
    // With the flag off again, a plain removal does take the figure off the clock.
    agent->display()->removeFromParent();
    EXPECT_FALSE(clock.contains(a));
    agent->dispose();
}

TEST_F(UnitFiguresTest, FrameClipStacksShadowLowestAndTheFirstLayerOnTop) {
    const std::string base = "art_assets/heros/mon001";
    roots->putInstall(base + "/actions/action.xml", "<Actions><Info refHeight=\"90\"/><Action name=\"01\"/></Actions>");
    // The order of the Layer entries is what counts here: front.xml is listed first and has to end
    // up on top.
    roots->putInstall(base + "/actions/01/resource.xml",
                      "<Resource><Layer xml=\"front.xml\"><Image name=\"a\" x=\"0\" y=\"0\"/></Layer>"
                      "<Layer xml=\"back.xml\"><Image name=\"b\" x=\"0\" y=\"0\"/></Layer></Resource>");
    roots->putInstall(base + "/actions/01/front.xml", test::layerMotion("a", 3));
    roots->putInstall(base + "/actions/01/back.xml", test::layerMotion("b", 3));
    roots->putInstall(base + "/actions/01/shadow.xml", test::layerMotion("shadow", 3));
    test::writeAtlasFolder(roots->install, base + "/textures", "mon.png",
                           {{"a", 4, 4, 0xFF0000FF}, {"b", 4, 4, 0x00FF00FF}, {"shadow", 6, 2, 0x000000FF}});
    auto unit = std::make_shared<InfoUnit>();
    unit->resId = "mon001";
    unit->init(false);
    ASSERT_NE(unit->readAction("01"), nullptr);
    ASSERT_EQ(unit->readAction("01")->xmlInfoLayers.size(), 2u);
    // The file is made from the unit whose two layers were just checked, and it must exist before
    // createMc asks for the clip.
    test::putBytes(roots->install, "bone_art/heros/mon001/actions.amf3", ArtCacheWriter::unitFile(unit));
    auto mc = BattleUnitResHolder::createMc("mon001", "01");
    ASSERT_NE(mc, nullptr);
    // Two listed layers plus the shadow make three. Index 0 is the lowest, so the listed order
    // comes out reversed above the shadow.
    ASSERT_EQ(mc->layers().size(), 3u);
    EXPECT_EQ(mc->layers()[0]->aniContent(), mc->shadow);
    EXPECT_EQ(mc->layers()[1]->xmlInfo(), mc->info->xmlInfoLayers.at("back.xml"));
    EXPECT_EQ(mc->layers()[2]->xmlInfo(), mc->info->xmlInfoLayers.at("front.xml"));
    // The action list names only "01", so another action gives null instead of an empty clip.
    EXPECT_EQ(BattleUnitResHolder::createMc("mon001", "02"), nullptr);
    mc->dispose();
}

TEST_F(UnitFiguresTest, ASkeletalFigureCarriesItsUnitsScaleOnceMore) {
    BattleUnitResHolder::factory().parseSkeletonData("hero001", test::armSkeleton().dump());
    auto agent = BattleUnitResHolder::createArmature("hero001");
    ASSERT_NE(agent, nullptr);
    auto h = std::make_shared<Hero>();
    h->id = "big";
    h->attributes = {{UnitHero::PROP_HP_MAX, 10}};
    auto u = BattleUnit::create(h->id);
    u->recordUnitProps(h, false);
    // The factor has to be set before attachFigure, whose result is checked below without any
    // step.
    u->scaleFactor = 1.5;
    auto scene = BattleScene::create(960, 640);
    auto view = std::make_shared<BattleUnitView>(scene, nullptr, 1);
    u->view = view;
    view->attachFigure(u, agent);
    EXPECT_DOUBLE_EQ(agent->display()->scaleX(), 1.5);
    EXPECT_DOUBLE_EQ(agent->display()->scaleY(), 1.5);
    EXPECT_EQ(agent->display()->parent(), u.get());
    u->dispose();
    scene->dispose();
}
