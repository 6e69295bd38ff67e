// The world map's rules as tables: prices, boss brackets, reward lists, the cells an area lets the player
// explore, a boss's ranks, top damage dealer, time-outs and hit points, and the grid's and the pages' hit tests.
#include <gtest/gtest.h>

#include "app/base/Constant.h"
#include "core/base/Utility.h"
#include "core/data/DesignInstance.h"
#include "features/worldmap/ForestBoss.h"
#include "features/worldmap/ForestContainer.h"
#include "features/worldmap/ui/ForestBossViews.h"
#include "features/worldmap/ui/ForestEntrance.h"
#include "features/worldmap/ui/ForestPicture.h"
#include "features/worldmap/ui/ForestSearch.h"
#include "model/user/ModelLinks.h"
#include "model/user/UserForest.h"
#include "platform/runtime/Clock.h"

using namespace vt;

namespace {

// The lower and upper amounts are made equal, so a reward built here has one exact amount and
// tests can compare it without a draw. Type 100 carries the id "money", every other type "cash".
RewardDataPtr drop(const std::string& id, int32_t type = 100, int32_t amount = 10) {
    auto r = std::make_shared<RewardData>();
    r->id = id;
    r->type = type;
    r->rewardDataID = type == 100 ? "money" : "cash";
    r->amountMin = r->amountMax = amount;
    return r;
}

std::shared_ptr<RandomBox> boxOf(const std::vector<amf::Value>& values) {
    auto b = std::make_shared<RandomBox>();
    for (const auto& v : values) b->insert(v, 1);
    return b;
}

// Every test gets a table of its own with one area, F1, of 5 columns by 4 rows. Container, rules
// link and clock are process-wide, so what SetUp installs TearDown has to take out again, or the
// next test would see this one's prices and time.
class ForestRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manual clock comes first because the next line takes the server time from it; the
        // other way round, server time would start from whatever clock was installed before.
        clock = runtime::Clock::installManual();
        Utility::setServerTime(double(runtime::Clock::deviceMs()));
        table = std::make_shared<ForestContainer>();
        table->mapDesignData.emplace();
        auto area = std::make_shared<ForestData>();
        area->id = "F1";
        area->areaWidth = 5;
        area->areaHeight = 4;
        area->bossActionPoint = 3;
        (*table->mapDesignData)["F1"] = area;
        // The instance and the member table are the same object, so a test may change
        // table->options after SetUp, and records such as UserExplore, which get no table passed
        // in, still see the change.
        table->setInstance(table);
        installForestRules();
    }
    void TearDown() override {
        ForestRulesLink::install(nullptr);
        DesignInstance<ForestContainer>::resetForTests();
        runtime::Clock::install(nullptr);
    }
    std::shared_ptr<runtime::ManualClock> clock;
    std::shared_ptr<ForestContainer> table;
};

}  // namespace

// The count is the index into the list: 0 gives 10, 2 gives 50, and 3 or 7 are past the end and
// stay at the last entry, 50. An emptied list has no last entry, and the price is then 0.
TEST_F(ForestRulesTest, ThePriceOfAPurchaseFollowsTheCountAndTheLastPriceHoldsBeyondTheList) {
    table->options->actionPointBuyCash = {10, 20, 50};
    const std::pair<int32_t, int32_t> cases[] = {{0, 10}, {1, 20}, {2, 50}, {3, 50}, {7, 50}};
    for (const auto& [count, price] : cases) EXPECT_EQ(table->readActionPointBuyCash(count), price) << count;
    table->options->actionPointBuyCash.clear();
    EXPECT_EQ(table->readActionPointBuyCash(0), 0);
}

TEST_F(ForestRulesTest, ABossBracketHoldsEveryFinderLevelUpToItsOwn) {
    ForestData area;
    area.bossLevelDatas.emplace();
    for (int32_t top : {20, 40, 60}) {
        auto bracket = std::make_shared<ForestBossLevelData>();
        bracket->userLevel = top;
        auto boss = std::make_shared<ForestBossData>();
        boss->instanceId = "stage";
        boss->discoverRewardId = "find" + std::to_string(top);
        bracket->bossDatas = boxOf({amf::Value(std::static_pointer_cast<amf::Typed>(boss))});
        area.bossLevelDatas->push_back(bracket);
    }
    // The bound of a bracket is inclusive: level 20 still falls into the first, 21 passes it and
    // lands in the one up to 40, and 61 lies above the last bracket, where there is no boss at
    // all.
    const std::pair<int32_t, const char*> cases[] = {{1, "find20"}, {20, "find20"}, {21, "find40"}, {40, "find40"},
                                                     {41, "find60"}, {60, "find60"}, {61, nullptr}};
    for (const auto& [level, set] : cases) {
        auto b = area.readBossData(level, "stage");
        if (!set) EXPECT_FALSE(b) << level;
        else EXPECT_EQ(b ? b->discoverRewardId : "", set) << level;
    }
    EXPECT_FALSE(area.readBossData(10, "other")) << "a bracket without that stage";
}

