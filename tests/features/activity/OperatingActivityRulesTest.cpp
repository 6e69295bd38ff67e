// The operating activities' schedule rules (open, minutes left, the new window) across day, week and month
// boundaries, the table's lookups, and the view records the hub and the seven-day login build from them.
#include <gtest/gtest.h>

#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "core/data/DesignInstance.h"
#include "features/activity/OperatingActivityContainer.h"
#include "features/activity/OperatingActivityModule.h"
#include "features/activity/SevenDayLoginModule.h"
#include "features/activity/hub/ActivityHubUiData.h"
#include "features/activity/hub/IPanelActivity.h"
#include "model/tables/NoticeContainer.h"
#include "model/user/User.h"
#include "platform/runtime/Clock.h"
#include "support/ZoneGuard.h"

using namespace vt;

namespace {

// Durations in milliseconds, the unit of the moments at() returns, so the two can be added
// directly. They are doubles because the schedule functions take moments as doubles.
constexpr double MINUTE = 60'000, HOUR = 60 * MINUTE, DAY = 24 * HOUR;

// Takes the month as people write it, 1 to 12, and lowers it by one for the calendar call. The
// result depends on the local time zone, so it should be called while the fixture's zone is set.
double at(int y, int mon, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return static_cast<double>(runtime::Calendar::fromLocal(y, mon - 1, d, h, mi, s, ms));
}

// A start pattern in which "*" matches any value. The weekday "1" is Monday and "5" is Friday;
// hour "0" with minute "0" fires at midnight. The year is open unless a test narrows it.
std::shared_ptr<TimeRange> range(const char* week, const char* day, const char* hour, const char* minute,
                                 const char* year = "*") {
    auto r = std::make_shared<TimeRange>();
    r->week = week, r->day = day, r->hour = hour, r->minute = minute, r->year = year;
    return r;
}

std::shared_ptr<FullTime> fullTime(int y, int mon, int d, int h, int mi) {
    auto t = std::make_shared<FullTime>();
    t->year = y, t->month = mon, t->day = d, t->hour = h, t->minute = mi;
    return t;
}

// A schedule open to all zones, with no zone list, so by default just the start pattern and the
// end decide. Either of them may be null.
OperatingActivityConfigurePtr schedule(std::shared_ptr<TimeRange> start, std::shared_ptr<FullTime> end) {
    auto c = std::make_shared<OperatingActivityConfigure>();
    c->isAllService = true;
    c->startTimeRange = std::move(start);
    c->endTime = std::move(end);
    return c;
}

// Schedules are read in local time: every test runs 8 hours east of UTC.
// The clock stands in the summer of 2015, where the cases lie (a start range searches back from it).
struct Rules : ::testing::Test {
    // The zone must be declared before the clock: members are initialized in declaration order,
    // and the clock's start moment is computed by at() in local time.
    test::ZoneGuard tz{"Asia/Shanghai"};
    std::shared_ptr<runtime::ManualClock> clock = runtime::Clock::installManual(static_cast<int64_t>(at(2015, 8, 10, 2)));
    // Both the activity table and the manual clock are global, so each test gives them back. The
    // zone guard is a member and ends with the fixture object.
    void TearDown() override {
        DesignInstance<OperatingActivityContainer>::resetForTests();
        runtime::Clock::install(nullptr);
    }
};

}  // namespace

