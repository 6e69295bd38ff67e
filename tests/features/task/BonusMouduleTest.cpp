// The task controller on a link peer: each type's progress and row kind, the row order and the tab dots, the
// claimed and previous-task rules, the VIP and card tasks, claims and their replies, the free-energy window rule
// on given clocks, and the friends' gift rows.
#include <gtest/gtest.h>

#include "../hero/HeroFeatureFixture.h"
#include "app/text/StringTableManager.h"
#include "core/net/TCPLink.h"
#include "features/task/BonusEvents.h"
#include "features/task/BonusMoudule.h"
#include "features/task/IPanelBonus.h"
#include "model/tables/BonusContainer.h"
#include "model/tables/FriendsContainer.h"
#include "model/tables/VipContainer.h"
#include "model/user/BonusCounters.h"
#include "platform/runtime/Clock.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/LinkHarness.h"
#include "support/LogCapture.h"
#include "support/ZonePeer.h"

using namespace vt;
using namespace vt::test;

namespace {

// Takes the place of the real task screen and keeps what the controller last handed over, so that
// tests can read the controller's output as plain fields. A new list replaces the previous one and
// tips holds the latest dot for a kind, while refreshed grows with each call. The starting values
// -1 and -99 keep a list or count that was not delivered from passing for kind 0 or for none left.
struct BonusScreen : GpuDisplayBase, IPanelBonus {
    std::vector<BonusUiDataPtr> rows;
    std::vector<BonusFriendUiDataPtr> gifts;
    int32_t kind = -1, left = -99;
    std::map<int32_t, bool> tips;
    std::vector<BonusFriendUiDataPtr> refreshed;
    void showBonus(const std::vector<BonusUiDataPtr>& r, int32_t k) override { rows = r, kind = k; }
    void showFriendsBonus(const std::vector<BonusFriendUiDataPtr>& r) override { gifts = r, kind = BONUS_TYPE_FRIENDS; }
    void setTipsVisible(int32_t k, bool v) override { tips[k] = v; }
    void lastReceiveTime(int32_t l) override { left = l; }
    void refreshReceive(const BonusFriendUiDataPtr& r) override { refreshed.push_back(r); }
};

// The concrete class matters as much as the type number, because each class carries its target in
// a field of its own: level for BonusLevelData, count for BonusEveryDayData, paramOne for
// BonusMainlineData. T has to create its bonus part on construction, since the type is written
// through it straight away.
template <class T>
std::shared_ptr<T> task(const std::string& id, int32_t type) {
    auto t = std::make_shared<T>();
    t->id = id;
    t->bonusName = "name " + id;
    t->bonus->type = type;
    return t;
}

// count is the target that the row shows as its maximum. The VIP gift passes -1 and still shows a
// maximum of 1, so for that type the target does not come from here.
std::shared_ptr<BonusEveryDayData> daily(const std::string& id, int32_t type, int32_t count) {
    auto t = task<BonusEveryDayData>(id, type);
    t->count = count;
    return t;
}

// For the success-count tasks paramOne is the target and caps the progress: a counter of 9 shows
// as 3 of 3 against a target of 3, and as 9 of 12 against 12.
std::shared_ptr<BonusMainlineData> mainLine(const std::string& id, int32_t type, int32_t one, int32_t two = 0) {
    auto t = task<BonusMainlineData>(id, type);
    t->paramOne = one;
    t->paramTwo = two;
    return t;
}

// A window opens at hour:minute and lasts duration minutes, so window(0, 12, 0, 60) runs from
// 12:00 up to, but not including, 13:00. The id is built from the index, which is why a claim for
// window 0 names e0.
std::shared_ptr<EnergySendData> window(int32_t index, int32_t hour, int32_t minute, int32_t duration) {
    auto w = std::make_shared<EnergySendData>();
    w->id = "e" + std::to_string(index);
    w->energyIndex = index;
    w->hour = hour;
    w->minite = minute;
    w->duration = duration;
    return w;
}

// Joins the controller to a recording screen on one side and a local zone peer on the other. Tests
// put rows into the design tables and counters into the user, then drive the controller through
// raise for clicks and through its reply handlers for answers. The peer only collects requests;
// replies are handed to the handlers directly, so a test decides exactly when the state changes.
class BonusMouduleTest : public HeroFeatureFixture {
protected:
    void SetUp() override {
        HeroFeatureFixture::SetUp();
        // The design tables are shared instances, so rows left by an earlier test would turn up in
        // this one's lists. They are emptied before the test and again after it.
        DesignInstance<BonusContainer>::resetForTests();
        DesignInstance<VipContainer>::resetForTests();
        DesignInstance<FriendsContainer>::resetForTests();
        // These two numbers come back in the gift test: of 3 gifts a day, one already taken leaves
        // 2, and a gift is worth 2 points.
        auto limits = std::make_shared<FriendsInteractData>();
        limits->maxEnergyTimes = 3;
        limits->bonusPoint = 2;
        FriendsContainer::instance()->mapDesignData = DesignDataMap{{"1", limits}};
        link = std::make_shared<TCPLink>();
        // The shared link is replaced before the controller is initialized and before anything is
        // sent, so requests go over the link that the peer listens to.
        TCPLink::resetSharedForTests(link);
        // Keeping the panel in screen as it is made gives the test the very object the UI root
        // shows. Until the controller first asks for the panel, screen is null.
        UIMain::instance()->registerPanelClass(IPanelBonus::ID, [this] { return screen = std::make_shared<BonusScreen>(); });
        module()->initialize();
        link->connect("127.0.0.1", peer.port());
        // Both ends must see the connection, since a claim sent earlier might not reach the peer.
        // When this fails, GoogleTest skips the test body.
        ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return peer.clientConnected() && link->isConnected(); }));
        // Level 10 is what the level tasks are measured against: targets of 5 and 8 are reached,
        // while a task shown only from level 20 stays hidden.
        user->level = 10;
    }
    void TearDown() override {
        TCPLink::resetSharedForTests();
        DesignInstance<BonusContainer>::resetForTests();
        DesignInstance<VipContainer>::resetForTests();
        DesignInstance<FriendsContainer>::resetForTests();
        HeroFeatureFixture::TearDown();
    }
    static std::shared_ptr<BonusMoudule> module() { return BonusMoudule::instance(); }
    static BonusContainer& table() { return *BonusContainer::instance(); }
    // Hands the event straight to the controller's callback, as if the screen had raised it, so no
    // button or real panel is needed.
    void raise(const MessagePtr& e) { module()->callback(e); }
    std::vector<ZonePeer::ClientFrame> sent() {
        // The condition is never true, so the pump does not stop at the first frame but uses up
        // its limit of 20. That lets a test count the requests exactly, and also establish that
        // none was sent.
        LinkHarness::pump(*link, peer, [] { return false; }, 20);
        auto out = peer.frames;
        // Emptying the peer's list makes the next call return only the frames that arrive after
        // this one.
        peer.frames.clear();
        return out;
    }
    std::string dialogText() {
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        return d && d->parent() ? d->text() : "<none>";
    }
    void closeDialog() { UIMain::instance()->hideTop(); }
    // The result can be null: a task that has nothing to offer, such as the VIP gift at level 0,
    // gets no row. Tests check the pointer before reading it where that matters.
    BonusUiDataPtr rowOf(const BonusBasicData& t) { return module()->readTaskRow(t); }
    static std::vector<std::string> ids(const std::vector<BonusUiDataPtr>& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(r->id);
        return out;
    }
    // Plays the server's answer to opening the screen. Without a fill function the counters keep
    // their defaults, and both card states are 0, inactive, unless a test passes them.
    void openWith(const std::function<void(DUserBonusInfo&)>& fill, int32_t monthCard = 0, int32_t forever = 0) {
        auto reply = std::make_shared<SBonusDataResponse>();
        reply->bonusInfo = std::make_shared<DUserBonusInfo>();
        if (fill) fill(*reply->bonusInfo);
        reply->monthCardState = monthCard;
        reply->forevermonthCardState = forever;
        module()->onBonusDataResponse(reply);
    }

    ZonePeer peer;
    std::shared_ptr<TCPLink> link;
    std::shared_ptr<BonusScreen> screen;
};

