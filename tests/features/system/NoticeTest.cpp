// The announcements: the table's tabs and records, their order, and the screen on the sample install folder:
// the tab column's arrows, which page is shown when tabs are chosen faster than pages load, the OK button, and
// the sample announcements' pages by their pixels.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "features/system/notice/NoticeModule.h"
#include "features/system/notice/NoticeSwf.h"
#include "features/system/notice/NoticeTabContent.h"
#include "features/system/notice/PanelNotice.h"
#include "model/tables/NoticeContainer.h"
#include "platform/amf/Codec.h"
#include "platform/image/ImageDecoder.h"
#include "platform/overlay/SoftwareRenderer.h"
#include "platform/overlay/Tasks.h"
#include "support/Pixels.h"
#include "support/SampleScreens.h"
#include "widgets/buttons/UILeftTab.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel2d.h"

using namespace vt;
using namespace vt::test;

namespace {

// A table whose announcement list has these tab ids, each labelled "tab <id>" and showing page "p<id>".
std::shared_ptr<NoticeContainer> tableOf(const std::vector<std::string>& ids, int32_t openLv = 0) {
    // An empty id list gives a table with an announcement object but no tabs; openLv is stored as
    // passed, 0 when the caller names none.
    auto t = std::make_shared<NoticeContainer>();
    t->gameNotice = std::make_shared<GameNoticeData>();
    t->gameNotice->openLv = openLv;
    // Label and page stand side by side in one entry: id "10" gives "tab 10" and "p10", which
    // sortedTabs() hands back as name and url.
    for (const auto& id : ids) t->gameNotice->notice[id] = {{"tab " + id, "p" + id}};
    return t;
}

// The table is one static instance, so it is dropped after each test. The test for the empty table
// relies on this, as it reads the instance before installing anything.
class NoticeTableTest : public ::testing::Test {
protected:
    void TearDown() override { NoticeContainer::resetForTests(); }
};

// Ids are compared character by character, not as numbers, so "10" comes before "2" because '1' is
// less than '2'.
TEST_F(NoticeTableTest, TabsAreSortedAsTextAndTheFirstIsChosen) {
    ASSERT_TRUE(NoticeContainer::instance()->setInstance(tableOf({"9", "2", "10", "1"})));
    auto tabs = NoticeModule::sortedTabs();
    std::vector<std::string> ids, urls;
    // The comma joins both pushes into the one statement of the loop, which keeps ids and urls in
    // step.
    for (const auto& t : tabs) ids.push_back(t->id), urls.push_back(t->url);
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "10", "2", "9"}));
    EXPECT_EQ(urls, (std::vector<std::string>{"p1", "p10", "p2", "p9"}));
    // A wrong count ends the test here, before tabs[0] and tabs[1] are read.
    ASSERT_EQ(tabs.size(), 4u);
    EXPECT_TRUE(tabs[0]->isSelected);
    EXPECT_FALSE(tabs[1]->isSelected);
    EXPECT_EQ(tabs[0]->name, "tab 1");
}

TEST_F(NoticeTableTest, WithoutAFileTheTableIsEmptyAndRecordsAreFoundOnlyByTheirExactId) {
    EXPECT_TRUE(NoticeModule::sortedTabs().empty());
    EXPECT_EQ(NoticeContainer::instance()->gameNoitceOpenLv(), 0);
    auto t = tableOf({"1"}, 12);
    // The record map is optional and has to be created before the line that writes "n1" into it.
    t->mapDesignData.emplace();
    auto n = std::make_shared<NoticeData>();
    n->id = "n1";
    n->swfIcon = "page";
    (*t->mapDesignData)["n1"] = n;
    ASSERT_TRUE(NoticeContainer::instance()->setInstance(t));
    EXPECT_EQ(NoticeContainer::instance()->gameNoitceOpenLv(), 12);
    // Pointers are compared, so the lookup must return the stored record itself and not an equal
    // copy.
    EXPECT_EQ(NoticeContainer::instance()->readNoticeData("n1"), n);
    EXPECT_EQ(NoticeContainer::instance()->readNoticeData(" n1"), nullptr) << "no trimming";
    EXPECT_EQ(NoticeContainer::instance()->readNoticeData("n2"), nullptr);
}

