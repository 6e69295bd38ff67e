// The activity dungeon screen, headless: the panel made by the UI root with a small atlas and five-frame
// motions, filled as the activity module fills it: the group tiles' fly-in and fly-out, their faces and
// cooldowns, the hand-over to a group's stage list, its attempts and cooldown texts and the double-reward box.
#include <gtest/gtest.h>

#include "app/base/UiConstant.h"
#include "app/main/BaseModule.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "display/DisplayFixture.h"
#include "display/MotionXml.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/text/UITextField.h"
#include "features/campaign/battlelist/ActivityBattleListContent.h"
#include "features/campaign/battlelist/ActivityChapterListContent.h"
#include "features/campaign/battlelist/ActivityInstanceListContent.h"
#include "features/campaign/battlelist/CampaignScreens.h"
#include "features/campaign/battlelist/PanelActivityBattleList.h"
#include "support/MessageRecorder.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

// A group carries attempts, an opening text and a level whatever its state, so the tests can show
// that the tile chooses among them by state. No cooldown is set here; a test that needs one writes
// cdTime itself.
ActivityChapterUiDataPtr group(int n, int32_t state = ActivityChapterUiData::STATE_OPEN) {
    auto g = std::make_shared<ActivityChapterUiData>();
    g->id = "g" + std::to_string(n);
    g->name = "group " + std::to_string(n);
    g->description = "about";
    g->state = state;
    g->lastTime = "2/3";
    g->openStr = "周六开启";
    g->openLevel = 25;
    return g;
}

std::vector<ActivityChapterUiDataPtr> groups(int n) {
    std::vector<ActivityChapterUiDataPtr> out;
    for (int i = 1; i <= n; ++i) out.push_back(group(i));
    return out;
}

// The level 40 is set on open stages as well, so only isOpen tells the two kinds apart.
ActivityInstanceUiDataPtr stage(int n, bool open = true) {
    auto s = std::make_shared<ActivityInstanceUiData>();
    s->id = "a" + std::to_string(n);
    s->description = "stage " + std::to_string(n);
    s->isOpen = open;
    s->openLevel = 40;
    return s;
}

std::string textOf(const std::shared_ptr<UITextField>& t) { return t ? t->text().value_or("") : "<none>"; }