TEST_F(BonusMouduleTest, EachTypeShowsItsProgressAndKind) {
    // Each counter differs from the targets below, so a row that read the wrong field or applied
    // the wrong cap would show a different number.
    user->bonusData->jjcSuccessTimes = 9;
    user->bonusData->passInstanceTimes = 7;
    user->bonusData->moneyLotteryTimes = 1;
    // The level task is the main-line row without a cap: level 10 against a target of 5 stays 10
    // of 5, while the success count of 9 against 3 is cut to 3.
    auto level = task<BonusLevelData>("l", BonusContainer::BONUS_TYPE_LEVEL);
    level->level = 5;
    struct Case {
        const char* what;
        BonusBasicDataPtr t;
        int32_t cur, max, kind;
    } cases[] = {
        {"the level task shows the actual level", level, 10, 5, 1},
        {"main-line counts stop at the target", mainLine("a", BonusContainer::BONUS_TYPE_JJC_SUCCESS, 3), 3, 3, 1},
        {"below the target", mainLine("b", BonusContainer::BONUS_TYPE_JJC_SUCCESS, 12), 9, 12, 1},
        {"no pets without a dragon", mainLine("p", BonusContainer::BONUS_MAIN_TYPE_GET_ROZIVIPET, 2), 0, 2, 1},
        {"a stage not passed", task<BonusInstanceData>("i", BonusContainer::BONUS_TYPE_INST), 0, 1, 1},
        {"daily counters are not capped", daily("d", BonusContainer::BONUS_TYPE_PASS_INSTANCE, 3), 7, 3, 0},
        {"money draws", daily("m", BonusContainer::BONUS_TYPE_MONEY_LOTTERY_COUNT, 2), 1, 2, 0},
        {"a type without a rule is 0 of 0 in the daily look", mainLine("h", BonusContainer::BONUS_TYPE_HERO_INST, 1), 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto r = rowOf(*c.t);
        // A null row ends the test here, because the checks after it read through the pointer.
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->ruleCurAmount, c.cur) << c.what;
        EXPECT_EQ(r->ruleMaxAmount, c.max) << c.what;
        EXPECT_EQ(r->type, c.kind) << c.what;
    }
}

