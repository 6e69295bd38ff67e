// Leader-skill cut-ins (panel hidden while shown, the finish callback exactly once even when taken off early),
// floating damage numbers (digit sets, layout, pause) and the wave banners.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "battle/view/animation/AniDamageNum.h"
#include "battle/view/animation/AniLeaderSkill.h"
#include "battle/view/animation/AniLeaderSkillCombined.h"
#include "battle/view/animation/FightWave.h"
#include "display/texture/TextureManager.h"
#include "support/BattleSceneFakes.h"

using namespace vt;

namespace {
// Paths below are made by plain concatenation, as in kCommon + "num_normal.xml", so the folder
// constant has to end with its separator.
const std::string kCommon = FightXmlInfoManager::COMMON_FOLDER;

// The fixture writes the clips and motions that the cut-ins, numbers and banners need. Those
// objects are reached through static accessors and outlive a single test, so they are torn down
// after each one.
class CutInTest : public test::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        test::putClip(*roots, kCommon + "multilayer/leader_skill", "speed_lines", 6);
        test::putClip(*roots, kCommon + "multilayer/fight_wave", "wave_bg", 4);
        roots->putInstall(kCommon + "num_normal.xml", test::layerMotion("n", 4));
        roots->putInstall(kCommon + "num_critical.xml", test::layerMotion("n", 8));
        // The descriptors are read from the folders during this call, so all the art has to be
        // written before it.
        FightXmlInfoManager::init(false);
    }
    void TearDown() override {
        // The shared instances go first, while the view environment set up by the base class still
        // exists.
        AniLeaderSkill::instance()->dispose();
        AniLeaderSkillCombined::instance()->dispose();
        FightWave::destoryAll();
        ViewTest::TearDown();
    }
    // A common atlas with the digit textures of one prefix, each 20 px wide.
    TextureMapPtr digits(const std::string& prefix) {
        std::vector<test::AtlasRegion> regions;
        // Region names are the prefix followed by one digit character, so "self_damage_" and '3'
        // give "self_damage_3".
        for (char c = '0'; c <= '9'; ++c) regions.push_back({prefix + c, 20, 24, 0xFFFFFFFF});
        test::writeAtlasFolder(roots->install, "art_assets/fight/common/textures", "digits.png", regions);
        TextureMapPtr map;
        TextureManager::instance().loadTextures("art_assets/fight/common/textures",
                                                TextureLoadedFn([&](const TextureMapPtr& m) { map = m; }), true);
        // Loading answers through the callback in some later frame. After ten frames without an
        // answer the result is null, which the caller has to check before using it.
        for (int i = 0; i < 10 && !map; ++i) step();
        return map;
    }
};
}  // namespace

TEST_F(CutInTest, CutInHidesThePanelAndFinishesOnceEvenWhenTakenOffEarly) {
    AniLeaderSkill::init(nullptr);
    auto cut = AniLeaderSkill::instance();
    std::vector<std::string> done;
    cut->cbFinished(MultiLayerMc::FinishFn([&](MultiLayerMc* mc, const amf::Value& p) {
        // The handler notes whether it was given the cut-in itself and which parameter came along,
        // so a normal end reads "cut:skill".
        done.push_back(std::string(mc == cut.get() ? "cut" : "?") + ":" + (p.isNull() ? "-" : std::string(p.asString())));
        // Taking the clip off inside its own finish callback runs the removal path in the middle
        // of finishing. As removal can also trigger the finish, this is where a second callback
        // would slip in.
        mc->removeFromParent();  // the battle's handler takes it off and resumes
    }));
    cut->paramFinished = amf::Value(std::string("skill"));
    screen->addChild(cut);
    // Adding the cut-in is enough to hide the panel: the value 0 is recorded before any frame has
    // been stepped.
    EXPECT_EQ(alphas, (std::vector<double>{0}));
    for (int i = 0; i < 20 && done.empty(); ++i) step();
    EXPECT_EQ(done, (std::vector<std::string>{"cut:skill"}));
    EXPECT_EQ(alphas.back(), 1);

    // Shown again and taken off before its end: the panel comes back and the battle still goes on.
    screen->addChild(cut);
    // Two frames lie well inside the six-frame clip, so the removal that follows really is an
    // early one.
    step(2);
    cut->removeFromParent();
    // No frame runs between the removal and this check, so the finish must come from the removal
    // itself. The same registered callback serves both showings, which makes two calls in total.
    EXPECT_EQ(done.size(), 2u);
    EXPECT_EQ(alphas.back(), 1);
    // Twenty frames are more than the whole clip, so a frame listener left running after the
    // removal would reach its end here and add a third entry.
    step(20);
    EXPECT_EQ(done.size(), 2u);
}

