// The battle HUD drawn headless: a hero card with its portrait and hp bar, and a boss bar, read back as pixels.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "support/HeadlessGl.h"
#include "support/Pixels.h"

using namespace vt;
using test::near;
using test::Rgb;

namespace {
class HudRenderTest : public test::HudTest {};
}  // namespace

TEST_F(HudRenderTest, CardsAndBossBarAreDrawnWhereTheyBelong) {
    auto engine = test::headlessEngine(1280, 720);
    panel->initHeros(teams({{"a", "b"}, {"c", ""}}));
    panel->addBoss(hero("boss"), nullptr);
    panel->refeshHp("a", 0.5, false);
    engine->stage().addChild(panel);
    for (int i = 0; i < 30 && !built(); ++i) {
        step();
        engine->nextFrame(0);
    }
    ASSERT_TRUE(built());
    engine->nextFrame(0);
    auto frame = engine->renderer().readBackBuffer();
    // Card 0 stands at (433, 670); its plate 135 px left of and 75 px above that. The slices of this atlas
    // are 4 px high, so the bars are 4 px bands.
    EXPECT_TRUE(near(test::at(frame, 320, 615), Rgb{0, 255, 0})) << "the hero's portrait";
    EXPECT_TRUE(near(test::at(frame, 350, 692), Rgb{255, 255, 0})) << "the left half of the hp bar";
    EXPECT_FALSE(near(test::at(frame, 480, 692), Rgb{255, 255, 0})) << "the hp bar ends at half";
    // Card 1 (no partner) at x 330 further: its portrait too.
    EXPECT_TRUE(near(test::at(frame, 650, 615), Rgb{0, 255, 0}));
    // The boss bar lands at (150 + 135, 21); its full hp bar 60 px in.
    EXPECT_TRUE(near(test::at(frame, 500, 40), Rgb{255, 255, 0})) << "the boss's hp";
    panel->refeshHp("boss", 0.25, true);
    engine->nextFrame(0);
    frame = engine->renderer().readBackBuffer();
    EXPECT_TRUE(near(test::at(frame, 400, 40), Rgb{255, 255, 0}));
    EXPECT_FALSE(near(test::at(frame, 700, 40), Rgb{255, 255, 0})) << "a quarter of 661 px";
    panel->removeFromParent();
}
