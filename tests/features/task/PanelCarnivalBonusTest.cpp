// The carnival screen on the sample install folder, drawn from the common folder: the shown day's tags as a
// scrolled list (arrows only while they do not fit, a tap selects the row and raises the tag change, the selected
// row's tip), the hero and right-hand pictures of the language's activity folder, drawn behind the tags and the
// task list, the day tabs as a tab group with its underline, red up to the current day with its marker, the task
// rows by state and the overflow item's shop (headless pixels).
#include <gtest/gtest.h>

#include "app/ui/UIMain.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "display/texture/ImageWrapper.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/task/ui/CarnivalBonusParts.h"
#include "features/task/ui/PanelCarnivalBonus.h"
#include "support/DrawnPictures.h"
#include "support/HeadlessGl.h"
#include "support/LayerBox.h"
#include "support/Pixels.h"
#include "support/SampleScreens.h"
#include "widgets/buttons/UILeftTab.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UITabButton.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/cards/RewardUiData.h"
#include "widgets/scroll/ScrollPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

std::vector<CarnivalTabUiDataPtr> tags(size_t n, size_t selected = 0) {
    std::vector<CarnivalTabUiDataPtr> out;
    for (size_t i = 0; i < n; ++i) {
        auto t = std::make_shared<CarnivalTabUiData>();
        t->id = "tag" + std::to_string(i);
        t->name = "标签" + std::to_string(i + 1);
        t->isSelected = i == selected;
        out.push_back(t);
    }
    return out;
}

CarnivalBonusUiDataPtr row(const std::string& id, int32_t state, int32_t cur, int32_t target, size_t rewards) {
    auto r = std::make_shared<CarnivalBonusUiData>();
    r->id = id;
    r->describe = "任务" + id;
    r->curNum = cur;
    r->targetNum = target;
    r->state = state;
    if (rewards) {
        r->bonusList.emplace();
        for (size_t i = 0; i < rewards; ++i) {
            auto v = std::make_shared<RewardUiData>();
            v->type = 100;
            v->designAmount = v->curAmount = 10 * double(i + 1);
            r->bonusList->push_back(v);
        }
    }
    return r;
}

bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// A layered widget shows while its layers hang under another widget's.
bool attached(const GpuLayerDisplayBase& w) {
    const auto* holder = w.layer(GpuLayerDisplayBase::Bottom)->parent();
    return holder && holder != &w;
}

bool reddish(const Rgb& c) { return int(c.r) > int(c.b) + 60 && int(c.r) > int(c.g) + 40; }
bool bluish(const Rgb& c) { return int(c.b) > int(c.r) + 60; }

class PanelCarnivalBonusTest : public SampleScreens {
protected:
    // The UI asset folder as the UI root names it, so that the shared common atlas comes from the sample.
    struct CommonHost : Host {
        std::string uiUrlBase() override { return UiConstant::UI_URL_BASE; }
        XMLInfoPtr commonFadeInXMLInfo() override { return fadeIn; }
        XMLInfoPtr fadeIn;  // none unless a test plays the common fade
    };
    void SetUp() override {
        SampleScreens::SetUp();
        host = std::make_shared<CommonHost>();
        DisplayHost::install(host);
        bool common = false;
        UICommonTextureManager::instance().loadTextures(Fn<void()>([&] { common = true; }));
        for (int i = 0; i < 20 && !common; ++i) step();
        ASSERT_TRUE(common);
        ASSERT_TRUE(UICommonTextureManager::instance().mapPtr() && !UICommonTextureManager::instance().mapPtr()->empty());
    }
    void TearDown() override {
        UICommonTextureManager::instance().resetForTests();
        SampleScreens::TearDown();
    }
    std::shared_ptr<PanelCarnivalBonus> open(const std::vector<CarnivalTabUiDataPtr>& given) {
        auto p = std::make_shared<PanelCarnivalBonus>();
        p->setActivityTab(given);  // before the build, as the controller fills it
        stagePanel(p, [&] { return p->carnivalContent()->built(); });
        step(10);  // the list builds its rows over frames
        return p;
    }
    // The frame of a panel drawn alone on a black stage, after its fade-in; it stays on that stage.
    image::Bitmap drawn(const std::shared_ptr<PanelCarnivalBonus>& p) {
        if (!engine) {
            engine = headlessEngine(1280, 720);
            engine->stage().setColor(0x000000);
        }
        if (p->parent() != &engine->stage()) engine->stage().addChild(p);
        step(20);
        engine->renderer().renderStage(engine->stage());
        return engine->renderer().readBackBuffer();
    }
    // A finger down and up on a button of a drawn panel.
    void press(UISimpleButton& b) {
        const auto box = b.skinLayer()->getBounds(nullptr);
        auto& touch = engine->touchProcessor();
        touch.touch(0, gpu::TouchPhase::BEGAN, box.x + box.width / 2, box.y + box.height / 2);
        step(2);
        touch.touch(0, gpu::TouchPhase::ENDED, box.x + box.width / 2, box.y + box.height / 2);
        step(2);
    }
    std::unique_ptr<gpu::Engine> engine;
};

}  // namespace

