#pragma once
// The guild's design table: the basic rules (creation cost and level, member cap, experience per level,
// position caps, shop), which positions hold which right, and the patrol and bounty-help data. Read once from
// its file; the client only reads it, the zone server applies it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/ISingletonManager.h"
#include "core/base/RandomBox.h"
#include "core/data/DesignDataContainer.h"
#include "core/data/DesignInstance.h"
#include "model/tables/RewardData.h"
#include "platform/amf/FieldList.h"

namespace vt {

class SocietyIconData : public DesignData {
public:
    int32_t type = 0;
    std::string dataId;
    VT_FIELDS_OF(DesignData, type, dataId)
};

class SocietyRewardData : public DesignData {
public:
    int32_t randomRewardNum = 0;
    int32_t addContribution = 0;
    std::shared_ptr<RandomBox> randomRewards;
    std::vector<std::shared_ptr<RewardData>> basicRewards;
    VT_FIELDS_OF(DesignData, randomRewardNum, addContribution, randomRewards, basicRewards)
};

class SocietyBasicData : public DesignData {
public:
    int32_t needUserLevel = 0;
    std::shared_ptr<RewardData> createCost;
    int32_t maxMemberNum = 0;
    std::shared_ptr<SocietyIconData> defaultIconId;
    std::vector<int32_t> expList;
    int32_t maxViceCaptainCount = 0;
    int32_t maxElderCount = 0;
    std::string shopId;
    int32_t maxNumOfApply = 0;
    VT_FIELDS_OF(DesignData, needUserLevel, createCost, maxMemberNum, defaultIconId, expList, maxViceCaptainCount,
                 maxElderCount, shopId, maxNumOfApply)
    // The contribution a guild needs to reach that level from level 1; 0 where entries are missing.
    int64_t readTotalExp(int32_t level) const;
    // The cash a creation costs.
    int32_t createCash() const { return createCost ? createCost->amountMax : 0; }
};

class SocietyHelpData : public DesignData {
public:
    int32_t resetHelpTime = 0;
    // Hours a bounty runs from its post; the next post waits for their end too, finished early or not, so one
    // end time serves the running bounty's countdown and the wait after it.
    int32_t bountyHours = 8;
    VT_FIELDS_OF(DesignData, resetHelpTime, bountyHours)
};
class SocietyHelpTaskData : public DesignData {};
class SocietyHelpHeroData : public DesignData {};

// One bounty task: the item the poster asks for and what it pays.
class SocietyHelpOtherData : public DesignData {
public:
    std::string description;
    std::string npcIcon;
    std::shared_ptr<RewardData> taskReward;
    std::vector<std::shared_ptr<RewardData>> helpOtherReward;
    std::vector<std::shared_ptr<RewardData>> staidRewards;
    std::vector<amf::Value> randomRewards;
    std::string mailTitle;
    std::string mailContent;
    VT_FIELDS_OF(DesignData, description, npcIcon, taskReward, helpOtherReward, staidRewards, randomRewards,
                 mailTitle, mailContent)
};

class SocietyPatrolData : public DesignData {
public:
    int32_t resetPatrolTime = 0;
    double specialAddParam = 0;
    int32_t quickFinishVipLevel = 0;
    std::shared_ptr<RandomBox> specialHeroNum;
    std::string mailTitle;
    std::string mailContent;
    VT_FIELDS_OF(DesignData, resetPatrolTime, specialAddParam, quickFinishVipLevel, specialHeroNum, mailTitle,
                 mailContent)
};

// One patrol task; durations in minutes.
class SocietyPatrolTask : public DesignData {
public:
    std::string taskName;
    int32_t patrolDuration = 0;
    std::vector<std::shared_ptr<RewardData>> rewards;
    int32_t moneyProA = 0;
    int32_t moneyProB = 0;
    int32_t amethystProA = 0;
    int32_t amethystProB = 0;
    VT_FIELDS_OF(DesignData, taskName, patrolDuration, rewards, moneyProA, moneyProB, amethystProA, amethystProB)
};

class SocietyContainer : public DesignDataContainer, public ISingletonManager {
public:
    // Permission type as decimal text ("1" to "4") to the positions that hold it.
    std::map<std::string, std::vector<int32_t>> societyPermissionData;
    std::shared_ptr<SocietyHelpData> helpData;
    std::map<std::string, std::shared_ptr<RandomBox>> taskRandomList;
    std::shared_ptr<SocietyPatrolData> patrolData;
    std::shared_ptr<RandomBox> patrolTaskList;
    VT_FIELDS_OF(DesignDataContainer, societyPermissionData, helpData, taskRandomList, patrolData, patrolTaskList)

    static std::shared_ptr<SocietyContainer> instance() { return DesignInstance<SocietyContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override {
        return DesignInstance<SocietyContainer>::take(inst);
    }
    // The aliases of the ten classes, in the order the module registers them.
    static void registerTypes();

    // The first basic record of the table; null when it has none.
    std::shared_ptr<SocietyBasicData> readSocietyBasicData() const;
    std::shared_ptr<SocietyPatrolTask> readTaskById(const std::string& taskId) const;
    std::shared_ptr<SocietyHelpOtherData> readHelpRewardById(const std::string& id) const;
    // When a bounty posted at that time (ms by the server clock) ends, and a new one may be posted.
    double bountyEndTime(double beginTime) const;
    // Whether that position holds that right; false for a right the table lacks.
    bool holds(int32_t position, int32_t type) const;
};

}  // namespace vt