// SetUp leaves the panel made but its content unbuilt, so a test calls build() itself, before or
// after handing over its data. The panel is given the address of events, and events is destroyed
// before panel because members go in reverse order; TearDown therefore releases the panel while
// the recorder still lives.
class PanelActivityBattleListTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        // The modules, the UI root and the widget kit are shared by the tests, so what an earlier
        // one left is dropped before this one installs its own.
        BaseModule::resetForTests();
        UIMain::resetForTests();
        UIWidgetKit::install();
        CampaignScreens::install();
        UIMain::instance()->setSize(1280, 720);
        std::vector<Region> own = {{"title_bg", 300, 60}, {"chapter_lock_bg", 230, 413}, {"chapter_shadow", 230, 413},
                                   {"select_bg", 74, 74}, {"select_icon", 74, 74},     {"instance_bg", 230, 314},
                                   {"instance_lock_bg", 230, 314}};
        for (int i = 1; i <= 9; ++i) {
            own.push_back({"chapter_bg_grid9_0" + std::to_string(i), 4, 4});
            own.push_back({"chapter_close_bg_grid9_0" + std::to_string(i), 4, 4});
            own.push_back({"scroll_bar_grid9_0" + std::to_string(i), 4, 4});
        }
        putAtlas(ActivityBattleListContent::FOLDER, "activity.png", own);
        // Five-frame motions: the tiles in, and out from each slot.
        auto& cache = UIXmlInfoManager::instance();
        // Key frames at 0 and 4 make a motion five frames long, which is where the frame counts in
        // the tests come from.
        const auto motion = std::make_shared<XMLInfo>(parseXml(
            motionXml("x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\"", {{"index=\"0\" tweenSnap=\"true\""}, {"index=\"4\""}})));
        cache.mapCommonInfo["chapter_fade_in.xml"] = motion;
        // A page has four slots, 0 to 3, and each takes its own fly-out file.
        for (int s = 0; s < 4; ++s) cache.mapCommonInfo["chapter_fade_out_" + std::to_string(s) + ".xml"] = motion;
        // The cast gives null, and SetUp stops, unless the panel made for this id is the activity
        // screen installed above.
        panel = std::dynamic_pointer_cast<PanelActivityBattleList>(UIMain::instance()->getPanel(PanelActivityBattleList::ID));
        ASSERT_TRUE(panel);
        // Recording the panel's whole event list lets an empty names() mean that none of them was
        // raised.
        for (const auto& e : panel->eventList()) panel->addCallback(e, &events);
    }
    void TearDown() override {
        panel.reset();
        UIXmlInfoManager::instance().mapCommonInfo.clear();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        WidgetKit::install(nullptr);
        UiConstant::UI_URL_BASE = "ui_assets/";
        DisplayFixture::TearDown();
    }
    // Starts the texture load and steps until the content is built, twenty frames at most. A
    // failed assertion here returns from this helper alone, so the test body would go on.
    void build() {
        panel->listContent()->loadTextuer();
        for (int i = 0; i < 20 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
    }
    // Through the fly-in: one tile a frame, each motion five frames.
    void flyIn() { step(12); }
    // Moves the clock a full second but raises a single frame, so a cooldown of minutes runs out
    // in a short loop.
    void second() {
        clock->advance(1000);
        frames.raise();
    }
    ActivityBattleListContent& content() { return *panel->listContent(); }
    ActivityChapterListContent& tiles() { return *content().chapterList(); }
    ActivityInstanceListContent& stages() { return *content().instanceList(); }
    // at() throws past the end of the list, while a tile that is not there yet or is of another
    // class comes back as null.
    ActivityChapterItem* tile(size_t i) { return dynamic_cast<ActivityChapterItem*>(tiles().list()->itemList().at(i).get()); }
    ActivityInstanceItem* stageTile(size_t i) {
        return dynamic_cast<ActivityInstanceItem*>(stages().list()->itemList().at(i).get());
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& m : events.got) out.push_back(m->getId());
        return out;
    }
    // Opens a group's stage list and lets the tiles hand over.
    void openStages(std::vector<ActivityInstanceUiDataPtr> list) {
        // The five frames after showInstanceList are the tiles' fly-out; the stage list takes
        // their place only once they have run.
        panel->showChapterList(groups(2));
        build();
        flyIn();
        panel->showInstanceList(list, "炼金试炼");
        step(5);
        ASSERT_TRUE(content().stageListShown());
    }

    std::shared_ptr<PanelActivityBattleList> panel;
    MessageRecorder events;
};

TEST_F(PanelActivityBattleListTest, TilesFlyInOneAFrameAndTheListTakesOverWhenTheLastOfThePageHasLanded) {
    // The expected number in the air is the smaller of four and the group count, as one tile
    // starts a frame: 4 for six groups, 1 for one.
    struct Case {
        const char* what;
        int groups;
        size_t flying;  // tiles in the air after four frames
    };
    // Both cases run on one panel, so the second also shows that a new group list starts the
    // fly-in over and detaches the old list.
    for (const Case& k : {Case{"six groups", 6, 4}, Case{"one group", 1, 1}}) {
        SCOPED_TRACE(k.what);
        panel->showChapterList(groups(k.groups));
        build();
        EXPECT_TRUE(content().chapterListShown());
        step(4);
        // Landed and flying tiles are added up, because a tile that has finished its motion rests
        // in its slot until the list comes.
        EXPECT_EQ(tiles().flyingInTiles() + tiles().stillTiles(), k.flying);
        EXPECT_FALSE(tiles().listAttached());
        flyIn();
        EXPECT_TRUE(tiles().listAttached());
        EXPECT_EQ(tiles().stillTiles(), 0u) << "the list replaced the temporary tiles";
        EXPECT_EQ(tiles().view()->pageIndex(), 0);
        EXPECT_EQ(textOf(tiles().titleText()), "行者试炼");
    }
    // Six groups: the second page holds two.
    panel->showChapterList(groups(6));
    flyIn();
    tiles().list()->setPageIndex(1);
    tiles().list()->showList();
    step(5);
    EXPECT_EQ(tiles().list()->itemData()->size(), 6u);
    EXPECT_EQ(tiles().list()->pageIndex(), 1);
}

