/*
 * Checks how a list panel turns entries into rows: filling over frames or at once, paging, caching
 * neighbour pages, pooling, the visible window and clicks. The fixture's make() builds a panel and
 * writes its finish, page and amount events into one string log, so tests can compare their order
 * as well as their number. Tests that set isGlobalTimer to false get the whole fill inside
 * showList(); the others must call step() to add rows. A setPageIndex() call logs an event too, so
 * tests clear the log before the action they measure.
 */
#include <gtest/gtest.h>

#include "widgets/WidgetFixture.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

using namespace vt;

namespace {

// The number is the entry's starting position, which still identifies it after other entries have
// been removed.
struct Entry : ListItemData {
    explicit Entry(int v_ = 0) : v(v_) {}
    int v;
};

// A row with a touchable quad of its cell on its bottom layer; counts its fills and its disposal.
struct Row : ListItem {
    // The counters are static and so shared by all rows of the process; SetUp resets them, or
    // counts would carry over between tests.
    static inline int inits = 0;
    static inline int disposals = 0;
    void initData(const ListItemDataPtr& d) override {
        ListItem::initData(d);
        ++inits;
        panelBottomLayer()->addChild(gpu::Quad::create(100, 50));
    }
    void setBgIsHighlight(bool v) override { highlighted = v; }
    void dispose() override {
        ++disposals;
        ListItem::dispose();
    }
    bool highlighted = false;
};
// Adds nothing but a distinct dynamic type, which lets a test see by dynamic_cast which class
// built a row.
struct OtherRow : Row {};

ListItemDataListPtr entries(int n) {
    auto l = std::make_shared<ListItemDataList>();
    for (int i = 0; i < n; ++i) l->push_back(std::make_shared<Entry>(i));
    return l;
}

class ListPanelTest : public test::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        Row::inits = Row::disposals = 0;
    }
    // The list goes before the base fixture is torn down, while the stage and timer it works with
    // still exist.
    void TearDown() override {
        if (list) list->dispose();
        list.reset();
        WidgetFixture::TearDown();
    }
    // Builds a list of n entries with cells 100 wide and h high. The listeners are added before
    // any fill, so events sent synchronously by showList() are caught too. They capture the
    // fixture, whose log outlives the list.
    ListPanelPtr make(int n, int h = 50, int columns = 1) {
        list = std::make_shared<ListPanel>(entries(n), ListItemClass::of<Row>("Row"), nullptr, nullptr, 100, h,
                                           columns);
        list->addEventListener(ListPanelEvent::ANIMATION_FINISHED, gpu::Listener([this](gpu::Event&) {
                                   events.push_back("finished");
                               }));
        list->addEventListener(ListPanelEvent::PAGE_INDEX_CHANGE, gpu::Listener([this](gpu::Event& e) {
                                   events.push_back("page" + std::to_string(e.as<ListPanelEvent>()->pageIndex));
                               }));
        list->addEventListener(ListPanelEvent::ITEM_AMOUNT_CHANGE, gpu::Listener([this](gpu::Event&) {
                                   events.push_back("amount");
                               }));
        return list;
    }
    // Counts rows that are built and attached. Slots of the item list are null until their row is
    // built, hence the null check.
    int attached() const {
        int n = 0;
        for (auto& r : list->itemList())
            if (r && list->isAttached(*r)) ++n;
        return n;
    }
    ListPanelPtr list;
    std::vector<std::string> events;
};

}  // namespace

// An empty list reports begin -1 and end 0, so a loop from begin to end must not be run without
// checking for it. The fill still sends its page and finish events, without waiting for a frame.
TEST_F(ListPanelTest, EmptyListFinishesAtOnceAndBuildsNothing) {
    make(0);
    EXPECT_EQ(list->pageAmount(), 0);
    EXPECT_EQ(list->itemBeginIndex(), -1);
    EXPECT_EQ(list->itemEndIndex(), 0);
    list->showList();
    EXPECT_EQ(events, (std::vector<std::string>{"page0", "finished"}));
    EXPECT_EQ(Row::inits, 0);
}

