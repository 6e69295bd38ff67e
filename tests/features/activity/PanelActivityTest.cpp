// The activity hub headless: the panel made by the UI root on a small common atlas, its tabs with their marks
// and times left, each pane filled as the hub module fills it and read back from a frame, a refresh that
// redraws one row's state, the events the rows and buttons raise with their records, each pane's picture and the
// notice page on the classic overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "ActivityScreenFixture.h"

#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "display/texture/ImageWrapper.h"
#include "features/activity/hub/PanelActivity.h"
#include "platform/overlay/Sprite.h"
#include "platform/overlay/Tasks.h"
#include "support/DrawnPictures.h"
#include "support/HeadlessGl.h"
#include "support/Pixels.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

constexpr uint32_t ROW_BLUE = 0x2040FFFF, BUTTON_RED = 0xFF2020FF, CASH_GOLD = 0xFFC000FF;
constexpr uint32_t BAND_CYAN = 0x20E0E0FF, BAND_NAVY = 0x202890FF;

ActivityTabUiDataPtr tab(const char* id, int32_t state, int32_t minutes, bool selected = false) {
    auto t = std::make_shared<ActivityTabUiData>();
    t->id = id, t->name = std::string("活动") + id, t->state = state, t->lastTime = minutes, t->isSelected = selected;
    return t;
}

ActivityCumulativeUiDataPtr grade(int32_t cur, int32_t target, bool received, bool consume = false) {
    auto g = std::make_shared<ActivityCumulativeUiData>();
    g->id = std::to_string(target), g->curCumulative = cur, g->targetCumulative = target, g->isReceive = received;
    g->isConsume = consume;
    return g;
}

// Every text a field under o shows.
void textsUnder(const gpu::DisplayObject& o, std::vector<std::string>& out) {
    if (auto* t = dynamic_cast<const UITextField*>(&o); t && t->text() && !t->text()->empty()) out.push_back(*t->text());
    if (auto* c = dynamic_cast<const gpu::DisplayObjectContainer*>(&o))
        for (int i = 0; i < c->numChildren(); ++i) textsUnder(*c->getChildAt(i), out);
}

FundUiDataPtr fundRow(int32_t level, int32_t state) {
    auto r = std::make_shared<FundUiData>();
    r->id = std::to_string(level), r->level = level, r->state = state;
    r->name = std::to_string(level) + "级基金", r->description = "等级达到" + std::to_string(level) + "级可领取";
    r->receiveCash = std::make_shared<RewardUiData>();
    r->receiveCash->type = 200;
    return r;
}

class PanelActivityTest : public ActivityScreenFixture<PanelActivity> {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        std::vector<Region> common = {{"bonus_activity_txt_bg", 8, 8}, {"activity_title_txt", 8, 8},
                                      {"activity_new", 8, 8}, {"activity_recommend", 8, 8},
                                      {"select_hero", 36, 36}, {"scroll_arrow_top", 30, 36},
                                      {"scroll_arrow_bottom", 30, 36}};
        addButtonSkins(common, {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0",
                                "tab_bg_grid9_0", "tab_select_bg_grid9_0", "tab_bg_disabled_grid9_0"},
                       BUTTON_RED);
        addButtonSkins(common, {"button_common_yellow_grid9_0", "button_highlight_yellow_grid9_0"}, CASH_GOLD);
        // The row frame is a vertical three-slice at its pieces' own width.
        for (int i = 1; i <= 3; ++i) common.push_back({"activity_blue_grid9_0" + std::to_string(i), 585, 4, ROW_BLUE});
        for (int i = 1; i <= 9; ++i) common.push_back({"gray_white_grid9_0" + std::to_string(i), 4, 4});
        // The dates' faint panel in the art's shape: corners 10, a middle column 330 wide (the art's is 340), a
        // middle row 8 high.
        for (int i = 1; i <= 9; ++i)
            common.push_back({"white_center_grid9" + std::to_string(i), (i - 1) % 3 == 1 ? 330 : 10, (i - 1) / 3 == 1 ? 8 : 10});
        common.push_back({"cash_icon", 30, 30});
        common.push_back({"line_blue_shadow_grid9", 4, 4, BAND_CYAN});
        common.push_back({"line_deep_blue_shadow_grid9", 4, 4, BAND_NAVY});
        ASSERT_NO_FATAL_FAILURE(open(IPanelActivity::ID, common));
    }
    void build() {
        panel->loadTextuer();
        for (int i = 0; i < 20 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
        step(3);
    }
    image::Bitmap frame(gpu::Engine& engine) {
        step(5);
        engine.renderer().renderStage(engine.stage());
        return engine.renderer().readBackBuffer();
    }
    ActivityContent& content() { return *panel->activityContent(); }
    ActivityPane& paneOf(int32_t kind) { return *content().pane(kind); }
};

}  // namespace

TEST_F(PanelActivityTest, TabsGivenBeforeTheBuildShowTheirMarksAndTimesLeft) {
    panel->setActivityTab({tab("a", 0, 59, true), tab("b", 1, 1500), tab("c", 2, 0), tab("d", -1, -5)});
    build();
    auto rows = content().tabRows();
    ASSERT_EQ(rows.size(), 4u);
    struct Case {
        const char* mark;
        std::vector<std::string> texts;
    } cases[] = {{"activity_new", {"活动a", "剩余59分钟"}},
                 {"activity_recommend", {"活动b", "剩余1天1小时"}},
                 {"", {"活动c"}},
                 {"", {"活动d"}}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->mark(), cases[i].mark) << i;
        EXPECT_EQ(rows[i]->texts(), cases[i].texts) << i;
        ASSERT_TRUE(rows[i]->nameText());
        EXPECT_DOUBLE_EQ(rows[i]->nameText()->skewX(), 0.15) << "the tab's name leans " << i;
    }
    content().onTabClick(rows[2]);
    ASSERT_EQ(eventIds(), (std::vector<std::string>{IPanelActivity::EVENT_PANEL_ACTIVITY_CHANGE_TAB_CLICK}));
    auto e = std::dynamic_pointer_cast<ActivityTabEvent>(events.got.back());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->data, rows[2]->record()) << "the very record of the row";
}

// A long tab list builds the rows that fill the column (six of 109 in 547) and each later one as it scrolls in.
TEST_F(PanelActivityTest, TheTabColumnBuildsTheRowsInViewFirstAndTheRestAsTheyScrollIn) {
    std::vector<ActivityTabUiDataPtr> tabs;
    for (const char* id : {"a", "b", "c", "d", "e", "f", "g", "h"}) tabs.push_back(tab(id, 2, 0, tabs.empty()));
    panel->setActivityTab(tabs);
    build();
    step(10);
    EXPECT_EQ(content().tabRows().size(), 6u) << "the rows out of view wait until they scroll in";
    ASSERT_TRUE(content().tabList());
    content().tabList()->setY(-2.0 * ActivityTabItem::HEIGHT);
    const auto rows = content().tabRows();
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows.back()->record()->id, "h");
}

