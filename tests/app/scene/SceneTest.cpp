/*
 * Builds scenes from small files written into a temporary install root, then checks how they are
 * read, fitted, scrolled, shown and disposed. One fixture writes a scene folder, loads it by name
 * through the scene info manager and steps frames until the stage reports itself ready; the other
 * plays state clips directly on a small atlas. Managers and texture caches are process-wide
 * singletons, so both fixtures reset them around a test. Many checks read the captured log,
 * because bad input is reported there while loading goes on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/scene/SceneInfoManager.h"
#include "app/scene/SceneManager.h"
#include "app/scene/SceneStage.h"
#include "app/scene/StateMultiLayerMc.h"
#include "core/base/Utility.h"
#include "display/AnimTestSupport.h"
#include "display/DisplayFixture.h"
#include "display/MovieFolders.h"
#include "platform/gpu/ConcreteTexture.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Stage.h"

using namespace vt;

namespace {

// Relative to the install root: the same string is used to write files through roots and to ask
// the managers for them.
const std::string kScenes = "art_assets/scenes/";

// Adds scene folders to the display fixture. Tests write the files first, then build the stage,
// and dispose it themselves where the test needs the release.
class SceneTest : public test::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        // Scene descriptions are cached by name, so one left over from another test could answer
        // for a folder that this test has written differently.
        SceneInfoManager::resetForTests();
        SceneManager::resetForTests();
    }
    void TearDown() override {
        // Torn down in the reverse order of SetUp: the scene state goes while the display fixture
        // underneath is still up.
        SceneManager::resetForTests();
        SceneInfoManager::resetForTests();
        DisplayFixture::TearDown();
    }

    // A scene folder: one atlas of plain pictures, the stage description and, when asked, its snapshot.
    SceneInfoPtr writeScene(const std::string& name, const std::string& layersXml, bool snapshot = true,
                            const std::vector<std::string>& pictures = {"sky", "hill", "tree"}) {
        const std::string url = kScenes + name;
        std::vector<test::Region> regions;
        // The picture names become the atlas regions that itemName refers to; a name outside this
        // list, such as "missing", has no texture.
        for (auto& p : pictures) regions.push_back({p, 8, 8});
        putAtlas(url + "/textures", "scene.png", regions);
        roots.putInstall(url + "/" + name + ".xml", "<Stage>" + layersXml + "</Stage>");
        auto info = std::make_shared<SceneInfo>();
        info->name = name;
        info->sceneUrl = url;
        info->xmlUrl = url + "/" + name + ".xml";
        // The atlas and XML must be on disk and the URLs set before init(). Movies that a scene
        // uses are likewise written before writeScene is called, so that they are in place at this
        // point.
        info->init();
        if (snapshot) {
            // The snapshot is the initialised description itself, serialised to AMF and
            // compressed, so it is taken after init(). Without it, build() has no stage.amf3 to
            // load for this name.
            auto bytes = Utility::compressObjToByteArray(amf::Value(info));
            roots.putInstall(url + "/stage.amf3", std::string(bytes.begin(), bytes.end()));
        }
        return info;
    }
    // The anchor layer carries the reference size of the scene, the area that the stage is fitted
    // to and that parallax is measured against.
    static std::string anchor(int w, int h) {
        return "<Layer isAnchor=\"true\" refWidth=\"" + std::to_string(w) + "\" refHeight=\"" + std::to_string(h) + "\"/>";
    }
    static std::string bitmap(const std::string& item, const std::string& name, int depth, int x = 0) {
        return "<Element type=\"bitmap\" itemName=\"" + item + "\" name=\"" + name + "\" depth=\"" + std::to_string(depth) +
               "\" x=\"" + std::to_string(x) + "\" y=\"0\" scaleX=\"1\" scaleY=\"1\" rotation=\"0\"/>";
    }
    // Builds a stage of the named scene (through its snapshot) and waits for its layers.
    SceneStagePtr build(const std::string& name, double w = 1280, double h = 720, double vs = 1) {
        auto stage = SceneStage::create(w, h, vs);
        bool done = false;
        // Completion arrives through the callback, possibly some frames later, so the loop steps
        // the display until it fires, with 20 frames as the limit. A scene that fails to load then
        // shows up as a failed expectation carrying its name instead of a hang.
        SceneInfoManager::instance().initScene(*stage, name, [&](SceneStage&) { done = true; });
        for (int i = 0; i < 20 && !done; ++i) step();
        EXPECT_TRUE(done) << name;
        return stage;
    }

    gpu::StagePtr screen = gpu::Stage::create(1280, 720);
};

}  // namespace

// Runs one scene through several screen shapes. Without a border the scale stays at the view scale
// and the overflow is cut evenly on both sides; with a border the whole reference area is shrunk
// to fit.
TEST_F(SceneTest, TheReferenceAreaIsFittedToTheScreenOnce) {
    struct Case {
        double w, h;
        int refW, refH;
        bool border;
        double vs, sx, sy, x, y;
    };
    // Worked offsets: (960 - 1280) / 2 = -160; (591 - 720) / 2 = -64.5, expected as -64. The 2560
    // wide scene stays at x 0, as it scrolls rather than being centred. With a border the scale is
    // min(960 / 1280, 720 / 720) = 0.75, giving a height of 540 and y = (720 - 540) / 2 = 90. View
    // scale 2 doubles both the scale and the offset: -160 * 2 = -320.
    for (const Case& c : {Case{960, 720, 1280, 720, false, 1, 1, 1, -160, 0},
                          Case{1280, 591, 1280, 720, false, 1, 1, 1, 0, -64},
                          Case{1280, 720, 2560, 720, false, 1, 1, 1, 0, 0},
                          Case{960, 720, 1280, 720, true, 1, 0.75, 0.75, 0, 90},
                          Case{960, 720, 1280, 720, false, 2, 2, 2, -320, 0}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " border " + std::to_string(c.border));
        // Each case writes a different anchor under the same scene name, so a cached description
        // would bring back the previous reference size.
        SceneInfoManager::resetForTests();
        writeScene("fit", anchor(c.refW, c.refH) + "<Layer name=\"bg\" isBg=\"true\" transParam=\"1\">" +
                              bitmap("sky", "sky", 0) + "</Layer>");
        auto stage = build("fit", c.w, c.h, c.vs);
        // Set before the stage goes on the screen, because the fit happens when it is added and is
        // not repeated.
        stage->borderMode = c.border;
        screen->addChild(stage);
        EXPECT_DOUBLE_EQ(stage->scaleX(), c.sx);
        EXPECT_DOUBLE_EQ(stage->scaleY(), c.sy);
        EXPECT_DOUBLE_EQ(stage->x(), c.x);
        EXPECT_DOUBLE_EQ(stage->y(), c.y);
        // The middle layer undoes the stage offset in the stage's own units, so its origin lands
        // on the left edge of the screen. For the last case: 320 / 2 / (2 / 2) = 160, and 160 * 2
        // - 320 = 0.
        EXPECT_DOUBLE_EQ(stage->layerMiddle()->x(), -c.x / c.vs / (c.sx / c.vs));
        // Fitted once: taking it off and on again changes nothing.
        screen->removeChild(stage.get());
        // 5 is not the fitted x of any case, so a second fit would visibly overwrite it.
        stage->setX(5);
        screen->addChild(stage);
        EXPECT_DOUBLE_EQ(stage->x(), 5);
        stage->dispose();
    }
}

// With a reference width of 2560 on a 1280 screen the factors come out unchanged, so a scroll of
// -100 moves the far layer by -100 * 0.5 = -50 and the near one by the full -100.
TEST_F(SceneTest, ParallaxIsReexpressedForTheScreenAndScrollsTheLayers) {
    writeScene("wide", anchor(2560, 720) + "<Layer name=\"far\" isBg=\"true\" transParam=\"0.5\">" +
                           bitmap("sky", "sky", 0) + "</Layer><Layer name=\"near\" isBg=\"false\" transParam=\"1\">" +
                           bitmap("tree", "tree", 0) + "</Layer>");
    auto stage = build("wide");
    screen->addChild(stage);
    auto layers = stage->sceneLayers();
    ASSERT_EQ(layers.size(), 2u);
    // Looked up by name so that the test does not depend on the order in which sceneLayers()
    // returns them.
    SceneLayerPtr far = layers[0]->name() == "far" ? layers[0] : layers[1];
    SceneLayerPtr near = layers[0]->name() == "far" ? layers[1] : layers[0];
    EXPECT_EQ(far->layerType, SceneLayer::LAYER_TYPE_BACKGROUND);
    EXPECT_EQ(near->layerType, SceneLayer::LAYER_TYPE_FOREGROUND);
    EXPECT_DOUBLE_EQ(far->transParam, 0.5);
    EXPECT_DOUBLE_EQ(near->transParam, 1);
    stage->moveAllLayersX(-100);
    EXPECT_DOUBLE_EQ(far->x(), -50);
    EXPECT_DOUBLE_EQ(near->x(), -100);
    EXPECT_DOUBLE_EQ(stage->layerMiddle()->x(), -100);
    EXPECT_DOUBLE_EQ(stage->layerEffect()->x(), -100);
    // The middle and effect layers follow the scroll in full, while the touch layer keeps its
    // place.
    EXPECT_DOUBLE_EQ(stage->layerTouch()->x(), 0);
    EXPECT_DOUBLE_EQ(stage->offsetX, -100);
    stage->dispose();
}

// A reference area equal to the screen leaves 1280 - 1280 = 0 to scroll. The factor must then
// become 0, whatever transParam says.
TEST_F(SceneTest, AnAnchorAsWideAsTheSceneLeavesTheLayersStill) {
    EXPECT_DOUBLE_EQ(SceneStage::expressParallax(0.5, 1280, 1280), 0);
    EXPECT_DOUBLE_EQ(SceneStage::expressParallax(0.5, 2560, 1280), 0.5);
    writeScene("narrow", anchor(1280, 720) + "<Layer name=\"bg\" isBg=\"true\" transParam=\"0.7\">" +
                             bitmap("sky", "sky", 0) + "</Layer>");
    auto stage = build("narrow");
    screen->addChild(stage);
    auto layer = stage->sceneLayers().at(0);
    stage->moveAllLayersX(-100);
    // Guards against a division by that zero range, which would put NaN or infinity into the layer
    // position.
    EXPECT_TRUE(std::isfinite(layer->x()));
    EXPECT_DOUBLE_EQ(layer->x(), 0);
    stage->dispose();
}

// Depth counts away from the viewer while child indexes count towards the viewer, so the greatest
// depth becomes child 0. Of the five elements two survive: "second" replaces "first" at depth 0,
// and the unknown picture and unknown element type are logged without adding a child.
TEST_F(SceneTest, ItemsStackByDepthAndTheLaterOfOneDepthWins) {
    writeScene("depth", anchor(1280, 720) + "<Layer name=\"bg\" isBg=\"true\">" + bitmap("sky", "first", 0) +
                            bitmap("hill", "back", 2) + bitmap("tree", "second", 0) +
                            "<Element type=\"bitmap\" itemName=\"missing\" name=\"m\" depth=\"1\"/>"
                            "<Element type=\"sound\" name=\"odd\" depth=\"3\"/></Layer>");
    // The capture has to exist before the build, since the messages are written while the layers
    // are being made.
    test::LogCapture log;
    auto stage = build("depth");
    auto layer = stage->sceneLayers().at(0);
    ASSERT_EQ(layer->numChildren(), 2);
    EXPECT_EQ(layer->getChildAt(0)->name(), "back");
    EXPECT_EQ(layer->getChildAt(1)->name(), "second");  // depth 0 on top
    EXPECT_TRUE(log.has("贴图资源为null，textureName:missing"));
    EXPECT_TRUE(log.has("解析场景出错，无法处理的Element类型：sound"));
    stage->dispose();
}

// dispose() gives back both things that loading the scene left in shared managers: the atlas under
// its textures folder and the description cached by name.
TEST_F(SceneTest, DisposingReleasesTexturesAndTheCachedDescription) {
    writeScene("gone", anchor(1280, 720) + "<Layer name=\"bg\" isBg=\"true\">" + bitmap("sky", "sky", 0) + "</Layer>");
    auto stage = build("gone");
    EXPECT_TRUE(TextureManager::instance().isLoaded(kScenes + "gone/textures"));
    EXPECT_EQ(SceneInfoManager::instance().mapInfos().count("gone"), 1u);
    stage->dispose();
    EXPECT_FALSE(TextureManager::instance().isLoaded(kScenes + "gone/textures"));
    EXPECT_EQ(SceneInfoManager::instance().mapInfos().count("gone"), 0u);
}

TEST_F(SceneTest, DescriptionsAreCachedAndAMissingOneCallsTheErrorCallback) {
    writeScene("cached", anchor(1280, 720));
    // The returned stage is dropped without dispose(), which would remove the cached description
    // that the second build relies on.
    build("cached");
    std::filesystem::remove(std::filesystem::path(roots.install) / (kScenes + "cached/stage.amf3"));
    build("cached");  // from the cache, not the file

    test::LogCapture log;
    auto stage = SceneStage::create(1280, 720);
    int finished = 0, errors = 0;
    SceneInfoManager::instance().initScene(*stage, "nowhere", [&](SceneStage&) { ++finished; }, nullptr, [&] { ++errors; });
    // Extra frames give a late or repeated callback the chance to show up: the error must arrive
    // exactly once and the finish callback not at all.
    step(5);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(log.has("找不到场景资源：art_assets/scenes/nowhere/stage.amf3"));
    EXPECT_TRUE(log.has("初始化显示场景失败！找不到对应的 SceneInfo，name:nowhere"));

    // A snapshot that does not decode to a description is treated as missing.
    roots.putInstall(kScenes + "broken/stage.amf3", "not zlib");
    // No step follows, so the error callback has to run inside initScene itself. The finish
    // callback may be null.
    SceneInfoManager::instance().initScene(*stage, "broken", nullptr, nullptr, [&] { ++errors; });
    EXPECT_EQ(errors, 2);
}

TEST_F(SceneTest, PreloadLoadsListedScenesInOrderAndSkipsMissingOnes) {
    writeScene("one", anchor(1280, 720));
    writeScene("three", anchor(1280, 720));
    // The list mixes CRLF and LF line ends, a # line and the name of a scene that was not written.
    // "one" must be found without its carriage return, and "two" must not stop "three" from
    // loading.
    roots.putInstall(kScenes + "ui_bg.txt", "one\r\ntwo\n# note\nthree\n");
    auto layer = gpu::Sprite::create();
    // Gives the manager the sprite that shown scenes are put into, with the screen size and view
    // scale; layer's child count below therefore tells what is on display.
    SceneManager::instance().setScreen({layer, 1280, 720, 1});
    int finished = 0;
    SceneManager::instance().init([&] { ++finished; });
    for (int i = 0; i < 30 && !finished; ++i) step();
    EXPECT_EQ(finished, 1);
    ASSERT_TRUE(SceneManager::instance().readScene("one"));
    ASSERT_TRUE(SceneManager::instance().readScene("three"));
    EXPECT_FALSE(SceneManager::instance().readScene("two"));
    // More frames after completion check that the preload does not report its end twice.
    step(10);
    EXPECT_EQ(finished, 1);

    // Again: at once, nothing loaded.
    SceneManager::instance().init([&] { ++finished; });
    EXPECT_EQ(finished, 2);

    // Without a name, the first loaded scene is shown when none is current; otherwise the current
    // one stays, as the call after showScene("three") checks.
    SceneManager::instance().showScene();
    EXPECT_EQ(SceneManager::instance().currScene(), SceneManager::instance().readScene("one"));
    SceneManager::instance().showScene("three");
    SceneManager::instance().showScene();
    EXPECT_EQ(SceneManager::instance().currScene(), SceneManager::instance().readScene("three"));
    // Showing another scene replaces the previous one instead of stacking on it.
    ASSERT_EQ(layer->numChildren(), 1);
    SceneManager::instance().hideScene();
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_FALSE(SceneManager::instance().currScene());
}

TEST_F(SceneTest, ALongListOfNamesWithoutScenesEndsWithoutDeepeningTheStack) {
    // Each missing name used to call the next load from inside the last one: a list of many such names (a
    // small file from the update check) overflowed the stack.
    std::string list;
    for (int i = 0; i < 200'000; ++i) list += "missing" + std::to_string(i) + "\n";
    writeScene("last", anchor(1280, 720));
    // The one real scene comes after all the missing names, so finding it proves that the whole
    // list was worked through.
    list += "last\n";
    roots.putInstall(kScenes + "ui_bg.txt", list);
    auto layer = gpu::Sprite::create();
    SceneManager::instance().setScreen({layer, 1280, 720, 1});
    int finished = 0;
    SceneManager::instance().init([&] { ++finished; });
    // Thirty frames for 200,001 names means that missing ones must be passed over many at a time,
    // not one per frame.
    for (int i = 0; i < 30 && !finished; ++i) step();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(SceneManager::instance().readScene("last"));
}

// A missing list still calls the finish callback, and does so inside init(), so a caller waiting
// for the preload is not left hanging. The manager stays uninitialised, and asking for a scene
// just logs.
TEST_F(SceneTest, WithoutAListThePreloadEndsAtOnceAndNothingShows) {
    test::LogCapture log;
    int finished = 0;
    SceneManager::instance().init([&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(log.has("没有找到 ui 背景列表文件：art_assets/scenes/ui_bg.txt"));
    SceneManager::instance().showScene("any");
    EXPECT_TRUE(log.has("ui场景列表为空，无法显示指定的场景：any"));
    EXPECT_FALSE(SceneManager::instance().initialised());
}

namespace {

// Movies of state clips on a small atlas, played on a stepped stage.
class StateClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This fixture derives from the plain gtest class, so it has to clear the resource and
        // texture singletons itself.
        ResManager::instance().resetForTests();
        TextureManager::instance().resetForTests();
        auto atlas = std::make_shared<gpu::TextureAtlas>(std::make_shared<gpu::ConcreteTexture>(64, 64));
        // The three names share one 8x8 region; these tests compare which movie is shown, not its
        // pixels.
        for (const char* n : {"a", "b", "c"}) atlas->addRegion(n, gpu::Rectangle(0, 0, 8, 8));
        TextureManager::instance().addTextureAtlas("fx.png", atlas);
        // Maps texture names to the atlas registered above. The "fx.png" here must match the name
        // given to addTextureAtlas, or the movies would not find their pictures.
        auto m = std::make_shared<TextureMap>();
        for (const char* n : {"a", "b", "c"}) (*m)[n] = "fx.png";
        map = m;
        test::writeMovie(roots, "mov3", {{"a", 2}});
    }
    void TearDown() override {
        TextureManager::instance().resetForTests();
        ResManager::instance().resetForTests();
    }
    // Returns a new movie per call, so tests can tell instances apart by pointer even though all
    // of them come from "mov3".
    MultiLayerMcPtr movie(bool loop) {
        auto mc = MultiLayerMc::createFromXmlInfo(MultiLayerMc::loadXmlInfoFromPath("mov3"), map);
        mc->loop = loop;
        return mc;
    }
    test::TempRoots roots;
    test::FrameStage stage;
    gpu::StagePtr screen = gpu::Stage::create(1280, 720);
    TextureMapPtr map;
};

}  // namespace

// A looping state holds until forwardState() is called, while a one-shot state moves on when its
// movie ends. The frames here are 1 looping, 2 one-shot and 3 looping, so a single call leads from
// 1 through to 3.
TEST_F(StateClipTest, OneShotStatesMoveOnAndLoopingStatesStabilize) {
    auto clip = StateMultiLayerMc::create();
    auto m1 = movie(true), m2 = movie(false), m3 = movie(true);
    clip->addMc(1, 0, m1);
    clip->addMc(2, 0, m2);
    clip->addMc(3, 0, m3);
    int stabilized = 0;
    screen->addChild(clip);
    ASSERT_EQ(clip->numChildren(), 1);
    EXPECT_EQ(clip->getChildAt(0), m1);
    // Attached once the first state is already showing; the count below then covers the states
    // reached through forwardState().
    clip->cbStateStabilized = [&](StateMultiLayerMc*) { ++stabilized; };
    clip->forwardState();
    EXPECT_EQ(clip->getChildAt(0), m2);
    stage.step(4);  // the one-shot movie ends and frame 3 follows by itself
    ASSERT_EQ(clip->numChildren(), 1);
    EXPECT_EQ(clip->getChildAt(0), m3);
    EXPECT_EQ(stabilized, 0);
    // The last state counts as stabilised after its movie has played through once, not on entry,
    // hence 0 before these steps and 1 after them.
    stage.step(4);
    EXPECT_EQ(stabilized, 1);
    stage.step(8);
    EXPECT_EQ(stabilized, 1);  // later passes are ignored
    clip->forwardState();
    EXPECT_EQ(clip->getChildAt(0), m3);  // the last state stays
    // Put on the display again: back to the first state.
    screen->removeChild(clip.get());
    screen->addChild(clip);
    EXPECT_EQ(clip->getChildAt(0), m1);
    clip->dispose();
}

// Frames start at 1 and depths at 0. A place outside that, or a null movie, is logged and leaves
// the clip unchanged, so the valid movies added later are the only ones shown.
TEST_F(StateClipTest, InvalidPlacesAreRefusedAndDepthZeroIsOnTop) {
    auto clip = StateMultiLayerMc::create();
    test::LogCapture log;
    clip->addMc(0, 0, movie(true));
    clip->addMc(1, -1, movie(true));
    clip->addMc(1, 0, nullptr);
    EXPECT_TRUE(log.has("帧序号非法：0，添加动画失败！"));
    EXPECT_TRUE(log.has("景深非法：-1，添加动画失败！"));
    EXPECT_TRUE(log.has("试图添加一个取值为null的动画，程序自动跳过！"));
    auto top = movie(true), bottom = movie(true), replaced = movie(true);
    // Frame 1, depth 0 is filled twice on purpose: the second movie takes the place and the first
    // is not shown.
    clip->addMc(1, 0, replaced);
    clip->addMc(1, 0, top);
    clip->addMc(1, 2, bottom);
    EXPECT_TRUE(log.has("frame: 1, depth: 0, 已经有动画元件了，新的元件覆盖了旧元件！"));
    screen->addChild(clip);
    ASSERT_EQ(clip->numChildren(), 2);
    EXPECT_EQ(clip->getChildAt(0), bottom);
    EXPECT_EQ(clip->getChildAt(1), top);
    clip->dispose();
}

// Frame numbers and depths come from the scene description: far-apart values cost nothing and show in order.
TEST_F(StateClipTest, FarApartFramesAndDepthsAreKeptSparse) {
    auto clip = StateMultiLayerMc::create();
    auto first = movie(true), deep = movie(true), last = movie(true);
    // The lowest frame in use is 3, so the clip must start there and not at an empty frame 1.
    clip->addMc(3, 0, first);
    clip->addMc(3, 2000000000, deep);
    // The largest 32-bit int. Storage sized by the frame number would be enormous, and adding 1 to
    // look for a next state would overflow; the second forwardState() below exercises that end.
    clip->addMc(2147483647, 0, last);
    screen->addChild(clip);
    ASSERT_EQ(clip->numChildren(), 2);
    EXPECT_EQ(clip->getChildAt(0), deep);
    EXPECT_EQ(clip->getChildAt(1), first);
    clip->forwardState();
    ASSERT_EQ(clip->numChildren(), 1);
    EXPECT_EQ(clip->getChildAt(0), last);
    clip->forwardState();
    EXPECT_EQ(clip->getChildAt(0), last);  // the last state stays
    clip->dispose();
}

// Converting a double that does not fit into an int is undefined in C++, so values such as 1e300
// have to be limited first. Their order must survive this: "deep" at the back, "far" at depth 0,
// "d" in front.
TEST_F(SceneTest, OutOfRangeNumbersInTheDescriptionAreClamped) {
    const std::string url = kScenes + "huge";
    test::writeMovie(roots, url + "/animations/door/shut", {{"tree", 3}});
    test::writeMovie(roots, url + "/animations/door/open", {{"hill", 3}});
    auto info = writeScene("huge", anchor(1280, 720) + "<Layer name=\"bg\" isBg=\"true\">" + bitmap("sky", "far", 0) +
                                   "<Element type=\"bitmap\" itemName=\"hill\" name=\"deep\" depth=\"1e300\"/>"
                                   "<Element type=\"movie clip\" aniType=\"state\" itemName=\"door\" name=\"d\" depth=\"-1e300\">"
                                   "<Movie itemName=\"shut\" name=\"s\" frame=\"1\" depth=\"1e20\" scaleX=\"1\" scaleY=\"1\"/>"
                                   "<Movie itemName=\"open\" name=\"o\" frame=\"1e20\" depth=\"0\" scaleX=\"1\" scaleY=\"1\"/>"
                                   "</Element></Layer>");
    auto stage = build("huge");
    screen->addChild(stage);
    auto layer = stage->sceneLayers().at(0);
    ASSERT_EQ(layer->numChildren(), 3);
    EXPECT_EQ(layer->getChildAt(0)->name(), "deep");
    // The clip at -1e300 stays in front of "far". Had it been limited to 0, both would claim the
    // same depth, where the later element replaces the earlier one.
    EXPECT_EQ(layer->getChildAt(2)->name(), "d");
    auto door = layer->stateMcs().at("d");
    EXPECT_EQ(door->getChildAt(0)->name(), "s");
    // Goes from frame 1 straight to the limited value of 1e20, the next frame in use.
    stage->forwardStateAni({"d"});
    EXPECT_EQ(door->getChildAt(0)->name(), "o");
    stage->dispose();
}

// Covers both movie layouts: a tween lies directly under animations, while a state clip has a
// folder of its own holding one movie folder per state.
TEST_F(SceneTest, MoviesAndStateClipsComeFromTheAnimationsFolder) {
    const std::string url = kScenes + "anim";
    // A tween movie "flag" and a state clip "door" with two movies.
    test::writeMovie(roots, url + "/animations/flag", {{"sky", 3}});
    test::writeMovie(roots, url + "/animations/door/open", {{"hill", 3}});
    test::writeMovie(roots, url + "/animations/door/shut", {{"tree", 3}});
    const std::string state = "<Element type=\"movie clip\" aniType=\"state\" itemName=\"door\" name=\"door1\" depth=\"1\""
                              " x=\"100\" y=\"0\" scaleX=\"1\" scaleY=\"1\">"
                              "<Movie itemName=\"shut\" name=\"s\" frame=\"1\" depth=\"0\" loop=\"true\" scaleX=\"1\" scaleY=\"1\"/>"
                              "<Movie itemName=\"open\" name=\"o\" frame=\"2\" depth=\"0\" loop=\"true\" scaleX=\"1\" scaleY=\"1\"/>"
                              "</Element>";
    // The same door at x 1200 instead of 100, so that the range checks below can tell the two
    // clips apart.
    const std::string far = "<Element type=\"movie clip\" aniType=\"state\" itemName=\"door\" name=\"door2\" depth=\"2\""
                            " x=\"1200\" y=\"0\" scaleX=\"1\" scaleY=\"1\">"
                            "<Movie itemName=\"shut\" name=\"s\" frame=\"1\" depth=\"0\" loop=\"true\" scaleX=\"1\" scaleY=\"1\"/>"
                            "<Movie itemName=\"open\" name=\"o\" frame=\"2\" depth=\"0\" loop=\"true\" scaleX=\"1\" scaleY=\"1\"/>"
                            "</Element>";
    auto info = writeScene("anim", anchor(1280, 720) + "<Layer name=\"bg\" isBg=\"true\">"
                                   "<Element type=\"movie clip\" aniType=\"tween\" itemName=\"flag\" name=\"f\" depth=\"0\""
                                   " loop=\"true\" scaleX=\"1\" scaleY=\"1\"/>" + state + far +
                                   "<Element type=\"movie clip\" aniType=\"spin\" name=\"x\" depth=\"3\"/></Layer>");
    // The first argument is the state clip's folder, or nullopt for a movie directly under
    // animations. An unknown folder gives an empty result.
    EXPECT_TRUE(info->readMcInfo(std::nullopt, "flag"));
    EXPECT_TRUE(info->readMcInfo(std::string("door"), "open"));
    EXPECT_FALSE(info->readMcInfo(std::string("window"), "open"));
    test::LogCapture log;
    auto stage = build("anim");
    EXPECT_TRUE(log.has("无法识别的动画类型：spin"));
    screen->addChild(stage);
    auto layer = stage->sceneLayers().at(0);
    // The tween "flag" and the rejected "spin" element are not state clips, so two entries remain.
    ASSERT_EQ(layer->stateMcs().size(), 2u);
    auto door1 = layer->stateMcs().at("door1"), door2 = layer->stateMcs().at("door2");
    EXPECT_EQ(door1->getChildAt(0)->name(), "s");
    // Only clips between 256 and 1024 on the screen advance.
    stage->forwardStateAni({}, nullptr, true, 256, 1024);
    EXPECT_EQ(door1->getChildAt(0)->name(), "s");
    stage->forwardStateAni({}, nullptr, true, 0, 1024);
    EXPECT_EQ(door1->getChildAt(0)->name(), "o");
    EXPECT_EQ(door2->getChildAt(0)->name(), "s");
    // Clips named without a range advance wherever they are, so door2 moves although it stands at
    // 1200. The unknown name "none" is passed over.
    stage->forwardStateAni({"door2", "none"});
    EXPECT_EQ(door2->getChildAt(0)->name(), "o");
    stage->dispose();
}

// Scans the scenes root instead of loading by name. A folder without a snapshot is still read,
// from its XML, and one whose XML cannot be parsed is logged and left out while the others stay.
TEST_F(SceneTest, TheFolderScanReadsEveryScene) {
    writeScene("snap", anchor(1280, 720), true);
    writeScene("plain", anchor(2560, 720), false);
    // The main XML is the one named after its folder; this second file must be reported and must
    // not replace plain.xml.
    roots.putInstall(kScenes + "plain/z_extra.xml", "<Stage/>");
    roots.putInstall(kScenes + "broken/broken.xml", "not xml");
    test::LogCapture log;
    SceneInfoManager::instance().preLoadSceneInfos(true);
    auto& infos = SceneInfoManager::instance().mapInfos();
    ASSERT_EQ(infos.count("snap"), 1u);
    ASSERT_EQ(infos.count("plain"), 1u);
    EXPECT_EQ(infos.at("plain")->xmlUrl, kScenes + "plain/plain.xml");
    // "plain" has no snapshot, so a filled texture map shows that its atlas was read from the
    // folder.
    EXPECT_FALSE(infos.at("plain")->mapTextureToAtlasName.empty());
    EXPECT_TRUE(log.has("多余的场景主XML文件：z_extra.xml"));
    EXPECT_EQ(infos.count("broken"), 0u);
    EXPECT_TRUE(log.has("场景目录分析失败，art_assets/scenes/broken"));
    // A repeated scan is refused with a log message.
    SceneInfoManager::instance().preLoadSceneInfos(true);
    EXPECT_TRUE(log.has("已经预加载过场景资源了，不要反复加载！"));
}