// showList() attaches the first row itself and each frame adds one more, so five rows need four
// steps. The finish comes in the same step as the fifth row, arms it for touches and removes the
// timer entry.
TEST_F(ListPanelTest, OneRowPerFrameAndTheFinishInTheLastStep) {
    make(5);
    list->showList();
    EXPECT_EQ(attached(), 1);
    for (int f = 1; f <= 4; ++f) {
        EXPECT_TRUE(std::find(events.begin(), events.end(), "finished") == events.end()) << f;
        step();
        EXPECT_EQ(attached(), f + 1);
    }
    EXPECT_EQ(events.back(), "finished");
    EXPECT_TRUE(list->itemList()[4]->hasDownHandler());
    EXPECT_EQ(GlobalTimer::instance().entryCount(), 0u);

    // Without the timer the same fill runs to its end before showList() returns.
    list->isGlobalTimer = false;
    events.clear();
    list->showList();
    EXPECT_EQ(attached(), 5);
    EXPECT_EQ(events.back(), "finished");
}

// The second showList() starts again with one row but leaves the first call's step scheduled. Two
// chains then each add a row per frame: 1, 3, 5. The finish must still be sent once.
TEST_F(ListPanelTest, AnEarlierFillsStepsRunOnTheNewFillUntilItEnds) {
    make(5);
    list->showList();
    list->showList();  // before a frame: the first fill's step is still scheduled
    step();
    EXPECT_EQ(attached(), 3);  // both chains add a row of the new fill
    step();
    EXPECT_EQ(attached(), 5);
    step(3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "finished"), 1);  // the end cancelled both chains
}

// 45 entries at 20 a page make three pages, the last holding entries 40 to 44; the end index is
// exclusive. The height counts the rows of that page alone, 5 * 50.
TEST_F(ListPanelTest, PagesAndPlaces) {
    make(45);
    list->amountPerPage = 20;
    EXPECT_EQ(list->pageAmount(), 3);
    list->setPageIndex(2);
    EXPECT_EQ(list->itemBeginIndex(), 40);
    EXPECT_EQ(list->itemEndIndex(), 45);
    EXPECT_EQ(list->currentHeight(), 5 * 50);

    // In a grid of three columns entry 4 is in column 1 of row 1, so it lies at x 1 * 100 and y 1
    // * 120.
    list->dispose();
    list = std::make_shared<ListPanel>(entries(9), ListItemClass::of<Row>("Row"), nullptr, nullptr, 100, 120, 3);
    list->isGlobalTimer = false;
    list->showList();
    EXPECT_DOUBLE_EQ(list->itemList()[4]->x(), 100);
    EXPECT_DOUBLE_EQ(list->itemList()[4]->y(), 120);
}

// Three pages, 0 to 2. With loop on, an index past either end wraps to the opposite end (-1 to 2,
// 3 to 0); with it off, the index is clamped (5 to 2). The last case sets the page already stored
// and still expects one event.
TEST_F(ListPanelTest, PageIndexRule) {
    struct Case {
        bool loop;
        int set, stored;
    } cases[] = {{true, -1, 2}, {true, 3, 0}, {true, 1, 1}, {false, -1, 0}, {false, 5, 2}, {false, 2, 2}};
    make(3);
    list->amountPerPage = 1;
    for (const auto& c : cases) {
        list->loop = c.loop;
        events.clear();
        list->setPageIndex(c.set);
        EXPECT_EQ(list->pageIndex(), c.stored) << c.loop << " " << c.set;
        EXPECT_EQ(events, (std::vector<std::string>{"page" + std::to_string(c.stored)}));
    }
}

// At an end without loop, turning sends the page event but starts no fill, so listeners must not
// wait for a finish. With loop on, going back from page 0 fills page 2.
TEST_F(ListPanelTest, TurningPastTheEndsWithoutLoop) {
    make(3);
    list->amountPerPage = 1;
    list->loop = false;
    list->isGlobalTimer = false;
    list->setPageIndex(2);
    list->showList();
    events.clear();
    list->showNextList();
    EXPECT_EQ(list->pageIndex(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"page2"}));  // no fill
    list->setPageIndex(0);
    events.clear();
    list->showPreList();
    EXPECT_EQ(events, (std::vector<std::string>{"page0"}));
    list->loop = true;
    events.clear();
    list->showPreList();
    EXPECT_EQ(list->pageIndex(), 2);
    EXPECT_EQ(events.back(), "finished");
}