// Six tabs overflow the column of five: its up arrow stands just above the tabs, never over the first tab's time
// left, whatever the arrow's height.
TEST_F(PanelActivityTest, TheTabColumnsArrowsStandOutsideItsTabs) {
    panel->setActivityTab({tab("a", 0, 59, true), tab("b", 0, 60), tab("c", 0, 61), tab("d", 0, 62), tab("e", 0, 63),
                           tab("f", 0, 64)});
    build();
    const auto rows = content().tabRows();
    ASSERT_GE(rows.size(), 5u);
    const auto up = content().textureOf("scroll_arrow_top"), down = content().textureOf("scroll_arrow_bottom");
    ASSERT_TRUE(up && down);
    std::vector<const gpu::Image*> ups, downs;
    std::function<void(const gpu::DisplayObject&)> walk = [&](const gpu::DisplayObject& o) {
        if (auto* i = dynamic_cast<const gpu::Image*>(&o); i && i->visible()) {
            if (i->texture() == up) ups.push_back(i);
            if (i->texture() == down) downs.push_back(i);
        }
        if (auto* c = dynamic_cast<const gpu::DisplayObjectContainer*>(&o))
            for (int k = 0; k < c->numChildren(); ++k) walk(*c->getChildAt(k));
    };
    walk(*panel);
    ASSERT_EQ(ups.size(), 1u);
    ASSERT_EQ(downs.size(), 1u) << "the down arrow goes with it";
    const auto first = rows.front()->getBounds(nullptr), arrowUp = ups[0]->getBounds(nullptr);
    EXPECT_LE(arrowUp.y + arrowUp.height, first.y) << "the up arrow reaches into the first tab";
    // Both centred on the 278 wide column, which starts 10 from the screen's left edge.
    for (const auto* a : {ups[0], downs[0]}) {
        const auto box = a->getBounds(nullptr);
        EXPECT_NEAR(box.x + box.width / 2, 10 + 278 / 2.0, 0.5);
    }
}

TEST_F(PanelActivityTest, EachPaneDrawsItsRowsOrItsButton) {
    auto engine = headlessEngine(1280, 720);
    engine->stage().setColor(0x000000);
    engine->stage().addChild(panel);
    build();
    using P = IPanelActivity;
    struct Case {
        const char* what;
        int32_t kind;
        std::function<void(ActivityPane&)> fill;
        uint32_t expect;  // the colour at the first row's background or the pane's button
        int x, y;  // -1: the pane's own button
    } cases[] = {
        {"top-up grades", P::ACTIVITY_TYPE_CUMULATIVE_TOPUP,
         [](ActivityPane& p) { p.showCumulativeList({grade(50, 60, false), grade(400, 300, false)}); }, ROW_BLUE, 500, 330},
        {"spending grades", P::ACTIVITY_TYPE_CUMULATIVE_CONSUM,
         [](ActivityPane& p) { p.showCumulativeList({grade(50, 60, false, true)}); }, ROW_BLUE, 500, 330},
        {"fund: the buy button", P::ACTIVITY_TYPE_FUND,
         [](ActivityPane& p) {
             auto r = std::make_shared<FundUiData>();
             r->id = "5", r->level = 5, r->state = FundUiData::STATE_CAN_RECEIVE;
             p.setBuyState(P::FUND_BUY_STATE_CAN, 0, 0);
             p.showFundList({r});
         },
         CASH_GOLD, -1, -1},
        {"training rows", P::ACTIVITY_TYPE_TRAIN,
         [](ActivityPane& p) {
             auto r = std::make_shared<TrainUiData>();
             r->id = "p1", r->curCash = 1, r->targetCash = 3;
             p.showTrainList({r});
         },
         ROW_BLUE, 500, 330},
        {"level rows", P::ACTIVITY_TYPE_LEVEL,
         [](ActivityPane& p) {
             auto r = std::make_shared<ActivityCommonUiData>();
             r->id = "lv5", r->curCondition = 5, r->targetCondition = 5;
             p.showBonusList({r});
         },
         ROW_BLUE, 500, 330},
        {"first top-up: the top-up button", P::ACTIVITY_TYPE_FIRSTTOPUP, [](ActivityPane& p) { p.state(2); }, CASH_GOLD, -1, -1},
        {"dungeon bonus: the go button", P::ACTIVITY_TYPE_BATTLE,
         [](ActivityPane& p) { p.setActivityInfo("desc", "s", "e", ""); }, BUTTON_RED, -1, -1},
        {"cash sign-in: the top-up button", P::ACTIVITY_TYPE_CASH_SIGN, [](ActivityPane& p) { p.state(2); }, CASH_GOLD, -1, -1},
    };
    for (const auto& c : cases) {
        panel->showActivityPanel(c.kind);
        c.fill(paneOf(c.kind));
        const auto bmp = frame(*engine);
        const uint32_t rgb = c.expect >> 8;
        int x = c.x, y = c.y;
        if (c.x < 0) {
            // The pane's own button, where the stage shows it.
            auto button = paneOf(c.kind).headerButton();
            ASSERT_TRUE(button) << c.what;
            const auto box = button->skinLayer()->getBounds(nullptr);
            x = int(box.x + 12), y = int(box.y + box.height / 2);
        }
        // The button's skin may be drawn dimmed: its colour, scaled.
        const Rgb want{int((rgb >> 16) & 255), int((rgb >> 8) & 255), int(rgb & 255)};
        const Rgb got = at(bmp, x, y);
        const double k = double(got.r) / want.r;
        EXPECT_TRUE(k > 0.5 && near(got, {int(want.r * k), int(want.g * k), int(want.b * k)}, 12))
            << c.what << ": " << got.r << "," << got.g << "," << got.b;
    }
    // A kind without a pane leaves the detail area empty.
    panel->showActivityPanel(-1);
    const auto empty = frame(*engine);
    EXPECT_FALSE(near(at(empty, 500, 330), {0x20, 0x40, 0xFF}, 12)) << "no pane";
    EXPECT_EQ(content().pane(-1), nullptr);
}