TEST_F(PanelCarnivalBonusTest, TheTagsAreAScrolledListWithArrowsOnlyWhileTheyDoNotFit) {
    struct Case {
        size_t tags;
        bool arrows;
    };
    for (const Case c : {Case{5, false}, Case{6, true}, Case{1, false}}) {
        auto p = open(tags(c.tags));
        const auto& column = *p->carnivalContent()->tags();
        EXPECT_EQ(column.arrowsVisible(), c.arrows) << c.tags;
        ASSERT_TRUE(column.view()) << c.tags;
        EXPECT_EQ(column.view()->width(), CarnivalBonusTab::VIEW_W) << "a masked window, whatever the count";
        EXPECT_EQ(column.view()->height(), CarnivalBonusTab::VIEW_H);
        ASSERT_EQ(column.items().size(), c.tags) << "every tag is a row of the list";
        EXPECT_EQ(column.items().back()->y(), double(CarnivalTabItem::HEIGHT) * double(c.tags - 1));
    }
    auto p = open({});
    EXPECT_FALSE(p->carnivalContent()->tags()->arrowsVisible());
    EXPECT_TRUE(p->carnivalContent()->tags()->items().empty()) << "no tags, no list";
}

TEST_F(PanelCarnivalBonusTest, ATapSelectsItsRowAndRaisesTheTagWhoseTipFollows) {
    auto p = open(tags(7, 1));
    auto& column = *p->carnivalContent()->tags();
    ASSERT_EQ(column.selected()->id, "tag1");
    column.tap(6);  // the last tag, below the window before a scroll
    auto e = log.last<CarnivalBonusTabEvent>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getId(), IPanelCarnivalBonus::EVENT_PANEL_CARNIVAL_BONUS_TAB_CHANGE_CLICK);
    EXPECT_EQ(e->tabData->id, "tag6");
    for (auto* row : column.items()) EXPECT_EQ(row->record()->isSelected, row->record()->id == "tag6") << row->record()->id;
    column.tap(6);
    EXPECT_EQ(log.events.size(), 2u) << "the selected row raises again";
    column.refreshTabTipsVisible(true);
    EXPECT_TRUE(column.items()[6]->record()->isTipsVisible);
    EXPECT_FALSE(column.items()[1]->record()->isTipsVisible);
}

