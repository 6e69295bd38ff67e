/*
 * Holds the carnival counters as one flat record and a runtime class on top of it. The base class
 * lists its members by name for the AMF layer, and the derived class takes over a whole record
 * through initMsg. No counting or checking is done here; the values stand as received until the
 * next record replaces them.
 */
#pragma once
// The seven-day carnival's counters (2040005); the player's record carries the same 25 fields. The carnival's
// queries over them come with its feature.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/amf/Fields.h"

namespace vt {

// Every scalar has a default, so a fresh object reads as day 0 with no progress.
class DUserSevenDayCrazyInfo : public amf::Typed {
public:
    int32_t currentDay = 0;
    double startTime = 0;
    bool overdue = false;
    bool viewClosed = false;
    int32_t userLevel = 0;
    int32_t arenaRank = 0;
    int32_t arenaSuccessTimes = 0;
    int32_t mythDiscoveryTimes = 0;
    int32_t mythKillBossTimes = 0;
    int32_t endlessTreeNum = 0;
    int32_t artifactMythNum = 0;
    int32_t guildPatrolTimes = 0;
    int32_t guildHelpTimes = 0;
    int32_t roziviCultureTimes = 0;
    int32_t artifactActivationNum = 0;
    int32_t trinketPolishTimes = 0;
    int32_t heroStrengthenTimes = 0;
    int32_t resourceWarTimes = 0;
    int32_t schoolThingsTimes = 0;
    std::vector<int32_t> sevenDayLoginList;
    std::vector<std::string> passInstanceList;
    // The values in this map and the next two are untyped, so a reader must check the kind of a
    // value before taking a number from it.
    std::map<std::string, amf::Value> roziviPetCultureList;
    std::map<std::string, amf::Value> equipStrengthenList;
    std::map<std::string, amf::Value> artifactStrengthenList;
    std::vector<std::string> finishedActivityList;
    // Ties each member to its name in the record. A new member needs a line here as well, and
    // renaming a member must leave the quoted name alone, since that is the name the other side
    // uses.
    void fields(amf::Fields& f) override {
        f("currentDay", currentDay);
        f("startTime", startTime);
        f("overdue", overdue);
        f("viewClosed", viewClosed);
        f("userLevel", userLevel);
        f("arenaRank", arenaRank);
        f("arenaSuccessTimes", arenaSuccessTimes);
        f("mythDiscoveryTimes", mythDiscoveryTimes);
        f("mythKillBossTimes", mythKillBossTimes);
        f("endlessTreeNum", endlessTreeNum);
        f("artifactMythNum", artifactMythNum);
        f("guildPatrolTimes", guildPatrolTimes);
        f("guildHelpTimes", guildHelpTimes);
        f("roziviCultureTimes", roziviCultureTimes);
        f("artifactActivationNum", artifactActivationNum);
        f("trinketPolishTimes", trinketPolishTimes);
        f("heroStrengthenTimes", heroStrengthenTimes);
        f("resourceWarTimes", resourceWarTimes);
        f("schoolThingsTimes", schoolThingsTimes);
        f("sevenDayLoginList", sevenDayLoginList);
        f("passInstanceList", passInstanceList);
        f("roziviPetCultureList", roziviPetCultureList);
        f("equipStrengthenList", equipStrengthenList);
        f("artifactStrengthenList", artifactStrengthenList);
        f("finishedActivityList", finishedActivityList);
    }
    // Not overridden below, so this gives the size of this class even when called on a
    // UserSevenDayCrazyInfo.
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

// Must stay without data members of its own: initMsg assigns only the base part, so a field added
// here would keep its old value when a new record arrives.
class UserSevenDayCrazyInfo : public DUserSevenDayCrazyInfo {
public:
    static constexpr int32_t SEVENDAYCRAZY_DURATION_DAY = 7;
    static constexpr int32_t SEVENDAYCRAZY_DURATION_GETREWARDS_DAY = 10;
    // Copies every field of the record; a missing record changes nothing.
    void initMsg(const DUserSevenDayCrazyInfo* info) {
        // The cast selects the base class's assignment, which replaces lists and maps whole
        // instead of merging them. Fields still at their defaults in the record overwrite earlier
        // values too.
        if (info) static_cast<DUserSevenDayCrazyInfo&>(*this) = *info;
    }
};

}  // namespace vt