TEST_F(ForestRulesTest, RewardListsTakeFixedDropsThenRandomEntriesUpToTheBound) {
    ForestRewardData set;
    set.dropList = std::vector<RewardDataPtr>{drop("fixed", 100, 5)};
    set.randomDrops = boxOf({amf::Value(std::static_pointer_cast<amf::Typed>(drop("r1", 200, 1))),
                             amf::Value(std::static_pointer_cast<amf::Typed>(drop("r2", 200, 2))),
                             amf::Value(std::static_pointer_cast<amf::Typed>(drop("r3", 200, 3)))});
    // With a bound of 2 the one fixed drop (amount 5) takes the first place and leaves room for a
    // single random entry, r1 with amount 1; r2 and r3 are cut off. The second argument ends up as
    // isSpecial on each entry.
    auto two = set.readRewardUiDataList(2, true);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0]->designAmount, 5);
    EXPECT_EQ(two[1]->designAmount, 1) << "the first random entry, not a drawn one";
    EXPECT_TRUE(two[0]->isSpecial && two[1]->isSpecial);
    EXPECT_TRUE(set.readRewardUiDataList(0, false).empty());
    EXPECT_EQ(set.readRandomDrop("r2")->amountMax, 2);
    EXPECT_FALSE(set.readRandomDrop(""));
    ForestRewardData empty;
    EXPECT_TRUE(empty.readRewardUiDataList(3, false).empty());
    EXPECT_FALSE(empty.readFirstRewardUiData(false));
}

// Only the area lookup strips blanks: " F1 " finds F1, while " S1" and "R1 " find nothing. Ids
// handed to the stage and reward lookups have to arrive without padding.
TEST_F(ForestRulesTest, LookupsTrimAreaIdsButNotStageOrRewardIds) {
    table->instances["S1"] = std::make_shared<ForestInstanceData>();
    table->rewards["R1"] = std::make_shared<ForestRewardData>();
    EXPECT_TRUE(table->readForestData(std::string(" F1 ")));
    EXPECT_FALSE(table->readForestData(std::nullopt));
    EXPECT_TRUE(table->readForestInstanceData("S1"));
    EXPECT_FALSE(table->readForestInstanceData(" S1"));
    EXPECT_FALSE(table->readForestRewardData("R1 "));
    ForestInstanceData noBlock;
    EXPECT_EQ(noBlock.readArenaBlockAmount(), 0);
    EXPECT_FALSE(noBlock.readTriggerList(0));
}

TEST_F(ForestRulesTest, OnlyCellsBesideAnOpenCellByAnEdgeCanBeExplored) {
    DUserExploreInfo info;
    info.forestId = "F1";
    info.opens = {"0_0"};
    UserExplore e;
    e.initByMsg(info);
    struct Case {
        int32_t x, y;
        bool explorable;
    };
    // (1, 0) and (0, 1) are the edge neighbours of the open corner, (1, 1) touches it by a corner
    // only, and (0, 0) fails because it is open already. (-1, 0) and (5, 0) lie outside the
    // columns 0 to 4, and (4, 3) is a real cell with no open neighbour.
    const Case cases[] = {{1, 0, true}, {0, 1, true}, {1, 1, false}, {0, 0, false}, {-1, 0, false}, {5, 0, false}, {4, 3, false}};
    for (const auto& c : cases) EXPECT_EQ(e.canExplore(c.x, c.y), c.explorable) << c.x << "," << c.y;
    EXPECT_TRUE(e.isOutOfArea(5, 0));
    EXPECT_TRUE(e.isOutOfArea(0, 4));
    EXPECT_FALSE(e.isOutOfArea(4, 3));
    UserExplore unknown;
    DUserExploreInfo other;
    other.forestId = "nope";
    other.opens = {"0_0"};
    unknown.initByMsg(other);
    EXPECT_FALSE(unknown.canExplore(1, 0)) << "an area without a record has no cells";
}