TEST_F(PanelActivityBattleListTest, GroupAndStageTilesShowTheirPicturesFromThePictureFolder) {
    putAtlas(ActivityBattleListContent::PICTURES, "pictures.png", {{"gold", 40, 30}, {"gold_stage", 30, 20}});
    // Looks for a picture by its size. 40 by 30 and 30 by 20 match none of the regions in the
    // fixture's own atlas, so a frame or background is not taken for the picture.
    auto shows = [](const ListItemPtr& t, double w, double h) {
        for (int i = 0; i < t->dynamicLayer()->numChildren(); ++i) {
            auto img = std::dynamic_pointer_cast<gpu::Image>(t->dynamicLayer()->getChildAt(i));
            if (img && img->width() == w && img->height() == h) return true;
        }
        return false;
    };
    auto records = groups(2);
    records[0]->res = "gold";
    records[1]->res = "missing";
    panel->showChapterList(records);
    build();
    flyIn();
    ASSERT_TRUE(tiles().listAttached());
    step(3);
    ASSERT_TRUE(content().pictures() && content().pictures()->count("gold")) << "the folder's names are not read";
    EXPECT_TRUE(shows(tiles().list()->itemList().at(0), 40, 30));
    EXPECT_EQ(tiles().list()->itemList().at(1)->dynamicLayer()->numChildren(), 0) << "a missing picture is left out";
    auto s = stage(1);
    s->res = "gold_stage";
    panel->showInstanceList({s}, "炼金试炼");
    // Eight frames cover the five of the fly-out and leave three for the stage tiles to appear.
    step(8);
    ASSERT_TRUE(content().stageListShown());
    EXPECT_TRUE(shows(stages().list()->itemList().at(0), 30, 20));
}

TEST_F(PanelActivityBattleListTest, NoGroupsShowOnlyTheTitleAndBackGoesHome) {
    panel->showChapterList({});
    build();
    flyIn();
    EXPECT_FALSE(tiles().listAttached());
    EXPECT_FALSE(tiles().flyingIn());
    EXPECT_EQ(textOf(tiles().titleText()), "行者试炼");
    content().onBack();
    EXPECT_TRUE(names().empty()) << "the tiles' back goes home, not to the module";
}

TEST_F(PanelActivityBattleListTest, TileFacesByState) {
    // The three records share their texts and level and differ in id, name and state. They are
    // passed as open, closed, locked, and tile(i) follows that order.
    auto closed = group(2, ActivityChapterUiData::STATE_CLOSE);
    auto locked = group(3, ActivityChapterUiData::STATE_LOCK);
    auto open = group(1);
    panel->showChapterList({open, closed, locked});
    build();
    flyIn();
    ASSERT_TRUE(tile(0) && tile(1) && tile(2));
    EXPECT_FALSE(tile(0)->disable());
    EXPECT_EQ(textOf(tile(0)->timesText()), "剩余 2/3");
    EXPECT_FALSE(tile(0)->cdLabel()) << "no cooldown, no label";
    EXPECT_TRUE(tile(1)->disable());
    EXPECT_FALSE(tile(1)->timesText()) << "a closed tile shows no attempts even when given";
    EXPECT_EQ(textOf(tile(1)->openText()), "周六开启");
    EXPECT_TRUE(tile(2)->disable());
    EXPECT_EQ(textOf(tile(2)->openText()), "等级25解锁");
    // Only the open tile raises the tile event, with its record.
    for (size_t i = 0; i < 3; ++i) tiles().onTap(tile(i));
    ASSERT_EQ(events.got.size(), 1u);
    auto e = std::dynamic_pointer_cast<ActivityChapterItemEvent>(events.got[0]);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->chapterData, open);
}