// Being open needs a start that has fired and an end still ahead, the end moment itself counting
// as closed. Being new looks at the latest firing alone: up to and including 24 hours after it.
// That is why the case at the end is closed but still new.
TEST_F(Rules, OpenAndNewAcrossDayWeekAndMonthBoundaries) {
    auto daily = range("*", "*", "0", "0");
    auto monday = range("1", "*", "0", "0");
    auto firstOfMonth = range("*", "1", "0", "0");
    // A start in 2016 can't have fired by August 2015, so this schedule has no latest firing at
    // all, which makes it neither open nor new.
    auto notYet = range("*", "*", "0", "0", "2016");
    auto end = fullTime(2015, 9, 10, 0, 0);
    struct Case {
        const char* what;
        std::shared_ptr<TimeRange> start;
        double now;
        bool open, isNew;
    } cases[] = {
        {"daily, last ms of the day", daily, at(2015, 8, 3, 23, 59, 59, 999), true, true},
        {"daily, the next midnight fires again", daily, at(2015, 8, 4), true, true},
        {"weekly, Sunday night: Monday was six days ago", monday, at(2015, 8, 9, 23, 59), true, false},
        {"weekly, a minute after Monday's midnight", monday, at(2015, 8, 10, 0, 1), true, true},
        {"weekly, Tuesday at the same minute: exactly 24 hours", monday, at(2015, 8, 11), true, true},
        {"weekly, one ms later", monday, at(2015, 8, 11, 0, 0, 0, 1), true, false},
        {"monthly, the month's last minute", firstOfMonth, at(2015, 8, 31, 23, 59), true, false},
        {"monthly, the first of the next month", firstOfMonth, at(2015, 9, 1, 0, 1), true, true},
        {"end reached", daily, at(2015, 9, 10), false, true},
        {"one ms before the end", daily, at(2015, 9, 9, 23, 59, 59, 999), true, true},
        {"a start range that has not fired", notYet, at(2015, 8, 4), false, false},
    };
    for (const auto& c : cases) {
        auto s = schedule(c.start, end);
        // Both answers are taken for the same moment from the same schedule, so a case shows where
        // the two rules part, as on Sunday night: open, but no longer new.
        EXPECT_EQ(s->isOpen("zone_101", c.now), c.open) << c.what;
        EXPECT_EQ(s->isNew(c.now), c.isNew) << c.what;
    }
}

// The zone list changes its meaning with the all-zones flag. With the flag set it names the zones
// shut out; without it, the zones let in, and no list then means closed everywhere. Names are
// compared whole, so "zone_1010" doesn't admit "zone_101".
TEST_F(Rules, TheZoneTestComesFirst) {
    struct Case {
        bool allService;
        std::optional<std::vector<std::string>> list;
        bool open;
    } cases[] = {
        {true, std::nullopt, true},
        {true, std::vector<std::string>{"zone_101"}, false},
        {true, std::vector<std::string>{"zone_102"}, true},
        {false, std::nullopt, false},
        {false, std::vector<std::string>{"zone_101"}, true},
        {false, std::vector<std::string>{"zone_1010"}, false},
    };
    for (const auto& c : cases) {
        // The start fired at midnight and the end is weeks away, so the time rules are met in each
        // case and the outcome rests on the zone test.
        auto s = schedule(range("*", "*", "0", "0"), fullTime(2015, 9, 10, 0, 0));
        s->isAllService = c.allService;
        s->serviceList = c.list;
        EXPECT_EQ(s->isOpen("zone_101", at(2015, 8, 4, 12)), c.open) << c.allService << " " << (c.list ? c.list->size() : 0);
    }
}

// The fraction is cut towards zero, not rounded down: half a minute past the end is -0.5 and gives
// 0, where rounding down would give -1.
TEST_F(Rules, MinutesLeftCutTheFraction) {
    auto s = schedule(range("*", "*", "0", "0"), fullTime(2015, 8, 4, 12, 0));
    const double end = at(2015, 8, 4, 12);
    EXPECT_EQ(s->minutesLeft(end - 125.5 * MINUTE), 125);
    EXPECT_EQ(s->minutesLeft(end - 125.5 * MINUTE, true), 126) << "the training pane's extra minute";
    EXPECT_EQ(s->minutesLeft(end + 0.5 * MINUTE), 0) << "a remainder between -1 and 0";
    // Null start and end are accepted here, so callers may ask a schedule without an end for its
    // minutes and get 0.
    EXPECT_EQ(schedule(nullptr, nullptr)->minutesLeft(end), 0) << "no end";
    // The month and day are written without leading zeros, while the minute keeps two digits.
    EXPECT_EQ(s->endText(), "2015/8/4 12:00");
}

