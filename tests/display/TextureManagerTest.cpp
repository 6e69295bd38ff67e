/*
 * Runs the folder-wise texture loader against atlases written to the fixture's install root, with
 * frames advanced by hand through step(). A request queues a folder, its images are paired with
 * XML files by name, and finished atlases are registered under "folder/image". Waiting callbacks
 * then run in request order and receive a map from sprite name to atlas key if they asked for one.
 * The manager is a singleton, so requests made one after another in a test share one queue and one
 * set of loaded folders. UICommonTextureManager sits on the same kind of loading but answers
 * repeat requests differently.
 */
#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "display/texture/TextureManager.h"
#include "display/texture/UICommonTextureManager.h"

using namespace vt;

namespace {
class TextureManagerTest : public test::DisplayFixture {
protected:
    TextureManager& tm() { return TextureManager::instance(); }
};

}  // namespace

TEST_F(TextureManagerTest, TextureFileNamesAndXmlPairs) {
    EXPECT_TRUE(TextureManager::isTextureFile("a.png"));
    EXPECT_TRUE(TextureManager::isTextureFile("a.b.png"));
    // The suffix check is case-sensitive and looks only at the end of the name, so "a.PNG" and
    // "a.png.xml" both fail.
    EXPECT_FALSE(TextureManager::isTextureFile("a.PNG"));
    EXPECT_FALSE(TextureManager::isTextureFile("a.png.xml"));
    EXPECT_FALSE(TextureManager::isTextureFile(""));
    // The XML name is cut at the first dot, not the last: "a.b.png" gives "a.xml", the same file
    // that "a.png" would use.
    EXPECT_EQ(TextureManager::xmlNameOf("a.b.png"), "a.xml");
}

TEST_F(TextureManagerTest, TwoRequestsOneLoadCallbacksInOrderFirstProgressOnly) {
    putAtlas("ui/p", "a.png", {{"x", 4, 4}});
    putAtlas("ui/p", "b.png", {{"y", 4, 4}});
    std::vector<std::string> calls;
    std::vector<std::pair<int, int>> progress;
    TextureMapPtr map1, map2;
    tm().loadTextures("ui/p", TextureLoadedFn([&](const TextureMapPtr& m) { calls.push_back("1"); map1 = m; }), true,
                      TextureProgressFn([&](int32_t d, int32_t t) { progress.push_back({d, t}); }));
    tm().loadTextures("ui/p", TextureLoadedFn([&](const TextureMapPtr& m) { calls.push_back("2"); map2 = m; }), false,
                      TextureProgressFn([&](int32_t, int32_t) { calls.push_back("other progress"); }));
    // The bound makes a loader that does not call back fail the assertion below instead of hanging
    // the run.
    for (int i = 0; i < 5 && calls.size() < 2; ++i) step();
    ASSERT_EQ(calls, (std::vector<std::string>{"1", "2"}));
    // One report per image, as done and total: two images give {1, 2} and {2, 2}. The second
    // request's progress function would have added "other progress" to calls, so the exact
    // comparison above also shows that it did not run.
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    ASSERT_TRUE(map1);
    EXPECT_EQ(map1->at("x"), "ui/p/a.png");
    EXPECT_EQ(map1->at("y"), "ui/p/b.png");
    EXPECT_FALSE(map2);  // not asked for
    EXPECT_TRUE(tm().checkTexture("ui/p/a.png", "x"));
    // Sprites are looked up per atlas, not per folder: "y" belongs to b.png.
    EXPECT_FALSE(tm().checkTexture("ui/p/a.png", "y"));
    EXPECT_EQ(tm().getTexture("ui/p/a.png", "x")->width(), 4);
}

TEST_F(TextureManagerTest, LoadedFolderAnswersOnTheNextFrameWithItsMap) {
    putAtlas("ui/p", "a.png", {{"x", 4, 4}});
    loadFolder("ui/p");
    TextureMapPtr map;
    bool called = false;
    tm().loadTextures("ui/p", TextureLoadedFn([&](const TextureMapPtr& m) { called = true; map = m; }), true);
    // Even with the folder already in memory the callback waits for a frame, so the caller can
    // finish its own set-up before it runs.
    EXPECT_FALSE(called);
    step();
    EXPECT_TRUE(called);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->count("x"), 1u);
}