// A long time left stays on the screen: the field ends at its place and grows to the left.
// The dungeon bonus and the extra shop stand on the blue band at the top and the deep band under the title.
TEST_F(PanelActivityTest, TheBattleAndShopPanesStandOnTheirTwoBands) {
    auto engine = headlessEngine(1280, 720);
    engine->stage().setColor(0x000000);
    engine->stage().addChild(panel);
    build();
    using P = IPanelActivity;
    for (int32_t kind : {P::ACTIVITY_TYPE_BATTLE, P::ACTIVITY_TYPE_OPEN_SHOP}) {
        SCOPED_TRACE(kind);
        panel->showActivityPanel(kind);
        paneOf(kind).setActivityInfo("", "", "", "");
        const auto bmp = frame(*engine);
        const gpu::Point origin = paneOf(kind).panelBottomLayer()->localToGlobal({0, 0});
        for (auto [y, color] : {std::pair<int, uint32_t>{30, BAND_CYAN}, {100, BAND_NAVY}}) {
            const Rgb want{int(color >> 24), int((color >> 16) & 255), int((color >> 8) & 255)};
            for (int x : {20, 860})
            {
                // Under the detail frame's veil: the band's colour, scaled.
                const Rgb got = at(bmp, int(origin.x) + x, int(origin.y) + y);
                const double k = double(got.b) / want.b;
                EXPECT_TRUE(k > 0.4 && near(got, {int(want.r * k), int(want.g * k), int(want.b * k)}, 10))
                    << x << "," << y << ": " << got.r << "," << got.g << "," << got.b;
            }
        }
    }
}

// The dungeon bonus and the extra shop: each text in its field, at its place, in its size and colour. The dates
// and the time left end at one right edge however long they are; the introduction wraps and is cut at two lines.
TEST_F(PanelActivityTest, TheBattleAndShopPanesLayEachTextOutInItsField) {
    build();
    using P = IPanelActivity;
    const std::string intro(200, 'x');  // far more than two lines of 460
    auto& t = StringTableManager::instance();
    for (int32_t kind : {P::ACTIVITY_TYPE_BATTLE, P::ACTIVITY_TYPE_OPEN_SHOP}) {
        SCOPED_TRACE(kind);
        panel->showActivityPanel(kind);
        auto& pane = paneOf(kind);
        pane.title("限时副本");
        pane.setActivityInfo(intro, "2017/7/10 00:00", "2099/12/31 23:59", "");
        pane.lastTime(1500);
        const auto& f = pane.scheduleFields();
        enum Anchor { LEFT, RIGHT };
        const struct {
            const char* what;
            std::shared_ptr<UITextField> field;
            std::string text;
            int32_t size;
            ColorSet color;
            Anchor anchor;
            double at;  // the left edge or the right end
        } cases[] = {
            {"title", f.title, "限时副本", 24, ColorUtil::homeYellow(), LEFT, 20},
            {"time left", f.last, t.getValue("UI_ACTIVITY_LAST_TIME_TXT") + "  1天1小时", 20, ColorUtil::green(), RIGHT, 850},
            {"introduction", f.intro, intro, 20, ColorUtil::tips(), LEFT, 20},
            {"open label", f.openLabel, t.getValue("UI_ACTIVITY_OPEN_TIME_TXT"), 20, ColorUtil::white(), LEFT, 520},
            {"end label", f.endLabel, t.getValue("UI_ACTIVITY_END_TIME_TXT"), 20, ColorUtil::white(), LEFT, 520},
            {"open time", f.open, "2017/7/10 00:00", 20, ColorUtil::yellow(), RIGHT, 850},
            {"end time", f.end, "2099/12/31 23:59", 20, ColorUtil::yellow(), RIGHT, 850},
        };
        for (const auto& c : cases) {
            ASSERT_TRUE(c.field) << c.what;
            EXPECT_EQ(c.field->text().value_or(""), c.text) << c.what;
            EXPECT_EQ(c.field->fontSize(), c.size) << c.what;
            EXPECT_EQ(c.field->color(), c.color) << c.what;
            const double at = c.anchor == LEFT ? c.field->x() : c.field->x() + c.field->width();
            EXPECT_NEAR(at, c.at, 1) << c.what;
        }
        // The title and the time left share the band above the first rule; each value stands on its label's line.
        EXPECT_LT(f.title->y() + f.title->height(), 60);
        EXPECT_LT(f.last->y() + f.last->height(), 60);
        EXPECT_EQ(f.open->y(), f.openLabel->y());
        EXPECT_EQ(f.end->y(), f.endLabel->y());
        EXPECT_GT(f.endLabel->y(), f.openLabel->y());
        EXPECT_EQ(f.intro->multilineW(), 460);
        EXPECT_EQ(f.intro->leading(), 7);
        EXPECT_EQ(f.intro->maxHeight(), 60);
        EXPECT_LE(f.intro->height(), 60) << "cut at two lines";
        EXPECT_LE(f.intro->width(), 461);
        EXPECT_LT(f.intro->x() + f.intro->width(), f.openLabel->x()) << "the introduction keeps left of the dates";
        // The faint slanted panel behind the dates, of its own width.
        const auto& panel = pane.datePanel();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->sizeH(), 77);
        EXPECT_EQ(panel->sizeW(), 350) << "its pictures' own width";
        EXPECT_DOUBLE_EQ(panel->alpha(), 0.07);
        EXPECT_DOUBLE_EQ(panel->skewX(), 0.2618);
        for (const auto& label : {f.openLabel, f.endLabel, f.open, f.end}) {
            EXPECT_GE(label->y(), panel->y());
            EXPECT_LE(label->y() + label->height(), panel->y() + 77);
            EXPECT_GE(label->x(), panel->x());
            EXPECT_LE(label->x() + label->width(), panel->x() + panel->sizeW() + 20);  // the slant's reach
        }
        // The go button: 280 x 84, centred on the frame near the pane's foot, below the picture's top.
        ASSERT_TRUE(pane.headerButton());
        const auto box = pane.headerButton()->skinLayer()->getBounds(nullptr);
        const auto origin = pane.panelBottomLayer()->localToGlobal({0, 0});
        EXPECT_NEAR(box.width, 280, 1);
        EXPECT_NEAR(box.x - origin.x + box.width / 2, 6 + 873 / 2.0, 1.5);
        EXPECT_GT(box.y - origin.y, 400);
        // Nothing shows the dates as one line with their labels any more.
        for (const auto& s : pane.headerTexts()) EXPECT_EQ(s.find(t.getValue("UI_ACTIVITY_OPEN_TIME_TXT") + "2017"), std::string::npos) << s;
    }
}

