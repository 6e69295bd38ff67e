#pragma once
// The task table: main-line tasks (claimed once), daily tasks (claimed once a day) and the day's free-energy
// windows, plus the reward-mail record that the fighting-rank rewards use. The table is read once with the other
// design data; its maps are the file's, the container builds no lookup of its own. The type codes are the
// constants below; a daily task's record stands in mapEveryDayBonus, every other task in one of the three
// main-line maps. Before its file is read the shared instance is an empty table.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/ISingletonManager.h"
#include "core/data/DesignDataContainer.h"
#include "core/data/DesignInstance.h"
#include "model/tables/RewardData.h"
#include "platform/amf/FieldList.h"

namespace vt {

using BonusRewards = std::optional<std::vector<RewardDataPtr>>;

// The content nested in every task (not a design record of its own).
class BonusContentData : public amf::Typed {
public:
    std::string id;
    std::string description;
    int32_t type = 0;
    std::string iconId;  // picture in "art_assets/bonus"
    int32_t showLevelCondtion = -1;
    std::optional<std::string> preTaskId;  // empty or null: no previous task
    BonusRewards bonusRewardList;
    VT_FIELDS_OF(amf::Typed, id, description, type, iconId, showLevelCondtion, preTaskId, bonusRewardList)
    bool amfDynamic() const override { return true; }
};

class BonusBasicData : public DesignData {
public:
    std::string bonusName;  // type 32: "[lv]" stands for the VIP level
    std::shared_ptr<BonusContentData> bonus = std::make_shared<BonusContentData>();
    VT_FIELDS_OF(DesignData, bonusName, bonus)
    bool amfDynamic() const override { return true; }
    int32_t type() const { return bonus ? bonus->type : 0; }
};
using BonusBasicDataPtr = std::shared_ptr<BonusBasicData>;

class BonusLevelData : public BonusBasicData {
public:
    int32_t level = 0;
    VT_FIELDS_OF(BonusBasicData, level)
};

class BonusInstanceData : public BonusBasicData {
public:
    std::string instanceID;
    std::string chapterId;
    VT_FIELDS_OF(BonusBasicData, instanceID, chapterId)
};

class BonusMainlineData : public BonusBasicData {
public:
    int32_t paramOne = 0;
    int32_t paramTwo = 0;
    VT_FIELDS_OF(BonusBasicData, paramOne, paramTwo)
};

class BonusEveryDayData : public BonusBasicData {
public:
    int32_t count = -1;
    std::vector<std::string> needFinishIdList;  // type 99: the daily tasks that must all be done
    VT_FIELDS_OF(BonusBasicData, count, needFinishIdList)
};
using BonusEveryDayDataPtr = std::shared_ptr<BonusEveryDayData>;

// One free-energy window of the day: from hour:minite (device-local) for duration minutes.
class EnergySendData : public DesignData {
public:
    int32_t hour = 0;
    int32_t minite = 0;
    int32_t duration = 0;
    BonusRewards getPower;
    std::optional<std::string> name;
    std::optional<std::string> description;
    std::string iconId;
    int32_t energyIndex = 0;  // the window's position in sendPowerData
    int32_t type = 90;
    VT_FIELDS_OF(DesignData, hour, minite, duration, getPower, name, description, iconId, energyIndex, type)
    bool amfDynamic() const override { return true; }
};
using EnergySendDataPtr = std::shared_ptr<EnergySendData>;

// A reward mail of the design (the fighting-rank rewards).
class BonusMailData : public DesignData {
public:
    double timeStamp = -1;
    std::string title;
    std::string textContent;
    BonusRewards attachments;
    VT_FIELDS_OF(DesignData, timeStamp, title, textContent, attachments)
    bool amfDynamic() const override { return true; }
};

class BonusContainer : public DesignDataContainer, public ISingletonManager {
public:
    static constexpr int32_t BONUS_TYPE_LEVEL = 1, BONUS_TYPE_INST = 2, BONUS_TYPE_HERO_INST = 3,
                             BONUS_TYPE_GET_HERO = 4, BONUS_TYPE_JJC_SUCCESS = 5, BONUS_MAIN_TYPE_SEND_POWER = 6,
                             BONUS_MAIN_TYPE_ARTIFACT_BATTLE = 7, BONUS_MAIN_TYPE_GET_ROZIVIPET = 8,
                             BONUS_MAIN_TYPE_GET_ROZIVIPET_LEVEL = 9, BONUS_MAIN_TYPE_DISCOVERY = 10,
                             BONUS_MAIN_TYPE_ROZIVI = 11;
    static constexpr int32_t BONUS_TYPE_PASS_INSTANCE = 20, BONUS_TYPE_EQUIP_STRENGTHEN = 21,
                             BONUS_TYPE_EQUIP_REFINED = 22, BONUS_TYPE_BUY_POWER = 23, BONUS_TYPE_USE_CASHCOW = 24,
                             BONUS_TYPE_ACTIVITY_INSTANCE_CONUT = 25, BONUS_TYPE_JJC_COUNT = 26,
                             BONUS_TYPE_ARTIFACT_INSTANCE_COUNT = 27, BONUS_TYPE_HERO_INSTANCE_COUNT = 28,
                             BONUS_TYPE_SEND_POWER_COUNT = 29, BONUS_TYPE_MONEY_LOTTERY_COUNT = 30,
                             BONUS_TYPE_GET_MONTHCARD = 31, BONUS_TYPE_GET_VIP = 32, BONUS_TYPE_DISCOVERY = 33,
                             BONUS_TYPE_CASH_CONSUME = 34, BONUS_TYPE_ROZIVI_CULTURE = 35,
                             BONUS_TYPE_ENERGY_CONSUME = 36, BONUS_TYPE_TEAMFIGHTSUCCESS = 37,
                             BONUS_TYPE_FOREVERMONTHCARD = 38, BONUS_TYPE_RESOURCETIMES = 39,
                             BONUS_TYPE_SCHOOLTHINGSTIMES = 40, BONUS_TYPE_GET_ENERGY = 90,
                             BONUS_TYPE_EVERYDAY_FINISH = 99;