// The lookup has two steps: the schedule's id leads to an activity id, and that id is then
// searched in one kind of record after another. The first kind that has it wins.
TEST_F(Rules, ReadActivityDataSearchesTheKindsInOrder) {
    auto t = std::make_shared<OperatingActivityContainer>();
    auto conf = [&](const char* id, const char* activityId) {
        auto c = std::make_shared<OperatingActivityConfigure>();
        c->id = id;
        c->activityId = activityId;
        t->configure[id] = c;
    };
    conf("c1", "x");
    conf("c2", "drop");
    conf("c3", "nothing");
    // The id "x" is put into two kinds on purpose: the first top-up record and the accumulated
    // top-up map. The lookup must give the first one.
    t->firstTopUpData = std::make_shared<ActivityFirstTopUpData>();
    t->firstTopUpData->id = "x";
    t->accumulateTopUpData.emplace();
    (*t->accumulateTopUpData)["x"] = std::make_shared<ActivityAccumulateData>();
    t->instanceDropAddDataMap.emplace();
    (*t->instanceDropAddDataMap)["drop"] = std::make_shared<ActivityInstanceDropAddData>();
    // These compare pointers, so the table has to hand out its own record and not a copy.
    EXPECT_EQ(t->readActivityData("c1"), t->firstTopUpData);
    EXPECT_EQ(t->readActivityData("c2"), (*t->instanceDropAddDataMap)["drop"]) << "with the extra-entry map absent";
    // "c3" has a schedule but no record of any kind, while "missing" has no schedule either. Both
    // end in null, so a caller checks just one thing.
    EXPECT_EQ(t->readActivityData("c3"), nullptr);
    EXPECT_EQ(t->readActivityData("missing"), nullptr);
    // The map is still absent here and is created empty just below. Both states have to give null
    // without touching a first entry that isn't there.
    EXPECT_EQ(t->readBattleRankData(), nullptr);
    t->battleRankDataMap.emplace();
    EXPECT_EQ(t->readBattleRankData(), nullptr) << "an empty map";
}

TEST_F(Rules, TabsComeNewThenRecommendedThenCommonByMinutesLeftThenId) {
    auto t = std::make_shared<OperatingActivityContainer>();
    t->accumulateTopUpData.emplace();
    // Uses one id for the schedule, its activity id and the record, so the ids in the expected
    // order can be read straight back to these calls.
    auto add = [&](const char* id, std::shared_ptr<TimeRange> start, std::shared_ptr<FullTime> end, bool recommended) {
        auto c = schedule(std::move(start), std::move(end));
        c->id = id;
        c->activityId = id;
        c->activityType = 3;
        t->configure[id] = c;
        auto r = std::make_shared<ActivityAccumulateData>();
        r->id = id;
        r->name = std::string("tab ") + id;
        r->isRecommon = recommended;
        (*t->accumulateTopUpData)[id] = r;
    };
    // This equals the moment of the fixture's clock, so a start search from the clock and one from
    // the passed time agree.
    const double now = at(2015, 8, 10, 2);
    add("c", range("*", "*", "0", "0", "2014"), fullTime(2015, 8, 10, 3, 0), false);  // fired long ago
    add("b", range("5", "*", "0", "0"), fullTime(2015, 8, 11, 0, 0), true);            // Friday: 3 days ago
    add("a", range("*", "*", "0", "0"), fullTime(2015, 8, 20, 0, 0), false);           // 2 hours ago: new
    add("n30", range("*", "*", "0", "0"), fullTime(2015, 8, 10, 2, 30), false);
    add("n60b", range("*", "*", "0", "0"), fullTime(2015, 8, 10, 3, 0), false);
    add("n60a", range("*", "*", "0", "0"), fullTime(2015, 8, 10, 3, 0), false);
    // buildTabs gets ids and no table, so the records have to be installed as the global table
    // before the call.
    t->setInstance(t);
    auto tabs = OperatingActivityModule::buildTabs({"c", "b", "a", "n30", "n60b", "n60a", "unknown"}, "b", now);
    std::vector<std::string> ids;
    for (const auto& tab : tabs) ids.push_back(tab->id);
    // n30 leads with 30 minutes left. n60a and n60b tie at 60 and go by id, though they were
    // passed the other way round. Then comes a, new but with days left. c has 60 minutes left, far
    // fewer than a, yet comes last, because the group counts before the time.
    EXPECT_EQ(ids, (std::vector<std::string>{"n30", "n60a", "n60b", "a", "b", "c"})) << "an unknown id is left out";
    EXPECT_EQ(tabs[4]->state, ActivityTabUiData::ACTIVITY_RECOMME);
    EXPECT_TRUE(tabs[4]->isSelected);
    EXPECT_EQ(tabs[5]->state, ActivityTabUiData::ACTIVITY_COMMON);
    // From 2:00 to the end at 2:30 on the same day is 30 minutes.
    EXPECT_EQ(tabs[0]->lastTime, 30);
}