TEST_F(TextureManagerTest, FolderWithoutImagesAnswersInsideTheRequest) {
    test::LogCapture log;
    roots.putInstall("ui/empty/readme.txt", "x");
    roots.putInstall("ui/empty/lone.xml", "<TextureAtlas/>");
    bool called = false;
    // Starts non-null, so the check for null below proves that the callback was handed a null map.
    TextureMapPtr map = std::make_shared<TextureMap>();
    tm().loadTextures("ui/empty", TextureLoadedFn([&](const TextureMapPtr& m) { called = true; map = m; }), true);
    // No step() has run yet: with nothing to decode, the callback fires before loadTextures
    // returns. Callers must have their state ready before they make the request.
    EXPECT_TRUE(called);
    EXPECT_FALSE(map);
    EXPECT_TRUE(tm().isLoaded("ui/empty"));
    EXPECT_TRUE(log.has("跳过文件：readme.txt"));
    // A stray file is reported, but an XML file without an image is passed over silently.
    EXPECT_FALSE(log.has("lone.xml"));
    // A folder that does not exist finishes the same way.
    called = false;
    tm().loadTextures("ui/none", TextureLoadedFn([&] { called = true; }));
    EXPECT_TRUE(called);
}

TEST_F(TextureManagerTest, ImageWithoutXmlIsSkippedAndLogged) {
    test::LogCapture log;
    putAtlas("ui/p", "a.png", {{"x", 4, 4}});
    roots.putInstall("ui/p/b.png", "not needed");
    loadFolder("ui/p");
    EXPECT_TRUE(log.has("未找到文件: b.png 对应的xml文件"));
}

TEST_F(TextureManagerTest, ClearingInsideTheOwnCallbackStopsTheRest) {
    test::LogCapture log;
    putAtlas("ui/p", "a.png", {{"x", 4, 4}});
    std::vector<int> calls;
    tm().loadTextures("ui/p", TextureLoadedFn([&] {
                          calls.push_back(1);
                          tm().clearPath("ui/p");
                      }));
    tm().loadTextures("ui/p", TextureLoadedFn([&] { calls.push_back(2); }));
    tm().loadTextures("ui/p", TextureLoadedFn([&] { calls.push_back(3); }));
    step(4);
    EXPECT_EQ(calls, std::vector<int>{1});
    // Three callbacks waited on the one load and the first cleared the folder, which ends the
    // loop: 3 - 1 = 2 remain, the number in the log line. The dropped ones get no later call.
    EXPECT_TRUE(log.has("资源加载回调循环被中断，剩余：2个callback没有被呼叫！！！"));
    EXPECT_FALSE(tm().isLoaded("ui/p"));
    EXPECT_FALSE(tm().getTextureAtlas("ui/p/a.png"));
}

TEST_F(TextureManagerTest, ClearPathWhileLoadingDoesNothingAndClearAfterUnloads) {
    putAtlas("ui/p", "a.png", {{"x", 4, 4}});
    bool done = false;
    tm().loadTextures("ui/p", TextureLoadedFn([&] { done = true; }));
    // The folder is still loading, so this call is ignored and the pending callback still arrives.
    // To unload, clearPath has to come after the load, as it does further down.
    tm().clearPath("ui/p");
    step(3);
    EXPECT_TRUE(done);
    ASSERT_TRUE(tm().isLoaded("ui/p"));
    auto atlas = tm().getTextureAtlas("ui/p/a.png");
    ASSERT_TRUE(atlas);
    tm().clearPath("ui/p");
    EXPECT_FALSE(tm().isLoaded("ui/p"));
    EXPECT_FALSE(tm().getTextureAtlas("ui/p/a.png"));
    // Asked again, the folder loads anew from disk.
    loadFolder("ui/p");
    EXPECT_TRUE(tm().checkTexture("ui/p/a.png", "x"));
}

TEST_F(TextureManagerTest, TrailingSlashDoublesTheSlashOfKeys) {
    putAtlas("ui/p", "a.png", {{"x", 4, 4}});
    TextureMapPtr map;
    loadFolder("ui/p/", &map);
    ASSERT_TRUE(map);
    // The key is the folder as given, a slash and the image name, without normalising: "ui/p/" +
    // "/" + "a.png". Lookups must use the same spelling as the request.
    EXPECT_EQ(map->at("x"), "ui/p//a.png");
    EXPECT_TRUE(tm().checkTexture("ui/p//a.png", "x"));
}

TEST_F(TextureManagerTest, DottedImagePairsWithXmlOfItsFirstPart) {
    putAtlas("ui/p", "a.b.png", {{"x", 4, 4}});
    auto map = TextureManager::resolveTextureMappings("ui/p");
    // The key keeps the whole image name; only the search for the XML cuts at the first dot. No
    // frame is stepped, as the mapping needs no decoded image.
    EXPECT_EQ(map.at("x"), "ui/p/a.b.png");
}

TEST_F(TextureManagerTest, FoldersLoadOneAtATimeWithTwoFramesBetween) {
    putAtlas("ui/a", "a.png", {{"x", 4, 4}});
    putAtlas("ui/b", "b.png", {{"y", 4, 4}});
    std::vector<std::string> order;
    tm().loadTextures("ui/a", TextureLoadedFn([&] { order.push_back("a"); }));
    tm().loadTextures("ui/b", TextureLoadedFn([&] { order.push_back("b"); }));
    // The folder at the head of the queue is counted too.
    EXPECT_EQ(tm().queued(), 2u);
    step();  // a's image arrives
    EXPECT_EQ(order, std::vector<std::string>{"a"});
    // Folder a is done on frame 1, b is still out on frame 2 and has arrived by frame 5, so the
    // next folder does not start in the frame that ends the last.
    step();
    EXPECT_EQ(order.size(), 1u);
    step(3);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
}

