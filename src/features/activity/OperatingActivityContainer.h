#pragma once
// The operating activities' design table: the schedule of every activity (a configure: zones, a cron-like start
// range, an end date), the records of every kind it schedules (grades, fund, cash sign-in, training plans,
// level and stage-clear rows, the sign-in calendar, the first top-up gift, the seven-day login bonus, the
// fighting-power ranking) and the rules derived from a schedule. Lookups only read; a missing id answers null.
// The rules take the time as an argument: callers pass the server's time, so the client and the zone server
// read one schedule alike.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/ISingletonManager.h"
#include "core/base/RandomBox.h"
#include "core/base/TimeRange.h"
#include "core/data/DesignDataContainer.h"
#include "model/tables/BonusContainer.h"
#include "model/tables/FullTime.h"
#include "model/tables/RewardData.h"
#include "platform/amf/FieldList.h"

namespace vt {

#define VT_OA_ALIAS(name) static inline const std::string ALIAS = "vt.operatingactivity." name

class ActivityRewardData : public RewardData {
public:
    VT_OA_ALIAS("ActivityRewardData");
    int32_t needVipLevel = 0;
    double addParam = 0;
    bool isStressIcon = false;
    VT_FIELDS_OF(RewardData, needVipLevel, addParam, isStressIcon)
    // The card of RewardData, highlighted when the design stresses it.
    RewardUiDataPtr readUiData() const override;
};
using ActivityRewardDataPtr = std::shared_ptr<ActivityRewardData>;
using RewardList = std::vector<RewardDataPtr>;

class OperatingActivityConfigure : public DesignData {
public:
    VT_OA_ALIAS("OperatingActivityConfigure");
    std::string activityId;
    int32_t activityType = -1;
    std::string name;
    std::string description;
    bool isForceClose = false;
    bool isAllService = false;
    std::optional<std::vector<std::string>> serviceList;
    std::shared_ptr<TimeRange> startTimeRange;
    std::shared_ptr<FullTime> endTime;
    int32_t panelDelayClose = 0;
    VT_FIELDS_OF(DesignData, activityId, activityType, name, description, isForceClose, isAllService, serviceList,
                 startTimeRange, endTime, panelDelayClose)
    bool amfDynamic() const override { return true; }