// An announcement is a tab like the others: recommended when its own record says so.
TEST_F(Rules, ARecommendedAnnouncementJoinsTheRecommendedTabs) {
    // The activity table is installed empty, so whatever the tabs show has to come from the
    // announcements.
    OperatingActivityContainer::instance()->setInstance(std::make_shared<OperatingActivityContainer>());
    auto notices = std::make_shared<NoticeContainer>();
    notices->mapDesignData.emplace();
    // The two announcements share one schedule, and the start three days back keeps both out of
    // the new group. By id and by the order passed in, "n_plain" would come first, so the
    // recommended flag alone can turn them round.
    for (const auto& [id, recommended] : {std::pair{"n_rec", true}, std::pair{"n_plain", false}}) {
        auto c = schedule(range("5", "*", "0", "0"), fullTime(2015, 8, 20, 0, 0));  // Friday: 3 days ago
        c->id = id;
        c->activityId = id;
        c->activityType = 9;
        auto n = std::make_shared<NoticeData>();
        n->id = id;
        n->type = 9;
        n->name = id;
        n->isRecommon = recommended;
        // The schedule is stored inside the announcement as a generic value, so it is first cast
        // to the typed base class that the value accepts.
        n->configure = amf::Value(std::static_pointer_cast<amf::Typed>(c));
        (*notices->mapDesignData)[id] = n;
    }
    notices->setInstance(notices);
    auto tabs = OperatingActivityModule::buildTabs({"n_plain", "n_rec"}, "n_rec", at(2015, 8, 10, 2));
    // The fixture's TearDown doesn't clear the announcement table, so it is done here, before the
    // assertion that could leave the test early.
    NoticeContainer::resetForTests();
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(tabs[0]->id, "n_rec");
    EXPECT_EQ(tabs[0]->state, ActivityTabUiData::ACTIVITY_RECOMME);
    EXPECT_EQ(tabs[1]->state, ActivityTabUiData::ACTIVITY_COMMON);
}

// At most two units are shown. Below an hour it is minutes, below a day whole hours, so 1439 gives
// 23 hours. From 1440 on it is days, plus hours if there are any: 3030 is 2 days and 150 minutes,
// which gives 2 hours, and the last 30 minutes are dropped. Zero leaves the bare prefix.
TEST_F(Rules, TimeLeftTexts) {
    struct Case {
        int32_t minutes;
        const char* text;
    } cases[] = {{59, "剩余59分钟"}, {60, "剩余1小时"}, {1439, "剩余23小时"}, {1440, "剩余1天"},
                 {1441, "剩余1天"},   {1500, "剩余1天1小时"}, {3030, "剩余2天2小时"}, {0, "剩余"}};
    for (const auto& c : cases) EXPECT_EQ(OperatingActivityModule::lastTimeText(c.minutes, 0), c.text) << c.minutes;
    // The second argument is the number of blanks between the prefix and the time.
    EXPECT_EQ(OperatingActivityModule::lastTimeText(59, 2), "剩余  59分钟") << "the panes' two blanks";
}