TEST_F(PanelCarnivalBonusTest, TheHeroAndTheRightHandPictureAreDrawnOnceLoaded) {
    auto engine = headlessEngine(1280, 720);
    engine->stage().setColor(0x000000);
    auto p = open(tags(2));
    engine->stage().addChild(p);
    const auto& content = *p->carnivalContent();
    for (int i = 0; i < 30 && !(content.picture(0) && content.picture(1)); ++i) step();
    ASSERT_TRUE(content.picture(0)) << CarnivalBonusContent::picturePath(0);
    ASSERT_TRUE(content.picture(1)) << CarnivalBonusContent::picturePath(1);
    step(20);  // the panel's fade-in
    engine->renderer().renderStage(engine->stage());
    const auto frame = engine->renderer().readBackBuffer();
    // The hero stands on the left edge, left of the tag column; the right-hand picture at the window's corner.
    const auto hero = content.picture(0)->getBounds(nullptr);
    EXPECT_LT(hero.x, 1.0);
    EXPECT_EQ(hero.height, 809);
    const auto right = content.picture(1)->getBounds(nullptr);
    int lit = 0;
    for (int y = int(hero.y + hero.height / 2) - 20; y < int(hero.y + hero.height / 2) + 20; ++y)
        for (int x = 40; x < 120; ++x) lit += near(at(frame, x, y), {0, 0, 0}, 10) ? 0 : 1;
    EXPECT_GT(lit, 40 * 80 / 2) << "the hero's body is drawn";
    // The right-hand picture is a faint warm tint of its window: where it lies, the frame is warmer with it than
    // without it.
    const int cx = int(right.x + right.width / 2), cy = int(right.y + right.height / 2);
    auto warmth = [](const auto& px) { return int(px.r) - int(px.b); };
    content.picture(1)->setVisible(false);
    engine->renderer().renderStage(engine->stage());
    const auto bare = engine->renderer().readBackBuffer();
    content.picture(1)->setVisible(true);
    EXPECT_GT(warmth(at(frame, cx, cy)), warmth(at(bare, cx, cy)) + 8) << "the right-hand picture is drawn";
    // The task list comes after the pictures: its rows lie over the tint.
    p->showCarnivalBonusList({row("a", CarnivalBonusUiData::BONUS_NOT_CAN_RECEIVE, 0, 1, 0)});
    step(10);
    ASSERT_EQ(content.list()->items().size(), 1u);
    const auto first = content.list()->items()[0]->getBounds(nullptr);
    ASSERT_FALSE(right.intersection(first).isEmpty()) << "the first row lies over the picture";
    const int rx = int(first.x + first.width / 2), ry = int(first.y + first.height / 2);
    engine->renderer().renderStage(engine->stage());
    const auto listed = engine->renderer().readBackBuffer();
    content.picture(1)->setVisible(false);
    engine->renderer().renderStage(engine->stage());
    const auto listedBare = engine->renderer().readBackBuffer();
    content.picture(1)->setVisible(true);
    // The row is nearly opaque: the tint shows through it far less than beside it, and not at all were it drawn
    // over the row.
    const int below = int(first.y + first.height) + 20;
    const int open = warmth(at(listed, rx, below)) - warmth(at(listedBare, rx, below));
    const int under = warmth(at(listed, rx, ry)) - warmth(at(listedBare, rx, ry));
    EXPECT_GT(open, 8) << "beside the row the tint shows";
    EXPECT_LT(under * 2, open) << "the tint lies over the row";
    p->clearPanel();
    EXPECT_FALSE(content.picture(0));
    EXPECT_FALSE(content.picture(1));
    p->removeFromParent();
}

// On a screen wider and taller than the 1280 x 720 design every part moves by half the difference, unscaled.
TEST_F(PanelCarnivalBonusTest, OnAnotherScreenSizeTheLayoutStaysCentred) {
    auto p = open(tags(2));
    p->showCarnivalBonusList({row("a", CarnivalBonusUiData::BONUS_NOT_CAN_RECEIVE, 0, 1, 0)});
    step(10);
    const auto& content = *p->carnivalContent();
    ASSERT_FALSE(content.tags()->items().empty());
    ASSERT_EQ(content.list()->items().size(), 1u);
    const auto tag = content.tags()->items()[0]->getBounds(nullptr);
    const auto task = content.list()->items()[0]->getBounds(nullptr);
    p->setSize(1480, 820);
    step(2);
    for (const auto& [before, after] : {std::pair{tag, content.tags()->items()[0]->getBounds(nullptr)},
                                        std::pair{task, content.list()->items()[0]->getBounds(nullptr)}}) {
        EXPECT_NEAR(after.x - before.x, 100, 0.5);
        EXPECT_NEAR(after.y - before.y, 50, 0.5);
        EXPECT_NEAR(after.width, before.width, 0.5) << "moved, not stretched";
    }
}

