/*
 * Checks how bonus tasks are sorted into the daily group, how a task id is resolved to a type
 * across the table's separate maps, and what a server record changes in the user's bonus data. The
 * tables are filled by hand, and the record goes through the codec first.
 */
#include "model/ModelTestSupport.h"

#include "WireObjects.h"
#include "model/tables/BonusContainer.h"
#include "model/user/UserBonusData.h"
#include "platform/amf/Codec.h"

using namespace vt;
using namespace vt::test;

namespace {

using BonusTablesTest = ModelTest;

// T's constructor must already provide the bonus object, because the type is written straight into
// it.
template <class T>
std::shared_ptr<T> task(const std::string& id, int32_t type) {
    auto t = std::make_shared<T>();
    t->id = id;
    t->bonus->type = type;
    return t;
}

}  // namespace

TEST_F(BonusTablesTest, TheDailyGroupHoldsTwentyToFortyAndTheAllDoneTaskOnly) {
    // The cases sit on both sides of each edge: 19 and 20, 40 and 41. Type 99 counts as daily
    // though it lies outside the range.
    const std::pair<int32_t, bool> cases[] = {{0, false}, {1, false},  {11, false}, {19, false}, {20, true},
                                              {31, true}, {40, true},  {41, false}, {90, false}, {99, true}};
    for (const auto& [type, daily] : cases) EXPECT_EQ(BonusContainer::isEveryDayTaskByType(type), daily) << type;
}

TEST_F(BonusTablesTest, ATaskTypeIsLookedUpDailyMapFirstThenTheMainLineMapsThenTheWindows) {
    BonusContainer table;
    table.mapDesignData.emplace();
    (*table.mapDesignData)["lv"] = task<BonusLevelData>("lv", 1);
    (*table.mapDesignData)["both"] = task<BonusLevelData>("both", 1);
    table.mapInstBonus["inst"] = task<BonusInstanceData>("inst", 2);
    table.mapMainlineBonus["main"] = task<BonusMainlineData>("main", 8);
    table.mapEveryDayBonus["both"] = task<BonusEveryDayData>("both", 26);
    auto window = std::make_shared<EnergySendData>();
    window->id = "noon";
    table.sendPowerData.push_back(window);
    // "both" is in the design map with type 1 and in the daily map with type 26, and the daily one
    // wins. The window has no type set here yet answers 90, and an unknown id gives 0.
    const std::pair<const char*, int32_t> cases[] = {
        {"both", 26}, {"lv", 1}, {"inst", 2}, {"main", 8}, {"noon", 90}, {"nowhere", 0}};
    for (const auto& [id, type] : cases) EXPECT_EQ(table.getTaskTypeById(id), type) << id;
    EXPECT_TRUE(table.isEveryDayTaskById("both"));
    EXPECT_FALSE(table.isEveryDayTaskById("main"));
}

TEST_F(BonusTablesTest, ATaskRecordReplacesTheCountersButNotTheFreeEnergyState) {
    auto record = amf::decodeAs<DUserBonusInfo>(amf::encode(object(
        "2014004", {{"passInstanceTimes", amf::Value(3)},
                    {"everyDayTaskList", list({amf::Value(std::string("d1"))})},
                    {"lastGetEnergyTime", amf::Value(1.5e12)},
                    {"buyBreadTimes", amf::Value(2)}})));
    ASSERT_TRUE(record);
    UserBonusData bonus;
    EXPECT_EQ(bonus.buyPowerTimes, -1);
    EXPECT_FALSE(bonus.lastGetEnergyTime) << "unset until the first server record";
    bonus.canGetEnergy = true;
    bonus.energyIndex = 2;
    // The record has no jjcTimes, so the local 7 must fall back to 0 and not survive.
    bonus.jjcTimes = 7;  // raised locally since the last record
    bonus.initByMsg(record.get());
    EXPECT_EQ(bonus.passInstanceTimes, 3);
    EXPECT_EQ(bonus.jjcTimes, 0);
    EXPECT_EQ(bonus.buyBreadTimes, 2);
    EXPECT_EQ(bonus.everyDayTaskList, (std::vector<std::string>{"d1"}));
    // A list that the record lacks stays unset, which differs from an empty list.
    EXPECT_FALSE(bonus.receiveBonusIdList);
    EXPECT_EQ(bonus.lastGetEnergyTime, 1.5e12);
    EXPECT_TRUE(bonus.canGetEnergy);
    EXPECT_EQ(bonus.energyIndex, 2);
}
