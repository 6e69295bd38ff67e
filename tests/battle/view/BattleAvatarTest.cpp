/*
 * Covers the hero preview on three levels: the pure choice of the next action kind, the pure
 * flight calculation, and live avatars that are created, stepped and disposed. The first two call
 * static functions with plain numbers and need no display. The live tests run on a display fixture
 * and touch state shared by the whole process, namely the avatar queue, the current screen shake,
 * the main UI and the design containers, so they have to put it back before the next test.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/ui/UIMain.h"
#include "battle/view/animation/ActionEffectScreenShake.h"
#include "battle/view/unit/BattleAvatar.h"
#include "battle/view/unit/BattleUnitResHolder.h"
#include "core/data/DesignInstance.h"
#include "core/data/XmlDocument.h"
#include "display/DisplayFixture.h"
#include "display/MovieFolders.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"
#include "model/tables/SkillContainer.h"
#include "platform/gpu/Stage.h"
#include "support/BattleArtFiles.h"
#include "support/LogCapture.h"

namespace vt::test {
namespace {

// The kinds a preview plays from the start of the sequence, for a hero with the given skill kinds.
std::vector<int32_t> kinds(std::set<int32_t> has, int n) {
    std::vector<int32_t> out;
    size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        // stepFrom keeps no position of its own: it returns the kind to play and the position to
        // go on from, which is fed back in on the next turn. The callback answers whether the hero
        // has a skill of the kind asked for.
        const auto s = BattleAvatar::stepFrom(pos, [&](int32_t k) { return has.count(k) > 0; });
        out.push_back(s.kind);
        pos = s.next;
    }
    return out;
}

// Kind 0 is the run. With all four skills the sequence is 0 0 1 0 2 0 3 0 4 and then starts over,
// so the two zeros at the end of the first expectation already belong to the second round.
TEST(BattleAvatarTest, MissingSkillsAreSkippedAndTheRunFillsTheEnd) {
    EXPECT_EQ(kinds({1, 2, 3, 4}, 11), (std::vector<int32_t>{0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 0}));
    EXPECT_EQ(kinds({1, 4}, 8), (std::vector<int32_t>{0, 0, 1, 0, 4, 0, 0, 1}))
        << "no special and no manual skill: their entries and the runs between are skipped";
    // No leader: the manual skill is followed by four runs before the default skill comes again.
    EXPECT_EQ(kinds({1, 2, 3}, 12), (std::vector<int32_t>{0, 0, 1, 0, 2, 0, 3, 0, 0, 0, 0, 1}));
    // Even when the callback refuses all skills, a step must still return a kind, so the search
    // for the next entry cannot go round forever.
    EXPECT_EQ(kinds({}, 4), (std::vector<int32_t>{0, 0, 0, 0})) << "a hero without skills only runs";
}

// The expected numbers fit one flight distance of 400 units at 30 frames a second: 15 frames last
// 0.5 s, which gives 800 units a second, and a speed of 1000 needs 0.4 s, which gives 12 frames.
// The second case has both values and shows that the frame length wins over the speed. With
// neither, both results are 0 instead of a division by zero.
TEST(BattleAvatarTest, AFlightTakesItsFrameLengthOrItsSpeedOrNoTimeAtAll) {
    struct Case {
        int32_t frameLen, speed;
        double unitsPerSecond;
        int32_t frames;
    };
    for (const Case& c : {Case{15, 0, 800, 15}, Case{15, 1000, 800, 15}, Case{0, 1000, 1000, 12}, Case{0, 0, 0, 0}}) {
        const auto f = BattleAvatar::flightOf(c.frameLen, c.speed, 30);
        EXPECT_DOUBLE_EQ(f.speed, c.unitsPerSecond) << c.frameLen << "/" << c.speed;
        EXPECT_EQ(f.frames, c.frames) << c.frameLen << "/" << c.speed;
    }
}

class BattleAvatarLifeTest : public DisplayFixture {
protected:
    void TearDown() override {
        // The dispose test leaves a foreign shake running on purpose, so it is stopped here, and
        // the main UI is reset, while the display fixture still stands.
        ActionEffectScreenShake::stopAll();
        UIMain::resetForTests();
        DisplayFixture::TearDown();
    }
};

TEST_F(BattleAvatarLifeTest, DisposeLeavesTheQueueOnceAndAnotherShakeRunning) {
    auto doc = XmlDocument::parse(layerMotion("shake", 29));
    auto motion = std::make_shared<XMLInfo>(doc->root());
    auto screen = gpu::Sprite::create();
    // This shake stands for one started by a battle; the avatars below did not start it and so
    // must not end it.
    auto battle = ActionEffectScreenShake::startShaking(motion, screen, 0);
    ASSERT_TRUE(ActionEffectScreenShake::current());
    auto a = BattleAvatar::createAvatar("no_such_hero", 1, true);
    auto b = BattleAvatar::createAvatar("no_such_hero", 1, true);
    EXPECT_EQ(BattleAvatar::queue().size(), 2u);
    a->dispose();
    // The second call must change nothing: if it took out another entry, b would leave the queue
    // and the size below would be 0.
    a->dispose();
    EXPECT_EQ(BattleAvatar::queue().size(), 1u);
    EXPECT_EQ(ActionEffectScreenShake::current(), battle) << "a preview stops only its own shake";
    EXPECT_TRUE(a->played().empty()) << "a hero without a design record stays empty";
    b->dispose();
    EXPECT_TRUE(BattleAvatar::queue().empty());
}

// A hero whose default skill names an action its art lacks: the preview logs it, plays the run a frame later
// and goes on, where it would otherwise wait for an end that never comes.
TEST_F(BattleAvatarLifeTest, AnActionTheArtLacksIsSkippedAndThePreviewGoesOn) {
    LogCapture log;
    putSkeletalUnit(roots, "u_arm");  // actions "01" and "02" only
    // The design data is linked by id: hero "hx" has a quality whose default skill is "strike",
    // and the skill table maps "strike" to action "13", which the art put in place above does not
    // have.
    auto quality = std::make_shared<HeroQualityData>();
    quality->resId = "u_arm";
    quality->defaultHeroSkill = std::make_shared<HeroSkillData>();
    quality->defaultHeroSkill->skillId = "strike";
    auto hero = std::make_shared<HeroData>();
    hero->id = "hx";
    hero->qualityDatas[1] = quality;
    auto heroes = HeroContainer::instance();
    heroes->mapDesignData = DesignDataMap{{"hx", hero}};
    auto skill = std::make_shared<SkillData>();
    skill->id = "strike";
    skill->resActionId = "13";
    auto skills = std::make_shared<SkillContainer>();
    skills->mapDesignData = DesignDataMap{{"strike", skill}};
    DesignInstance<SkillContainer>::take(skills);

    auto stage = gpu::Stage::create(1280, 720);
    auto a = BattleAvatar::createAvatar("hx", 1, true);
    stage->addChild(a);
    // At most 300 steps, so a preview that stands still ends in a failed check and not in an
    // endless loop.
    for (int i = 0; i < 30 * 10 && a->played().size() < 4; ++i) step();
    EXPECT_TRUE(log.has("预览的动作不存在：13，试着播放下一个动作"));
    ASSERT_GE(a->played().size(), 4u) << "the preview stood still";
    // Only the first four entries are compared, as more may have been played; the size check above
    // has to come first because begin() + 4 needs that many. Action "13" must not appear among
    // them.
    EXPECT_EQ(std::vector<std::string>(a->played().begin(), a->played().begin() + 4),
              (std::vector<std::string>{"02", "02", "02", "02"}))
        << "the run before the skill, the skill skipped, the runs after it";
    a->dispose();
    stage->removeChildren();
    // The avatar is disposed and off the stage before the shared unit art is released. The two
    // containers are reset so that later tests do not find "hx" and "strike".
    BattleUnitResHolder::releaseAll();
    DesignInstance<HeroContainer>::resetForTests();
    DesignInstance<SkillContainer>::resetForTests();
}

}  // namespace
}  // namespace vt::test