TEST_F(PanelCarnivalBonusTest, DayTabsAreRedUpToTheCurrentDayWithItsMarkerAndTheDaysLeftAreWritten) {
    struct Case {
        int32_t day, activityLeft, receiveLeft;
        bool marker;
        const char* activityText;
        const char* receiveText;
    };
    for (const Case c : {Case{3, 5, 8, true, "活动剩余：5天", "领奖剩余：8天"},
                         Case{10, 0, 1, false, "活动剩余：0天", "领奖剩余：1天"}}) {
        auto p = std::make_shared<PanelCarnivalBonus>();
        p->curDay(c.day);  // before the build, as the controller fills it
        p->activityLastDay(c.activityLeft);
        p->receiveLastDay(c.receiveLeft);
        stagePanel(p, [&] { return p->carnivalContent()->built(); });
        const auto& top = *p->carnivalContent()->top();
        for (int32_t d = 1; d <= 7; ++d) EXPECT_EQ(top.red(d), d <= c.day) << "day " << d << " on day " << c.day;
        EXPECT_EQ(top.markerVisible(), c.marker) << c.day;
        EXPECT_EQ(top.selected(), std::min(c.day, 7)) << "the first day given is the selected tab";
        EXPECT_EQ(p->carnivalContent()->activityLastDayText(), c.activityText);
        EXPECT_EQ(p->carnivalContent()->receiveLastDayText(), c.receiveText);
        const auto frame = drawn(p);
        // Each tab's lower left corner, under its label: red for a day that has come, blue for one to come.
        for (int32_t d = 1; d <= 7; ++d) {
            const auto px = at(frame, int(top.x() + CarnivalBonusTop::tabX(d)) + 10,
                               int(top.y()) + CarnivalBonusTop::DAY_Y + 54);
            EXPECT_TRUE(d <= c.day ? reddish(px) : bluish(px))
                << "day " << d << " on day " << c.day << ": " << int(px.r) << "," << int(px.g) << "," << int(px.b);
        }
        p->removeFromParent();
    }
    auto p = open({});
    p->curDay(3);
    auto& top = *p->carnivalContent()->top();
    top.tapDay(5);
    auto e = log.last<CarnivalBonusDayEvent>();
    ASSERT_TRUE(e) << "a later day's tab raises the day change too";
    EXPECT_EQ(e->tabIndex, 5);
    p->curDay(3);
    EXPECT_EQ(top.selected(), 5) << "the picked day stays selected";
    EXPECT_EQ(top.group()->curParam, 5) << "and is the tab group's current tab";
    p->setDayTips(2, true);
    EXPECT_TRUE(top.tip(2));
    EXPECT_FALSE(top.tip(3));
}