TEST_F(CutInTest, PortraitsAndSkillNames) {
    test::FakeSceneStage stage;
    auto caster = test::FakeSceneUnit::make("u1", 0, 0, 1, 1);
    AniLeaderSkill::init(nullptr);
    AniLeaderSkill::instance()->addHeroPortrait(*caster, stage);  // no portrait: logged, slot empty
    EXPECT_EQ(AniLeaderSkill::instance()->portrait()->numChildren(), 0);
    // The number in the skill's id loses its leading zeros, giving 3 from "003". An id without a
    // name picture, such as the one ending in 009, yields an empty string and not a made-up
    // texture name.
    EXPECT_EQ(AniLeaderSkillCombined::skillNameTexture("comboskill003"), "skill_name3");
    EXPECT_EQ(AniLeaderSkillCombined::skillNameTexture("comboskill009"), "");
    EXPECT_EQ(AniLeaderSkillCombined::portraitOffset("hero006").x, -368);
    // After dispose a fresh instance has no layers until init.
    AniLeaderSkill::instance()->dispose();
    EXPECT_TRUE(AniLeaderSkill::instance()->layers().empty());
}

TEST_F(CutInTest, DamageDigitSetsByCase) {
    struct Row {
        int32_t num;
        bool critical;
        int32_t group, supress;
        const char* prefix;
    } rows[] = {
        {120, false, 2, 0, "treatment_"}, {120, true, 1, 1, "treatment_"}, {-35, false, 1, 0, "self_damage_"},
        {-35, true, 1, -1, "kc_"},       {-9, true, 2, 1, "kc_"},         {-9, true, 2, 0, "nc_"},
        {-9, true, 2, -1, "bkc_"},       {-9, false, 2, 1, "enemy_damage_k_"},
        {-9, false, 2, 0, "enemy_damage_n_"}, {0, false, 2, -1, "enemy_damage_bk_"},
    };
    // A positive number is healing whatever the other columns say, while 0 counts as damage. For
    // critical hits the group turns the sign of `supress` round: -1 in group 1 gives "kc_", as 1
    // does in group 2, where -1 gives "bkc_".
    for (const Row& r : rows) EXPECT_EQ(AniDamageNum::prefixOf(r.num, r.critical, r.group, r.supress), r.prefix) << r.num;
}

TEST_F(CutInTest, DamageNumberLayoutFloatAndPause) {
    auto map = digits("self_damage_");
    ASSERT_NE(map, nullptr);
    auto n = AniDamageNum::create(-350, false, 1, 0, map);
    // Minus 350 makes three children, one per digit; the minus sign gets no picture.
    ASSERT_EQ(n->body()->numChildren(), 3);
    EXPECT_DOUBLE_EQ(n->body()->getChildAt(0)->x(), 0);
    // Digits are 20 px wide but placed 12 px apart, so neighbours overlap by 8 px: 0, 12, 24.
    EXPECT_DOUBLE_EQ(n->body()->getChildAt(1)->x(), 12);
    EXPECT_DOUBLE_EQ(n->body()->getChildAt(2)->x(), 24);
    // The magnitude of INT32_MIN, 2147483648, does not fit into int32_t, so the digits cannot come
    // from simply negating the number in that type. It has ten of them.
    EXPECT_EQ(AniDamageNum::create(INT32_MIN, false, 1, 0, map)->body()->numChildren(), 10);
    auto zero = AniDamageNum::create(0, false, 1, 0, map);
    // Zero still shows one digit; a loop that only divides until nothing is left would produce
    // none.
    EXPECT_EQ(zero->body()->numChildren(), 1);
    zero->dispose();

    auto layer = gpu::Sprite::create();
    screen->addChild(layer);
    layer->addChild(n);
    n->pause();
    // The motion is 4 frames long, so without the pause the number would have been gone long
    // before 20 frames.
    step(20);
    EXPECT_EQ(n->parent(), layer.get());  // held while paused
    n->resume();
    step(20);
    EXPECT_EQ(n->parent(), nullptr);  // gone at the motion's end
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(CutInTest, WaveBannersAreCachedAndShowTheirNumber) {
    std::vector<test::AtlasRegion> regions{{"1", 10, 10}, {"2", 10, 10}};
    test::writeAtlasFolder(roots->install, "art_assets/fight/common/textures", "waves.png", regions);
    TextureMapPtr map;
    TextureManager::instance().loadTextures("art_assets/fight/common/textures",
                                            TextureLoadedFn([&](const TextureMapPtr& m) { map = m; }), true);
    for (int i = 0; i < 10 && !map; ++i) step();
    auto next = FightWave::getWaveNext(map);
    // Asking twice gives the same banner, so its number has to be set through init before each
    // showing.
    EXPECT_EQ(next, FightWave::getWaveNext(map));
    next->init(2, map);
    EXPECT_EQ(next->waveNumber()->numChildren(), 1);
    next->init(7, map);  // no such texture: logged, nothing shown
    // The failed init also clears the 2 from the call before, so the banner never shows the number
    // of an earlier wave.
    EXPECT_EQ(next->waveNumber()->numChildren(), 0);
    auto layer = gpu::Sprite::create();
    screen->addChild(layer);
    layer->addChild(next);
    step(10);
    EXPECT_EQ(next->parent(), nullptr);  // left at its end, still cached
    EXPECT_EQ(next, FightWave::getWaveNext(map));
    EXPECT_FALSE(next->isDisposed());
    FightWave::destoryAll();
    // The test's own pointer keeps the old banner alive after the cache lets go of it, so its
    // state can be read, and the fresh banner below cannot reuse its address.
    EXPECT_TRUE(next->isDisposed());
    EXPECT_NE(FightWave::getWaveNext(map), next);
}
