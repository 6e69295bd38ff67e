// The carnival: each task type's progress on the player's record, the day of a task, and the controller on a
// link peer: the opening's days, the rows' states and the tips by the shown and the current day, the tag tabs,
// the overflow item's shop and purchase, and the refusals' texts.
#include <gtest/gtest.h>

#include "../hero/HeroFeatureFixture.h"
#include "core/net/TCPLink.h"
#include "features/task/SevenDayCrazyModule.h"
#include "model/tables/SevenDayCrazyContainer.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/LinkHarness.h"
#include "support/ZonePeer.h"

using namespace vt;
using namespace vt::test;

namespace {

// Both parameters are text, and what they hold depends on the type. A login task names its day in
// paramOne, a rank task its limit, a strengthen task a level and then how many pieces must have
// it, and an overflow item the price to pay followed by the full price. A parameter not given
// stays an empty string.
std::shared_ptr<SevenDayCrazyData> carnivalTask(const std::string& id, int32_t type, std::string one = "",
                                                std::string two = "") {
    auto t = std::make_shared<SevenDayCrazyData>();
    t->id = id;
    t->type = type;
    t->paramOne = std::move(one);
    t->paramTwo = std::move(two);
    return t;
}

TEST(CarnivalProgressTest, EachTypeMeasuresTheRecord) {
    UserSevenDayCrazyInfo info;
    // Day 2 is left out on purpose: logging in on day 3 must not count for the task of day 2, so
    // the record is searched for the exact day, not for a number of logins.
    info.sevenDayLoginList = {1, 3};
    info.passInstanceList = {"A_B"};
    info.arenaRank = 40;
    // The level limit is inclusive. Against a wanted level of 5, the pieces at 7 and 5 count and
    // the one at 2 does not, which gives 2 of the 3 wanted.
    info.equipStrengthenList = {{"a", amf::Value(7)}, {"b", amf::Value(5)}, {"c", amf::Value(2)}};
    info.arenaSuccessTimes = 9;
    struct Case {
        const char* what;
        std::shared_ptr<SevenDayCrazyData> t;
        int32_t cur, target;
        bool reached;
    } cases[] = {
        {"logged in on day 3", carnivalTask("l", SevenDayCrazyData::EVERYDAY_LOGIN, "3"), 1, 1, true},
        {"not on day 2", carnivalTask("l", SevenDayCrazyData::EVERYDAY_LOGIN, "2"), 0, 1, false},
        {"stage A_B passed", carnivalTask("s", SevenDayCrazyData::ETERNAL_WAR, "A", "B"), 1, 1, true},
        {"rank 40 within 100", carnivalTask("r", SevenDayCrazyData::ARENA_RANK, "100"), 100, 100, true},
        {"levels 7, 5, 2: two of three at 5", carnivalTask("e", SevenDayCrazyData::EQUIP_STRENGTHEN, "5", "3"), 2, 3, false},
        {"a counter capped at the target", carnivalTask("w", SevenDayCrazyData::ARENA_SUCCESS, "5"), 5, 5, true},
        {"a parameter that is no number is 0", carnivalTask("w", SevenDayCrazyData::ARENA_SUCCESS, "x"), 0, 0, true},
        {"the daily top-up is the server's", carnivalTask("p", SevenDayCrazyData::EVERYDAY_PAY), 0, 0, true},
    };
    for (const auto& c : cases) {
        const auto p = c.t->progressOf(info);
        EXPECT_EQ(p.current, c.cur) << c.what;
        EXPECT_EQ(p.target, c.target) << c.what;
        EXPECT_EQ(p.reached, c.reached) << c.what;
    }
    // Rank 150 is outside the limit of 100, so the real rank is reported. A rank inside the limit
    // is reported as the target itself, 100 of 100 for rank 40. Since a lower rank is better,
    // reached cannot be read as current >= target here: 150 of 100 is not reached.
    info.arenaRank = 150;
    const auto ranked = carnivalTask("r", SevenDayCrazyData::ARENA_RANK, "100")->progressOf(info);
    EXPECT_EQ(ranked.current, 150);
    EXPECT_FALSE(ranked.reached);
    // A fourth piece at level 9 makes three at level 5 or more (7, 5 and 9), so the same task that
    // stood at 2 of 3 is now reached.
    info.equipStrengthenList["d"] = amf::Value(9);
    EXPECT_TRUE(carnivalTask("e", SevenDayCrazyData::EQUIP_STRENGTHEN, "5", "3")->progressOf(info).reached);
}

// Stands in for the drawn screen and keeps the last value of each setter. The day counters start
// at -99 so that a 0 from the controller differs from a setter that was not called. The flag shop
// tells which of the two contents was drawn last, as the list and the shop replace each other.
struct CarnivalScreen : GpuDisplayBase, IPanelCarnivalBonus {
    int32_t day = -1, activityLeft = -99, receiveLeft = -99;
    std::map<int32_t, bool> dayTips;
    std::vector<CarnivalTabUiDataPtr> tabs;
    std::vector<CarnivalBonusUiDataPtr> rows;
    std::vector<CarnivalBonusUiDataPtr> refreshed;
    bool shop = false, bought = false, buyEnabled = false;
    int32_t fullPrice = 0, price = 0;
    void curDay(int32_t d) override { day = d; }
    void activityLastDay(int32_t d) override { activityLeft = d; }
    void receiveLastDay(int32_t d) override { receiveLeft = d; }
    void setDayTips(int32_t d, bool on) override { dayTips[d] = on; }
    void setActivityTab(const std::vector<CarnivalTabUiDataPtr>& t) override { tabs = t; }
    void showCarnivalBonusList(const std::vector<CarnivalBonusUiDataPtr>& r) override { rows = r, shop = false; }
    // Redrawn rows are collected, not overwritten, so a test can check that one claim redraws
    // exactly one row.
    void refreshData(const CarnivalBonusUiDataPtr& r) override { refreshed.push_back(r); }
    void showCarnivalShop(const CarnivalTabUiDataPtr&, const RewardUiDataPtr&, int32_t full, int32_t cur, bool b,
                          bool enabled) override {
        shop = true, fullPrice = full, price = cur, bought = b, buyEnabled = enabled;
    }
    void refreshBuyState(bool b) override { bought = b; }
};

class SevenDayCrazyModuleTest : public HeroFeatureFixture {
protected:
    void SetUp() override {
        HeroFeatureFixture::SetUp();
        DesignInstance<SevenDayCrazyContainer>::resetForTests();
        auto& t = *SevenDayCrazyContainer::getInstance();
        // The add helper below dereferences mapDesignData, so an empty map has to be in place
        // before the first task goes in.
        t.mapDesignData = DesignDataMap{};
        auto add = [&](std::shared_ptr<SevenDayCrazyData> d) { (*t.mapDesignData)[d->id] = d; };
        // Day 2: a met task and an unbought item; day 5: a met task; day 3: tasks then an item in one tag.
        add(carnivalTask("d2task", SevenDayCrazyData::ARENA_SUCCESS, "1"));
        add(carnivalTask("d2item", SevenDayCrazyData::OVERFLOW_BONUS, "88", "200"));
        add(carnivalTask("d5task", SevenDayCrazyData::ARENA_SUCCESS, "1"));
        add(carnivalTask("d3a", SevenDayCrazyData::ARENA_SUCCESS, "9"));
        add(carnivalTask("d3b", SevenDayCrazyData::ARENA_SUCCESS, "1"));
        add(carnivalTask("d3item", SevenDayCrazyData::OVERFLOW_BONUS, "10", "20"));
        for (const auto& [id, name, index] : {std::tuple{"tasks", "任务", 1}, {"shop", "折扣", 2}}) {
            auto tag = std::make_shared<SevenDayCrazyTag>();
            tag->id = id, tag->name = name, tag->index = index;
            t.tagDataMap[id] = tag;
        }
        t.activityList[2] = {{"tasks", {"d2task"}}, {"shop", {"d2item"}}};
        // d3b stands in both tags of day 3. That puts a task beside the item in the shop tag,
        // which lets a test show that the item decides what such a tag displays.
        t.activityList[3] = {{"tasks", {"d3a", "d3b"}}, {"shop", {"d3b", "d3item"}}};
        t.activityList[5] = {{"tasks", {"d5task"}}};
        link = std::make_shared<TCPLink>();
        TCPLink::resetSharedForTests(link);
        // The factory runs when the controller first asks for the panel, so screen is null until a
        // test calls showPanel() or passes in a reply that shows it.
        UIMain::instance()->registerPanelClass(IPanelCarnivalBonus::ID,
                                               [this] { return screen = std::make_shared<CarnivalScreen>(); });
        module()->initialize();
        link->connect("127.0.0.1", peer.port());
        // Waits for both ends, since a test may send a request at once and then reads it from the
        // peer's frames.
        ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return peer.clientConnected() && link->isConnected(); }));
        // One arena success meets the tasks that want 1 (d2task, d3b, d5task) and leaves d3a at 1
        // of 9. The states and tips expected below rest on this number.
        user->sevenDayCrazyInfo->arenaSuccessTimes = 1;
    }
    void TearDown() override {
        TCPLink::resetSharedForTests();
        DesignInstance<SevenDayCrazyContainer>::resetForTests();
        HeroFeatureFixture::TearDown();
    }
    static std::shared_ptr<SevenDayCrazyModule> module() { return SevenDayCrazyModule::instance(); }
    // The condition is never true, so the pump runs to its limit and late frames are still
    // collected; an empty result therefore means that nothing arrived in that time. The frames are
    // cleared after reading, so each call returns only what came since the call before.
    std::vector<int32_t> sent() {
        LinkHarness::pump(*link, peer, [] { return false; }, 20);
        std::vector<int32_t> out;
        for (const auto& f : peer.frames) out.push_back(f.msgNum);
        peer.frames.clear();
        return out;
    }
    // Hands the response straight to the controller, not over the link. It carries a copy of the
    // user's present record, so what a test or SetUp wrote there, such as the arena successes, is
    // still in force after the refresh.
    void reply(int32_t currentDay, bool show) {
        auto r = std::make_shared<SSevenDayCrazyRefreshResponse>();
        r->crazyInfo = std::make_shared<DUserSevenDayCrazyInfo>(*user->sevenDayCrazyInfo);
        r->currentDay = currentDay;
        r->show = show;
        module()->refreshResponse(r);
    }
    // A hidden dialog stays in the panel cache, so finding it there is not enough: only one that
    // has a parent is on display.
    std::string dialogText() {
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        return d && d->parent() ? d->text() : "<none>";
    }
    ZonePeer peer;
    std::shared_ptr<TCPLink> link;
    std::shared_ptr<CarnivalScreen> screen;
};