// The message's event is copied into the explore record: opening the cell sets pass on the copy
// and leaves ev alone. The second open must not add "2_3" again, so the list stays at 2_2 and 2_3.
TEST_F(ForestRulesTest, OpeningACellPassesItsEventOnce) {
    DUserExploreInfo info;
    info.forestId = "F1";
    info.opens = {"2_2"};
    auto ev = std::make_shared<DUserEventInfo>();
    ev->type = 1;
    info.events["2_3"] = ev;
    UserExplore e;
    e.initByMsg(info);
    e.open(2, 3);
    EXPECT_TRUE(e.readUserEvent(2, 3)->pass);
    e.open(2, 3);
    EXPECT_EQ(e.opens().size(), 2u) << "opening an open cell changes nothing";
    EXPECT_FALSE(ev->pass) << "the record is copied, not shared";
}

TEST_F(ForestRulesTest, RevealPricesAndTheDailyResetOfTheirCount) {
    table->options->showAllCostCash = {20, 50};
    table->options->resetTime = "5:0:0";
    UserForest forest;
    DUserExploreInfo info;
    info.forestId = "F1";
    forest.initExplore("F1", info);
    auto e = forest.readExplore("F1");
    const std::pair<int32_t, int32_t> prices[] = {{0, 20}, {1, 50}, {4, 50}};
    for (const auto& [amount, price] : prices) {
        e->showAllAmount = amount;
        EXPECT_EQ(e->readShowAllEventCostCash(), price);
    }
    // Two full days back, in milliseconds, puts at least one daily reset between then and now at
    // whatever hour the test runs. check() then clears the reveal count, left at 4 by the loop,
    // and it shows through e because e points at the forest's own record.
    forest.lastResetTime = Utility::getServerTime() - 2 * 86'400'000.0;
    forest.actionPointBuyCount = 3;
    forest.check();
    EXPECT_EQ(e->showAllAmount, 0);
    EXPECT_EQ(forest.actionPointBuyCount, 0);
    EXPECT_FALSE(forest.readExplore("F2"));
}

TEST_F(ForestRulesTest, CellKeysReadBackAndRejectWhatIsNoCell) {
    EXPECT_EQ(forestCellKey(3, 7), "3_7");
    // A key is two whole numbers joined by one underscore. An absent side, a letter or a third
    // part is refused, and so is 99999999999, which does not fit a 32-bit index.
    const std::pair<const char*, bool> keys[] = {{"3_7", true}, {"12_0", true}, {"3", false}, {"_3", false},
                                                 {"3_", false}, {"a_1", false}, {"1_2_3", false}, {"99999999999_1", false}};
    for (const auto& [key, ok] : keys) EXPECT_EQ(forestCellOf(key).has_value(), ok) << key;
    EXPECT_EQ(forestCellOf("12_0")->first, 12);
}

// ------------------------------------------------------------------------------------------------ bosses

namespace {
ForestBoss bossWith(std::vector<std::pair<std::string, double>> damages) {
    DForestBossInfo info;
    info.id = "b1";
    for (const auto& [uid, d] : damages) {
        auto e = std::make_shared<DForestBossDamageInfo>();
        e->userId = uid;
        e->damage = d;
        info.damageList.push_back(e);
    }
    ForestBoss b;
    b.initByMsg(info);
    return b;
}
}  // namespace

// A rank is one more than the number of players with higher damage: B and C each have only A above
// them and are both 2, no one is 3, and D, without an entry, comes behind all three as 4.
TEST_F(ForestRulesTest, EqualDamagesShareARankAndAPlayerWithoutAnEntryRanksLast) {
    auto b = bossWith({{"A", 500}, {"B", 300}, {"C", 300}});
    const std::pair<const char*, int32_t> ranks[] = {{"A", 1}, {"B", 2}, {"C", 2}, {"D", 4}};
    for (const auto& [who, rank] : ranks) EXPECT_EQ(b.rankOf(who), rank) << who;
    EXPECT_EQ(b.readDamageTopHelperId(), std::optional<std::string>("A"));
    auto zero = bossWith({{"A", 0}});
    EXPECT_FALSE(zero.readDamageTopHelperId()) << "no positive damage, no top damage dealer";
    EXPECT_EQ(zero.rankOf("A"), 1);
}

