/*
 * Checks clips that show one list of child objects per frame, built directly, from bitmaps or from
 * a folder of numbered pictures. gotoAndStop replaces the clip's children with those of the chosen
 * frame, and the tests read the result back through the children's names or the clip's width.
 * Frame numbers start at 1 and are clamped to the range. The folder tests write real files under
 * temporary roots, which must stay alive while a clip is loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/image/ImageDecoder.h"
#include "platform/overlay/Bitmap.h"
#include "platform/overlay/MovieClip.h"
#include "platform/overlay/Shape.h"
#include "platform/overlay/Stage.h"
#include "support/TempRoots.h"

namespace vt::overlay {
namespace {

DisplayObjectPtr named(const std::string& n) {
    auto s = std::make_shared<Shape>();
    s->name = n;
    return s;
}

// Lists the children in display order, so comparing the result checks the stacking as well as the
// selection.
std::vector<std::string> shown(const MovieClip& mc) {
    std::vector<std::string> out;
    for (const auto& c : mc.children()) out.push_back(c->name);
    return out;
}

// Encodes a single-colour picture and returns it as a string, the form in which the tests write
// files.
std::string pngOf(int w, int h, uint32_t rgba) {
    auto bytes = image::ImageDecoder::encodePng(image::Bitmap(w, h, rgba));
    return std::string(bytes.begin(), bytes.end());
}

TEST(MovieClip, ShowsFrameOneAndClampsFramesOutOfRange) {
    auto a = named("a"), b = named("b"), c = named("c");
    MovieClip mc({{a}, {b, c}, {}});
    EXPECT_EQ(mc.totalFrames(), 3);
    EXPECT_EQ(mc.currentFrame(), 1);
    EXPECT_EQ(shown(mc), std::vector<std::string>{"a"});
    struct Case {
        int32_t asked, frame;
        std::vector<std::string> children;
    };
    // The cases run one after another on the same clip. 0 and -7 are held at frame 1, 99 and
    // INT32_MAX at frame 3, and an empty frame is a valid stop. The last case must return to frame
    // 2, because the parent checks below depend on it.
    for (const Case& k : {Case{2, 2, {"b", "c"}}, Case{3, 3, {}}, Case{0, 1, {"a"}}, Case{99, 3, {}},
                          Case{-7, 1, {"a"}}, Case{INT32_MAX, 3, {}}, Case{2, 2, {"b", "c"}}}) {
        mc.gotoAndStop(k.asked);
        EXPECT_EQ(mc.currentFrame(), k.frame) << k.asked;
        EXPECT_EQ(shown(mc), k.children) << k.asked;
    }
    EXPECT_EQ(a->parent(), nullptr);  // a frame's objects belong to the clip only while shown
    EXPECT_EQ(b->parent(), &mc);
}

TEST(MovieClip, AClipWithoutFramesHasOneEmptyFrame) {
    MovieClip mc;
    // An empty clip still counts one frame, so the current frame is 1 and a jump to 5 has
    // something to be clamped to.
    EXPECT_EQ(mc.totalFrames(), 1);
    EXPECT_EQ(mc.currentFrame(), 1);
    mc.gotoAndStop(5);
    EXPECT_EQ(mc.currentFrame(), 1);
    EXPECT_EQ(mc.numChildren(), 0u);
}

TEST(MovieClip, ObjectsSharedByTwoFramesStayOnStageAndTakeTheNewOrder) {
    auto stage = std::make_shared<Stage>();
    auto back = named("back"), hero = named("hero"), flash = named("flash");
    auto mc = std::make_shared<MovieClip>(std::vector<MovieClip::Frame>{{back, hero}, {hero, back, flash}, {flash}});
    stage->addChild(mc);
    std::vector<std::string> log;
    for (const auto& o : {back, hero, flash}) {
        const std::string n = o->name;
        // The listeners are added after the clip joined the stage, so the log starts empty and
        // shows only what frame changes cause.
        o->addEventListener(Event::ADDED_TO_STAGE, [&log, n](Event&) { log.push_back("+" + n); });
        o->addEventListener(Event::REMOVED_FROM_STAGE, [&log, n](Event&) { log.push_back("-" + n); });
    }
    mc->gotoAndStop(2);
    EXPECT_EQ(shown(*mc), (std::vector<std::string>{"hero", "back", "flash"}));
    // back and hero change places but belong to both frames, so neither leaves the stage; only the
    // newcomer is announced.
    EXPECT_EQ(log, std::vector<std::string>{"+flash"});
    mc->gotoAndStop(3);
    EXPECT_EQ(shown(*mc), std::vector<std::string>{"flash"});
    // Objects that drop out go from the top down: the order was hero, back, flash, so back leaves
    // before hero. flash is in both frames and logs nothing new.
    EXPECT_EQ(log, (std::vector<std::string>{"+flash", "-back", "-hero"}));
    EXPECT_EQ(hero->stage(), nullptr);
}

TEST(MovieClip, AFrameListingAnObjectTwiceOrANullShowsItOnce) {
    auto a = named("a");
    // The null entry is skipped and the second a adds nothing, which leaves two children out of
    // four entries.
    auto mc = std::make_shared<MovieClip>(std::vector<MovieClip::Frame>{{a}, {a, nullptr, a, named("b")}});
    mc->gotoAndStop(2);
    EXPECT_EQ(shown(*mc), (std::vector<std::string>{"a", "b"}));
}

TEST(MovieClip, FromBitmapsMakesOneBitmapFramePerPicture) {
    auto p1 = std::make_shared<BitmapData>(4, 3), p2 = std::make_shared<BitmapData>(8, 2);
    auto mc = MovieClip::fromBitmaps({p1, p2});
    ASSERT_EQ(mc->totalFrames(), 2);
    mc->gotoAndStop(2);
    ASSERT_EQ(mc->numChildren(), 1u);
    auto* bmp = dynamic_cast<Bitmap*>(mc->getChildAt(0).get());
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->bitmapData(), p2);
    // The second picture is 8 wide and the first 4, so the width confirms which one is shown.
    EXPECT_DOUBLE_EQ(mc->width(), 8);
}

TEST(MovieClip, FromFolderOrdersFramesByNumber) {
    test::TempRoots roots;
    // Widths tell the frames apart: frame n is n pixels wide.
    for (const char* name : {"1.png", "2.png", "03.png", "4.PNG", "5.png", "6.png", "7.png", "8.png", "9.png",
                             "10.png"}) {
        const std::string n(name);
        // std::stoi stops at the dot, so "03.png" gives 3 and a picture 3 pixels wide. The names
        // also cover an upper-case extension, and a 10 that alphabetical sorting would put before
        // 2.
        roots.putInstall("clips/intro/" + n, pngOf(std::stoi(n), 1, 0xff0000ff));
    }
    roots.putInstall("clips/intro/readme.txt", "not a frame");
    // A png without a number is passed over instead of making the folder invalid.
    roots.putInstall("clips/intro/cover.png", pngOf(50, 50, 0xffffffff));
    roots.putInstall("clips/intro/11.png/inner.png", pngOf(50, 50, 0xffffffff));  // a folder, not a frame
    std::string why;
    auto mc = MovieClip::fromFolder(runtime::Root::Install, "clips/intro", &why);
    ASSERT_NE(mc, nullptr) << why;
    // Counting the folder named 11.png would give 11 frames or fail the load.
    EXPECT_EQ(mc->totalFrames(), 10);
    for (int f = 1; f <= 10; ++f) {
        mc->gotoAndStop(f);
        // The width equals the frame number only if the files were ordered by value.
        EXPECT_DOUBLE_EQ(mc->width(), f);
    }
    // A trailing slash on the folder name makes no difference.
    auto again = MovieClip::fromFolder(runtime::Root::Install, "clips/intro/", &why);
    ASSERT_NE(again, nullptr) << why;
    EXPECT_EQ(again->totalFrames(), 10);
}

TEST(MovieClip, FromFolderRefusesIncompleteOrBrokenFolders) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::string folder;
        std::string reason;  // part of the reason given
    };
    const std::string ok = pngOf(2, 2, 0xff00ff00);
    // Files are written to clips/x in each case, while the folder asked for may differ. The huge
    // number does not fit in 32 bits and must show up as a gap at frame 2 instead of wrapping to
    // some small frame. The damaged picture keeps its first 40 bytes, enough for the PNG signature
    // and header chunk but not for the pixels.
    for (const Case& c : {
             Case{"missing folder", {}, "clips/none", "no numbered pictures"},
             Case{"no numbered pictures", {{"a.png", ok}, {"1.jpg", ok}}, "clips/x", "no numbered pictures"},
             Case{"gap", {{"1.png", ok}, {"2.png", ok}, {"4.png", ok}}, "clips/x", "frame 3 is missing"},
             Case{"not starting at 1", {{"2.png", ok}}, "clips/x", "frame 1 is missing"},
             Case{"frame 0", {{"0.png", ok}, {"1.png", ok}}, "clips/x", "numbered from 1"},
             Case{"huge number", {{"1.png", ok}, {"123456789012.png", ok}}, "clips/x", "frame 2 is missing"},
             Case{"same number twice", {{"1.png", ok}, {"01.png", ok}}, "clips/x", "given twice"},
             Case{"damaged picture", {{"1.png", ok}, {"2.png", ok.substr(0, 40)}}, "clips/x", "2.png"},
             Case{"not a picture", {{"1.png", "hello"}}, "clips/x", "1.png"},
             Case{"path out of the root", {{"1.png", ok}}, "../install/clips/x", "no numbered pictures"},
         }) {
        // Fresh roots for each case keep files of one case from filling a gap in the next.
        test::TempRoots roots;
        for (const auto& [name, bytes] : c.files) roots.putInstall("clips/x/" + name, bytes);
        std::string why;
        EXPECT_EQ(MovieClip::fromFolder(runtime::Root::Install, c.folder, &why), nullptr) << c.what;
        // Only a part of the message is compared; for unreadable pictures that part is the file
        // name, so the message has to say which file failed.
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

}  // namespace
}  // namespace vt::overlay