TEST_F(SevenDayCrazyModuleTest, ATaskBelongsToTheLastDayThatListsIt) {
    auto& t = *SevenDayCrazyContainer::getInstance();
    EXPECT_EQ(t.getDayCanFinishActivity("d3b"), 3);
    // Day 6 now lists d3b as well as day 3, and the later day wins. An id that no day lists gives
    // 0.
    t.activityList[6] = {{"tasks", {"d3b"}}};
    EXPECT_EQ(t.getDayCanFinishActivity("d3b"), 6);
    EXPECT_EQ(t.getDayCanFinishActivity("none"), 0);
}

TEST_F(SevenDayCrazyModuleTest, OnDayNineTheScreenOpensOnDaySevenWithTheDaysLeft) {
    module()->showPanel();
    EXPECT_EQ(sent(), std::vector<int32_t>{CSevenDayCrazyRefreshRequest::MSG_NUM});
    reply(9, true);
    // The shown day is held at 7, the last one, while the screen is still told the real day 9. The
    // days left to receive are 10 - 9 + 1 = 2.
    EXPECT_EQ(module()->showDay(), 7);
    EXPECT_EQ(screen->day, 9);
    EXPECT_EQ(screen->activityLeft, 0);
    EXPECT_EQ(screen->receiveLeft, 2);
    reply(11, true);
    EXPECT_EQ(screen->receiveLeft, 0) << "not bounded below: 10 - 11 + 1";
}