TEST_F(BonusMouduleTest, AReachedDailyTaskSortsFirstAndDotsUntilClaimedThenSortsLast) {
    // With the counters given below, a stands at 3 of 5, b at 3 of 9 and c at 2 of 2, so only c
    // can be claimed.
    table().mapEveryDayBonus = {{"a", daily("a", BonusContainer::BONUS_TYPE_JJC_COUNT, 5)},
                                {"b", daily("b", BonusContainer::BONUS_TYPE_JJC_COUNT, 9)},
                                {"c", daily("c", BonusContainer::BONUS_TYPE_PASS_INSTANCE, 2)}};
    // Chosen before the reply arrives, because the reply refreshes the list of the tab that is
    // showing.
    module()->showType = IPanelBonus::BONUS_TYPE_DAILY;
    openWith([](DUserBonusInfo& b) {
        b.jjcTimes = 3;
        b.passInstanceTimes = 2;
    });
    EXPECT_EQ(screen->kind, IPanelBonus::BONUS_TYPE_DAILY);
    EXPECT_EQ(ids(screen->rows), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_TRUE(screen->tips[IPanelBonus::BONUS_TYPE_DAILY]);
    EXPECT_FALSE(screen->tips[IPanelBonus::BONUS_TYPE_MAIN_LINE]);
    // The overall dot is lit as soon as one tab has something to claim; here the daily tab alone
    // does it.
    EXPECT_TRUE(module()->tipsVisible());

    // The click carries the row itself, and the first row is c, the reached one.
    raise(std::make_shared<BonusEvent>(IPanelBonus::EVENT_PANEL_BONUS_DAILY_RECEIVE_CLICK, screen->rows[0]));
    auto frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].msgNum, CBonusRequest::MSG_NUM);
    EXPECT_TRUE(screen->rows[0]->isReceive == false) << "nothing changes before the reply";
    // The reply names the task and its type, and the controller marks the row from that. Once c is
    // claimed it moves behind a and b, and since neither of them has reached its target, both the
    // tab's dot and the overall dot go out.
    auto granted = std::make_shared<SBonusResponse>();
    granted->bonusId = "c";
    granted->type = BonusContainer::BONUS_TYPE_PASS_INSTANCE;
    module()->onBonusResponse(granted);
    EXPECT_EQ(ids(screen->rows), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(screen->rows[2]->isReceive);
    EXPECT_FALSE(screen->tips[IPanelBonus::BONUS_TYPE_DAILY]);
    EXPECT_FALSE(module()->tipsVisible());
}