TEST_F(PanelActivityBattleListTest, AnOpenTilesCooldownCountsDownAndStopsAtZeroWithoutItsLabel) {
    auto g = group(1);
    g->cdTime = 125;
    auto longer = group(2);
    longer->cdTime = 6000;
    panel->showChapterList({g, longer});
    build();
    flyIn();
    ASSERT_TRUE(tile(0)->cdLabel());
    EXPECT_EQ(textOf(tile(0)->cdLabel()), "等待");
    // 6000 seconds stay in minutes as 100:00 and do not turn into hours. The 125 seconds of the
    // first tile are 2:05, and since the clock may have moved on a second during the fly-in, 02:04
    // is accepted too.
    EXPECT_EQ(textOf(tile(1)->cdText()), "100:00");
    const std::string first = textOf(tile(0)->cdText());
    EXPECT_TRUE(first == "02:05" || first == "02:04") << first;
    // 130 seconds run past the end of the 125, so the text has to stop at 00:00 and not go below
    // it.
    for (int i = 0; i < 130; ++i) second();
    EXPECT_EQ(textOf(tile(0)->cdText()), "00:00");
    EXPECT_FALSE(tile(0)->cdLabel()->visible());
    EXPECT_FALSE(tile(0)->countingDown());
}

TEST_F(PanelActivityBattleListTest, LeavingASecondPageFliesOutItsTwoTilesAndHandsOverFiveFramesLater) {
    panel->showChapterList(groups(6));
    build();
    flyIn();
    tiles().list()->setPageIndex(1);
    panel->showInstanceList({stage(1), stage(2)}, "炼金试炼");
    // Six groups leave two on the second page, and only the page in view flies out.
    EXPECT_EQ(tiles().flyingOutTiles(), 2u);
    EXPECT_FALSE(tiles().list()) << "the tile list is dropped";
    step(4);
    EXPECT_TRUE(content().chapterListShown());
    EXPECT_FALSE(content().stageListShown());
    step();
    EXPECT_FALSE(content().chapterListShown());
    EXPECT_TRUE(content().stageListShown());
    EXPECT_EQ(textOf(stages().nameText()), "炼金试炼");
    // Back from the stages asks the module for the tiles.
    content().onBack();
    EXPECT_EQ(names(), std::vector<std::string>{PanelActivityBattleList::EVENT_CHAPTER_CLICK});
}

TEST_F(PanelActivityBattleListTest, BackDuringTheFlyOutGoesHomeAndTheStageListNeverComes) {
    panel->showChapterList(groups(2));
    build();
    flyIn();
    panel->showInstanceList({stage(1)}, "炼金试炼");
    // Two of the five fly-out frames have run when back is tapped; the ten frames after it outlast
    // the rest, so a hand-over left pending would show.
    step(2);
    content().onBack();
    EXPECT_FALSE(tiles().handOverPending());
    step(10);
    EXPECT_FALSE(content().stageListShown());
    EXPECT_TRUE(names().empty());
}

TEST_F(PanelActivityBattleListTest, SettersBeforeTheFirstStageListAreIgnored) {
    // Built without a group or stage list. One needed and four owned would otherwise show the box
    // ticked, as the last case of the double-reward test has it.
    build();
    panel->lastTimes("1/3");
    panel->cdTime(30);
    panel->setDoubleInfo("药水", 1, 4);
    EXPECT_FALSE(stages().timesText()->visible());
    EXPECT_FALSE(stages().cdText()->visible());
    EXPECT_FALSE(stages().ticked());
}