TEST_F(SevenDayCrazyModuleTest, TheShownDayAndTheCurrentDayDecideStatesAndTips) {
    reply(3, true);
    ASSERT_EQ(screen->tabs.size(), 2u);
    EXPECT_EQ(screen->tabs[0]->id, "tasks");
    EXPECT_TRUE(screen->tabs[0]->isSelected);
    // Day 3 lists d3a before d3b, but d3a stands at 1 of 9 and d3b is met, so the rows come out
    // sorted by state and not in table order.
    ASSERT_EQ(screen->rows.size(), 2u);
    EXPECT_EQ(screen->rows[0]->id, "d3b") << "can receive first";
    EXPECT_EQ(screen->rows[0]->state, CarnivalBonusUiData::BONUS_CAN_RECEIVE);
    EXPECT_TRUE(screen->dayTips[2]);
    EXPECT_FALSE(screen->dayTips[5]) << "day 5 has not come";
    EXPECT_TRUE(module()->loginTipsVisible());

    // Day 5 picked on day 3: its met task cannot be received, and tasks of earlier days stop counting.
    module()->callback(std::make_shared<CarnivalBonusDayEvent>(IPanelCarnivalBonus::EVENT_PANEL_CARNIVAL_BONUS_DAY_CHANGE_CLICK, 5));
    // Picking another day only sends a request. The rows and tips of day 5 are drawn when the
    // reply below arrives.
    EXPECT_EQ(sent(), std::vector<int32_t>{CSevenDayCrazyRefreshRequest::MSG_NUM});
    reply(3, false);
    ASSERT_EQ(screen->rows.size(), 1u);
    EXPECT_EQ(screen->rows[0]->state, CarnivalBonusUiData::BONUS_NOT_CAN_RECEIVE);
    EXPECT_TRUE(screen->dayTips[2]) << "the unbought item of day 2 still counts";
    // With the item of day 2 marked as bought, only its met task d2task is left to raise the tip,
    // and that task is ignored while a later day is shown.
    user->sevenDayCrazyInfo->finishedActivityList = {"d2item"};
    EXPECT_FALSE(module()->updateDayTips(2)) << "the met task of day 2 does not while day 5 shows";

    module()->callback(std::make_shared<CarnivalBonusDayEvent>(IPanelCarnivalBonus::EVENT_PANEL_CARNIVAL_BONUS_DAY_CHANGE_CLICK, 5));
    EXPECT_TRUE(sent().empty()) << "the day already shown";
}