    std::map<std::string, std::shared_ptr<BonusInstanceData>> mapInstBonus;
    std::map<std::string, std::shared_ptr<BonusMainlineData>> mapMainlineBonus;
    std::map<std::string, BonusEveryDayDataPtr> mapEveryDayBonus;
    amf::Value mapSysmailBonus;  // carried, never read
    amf::Value monthCardBonus;   // carried, never read
    std::vector<EnergySendDataPtr> sendPowerData;
    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("mapInstBonus", mapInstBonus);
        f("mapMainlineBonus", mapMainlineBonus);
        f("mapEveryDayBonus", mapEveryDayBonus);
        f("mapSysmailBonus", mapSysmailBonus);
        f("monthCardBonus", monthCardBonus);
        f("sendPowerData", sendPowerData);
    }
    bool amfDynamic() const override { return true; }

    static std::shared_ptr<BonusContainer> instance() { return DesignInstance<BonusContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override {
        return DesignInstance<BonusContainer>::take(inst);
    }
    // The nine task classes under their qualified names, in the table's order.
    static void registerTypes();

    // 20 to 40 and 99.
    static bool isEveryDayTaskByType(int32_t type) { return (type >= 20 && type <= 40) || type == 99; }
    bool isEveryDayTaskById(const std::string& id) const { return mapEveryDayBonus.count(id) > 0; }
    // The daily record first, then the level, stage and other main-line maps, then a window (90); else 0.
    int32_t getTaskTypeById(const std::string& id) const;
    // Every main-line task: level tasks, stage tasks, the others, each map in its key order.
    std::vector<BonusBasicDataPtr> mainLineTasks() const;
    // Any task of any map by id; null when none.
    BonusBasicDataPtr readTask(const std::string& id) const;
};

}  // namespace vt