TEST_F(BonusMouduleTest, AClaimedMainLineTaskGoesAndItsFollowerComesWhenTheLevelAllows) {
    auto first = task<BonusLevelData>("l1", BonusContainer::BONUS_TYPE_LEVEL);
    first->level = 5;
    auto next = task<BonusLevelData>("l2", BonusContainer::BONUS_TYPE_LEVEL);
    next->level = 8;
    // l2 and l3 both wait for l1, so after l1 is claimed only the level condition separates them.
    next->bonus->preTaskId = "l1";
    auto later = task<BonusLevelData>("l3", BonusContainer::BONUS_TYPE_LEVEL);
    later->level = 30;
    later->bonus->preTaskId = "l1";
    // At user level 10 this keeps l3 off the list, although its previous task is claimed. Its own
    // target of 30 is not what hides it: an unreached task can be listed.
    later->bonus->showLevelCondtion = 20;
    table().mapDesignData = DesignDataMap{{"l1", first}, {"l2", next}, {"l3", later}};
    EXPECT_EQ(ids(module()->mainLineRows()), std::vector<std::string>{"l1"});
    EXPECT_TRUE(module()->mainLineTipsVisible());
    // The claim is written straight into the user's list, so this checks how the rows are read and
    // not how a reply is handled.
    user->bonusData->receiveBonusIdList = std::vector<std::string>{"l1"};
    EXPECT_EQ(ids(module()->mainLineRows()), std::vector<std::string>{"l2"}) << "l3 waits for level 20";
}

TEST_F(BonusMouduleTest, TheVipGiftNeedsRewardsAtTheLevelAndNamesIt) {
    auto gift = daily("v", BonusContainer::BONUS_TYPE_GET_VIP, -1);
    // [lv] is replaced by the user's VIP level when the row is made, so level 3 turns the name
    // into VIP3礼包.
    gift->bonusName = "VIP[lv]礼包";
    auto vip = std::make_shared<VipData>();
    vip->vipPrivilegeData.emplace();
    // Both levels exist in the table but only level 3 carries rewards. The missing row at level 0
    // therefore comes from the empty reward list and not from an unknown level.
    for (int32_t lv : {0, 3}) {
        auto p = std::make_shared<VipPrivilegeData>();
        p->level = lv;
        if (lv == 3) {
            auto r = std::make_shared<RewardData>();
            r->type = 100;
            p->vipEveryDayBonus = std::vector<RewardDataPtr>{r};
        }
        (*vip->vipPrivilegeData)[lv] = p;
    }
    VipContainer::instance()->mapDesignData = DesignDataMap{{"vip", vip}};
    EXPECT_FALSE(rowOf(*gift)) << "VIP 0 has no daily gift";
    user->topUpData->vipLevel = 3;
    auto r = rowOf(*gift);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name, "VIP3礼包");
    EXPECT_EQ(r->ruleCurAmount, 1);
    EXPECT_EQ(r->ruleMaxAmount, 1);
}

