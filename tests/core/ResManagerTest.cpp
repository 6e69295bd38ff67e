#include "core/res/ResManager.h"

#include <gtest/gtest.h>

#include "core/base/CoreConstant.h"
#include "core/events/GlobalTimer.h"
#include "platform/image/ImageDecoder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"
#include "support/FreedHeap.h"
#include "support/LogCapture.h"
#include "support/TempRoots.h"

using namespace vt;

namespace {

std::string png(int w, int h, uint32_t rgba = 0x336699FF) {
    auto b = image::ImageDecoder::encodePng(image::Bitmap(w, h, rgba));
    return std::string(b.begin(), b.end());
}

class ResManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = runtime::Clock::installManual();
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames);
        ResManager::instance().resetForTests();
    }
    void TearDown() override {
        ResManager::instance().resetForTests();
        GlobalTimer::instance().resetForTests();
        runtime::Clock::install(nullptr);
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock->advance(33);
            frames.raise();
        }
    }
    ResManager& rm() { return ResManager::instance(); }

    test::TempRoots roots;
    test::LogCapture log;
    runtime::ManualFrames frames;
    std::shared_ptr<runtime::ManualClock> clock;
};

struct Calls {
    std::vector<std::string> order;
    std::vector<ImageViewPtr> views;
    ImageCallback make(const std::string& tag) {
        return [this, tag](const ImageViewPtr& v, const amf::Value& p) {
            order.push_back(tag + (p.isNull() ? "" : ":" + p.toString("?")) + (v && v->hasPixels() ? "+px" : "-px"));
            views.push_back(v);
        };
    }
};

}  // namespace

TEST_F(ResManagerTest, TwoRequestsWhileLoadingShareOneEntryLaterCallbackFirst) {
    roots.putInstall("art/a.png", png(4, 2));
    Calls calls;
    auto v1 = rm().getDisplayRes("art/a.png", calls.make("first"));
    auto v2 = rm().getDisplayRes("art/a.png", calls.make("second"), std::string("p"));
    ASSERT_TRUE(v1 && v2);
    EXPECT_EQ(v1->name, "art/a.png");
    EXPECT_FALSE(v1->hasPixels());
    EXPECT_EQ(rm().entryCount(), 1u);
    EXPECT_EQ(rm().entry("art/a.png")->counter(), 2);
    EXPECT_TRUE(log.has("加载图像资源：art/a.png"));
    EXPECT_EQ(log.count("加载图像资源："), 1u);  // one entry, one file read
    frame();
    EXPECT_EQ(calls.order, (std::vector<std::string>{"second:p+px", "first+px"}));
    ASSERT_EQ(calls.views.size(), 2u);
    EXPECT_EQ(v1->bitmap, v2->bitmap);
    // Both requests were answered: the entry goes with its pixels, and the next request reads the file again.
    EXPECT_FALSE(rm().entry("art/a.png"));
    EXPECT_FALSE(v1->hasPixels());
    rm().getDisplayRes("art/a.png", calls.make("again"));
    EXPECT_EQ(log.count("加载图像资源："), 2u);
}

