// The activity hub headless: the panel made by the UI root on a small common atlas, its tabs with their marks
// and times left, each pane filled as the hub module fills it and read back from a frame, a refresh that
// redraws one row's state, the events the rows and buttons raise with their records, each pane's picture and the
// notice page on the classic overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ActivityScreenFixture.h"

#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "display/texture/ImageWrapper.h"
#include "features/activity/hub/PanelActivity.h"
#include "platform/overlay/Sprite.h"
#include "platform/overlay/Tasks.h"
#include "support/HeadlessGl.h"
#include "support/Pixels.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"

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

class PanelActivityTest : public ActivityScreenFixture<PanelActivity> {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        std::vector<Region> common = {{"bonus_activity_txt_bg", 8, 8}, {"activity_title_txt", 8, 8},
                                      {"activity_new", 8, 8}, {"activity_recommend", 8, 8}};
        addButtonSkins(common, {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0",
                                "tab_bg_grid9_0", "tab_select_bg_grid9_0", "tab_bg_disabled_grid9_0"},
                       BUTTON_RED);
        addButtonSkins(common, {"button_common_yellow_grid9_0", "button_highlight_yellow_grid9_0"}, CASH_GOLD);
        for (int i = 1; i <= 9; ++i) common.push_back({"activity_blue_grid9_0" + std::to_string(i), 4, 4, ROW_BLUE});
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
    }
    content().onTabClick(rows[2]);
    ASSERT_EQ(eventIds(), (std::vector<std::string>{IPanelActivity::EVENT_PANEL_ACTIVITY_CHANGE_TAB_CLICK}));
    auto e = std::dynamic_pointer_cast<ActivityTabEvent>(events.got.back());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->data, rows[2]->record()) << "the very record of the row";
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
        // The pane's origin, from its go button's place in it (740, 440).
        ASSERT_TRUE(paneOf(kind).headerButton());
        const auto box = paneOf(kind).headerButton()->skinLayer()->getBounds(nullptr);
        const gpu::Point origin{box.x - 740, box.y - 440};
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

TEST_F(PanelActivityTest, TheFundListOpensOnItsFirstOpenLevelAndTheVipStateShowsItsMark) {
    build();
    using P = IPanelActivity;
    auto& pane = paneOf(P::ACTIVITY_TYPE_FUND);
    std::vector<FundUiDataPtr> rows;
    for (int32_t i = 0; i < 6; ++i) {
        auto r = std::make_shared<FundUiData>();
        r->id = std::to_string(i), r->level = i, r->state = i < 3 ? FundUiData::STATE_RECEIVE : FundUiData::STATE_NOT_CAN_RECEIVE;
        rows.push_back(r);
    }
    pane.setBuyState(P::FUND_BUY_STATE_VIP, 3, 0);
    pane.showFundList(rows);
    EXPECT_EQ(pane.listOffset(), ActivityPane::fundScrollOffset(rows, ActivityPaneRow::HEIGHT, 430));
    EXPECT_LT(pane.listOffset(), 0) << "three claimed levels are scrolled past";
    const auto& texts = pane.headerTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), StringTableManager::instance().getValue("UI_FUND_CUR_VIP") + "3"), texts.end());
}

TEST_F(PanelActivityTest, TheTimeLeftEndsAtItsPlaceHoweverLongItIs) {
    build();
    using P = IPanelActivity;
    const struct {
        int32_t kind;
        double end;
    } cases[] = {{P::ACTIVITY_TYPE_BATTLE, 850}, {P::ACTIVITY_TYPE_OPEN_SHOP, 850}, {P::ACTIVITY_TYPE_LEVEL, 930}};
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
    pane.notice("page1");
    ASSERT_EQ(overlay->numChildren(), 1u) << "the overlay holds the page holder alone";
    EXPECT_EQ(overlay->getChildAt(0), pane.pageHolder());
    EXPECT_EQ(pane.pageHolder()->x(), 216);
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