// An update sets a player's damage instead of adding to it: A is listed twice and the message
// applied twice, and the result is still 250, not a sum.
TEST_F(ForestRulesTest, AReSentUpdateKeepsOneDamageRowPerPlayer) {
    auto b = bossWith({{"A", 100}, {"B", 50}});
    DForestBossInfo again;
    again.id = "b1";
    auto a = std::make_shared<DForestBossDamageInfo>();
    a->userId = "A";
    a->damage = 250;
    again.damageList = {a, a};
    b.initByMsg(again);
    b.initByMsg(again);
    ASSERT_EQ(b.damages.size(), 2u) << "the players the update does not list stay";
    EXPECT_EQ(b.damages.at("A").damage, 250);
    EXPECT_EQ(b.readDamageList().size(), 2u);
}

TEST_F(ForestRulesTest, ABossTimesOutJustAfterItsWindowAndEqualityIsNoTimeOut) {
    table->options->bossEscapeTime = 3600;
    table->options->bossRewardReceiveTime = 86400;
    ForestBoss b;
    b.createTime = 1000;
    struct Case {
        double killTime, now;
        bool out;
    };
    // The windows are set in seconds, the times are milliseconds. A boss not yet killed (killTime
    // 0) is measured from createTime 1000, a killed one from its killTime. The last row is past
    // the escape window at 3,601,001 but was killed at 5000, so only the reward window of
    // 86,400,000 ms counts.
    const Case cases[] = {{0, 1000 + 3'600'000, false}, {0, 1000 + 3'600'001, true},
                          {5000, 5000 + 86'400'000, false}, {5000, 5000 + 86'400'001, true},
                          {5000, 1000 + 3'600'001, false}};
    for (const auto& c : cases) {
        b.killTime = c.killTime;
        EXPECT_EQ(b.timeout(c.now), c.out) << c.killTime << " " << c.now;
    }
}

// ------------------------------------------------------------------------------------------------ views

TEST_F(ForestRulesTest, SharesAreWrittenWithOneDecimalAndNeverCapped) {
    const std::pair<double, const char*> cases[] = {{0.4567, "45.7%"}, {0.0004, "0.0%"}, {1, "100.0%"}, {1.25, "125.0%"},
                                                    {0, "0.0%"}, {1234.0 / 5000, "24.7%"}};
    for (const auto& [f, text] : cases) EXPECT_EQ(forestPercentText(f), text) << f;
}

TEST_F(ForestRulesTest, ATapOnTheLatticeFindsTheCellWhoseDiamondHoldsIt) {
    // Cell (0, 0) of a 720-high view has its left corner at (0, 0) of the lattice and its centre at (90, 0).
    struct Case {
        double px, py;
        std::optional<std::pair<int32_t, int32_t>> cell;
    };
    // The centre is 90 to the right of the cell's origin. One column further moves the origin by
    // (91, -46), one row further by (-91, -46), so cell (3, 2) starts at 91 * (3 - 2) = 91 and -46
    // * 5 = -230.
    const auto at = [](int32_t x, int32_t y) {
        const auto o = ForestSearch::cellOrigin(x, y, 720);
        return std::make_pair(o.first + 90, o.second);
    };
    // A diamond reaches 90 sideways and about 46 up and down from its centre: 60 to the right or
    // 40 up stays inside, 60 down does not. The last point is close to where the centre of cell
    // (5, 0) would be, and with 5 columns the highest index is 4.
    const Case cases[] = {
        {at(0, 0).first, at(0, 0).second, std::make_pair(0, 0)},
        {at(3, 2).first, at(3, 2).second, std::make_pair(3, 2)},
        {at(4, 3).first + 60, at(4, 3).second, std::make_pair(4, 3)},
        {at(2, 0).first, at(2, 0).second - 40, std::make_pair(2, 0)},
        {at(0, 0).first, at(0, 0).second + 60, std::nullopt},  // below the bottom corner
        {at(4, 0).first + 95, at(4, 0).second - 46, std::nullopt},  // right of the last column
    };
    for (const auto& c : cases) EXPECT_EQ(ForestSearch::cellAt(c.px, c.py, 5, 4, 720), c.cell) << c.px << "," << c.py;
    EXPECT_EQ(ForestSearch::cellOrigin(1, 0, 720), std::make_pair(91.0, -46.0));
    EXPECT_EQ(ForestSearch::cellOrigin(0, 1, 720), std::make_pair(-91.0, -46.0));
}

