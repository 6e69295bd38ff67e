// The battle's floating numbers on the generated install folder, drawn headless: every digit set (healing,
// damage to the player's side, damage to an enemy with, without and against the type advantage, each plain and
// critical) shows each digit of a number as that digit's own picture, left to right, whichever side's unit
// view shows it and whichever way the hit unit faces. A neighbour drawn over a digit's segments, or a digit
// drawn mirrored, reads as another digit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/BattleStage.h"
#include "battle/flow/stage/InstanceData.h"
#include "battle/rules/BattleUnit.h"
#include "battle/rules/UnitHero.h"
#include "battle/view/BattleScene.h"
#include "battle/view/BattleStageView.h"
#include "battle/view/BattleUnitView.h"
#include "battle/view/FightXmlInfoManager.h"
#include "battle/view/ViewFixture.h"
#include "battle/view/animation/AniDamageNum.h"
#include "display/texture/TextureManager.h"
#include "model/hero/Hero.h"
#include "platform/runtime/Files.h"
#include "support/HeadlessGl.h"

namespace vt {
namespace {

constexpr int W = 640, H = 160;

struct Case {
    const char* set;
    int32_t value;  // negative for damage
    bool critical;
    int32_t group;  // the side whose unit view shows the number
    int32_t supress;
};

class BattleNumbersShotTest : public test::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        runtime::Folders::setInstallDir(VT_ASSETS_DIR);
        FightXmlInfoManager::init(false);  // the numbers' float motions
    }
    image::Bitmap draw() {
        engine->nextFrame(0);
        return engine->renderer().readBackBuffer();
    }
    void loadCommon() {
        TextureManager::instance().loadTextures(BattleStageView::COMMON_TEXTURES,
                                                TextureLoadedFn([&](const TextureMapPtr& m) { common = m; }), true);
        for (int i = 0; i < 30 && !common; ++i) step();
        ASSERT_NE(common, nullptr) << "the battle's common pictures do not load";
    }
    // The one number `layer` shows, drawn; then, with the number gone, each of its digits drawn alone at the place
    // the number gave it: every pixel a digit draws alone must be the number's there, and each digit stands right
    // of the one before.
    void expectEachDigitItsOwnPicture(const gpu::SpritePtr& layer, const Case& c) {
        const std::string digits = std::to_string(std::abs(int64_t(c.value)));
        ASSERT_EQ(layer->numChildren(), 1);
        auto number = std::dynamic_pointer_cast<AniDamageNum>(layer->getChildAt(0));
        ASSERT_TRUE(number);
        ASSERT_EQ(number->body()->numChildren(), int32_t(digits.size()));
        const auto whole = draw();
        std::vector<double> places;
        for (int32_t i = 0; i < number->body()->numChildren(); ++i)
            places.push_back(number->body()->getChildAt(i)->getBounds(&engine->stage()).x);
        const double y = number->y();
        layer->removeChildren(0, -1, true);
        const auto blank = draw();
        for (size_t i = 0; i < digits.size(); ++i) {
            if (i > 0) {
                EXPECT_GT(places[i], places[i - 1]) << "digit " << i << " stands left of the one before";
            }
            // A heal of 0 would not be a heal: a "0" alone is the last digit of a 10.
            const int32_t d = digits[i] == '0' ? 10 : digits[i] - '0';
            auto lone = AniDamageNum::create(c.value > 0 ? d : -d, c.critical, c.group, c.supress, common);
            while (lone->body()->numChildren() > 1) lone->body()->removeChildAt(0);
            lone->setY(y);
            layer->addChild(lone);
            lone->setX(lone->x() + places[i] - lone->body()->getChildAt(0)->getBounds(&engine->stage()).x);
            const auto alone = draw();
            lone->removeFromParent();
            int32_t drawn = 0, other = 0;
            for (int32_t py = 0; py < H; ++py)
                for (int32_t px = 0; px < W; ++px) {
                    if (alone.pixel(px, py) == blank.pixel(px, py)) continue;
                    ++drawn;
                    other += alone.pixel(px, py) != whole.pixel(px, py);
                }
            EXPECT_GT(drawn, 50) << "digit " << digits[i] << " draws nothing";
            EXPECT_EQ(other, 0) << "digit " << digits[i] << " of the number is not its own picture: " << other
                                << " of its " << drawn << " pixels differ";
            lone->dispose();
        }
    }