TEST_F(TextureManagerTest, ImageThatDoesNotDecodeStillFinishesItsFolderAndTheQueue) {
    test::LogCapture log;
    putAtlas("ui/a", "good.png", {{"x", 4, 4}});
    roots.putInstall("ui/a/broken.png", "this is not a png");
    // Well-formed XML, so the image passes the pairing step and fails only when it is decoded.
    roots.putInstall("ui/a/broken.xml", "<TextureAtlas><SubTexture name=\"z\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></TextureAtlas>");
    putAtlas("ui/b", "b.png", {{"y", 4, 4}});
    TextureMapPtr mapA;
    bool bDone = false;
    tm().loadTextures("ui/a", TextureLoadedFn([&](const TextureMapPtr& m) { mapA = m; }), true);
    tm().loadTextures("ui/b", TextureLoadedFn([&] { bDone = true; }));
    step(6);
    ASSERT_TRUE(mapA);
    EXPECT_EQ(mapA->count("x"), 1u);
    EXPECT_EQ(mapA->count("z"), 0u);  // its atlas never came
    EXPECT_TRUE(bDone);
    EXPECT_TRUE(log.has("贴图资源加载失败：ui/a/broken.png"));
}

TEST_F(TextureManagerTest, CommonFolderLoadsOncePerRun) {
    struct Host : DisplayHost {
        std::string uiUrlBase() override { return "ui_assets/zh-CN"; }
    };
    DisplayHost::install(std::make_shared<Host>());
    // The common folder is the host's uiUrlBase() plus "/commonRes", which is why the host is
    // installed first.
    putAtlas("ui_assets/zh-CN/commonRes", "c.png", {{"cash_icon", 4, 4}});
    auto& common = UICommonTextureManager::instance();
    int first = 0, second = 0;
    common.loadTextures(Fn<void()>([&] { ++first; }));
    // A repeat request does not join the first one's wait. Its callback is therefore no proof that
    // mapTxtAtlas() is filled; only the first caller's is.
    common.loadTextures(Fn<void()>([&] { ++second; }));
    EXPECT_TRUE(common.mapTxtAtlas().empty());
    step();
    EXPECT_EQ(second, 1);  // one frame later, before the folder has loaded
    step(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(common.mapTxtAtlas().at("cash_icon"), "ui_assets/zh-CN/commonRes/c.png");
}

TEST_F(TextureManagerTest, ImageWithoutXmlIsReadThroughTheCacheWhichLogsTheMissingFile) {
    test::LogCapture log;
    roots.putInstall("ui/p/b.png", "not needed");
    loadFolder("ui/p");
    // The same missing file is logged twice: by the cache with its full path, then by the manager
    // with the image name.
    EXPECT_TRUE(log.has("访问的资源不存在！ url = ui/p/b.xml"));
    EXPECT_TRUE(log.has("未找到文件: b.png 对应的xml文件"));
}

TEST_F(TextureManagerTest, MalformedAtlasXmlSkipsItsImageAndTheQueueGoesOn) {
    test::LogCapture log;
    putAtlas("ui/a", "good.png", {{"x", 4, 4}});
    putAtlas("ui/a", "bad.png", {{"z", 4, 4}});
    // Replaces the XML that putAtlas wrote for bad.png, so the image still decodes and only its
    // description is broken.
    roots.putInstall("ui/a/bad.xml", "<TextureAtlas><SubTexture name=");
    putAtlas("ui/b", "b.png", {{"y", 4, 4}});
    TextureMapPtr mapA;
    bool aDone = false, bDone = false;
    EXPECT_NO_THROW(tm().loadTextures("ui/a", TextureLoadedFn([&](const TextureMapPtr& m) {
                                          aDone = true;
                                          mapA = m;
                                      }),
                                      true));
    tm().loadTextures("ui/b", TextureLoadedFn([&] { bDone = true; }));
    step(6);
    ASSERT_TRUE(aDone);
    ASSERT_TRUE(mapA);
    EXPECT_EQ(mapA->count("x"), 1u);
    EXPECT_EQ(mapA->count("z"), 0u);
    EXPECT_FALSE(tm().getTextureAtlas("ui/a/bad.png"));
    EXPECT_TRUE(bDone);
    // Malformed XML is reported with the same message as a missing file, so the log line alone
    // does not tell the two apart.
    EXPECT_TRUE(log.has("未找到文件: bad.png 对应的xml文件"));
    // Resolving the mappings directly reads the same broken XML and has to swallow the parse error
    // as well.
    EXPECT_NO_THROW(TextureManager::resolveTextureMappings("ui/a"));
}