// Requests made while decoding, each with or without a callback and asking to keep or not (the last one's
// wish stands): the references left once every callback has run.
TEST_F(ResManagerTest, ReferencesLeftAfterALoadThatSeveralRequestsWaitedFor) {
    struct Request {
        bool callback;
        bool keep;
    };
    struct Case {
        const char* name;
        std::vector<Request> requests;
        int left;  // 0: the entry is gone
    };
    const Case cases[] = {
        {"three answered", {{true, false}, {true, false}, {true, false}}, 0},
        {"one without a callback keeps its reference", {{true, false}, {false, false}, {true, false}}, 1},
        {"none with a callback: one reference goes", {{false, false}, {false, false}}, 1},
        {"the last asks to keep: all stay", {{true, false}, {true, true}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rm().resetForTests();
        roots.putInstall("w.png", png(2, 2));
        Calls calls;
        for (const auto& r : c.requests) rm().getDisplayRes("w.png", r.callback ? calls.make("r") : nullptr, amf::Null{}, r.keep);
        frame();
        size_t answered = 0;
        for (const auto& r : c.requests) answered += r.callback;
        EXPECT_EQ(calls.order.size(), answered);
        auto e = rm().entry("w.png");
        EXPECT_EQ(e ? e->counter() : 0, c.left);
        // The pixels stay while a reference does, and go with the last.
        for (const auto& v : calls.views) EXPECT_EQ(v->hasPixels(), c.left > 0);
    }
}

TEST_F(ResManagerTest, DecodedAheadImageIsServedAsEverAndAReplacedFileWins) {
    roots.putInstall("a.png", png(4, 2, 0x112233FF));
    roots.putInstall("b.png", png(2, 2, 0x445566FF));
    rm().decodeAhead("a.png");
    rm().decodeAhead("b.png");
    rm().decodeAhead("missing.png");  // nothing to read: nothing happens
    EXPECT_EQ(rm().entryCount(), 0u);  // no entry until the program asks
    EXPECT_EQ(image::ImageLoader::shared().decodedAhead(), 2u);
    // The update check writes a new b.png into the storage folder before the program asks for it.
    roots.putStorage("b.png", png(2, 2, 0x778899FF));
    Calls calls;
    auto a = rm().getDisplayRes("a.png", calls.make("a"), amf::Null{}, true);
    auto b = rm().getDisplayRes("b.png", calls.make("b"), amf::Null{}, true);
    EXPECT_TRUE(log.has("加载图像资源：a.png"));
    EXPECT_FALSE(a->hasPixels());  // the answer still comes on a later frame
    frame();
    EXPECT_EQ(calls.order, (std::vector<std::string>{"a+px", "b+px"}));
    EXPECT_EQ(a->bitmap->pixel(0, 0), 0x112233FFu);
    EXPECT_EQ(b->bitmap->pixel(0, 0), 0x778899FFu);  // the file as it is now, not as it was decoded ahead
}

TEST_F(ResManagerTest, AnImageAskedForInAFrameIsServedAtThatFramesEndOneAskedBetweenFramesInTheNext) {
    roots.putInstall("a.png", png(2, 2));
    roots.putInstall("b.png", png(3, 3));
    Calls calls;
    // Asked by scheduled work: served once the frame's scheduled work is done, before it is drawn.
    GlobalTimer::instance().addDelayedCallback(TimerFn([&] {
                                                   rm().getDisplayRes("a.png", calls.make("a"));
                                                   EXPECT_TRUE(calls.order.empty());  // never inside the request
                                               }),
                                               1);
    frame();
    EXPECT_EQ(calls.order, (std::vector<std::string>{"a+px"}));
    rm().getDisplayRes("b.png", calls.make("b"));
    EXPECT_EQ(calls.order.size(), 1u);
    frame();
    EXPECT_EQ(calls.order, (std::vector<std::string>{"a+px", "b+px"}));
}

TEST_F(ResManagerTest, NotKeptImageIsFreedRightAfterItsCallback) {
    roots.putInstall("a.png", png(2, 2));
    Calls calls;
    bool hadPixelsInside = false;
    auto v = rm().getDisplayRes("a.png", [&](const ImageViewPtr& view, const amf::Value&) { hadPixelsInside = view->hasPixels(); });
    frame();
    EXPECT_TRUE(hadPixelsInside);
    EXPECT_FALSE(v->hasPixels());  // pixels freed once the callback returned
    EXPECT_EQ(rm().entryCount(), 0u);
}

TEST_F(ResManagerTest, KeptImageServesAtOnceAndCallsBackNextFrame) {
    roots.putInstall("k.png", png(3, 3));
    Calls calls;
    rm().getDisplayRes("k.png", calls.make("load"), amf::Null{}, true);
    frame();
    ASSERT_EQ(calls.order.size(), 1u);
    auto hit = rm().getDisplayRes("k.png", calls.make("hit"), amf::Null{}, true);
    EXPECT_TRUE(hit->hasPixels());
    EXPECT_EQ(calls.order.size(), 1u);
    frame();
    EXPECT_EQ(calls.order.back(), "hit+px");
    EXPECT_EQ(rm().entry("k.png")->counter(), 2);  // kept: both references stay until unloadRes
    rm().unloadRes("k.png");
    EXPECT_TRUE(rm().entry("k.png"));
    rm().unloadRes("k.png", true);
    EXPECT_FALSE(rm().entry("k.png"));
    EXPECT_FALSE(hit->hasPixels());
    rm().unloadRes("k.png");  // no entry: nothing happens
}

TEST_F(ResManagerTest, HitWithoutKeepReleasesAfterTheDelayedCallback) {
    roots.putInstall("k.png", png(1, 1));
    rm().getDisplayRes("k.png", nullptr, amf::Null{}, true);
    frame();
    Calls calls;
    rm().getDisplayRes("k.png", calls.make("hit"));
    EXPECT_EQ(rm().entry("k.png")->counter(), 2);
    frame();
    EXPECT_EQ(calls.order, std::vector<std::string>{"hit+px"});
    EXPECT_EQ(rm().entry("k.png")->counter(), 1);
}

TEST_F(ResManagerTest, MissingFilesAndKindMismatch) {
    Calls calls;
    EXPECT_FALSE(rm().getDisplayRes("none.png", calls.make("x")));
    EXPECT_TRUE(log.has("访问的资源不存在！ url = none.png"));
    frame();
    EXPECT_TRUE(calls.order.empty());
    EXPECT_EQ(rm().entryCount(), 0u);
    EXPECT_FALSE(rm().getXMLRes("none.xml"));

    roots.putInstall("d.xml", "<a x=\"1\"/>");
    ASSERT_TRUE(rm().getXMLRes("d.xml", true));
    EXPECT_FALSE(rm().getDisplayRes("d.xml"));
    EXPECT_TRUE(log.has("加载失败！试图把：vt::XMLRes，当做 DisplayRes 使用。"));
    EXPECT_EQ(rm().entry("d.xml")->counter(), 1);
    EXPECT_FALSE(rm().getDispResByClassName("d.xml"));
    EXPECT_TRUE(log.has("，当做 MemImageRes 使用。"));
}

TEST_F(ResManagerTest, FailedDecodeStillAnswersEveryRequestOnceAndRetriesLater) {
    roots.putInstall("bad.png", "not an image");
    Calls calls;
    auto v1 = rm().getDisplayRes("bad.png", calls.make("a"), amf::Null{}, true);
    auto v2 = rm().getDisplayRes("bad.png", calls.make("b"));
    frame(3);
    EXPECT_EQ(calls.order, (std::vector<std::string>{"b-px", "a-px"}));
    EXPECT_FALSE(rm().entry("bad.png"));
    EXPECT_TRUE(log.has("[ERROR]"));
    roots.putInstall("bad.png", png(2, 1));
    auto v3 = rm().getDisplayRes("bad.png", calls.make("c"));
    frame();
    EXPECT_EQ(calls.order.back(), "c+px");
}

TEST_F(ResManagerTest, ReleasingBeforeTheLoadEndsStillServesTheViews) {
    roots.putInstall("a.png", png(2, 2));
    Calls calls;
    rm().getDisplayRes("a.png", calls.make("a"), amf::Null{}, true);
    rm().unloadRes("a.png");
    EXPECT_FALSE(rm().entry("a.png"));
    frame();
    EXPECT_EQ(calls.order, std::vector<std::string>{"a+px"});
}

TEST_F(ResManagerTest, CheckRes) {
    roots.putInstall("only/install.png", "x");
    ResManager::registerEmbeddedImage("PageDot", std::make_shared<image::Bitmap>(2, 2, 0xFFFFFFFF));
    EXPECT_TRUE(rm().checkRes(std::string("only/install.png")));
    EXPECT_FALSE(rm().checkRes(std::string("PageDot")));
    ASSERT_TRUE(rm().getDispResByClassName("PageDot"));
    EXPECT_TRUE(rm().checkRes(std::string("PageDot")));  // a key of the table only
    EXPECT_FALSE(rm().checkRes(std::string("")));
    EXPECT_FALSE(rm().checkRes(std::nullopt));
}

TEST_F(ResManagerTest, CompiledInImages) {
    auto original = std::make_shared<image::Bitmap>(2, 2, 0xFF0000FF);
    ResManager::registerEmbeddedImage("PageDot", original);
    ResManager::registerEmbeddedImage("Shape", nullptr);
    auto v = rm().getDispResByClassName("PageDot");
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->smoothing);
    EXPECT_EQ(v->bitmap->pixel(1, 1), 0xFF0000FFu);
    rm().unloadRes("PageDot", true);
    EXPECT_FALSE(v->hasPixels());
    EXPECT_EQ(original->pixel(1, 1), 0xFF0000FFu);  // the compiled-in image itself is untouched
    EXPECT_TRUE(rm().getDispResByClassName("PageDot")->hasPixels());
    EXPECT_FALSE(rm().getDispResByClassName("Shape"));
    EXPECT_TRUE(log.has("类型不是可显示静态资源"));
    EXPECT_TRUE(log.has("请先调用 initByClass() 方法进行初始化，再使用 getReference() "));
    EXPECT_THROW(rm().getDispResByClassName("NoSuchImage"), std::runtime_error);
    EXPECT_FALSE(rm().entry("NoSuchImage"));
    EXPECT_FALSE(rm().getDispResByClassName(""));
}

TEST_F(ResManagerTest, EvictionAbove100ForgetsOnlyIdleEntries) {
    // Ten images in use (kept, loaded) with the oldest stamps, then idle entries up to 101.
    for (int i = 0; i < 10; ++i) {
        roots.putInstall("img" + std::to_string(i) + ".png", png(1, 1));
        rm().getDisplayRes("img" + std::to_string(i) + ".png", nullptr, amf::Null{}, true);
        clock->advance(1);
    }
    frame();
    for (int i = 0; i < 91; ++i) ResManager::registerEmbeddedImage("idle" + std::to_string(i), nullptr);
    for (int i = 0; i < 90; ++i) {
        rm().getDispResByClassName("idle" + std::to_string(i));
        clock->advance(1);
    }
    EXPECT_EQ(rm().entryCount(), 100u);
    rm().getDispResByClassName("idle90");  // the 101st entry: eviction runs
    // Pivot = 51st oldest stamp: the idle entries idle0..idle40 at or before it go; the ten in use stay.
    EXPECT_EQ(rm().entryCount(), 60u);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(rm().entry("img" + std::to_string(i) + ".png")) << i;
    EXPECT_FALSE(rm().entry("idle0"));
    EXPECT_FALSE(rm().entry("idle40"));
    EXPECT_TRUE(rm().entry("idle41"));
    EXPECT_TRUE(rm().entry("idle90"));
    // A kept image requested while it loads is not evicted either, and its view is served.
    roots.putInstall("late.png", png(1, 1));
    for (int i = 0; i < 41; ++i) {
        ResManager::registerEmbeddedImage("more" + std::to_string(i), nullptr);
        rm().getDispResByClassName("more" + std::to_string(i));
    }
    Calls calls;
    rm().getDisplayRes("late.png", calls.make("late"), amf::Null{}, true);
    EXPECT_TRUE(rm().entry("late.png"));
    frame();
    EXPECT_EQ(calls.order, std::vector<std::string>{"late+px"});
}

// A picture's pixels are freed once its screens have a texture, an eviction frees what nobody holds: once freed
// pictures add up to some megabytes, and at every eviction, the heap hands back what it keeps free, or every
// screen's pictures would leave holes in a long session. A small picture alone does not pay the collection.
TEST_F(ResManagerTest, FreedPicturesOfSomeMegabytesAndAnEvictionHandBackTheHeapsFreedMemory) {
    if (!test::FreedHeap::measurable()) GTEST_SKIP() << "the sanitizer's heap is not glibc's";
    constexpr int64_t HANDED_BACK = 24 << 20;
    const struct {
        const char* file;
        int w, h;
        bool handsBack;
    } loads[] = {{"small.png", 2, 2, false}, {"large.png", 1100, 1000, true}};
    for (const auto& l : loads) {
        roots.putInstall(l.file, png(l.w, l.h));
        Calls calls;
        rm().getDisplayRes(l.file, calls.make("p"));
        test::FreedHeap holes(32);
        const int64_t before = test::FreedHeap::residentBytes();
        frame();
        ASSERT_EQ(calls.order, std::vector<std::string>{"p+px"}) << l.file;
        if (l.handsBack)
            EXPECT_LT(test::FreedHeap::residentBytes(), before - HANDED_BACK) << l.file;
        else
            EXPECT_GT(test::FreedHeap::residentBytes(), before - HANDED_BACK) << l.file;
    }
    for (int i = 0; i <= 100; ++i) ResManager::registerEmbeddedImage("e" + std::to_string(i), nullptr);
    for (int i = 0; i < 100; ++i) {
        rm().getDispResByClassName("e" + std::to_string(i));
        clock->advance(1);
    }
    test::FreedHeap holes(32);
    const int64_t before = test::FreedHeap::residentBytes();
    rm().getDispResByClassName("e100");
    ASSERT_LT(rm().entryCount(), 101u) << "no eviction ran";
    EXPECT_LT(test::FreedHeap::residentBytes(), before - HANDED_BACK) << "after an eviction";
}

TEST_F(ResManagerTest, XmlSynchronousAndAsynchronous) {
    roots.putInstall("m.xml", "<root><a x=\"1\"/></root>");
    auto doc = rm().getXMLRes("m.xml", true);
    ASSERT_TRUE(doc);
    EXPECT_EQ(std::string(doc->root().node.first_child().attribute("x").value()), "1");
    // Asynchronous request on the synchronous entry: the document, and its callback is never called.
    int calls = 0;
    EXPECT_TRUE(rm().getXMLRes("m.xml", true, [&](const XMLInfoPtr&, const amf::Value&) { ++calls; }));
    frame(2);
    EXPECT_EQ(calls, 0);

    roots.putInstall("t.xml", "<root><a x=\"2\"/></root>");
    std::vector<std::string> got;
    auto cb = [&](const XMLInfoPtr& info, const amf::Value& p) {
        got.push_back((info ? info->childAttribute("x", {0}).value_or("?") : "null") + (p.isNull() ? "" : p.toString()));
    };
    EXPECT_FALSE(rm().getXMLRes("t.xml", true, cb));
    EXPECT_FALSE(rm().getXMLRes("t.xml", true, cb, std::string("#2")));
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(rm().getXMLRes("t.xml", true));  // synchronous request on the asynchronous entry
    frame();
    EXPECT_EQ(got, (std::vector<std::string>{"2", "2#2"}));
    rm().getXMLRes("t.xml", true, cb);  // tree ready: called at once
    EXPECT_EQ(got.size(), 3u);

    // Not cached: every request reads again.
    rm().getXMLRes("u.xml");
    roots.putInstall("u.xml", "<u/>");
    EXPECT_TRUE(rm().getXMLRes("u.xml"));
    EXPECT_FALSE(rm().entry("u.xml"));
}

TEST_F(ResManagerTest, MalformedXml) {
    roots.putInstall("bad.xml", "<root><a></root>");
    EXPECT_THROW(rm().getXMLRes("bad.xml", true), XmlError);
    EXPECT_FALSE(rm().entry("bad.xml"));
    int nulls = 0;
    rm().getXMLRes("bad.xml", true, [&](const XMLInfoPtr& info, const amf::Value&) { nulls += info ? 100 : 1; });
    frame();
    EXPECT_EQ(nulls, 1);  // answered once, with no tree
    EXPECT_FALSE(rm().entry("bad.xml"));
}

TEST_F(ResManagerTest, AFailingCallbackDoesNotStopTheOthers) {
    roots.putInstall("a.png", png(1, 1));
    Calls calls;
    rm().getDisplayRes("a.png", calls.make("after"));
    rm().getDisplayRes("a.png", [](const ImageViewPtr&, const amf::Value&) { throw std::runtime_error("screen bug"); });
    frame();
    EXPECT_EQ(calls.order, std::vector<std::string>{"after+px"});
    EXPECT_TRUE(log.has("screen bug"));
}
