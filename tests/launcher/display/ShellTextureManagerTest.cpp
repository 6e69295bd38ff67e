/*
 * Checks how a folder of texture sheets becomes a map from texture name to sheet path, and how the
 * sheets are loaded, looked up and cleared. The fixture writes small sheets to temporary folders
 * and raises frames by hand, so a test decides when loading moves on. loadTextures hands its map
 * to a callback, and the paths in that map are the keys for checkTexture and getTextureAtlas. The
 * managers are shared instances, so they are reset before and after each test.
 */
#include "launcher/display/ShellTextureManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/res/ResManager.h"
#include "launcher/core/ShellGlobalTimer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"
#include "support/AtlasFiles.h"
#include "support/TempRoots.h"

using namespace vt;

namespace {

constexpr const char* kFolder = "ui_assets_shell/panel/init";

class ShellTextureManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = runtime::Clock::installManual();
        GlobalTimer::instance().resetForTests();
        ResManager::instance().resetForTests();
        ShellTextureManager::instance().resetForTests();
        ShellGlobalTimer::instance().initialize(&frames);
        // Two sheets in the install folder, a sheet without its description and a stray file.
        test::writeAtlasFolder(roots.install, kFolder, "a.png", {{"bar", 4, 4}, {"number_1", 4, 4}});
        test::writeAtlasFolder(roots.install, kFolder, "b.png", {{"frame", 4, 4}});
        // This name passes the texture file rule, yet without a description beside it the sheet
        // adds nothing to the map. The text file already fails the name rule.
        roots.putInstall(std::string(kFolder) + "/lone.png", "not read");
        roots.putInstall(std::string(kFolder) + "/notes.txt", "skipped");
    }
    void TearDown() override {
        ShellTextureManager::instance().resetForTests();
        ResManager::instance().resetForTests();
        GlobalTimer::instance().resetForTests();
        runtime::Clock::install(nullptr);
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock->advance(33);
            frames.raise();
        }
    }
    // Copies into an ordered map, so a comparison does not depend on the order in which the names
    // were found.
    static std::map<std::string, std::string> sorted(const ShellTextureMap& m) { return {m.begin(), m.end()}; }

    test::TempRoots roots;
    std::shared_ptr<runtime::ManualClock> clock;
    runtime::ManualFrames frames{30};
};

}  // namespace

TEST_F(ShellTextureManagerTest, TheNameMapNamesEachTexturesSheet) {
    const std::string a = std::string(kFolder) + "/a.png", b = std::string(kFolder) + "/b.png",
                      c = std::string(kFolder) + "/c.png";
    // A sheet only in the storage folder counts unless the storage folder is left out.
    test::writeAtlasFolder(roots.storage, kFolder, "c.png", {{"pic", 4, 4}});
    EXPECT_EQ(sorted(ShellTextureManager::resolveTextureMappings(kFolder)),
              (std::map<std::string, std::string>{{"bar", a}, {"number_1", a}, {"frame", b}, {"pic", c}}));
    EXPECT_EQ(sorted(ShellTextureManager::resolveTextureMappings(kFolder, false)),
              (std::map<std::string, std::string>{{"bar", a}, {"number_1", a}, {"frame", b}}));
}

TEST_F(ShellTextureManagerTest, TheFileNameRules) {
    for (const auto& [name, texture] : std::map<std::string, bool>{
             {"a.png", true}, {"a.b.png", true}, {"a.PNG", false}, {"a.png.xml", false}, {"png", false}})
        EXPECT_EQ(ShellTextureManager::isTextureFile(name), texture) << name;
    // The name is cut at its first dot, not its last, so "a.b.png" and "a.png" share the
    // description "a.xml".
    EXPECT_EQ(ShellTextureManager::xmlNameOf("a.b.png"), "a.xml");
}

TEST_F(ShellTextureManagerTest, AFolderLoadsOnceAndAnswersWithItsMap) {
    int calls = 0;
    ShellTextureMapPtr got;
    auto& tm = ShellTextureManager::instance();
    tm.loadTextures(kFolder, ShellTextureLoadedFn([&](const ShellTextureMapPtr& m) { ++calls, got = m; }), true);
    for (int i = 0; i < 10 && calls == 0; ++i) step();
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(got);
    ASSERT_EQ(got->count("frame"), 1u);
    EXPECT_TRUE(tm.checkTexture(got->at("frame"), "frame"));
    EXPECT_FALSE(tm.checkTexture(got->at("frame"), "bar")) << "each name lies in the sheet its map names";

    // Loaded already: the answer comes one frame later, and without the map when none was asked for.
    bool again = false;
    // Starts as a filled pointer, so that the null check further down proves the callback really
    // handed over null.
    ShellTextureMapPtr second = got;
    tm.loadTextures(kFolder, ShellTextureLoadedFn([&](const ShellTextureMapPtr& m) { again = true, second = m; }));
    EXPECT_FALSE(again);
    step();
    EXPECT_TRUE(again);
    EXPECT_FALSE(second);

    const std::string key = got->at("bar");
    // Clearing goes by folder while the lookup goes by sheet path. Both the atlas and the loaded
    // mark must go, or the next load would be answered as done with no textures behind it.
    tm.clearPath(kFolder);
    EXPECT_FALSE(tm.getTextureAtlas(key));
    EXPECT_FALSE(tm.isLoaded(kFolder));
}

TEST_F(ShellTextureManagerTest, AMissingFolderCompletesWithoutAMap) {
    int calls = 0;
    ShellTextureMapPtr got = std::make_shared<ShellTextureMap>();
    ShellTextureManager::instance().loadTextures(
        "ui_assets_shell/panel/none", ShellTextureLoadedFn([&](const ShellTextureMapPtr& m) { ++calls, got = m; }),
        true);
    // No frame was raised: a folder that is not there is answered inside the call itself, unlike a
    // loaded one, which answers a frame later.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(got);
}