TEST_F(BonusMouduleTest, CardTasksAndTheAllDoneTaskFollowTheLastReply) {
    auto all = daily("z", BonusContainer::BONUS_TYPE_EVERYDAY_FINISH, -1);
    // The three required tasks are fulfilled in three different ways: count by its counter at 2 of
    // 2, card by the month card, and claimed by being in the claimed list even though its counter
    // is not filled in.
    all->needFinishIdList = {"count", "card", "claimed"};
    table().mapEveryDayBonus = {{"count", daily("count", BonusContainer::BONUS_TYPE_JJC_COUNT, 2)},
                                {"card", daily("card", BonusContainer::BONUS_TYPE_GET_MONTHCARD, -1)},
                                {"claimed", daily("claimed", BonusContainer::BONUS_TYPE_BUY_POWER, 5)},
                                {"z", all}};
    auto fill = [](DUserBonusInfo& b) {
        b.jjcTimes = 2;
        b.everyDayTaskList = std::vector<std::string>{"claimed"};
    };
    openWith(fill, 0);
    EXPECT_EQ(rowOf(*table().mapEveryDayBonus["card"])->ruleCurAmount, 0);
    EXPECT_EQ(rowOf(*all)->ruleCurAmount, 0) << "the month card is not active";
    // The same counters come again and only the month card state changes, so the step from 0 to 1
    // in both rows is due to the card. The permanent card stays at 0 and is not needed.
    openWith(fill, 1);
    EXPECT_EQ(rowOf(*table().mapEveryDayBonus["card"])->ruleCurAmount, 1);
    EXPECT_EQ(rowOf(*all)->ruleCurAmount, 1) << "counted, carded and claimed";
}

TEST_F(BonusMouduleTest, RefusalsShowTheirTextsAndChangeNothing) {
    struct Case {
        // The three negative codes have texts of their own; 7 stands for any code without one and
        // falls back to the unknown-error text.
        int32_t code;
        const char* text;
    } cases[] = {{-3, "没有奖励可以领取"}, {-2, "条件不满足"}, {-1, "请勿重复领取"}, {7, "未知的错误"}};
    for (const auto& c : cases) {
        module()->onBonusError(std::make_shared<SBonusError>(c.code));
        EXPECT_EQ(dialogText(), c.text) << c.code;
        // Closed in each round, so that the next code is judged by a dialog of its own.
        closeDialog();
    }
    // Both lists are optional and have no value until something is claimed, so a refusal must
    // leave them unset and not merely empty.
    EXPECT_FALSE(user->bonusData->everyDayTaskList);
    EXPECT_FALSE(user->bonusData->receiveBonusIdList);
}

