/*
 * Exercises a tab list inside a bare host panel: selection, disabled tabs, the scroll arrows and
 * one rendered frame. The host content gets its atlas and its panel first, and the list is then
 * built on that content. Taps are passed straight to the list, which marks the chosen record and
 * raises an event that the panel hands to a recorder. The list works on the very records the tests
 * pass in, so results can be read from the records as well as from the row widgets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/DisplayFixture.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "platform/gpu/Stage.h"
#include "screens/tab/TabContent.h"
#include "screens/tab/TabItem.h"
#include "support/HeadlessGl.h"
#include "support/Pixels.h"
#include "widgets/buttons/UILeftTab.h"
#include "widgets/scroll/ListPanel.h"

using namespace vt;

namespace {

// The host screen: a panel whose UI-event table records the tab events.
struct Recorder : ICallback {
    void callback(const MessagePtr& m) override {
        auto e = std::dynamic_pointer_cast<TabEvent>(m);
        // A message that is no TabEvent, or one without tab data, is noted as "?", so it shows up
        // as a mismatch in the test instead of a null dereference here.
        got.push_back(e && e->tabData ? m->getId() + ":" + e->tabData->id : "?");
    }
    std::vector<std::string> got;
};

class TabContentTest : public test::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        putAtlas("ui_assets/panel/host", "host.png", {{"scroll_arrow_top", 20, 10}, {"scroll_arrow_bottom", 20, 10}});
        TextureMapPtr map;
        loadFolder("ui_assets/panel/host", &map);
        content->setMapPanelToAtlas(map);
        content->setPanel(panel.get());
        // The id has to equal the msgId given to the list below; under another id the taps would
        // not reach the recorder.
        panel->addCallback("event_panel_bag_tab_click", &recorder);
        block = std::make_shared<TabContent>(content.get());
        block->msgId = "event_panel_bag_tab_click";
    }
    void TearDown() override {
        // Torn down from the inside out: the list was given only a raw pointer to the content, and
        // the content one to the panel, so each goes before what it points to.
        block->dispose();
        content->dispose();
        panel->dispose();
        DisplayFixture::TearDown();
    }
    std::vector<TabUiDataPtr> tabs(int n) {
        std::vector<TabUiDataPtr> out;
        for (int i = 0; i < n; ++i) {
            auto t = std::make_shared<TabUiData>();
            t->id = "t" + std::to_string(i);
            t->name = "tab";
            // Only the first tab starts selected, which is why the tests expect t[0] as the
            // current record before a tap.
            t->isSelected = i == 0;
            out.push_back(t);
        }
        return out;
    }
    // Shows the tabs and steps until every row is built.
    void show(const std::vector<TabUiDataPtr>& t) {
        block->setShopTab(t);
        // Rows are built over several frames, so the wait grows with the list: six tabs get eight
        // frames.
        step(static_cast<int>(t.size()) + 2);
    }
    // Gives null when the row is not a TabItem, while an index past the built rows makes at()
    // throw.
    TabItem* row(size_t i) { return dynamic_cast<TabItem*>(block->list()->itemList().at(i).get()); }

    std::shared_ptr<GpuDisplayBase> panel = std::make_shared<GpuDisplayBase>();
    std::shared_ptr<GpuContentDisplayBase> content = std::make_shared<GpuContentDisplayBase>();
    std::shared_ptr<TabContent> block;
    Recorder recorder;
};

}  // namespace

TEST_F(TabContentTest, ArrowsOnlyPastFiveTabs) {
    // Both arrows exist before there are tabs; what changes with the count is whether they are
    // shown. Five and six tabs are the two sides of that limit.
    EXPECT_EQ(block->arrowHolder()->numChildren(), 2u);
    show(tabs(5));
    EXPECT_FALSE(block->arrowsShown());
    show(tabs(6));
    EXPECT_TRUE(block->arrowsShown());
}

TEST_F(TabContentTest, TapSelectsOneTabAndRaisesTheHostsEvent) {
    auto t = tabs(3);
    show(t);
    ASSERT_NE(row(2), nullptr);
    EXPECT_EQ(block->tabData(), t[0]);
    block->onTap(row(2));
    EXPECT_EQ(recorder.got, std::vector<std::string>{"event_panel_bag_tab_click:t2"});
    EXPECT_EQ(block->tabData(), t[2]);  // the host's own record
    int selected = 0;
    // Adds up the flags as 0 or 1, so a total of 1 proves that the old choice was cleared and not
    // just the new one set.
    for (auto& r : t) selected += r->isSelected;
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(row(2)->tab()->select());
    EXPECT_FALSE(row(0)->tab()->select());
    block->onTap(row(2));  // the chosen tab again: the event again
    EXPECT_EQ(recorder.got.size(), 2u);
}

TEST_F(TabContentTest, DisabledTabIgnoresTapsUntilRefreshedEnabled) {
    auto t = tabs(3);
    t[1]->isEnabled = false;
    show(t);
    EXPECT_FALSE(row(1)->tab()->enabled());
    block->onTap(row(1));
    EXPECT_TRUE(recorder.got.empty());
    EXPECT_EQ(block->tabData(), t[0]);

    // A record whose id matches no tab must change nothing. Tab 1 is already disabled, so only
    // tabs 0 and 2 could show a wrong change.
    auto unknown = std::make_shared<TabUiData>();
    unknown->id = "nope";
    unknown->isEnabled = false;
    block->refreshTab(unknown);
    EXPECT_TRUE(t[0]->isEnabled && t[2]->isEnabled);

    // A separate object with the id of tab 1: the match goes by id, not by pointer.
    auto fresh = std::make_shared<TabUiData>();
    fresh->id = "t1";
    fresh->isEnabled = true;
    block->refreshTab(fresh);
    EXPECT_TRUE(t[1]->isEnabled);  // the list's own record takes the flag
    EXPECT_TRUE(row(1)->tab()->enabled());
    block->onTap(row(1));
    EXPECT_EQ(recorder.got, std::vector<std::string>{"event_panel_bag_tab_click:t1"});
}

TEST_F(TabContentTest, TheTabsAndTheArrowsAreDrawnOnTheHostsScreen) {
    auto engine = test::headlessEngine(300, 300);
    engine->stage().setColor(0x000000);
    engine->stage().addChild(content);
    block->setX(20);
    block->setY(20);
    content->addChild(block);
    show(tabs(6));
    ASSERT_TRUE(row(0));
    // A stage on the row's own layer shows that the row hangs in the host's display tree and is
    // not merely built.
    EXPECT_TRUE(row(0)->panelBottomLayer()->stage());
    engine->renderer().renderStage(engine->stage());
    const auto bmp = engine->renderer().readBackBuffer();
    // The list stands at (20, 20), so this samples the pixel (147, 15), five above the list's top
    // edge.
    EXPECT_TRUE(test::near(test::at(bmp, 20 + 127, 20 - 5), {255, 255, 255})) << "the white top arrow";
    // The content outlives the local engine, so it leaves the stage before the engine goes out of
    // scope.
    content->removeFromParent();
}