    // --- the schedule's rules at `now` (milliseconds since 1970)
    bool isOnZone(const std::string& zoneId) const;
    // The start range's last firing at or before now; none before its first firing (or without a range).
    std::optional<double> startMs(double now) const;
    std::optional<double> endMs() const;
    // Zone test, then start <= now < end; an activity that has not started yet is not open.
    bool isOpen(const std::string& zoneId, double now) const;
    // Whole minutes to the end, the fraction cut; 0 without an end. `plusOne` adds one minute before the cut.
    int32_t minutesLeft(double now, bool plusOne = false) const;
    // Within 24 hours of the start range's last firing, bound included.
    bool isNew(double now) const;
    std::string startText(double now) const;
    std::string endText() const;
};
using OperatingActivityConfigurePtr = std::shared_ptr<OperatingActivityConfigure>;

class OperatingActivityBasicData : public DesignData {
public:
    VT_OA_ALIAS("OperatingActivityBasicData");
    std::string name;
    std::string description;
    int32_t type = -1;
    std::string roleRes;
    std::string swfIcon;
    bool isRecommon = false;
    VT_FIELDS_OF(DesignData, name, description, type, roleRes, swfIcon, isRecommon)
    bool amfDynamic() const override { return true; }
};
using OperatingActivityBasicDataPtr = std::shared_ptr<OperatingActivityBasicData>;

class ActivityAccumulateRewards : public amf::Typed {
public:
    VT_OA_ALIAS("ActivityAccumulateRewards");
    int32_t accumulateNumber = 0;
    RewardList rewards;
    std::string title;
    std::string content;
    VT_FIELDS_OF(amf::Typed, accumulateNumber, rewards, title, content)
    bool amfDynamic() const override { return true; }
};
using ActivityAccumulateRewardsPtr = std::shared_ptr<ActivityAccumulateRewards>;

class ActivityAccumulateData : public OperatingActivityBasicData {
public:
    VT_OA_ALIAS("ActivityAccumulateData");
    std::map<std::string, ActivityAccumulateRewardsPtr> accumulateRewards;
    VT_FIELDS_OF(OperatingActivityBasicData, accumulateRewards)
    // The grades by threshold, not by key.
    std::vector<ActivityAccumulateRewardsPtr> gradesInOrder() const;
    ActivityAccumulateRewardsPtr gradeOf(int32_t threshold) const;
};
using ActivityAccumulateDataPtr = std::shared_ptr<ActivityAccumulateData>;

class ActivityAccumulateLoginData : public OperatingActivityBasicData {
public:
    VT_OA_ALIAS("ActivityAccumulateLoginData");
    std::map<std::string, amf::Value> accumulateRewards;
    VT_FIELDS_OF(OperatingActivityBasicData, accumulateRewards)
};

class ActivityInstanceCountAddData : public OperatingActivityBasicData {
public:
    VT_OA_ALIAS("ActivityInstanceCountAddData");
    static constexpr int32_t ACTIVITY_INSTANCE = 1;
    static constexpr int32_t ELITE_INSTANCE = 2;
    std::vector<std::string> instanceIdList;
    int32_t instanceType = 0;
    double addParam = 0;
    VT_FIELDS_OF(OperatingActivityBasicData, instanceIdList, instanceType, addParam)
};

class ActivityInstanceDropAddData : public OperatingActivityBasicData {
public:
    VT_OA_ALIAS("ActivityInstanceDropAddData");
    std::string instanceId;
    int32_t instanceType = 0;
    int32_t dropCount = 0;
    std::shared_ptr<RandomBox> dropLibrary;
    VT_FIELDS_OF(OperatingActivityBasicData, instanceId, instanceType, dropCount, dropLibrary)
};

class ActivityOpenStoreData : public OperatingActivityBasicData {
public:
    VT_OA_ALIAS("ActivityOpenStoreData");
    std::vector<std::string> storeIdList;
    VT_FIELDS_OF(OperatingActivityBasicData, storeIdList)
};

class ActivityLevelRewards : public amf::Typed {
public:
    VT_OA_ALIAS("ActivityLevelRewards");
    std::string title;
    std::string content;
    int32_t level = 0;
    RewardList rewardDatas;
    VT_FIELDS_OF(amf::Typed, title, content, level, rewardDatas)
    bool amfDynamic() const override { return true; }
};

class ActivityLevelData : public OperatingActivityBasicData {
public:
    VT_OA_ALIAS("ActivityLevelData");
    std::map<std::string, std::shared_ptr<ActivityLevelRewards>> levelRewards;
    VT_FIELDS_OF(OperatingActivityBasicData, levelRewards)
};

class ActivityFundRewards : public amf::Typed {
public:
    VT_OA_ALIAS("ActivityFundRewards");
    std::string name;
    std::string description;
    int32_t level = 0;
    int32_t day = 0;  // fund day required; 0 or less: none
    RewardList rewardDatas;
    VT_FIELDS_OF(amf::Typed, name, description, level, day, rewardDatas)
    bool amfDynamic() const override { return true; }
};
using ActivityFundRewardsPtr = std::shared_ptr<ActivityFundRewards>;

class ActivityFundData : public OperatingActivityBasicData {
public:
    VT_OA_ALIAS("ActivityFundData");
    int32_t needVipLevel = 0;
    int32_t cashPrice = 0;
    std::map<std::string, ActivityFundRewardsPtr> fundRewards;
    VT_FIELDS_OF(OperatingActivityBasicData, needVipLevel, cashPrice, fundRewards)
    ActivityFundRewardsPtr rowOfLevel(int32_t level) const;
};
using ActivityFundDataPtr = std::shared_ptr<ActivityFundData>;

class ActivityCashSignData : public OperatingActivityBasicData {
public:
    VT_OA_ALIAS("ActivityCashSignData");
    int32_t needCash = 0;
    std::vector<amf::Value> cashSignLibDatas;
    std::map<std::string, RewardList> libRewards;
    VT_FIELDS_OF(OperatingActivityBasicData, needCash, cashSignLibDatas, libRewards)
};
using ActivityCashSignDataPtr = std::shared_ptr<ActivityCashSignData>;

class ActivityTrainingPlanData : public DesignData {
public:
    VT_OA_ALIAS("ActivityTrainingPlanData");
    static constexpr int32_t INSTANCE_PASS = 1;
    static constexpr int32_t JJC_RUN = 2;
    static constexpr int32_t MYSTERY_ADDRESS_DISCOVERY = 3;
    int32_t type = 0;
    int32_t paramOne = 0;
    int32_t paramTwo = 0;
    std::string description;
    std::string title;
    std::string textContent;
    std::optional<RewardList> attachments;
    VT_FIELDS_OF(DesignData, type, paramOne, paramTwo, description, title, textContent, attachments)
    bool amfDynamic() const override { return true; }
};
using ActivityTrainingPlanDataPtr = std::shared_ptr<ActivityTrainingPlanData>;

class ActivityTrainingData : public OperatingActivityBasicData {
public:
    VT_OA_ALIAS("ActivityTrainingData");
    std::vector<std::string> activityTrainingList;
    VT_FIELDS_OF(OperatingActivityBasicData, activityTrainingList)
};
using ActivityTrainingDataPtr = std::shared_ptr<ActivityTrainingData>;

class ActivityOption : public amf::Typed {
public:
    VT_OA_ALIAS("ActivityOption");
    std::map<std::string, ActivityTrainingPlanDataPtr> trainingPlanData;
    VT_FIELDS_OF(amf::Typed, trainingPlanData)
    bool amfDynamic() const override { return true; }
};

class ActivityNormalRewards : public DesignData {
public:
    VT_OA_ALIAS("ActivityNormalRewards");
    std::string name;
    std::string description;
    RewardList rewardDatas;
    VT_FIELDS_OF(DesignData, name, description, rewardDatas)
    bool amfDynamic() const override { return true; }
};

class ActivityUserLevelRewards : public ActivityNormalRewards {
public:
    VT_OA_ALIAS("ActivityUserLevelRewards");
    int32_t level = 0;
    VT_FIELDS_OF(ActivityNormalRewards, level)
};
using ActivityUserLevelRewardsPtr = std::shared_ptr<ActivityUserLevelRewards>;

class ActivityPassInstanceRewards : public ActivityNormalRewards {
public:
    VT_OA_ALIAS("ActivityPassInstanceRewards");
    std::string chapterId;
    std::string instanceId;
    VT_FIELDS_OF(ActivityNormalRewards, chapterId, instanceId)
};
using ActivityPassInstanceRewardsPtr = std::shared_ptr<ActivityPassInstanceRewards>;

class ActivityUserLevelData : public OperatingActivityBasicData {
public:
    VT_OA_ALIAS("ActivityUserLevelData");
    std::map<std::string, ActivityUserLevelRewardsPtr> levelMap;
    VT_FIELDS_OF(OperatingActivityBasicData, levelMap)
    ActivityUserLevelRewardsPtr rowOfLevel(int32_t level) const;
};
using ActivityUserLevelDataPtr = std::shared_ptr<ActivityUserLevelData>;

class ActivityPassInstanceData : public OperatingActivityBasicData {
public:
    VT_OA_ALIAS("ActivityPassInstanceData");
    std::map<std::string, ActivityPassInstanceRewardsPtr> passInstanceMap;
    VT_FIELDS_OF(OperatingActivityBasicData, passInstanceMap)
};
using ActivityPassInstanceDataPtr = std::shared_ptr<ActivityPassInstanceData>;

class ActivitySignData : public OperatingActivityBasicData {
public:
    VT_OA_ALIAS("ActivitySignData");
    std::string openChpterId;
    std::string openInstanceId;
    int32_t signCycle = 0;
    std::vector<amf::Value> rewardLibraryList;
    std::vector<ActivityAccumulateRewardsPtr> accumulateRewards;
    int32_t cycleAccumulateCount = 0;
    RewardList cycleRewards;
    std::optional<std::vector<amf::Value>> chatList;
    VT_FIELDS_OF(OperatingActivityBasicData, openChpterId, openInstanceId, signCycle, rewardLibraryList,
                 accumulateRewards, cycleAccumulateCount, cycleRewards, chatList)
};
using ActivitySignDataPtr = std::shared_ptr<ActivitySignData>;

class ActivityRewardLibrary : public DesignData {
public:
    VT_OA_ALIAS("ActivityRewardLibrary");
    int32_t sequence = 0;
    bool isReuse = false;
    std::vector<ActivityRewardDataPtr> activityRewards;  // entry i: the reward of calendar day i + 1
    VT_FIELDS_OF(DesignData, sequence, isReuse, activityRewards)
    bool amfDynamic() const override { return true; }
};
using ActivityRewardLibraryPtr = std::shared_ptr<ActivityRewardLibrary>;

class ActivityFirstTopUpData : public OperatingActivityBasicData {
public:
    VT_OA_ALIAS("ActivityFirstTopUpData");
    static constexpr int32_t CAN_NOT_GET = 0;
    static constexpr int32_t CAN_GET = 1;
    static constexpr int32_t ALREADY_GET = 2;
    std::vector<ActivityRewardDataPtr> rewards;
    VT_FIELDS_OF(OperatingActivityBasicData, rewards)
};
using ActivityFirstTopUpDataPtr = std::shared_ptr<ActivityFirstTopUpData>;

class ActivitySevenDayLoginData : public OperatingActivityBasicData {
public:
    VT_OA_ALIAS("ActivitySevenDayLoginData");
    int32_t durationDay = 7;
    std::map<int32_t, std::vector<ActivityRewardDataPtr>> rewards;  // by 0-based day
    VT_FIELDS_OF(OperatingActivityBasicData, durationDay, rewards)
    const std::vector<ActivityRewardDataPtr>* rewardsOfDay(int32_t day) const;
};
using ActivitySevenDayLoginDataPtr = std::shared_ptr<ActivitySevenDayLoginData>;

// One fighting-power threshold: its value is also its key on the wire and in the player record.
class ActivityStandardFightingPower : public amf::Typed {
public:
    static inline const std::string ALIAS = "vt.operatingactivity.ActivityStandardFightingPower";
    int32_t needFightingPower = 0;
    std::shared_ptr<BonusMailData> rewardsMail;
    VT_FIELDS_OF(amf::Typed, needFightingPower, rewardsMail)
    bool amfDynamic() const override { return true; }
};
using ActivityStandardFightingPowerPtr = std::shared_ptr<ActivityStandardFightingPower>;

// One place reward; the screen shows them by list position, not by `rank`.
class ActivityFightingPowerRank : public amf::Typed {
public:
    static inline const std::string ALIAS = "vt.operatingactivity.ActivityFightingPowerRank";
    int32_t rank = 0;
    std::shared_ptr<BonusMailData> rewardsMail;
    VT_FIELDS_OF(amf::Typed, rank, rewardsMail)
    bool amfDynamic() const override { return true; }
};
using ActivityFightingPowerRankPtr = std::shared_ptr<ActivityFightingPowerRank>;

// The fighting-power ranking: threshold rewards in display order, and the rewards of places 1 to 3.
class ActivityBattleRankData : public OperatingActivityBasicData {
public:
    static inline const std::string ALIAS = "vt.operatingactivity.ActivityBattleRankData";
    std::vector<ActivityStandardFightingPowerPtr> standardFightingPowerRewards;
    std::vector<ActivityFightingPowerRankPtr> fightingPowerRankRewards;
    VT_FIELDS_OF(OperatingActivityBasicData, standardFightingPowerRewards, fightingPowerRankRewards)
};
using ActivityBattleRankDataPtr = std::shared_ptr<ActivityBattleRankData>;

#undef VT_OA_ALIAS

class OperatingActivityContainer : public DesignDataContainer, public ISingletonManager {
public:
    static inline const std::string ALIAS = "vt.operatingactivity.OperatingActivityContainer";
    std::map<std::string, OperatingActivityConfigurePtr> configure;
    ActivitySignDataPtr signData;
    std::optional<std::map<std::string, ActivityAccumulateDataPtr>> accumulateTopUpData;
    std::optional<std::map<std::string, ActivityAccumulateDataPtr>> accumulateConsumeData;
    ActivitySevenDayLoginDataPtr sevenDayLoginData;
    ActivityFirstTopUpDataPtr firstTopUpData;
    std::optional<std::map<std::string, ActivityBattleRankDataPtr>> battleRankDataMap;
    std::optional<std::map<std::string, std::shared_ptr<ActivityInstanceCountAddData>>> instanceCountAddDataMap;
    std::optional<std::map<std::string, std::shared_ptr<ActivityInstanceDropAddData>>> instanceDropAddDataMap;
    std::optional<std::map<std::string, std::shared_ptr<ActivityOpenStoreData>>> openStoreMap;
    std::shared_ptr<ActivityLevelData> levelData;
    ActivityFundDataPtr fundData;
    ActivityCashSignDataPtr cashSignData;
    std::optional<std::map<std::string, ActivityTrainingDataPtr>> trainingDataMap;
    std::shared_ptr<ActivityOption> option;
    ActivityUserLevelDataPtr userLevelData;
    ActivityPassInstanceDataPtr passInstanceData;
    VT_FIELDS_OF(DesignDataContainer, configure, signData, accumulateTopUpData, accumulateConsumeData,
                 sevenDayLoginData, firstTopUpData, battleRankDataMap, instanceCountAddDataMap,
                 instanceDropAddDataMap, openStoreMap, levelData, fundData, cashSignData, trainingDataMap, option,
                 userLevelData, passInstanceData)
    bool amfDynamic() const override { return true; }

    static std::shared_ptr<OperatingActivityContainer> instance();
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override;
    // The record classes of the table; the ranking's records come with them.
    static void registerClassAliases();

    OperatingActivityConfigurePtr readConfigureDate(const std::string& configureId) const;
    // The record the configure schedules, searched kind by kind; never a ranking or a notice.
    OperatingActivityBasicDataPtr readActivityData(const std::string& configureId) const;
    ActivityBattleRankDataPtr readBattleRankData() const;
    // Whether an activity shop may be used: some open-shop activity lists it and runs in the zone at the time
    // (configures walked in map order).
    bool storeOpen(const std::string& shopId, const std::string& zoneId, double at) const;
    ActivityTrainingPlanDataPtr readTrainingPlanData(const std::string& planId) const;
    ActivityRewardLibraryPtr readRewardLibrary(const std::optional<std::string>& libraryId) const;
    int32_t readSpecialAccumulateCount() const;
};

// The pane of the hub that shows a kind of activity; -1 for a kind without one.
int32_t paneOfActivityType(int32_t activityType);

}  // namespace vt