// The cash sign-in: the amount, the line under it and the foot hint in one column, the gift's cards 165 apart
// from x 150 (a missing record keeps its place), and the long top-up button.
TEST_F(PanelActivityTest, TheCashSignInShowsItsThreeLinesAndItsGiftRow) {
    build();
    auto& pane = paneOf(IPanelActivity::ACTIVITY_TYPE_CASH_SIGN);
    auto reward = [](const char* id) {
        auto r = std::make_shared<RewardUiData>();
        r->type = 100, r->curAmount = 5, r->id = id;
        return r;
    };
    pane.inpourCash(60);
    pane.bonusList({reward("a"), nullptr, reward("c")});
    pane.state(2);
    auto& t = StringTableManager::instance();
    const auto& texts = pane.headerTexts();
    for (const std::string& s : {StringTableManager::replaceString2(t.getValue("UI_ACTIVITY_CASH_SIGN_INPOUR01"), "$num", 60),
                                 t.getValue("UI_ACTIVITY_CASH_SIGN_INPOUR02"), t.getValue("UI_ACTIVITY_CASH_SIGN_TIPS")}) {
        EXPECT_FALSE(s.empty());
        EXPECT_NE(std::find(texts.begin(), texts.end(), s), texts.end()) << s;
    }
    const auto& cards = pane.headerCards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->x(), 150);
    EXPECT_EQ(cards[1]->x(), 150 + 2 * 165);
    ASSERT_TRUE(pane.headerButton());
    EXPECT_NEAR(pane.headerButton()->skinLayer()->getBounds(nullptr).width, 385, 1);
    // The top-up button stands on the pane's top layer, over the gift's picture in its dynamic layer.
    bool onTop = false;
    for (auto* o = pane.headerButton()->skinLayer()->parent(); o && !onTop; o = o->parent())
        onTop = o == pane.panelTopLayer().get();
    EXPECT_TRUE(onTop);
}

// The first top-up pane: its picture shows the gift, so its cards stay undrawn at their places (114 apart from
// x 70, at y 328) with only their touch areas, a hero fragment given as its hero; its buttons are 385 wide.
TEST_F(PanelActivityTest, TheFirstTopUpPaneKeepsItsCardsUndrawnAtTheirPlacesAndItsLongButtons) {
    build();
    auto& pane = paneOf(IPanelActivity::ACTIVITY_TYPE_FIRSTTOPUP);
    auto reward = [](int32_t type) {
        auto r = std::make_shared<RewardUiData>();
        r->type = type, r->curAmount = r->designAmount = 1, r->rewardDataID = "i001", r->tipsDes = "说明";
        return r;
    };
    auto fragment = reward(401);
    pane.bonusList({fragment, reward(601)});
    for (int32_t state : {1, 2}) {
        SCOPED_TRACE(state);
        pane.state(state);
        ASSERT_TRUE(pane.headerButton());
        EXPECT_NEAR(pane.headerButton()->skinLayer()->getBounds(nullptr).width, 385, 1);
    }
    const auto& cards = pane.headerCards();
    ASSERT_EQ(cards.size(), 2u);
    for (size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cards[i]->x(), 70 + 114.0 * double(i));
        EXPECT_EQ(cards[i]->y(), 328);
        ASSERT_TRUE(cards[i]->touchArea());
        EXPECT_TRUE(cards[i]->touchArea()->visible() && parentsShown(*cards[i]->touchArea())) << "a press finds it";
        for (auto l : {GpuLayerDisplayBase::Bottom, GpuLayerDisplayBase::Item, GpuLayerDisplayBase::Text})
            EXPECT_FALSE(parentsShown(*cards[i]->layer(l))) << "layer " << l << " is drawn";
    }
    auto shown = std::dynamic_pointer_cast<RewardUiData>(cards[0]->uiData());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->type, 400) << "the fragment shows as its hero";
    EXPECT_EQ(fragment->type, 401) << "the record given stays as it was";
}

// The cash sign-in's state area: the top-up button, the claim button (which the hub never asks for, but which
// raises its own event), the received text, or nothing.
TEST_F(PanelActivityTest, TheCashSignInsStateAreaDrawsEachState) {
    auto engine = headlessEngine(1280, 720);
    engine->stage().addChild(panel);
    build();
    using P = IPanelActivity;
    panel->showActivityPanel(P::ACTIVITY_TYPE_CASH_SIGN);
    auto& pane = paneOf(P::ACTIVITY_TYPE_CASH_SIGN);
    auto& t = StringTableManager::instance();
    const struct {
        int32_t state;
        std::string shown;     // the button's label or the text, "" for nothing
        const char* event;     // the button's event, none for a text
    } cases[] = {
        {2, t.getValue("UI_ACTIVITY_FIRST_TOPUP_BTN"), P::EVENT_PANEL_ACTIVITY_CASH_SIGN_TOPUP_BTN_CLICK},
        {1, t.getValue("UI_LOGIN_BONUS_RECEIVE_BTN"), P::EVENT_PANEL_ACTIVITY_CASH_SIGN_RECEIVE_BTN_CLICK},
        {0, t.getValue("UI_BONUS_RECEIVED"), nullptr},
        {7, "", nullptr},
    };
    const std::vector<std::string> lines = {
        StringTableManager::replaceString2(t.getValue("UI_ACTIVITY_CASH_SIGN_INPOUR01"), "$num", 0),
        t.getValue("UI_ACTIVITY_CASH_SIGN_INPOUR02"), t.getValue("UI_ACTIVITY_CASH_SIGN_TIPS")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        events.got.clear();
        pane.state(c.state);
        step(2);
        std::vector<std::string> rest(pane.headerTexts().begin(), pane.headerTexts().end());
        rest.erase(std::remove_if(rest.begin(), rest.end(),
                                  [&](const std::string& s) { return std::find(lines.begin(), lines.end(), s) != lines.end(); }),
                   rest.end());
        EXPECT_EQ(rest, c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown});
        EXPECT_EQ(bool(pane.headerButton()), c.event != nullptr);
        if (!pane.headerButton()) continue;
        const auto box = pane.headerButton()->skinLayer()->getBounds(nullptr);
        EXPECT_NEAR(box.width, 385, 1);
        auto& touch = engine->touchProcessor();
        touch.touch(0, gpu::TouchPhase::BEGAN, box.x + box.width / 2, box.y + box.height / 2);
        step(2);
        touch.touch(0, gpu::TouchPhase::ENDED, box.x + box.width / 2, box.y + box.height / 2);
        step(2);
        EXPECT_EQ(eventIds(), (std::vector<std::string>{c.event}));
        step(20);  // past the button's lock
    }
}