// The shown page is built first, then the next, then the previous, one per frame. Neighbours sit
// one panel width to either side, which is 300 from setSize() and not the cell width of 100.
TEST_F(ListPanelTest, OneRowPageCacheBuildsBothNeighboursAndArmsNoRow) {
    make(3, 200);
    list->setSize(300, 200);
    list->amountPerPage = 1;
    list->cachePageEnable = true;
    list->setPageIndex(1);
    events.clear();
    list->showList();
    // A reference to the live item list, so the checks below see rows appear and vanish as the
    // fill proceeds.
    const auto& rows = list->itemList();
    ASSERT_TRUE(rows[1]);
    EXPECT_FALSE(rows[2]);
    step();
    ASSERT_TRUE(rows[2]);
    EXPECT_FALSE(rows[0]);
    step();
    ASSERT_TRUE(rows[0]);
    EXPECT_EQ(events.back(), "finished");
    EXPECT_DOUBLE_EQ(rows[1]->x(), 0);
    EXPECT_DOUBLE_EQ(rows[2]->x(), 300);
    EXPECT_DOUBLE_EQ(rows[0]->x(), -300);
    // The fill ends on the previous neighbour's range, before the shown page: no row is armed.
    for (auto& r : rows) EXPECT_FALSE(r->hasDownHandler());

    // On the first page only the current and the next page are built.
    list->setPageIndex(0);
    list->showList();
    step(3);
    EXPECT_TRUE(rows[0] && rows[1]);
    EXPECT_FALSE(rows[2]);
}

// The first page0 comes from stepping back a page, amount from the removal, and the second page0
// and finished from the refill that follows.
TEST_F(ListPanelTest, RemovingAnEntryShowsThePageBeforeAndDisposesTheRow) {
    make(3);
    list->amountPerPage = 1;
    list->isGlobalTimer = false;
    auto data = list->itemData();
    list->setPageIndex(1);
    list->showList();
    // This copy of the shared pointer keeps the row alive after the list lets go of it, so its
    // disposed state can still be read.
    auto shown = list->itemList()[1];
    events.clear();
    list->removeItemData((*data)[1]);
    EXPECT_EQ(data->size(), 2u);  // the caller's own list
    EXPECT_EQ(list->pageIndex(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"page0", "amount", "page0", "finished"}));
    EXPECT_TRUE(shown->isDisposed());
    EXPECT_EQ(static_cast<Entry&>(*list->itemList()[0]->data()).v, 0);

    // An entry that is not in the list, or a null one, changes nothing and sends no event.
    events.clear();
    list->removeItemData(std::make_shared<Entry>(9));
    list->removeItemData(nullptr);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(data->size(), 2u);
}

// setItemData() disposes the old rows and leaves empty slots for the new entries; nothing is
// attached until the next showList().
TEST_F(ListPanelTest, NewEntriesDisposeTheRowsBuiltForTheOldOnes) {
    make(3);
    list->isGlobalTimer = false;
    list->showList();
    // A copy of the vector, not a reference, since the list's own one is replaced by the call
    // below.
    auto old = list->itemList();
    list->setItemData(entries(2));
    for (auto& r : old) EXPECT_TRUE(r->isDisposed());
    EXPECT_EQ(list->itemList().size(), 2u);
    EXPECT_FALSE(list->itemList()[0]);
    EXPECT_EQ(attached(), 0);
}

// Rows stay attached while their y lies from one row above the window's top to its bottom edge,
// both ends included. At y -200 that is 150 to 300, so row 0 leaves and row 4 at 200 joins. The
// fill count stays the same because showList() had filled the rows outside the window as well.
TEST_F(ListPanelTest, TheWindowPassKeepsOnlyVisibleRowsAndReattachesWithoutRefill) {
    make(10);
    list->isGlobalTimer = false;
    list->showAll = false;
    list->setDisplayArea(0, 100);  // two rows and the one above the top
    list->showList();
    EXPECT_EQ(attached(), 3);  // rows at 0, 50, 100 lie in [-50, 100]
    const int inits = Row::inits;
    list->setY(-200);  // window [150, 300]
    EXPECT_FALSE(list->isAttached(*list->itemList()[0]));
    EXPECT_TRUE(list->isAttached(*list->itemList()[4]));
    list->setY(0);
    EXPECT_TRUE(list->isAttached(*list->itemList()[0]));
    EXPECT_EQ(Row::inits, inits);
}

