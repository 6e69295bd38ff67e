/*
 * Checks the hero preview on two levels: the order of its moves and the arithmetic of its flights
 * are called directly, without a display, while the lifetime test creates whole avatars on the
 * display fixture. That test works with the shared avatar queue and the shared current shake.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/ui/UIMain.h"
#include "battle/view/animation/ActionEffectScreenShake.h"
#include "core/data/XmlDocument.h"
#include "display/DisplayFixture.h"
#include "display/MovieFolders.h"
#include "features/home/BattleAvatar.h"

namespace vt::test {
namespace {

// The kinds a preview plays from the start of the sequence, for a hero with the given skill kinds.
std::vector<int32_t> kinds(std::set<int32_t> has, int n) {
    std::vector<int32_t> out;
    size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        // One call gives one kind, with the entries the hero lacks already passed over. Feeding
        // s.next back in carries the position on, also when the sequence starts again.
        const auto s = BattleAvatar::stepFrom(pos, [&](int32_t k) { return has.count(k) > 0; });
        out.push_back(s.kind);
        pos = s.next;
    }
    return out;
}

TEST(BattleAvatarTest, MissingSkillsAreSkippedAndTheRunFillsTheEnd) {
    // Kind 0 is the run. Two runs open the sequence and one run stands between the skills; after
    // kind 4 come two runs and then the default skill again, as the 4, 0, 0, 1 of the next case
    // shows.
    EXPECT_EQ(kinds({1, 2, 3, 4}, 11), (std::vector<int32_t>{0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 0}));
    EXPECT_EQ(kinds({1, 4}, 8), (std::vector<int32_t>{0, 0, 1, 0, 4, 0, 0, 1}))
        << "no special and no manual skill: their entries and the runs between are skipped";
    // No leader: the manual skill is followed by four runs before the default skill comes again.
    EXPECT_EQ(kinds({1, 2, 3}, 12), (std::vector<int32_t>{0, 0, 1, 0, 2, 0, 3, 0, 0, 0, 0, 1}));
    EXPECT_EQ(kinds({}, 4), (std::vector<int32_t>{0, 0, 0, 0})) << "a hero without skills only runs";
}

TEST(BattleAvatarTest, AFlightTakesItsFrameLengthOrItsSpeedOrNoTimeAtAll) {
    struct Case {
        int32_t frameLen, speed;
        double unitsPerSecond;
        int32_t frames;
    };
    // A frame length wins over a speed: 15 frames at 30 a second last 0.5 s, and 800 units a
    // second then cover 400 units. Without a frame length, 1000 units a second cover the same 400
    // units in 0.4 s, which is 12 frames. With neither, the result is zero and nothing is divided
    // by zero.
    for (const Case& c : {Case{15, 0, 800, 15}, Case{15, 1000, 800, 15}, Case{0, 1000, 1000, 12}, Case{0, 0, 0, 0}}) {
        const auto f = BattleAvatar::flightOf(c.frameLen, c.speed, 30);
        EXPECT_DOUBLE_EQ(f.speed, c.unitsPerSecond) << c.frameLen << "/" << c.speed;
        EXPECT_EQ(f.frames, c.frames) << c.frameLen << "/" << c.speed;
    }
}

class BattleAvatarLifeTest : public DisplayFixture {
protected:
    void TearDown() override {
        // The shake started by the test is still running when the test ends, and being static it
        // would carry on into the next one.
        ActionEffectScreenShake::stopAll();
        UIMain::resetForTests();
        DisplayFixture::TearDown();
    }
};

TEST_F(BattleAvatarLifeTest, DisposeLeavesTheQueueOnceAndAnotherShakeRunning) {
    auto doc = XmlDocument::parse(layerMotion("shake", 29));
    auto motion = std::make_shared<XMLInfo>(doc->root());
    auto screen = gpu::Sprite::create();
    auto battle = ActionEffectScreenShake::startShaking(motion, screen, 0);
    ASSERT_TRUE(ActionEffectScreenShake::current());
    // An id without a design record still joins the queue, so the lifetime can be tested without
    // hero data.
    auto a = BattleAvatar::createAvatar("no_such_hero", 1, true);
    auto b = BattleAvatar::createAvatar("no_such_hero", 1, true);
    EXPECT_EQ(BattleAvatar::queue().size(), 2u);
    a->dispose();
    // If the repeated dispose took out another entry, b would be lost and the queue would be empty
    // here.
    a->dispose();
    EXPECT_EQ(BattleAvatar::queue().size(), 1u);
    EXPECT_EQ(ActionEffectScreenShake::current(), battle) << "a preview stops only its own shake";
    EXPECT_TRUE(a->played().empty()) << "a hero without a design record stays empty";
    b->dispose();
    EXPECT_TRUE(BattleAvatar::queue().empty());
}

}  // namespace
}  // namespace vt::test