TEST_F(BonusMouduleTest, TheClaimNamesTheTaskTypeAndFreeEnergyTurnsToTheNextWindow) {
    table().sendPowerData = {window(0, 0, 0, 0), window(1, 0, 0, 0)};
    table().mapEveryDayBonus = {{"d", daily("d", BonusContainer::BONUS_TYPE_JJC_COUNT, 1)}};
    // The row has only an id. The controller has to find the type itself by looking e0 up among
    // the energy windows, with a daily task in the table beside them.
    auto row = std::make_shared<BonusUiData>();
    row->id = "e0";
    raise(std::make_shared<BonusEvent>(IPanelBonus::EVENT_PANEL_BONUS_DAILY_RECEIVE_CLICK, row));
    auto frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    auto req = std::dynamic_pointer_cast<CBonusRequest>(frames[0].value.asTyped());
    ASSERT_TRUE(req);
    ASSERT_EQ(req->requestInfoList.size(), 1u);
    EXPECT_EQ(req->requestInfoList[0]->bonusId, "e0");
    EXPECT_EQ(req->requestInfoList[0]->type, BonusContainer::BONUS_TYPE_GET_ENERGY);

    // Set by hand so that the reply has something to switch off; the window's own times play no
    // part in this test.
    user->bonusData->canGetEnergy = true;
    auto got = std::make_shared<SBonusResponse>();
    got->bonusId = "e0";
    got->type = BonusContainer::BONUS_TYPE_GET_ENERGY;
    // The next window is taken from the reply: after e0 the index becomes 1.
    got->energyIndex = 1;
    got->lastGetEnergyTime = 123;
    module()->onBonusResponse(got);
    EXPECT_FALSE(user->bonusData->canGetEnergy);
    EXPECT_EQ(user->bonusData->energyIndex, 1);
    EXPECT_EQ(user->bonusData->lastGetEnergyTime, 123.0);
    EXPECT_FALSE(user->bonusData->everyDayTaskList) << "a window is no daily task";
}

