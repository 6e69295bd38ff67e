/*
 * Builds MultiLayerMc movies from folders written by writeMovie and plays them on a real
 * gpu::Stage. Adding a movie to the stage starts it and taking it off stops it, so the tests stage
 * it, advance frames and compare layer positions and callbacks with frame numbers. A movie can be
 * built straight from its folder or through a description read beforehand, and several tests run
 * over both roads. The resource manager, the texture manager and GlobalTimer are shared instances:
 * the fixture resets the first two, and the tests dispose their movies to empty the third.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "MovieFolders.h"
#include "core/data/XmlDocument.h"
#include "core/res/ResManager.h"
#include "display/anim/MultiLayerMc.h"
#include "display/texture/TextureManager.h"
#include "platform/gpu/ConcreteTexture.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Stage.h"
#include "support/LogCapture.h"

using namespace vt;
using vt::test::FrameStage;
using vt::test::MovieLayer;
using vt::test::writeMovie;

namespace {

class MultiLayerMcTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResManager::instance().resetForTests();
        TextureManager::instance().resetForTests();
        auto atlas = std::make_shared<gpu::TextureAtlas>(std::make_shared<gpu::ConcreteTexture>(64, 64));
        // All names share one 20 by 10 region, which is enough because the tests look at
        // structure, position and size and not at pixels.
        for (const char* n : {"a", "b", "c", "d", "glow"}) atlas->addRegion(n, gpu::Rectangle(0, 0, 20, 10));
        TextureManager::instance().addTextureAtlas("fx.png", atlas);
        auto m = std::make_shared<TextureMap>();
        // Maps each texture name to the atlas that holds it. A layer whose symbol is not listed
        // here is built without a texture.
        for (const char* n : {"a", "b", "c", "d", "glow"}) (*m)[n] = "fx.png";
        map = m;
    }
    void TearDown() override {
        TextureManager::instance().resetForTests();
        ResManager::instance().resetForTests();
    }
    // The road in two stages: the folder is read into a description, then the movie is built from
    // that. A missing folder still gives a movie, one that does not play.
    MultiLayerMcPtr fromInfo(const std::string& folder, double scale = 1) {
        return MultiLayerMc::createFromXmlInfo(MultiLayerMc::loadXmlInfoFromPath(folder), map, nullptr, scale);
    }
    // The frames counted from staging; frame k runs step k - 1 of the players.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            stage.step();
        }
    }
    test::TempRoots roots;
    FrameStage stage;
    gpu::StagePtr screen = gpu::Stage::create(1280, 720);
    TextureMapPtr map;
    int frame = 0;
};

}  // namespace

TEST_F(MultiLayerMcTest, LayersAreListedLastFirstAndTheFirstIsDrawnOnTop) {
    writeMovie(roots, "mov", {{"a", 2}, {"b", 2}, {"c", 2}});
    for (bool viaInfo : {false, true}) {
        auto mc = viaInfo ? fromInfo("mov") : MultiLayerMc::createFromPath("mov", map);
        ASSERT_EQ(mc->layers().size(), 3u);
        // The config lists a, b, c with a on top. Keeping the layers in reverse makes layer order
        // equal child order: c at the bottom is 0 and a on top is 2.
        EXPECT_EQ(mc->layers()[0]->name, "c");
        EXPECT_EQ(mc->layers()[2]->name, "a");
        EXPECT_EQ(mc->numChildren(), 0);  // objects go in when the movie starts
        screen->addChild(mc);
        ASSERT_EQ(mc->numChildren(), 3);
        EXPECT_EQ(mc->getChildAt(2), mc->layers()[2]->aniContent());
        EXPECT_TRUE(mc->isPlaying());
        mc->dispose();
    }
}

TEST_F(MultiLayerMcTest, ANonLoopingMovieHidesEndedLayersAndFinishesOnTheLastLayersEnd) {
    writeMovie(roots, "mov", {{"a", 4}, {"b", 9}, {"c", 9}});
    for (bool keep : {false, true}) {
        frame = 0;
        auto mc = fromInfo("mov");
        mc->keepOnEnd = keep;
        std::vector<int> finishedAt;
        mc->cbFinished([&](MultiLayerMc* m, const amf::Value& p) {
            EXPECT_EQ(m, mc.get());
            EXPECT_TRUE(p.isNull());
            finishedAt.push_back(frame);
        });
        screen->addChild(mc);
        // Layers run c, b, a, so index 2 is the short one that ends first.
        auto layerA = mc->layers()[2]->aniContent();
        auto layerB = mc->layers()[1]->aniContent();
        frames(5);  // steps 0..4
        EXPECT_TRUE(layerA->visible());
        frames(1);  // step 5: a's motion ends
        EXPECT_FALSE(layerA->visible());
        frames(4);
        EXPECT_TRUE(finishedAt.empty());
        // b and c have key frames up to 9 and end on step 10, which is frame 11.
        frames(1);  // step 10
        EXPECT_EQ(finishedAt, std::vector<int>{11}) << "keep " << keep;
        // keepOnEnd spares a layer that ends together with the movie. Layer a ended earlier and
        // was hidden above in both runs.
        EXPECT_EQ(layerB->visible(), keep);
        EXPECT_EQ(layerB->x(), 90);  // its last state
        EXPECT_FALSE(mc->isPlaying());
        frames(5);
        EXPECT_EQ(finishedAt.size(), 1u);
        mc->dispose();
        EXPECT_EQ(GlobalTimer::instance().entryCount(), 0u);
    }
}

TEST_F(MultiLayerMcTest, LoopingMovieReportsEachLoopAndStartsOnce) {
    writeMovie(roots, "mov", {{"a", 1}, {"b", 3}});
    auto mc = fromInfo("mov");
    mc->loop = true;
    std::vector<std::pair<int, bool>> loops;
    int started = 0;
    // The last argument is true for the first loop and false for the next, so a listener can tell
    // them apart.
    mc->cbLoopFinished = [&](MultiLayerMc*, const amf::Value&, bool first) { loops.emplace_back(frame, first); };
    mc->cbStarted = [&](MultiLayerMc*) { ++started; };
    screen->addChild(mc);
    EXPECT_EQ(started, 1);
    auto b = mc->layers()[0]->aniContent();
    frames(4);  // steps 0..3
    EXPECT_EQ(b->x(), 30);
    // b makes steps 0 to 3 on frames 1 to 4. Because step 0 of the next round shares frame 5 with
    // the end of this one, the next end comes on 9 and not on 10.
    frames(1);  // b ends; the restart makes step 0 in this frame
    EXPECT_EQ(loops, (std::vector<std::pair<int, bool>>{{5, true}}));
    EXPECT_EQ(b->x(), 0);
    EXPECT_TRUE(b->visible());
    frames(4);  // a loop lasts n + 1 = 4 frames
    EXPECT_EQ(loops, (std::vector<std::pair<int, bool>>{{5, true}, {9, false}}));
    EXPECT_EQ(started, 1);
    mc->dispose();
}

TEST_F(MultiLayerMcTest, ALoopListenerThatTakesTheMovieOffTheStageEndsIt) {
    writeMovie(roots, "mov", {{"a", 3}});
    auto mc = fromInfo("mov");
    mc->loop = true;
    int loops = 0;
    // Called at the end of a loop, with the restart still to come. Taking the movie off the stage
    // stops it, so the restart has to notice that, or the movie would play on off the stage.
    mc->cbLoopFinished = [&](MultiLayerMc* m, const amf::Value&, bool) {
        ++loops;
        m->removeFromParent();
    };
    screen->addChild(mc);
    auto a = mc->layers()[0]->aniContent();
    frames(5);
    EXPECT_EQ(loops, 1);
    EXPECT_FALSE(mc->isPlaying());
    EXPECT_FALSE(mc->layers()[0]->isPlaying());
    // Staged again it plays from its first key frame and loops as before.
    screen->addChild(mc);
    EXPECT_TRUE(mc->isPlaying());
    frames(2);  // steps 0 and 1
    EXPECT_EQ(a->x(), 10);
    // The fifth frame of the new run ends the loop again, and the listener takes the movie off
    // once more.
    frames(3);
    EXPECT_EQ(loops, 2);
    mc->dispose();
}

TEST_F(MultiLayerMcTest, LeavingTheStageStopsWithoutCallbacksAndReenteringRestarts) {
    writeMovie(roots, "mov", {{"a", 5}});
    auto mc = fromInfo("mov");
    int finished = 0, started = 0;
    mc->cbFinished([&](MultiLayerMc*, const amf::Value&) { ++finished; });
    mc->cbStarted = [&](MultiLayerMc*) { ++started; };
    screen->addChild(mc);
    auto a = mc->layers()[0]->aniContent();
    frames(3);
    EXPECT_EQ(a->x(), 20);
    // Leaving the stage stops the movie without a report: the ten frames below go past its end at
    // step 6, yet cbFinished is not called.
    mc->removeFromParent();
    EXPECT_FALSE(mc->isPlaying());
    frames(10);
    EXPECT_EQ(finished, 0);
    screen->addChild(mc);
    // Staging again is a new start: cbStarted is called again, and the layer shows its first key
    // frame before any frame has passed.
    EXPECT_EQ(started, 2);
    EXPECT_EQ(a->x(), 0);  // key frame 1 again
    EXPECT_TRUE(a->visible());
    // Steps 0 to 5 take six frames and the seventh brings the end.
    frames(7);
    EXPECT_EQ(finished, 1);
    mc->dispose();
}

TEST_F(MultiLayerMcTest, BlockAddRemoveKeepsItPlayingAcrossAMove) {
    writeMovie(roots, "mov", {{"a", 5}});
    auto mc = fromInfo("mov");
    auto other = gpu::Sprite::create();
    screen->addChild(other);
    screen->addChild(mc);
    auto a = mc->layers()[0]->aniContent();
    frames(3);
    // Adding the movie to another parent takes it off the old one, which would stop and restart
    // it. The flag makes it ignore both, so it must be set before the move and cleared after it;
    // left on, it would keep the movie from reacting to later stage changes.
    mc->blockAddRemove = true;
    other->addChild(mc);
    mc->blockAddRemove = false;
    EXPECT_TRUE(mc->isPlaying());
    frames(1);
    // The fourth frame makes step 3. A restart during the move would show 0 here.
    EXPECT_EQ(a->x(), 30);
    mc->dispose();
}

TEST_F(MultiLayerMcTest, SwapLayerPutsAHolderOnTheLayerOfThatPlaceAndSymbolOnly) {
    writeMovie(roots, "mov", {{"a", 4}, {"b", 4}, {"c", 4}});  // layers: c, b, a
    // Place and symbol must both fit. With layers c, b, a, place 1 holds b; the other cases give a
    // wrong symbol, a wrong place, a place past the end and an empty symbol.
    const struct {
        size_t pos;
        const char* symbol;
        bool swapped;
    } cases[] = {{1, "b", true}, {1, "a", false}, {0, "b", false}, {3, "a", false}, {1, "", false}};
    for (bool keep : {false, true})
        for (const auto& c : cases) {
            const std::string what = std::to_string(c.pos) + " " + c.symbol + " keep " + std::to_string(keep);
            auto mc = fromInfo("mov");
            std::vector<gpu::DisplayObjectPtr> before;
            for (const auto& l : mc->layers()) before.push_back(l->aniContent());
            // Moves the picture off 0, so that the check below can tell that keeping it puts it
            // back at the holder's origin.
            before[1]->setX(7);
            auto holder = mc->swapLayer(c.pos, c.symbol, keep);
            if (!c.swapped) {
                EXPECT_FALSE(holder) << what;
                // A refused swap gives null and leaves each layer with the object it had.
                for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(mc->layers()[i]->aniContent(), before[i]) << what;
                continue;
            }
            ASSERT_TRUE(holder) << what;
            EXPECT_EQ(mc->layers()[1]->aniContent(), holder);
            // With keep the old picture becomes the holder's child; otherwise the holder comes
            // empty, for the caller to fill.
            if (keep) {
                ASSERT_EQ(holder->numChildren(), 1) << what;
                EXPECT_EQ(holder->getChildAt(0), before[1]);
                EXPECT_EQ(before[1]->x(), 0) << "the picture sits at the holder's origin";
            } else {
                EXPECT_EQ(holder->numChildren(), 0) << what;
            }
            screen->addChild(mc);
            EXPECT_EQ(holder->parent(), mc.get());
            EXPECT_EQ(mc->numChildren(), 3);
            frames(3);
            EXPECT_EQ(holder->x(), 20) << "the holder rides on the layer's motion";
            EXPECT_EQ(before[0]->x(), 20);
            mc->dispose();
        }
}

TEST_F(MultiLayerMcTest, SwapLayerTakesAPlayedObjectOffTheMovieAndLeavesAPlayingLayerAlone) {
    writeMovie(roots, "mov", {{"a", 4}, {"b", 4}});  // layers: b, a
    auto mc = fromInfo("mov");
    screen->addChild(mc);
    auto a = mc->layers()[1]->aniContent();
    EXPECT_FALSE(mc->swapLayer(1, "a", true)) << "a playing layer keeps its object";
    EXPECT_EQ(mc->layers()[1]->aniContent(), a);
    EXPECT_EQ(a->parent(), mc.get());
    // Leaving the stage stops the layers, after which a swap is accepted. The first staging had
    // put the old object into the movie, so the swap has to take it out, or it would remain as a
    // third child beside the holder.
    mc->removeFromParent();
    auto holder = mc->swapLayer(1, "a", false);
    ASSERT_TRUE(holder);
    EXPECT_EQ(a->parent(), nullptr) << "the replaced object leaves the movie";
    screen->addChild(mc);
    EXPECT_EQ(holder->parent(), mc.get());
    EXPECT_EQ(mc->numChildren(), 2);
    mc->dispose();
}

TEST_F(MultiLayerMcTest, APlaceholderLayerBuildsNoPlayer) {
    test::LogCapture log;
    // The dummy attribute makes p a placeholder. Its motion still goes into the description, which
    // gives four entries, but it gets no player, which leaves three layers.
    writeMovie(roots, "mov", {{"a", 1}, {"p", 1, "dummy=\"particle\""}, {"b", 1}, {"c", 1}});
    EXPECT_EQ(MultiLayerMc::createFromPath("mov", map)->layers().size(), 3u);
    auto info = MultiLayerMc::loadXmlInfoFromPath("mov");
    EXPECT_EQ(info->mapLayers.size(), 4u);  // its motion is read all the same
    EXPECT_EQ(MultiLayerMc::createFromXmlInfo(info, map)->layers().size(), 3u);
    EXPECT_TRUE(log.has("createFromXmlInfo()暂时还不支持particle层"));
}

TEST_F(MultiLayerMcTest, AScaledBuildWrapsImagesButNotSubMovies) {
    writeMovie(roots, "mov", {{"a", 1}, {"sub", 1, "ani_content=\"inner\""}});
    writeMovie(roots, "mov/inner", {{"glow", 2}});
    // The scale goes on the image and not on the object that the layer moves: the image sits in a
    // holder whose own scale stays 1, and 20 * 0.5 gives a width of 10. The sub-movie is not
    // scaled, and neither is the image inside it.
    auto mc = fromInfo("mov", 0.5);
    ASSERT_EQ(mc->layers().size(), 2u);
    auto sub = std::dynamic_pointer_cast<MultiLayerMc>(mc->layers()[0]->aniContent());
    ASSERT_TRUE(sub);
    // Building a sub-movie turns its loop on, though neither the config nor the test asks for it.
    EXPECT_TRUE(sub->loop);
    EXPECT_EQ(sub->scaleX(), 1);
    ASSERT_EQ(sub->layers().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<gpu::Image>(sub->layers()[0]->aniContent()));  // scale 1: the image itself
    auto holder = std::dynamic_pointer_cast<gpu::Sprite>(mc->layers()[1]->aniContent());
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->scaleX(), 1);
    ASSERT_EQ(holder->numChildren(), 1);
    auto image = std::dynamic_pointer_cast<gpu::Image>(holder->getChildAt(0));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(image->width(), 10);
}

TEST_F(MultiLayerMcTest, SubMoviesPlayInsideTheirParentAndAreDisposedWithIt) {
    writeMovie(roots, "mov", {{"a", 2}, {"sub", 6, "ani_content=\"inner\""}});
    writeMovie(roots, "mov/inner", {{"glow", 1}});
    for (bool viaInfo : {false, true}) {
        auto mc = viaInfo ? fromInfo("mov") : MultiLayerMc::createFromPath("mov", map);
        auto sub = std::dynamic_pointer_cast<MultiLayerMc>(mc->layers()[0]->aniContent());
        ASSERT_TRUE(sub) << viaInfo;
        EXPECT_EQ(sub->layers()[0]->name, "glow");
        screen->addChild(mc);
        EXPECT_TRUE(sub->isPlaying());
        // One timer entry for each playing movie, the parent and the sub-movie.
        EXPECT_EQ(GlobalTimer::instance().entryCount(), 2u);
        // The inner motion ends on frame 3, so five frames go past its end, while the parent with
        // key frames up to 6 is still playing.
        frames(5);
        EXPECT_TRUE(sub->isPlaying());  // loops by itself
        mc->dispose();
        EXPECT_TRUE(sub->isDisposed());
        EXPECT_EQ(GlobalTimer::instance().entryCount(), 0u);
    }
}

// A sub-movie naming its own folder, or one already being read, is refused with a log line on both roads;
// the movie keeps its other layers and the refused layer gets an empty sub-movie.
TEST_F(MultiLayerMcTest, SubMoviesNamingAFolderOnTheirPathAreRefused) {
    // The names resolve to folders already being read: a dot is mov itself, and inside inner the
    // two dots lead back to mov and ./ to inner. The layers come out as sub, self, a.
    writeMovie(roots, "mov", {{"a", 2}, {"self", 2, "ani_content=\".\""}, {"sub", 2, "ani_content=\"inner\""}});
    writeMovie(roots, "mov/inner", {{"glow", 1}, {"up", 1, "ani_content=\"..\""}, {"again", 1, "ani_content=\"./\""}});
    for (bool viaInfo : {false, true}) {
        test::LogCapture log;
        auto mc = viaInfo ? fromInfo("mov") : MultiLayerMc::createFromPath("mov", map);
        ASSERT_EQ(mc->layers().size(), 3u) << viaInfo;
        auto self = std::dynamic_pointer_cast<MultiLayerMc>(mc->layers()[1]->aniContent());
        ASSERT_TRUE(self);
        EXPECT_TRUE(self->layers().empty());
        auto inner = std::dynamic_pointer_cast<MultiLayerMc>(mc->layers()[0]->aniContent());
        ASSERT_TRUE(inner);
        // Refused layers still count: glow, up and again each have a player, the last two around
        // an empty sub-movie.
        EXPECT_EQ(inner->layers().size(), 3u);
        EXPECT_TRUE(log.has("子动画目录指向自身或上级目录，已拒绝：mov/.")) << viaInfo;
        // The exact text for the two inner folders is checked on this road alone, while the count
        // of three refusals below holds for both.
        if (viaInfo) {
            EXPECT_TRUE(log.has("子动画目录指向自身或上级目录，已拒绝：mov/inner/.."));
            EXPECT_TRUE(log.has("子动画目录指向自身或上级目录，已拒绝：mov/inner/./"));
        }
        EXPECT_EQ(log.count("已拒绝"), 3u);
        mc->dispose();
    }
}

namespace {
// Counts the movie itself and, by recursion, the movies under its layers. A layer that shows a
// picture adds nothing, and an empty sub-movie adds one.
size_t moviesIn(const MultiLayerMcPtr& mc) {
    size_t n = 1;
    for (const auto& p : mc->layers())
        if (auto sub = std::dynamic_pointer_cast<MultiLayerMc>(p->aniContent())) n += moviesIn(sub);
    return n;
}
}  // namespace

// Two layers of each level naming the same sub-movie double the tree with every level: a description decoded
// from a small snapshot (one shared sub-description per level), or a few nested folders, must not make millions
// of movies. Past the limit a sub-movie layer gets an empty sub-movie, with a log line.
TEST_F(MultiLayerMcTest, ATreeOfSharedSubMoviesIsBounded) {
    const int levels = 14;  // 2^15 - 1 movies unbounded
    std::string folder = "mov";
    // The folder name grows after each write, so the loop leaves it at the innermost folder, whose
    // single plain layer ends the tree.
    for (int level = 0; level < levels; ++level, folder += "/s")
        writeMovie(roots, folder, {{"p", 1, "ani_content=\"s\""}, {"q", 1, "ani_content=\"s\""}});
    writeMovie(roots, folder, {{"a", 1}});
    auto doc = XmlDocument::parse(
        "<Document><Layer name=\"p\" ani_content=\"s\"/><Layer name=\"q\" ani_content=\"s\"/></Document>");
    InfoMultiLayerMcPtr shared;
    // Built from the inside out: each round wraps the previous description under s, where both p
    // and q find the same object. Fourteen small objects thus describe a tree that doubles from
    // level to level, and shared ends as the outermost.
    for (int level = 0; level < levels; ++level) {
        auto info = std::make_shared<InfoMultiLayerMc>();
        info->xmlInfoConfig = std::make_shared<XMLInfo>(doc->root());
        if (shared) info->mapInfoSubMc["s"] = shared;
        shared = info;
    }
    for (bool viaInfo : {false, true}) {
        test::LogCapture log;
        auto mc = viaInfo ? MultiLayerMc::createFromXmlInfo(shared, map) : MultiLayerMc::createFromPath("mov", map);
        ASSERT_EQ(mc->layers().size(), 2u) << viaInfo;
        // Twice the limit leaves room for the empty sub-movies given to refused layers, which
        // moviesIn counts as well.
        EXPECT_LE(moviesIn(mc), 2 * MultiLayerMc::MAX_SUB_MOVIES) << viaInfo;
        EXPECT_TRUE(log.has("子动画数量超过")) << viaInfo;
        mc->dispose();
    }
    // A movie within the limit is built whole.
    writeMovie(roots, "small", {{"p", 1, "ani_content=\"s\""}, {"q", 1, "ani_content=\"s\""}});
    writeMovie(roots, "small/s", {{"a", 1}});
    test::LogCapture log;
    auto mc = MultiLayerMc::createFromPath("small", map);
    // The root, plus one sub-movie for each of p and q.
    EXPECT_EQ(moviesIn(mc), 3u);
    EXPECT_FALSE(log.has("子动画数量超过"));
    mc->dispose();
}

TEST_F(MultiLayerMcTest, PauseForSometimeCountsFromTheLastCall) {
    writeMovie(roots, "mov", {{"a", 40}});
    auto mc = fromInfo("mov");
    screen->addChild(mc);
    auto a = mc->layers()[0]->aniContent();
    frames(1);
    mc->pauseForSometime(10);
    frames(4);
    // Called at frame 5, this starts the wait over: the resume moves from frame 11 to 15. Nine
    // frames later, at 14, the movie is still paused, though the first call alone would have let
    // it run by then.
    mc->pauseForSometime(10);
    frames(9);
    EXPECT_FALSE(mc->isPlaying());
    EXPECT_EQ(a->x(), 0);
    frames(1);
    EXPECT_TRUE(mc->isPlaying());
    // Frame 15 brought the movie back to playing without a step; step 1 follows on frame 16 and
    // puts x at 10.
    frames(1);
    EXPECT_EQ(a->x(), 10);
    mc->dispose();
}

TEST_F(MultiLayerMcTest, ADelayedResumeDueAfterLeavingTheStageDoesNotStepItOffStage) {
    writeMovie(roots, "mov", {{"a", 40}});
    auto mc = fromInfo("mov");
    int enterFrames = 0;
    mc->cbEnterFrame = [&] { ++enterFrames; };
    screen->addChild(mc);
    frames(1);
    mc->pauseForSometime(5);
    frames(2);
    // The resume is due at frame 6, but the movie leaves at frame 3. The ten frames below pass the
    // due time, and the one call of cbEnterFrame remains that of frame 1.
    mc->removeFromParent();
    frames(10);
    EXPECT_FALSE(mc->isPlaying());
    EXPECT_EQ(enterFrames, 1);
    // Back on the stage it starts from the beginning, stepping once a frame.
    screen->addChild(mc);
    frames(3);
    EXPECT_TRUE(mc->isPlaying());
    // One call from before plus three new ones. A second schedule running beside the new one would
    // give more.
    EXPECT_EQ(enterFrames, 4);
    mc->dispose();
}

TEST_F(MultiLayerMcTest, AConfigWithoutLayersOrWithoutAFileNeverPlays) {
    roots.putInstall("empty/config.xml", "<Document><Other/></Document>");
    test::LogCapture log;
    // One config has no Layer element and the other does not exist. Both still give a movie that
    // can be staged and disposed, but it does not start and cbFinished is not called, so an owner
    // must not wait for that call.
    for (const char* folder : {"empty", "missing"}) {
        for (bool viaInfo : {false, true}) {
            auto mc = viaInfo ? fromInfo(folder) : MultiLayerMc::createFromPath(folder, map);
            int finished = 0;
            mc->cbFinished([&](MultiLayerMc*, const amf::Value&) { ++finished; });
            screen->addChild(mc);
            frames(3);
            EXPECT_FALSE(mc->isPlaying()) << folder;
            EXPECT_EQ(finished, 0) << folder;
            mc->dispose();
        }
    }
    EXPECT_TRUE(log.has("missing/config.xml"));
}

TEST_F(MultiLayerMcTest, ALayerWithoutItsTextureIsLoggedAndKeepsItsTime) {
    test::LogCapture log;
    // The last field gives x a texture name that the map lacks, while its motion is complete.
    writeMovie(roots, "mov", {{"a", 1}, {"x", 4, "", "nowhere"}});
    auto mc = fromInfo("mov");
    EXPECT_TRUE(log.has("atlasName:,textureName:nowhere"));
    int finishedAt = -1;
    mc->cbFinished([&](MultiLayerMc*, const amf::Value&) { finishedAt = frame; });
    screen->addChild(mc);
    frames(8);
    // x ends on step 5, frame 6, with nothing to show; layer a alone would have finished the movie
    // on frame 3.
    EXPECT_EQ(finishedAt, 6);
    mc->dispose();
}

TEST_F(MultiLayerMcTest, AddingALayerWhilePlayingIsRefused) {
    test::LogCapture log;
    writeMovie(roots, "mov", {{"a", 3}});
    auto mc = fromInfo("mov");
    screen->addChild(mc);
    // A refused layer gives null, so a caller must check the result before using it as a player.
    EXPECT_EQ(mc->addLayer(XmlNode{}, gpu::Sprite::create()), nullptr);
    EXPECT_TRUE(log.has("已经在播放中，不允许动态添加新的动画层！"));
    EXPECT_EQ(mc->layers().size(), 1u);
    mc->dispose();
}

TEST_F(MultiLayerMcTest, AutoRemoveLeavesTheParentAndMayDispose) {
    writeMovie(roots, "mov", {{"a", 1}});
    auto mc = fromInfo("mov");
    mc->autoRemove = true;
    mc->disposeOnAutoRemove = true;
    screen->addChild(mc);
    // The layer ends on step 2, the third frame. In that frame the movie takes itself off its
    // parent and then disposes itself, while mc still holds the object for the checks below.
    frames(3);
    EXPECT_EQ(mc->parent(), nullptr);
    EXPECT_TRUE(mc->isDisposed());
    EXPECT_EQ(GlobalTimer::instance().entryCount(), 0u);
}

TEST_F(MultiLayerMcTest, AFailingFrameStopsTheMovieWithTheSchedulersLogLine) {
    test::LogCapture log;
    writeMovie(roots, "mov", {{"a", 8}, {"b", 8}});
    auto mc = fromInfo("mov");
    // With key frames up to 8, no round ends within three frames, so the cbFinished counted below
    // can come from the failure alone.
    mc->loop = true;
    int finished = 0;
    mc->cbFinished([&](MultiLayerMc*, const amf::Value&) { ++finished; });
    int frameCalls = 0;
    mc->cbEnterFrame = [&] {
        // Throws on the third frame. The exception is logged and does not reach the test; the
        // movie stops and leaves the timer, so the three frames run afterwards add no call.
        if (++frameCalls == 3) throw std::runtime_error("frame hook broke");
    };
    screen->addChild(mc);
    frames(3);
    EXPECT_FALSE(mc->isPlaying());
    EXPECT_TRUE(log.has("frame hook broke"));
    EXPECT_EQ(finished, 1);  // its owner hears the end instead of waiting for ever
    EXPECT_EQ(GlobalTimer::instance().entryCount(), 0u);
    frames(3);
    EXPECT_EQ(frameCalls, 3);
    mc->dispose();
}