// The states expected here are 3 for a fund not bought, 0 for a row not yet reached, 1 for one
// that can be claimed and 2 for one already claimed. The player's level 25 covers both rows, so
// the fund day decides.
TEST_F(Rules, FundRowsFollowLevelAndFundDay) {
    User u;
    u.level = 25;
    ActivityFundData fund;
    fund.cashPrice = 1000;
    auto row = std::make_shared<ActivityFundRewards>();
    row->level = 20;
    row->day = 3;
    // The keys are text, and as text "20" sorts before "5". The rows must therefore be ordered by
    // their level numbers to come out as 5, then 20.
    fund.fundRewards["20"] = row;
    auto low = std::make_shared<ActivityFundRewards>();
    low->level = 5;
    fund.fundRewards["5"] = low;
    const double bought = at(2015, 8, 3, 23);
    // Reduces the rows to their states at a given moment, in row order: level 5 first, then level
    // 20.
    auto states = [&](double now) {
        std::vector<int32_t> out;
        for (const auto& r : OperatingActivityModule::fundRows(u, fund, now)) out.push_back(r->state);
        return out;
    };
    // A start time of 0 stands for a fund that was never bought.
    u.operatingActivity->fundStarTime = 0;
    EXPECT_EQ(states(bought), (std::vector<int32_t>{3, 3})) << "not bought; rows by level";
    u.operatingActivity->fundStarTime = bought;
    // Fund days are spans of 24 hours from the purchase and don't turn at midnight. 30 hours after
    // it is day 2, one short of the level 20 row's day 3; at 48 hours day 3 begins and the row
    // opens.
    EXPECT_EQ(OperatingActivityModule::fundDay(bought, bought + DAY - 1), 1) << "bought at 23:00: day 1 until 23:00";
    EXPECT_EQ(OperatingActivityModule::fundDay(bought, bought + DAY), 2);
    EXPECT_EQ(states(bought + 30 * HOUR), (std::vector<int32_t>{1, 0})) << "fund day 2 of 3";
    EXPECT_EQ(states(bought + 48 * HOUR), (std::vector<int32_t>{1, 1}));
    // Claims are recorded by the row's level, so 20 marks the second row and leaves the first
    // claimable.
    u.operatingActivity->fundGetRewards = {20};
    EXPECT_EQ(states(bought + 48 * HOUR), (std::vector<int32_t>{1, 2}));
    // One less than the price of 1000, so the shortfall reported further down is 1.
    u.changeCash(999, std::nullopt);
    int32_t vip = -1, cashShort = -1;
    EXPECT_EQ(OperatingActivityModule::fundBuyState(u, fund, &vip, &cashShort), IPanelActivity::FUND_BUY_STATE_ALREADY)
        << "bought, whatever the cash";
    u.operatingActivity->fundStarTime = 0;
    EXPECT_EQ(OperatingActivityModule::fundBuyState(u, fund, &vip, &cashShort), IPanelActivity::FUND_BUY_STATE_CASH);
    EXPECT_EQ(cashShort, 1);
    // The cash is still short at this point, so the answer shows that the VIP level is tested
    // before the cash.
    fund.needVipLevel = 1;
    EXPECT_EQ(OperatingActivityModule::fundBuyState(u, fund, &vip, &cashShort), IPanelActivity::FUND_BUY_STATE_VIP);
}

// Claims are kept per activity id as a list of grade numbers. Grade 300 is in the list of "c1", so
// it is claimed there, but neither under "c2" nor when the last argument selects spending.
TEST_F(Rules, GradeAndPlanRowsReadThePlayersTotals) {
    User u;
    u.operatingActivity->topUpCash = 1500;
    u.operatingActivity->topUpGetRewards = ClaimedGrades{{"c1", {100, 300}}};
    ActivityAccumulateRewards grade;
    grade.accumulateNumber = 300;
    auto row = OperatingActivityModule::readActivityCumulativeUiData(grade, "c1", u, false);
    EXPECT_TRUE(row->isReceive);
    EXPECT_EQ(row->curCumulative, 1500) << "never capped";
    EXPECT_FALSE(OperatingActivityModule::readActivityCumulativeUiData(grade, "c2", u, false)->isReceive);
    EXPECT_FALSE(OperatingActivityModule::readActivityCumulativeUiData(grade, "c1", u, true)->isReceive)
        << "the spending map is another";

    auto t = std::make_shared<OperatingActivityContainer>();
    // The plans themselves live in the table's options; the training activity carries just their
    // ids. The table is installed before trainRows is called so that these ids can be resolved.
    t->option = std::make_shared<ActivityOption>();
    auto plan = std::make_shared<ActivityTrainingPlanData>();
    plan->id = "p1";
    plan->type = ActivityTrainingPlanData::JJC_RUN;
    plan->paramOne = 10;
    t->option->trainingPlanData["p1"] = plan;
    t->setInstance(t);
    ActivityTrainingData training;
    training.activityTrainingList = {"p1", "missing"};
    auto progress = std::make_shared<UserTrainingInfo>();
    progress->arenaSuccessTimes = 14;
    // Progress is stored under the activity id that is also passed to trainRows, here "c1".
    u.operatingActivity->trainingInfo["c1"] = progress;
    auto rows = OperatingActivityModule::trainRows(u, training, "c1");
    ASSERT_EQ(rows.size(), 1u) << "a plan the design lacks is left out";
    // The player has 14 wins against a target of 10 and the row shows 10. Training progress is
    // capped at its target, unlike the grade rows above, which show the full 1500 against 300.
    EXPECT_EQ(rows[0]->curCash, 10);
    EXPECT_EQ(rows[0]->targetCash, 10);
}