// The rule is called as a plain function with both clocks passed in: the third argument supplies
// the day on which the windows lie, the fourth the server time compared with them. The result is
// returned and the window to show is written to energyIndex.
TEST(EnergyWindowTest, TheWindowRuleByServerTimeOnTheDevicesDay) {
    const int64_t day = runtime::Calendar::fromLocal(2024, 2, 10);
    // Milliseconds since local midnight on the chosen day: at(12, 30) is day plus 750 minutes, or
    // 45,000,000 ms.
    auto at = [&](int h, int m) { return day + (int64_t(h) * 60 + m) * 60'000; };
    // The middle window has a duration of 0, so its start is also its excluded end. At 14:00 the
    // rule therefore moves on to the window at 18:00.
    const std::vector<std::shared_ptr<EnergySendData>> windows = {window(0, 12, 0, 60), window(1, 14, 0, 0),
                                                                  window(2, 18, 0, 120)};
    struct Case {
        const char* what;
        int64_t now;
        // No value means that energy was never collected. Otherwise the time is compared with the
        // open window's start: 12:10 lies before 18:00 and leaves the evening window free, while
        // 18:01 has used it up and the index goes round to 0.
        std::optional<double> collected;
        bool can;
        int32_t index;
    } cases[] = {
        {"before the first window", at(9, 0), std::nullopt, false, 0},
        {"at the start, included", at(12, 0), std::nullopt, true, 0},
        {"at the end, excluded: the next window", at(13, 0), std::nullopt, false, 1},
        {"a window of duration 0 is never open", at(14, 0), std::nullopt, false, 2},
        {"collected at the start counts as collected", at(12, 30), double(at(12, 0)), false, 1},
        {"collected before the start is an earlier window", at(18, 30), double(at(12, 10)), true, 2},
        {"collected in the last window shows the first", at(19, 0), double(at(18, 1)), false, 0},
    };
    for (const auto& c : cases) {
        UserBonusData b;
        b.lastGetEnergyTime = c.collected;
        // The device time is one hour past midnight, far from every window, so only its date can
        // matter here.
        EXPECT_EQ(checkGetEnergy(b, windows, day + 3'600'000, c.now), c.can) << c.what;
        EXPECT_EQ(b.energyIndex, c.index) << c.what;
    }
    UserBonusData after;
    after.canGetEnergy = true;
    after.energyIndex = 2;
    // The last window ends at 20:00. At 23:00 no window is open or ahead, so the values set
    // beforehand are returned untouched and not reset.
    EXPECT_TRUE(checkGetEnergy(after, windows, day, at(23, 0))) << "after the last window the state stays";
    EXPECT_EQ(after.energyIndex, 2);
    UserBonusData tomorrow;
    // With the device one day ahead the first window starts at 12:00 tomorrow, so 12:30 today
    // comes before it.
    EXPECT_FALSE(checkGetEnergy(tomorrow, windows, day + 86'400'000, at(12, 30)))
        << "the windows lie on the device's day, which is tomorrow";
    EXPECT_EQ(tomorrow.energyIndex, 0);
}

TEST_F(BonusMouduleTest, GiftRowsComeFromFriendsOrStayBareAndTheDailyLimitIsLocal) {
    auto giver = std::make_shared<Friends>();
    giver->gamerTag = "f1";
    giver->name = "giver";
    giver->level = 12;
    user->friendsList->friends = {giver};
    // The second id has no entry in the friends list. Its row still appears, with an empty name
    // but with the usual 2 points, so the gift can be collected.
    user->friendsList->energyReceive = {"f1", "gone"};
    user->friendsList->getEnergyEveryDay = 1;
    module()->updateFriendsBonusPanel();
    ASSERT_EQ(screen->gifts.size(), 2u);
    EXPECT_EQ(screen->gifts[0]->name, "giver");
    EXPECT_TRUE(screen->gifts[0]->isCanReceive);
    EXPECT_EQ(screen->gifts[1]->id, "gone");
    EXPECT_EQ(screen->gifts[1]->name, "");
    EXPECT_EQ(screen->gifts[1]->sendEnergyNum, 2);
    EXPECT_EQ(screen->left, 2);

    // The count left drops from 2 straight to 0 and not to 1: the last number of the reply, 3, is
    // set against the limit of 3.
    module()->onBonusGetEnergy({EnergyGiftResult::SUCCESS, "f1", 2, 3});
    EXPECT_EQ(user->friendsList->energyReceive, std::vector<std::string>{"gone"});
    EXPECT_EQ(screen->left, 0);
    // Whatever the reply left on top is closed first, so that the text read next belongs to the
    // refused click.
    closeDialog();
    raise(std::make_shared<BonusFriendEvent>(IPanelBonus::EVENT_PANEL_BONUS_FRIENDS_RECEIVE_CLICK, screen->gifts[1]));
    EXPECT_EQ(dialogText(), "今日可领取次数已达上限");
    // With no gifts left today the controller refuses by itself and sends no request.
    EXPECT_TRUE(sent().empty());
}

TEST_F(BonusMouduleTest, AMailPastItsEndIsListedWithItsDaysAndALine) {
    const int64_t now = runtime::Clock::deviceMs(), hour = 3'600'000;
    struct Case {
        const char* id;
        int64_t left;
        int32_t days;
        bool line;
    };
    // Days are cut towards zero: 36 hours give 1, 20 hours give 0, and 30 hours past the end give
    // -1, where rounding down would give -2. A mail 1 ms over therefore shows 0 just like one that
    // ends today, and only the log line tells them apart.
    for (const Case& c : {Case{"ahead", 36 * hour, 1, false}, Case{"today", 20 * hour, 0, false},
                          Case{"just over", -1, 0, true}, Case{"long over", -30 * hour, -1, true}}) {
        SCOPED_TRACE(c.id);
        user->mailList.clear();
        auto m = std::make_shared<UserMail>();
        m->id = c.id;
        m->endTime = static_cast<double>(now + c.left);
        user->mailList[m->id] = m;
        // Created anew for each case, just before the rows are read, so that a line logged for one
        // mail does not count for the next.
        LogCapture log;
        const auto rows = module()->mailRows();
        ASSERT_EQ(rows.size(), 1u) << "a mail past its end is still listed";
        EXPECT_EQ(rows[0]->delDay, c.days);
        EXPECT_EQ(log.has("邮件过期了,为什么还没有被删除"), c.line);
    }
}

}  // namespace