TEST_F(PanelCarnivalBonusTest, RowsShowTheirStateProgressAndAtMostFourRewardsAndAClaimRedrawsOnlyTheState) {
    auto p = open(tags(1));
    p->showCarnivalBonusList({row("a", CarnivalBonusUiData::BONUS_CAN_RECEIVE, 3, 3, 6),
                              row("b", CarnivalBonusUiData::BONUS_NOT_CAN_RECEIVE, 2, 3, 1),
                              row("c", CarnivalBonusUiData::BONUS_RECEIVE, 1, 1, 0)});
    step(10);
    auto& list = *p->carnivalContent()->list();
    auto items = list.items();
    ASSERT_EQ(items.size(), 3u);
    auto& can = *items[0];
    auto& notYet = *items[1];
    auto& received = *items[2];
    EXPECT_TRUE(can.button()) << "a reachable row offers its button";
    EXPECT_EQ(can.rewardCards(), 4u) << "the first four of six rewards";
    EXPECT_EQ(can.emptySlots(), 0u);
    EXPECT_TRUE(has(can.texts(), "3/3"));
    EXPECT_FALSE(notYet.button());
    EXPECT_TRUE(has(notYet.texts(), "2/3"));
    EXPECT_TRUE(has(notYet.texts(), "未达成"));
    EXPECT_EQ(notYet.rewardCards(), 1u);
    EXPECT_EQ(notYet.emptySlots(), 3u) << "one card and three faded frames";
    EXPECT_FALSE(received.button());
    EXPECT_TRUE(has(received.texts(), "已领取"));
    EXPECT_EQ(received.emptySlots(), 4u) << "no reward list, four empty slots";
    EXPECT_TRUE(list.receiveBl());

    // The state parts: the common gold plate, red for a row not reached, green for a received one, each
    // 496 by 157 under the row's text and rewards.
    const auto frame = drawn(p);
    struct Plate {
        CarnivalBonusItem* item;
        const char* name;
    };
    for (const Plate& k : {Plate{&can, "common_carnival_grid9_0"}, Plate{&notYet, "red_carnival_grid9_0"},
                           Plate{&received, "green_carnival_grid9_0"}}) {
        SCOPED_TRACE(k.name);
        const auto row = k.item->getBounds(nullptr);
        std::vector<gpu::Rectangle> boxes;
        for (const auto& pic : drawnPicturesNamed(*p, k.name))
            if (pic.box.y >= row.y && pic.box.y < row.y + CarnivalBonusItem::HEIGHT) boxes.push_back(pic.box);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NEAR(boxes[0].x - row.x, 26, 0.5);
        EXPECT_NEAR(boxes[0].y - row.y, 4, 0.5);
        EXPECT_NEAR(boxes[0].width, 496, 0.5);
        EXPECT_NEAR(boxes[0].height, 157, 0.5) << "the plate's art is as tall as the plate";
    }
    // The row's left strip is a three-slice that stretches down.
    {
        const auto row = can.getBounds(nullptr);
        std::vector<DrawnPicture> strips;
        for (const auto& pic : drawnPicturesNamed(*p, "gray_carnival_grid9_0"))
            if (pic.box.y >= row.y && pic.box.y < row.y + CarnivalBonusItem::HEIGHT) strips.push_back(pic);
        ASSERT_EQ(strips.size(), 1u);
        EXPECT_TRUE(dynamic_cast<const UIGrid3Manager*>(strips[0].object)) << "a vertical three-slice";
        EXPECT_NEAR(strips[0].box.x - row.x, 8, 0.5);
        EXPECT_NEAR(strips[0].box.y - row.y, 10, 0.5);
        EXPECT_NEAR(strips[0].box.width, 16, 0.5);
        EXPECT_NEAR(strips[0].box.height, CarnivalBonusItem::HEIGHT - 20, 0.5);
    }
    // Read on the plate right of the fourth slot, below where a claim button stands.
    auto statePixel = [&](CarnivalBonusItem& item) {
        const auto box = item.getBounds(nullptr);
        return at(frame, int(box.x + 26 + 496 - 30), int(box.y + 4 + 157 - 10));
    };
    const auto red = statePixel(notYet), green = statePixel(received);
    EXPECT_GT(int(red.r), int(red.g) + 20) << "the not-reached part is red";
    EXPECT_GT(int(green.g), int(green.r) + 20) << "the received part is green";

    press(*can.button());
    auto e = log.last<CarnivalBonusEvent>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getId(), IPanelCarnivalBonus::EVENT_PANEL_CARNIVAL_BONUS_RECEIVE_CLICK);
    EXPECT_EQ(e->bonusData->id, "a");

    auto claimed = std::make_shared<CarnivalBonusUiData>(*can.record());
    claimed->state = CarnivalBonusUiData::BONUS_RECEIVE;
    p->refreshData(claimed);
    EXPECT_FALSE(can.button());
    EXPECT_TRUE(has(can.texts(), "已领取"));
    EXPECT_EQ(can.rewardCards(), 4u) << "only the state part is drawn again";
    const auto canRow = can.getBounds(nullptr);
    const auto platesOfCan = [&](const char* name) {
        size_t n = 0;
        for (const auto& pic : drawnPicturesNamed(*p, name))
            n += pic.box.y >= canRow.y && pic.box.y < canRow.y + CarnivalBonusItem::HEIGHT;
        return n;
    };
    EXPECT_EQ(platesOfCan("green_carnival_grid9_0"), 1u) << "the claimed row's plate turns green";
    EXPECT_EQ(platesOfCan("common_carnival_grid9_0"), 0u);
    EXPECT_FALSE(list.receiveBl());
    EXPECT_FALSE(p->carnivalContent()->tags()->selected()->isTipsVisible) << "no row left to claim: the tag's tip goes";
}

