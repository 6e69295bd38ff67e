/*
 * Exercises the animated figures through their static functions: which ids count as figures, when
 * a preload reports back, how long shared art lives and how a figure works through its list of
 * actions. The store and the user container are static and outlive a test, so TearDown resets
 * them. Tests that need art put it in with storeArt, and step() moves time on by frames.
 */
#include <gtest/gtest.h>

#include "display/DisplayFixture.h"
#include "features/home/AnimatedFigure.h"
#include "model/tables/UserContainer.h"
#include "platform/gpu/Texture.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "support/LogCapture.h"
#include "support/SkeletonFixtures.h"

namespace vt::test {
namespace {

class AnimatedFigureTest : public DisplayFixture {
protected:
    void TearDown() override {
        // Both resets come before the base class takes the display down; otherwise the next test
        // would start with this one's art and avatars.
        AnimatedFigure::resetForTests();
        DesignInstance<UserContainer>::resetForTests();
        DisplayFixture::TearDown();
    }
    // Skeleton and atlas of an id straight into the figures' store, as a finished preload leaves them.
    void storeArt(const std::string& id) {
        image::Bitmap bmp(32, 16, 0xFFFFFFFF);
        AnimatedFigure::store().parseTextureAtlas(id, armAtlas(), gpu::Texture::fromBitmapData(bmp));
        AnimatedFigure::store().parseSkeletonData(id, armSkeleton().dump());
    }
};

TEST_F(AnimatedFigureTest, AFigureIdIsPheroAndTheLastThreeCharactersOfAnAvatar) {
    auto users = std::make_shared<UserContainer>();
    users->heroAvatarList = std::vector<std::string>{"hero004", "h17"};
    DesignInstance<UserContainer>::take(users);
    // "hero004" ends in "004" and gives Phero004, while "h17" is just three characters long and
    // gives Pheroh17. The rest of the id has to match exactly, so Phero_h004 fails although it
    // ends in a known avatar's characters.
    const std::pair<const char*, bool> cases[] = {
        {"Phero004", true}, {"Phero04", false}, {"Pher004", false}, {"Phero_h004", false}, {"Pheroh17", true}};
    for (auto [id, has] : cases) EXPECT_EQ(AnimatedFigure::hasFigure(id), has) << id;
    // The container in use is this same object, so clearing the list here shows at once, without
    // another take.
    users->heroAvatarList.reset();
    EXPECT_FALSE(AnimatedFigure::hasFigure("Phero004")) << "no avatar list: no figures";
}

TEST_F(AnimatedFigureTest, PreloadCallsBackOneFrameLaterEvenForMissingOrRefusedArt) {
    LogCapture log;
    int calls = 0;
    for (const char* id : {"Pmissing", "../Pescape"}) AnimatedFigure::preloadUnit(id, [&] { ++calls; });
    EXPECT_EQ(calls, 0) << "never within the call";
    step();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(AnimatedFigure::createFigure("Pmissing"));
    EXPECT_TRUE(log.has("创建骨骼动画失败！resId：Pmissing"));
    storeArt("Pready");
    AnimatedFigure::preloadUnit("Pready", [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    step();
    EXPECT_EQ(calls, 3) << "already in the store: nothing read, called back next frame";
}

TEST_F(AnimatedFigureTest, TwoFiguresOfOneIdShareTheArtUntilTheLastIsDisposed) {
    storeArt("Phero004");
    auto home = AnimatedFigure::createFigure("Phero004");
    auto info = AnimatedFigure::createFigure("Phero004");
    ASSERT_TRUE(home);
    ASSERT_TRUE(info);
    EXPECT_EQ(AnimatedFigure::liveCount("Phero004"), 2);
    home->dispose();
    EXPECT_TRUE(AnimatedFigure::store().hasSkeletonData("Phero004")) << "the other figure still draws from it";
    // If this call counted again, the count would fall from 1 to 0 and info would lose the art it
    // still uses.
    home->dispose();
    EXPECT_EQ(AnimatedFigure::liveCount("Phero004"), 1) << "a second dispose changes nothing";
    info->dispose();
    EXPECT_FALSE(AnimatedFigure::store().hasSkeletonData("Phero004"));
}

TEST_F(AnimatedFigureTest, AnActionTheDescriptionLacksIsSkippedOneFrameLater) {
    LogCapture log;
    storeArt("Pnoinfo");
    auto f = AnimatedFigure::createFigure("Pnoinfo");
    ASSERT_TRUE(f);
    EXPECT_TRUE(log.has("待播放的动作不存在：101，试着播放下一个动作"));
    // The first entry is tried while the figure is being created, so the position is already 1
    // before a frame has run.
    EXPECT_EQ(f->position(), 1u);
    step();
    EXPECT_EQ(f->position(), 2u) << "one entry tried per frame";
    f->dispose();
    // Three frames leave time for three more tries, so a figure that was still running would have
    // moved on.
    step(3);
    EXPECT_EQ(f->position(), 2u) << "a disposed figure tries nothing more";
}

}  // namespace
}  // namespace vt::test