TEST_F(SevenDayCrazyModuleTest, ATagWithAnItemShowsOnlyTheShopAndTheBuyPaysThePrice) {
    reply(3, true);
    auto shopTab = screen->tabs[1];
    module()->callback(std::make_shared<CarnivalBonusTabEvent>(IPanelCarnivalBonus::EVENT_PANEL_CARNIVAL_BONUS_TAB_CHANGE_CLICK, shopTab));
    EXPECT_TRUE(screen->shop);
    // The controller writes the id of the item into the tab object it was handed, and the buy
    // event below passes that same object back.
    EXPECT_EQ(shopTab->overFlowActivityId, "d3item");
    EXPECT_EQ(screen->fullPrice, 20);
    EXPECT_EQ(screen->price, 10);
    EXPECT_TRUE(screen->buyEnabled);
    EXPECT_TRUE(sent().empty()) << "a tag needs no request";

    module()->callback(std::make_shared<CarnivalBonusTabEvent>(IPanelCarnivalBonus::EVENT_PANEL_CARNIVAL_BONUS_SHOP_BUY_CLICK, shopTab));
    EXPECT_EQ(sent(), std::vector<int32_t>{CSevenDayCrazyGetRewardsRequest::MSG_NUM});
    // The price is looked up by the id in the response, not by the item on screen: d2item costs 88
    // and leaves 100 - 88 = 12, while the displayed d3item at 10 would leave 90.
    user->setCash(100, std::nullopt);
    auto done = std::make_shared<SSevenDayCrazyGetRewardsResponse>();
    done->activityId = "d2item";
    module()->getRewardsResponse(done);
    EXPECT_EQ(user->cash(), 12);
    EXPECT_TRUE(screen->bought);
    EXPECT_EQ(user->sevenDayCrazyInfo->finishedActivityList, std::vector<std::string>{"d2item"});
}

TEST_F(SevenDayCrazyModuleTest, AClaimedTaskRedrawsAsReceivedAndRefusalsShowKnownCodesOnly) {
    reply(3, true);
    auto done = std::make_shared<SSevenDayCrazyGetRewardsResponse>();
    done->activityId = "d3b";
    module()->getRewardsResponse(done);
    ASSERT_EQ(screen->refreshed.size(), 1u);
    EXPECT_EQ(screen->refreshed[0]->state, CarnivalBonusUiData::BONUS_RECEIVE);
    // Takes down the top panel, so that dialogText() below tells only of what errorResponse()
    // opens.
    UIMain::instance()->hideTop();

    // Code 9 has no text of its own, so no dialog opens for it.
    module()->errorResponse(std::make_shared<SSevenDayCrazyErrorResponse>(9));
    EXPECT_EQ(dialogText(), "<none>");
    module()->errorResponse(std::make_shared<SSevenDayCrazyErrorResponse>(SSevenDayCrazyErrorResponse::CASH_NOENOUGH));
    EXPECT_EQ(dialogText(), "钻石不够,无法购买");
}

}  // namespace
