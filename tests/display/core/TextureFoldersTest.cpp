// The texture folders both programs hold: a record given up while its images are on the way, folders that go
// before their images answer, and sheets decoded ahead of their load.
#include "display/core/TextureFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "display/DisplayFixture.h"

using namespace vt;

namespace {

// Reads XML from the files and holds every image request until the test answers it.
class HeldImages : public TextureFileSource {
public:
    void requestImage(const std::string& path, ImageCallback cb) override { held.push_back({path, std::move(cb)}); }
    void decodeAhead(const std::string& path) override { ahead.push_back(path); }
    void answerAll() {
        auto pending = std::move(held);
        held.clear();
        for (auto& [path, cb] : pending) cb(std::make_shared<image::Bitmap>(8, 8, 0xFFFFFFFF));
    }
    std::vector<std::pair<std::string, ImageCallback>> held;
    std::vector<std::string> ahead;
};

class TextureFoldersTest : public test::DisplayFixture {
protected:
    std::unique_ptr<TextureFolders> makeFolders() {
        return std::make_unique<TextureFolders>(TextureFoldersSetup{
            .managerClass = "test::Folders",
            .recordClass = "test::Record",
            .agentClass = "test::Agent",
            .later = [](int32_t f, std::function<void()> w) { GlobalTimer::instance().runLater(f, std::move(w)); },
            .source = [this]() -> TextureFileSource& { return images; }});
    }
    HeldImages images;
};

}  // namespace

TEST_F(TextureFoldersTest, ARecordGivenUpWhileItsImagesAreOnTheWayRegistersNothing) {
    putAtlas("ui/p", "a.png", {{"x", 4, 4}});
    auto folders = makeFolders();
    int calls = 0;
    folders->loadTextures("ui/p", TextureLoadedFn([&](const TextureMapPtr&) { ++calls; }), true);
    ASSERT_EQ(images.held.size(), 1u);
    folders->resetForTests();
    images.answerAll();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(folders->getTextureAtlas("ui/p/a.png"));
    EXPECT_FALSE(folders->isLoaded("ui/p"));

    // Asked again, the folder loads afresh.
    TextureMapPtr map;
    folders->loadTextures("ui/p", TextureLoadedFn([&](const TextureMapPtr& m) { ++calls, map = m; }), true);
    images.answerAll();
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(map);
    EXPECT_TRUE(folders->checkTexture(map->at("x"), "x"));
}

TEST_F(TextureFoldersTest, ImagesAnsweringAfterTheirFoldersAreGoneReachNothing) {
    putAtlas("ui/p", "a.png", {{"x", 4, 4}});
    putAtlas("ui/q", "b.png", {{"y", 4, 4}});
    auto folders = makeFolders();
    folders->loadTextures("ui/p", TextureLoadedFn([] {}));
    images.answerAll();  // ui/p done: the next start is two frames away
    folders->loadTextures("ui/q", TextureLoadedFn([] { ADD_FAILURE() << "no callback of folders that are gone"; }));
    ASSERT_EQ(images.held.size(), 1u);
    folders.reset();
    images.answerAll();
    step(3);
}

// Only what a load would ask for is decoded ahead (an image without its atlas XML is no sheet), and a folder
// loaded or on its way is not read a second time.
TEST_F(TextureFoldersTest, DecodingAheadAsksForTheSheetsALoadWouldAskForAndNothingOfAFolderUnderWay) {
    putAtlas("ui/p", "a.png", {{"x", 4, 4}});
    putAtlas("ui/p", "b.png", {{"y", 4, 4}});
    roots.putInstall("ui/p/picture.png", "not read");
    auto folders = makeFolders();
    folders->decodeAhead("ui/p");
    std::sort(images.ahead.begin(), images.ahead.end());
    EXPECT_EQ(images.ahead, (std::vector<std::string>{"ui/p/a.png", "ui/p/b.png"}));

    images.ahead.clear();
    folders->loadTextures("ui/p", TextureLoadedFn([] {}));
    folders->decodeAhead("ui/p");
    EXPECT_TRUE(images.ahead.empty()) << "queued";
    images.answerAll();
    ASSERT_TRUE(folders->isLoaded("ui/p"));
    folders->decodeAhead("ui/p");
    EXPECT_TRUE(images.ahead.empty()) << "loaded";
    folders->decodeAhead("ui/none");
    EXPECT_TRUE(images.ahead.empty());
}