TEST_F(PanelCarnivalBonusTest, TheShopShowsBothPricesAndItsBuyStateInPlaceOfTheList) {
    auto p = open(tags(1));
    auto tab = p->carnivalContent()->tags()->selected();
    auto goods = std::make_shared<RewardUiData>();
    goods->type = 200;
    goods->designAmount = goods->curAmount = 100;
    p->showCarnivalBonusList({row("a", CarnivalBonusUiData::BONUS_CAN_RECEIVE, 1, 1, 1)});
    p->showCarnivalShop(tab, goods, 288, 88, false, false);
    step(5);
    const auto& content = *p->carnivalContent();
    ASSERT_TRUE(content.showsShop()) << "the last of the list and the shop decides";
    EXPECT_FALSE(attached(*content.list()));
    auto& shop = *content.shop();
    EXPECT_TRUE(has(shop.texts(), "原价："));
    EXPECT_TRUE(has(shop.texts(), "现价："));
    EXPECT_TRUE(has(shop.texts(), "[cash]288"));
    EXPECT_TRUE(has(shop.texts(), "[cash]88"));
    ASSERT_TRUE(shop.button());
    EXPECT_FALSE(shop.button()->enabled()) << "the item's day has not come";
    const auto unbought = drawn(p);

    p->refreshBuyState(true);
    EXPECT_FALSE(shop.button());
    EXPECT_TRUE(shop.bought());
    EXPECT_TRUE(has(shop.texts(), "已购买"));
    EXPECT_FALSE(tab->isTipsVisible) << "bought, the tag's tip goes";
    const auto bought = drawn(p);
    // The buy state stands 360 below the right-hand side's corner (420, 130).
    int changed = 0;
    for (int y = 130 + 360; y < 130 + 360 + 84; y += 4)
        for (int x = 420 + 200; x < 420 + 200 + 320; x += 4) changed += !near(at(unbought, x, y), at(bought, x, y), 10);
    EXPECT_GT(changed, 100) << "the buy button gives way to the bought mark";

    p->showCarnivalBonusList({row("a", CarnivalBonusUiData::BONUS_CAN_RECEIVE, 1, 1, 1)});
    step(5);
    EXPECT_FALSE(content.showsShop());
    EXPECT_TRUE(attached(*content.list()));
}

TEST_F(PanelCarnivalBonusTest, EachTagRowStandsOnItsTabTheSelectedOneOnTheSelectedSkin) {
    auto p = open(tags(2, 0));
    const auto frame = drawn(p);
    // The right end of each row, past the hero picture and left of the window: the tab or the black stage.
    const auto selected = at(frame, 140 + CarnivalTabItem::WIDTH - 20, 130 + 50);
    const auto plain = at(frame, 140 + CarnivalTabItem::WIDTH - 20, 130 + CarnivalTabItem::HEIGHT + 50);
    EXPECT_FALSE(near(selected, {0, 0, 0}, 20)) << "the selected tag has no tab under its name";
    EXPECT_FALSE(near(plain, {0, 0, 0}, 20)) << "the other tag has no tab under its name";
    EXPECT_FALSE(near(selected, plain, 20)) << "the selected tab looks like the others";
}