TEST_F(PanelActivityBattleListTest, AttemptsAndCooldownTextsStandCentredAsAPair) {
    openStages({stage(1)});
    auto& v = stages();
    // Without attempts the cooldown stands alone.
    panel->lastTimes("");
    panel->cdTime(90);
    EXPECT_FALSE(v.timesText()->visible());
    ASSERT_TRUE(v.cdText()->visible());
    EXPECT_EQ(v.cdText()->x(), 511);
    EXPECT_EQ(textOf(v.cdText()), "等待： 01:30");
    // With attempts: the pair counts the cooldown as 115 wide, 46 apart.
    panel->lastTimes("2/3");
    panel->cdTime(3);
    EXPECT_EQ(textOf(v.timesText()), "今日剩余次数：2/3");
    const double w = v.timesText()->width();
    // For example w = 119 gives (1280 - 119 - 115 - 46) / 2 = 500, with the cooldown at 500 + 119
    // + 46 = 665. The cast drops a half pixel.
    EXPECT_EQ(v.timesText()->x(), int32_t((1280 - w - 115 - 46) / 2));
    EXPECT_EQ(v.cdText()->x(), v.timesText()->x() + w + 46);
    // At zero: the bare number stays, and the pair is centred again on its real width.
    for (int i = 0; i < 4; ++i) second();
    EXPECT_EQ(textOf(v.cdText()), "00:00");
    EXPECT_TRUE(v.cdText()->visible());
    // The nominal 115 gives way to the measured width here, so the pair shifts when the label goes
    // and the bare number is left.
    EXPECT_EQ(v.timesText()->x(), int32_t((1280 - w - v.cdText()->width() - 46) / 2));
    // No cooldown: hidden, while a count still running goes on behind it; the attempts text keeps its place
    // beside the hidden text until that count ends, and then stands centred alone.
    panel->cdTime(50);
    EXPECT_TRUE(v.countingDown());
    panel->cdTime(0);
    EXPECT_FALSE(v.cdText()->visible());
    EXPECT_TRUE(v.countingDown());
    EXPECT_EQ(v.timesText()->x(), int32_t((1280 - w - 115 - 46) / 2));
    // Sixty seconds outlast the hidden count of 50; its end is what centres the attempts text.
    for (int i = 0; i < 60; ++i) second();
    EXPECT_FALSE(v.countingDown());
    EXPECT_FALSE(v.cdText()->visible());
    EXPECT_EQ(v.timesText()->x(), int32_t((1280 - w) / 2));
}

TEST_F(PanelActivityBattleListTest, TheDoubleRewardBoxAndWhatAStageTapSends) {
    struct Case {
        const char* what;
        int32_t needed, owned;
        bool timeOut;
        bool shown;        // box and tick after the setter
        bool afterOneTap;  // the tick after one tap on the box
    };
    const Case cases[] = {
        {"no double use left", 0, 0, true, false, false},
        {"too few items: the hidden box still takes the tick", 3, 1, false, false, true},
        {"enough items: shown ticked", 1, 4, false, true, false},
    };
    openStages({stage(1), stage(2, false)});
    auto& v = stages();
    step(5);
    // The setter settles box and tick together, then one tap is tried on the result. The last case
    // leaves the tick off, which the tap after the loop relies on, so the order of the cases
    // matters.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        events.got.clear();
        panel->setDoubleInfo("药水", k.needed, k.owned, k.timeOut);
        EXPECT_EQ(v.box()->visible(), k.shown);
        EXPECT_EQ(v.ticked(), k.shown);
        v.onClickBox();
        EXPECT_EQ(v.ticked(), k.afterOneTap);
        v.onTap(stageTile(0));
        v.onTap(stageTile(1));  // locked: no event
        ASSERT_EQ(events.got.size(), 1u);
        auto e = std::dynamic_pointer_cast<ActivityInstanceEvent>(events.got[0]);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->instanceData->id, "a1");
        EXPECT_EQ(e->isDouble, k.afterOneTap);
    }
    v.onClickBox();
    EXPECT_TRUE(v.ticked()) << "a second tap shows the tick again";
    EXPECT_EQ(textOf(stageTile(1)->label()), "等级40解锁");
}

TEST_F(PanelActivityBattleListTest, FiveStagesMakeTwoPagesAndANewListClearsTheTick) {
    openStages({stage(1), stage(2), stage(3), stage(4), stage(5)});
    panel->setDoubleInfo("药水", 1, 4);
    EXPECT_TRUE(stages().ticked());
    step(5);
    EXPECT_EQ(stages().list()->itemData()->size(), 5u);
    EXPECT_EQ(stages().list()->entriesPerPage(), 4);
    // The stage view is already up, so the new list takes effect at once, without a fly-out; it
    // clears the tick and leaves the box as it was.
    panel->showInstanceList({stage(9)}, "another");
    EXPECT_FALSE(stages().ticked());
    EXPECT_TRUE(stages().box()->visible()) << "the box keeps its visibility";
}

}  // namespace