// The tests tell pages apart by height, so the fill colour does not matter. The string is built
// from the byte range and keeps the zero bytes a PNG contains.
std::string pagePng(int w, int h) {
    auto png = image::ImageDecoder::encodePng(image::Bitmap(w, h, 0xFF00FFFF));
    return std::string(png.begin(), png.end());
}

// Makes records with ids 1 to n and only the first selected, the state sortedTabs() also delivers.
// For n = 4 the pages are p1 to p4.
std::vector<NoticeUiDataPtr> tabsOf(int n) {
    std::vector<NoticeUiDataPtr> out;
    for (int i = 1; i <= n; ++i) {
        auto d = std::make_shared<NoticeUiData>();
        d->id = std::to_string(i);
        d->name = "tab " + d->id;
        d->url = "p" + d->id;
        d->isSelected = i == 1;
        out.push_back(d);
    }
    return out;
}

// The overlay's task queue is static. It is emptied before and after each test, so a page load
// left waiting by one screen cannot finish during the next test.
class NoticeScreenTest : public SampleScreens {
protected:
    void SetUp() override {
        SampleScreens::SetUp();
        overlay::Tasks::clear();
    }
    void TearDown() override {
        overlay::Tasks::clear();
        SampleScreens::TearDown();
    }
    // The tabs are handed over only once the content is built and shown. The closing function
    // counts in the fixture, which therefore has to outlive any press of OK.
    std::shared_ptr<PanelNotice> open(int tabs) {
        auto p = std::make_shared<PanelNotice>();
        stagePanel(p, [&] { return p->noticeContent()->built(); });
        p->show();
        p->setNoticeTab(tabsOf(tabs));
        p->setCbConfirm(Fn<void()>([this] { ++closed; }));
        step(30);
        return p;
    }
    // The index counts from 0, so row 1 is the tab with id "2". The result is null past the end or
    // for another kind of row; the list owns the row, so the pointer is good only while the list
    // keeps it.
    static NoticeTabItem* row(PanelNotice& p, size_t i) {
        const auto& rows = p.noticeContent()->tabColumn()->list()->itemList();
        return i < rows.size() ? dynamic_cast<NoticeTabItem*>(rows[i].get()) : nullptr;
    }
    // The height of the page the page area shows; 0 for none.
    static double shownPage(PanelNotice& p) {
        const auto& area = p.noticeContent()->pageFrame()->pageArea();
        if (area->numChildren() == 0) return 0;
        auto view = std::dynamic_pointer_cast<ScrollPanel2d>(area->getChildAt(0));
        // A first child of another type gives -1, which cannot be mistaken for the 0 of an empty
        // area.
        return view ? view->innerHeight() : -1;
    }
    int closed = 0;
};

}  // namespace

TEST_F(NoticeScreenTest, TheArrowsShowOnlyPastFiveTabs) {
    // Five and six are the two sides of the limit; a fresh panel is opened for each.
    for (const auto& [tabs, arrows] : {std::pair{5, false}, std::pair{6, true}}) {
        auto p = open(tabs);
        EXPECT_EQ(p->noticeContent()->tabColumn()->arrowsShown(), arrows) << tabs;
        EXPECT_EQ(p->noticeContent()->tabColumn()->list()->totalItemLength(), tabs);
    }
}

TEST_F(NoticeScreenTest, TheLastChosenTabsPageIsShownWhicheverLoadsLast) {
    // Each page has its own height, so shownPage() names the page: 100 is p1, 200 is p2, 300 is
    // p3. No file is stored for p4, which the last part needs.
    roots.putStorage("swfs/announcement/p1.png", pagePng(100, 100));
    roots.putStorage("swfs/announcement/p2.png", pagePng(100, 200));
    roots.putStorage("swfs/announcement/p3.png", pagePng(100, 300));
    auto p = open(4);
    overlay::Tasks::runPending();
    EXPECT_DOUBLE_EQ(shownPage(*p), 100) << "the first tab's page";

    auto* b = row(*p, 1);
    auto* c = row(*p, 2);
    ASSERT_TRUE(b && c);
    // Both taps come before the queue runs, so two loads are waiting together. The p2 load must
    // not take the place of p3, the page of the later tap.
    p->noticeContent()->tabColumn()->onTap(b);
    p->noticeContent()->tabColumn()->onTap(c);
    overlay::Tasks::runPending();
    step(3);
    EXPECT_DOUBLE_EQ(shownPage(*p), 300) << "the page of the last chosen tab";
    // The record holds the choice and the tab button shows it; both are checked, since a row could
    // be redrawn late or not at all.
    EXPECT_TRUE(c->record()->isSelected);
    EXPECT_FALSE(b->record()->isSelected);
    EXPECT_TRUE(c->tab()->select());
    EXPECT_FALSE(row(*p, 0)->tab()->select()) << "the first row is redrawn unselected";

    // A tab without a page in either folder is chosen, and the page before it stays.
    auto* d = row(*p, 3);
    ASSERT_TRUE(d);
    p->noticeContent()->tabColumn()->onTap(d);
    overlay::Tasks::runPending();
    EXPECT_DOUBLE_EQ(shownPage(*p), 300);
    EXPECT_TRUE(d->tab()->select());
}