TEST(FundScrollTest, TheFirstLevelToClaimOrReachStandsAtTheTopWithinTheList) {
    auto rows = [](std::initializer_list<int32_t> states) {
        std::vector<FundUiDataPtr> out;
        for (int32_t s : states) {
            auto r = std::make_shared<FundUiData>();
            r->state = s;
            out.push_back(r);
        }
        return out;
    };
    constexpr int32_t C = FundUiData::STATE_RECEIVE, R = FundUiData::STATE_CAN_RECEIVE,
                      A = FundUiData::STATE_NOT_CAN_RECEIVE, N = FundUiData::STATE_NOT_BUY_RECEIVE;
    const struct {
        const char* what;
        std::vector<FundUiDataPtr> rows;
        double offset;
    } cases[] = {
        {"claimable second row", rows({C, R, A, A, A, A}), -112},
        {"still to reach after two claimed", rows({C, C, A, A, A, A}), -224},
        {"near the end: the last row at the bottom", rows({C, C, C, C, C, A}), -(112 * 6 - 350)},
        {"all claimed: the top", rows({C, C, C, C}), 0},
        {"not bought: the top", rows({N, N, N, N, N}), 0},
        {"a short list never scrolls", rows({C, C, R}), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ActivityPane::fundScrollOffset(c.rows, 112, 350), c.offset) << c.what;
}

// The fund's list: 112-high rows of 600 in a 600 x 350 view, opened with the first level to claim or to reach at
// the top as far as the list reaches.
TEST_F(PanelActivityTest, TheFundListOpensOnItsFirstOpenLevelInItsOwnView) {
    build();
    using P = IPanelActivity;
    auto& pane = paneOf(P::ACTIVITY_TYPE_FUND);
    constexpr int32_t C = FundUiData::STATE_RECEIVE, R = FundUiData::STATE_CAN_RECEIVE,
                      A = FundUiData::STATE_NOT_CAN_RECEIVE, N = FundUiData::STATE_NOT_BUY_RECEIVE;
    const struct {
        const char* what;
        std::vector<int32_t> states;
        double offset;
    } cases[] = {
        {"k 3 of 6: as far as the last row reaches", {C, C, C, A, A, A}, -(112 * 6 - 350)},
        {"k 1 of 6", {C, R, A, A, A, A}, -112},
        {"k 2 of 10", {C, C, R, A, A, A, A, A, A, A}, -224},
        {"eight of ten claimed: the end", {C, C, C, C, C, C, C, C, A, A}, -(112 * 10 - 350)},
        {"three rows fit", {C, C, R}, 0},
        {"all claimed", {C, C, C, C, C}, 0},
        {"not bought", {N, N, N, N, N}, 0},
    };
    for (const auto& c : cases) {
        std::vector<FundUiDataPtr> rows;
        for (size_t i = 0; i < c.states.size(); ++i) rows.push_back(fundRow(int32_t(5 * (i + 1)), c.states[i]));
        pane.showFundList(rows);
        EXPECT_EQ(pane.listOffset(), c.offset) << c.what;
        ASSERT_TRUE(pane.list() && pane.listView()) << c.what;
        EXPECT_EQ(pane.list()->itemWidth, 600) << c.what;
        EXPECT_EQ(pane.list()->itemHeight, 112) << c.what;
        const auto window = pane.listView()->getBounds(pane.listView().get());
        EXPECT_EQ(window.width, 600) << c.what;
        EXPECT_EQ(window.height, 350) << c.what;
    }
}

// A fund level's row: the cash card at the left, the faint band beside it to the row's end, the name and the
// description on the band, and the state area with its 175-wide button inside the row.
TEST_F(PanelActivityTest, AFundLevelRowStandsBesideItsCardWithItsStateInside) {
    build();
    using P = IPanelActivity;
    panel->showActivityPanel(P::ACTIVITY_TYPE_FUND);
    auto& pane = paneOf(P::ACTIVITY_TYPE_FUND);
    pane.showFundList({fundRow(5, FundUiData::STATE_CAN_RECEIVE), fundRow(10, FundUiData::STATE_RECEIVE),
                       fundRow(20, FundUiData::STATE_NOT_BUY_RECEIVE)});
    step(10);
    auto rows = pane.rows();
    ASSERT_EQ(rows.size(), 3u);
    auto& t = StringTableManager::instance();
    const struct {
        std::string state;
        bool button, mark;
    } cases[] = {{t.getValue("UI_LOGIN_BONUS_RECEIVE_BTN"), true, false},
                 {t.getValue("UI_FUND_ALREADY_RECEIVE"), false, true},
                 {t.getValue("UI_FUND_STATE_NOT_BUY_RECEIVE"), false, false}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& row = *rows[i];
        EXPECT_EQ(row.y(), 112.0 * double(i));
        auto band = std::dynamic_pointer_cast<UIGrid3Manager>(row.band());
        ASSERT_TRUE(band);
        EXPECT_EQ(band->sizeW(), 506);
        EXPECT_EQ(band->sizeH(), 106);
        EXPECT_DOUBLE_EQ(band->alpha(), 0.2);
        EXPECT_EQ(band->x() + 506, 600) << "the band ends at the row's end";
        ASSERT_EQ(row.cards().size(), 1u);
        EXPECT_EQ(row.cards()[0]->x(), 0);
        EXPECT_LE(row.cards()[0]->x() + 90, band->x()) << "the card's place is left free";
        ASSERT_EQ(row.fields().size(), 2u);
        const auto& name = row.fields()[0];
        const auto& description = row.fields()[1];
        EXPECT_EQ(name->fontSize(), 24);
        EXPECT_EQ(name->color(), ColorUtil::yellow());
        EXPECT_EQ(description->fontSize(), 20);
        EXPECT_EQ(description->color(), ColorUtil::tips());
        EXPECT_GT(name->x(), band->x());
        EXPECT_GT(description->y(), name->y() + name->height() - 1) << "the description under the name";
        EXPECT_EQ(row.stateText(), cases[i].state);
        EXPECT_EQ(bool(row.button()), cases[i].button);
        EXPECT_EQ(bool(row.stateMark()), cases[i].mark);
        if (row.button()) {
            const auto box = row.button()->skinLayer()->getBounds(nullptr);
            const auto origin = row.panelBottomLayer()->localToGlobal({0, 0});
            EXPECT_NEAR(box.width, 175, 1);
            EXPECT_LE(box.x - origin.x + box.width, 600);
            EXPECT_GE(box.y - origin.y, 0);
            EXPECT_LE(box.y - origin.y + 84, 112);
            EXPECT_GT(box.x - origin.x, description->x() + description->width()) << "right of the texts";
        }
    }
}

TEST_F(PanelActivityTest, TheFundsVipStateShowsTheCurrentLevelUnderTheList) {
    build();
    using P = IPanelActivity;
    auto& pane = paneOf(P::ACTIVITY_TYPE_FUND);
    pane.setBuyState(P::FUND_BUY_STATE_VIP, 3, 0);
    pane.showFundList({fundRow(5, FundUiData::STATE_NOT_BUY_RECEIVE)});
    const auto& texts = pane.headerTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), StringTableManager::instance().getValue("UI_FUND_CUR_VIP") + "3"), texts.end());
    ASSERT_TRUE(pane.headerButton());
    const auto box = pane.headerButton()->skinLayer()->getBounds(nullptr);
    const auto origin = pane.panelBottomLayer()->localToGlobal({0, 0});
    EXPECT_NEAR(box.width, 260, 1);
    const auto list = pane.listView()->getBounds(nullptr);
    EXPECT_GE(box.y, list.y + list.height) << "the buy area stands under the list";
    EXPECT_LE(box.y - origin.y + 84, 575) << "inside the detail area";
}

