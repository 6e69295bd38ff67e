#pragma once
// The seven-day carnival's table: its tasks and overflow items, the tags of each day and their order, and the
// progress rule of each task type over the player's carnival record (model/user/UserSevenDayCrazyInfo.h). The
// table is read once with the other design data. A parameter read as a number is its text as a 32-bit integer,
// 0 when it is none.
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

class DUserSevenDayCrazyInfo;

class SevenDayCrazyData : public DesignData {
public:
    static constexpr int32_t EVERYDAY_LOGIN = 1, EVERYDAY_PAY = 2, LEVEL = 3, ETERNAL_WAR = 4, OVERFLOW_BONUS = 5,
                             ARENA_RANK = 6, ARENA_SUCCESS = 7, MYSTERY_ADDRESS_DISCOVERY = 8,
                             MYSTERY_ADDRESS_KILLBOSS = 9, HERO_STRENGTHEN = 10, ETERNAL_ELITE = 11,
                             ROZIVI_CULTURE = 12, ROZIVIPET_CULTURE = 13, GUILD_PATROL = 14, GUILD_HELPTASK = 15,
                             EQUIP_STRENGTHEN = 16, TRINKET_POLISH = 17, ARTIFACT_ACTIVATION = 18,
                             ARTIFACT_STRENGTHEN = 19, ENDLESS_TREE = 20, ARTIFACT_WAR = 21, RESOURCE_WAR = 22,
                             SCHOOL_THINGS = 23;
    std::string name;
    std::string description;
    int32_t type = 0;
    std::string paramOne;
    std::string paramTwo;
    std::optional<std::vector<RewardDataPtr>> rewardDatas;
    VT_FIELDS_OF(DesignData, name, description, type, paramOne, paramTwo, rewardDatas)
    bool amfDynamic() const override { return true; }

    static int32_t toInt(const std::string& text);
    int32_t one() const { return toInt(paramOne); }
    int32_t two() const { return toInt(paramTwo); }

    struct Progress {
        int32_t current = 0;
        int32_t target = 0;
        bool reached = false;
    };
    // How many values of a level map (pet trainings, equipment, artifacts), read as numbers, are at least the
    // level; a value that is no number counts as 0.
    static int32_t countAtLeast(const std::map<std::string, amf::Value>& levels, int32_t level);
    // The task's progress on the player's record (type 5 and unknown types: 0 of 0, reached).
    Progress progressOf(const DUserSevenDayCrazyInfo& info) const;
};
using SevenDayCrazyDataPtr = std::shared_ptr<SevenDayCrazyData>;

class SevenDayCrazyTag : public DesignData {
public:
    std::string name;
    int32_t index = 0;  // tab order; index 1 is selected when a day shows
    VT_FIELDS_OF(DesignData, name, index)
    bool amfDynamic() const override { return true; }
};
using SevenDayCrazyTagPtr = std::shared_ptr<SevenDayCrazyTag>;

class SevenDayCrazyContainer : public DesignDataContainer, public ISingletonManager {
public:
    // Day 1 to 7 -> tag id -> the tag's task ids in display order.
    std::map<int32_t, std::map<std::string, std::vector<std::string>>> activityList;
    std::map<std::string, SevenDayCrazyTagPtr> tagDataMap;
    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("activityList", activityList);
        f("tagDataMap", tagDataMap);
    }
    bool amfDynamic() const override { return true; }

    static std::shared_ptr<SevenDayCrazyContainer> getInstance() {
        return DesignInstance<SevenDayCrazyContainer>::instance();
    }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override {
        return DesignInstance<SevenDayCrazyContainer>::take(inst);
    }
    static void registerTypes();

    // Trimmed id; null when absent.
    SevenDayCrazyDataPtr readSevenDayCrazyData(const std::string& id) const;
    SevenDayCrazyTagPtr readSevenDayCrazyTag(const std::string& id) const;
    // The last day (1 to 7) whose tags list the id; 0 when none does.
    int32_t getDayCanFinishActivity(const std::string& id) const;
};

}  // namespace vt