// Hours are not folded into days, and milliseconds are cut rather than rounded: 61,500 gives 61
// seconds.
TEST_F(ForestRulesTest, EscapeCountdownsShowLongHoursAndStopAtZero) {
    EXPECT_EQ(ForestSearch::countdownText(30 * 3'600'000.0), "30:00:00");
    EXPECT_EQ(ForestSearch::countdownText(61'500), "00:01:01");
    EXPECT_EQ(ForestSearch::countdownText(-5), "00:00:00");
}

TEST_F(ForestRulesTest, APageTapEntersTheFirstOpenAreaWhoseOutlineHoldsIt) {
    // Six lines give four corners: the comment and the line without numbers are skipped, and a
    // third field after the two coordinates is ignored.
    auto poly = ForestEntrance::readPolygon("# outline\n0,0\n100,0,extra\n100,100\nbad line\n0,100\n");
    ASSERT_EQ(poly.size(), 4u);
    ForestMapUiData page;
    auto open = std::make_shared<ForestEntranceUiData>();
    open->forestRes = "a";
    open->isOpen = true;
    auto locked = std::make_shared<ForestEntranceUiData>();
    locked->forestRes = "b";
    page.entranceAry = {locked, open};
    // Outline b covers 50 to 150 both ways and a covers 0 to 100, so (75, 75) lies in both and
    // (120, 120) only in the locked b. The locked area stands first in the page and must be passed
    // over rather than swallow the tap.
    std::map<std::string, ForestPolygon> polygons{{"a", poly}, {"b", ForestEntrance::readPolygon("50,50\n150,50\n150,150\n50,150")}};
    EXPECT_EQ(ForestEntrance::hitArea(page, polygons, 20, 20), open);
    EXPECT_FALSE(ForestEntrance::hitArea(page, polygons, 120, 120)) << "a locked area does nothing";
    EXPECT_EQ(ForestEntrance::hitArea(page, polygons, 75, 75), open) << "where outlines overlap the first open area takes the tap";
    auto second = std::make_shared<ForestEntranceUiData>(*open);
    second->forestRes = "c";
    page.entranceAry = {locked, open, second};
    polygons["c"] = poly;
    EXPECT_EQ(ForestEntrance::hitArea(page, polygons, 20, 20), open) << "of two open areas the earlier wins";
    page.entranceAry = {locked, open};
    EXPECT_FALSE(ForestEntrance::hitArea(page, polygons, 300, 20));
    polygons.erase("a");
    EXPECT_FALSE(ForestEntrance::hitArea(page, polygons, 20, 20)) << "an area without an outline cannot be tapped";
}

TEST_F(ForestRulesTest, AnAreaOpensAtItsLevelAndAnAreaWithoutARecordStaysShut) {
    (*table->mapDesignData)["F1"]->id = "F1";
    std::static_pointer_cast<ForestData>((*table->mapDesignData)["F1"])->limitUserLevel = 10;
    std::static_pointer_cast<ForestData>((*table->mapDesignData)["F1"])->name = "幽暗森林";
    ForestEntranceData entry;
    entry.forestId = "F1";
    entry.bgId = "fd_01";
    const std::pair<int32_t, bool> cases[] = {{1, false}, {9, false}, {10, true}, {60, true}};
    for (const auto& [level, open] : cases) {
        auto ui = entry.readUiData(level);
        EXPECT_EQ(ui->isOpen, open) << level;
        EXPECT_EQ(ui->levelLimit, 10);
        EXPECT_EQ(ui->forestRes, "fd_01");
    }
    ForestEntranceData missing;
    missing.forestId = "nowhere";
    EXPECT_FALSE(missing.readUiData(99)->isOpen);
}

// The 1280 x 960 picture is scaled by the larger of width/1280 and height/960, so no side is left
// bare. For 1024 x 1536 that is 1.6, giving 2048 x 1536, and x is (1280 - 2048) / 2 = -384: the
// centring uses the design width 1280, not the view's 1024.
TEST(ForestPictureTest, AMapPictureCoversTheViewWhateverItsShape) {
    struct Case {
        double w, h;
        ForestPicture::Box box;
        const char* what;
    } cases[] = {{1280, 720, {0, -120, 1280, 960}, "wider than 4:3: full width, centred vertically"},
                 {1280, 960, {0, 0, 1280, 960}, "exactly 4:3"},
                 {960, 960, {0, 0, 1280, 960}, "narrower: full height, centred on the design width"},
                 {1024, 1536, {-384, 0, 2048, 1536}, "tall: the picture grows with the height"}};
    for (const auto& c : cases) EXPECT_EQ(ForestPicture::coverBox(1280, 960, c.w, c.h), c.box) << c.what;
}