TEST_F(PanelCarnivalBonusTest, TheSelectedTagsYellowNameStandsOnTheLeftTabsHighlightLookTheOthersAreWhite) {
    // On the plain tab skins' selected face, light yellow, the yellow name could not be read.
    auto p = open(tags(3, 1));
    drawn(p);
    const auto& items = p->carnivalContent()->tags()->items();
    ASSERT_EQ(items.size(), 3u);
    for (size_t i = 0; i < items.size(); ++i) {
        ASSERT_TRUE(items[i]->skin() && items[i]->nameField());
        const bool selected = i == 1;
        EXPECT_EQ(items[i]->skin()->select(), selected) << "row " << i;
        EXPECT_EQ(items[i]->nameField()->color(), selected ? ColorUtil::yellow() : ColorUtil::white()) << "row " << i;
    }
}

TEST_F(PanelCarnivalBonusTest, EachTagsNameStandsOnTheMiddleOfItsTab) {
    auto p = open(tags(3, 1));
    drawn(p);
    const auto& items = p->carnivalContent()->tags()->items();
    ASSERT_EQ(items.size(), 3u);
    for (auto* row : items) {
        ASSERT_TRUE(row && row->skin() && row->nameField());
        const auto skin = test::road::boxOf(*row->skin()), name = row->nameField()->getBounds(nullptr);
        ASSERT_GT(skin.height, 0);
        EXPECT_NEAR(name.y + name.height / 2, skin.y + skin.height / 2, 3) << "the name runs onto the tab's edge";
    }
}

TEST_F(PanelCarnivalBonusTest, TheTagTabsRedrawTheirTipAndSkinThoughTheirRecordsAreWrittenFirst) {
    // The column shares its records with the controller and writes them before asking a row to redraw: the
    // rows must still draw the new look.
    auto given = tags(2, 0);
    given[0]->isTipsVisible = true;
    auto p = open(given);
    p->showCarnivalBonusList({row("a", CarnivalBonusUiData::BONUS_CAN_RECEIVE, 1, 1, 1)});
    step(5);
    const auto tipped = drawn(p);
    auto claimed = std::make_shared<CarnivalBonusUiData>(*p->carnivalContent()->list()->items()[0]->record());
    claimed->state = CarnivalBonusUiData::BONUS_RECEIVE;
    p->refreshData(claimed);
    const auto cleared = drawn(p);
    // The badge stands at the upper right of the first tab.
    auto changedIn = [](const image::Bitmap& a, const image::Bitmap& b, int x0, int y0, int w, int h) {
        int n = 0;
        for (int y = y0; y < y0 + h; y += 2)
            for (int x = x0; x < x0 + w; x += 2) n += !near(at(a, x, y), at(b, x, y), 10);
        return n;
    };
    EXPECT_GT(changedIn(tipped, cleared, 140 + CarnivalTabItem::WIDTH - 34, 130 + 4, 30, 30), 20)
        << "the only task claimed, the tag's red dot stays drawn";

    p->carnivalContent()->tags()->tap(1);
    const auto moved = drawn(p);
    const int x = 140 + CarnivalTabItem::WIDTH - 20;
    EXPECT_TRUE(near(at(moved, x, 130 + CarnivalTabItem::HEIGHT + 50), at(cleared, x, 130 + 50), 20))
        << "the tapped tag is not drawn on the selected skin";
    EXPECT_TRUE(near(at(moved, x, 130 + 50), at(cleared, x, 130 + CarnivalTabItem::HEIGHT + 50), 20))
        << "the tag left keeps the selected skin";
}