// Of the unclaimed rows, d comes first with target 1, then a, b and c tie at 10 and go by id. The
// claimed row has target 5 and would be second by target, but claimed rows go to the end.
TEST_F(Rules, CommonRowsPutUnclaimedFirstThenTargetThenId) {
    auto row = [](const char* id, int32_t target, bool claimed) {
        auto r = std::make_shared<ActivityCommonUiData>();
        r->id = id, r->targetCondition = target, r->isReceive = claimed;
        return r;
    };
    std::vector<ActivityCommonUiDataPtr> rows{row("b", 10, false), row("a", 5, true), row("c", 10, false),
                                              row("a", 10, false), row("d", 1, false)};
    OperatingActivityModule::sortCommonRows(rows);
    // Writes each row as its id and target, with a plus sign if claimed, so the whole order is
    // compared as one string.
    std::string order;
    for (const auto& r : rows) order += r->id + std::to_string(r->targetCondition) + (r->isReceive ? "+" : "") + " ";
    EXPECT_EQ(order, "d1 a10 b10 c10 a5+ ");
}

// In the normal view the given states are copied and the rest of the default seven days are filled
// with 0. In the overdue view a 2 stays as it is and anything else becomes 3: the input 2, 3, 1, 0
// gives one 2 and six 3s.
TEST_F(Rules, SevenDayRowsShowTheServersStatesOrTheOverdueView) {
    ActivitySevenDayLoginData design;
    auto states = [&](const std::vector<int32_t>& given, bool overdue) {
        std::vector<int32_t> out;
        for (const auto& r : SevenDayLoginModule::dayRows(design, given, overdue ? 3 : 0, overdue)) out.push_back(r->state);
        return out;
    };
    EXPECT_EQ(states({2, 2, 1}, false), (std::vector<int32_t>{2, 2, 1, 0, 0, 0, 0})) << "missing entries count 0";
    EXPECT_EQ(states({2, 3, 1, 0}, true), (std::vector<int32_t>{2, 3, 3, 3, 3, 3, 3})) << "unclaimed days expire";
    EXPECT_EQ(states({}, true), (std::vector<int32_t>(7, 3)));
    // The number of rows follows the design's duration and not the length of the list given, which
    // is empty here.
    design.durationDay = 5;
    EXPECT_EQ(states({}, false).size(), 5u);
}

// The extra shop's go button opens the shop screen with the id it carries, an empty one included: an activity
// without shops leaves what to show to the shop screen.
TEST_F(Rules, TheOpenShopButtonOpensTheShopOfItsId) {
    // A link that records the shop ids it is asked to open, so the test needs no shop screen.
    struct Link : OperatingActivityLink {
        std::vector<std::string> opened;
        void showStore(const std::string& id) override { opened.push_back(id); }
    };
    auto link = std::make_shared<Link>();
    // The link is installed before the module handles any event, since the button's event reaches
    // the shop through it.
    OperatingActivityLink::install(link);
    auto module = std::make_shared<OperatingActivityModule>();
    // The module's UI callbacks are set up first; the events are then handed to it directly,
    // without a screen.
    module->initUICallback();
    for (const char* id : {"store_7", ""})
        module->callback(std::make_shared<ActivityEvent>(IPanelActivity::EVENT_PANEL_ACTIVITY_OPEN_SHOP_BTN_CLICK, id));
    // Both calls are recorded in order, the empty id included, so the module must not filter it
    // out.
    EXPECT_EQ(link->opened, (std::vector<std::string>{"store_7", ""}));
    // The installed link is global and TearDown doesn't clear it, so it is taken out here to keep
    // later tests from reaching this recorder.
    OperatingActivityLink::install(nullptr);
}