TEST_F(PanelActivityTest, TheTimeLeftEndsAtItsPlaceHoweverLongItIs) {
    build();
    using P = IPanelActivity;
    const struct {
        int32_t kind;
        double end;
    } cases[] = {{P::ACTIVITY_TYPE_BATTLE, 850}, {P::ACTIVITY_TYPE_OPEN_SHOP, 850}, {P::ACTIVITY_TYPE_TRAIN, 930}};
    for (const auto& c : cases) {
        auto& pane = paneOf(c.kind);
        pane.setActivityInfo("介绍", "2017/7/10 00:00", "2099/12/31 23:59", "");
        for (const int32_t minutes : {5, 30120 * 1440 + 21 * 60}) {
            pane.lastTime(minutes);
            const auto& field = pane.lastTimeField();
            ASSERT_TRUE(field) << c.kind;
            EXPECT_NEAR(field->x() + field->width(), c.end, 1) << c.kind << " " << minutes << ": " << *field->text();
        }
    }
}

TEST_F(PanelActivityTest, AClaimRaisesTheRowsRecordAndARefreshRedrawsItsStateAlone) {
    auto engine = headlessEngine(1280, 720);
    engine->stage().addChild(panel);
    build();
    panel->showActivityPanel(IPanelActivity::ACTIVITY_TYPE_CUMULATIVE_TOPUP);
    auto reached = grade(400, 300, false);
    paneOf(IPanelActivity::ACTIVITY_TYPE_CUMULATIVE_TOPUP).showCumulativeList({grade(50, 60, false), reached, grade(0, 900, true)});
    step(10);
    auto rows = paneOf(IPanelActivity::ACTIVITY_TYPE_CUMULATIVE_TOPUP).rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->stateText(), "去充值");
    EXPECT_EQ(rows[1]->stateText(), "领取");
    EXPECT_EQ(rows[2]->stateText(), "已领取");
    ASSERT_TRUE(rows[1]->button());
    const auto box = rows[1]->button()->skinLayer()->getBounds(nullptr);
    auto& touch = engine->touchProcessor();
    touch.touch(0, gpu::TouchPhase::BEGAN, box.x + box.width / 2, box.y + box.height / 2);
    step(2);
    touch.touch(0, gpu::TouchPhase::ENDED, box.x + box.width / 2, box.y + box.height / 2);
    step(2);
    ASSERT_FALSE(events.got.empty());
    auto e = std::dynamic_pointer_cast<ActivityCumulativeEvent>(events.got.back());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getId(), IPanelActivity::EVENT_PANEL_ACTIVITY_CUMULATIVE_TOPUP_RECEIVE_BTN_CLICK);
    EXPECT_EQ(e->data, reached);
    reached->isReceive = true;
    paneOf(IPanelActivity::ACTIVITY_TYPE_CUMULATIVE_TOPUP).refreshCumulative(reached);
    EXPECT_EQ(rows[1]->stateText(), "已领取");
    EXPECT_EQ(rows[0]->stateText(), "去充值") << "the other rows stay";
    // The spending rows offer no top-up: an unreached grade's button is disabled.
    panel->showActivityPanel(IPanelActivity::ACTIVITY_TYPE_CUMULATIVE_CONSUM);
    paneOf(IPanelActivity::ACTIVITY_TYPE_CUMULATIVE_CONSUM).showCumulativeList({grade(50, 60, false, true)});
    step(10);
    auto spend = paneOf(IPanelActivity::ACTIVITY_TYPE_CUMULATIVE_CONSUM).rows();
    ASSERT_EQ(spend.size(), 1u);
    EXPECT_EQ(spend[0]->stateText(), "未达成");
    ASSERT_TRUE(spend[0]->button());
    EXPECT_FALSE(spend[0]->button()->enabled());
}