TEST_F(PanelCarnivalBonusTest, TheScreenDrawsFromTheCommonFolderAndItsDaysAreATabGroupWithItsUnderline) {
    auto p = std::make_shared<PanelCarnivalBonus>();
    EXPECT_EQ(p->carnivalContent()->texturePath(), UiConstant::UI_URL_BASE + "/commonRes");
    p->curDay(2);
    stagePanel(p, [&] { return p->carnivalContent()->built(); });
    auto& top = *p->carnivalContent()->top();
    ASSERT_TRUE(top.group());
    const auto& tabs = top.group()->tabs();
    ASSERT_EQ(tabs.size(), 7u);
    EXPECT_EQ(top.group()->tabWidth, CarnivalBonusTop::TAB_WIDTH);
    for (size_t i = 0; i < tabs.size(); ++i) {
        EXPECT_DOUBLE_EQ(tabs[i]->x(), CarnivalBonusTop::tabX(int32_t(i + 1))) << "the days in order";
        EXPECT_EQ(tabs[i]->curTab(), i == 1) << "the current day is the current tab";
    }
    const auto frame = drawn(p);
    // The group's thin white line runs under the seven tabs and out past both ends of the row, over the stage.
    const int lineY = int(top.y()) + 83;
    for (const int x : {int(top.x()) - 20, int(top.x() + CarnivalBonusTop::tabX(7)) + CarnivalBonusTop::TAB_WIDTH + 15}) {
        const auto line = at(frame, x, lineY);
        EXPECT_TRUE(line.r > 80 && near(line, {line.r, line.r, line.r}, 10)) << x << ": the underline";
        EXPECT_TRUE(near(at(frame, x, lineY - 3), {0, 0, 0}, 10)) << x << ": above it, the stage";
        EXPECT_TRUE(near(at(frame, x, lineY + 2), {0, 0, 0}, 10)) << x << ": below it, the stage";
    }
    top.tapDay(6);
    EXPECT_EQ(top.group()->curParam, 6) << "a tapped day becomes the group's current tab";
    EXPECT_TRUE(tabs[5]->curTab());
    EXPECT_FALSE(tabs[1]->curTab());
    p->removeFromParent();
}

// Shown, the screen plays the common panel fade-in, and the UI root hears of it when the fade ends.
TEST_F(PanelCarnivalBonusTest, ShownTheScreenPlaysTheCommonPanelFadeIn) {
    auto fadeHost = std::static_pointer_cast<CommonHost>(host);
    fadeHost->fadeIn = UIXmlInfoManager::instance().readCommonXmlInfo(UIMain::FADE_IN_XML);
    ASSERT_TRUE(fadeHost->fadeIn) << "the sample's common panel fade";
    auto p = open({});
    int ended = 0;
    p->registerFadeInCallback(PanelFadeFn([&] { ++ended; }));
    p->carnivalContent()->show();
    ASSERT_TRUE(p->fadeInMotion()) << "the fade plays";
    EXPECT_EQ(ended, 0) << "not before the fade ends";
    step(40);
    EXPECT_EQ(ended, 1);
}

// The backdrop stands at the screen's top-left corner and the title inside it, both on the content's bottom
// layer under the tabs and rows; the title is not covered by the hero picture.
TEST_F(PanelCarnivalBonusTest, TheBackdropAndTitleLieOnTheBottomLayerAtTheCorner) {
    auto p = open({});
    const auto& content = p->carnivalContent();
    auto under = [&](const gpu::DisplayObject* o, const gpu::DisplayObject* layer) {
        for (; o; o = o->parent())
            if (o == layer) return true;
        return false;
    };
    const auto backdrop = drawnPicturesNamed(*p, "bonus_activity_txt_bg", p.get());
    ASSERT_EQ(backdrop.size(), 1u);
    EXPECT_DOUBLE_EQ(backdrop[0].box.x, 0);
    EXPECT_DOUBLE_EQ(backdrop[0].box.y, 0);
    const auto title = drawnPicturesNamed(*p, "carnival_title_txt", p.get());
    ASSERT_EQ(title.size(), 1u);
    for (const auto* o : {backdrop[0].object, title[0].object})
        EXPECT_TRUE(under(o, content->panelBottomLayer().get()));
    const auto* hero = content->pictureHolder(0).get();
    const auto* layer = content->panelBottomLayer().get();
    int heroAt = -1, titleAt = -1;
    for (int i = 0; i < layer->numChildren(); ++i) {
        if (under(hero, layer->getChildAt(i).get())) heroAt = i;
        if (under(title[0].object, layer->getChildAt(i).get())) titleAt = i;
    }
    EXPECT_GT(titleAt, heroAt) << "the title over the hero picture";
}