    std::unique_ptr<gpu::Engine> engine = test::headlessEngine(W, H);
    TextureMapPtr common;
};

TEST_F(BattleNumbersShotTest, EachDigitOfANumberIsDrawnAsItsOwnPictureInOrder) {
    ASSERT_NO_FATAL_FAILURE(loadCommon());
    const std::vector<Case> cases = {
        {"treatment_", 1234567890, false, 1, 0},         {"self_damage_", -1234567890, false, 1, 0},
        {"kc_", -1234567890, true, 1, 0},                {"enemy_damage_n_", -1234567890, false, 2, 0},
        {"nc_", -1234567890, true, 2, 0},                {"enemy_damage_k_", -1234567890, false, 2, 1},
        {"enemy_damage_bk_", -1234567890, false, 2, -1}, {"bkc_", -1234567890, true, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        ASSERT_EQ(AniDamageNum::prefixOf(c.value, c.critical, c.group, c.supress), c.set);
        auto scene = BattleScene::create(W, H);
        engine->stage().addChild(scene);
        // The number as a hit or heal shows it, through the unit's view onto the scene's number layers.
        BattleUnitView view(scene, common, c.group);
        view.addDamageNum(c.value, c.critical, c.group, c.supress, 20, 40, c.value > 0);
        expectEachDigitItsOwnPicture(c.critical || c.value > 0 ? scene->dmgNumCriticalLayer() : scene->dmgNumLayer(), c);
        scene->removeFromParent();
        scene->dispose();
    }
}

// A unit's facing mirrors its node, figure and all; the number of a hit on it stands on the scene's number layer
// and reads the same whichever way the unit faces.
TEST_F(BattleNumbersShotTest, AHitsNumberReadsTheSameOverAUnitFacingEitherWay) {
    auto inst = std::make_shared<InstanceData>();
    auto block = std::make_shared<ArenaBlock>();
    block->areaRect = std::make_shared<MRect>(0, 0, 2000, 330);
    inst->arenaBlocks.push_back(block);
    auto stage = std::make_shared<BattleStage>();
    stage->instData(inst);
    BattleStageView view;
    int loads = 0;
    view.loadCommonTextures([&] { ++loads; });
    view.loadScene(0, "no_such_scene", nullptr, [&] { ++loads; });
    for (int i = 0; i < 30 && loads < 2; ++i) step();
    ASSERT_EQ(loads, 2);
    common = view.mapCommonRes();
    view.showScene(0);
    ASSERT_TRUE(view.scene());
    engine->stage().addChild(view.scene());
    view.attachStage(stage);
    const Case hit{"enemy_damage_n_", -4567, false, 2, 0};
    for (int32_t facing : {BattleUnit::DIRECTION_RIGHT, BattleUnit::DIRECTION_LEFT}) {
        SCOPED_TRACE(facing == BattleUnit::DIRECTION_LEFT ? "facing left" : "facing right");
        auto h = std::make_shared<Hero>();
        h->id = "u" + std::to_string(facing);
        h->dataId = "noArtHero";
        h->attributes = {{UnitHero::PROP_HP_MAX, 100000}, {UnitHero::PROP_HP_INIT, 100000}};
        auto unit = BattleUnit::create(h->id);
        unit->battleStg = stage.get();
        unit->group = hit.group;
        unit->recordUnitProps(h, false);
        unit->unitHero->onStage = true;
        unit->setX(200);
        unit->setY(80);
        view.addUnit(*unit);
        unit->changeDirection(facing);
        ASSERT_EQ(unit->scaleX() < 0, facing == BattleUnit::DIRECTION_LEFT);
        unit->unitHero->changeHp(hit.value, true, hit.critical, hit.supress);
        const auto& layer = view.scene()->dmgNumLayer();
        for (int i = 0; i < 8 && layer->numChildren() == 0; ++i) step();
        ASSERT_EQ(layer->numChildren(), 1) << "the hit shows no number";
        ASSERT_NO_FATAL_FAILURE(expectEachDigitItsOwnPicture(layer, hit));
        view.removeAllUnits();
        unit->dispose();
    }
    stage->dispose();
    view.dispose();
}

}  // namespace
}  // namespace vt
