/*
 * Checks how LoaderSwf finds, decodes and hands over page pictures, using PNG files written into
 * temporary install and storage roots. loadPage answers at once whether it took the request, while
 * the page itself arrives through the callback once overlay::Tasks::runPending() has run the
 * queued work. That queue is static state shared by the tests, so the fixture empties it before
 * and after each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/classic/LoaderSwf.h"
#include "platform/image/ImageDecoder.h"
#include "platform/overlay/Bitmap.h"
#include "platform/overlay/Tasks.h"
#include "support/LogCapture.h"
#include "support/TempRoots.h"

namespace vt {
namespace {

// The roots take file content as a string, so the encoded bytes are copied by range, which keeps
// any zero bytes among them.
std::string pngText(uint32_t rgba, int w = 2, int h = 3) {
    auto bytes = image::ImageDecoder::encodePng(image::Bitmap(w, h, rgba));
    return std::string(bytes.begin(), bytes.end());
}

// Gives 0 for a null page, a page that is no Bitmap or a Bitmap without data, so a test must
// compare against a non-zero colour.
uint32_t firstPixel(const overlay::DisplayObjectPtr& page) {
    auto bmp = std::dynamic_pointer_cast<overlay::Bitmap>(page);
    return bmp && bmp->bitmapData() ? bmp->bitmapData()->getPixel32(0, 0) : 0;
}

struct Pages : ::testing::Test {
    test::TempRoots roots;
    void SetUp() override { overlay::Tasks::clear(); }
    void TearDown() override { overlay::Tasks::clear(); }
};

TEST_F(Pages, APageInStorageWinsOverTheInstalledOneAndArrivesOnALaterFrame) {
    roots.putInstall("swfs/help/hero.png", pngText(0xFF0000FF));
    roots.putStorage("swfs/help/hero.png", pngText(0x00FF00FF, 4, 5));
    LoaderSwf loader;
    std::vector<overlay::DisplayObjectPtr> pages;
    ASSERT_TRUE(loader.loadPage(LoaderSwf::HELP_FOLDER, "hero", [&](const overlay::DisplayObjectPtr& p) { pages.push_back(p); }));
    EXPECT_TRUE(pages.empty());
    overlay::Tasks::runPending();
    ASSERT_EQ(pages.size(), 1u);
    // The fill 0x00FF00FF is in red, green, blue, alpha order; getPixel32 puts alpha first, hence
    // 0xFF00FF00. The installed red picture would give 0xFFFF0000.
    EXPECT_EQ(firstPixel(pages[0]), 0xFF00FF00u);
    EXPECT_EQ(pages[0]->width(), 4);

    // One load per loader: a later completion of the same loader calls nothing.
    loader.loaderUrl(FileRef{runtime::Root::Install, "swfs/help/hero.png"}, nullptr);
    overlay::Tasks::runPending();
    EXPECT_EQ(pages.size(), 1u);
}

TEST_F(Pages, PagesThatCannotBeLoadedLeaveNoPageAndNoMessage) {
    test::LogCapture log;
    roots.putStorage("swfs/announcement/script.png", "<script>alert(1)</script>");
    roots.putStorage("swfs/announcement/empty.png", "");
    for (const char* name : {"script", "empty"}) {
        LoaderSwf loader;
        int calls = 0;
        // Both files exist, so the request is accepted; the bad content shows later as a callback
        // that is not made.
        EXPECT_TRUE(loader.loadPage(LoaderSwf::ANNOUNCEMENT_FOLDER, name, [&](const overlay::DisplayObjectPtr&) { ++calls; }));
        overlay::Tasks::runPending();
        EXPECT_EQ(calls, 0) << name;
    }
    EXPECT_TRUE(log.lines.empty());
    LoaderSwf loader;
    EXPECT_FALSE(loader.loadPage(LoaderSwf::ANNOUNCEMENT_FOLDER, "missing", [](const overlay::DisplayObjectPtr&) {}));
}

TEST_F(Pages, APageNameIsAFileNameNeverAPath) {
    // Three folders above swfs/zh-CN/activity is the storage root, so the refused path names a
    // file that exists, and the refusal cannot come from a failed lookup.
    roots.putStorage("secret.png", pngText(0xFFFFFFFF));
    roots.putStorage("swfs/zh-CN/activity/a.b.png", pngText(0xFFFFFFFF));
    const std::string folder = LoaderSwf::activityFolder("zh-CN");
    // Two dots in a row are refused even inside a word, as in a..b, while the single dot of a.b
    // passes below. The last entry states its length because a plain literal would end at the zero
    // byte.
    const std::vector<std::string> refused = {"",     "../../../secret", "..",   "sub/page", "sub\\page",
                                              "a..b", "x\ny",            "/abs", std::string("a\0b", 3)};
    for (const std::string& bad : refused) {
        LoaderSwf loader;
        EXPECT_FALSE(LoaderSwf::isPageName(bad)) << bad;
        EXPECT_FALSE(loader.loadPage(folder, bad, [](const overlay::DisplayObjectPtr&) { FAIL(); })) << bad;
    }
    EXPECT_EQ(LoaderSwf::pagePath(folder, "../../../secret"), std::nullopt);
    EXPECT_EQ(LoaderSwf::pagePath(folder, "a.b"), "swfs/zh-CN/activity/a.b.png");
    LoaderSwf loader;
    EXPECT_TRUE(loader.loadPage(folder, "a.b", [](const overlay::DisplayObjectPtr&) {}));
    overlay::Tasks::runPending();
}

TEST_F(Pages, TheCallbackMayDropItsLoaderAndADroppedLoaderCallsNothing) {
    roots.putStorage("swfs/help/p.png", pngText(0xFFFFFFFF));
    auto holder = std::make_unique<LoaderSwf>();
    int calls = 0;
    holder->loadPage(LoaderSwf::HELP_FOLDER, "p", [&](const overlay::DisplayObjectPtr&) {
        ++calls;
        holder.reset();  // the screen forgets its loader once the page is there
    });
    overlay::Tasks::runPending();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(holder, nullptr);

    auto dropped = std::make_unique<LoaderSwf>();
    dropped->loadPage(LoaderSwf::HELP_FOLDER, "p", [&](const overlay::DisplayObjectPtr&) { ++calls; });
    // The request is still queued here. Destroying the loader has to cancel its callback, so calls
    // keeps the 1 from the first half.
    dropped.reset();
    overlay::Tasks::runPending();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace vt