TEST_F(NoticeScreenTest, ADisabledTabIgnoresItsTouch) {
    auto p = open(2);
    auto* second = row(*p, 1);
    ASSERT_TRUE(second);
    // The flag is set on the record the row already holds, so the tap has to read it at the time
    // of the touch.
    second->record()->isEnabled = false;
    p->noticeContent()->tabColumn()->onTap(second);
    EXPECT_FALSE(second->record()->isSelected);
    EXPECT_TRUE(row(*p, 0)->record()->isSelected);
}

TEST_F(NoticeScreenTest, OkEmptiesTheOverlayAndClosesAndAHiddenScreenKeepsItsPageOff) {
    auto p = open(1);
    // The end of the fade-in is what puts the page area on the overlay, so the test calls it
    // directly.
    p->noticeContent()->onFadeInEnd();
    EXPECT_EQ(overlayChildren(), 1u) << "the page area is on the overlay";
    p->noticeContent()->pageFrame()->onClickConfirm();
    EXPECT_EQ(overlayChildren(), 0u);
    EXPECT_EQ(closed, 1);

    p->hide();
    p->noticeContent()->onFadeInEnd();  // a late end of the fade-in
    EXPECT_EQ(overlayChildren(), 0u);
    p->noticeContent()->pageFrame()->onClickConfirm();
    EXPECT_EQ(closed, 1) << "hiding clears the closing function";
}

// The sample announcements: each tab of the generated table shows its own generated page, drawn on the overlay.
TEST_F(NoticeScreenTest, TheSampleAnnouncementsShowTheirPages) {
    // The file names its classes by alias, so the aliases must be known before decoding for the
    // result to be a NoticeContainer.
    NoticeContainer::registerClassAliases();
    std::ifstream in(std::string(VT_ASSETS_DIR) + "/data_bin/NoticeContainer", std::ios::binary);
    // The stream buffer iterator copies every byte, whitespace included; the empty braces stand
    // for the end of the stream.
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_TRUE(NoticeContainer::instance()->setInstance(amf::decode(bytes).as<NoticeContainer>()));
    auto tabs = NoticeModule::sortedTabs();
    ASSERT_EQ(tabs.size(), 2u);

    auto p = std::make_shared<PanelNotice>();
    stagePanel(p, [&] { return p->noticeContent()->built(); });
    p->show();
    p->setNoticeTab(tabs);
    step(3);
    overlay::Tasks::runPending();
    p->noticeContent()->onFadeInEnd();
    const auto& area = p->noticeContent()->pageFrame()->pageArea();
    // The page's title band, and its body below it, as the overlay draws them.
    auto sample = [&](double x, double y) {
        auto shot = overlay::SoftwareRenderer::render(*host->overlayLayer, 1280, 720);
        const uint32_t c = shot->getPixel32(int(area->x() + x), int(area->y() + y));
        return Rgb{int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
    };
    const Rgb band = sample(450, 60), updateBody = sample(450, 400);
    EXPECT_TRUE(band.r > 150 && band.g > 100 && band.r - band.b > 80) << "a golden band: " << band.r << "," << band.g << "," << band.b;
    EXPECT_GT(updateBody.b, updateBody.r) << "the update page is blue";

    auto* second = row(*p, 1);
    ASSERT_TRUE(second);
    p->noticeContent()->tabColumn()->onTap(second);
    overlay::Tasks::runPending();
    step(3);
    const Rgb eventBody = sample(450, 400);
    EXPECT_GT(eventBody.r, eventBody.b) << "the event page is red";
    overlay::Tasks::clear();
    // This fixture's TearDown leaves the announcement table alone, so the test that installed one
    // drops it itself.
    NoticeContainer::resetForTests();
}