// Each grade-like row as the player sees it: the frame and the faint reward strip, the label with the cash icon
// 10 after it (cash grades and training only), the running total as a figure 40 after the label, red below
// the target and green from it, the target directly behind in green, and the unreached button; each list in
// its own view size under a header of texts, the level and stage-clear panes with none.
TEST_F(PanelActivityTest, EachGradeRowShowsItsHeaderStripAndStateInItsList) {
    build();
    using P = IPanelActivity;
    auto train = [](int32_t cur, int32_t target) {
        auto r = std::make_shared<TrainUiData>();
        r->id = "p1", r->condition = "培养一次", r->curCash = cur, r->targetCash = target;
        return r;
    };
    auto common = [](int32_t cur, int32_t target) {
        auto r = std::make_shared<ActivityCommonUiData>();
        r->id = "c1", r->condition = "达到等级", r->curCondition = cur, r->targetCondition = target;
        return r;
    };
    const struct Case {
        const char* what;
        int32_t kind;
        std::function<void(ActivityPane&, int32_t, int32_t)> fill;
        const char* label;
        bool cashIcon, unreachedEnabled, header;
        int32_t rowH, viewH;
    } cases[] = {
        {"top-up", P::ACTIVITY_TYPE_CUMULATIVE_TOPUP,
         [](ActivityPane& p, int32_t c, int32_t t) { p.showCumulativeList({grade(c, t, false)}); }, "累计充值", true,
         true, true, 165, 340},
        {"consume", P::ACTIVITY_TYPE_CUMULATIVE_CONSUM,
         [](ActivityPane& p, int32_t c, int32_t t) { p.showCumulativeList({grade(c, t, false, true)}); }, "累计消费",
         true, false, true, 165, 340},
        {"training", P::ACTIVITY_TYPE_TRAIN, [&](ActivityPane& p, int32_t c, int32_t t) { p.showTrainList({train(c, t)}); },
         "培养一次", true, false, true, 165, 342},
        {"level", P::ACTIVITY_TYPE_LEVEL, [&](ActivityPane& p, int32_t c, int32_t t) { p.showBonusList({common(c, t)}); },
         "达到等级", false, false, false, 175, 348},
        {"stage clear", P::ACTIVITY_TYPE_INSTANCE,
         [&](ActivityPane& p, int32_t c, int32_t t) { p.showBonusList({common(c, t)}); }, "达到等级", false, false, false,
         175, 348},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        panel->showActivityPanel(c.kind);
        auto& pane = paneOf(c.kind);
        pane.setActivityInfo("介绍", "2017/7/10 00:00", "2099/12/31 23:59", "");
        pane.lastTime(90);
        for (auto [cur, target] : {std::pair{50, 60}, {1500, 1000}}) {
            c.fill(pane, cur, target);
            step(10);
            ASSERT_TRUE(pane.list() && pane.listView());
            EXPECT_EQ(pane.list()->itemHeight, c.rowH);
            EXPECT_EQ(pane.list()->itemWidth, 620);
            EXPECT_EQ(pane.list()->outerWidth(), 620);
            EXPECT_EQ(pane.list()->outerHeight(), c.viewH);
            auto rows = pane.rows();
            ASSERT_EQ(rows.size(), 1u);
            const auto& row = *rows[0];
            ASSERT_TRUE(row.frame() && row.strip());
            EXPECT_EQ(row.frame()->sizeW(), 585);
            EXPECT_EQ(row.frame()->sizeH(), 191);
            EXPECT_EQ(row.strip()->sizeW(), 580);
            EXPECT_EQ(row.strip()->sizeH(), 70);
            EXPECT_DOUBLE_EQ(row.strip()->alpha(), 0.7);
            const auto& h = row.header();
            ASSERT_TRUE(h.label && h.current && h.target);
            EXPECT_EQ(*h.label->text(), c.label);
            EXPECT_EQ(h.label->fontSize(), 20);
            const double end = h.label->x() + h.label->width();
            EXPECT_EQ(bool(h.cashIcon), c.cashIcon);
            if (h.cashIcon) {
                EXPECT_NEAR(h.cashIcon->x(), end + 10, 0.5);
            }
            EXPECT_NEAR(h.current->x(), end + 40, 1);
            EXPECT_EQ(*h.current->text(), std::to_string(cur));
            EXPECT_EQ(h.current->color(), cur >= target ? ColorUtil::green() : ColorUtil::red());
            EXPECT_NEAR(h.target->x(), h.current->x() + h.current->width(), 1);
            EXPECT_EQ(*h.target->text(), "/" + std::to_string(target));
            EXPECT_EQ(h.target->color(), ColorUtil::green());
            ASSERT_TRUE(row.button());
            EXPECT_EQ(row.button()->width(), 180);
            if (cur >= target) {
                EXPECT_EQ(row.stateText(), "领取");
                EXPECT_TRUE(row.button()->enabled());
            } else {
                EXPECT_EQ(row.button()->enabled(), c.unreachedEnabled);
                EXPECT_EQ(row.stateText(), c.unreachedEnabled ? "去充值" : "未达成");
            }
        }
        const auto& f = pane.scheduleFields();
        if (!c.header) {
            EXPECT_TRUE(pane.headerTexts().empty()) << pane.headerTexts().front();
            continue;
        }
        ASSERT_TRUE(f.intro && f.openLabel && f.open && f.endLabel && f.end && pane.lastTimeField());
        EXPECT_EQ(f.intro->fontSize(), 20);
        EXPECT_EQ(f.intro->color(), ColorUtil::tips());
        EXPECT_EQ(f.intro->multilineW(), 480);
        EXPECT_EQ(*f.open->text(), "2017/7/10 00:00");
        EXPECT_EQ(f.open->color(), ColorUtil::yellow());
        EXPECT_NEAR(f.open->x(), f.openLabel->x() + f.openLabel->width(), 1);
        EXPECT_EQ(*f.end->text(), "2099/12/31 23:59");
        EXPECT_NEAR(f.end->x(), f.endLabel->x() + f.endLabel->width(), 1);
        EXPECT_EQ(*f.openLabel->text(), "开启时间：");
        EXPECT_EQ(*f.endLabel->text(), "结束时间：");
    }
}

// The level and stage-clear panes write their own type into each record they show, and a reached row's claim
// raises the event of that type with the very record.
TEST_F(PanelActivityTest, ALevelOrStageRowClaimsByThePanesOwnType) {
    auto engine = headlessEngine(1280, 720);
    engine->stage().addChild(panel);
    build();
    using P = IPanelActivity;
    for (auto [kind, event] : {std::pair{P::ACTIVITY_TYPE_LEVEL, P::EVENT_PANEL_ACTIVITY_LEVEL_RECEIVE_BTN_CLICK},
                               {P::ACTIVITY_TYPE_INSTANCE, P::EVENT_PANEL_ACTIVITY_INSTANCE_RECEIVE_BTN_CLICK}}) {
        SCOPED_TRACE(kind);
        events.got.clear();
        panel->showActivityPanel(kind);
        auto r = std::make_shared<ActivityCommonUiData>();
        r->id = "k1", r->curCondition = 1, r->targetCondition = 1;
        paneOf(kind).showBonusList({r});
        EXPECT_EQ(r->panelType, kind);
        step(10);
        auto rows = paneOf(kind).rows();
        ASSERT_EQ(rows.size(), 1u);
        ASSERT_TRUE(rows[0]->button());
        const auto box = rows[0]->button()->skinLayer()->getBounds(nullptr);
        auto& touch = engine->touchProcessor();
        touch.touch(0, gpu::TouchPhase::BEGAN, box.x + box.width / 2, box.y + box.height / 2);
        step(2);
        touch.touch(0, gpu::TouchPhase::ENDED, box.x + box.width / 2, box.y + box.height / 2);
        step(2);
        ASSERT_EQ(eventIds(), std::vector<std::string>{event});
        auto e = std::dynamic_pointer_cast<ActivityCommonEvent>(events.got.back());
        ASSERT_TRUE(e);
        EXPECT_EQ(e->data, r);
        step(40);  // past the button's lock
    }
}

