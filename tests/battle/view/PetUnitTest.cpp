// The pet companion: it follows its hero only from 50 px away, at 200 px per second, facing the way it flies;
// a pause holds the flight, leaving the display ends it; its skill clip shows again on each skill. Also the
// drawn unit's bust portrait for the cut-ins.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "battle/view/BattleScene.h"
#include "battle/view/BattleUnitView.h"
#include "battle/view/unit/PetUnit.h"
#include "platform/image/ImageDecoder.h"

using namespace vt;

namespace {
class PetUnitTest : public test::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // Both clips are on disk before they are parsed, and both are in the common map before the
        // pet is created, which is given only the key pet_fox.
        test::putClip(*roots, "fx/pet", "img", 4);
        test::putClip(*roots, "fx/petskill", "img", 3);
        auto& common = *FightXmlInfoManager::instance();
        common.mapPets["pet_fox"] = MultiLayerMc::loadXmlInfoFromPath("fx/pet");
        common.mapPets[PetUnit::SKILL_CLIP] = MultiLayerMc::loadXmlInfoFromPath("fx/petskill");
        pet = PetUnit::create("pet_fox", nullptr);
        screen->addChild(pet);
    }
    void TearDown() override {
        pet->dispose();
        ViewTest::TearDown();
    }
    std::shared_ptr<PetUnit> pet;
};
}  // namespace

TEST_F(PetUnitTest, FollowsFromFiftyPixelsAwayAtTwoHundredPixelsPerSecond) {
    ASSERT_TRUE(pet->clip());
    EXPECT_TRUE(pet->clip()->loop);
    // The pet is at 0, so 49 px is still inside the 50 px limit and no flight begins.
    pet->writeX(49);
    EXPECT_FALSE(pet->flying()) << "close enough";
    pet->writeX(-100);
    EXPECT_TRUE(pet->flying());
    EXPECT_DOUBLE_EQ(pet->scaleX(), -1) << "facing the way it flies";
    step(3);
    // A step is a thirtieth of a second: 200 / 30 is about 6.67 px, so three steps bring the pet
    // to -20.
    EXPECT_NEAR(pet->x(), -3 * 200.0 / 30, 1e-9);
    pet->pause();
    step(3);
    EXPECT_NEAR(pet->x(), -20, 1e-9) << "held while paused";
    pet->resume();
    pet->writeX(300);  // redirected while flying
    EXPECT_DOUBLE_EQ(pet->scaleX(), 1);
    // From -20 to 300 is 320 px, 1.6 s at 200 px per second, or 48 steps. The other 12 show that
    // it stops exactly on the target.
    step(60);
    EXPECT_DOUBLE_EQ(pet->x(), 300);
    EXPECT_FALSE(pet->flying());

    // The distance of 300 px starts a new flight, which is cut off before its first step.
    pet->writeX(0);
    pet->removeFromParent();
    EXPECT_FALSE(pet->flying()) << "leaving the display ends the flight";
    const double at = pet->x();
    step(5);
    EXPECT_DOUBLE_EQ(pet->x(), at);
}

TEST_F(PetUnitTest, TheSkillClipShowsAgainForEverySkillAndLeavesByItself) {
    ASSERT_TRUE(pet->skillClip());
    EXPECT_FALSE(pet->skillClip()->parent());
    pet->playSkillAni();
    EXPECT_EQ(pet->skillClip()->parent(), pet.get());
    // Five steps outlast the three-frame clip, so it has taken itself off the pet.
    step(5);
    EXPECT_FALSE(pet->skillClip()->parent());
    EXPECT_FALSE(pet->skillClip()->isDisposed()) << "kept for the next skill";
    pet->playSkillAni();
    EXPECT_EQ(pet->skillClip()->parent(), pet.get());
}

TEST_F(PetUnitTest, AUnitViewLoadsItsBustScaledByTheArtsScale) {
    auto scene = BattleScene::create(960, 640);
    BattleUnitView view(scene, nullptr, 1);
    image::Bitmap bmp(20, 30, 0xFF0000FF);
    // Only hero_a gets a picture; hero_b stays without one for the failing half of the test.
    test::putBytes(roots->install, std::string(BattleUnitView::BUST_FOLDER) + "hero_a.png", image::ImageDecoder::encodePng(bmp));
    EXPECT_TRUE(view.hasPortrait("hero_a"));
    EXPECT_FALSE(view.hasPortrait("hero_b"));
    bool done = false;
    view.loadPortrait("hero_a", [&] { done = true; });
    // The load may report in a later frame, so the loop waits for it, but for five steps at most
    // so that a lost callback fails the test instead of hanging it.
    for (int i = 0; i < 5 && !done; ++i) step();
    ASSERT_TRUE(done);
    ASSERT_TRUE(view.portrait());
    EXPECT_DOUBLE_EQ(view.portrait()->width(), 20);
    // The flag is cleared first, or the first load's report would pass for the second's.
    done = false;
    view.loadPortrait("hero_b", [&] { done = true; });
    for (int i = 0; i < 5 && !done; ++i) step();
    EXPECT_TRUE(done) << "a missing bust still reports";
    scene->dispose();
}