// Rows are 50 high, so y 75 hits row 1. The list must be on the stage for touches to reach it.
TEST_F(ListPanelTest, PressReleaseClicksAndALeaveCancelsOnlyWithHighlight) {
    make(2);
    list->isGlobalTimer = false;
    stage->addChild(list);
    list->showList();
    std::vector<int> clicked;
    list->registerClickItemCallback(ListItemFn([&](ListItem* r) { clicked.push_back(r->index()); }));
    auto* row1 = static_cast<Row*>(list->itemList()[1].get());
    down(50, 75);
    EXPECT_TRUE(row1->highlighted);
    up(50, 75);
    EXPECT_FALSE(row1->highlighted);
    EXPECT_EQ(clicked, std::vector<int>{1});

    down(50, 75);
    move(500, 75);  // off the row
    up(500, 75);
    EXPECT_EQ(clicked.size(), 1u);

    // With highlighting off, leaving the row no longer cancels the press, so a release outside it
    // still counts as a click.
    list->_isHighlight = false;
    down(50, 75);
    move(500, 75);
    up(500, 75);
    EXPECT_EQ(clicked.size(), 2u);

    list->setTouchable(false);  // a drag of the scroll view: no click
    down(50, 75);
    up(50, 75);
    EXPECT_EQ(clicked.size(), 2u);
}

// The pool hands back the last row put in first, so entry 2 gets the row that was disabled for
// entry 0. The disabled state belongs to the entry's use of the row and must not travel with it.
TEST_F(ListPanelTest, ARowTakenFromThePoolIsNotDisabledForItsNewEntry) {
    make(3);
    list->isGlobalTimer = false;
    stage->addChild(list);
    list->showList();
    list->disableItem(0);
    list->showList();  // the rows go to the pool and come back for other entries (last in, first out)
    for (int i = 0; i < 3; ++i) {
        const auto& row = list->itemList()[size_t(i)];
        ASSERT_TRUE(row);
        EXPECT_FALSE(row->disable()) << i;
        EXPECT_TRUE(row->hasDownHandler()) << i;
    }
    std::vector<int> clicked;
    list->registerClickItemCallback(ListItemFn([&](ListItem* r) { clicked.push_back(r->index()); }));
    down(50, 125);  // the row of entry 2, which took the row entry 0 had
    up(50, 125);
    EXPECT_EQ(clicked, std::vector<int>{2});
}

// The class is registered under its name before the fill, where the entry's strClass picks it; an
// entry without a name gets the list's own class.
TEST_F(ListPanelTest, AnEntryMayNameItsRowClass) {
    ListItem::registerClass(ListItemClass::of<OtherRow>("OtherRow"));
    make(2);
    (*list->itemData())[1]->strClass = "OtherRow";
    list->isGlobalTimer = false;
    list->showList();
    EXPECT_FALSE(dynamic_cast<OtherRow*>(list->itemList()[0].get()));
    EXPECT_TRUE(dynamic_cast<OtherRow*>(list->itemList()[1].get()));
    // A pooled row of another class is not reused for it.
    list->showList();
    EXPECT_TRUE(dynamic_cast<OtherRow*>(list->itemList()[1].get()));
    EXPECT_FALSE(dynamic_cast<OtherRow*>(list->itemList()[0].get()));
}

TEST_F(ListPanelTest, AListFilledBeforeStagingInAScrollViewAttachesItsWholeRange) {
    make(10);
    list->isGlobalTimer = false;
    auto view = ScrollPanel::create(list, gpu::Sprite::create(), 100, 100, 0, false);
    list->showList();  // not on the stage yet: every row of the range attached
    EXPECT_EQ(attached(), 10);
    stage->addChild(view);  // staged inside the view: from now on only the window
    EXPECT_FALSE(list->showAll);
    list->setY(-200);
    EXPECT_LT(attached(), 10);
    view->dispose();
}