// A grade list builds the rows its view needs first and the others as they scroll in; the fund's list builds
// every row at once.
TEST_F(PanelActivityTest, AGradeListBuildsItsRowsAsTheyComeIntoView) {
    build();
    using P = IPanelActivity;
    panel->showActivityPanel(P::ACTIVITY_TYPE_CUMULATIVE_TOPUP);
    auto& grades = paneOf(P::ACTIVITY_TYPE_CUMULATIVE_TOPUP);
    std::vector<ActivityCumulativeUiDataPtr> rows;
    for (int i = 1; i <= 8; ++i) rows.push_back(grade(0, 100 * i, false));
    grades.showCumulativeList(rows);
    step(10);
    EXPECT_EQ(grades.rows().size(), 3u) << "340 high at 165 a row";
    grades.list()->setY(-(8 * 165 - 340));
    step(2);
    EXPECT_EQ(grades.rows().size(), 8u);
    panel->showActivityPanel(P::ACTIVITY_TYPE_FUND);
    auto& fund = paneOf(P::ACTIVITY_TYPE_FUND);
    std::vector<FundUiDataPtr> levels;
    for (int i = 1; i <= 10; ++i) levels.push_back(fundRow(10 * i, FundUiData::STATE_NOT_BUY_RECEIVE));
    fund.showFundList(levels);
    step(10);
    EXPECT_EQ(fund.rows().size(), 10u);
}

TEST_F(PanelActivityTest, ShownAgainAfterACoverTheFirstTopUpPaneAsksToBeFilledAgain) {
    build();
    panel->showActivityPanel(IPanelActivity::ACTIVITY_TYPE_FIRSTTOPUP);
    content().show();
    EXPECT_TRUE(events.got.empty()) << "a pane was just asked for";
    content().hide();
    content().show();
    EXPECT_EQ(eventIds(), (std::vector<std::string>{IPanelActivity::EVENT_PANEL_ACTIVITY_BACK_FIRST_TOPUP_CLICK}));
    events.got.clear();
    panel->showActivityPanel(IPanelActivity::ACTIVITY_TYPE_FUND);
    content().hide();
    content().show();
    EXPECT_TRUE(events.got.empty()) << "only the first top-up and the top-up grades ask";
}

TEST_F(PanelActivityTest, EachPaneShowsItsOwnPictureOrTheOneItIsGiven) {
    // Told apart by their widths.
    const std::map<std::string, int> widths = {{"cumulative_topup", 40}, {"fund", 42}, {"battle_a", 44}, {"battle_b", 46}};
    for (const auto& [name, w] : widths) putPicture(ActivityPane::picturePath(name), w, 20, ROW_BLUE);
    auto widthOf = [&](const ActivityPane& p) { return p.picture() ? int(p.picture()->width()) : 0; };
    build();
    struct Case {
        int32_t kind;
        const char* given;   // swf, or none
        const char* shown;   // the picture's name once loaded, or none
    };
    const Case cases[] = {
        {IPanelActivity::ACTIVITY_TYPE_CUMULATIVE_TOPUP, nullptr, "cumulative_topup"},
        {IPanelActivity::ACTIVITY_TYPE_FUND, nullptr, "fund"},
        {IPanelActivity::ACTIVITY_TYPE_CUMULATIVE_CONSUM, nullptr, nullptr},  // its banner file is missing
        {IPanelActivity::ACTIVITY_TYPE_BATTLE, "battle_a", "battle_a"},
        {IPanelActivity::ACTIVITY_TYPE_OPEN_SHOP, "../battle_a", nullptr},  // a name that leaves the folder
    };
    for (const auto& c : cases) {
        auto& pane = paneOf(c.kind);
        if (c.given) pane.swf(c.given);
        step(5);
        EXPECT_EQ(widthOf(pane), c.shown ? widths.at(c.shown) : 0) << c.kind;
    }
    // A later fill replaces the picture; one whose file is missing leaves it.
    auto& battle = paneOf(IPanelActivity::ACTIVITY_TYPE_BATTLE);
    battle.swf("battle_b");
    step(5);
    EXPECT_EQ(widthOf(battle), widths.at("battle_b"));
    battle.swf("battle_gone");
    step(5);
    EXPECT_EQ(widthOf(battle), widths.at("battle_b"));
    battle.hide();
    EXPECT_FALSE(battle.picture()) << "the hub's clearing releases it";
}

TEST_F(PanelActivityTest, TheNoticePageStandsOnTheOverlayInItsScrollWindow) {
    putPicture(ActivityPane::picturePath("page1"), 900, 600, ROW_BLUE);
    build();
    auto& pane = paneOf(IPanelActivity::ACTIVITY_TYPE_NOTICE);
    const auto& overlay = GpuMain::layer2d();
    overlay->addChild(std::make_shared<overlay::Sprite>());  // what another pane left there
    // The controller's order: the description as the title, the name, the page. Neither text is drawn.
    pane.title("公告标题");
    pane.name("公告名");
    pane.notice("page1");
    EXPECT_TRUE(pane.headerTexts().empty());
    std::vector<std::string> shown;
    textsUnder(*panel, shown);
    for (const char* s : {"公告标题", "公告名"})
        EXPECT_EQ(std::find(shown.begin(), shown.end(), s), shown.end()) << s;
    EXPECT_EQ(pane.name(), "公告名") << "the display object's own name";
    ASSERT_EQ(overlay->numChildren(), 1u) << "the overlay holds the page holder alone";
    EXPECT_EQ(overlay->getChildAt(0), pane.pageHolder());
    // Over the detail's frame and clear of the tab column (278 wide from x 10), whose taps it would take.
    EXPECT_EQ(pane.pageHolder()->x(), 301);
    EXPECT_GE(pane.pageHolder()->x(), 10 + 278);
    EXPECT_LE(pane.pageHolder()->x() + 873, 295 + 968) << "inside the detail's frame";
    EXPECT_EQ(pane.pageHolder()->y(), 166);
    overlay::Tasks::runPending();  // the overlay's frame delivers the read page
    ASSERT_EQ(pane.pageHolder()->numChildren(), 1u);
    auto view = pane.pageHolder()->getChildAt(0);
    EXPECT_EQ(view->width(), 873) << "a page larger than the window scrolls inside it";
    EXPECT_EQ(view->height(), 445);
    pane.notice("missing");
    overlay::Tasks::runPending();
    EXPECT_EQ(pane.pageHolder()->getChildAt(0), view) << "a missing page leaves the one shown";
    content().showActivityPanel(IPanelActivity::ACTIVITY_TYPE_BATTLE);
    EXPECT_EQ(overlay->numChildren(), 0u) << "another pane takes the page off the overlay";
    overlay::Tasks::clear();
}
