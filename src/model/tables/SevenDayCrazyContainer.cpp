/*
 * Looks up the carnival's tasks and tags and measures a task against the player's record.
 * progressOf picks a counter, a list or a map of the record by task type and hands it to one of
 * three small rules that fill in current, target and reached; only the arena rank is worked out in
 * place. The task's two text parameters are turned into numbers at each use.
 */
#include "model/tables/SevenDayCrazyContainer.h"

#include <algorithm>
#include <charconv>

#include "core/base/Utility.h"
#include "model/user/UserSevenDayCrazyInfo.h"

namespace vt {

void SevenDayCrazyContainer::registerTypes() {
    Utility::registerClassAlias<SevenDayCrazyContainer>("vt.sevendaycrazy.SevenDayCrazyContainer");
    Utility::registerClassAlias<SevenDayCrazyData>("vt.sevendaycrazy.SevenDayCrazyData");
    Utility::registerClassAlias<SevenDayCrazyTag>("vt.sevendaycrazy.SevenDayCrazyTag");
}

// The whole text must be a number that fits: "12" gives 12 and "-3" gives -3, while "12a", " 7",
// "+5", an empty text and an overflowing number give 0.
int32_t SevenDayCrazyData::toInt(const std::string& text) {
    int32_t v = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, v);
    return ec == std::errc() && at == end ? v : 0;
}

// With level 5, the values 5, "7" and 3 give 2. A level of 0 or less also counts the values that
// are no number, since they stand as 0.
int32_t SevenDayCrazyData::countAtLeast(const std::map<std::string, amf::Value>& levels, int32_t level) {
    int32_t n = 0;
    for (const auto& [key, v] : levels) {
        const double d = v.isInt() ? double(v.asInt()) : v.isDouble() ? v.asDouble() : v.isString() ? toInt(std::string(v.asString())) : 0;
        if (d >= level) ++n;
    }
    return n;
}

SevenDayCrazyData::Progress SevenDayCrazyData::progressOf(const DUserSevenDayCrazyInfo& info) const {
    Progress p;
    // Capped at the target: with paramOne "10", a counter of 13 shows 10 of 10 and a counter of 7
    // shows 7 of 10.
    auto byDefault = [&](int32_t counter) {
        p.target = one();
        p.current = std::min(counter, p.target);
        p.reached = p.current >= p.target;
    };
    // Here paramTwo is the target, because paramOne has already served as the level to reach: "5"
    // and "3" ask for three entries of at least 5.
    auto byCount = [&](int32_t count) {
        p.target = two();
        p.current = std::min(count, p.target);
        p.reached = p.current >= p.target;
    };
    auto flag = [&](bool on) {
        p.current = on ? 1 : 0;
        p.target = 1;
        p.reached = on;
    };
    switch (type) {
        case EVERYDAY_LOGIN: {
            const auto& days = info.sevenDayLoginList;
            flag(std::find(days.begin(), days.end(), one()) != days.end());
            break;
        }
        case LEVEL: byDefault(info.userLevel); break;
        case ETERNAL_WAR:
        // The list holds both parameters joined by an underscore, so "3" and "2" look for "3_2".
        case ETERNAL_ELITE: flag(std::find(info.passInstanceList.begin(), info.passInstanceList.end(), paramOne + "_" + paramTwo) != info.passInstanceList.end()); break;
        // A smaller rank is better, so the comparison is turned round: with target 10, rank 4
        // shows 10 of 10 and is reached, while rank 25 shows 25 of 10 and is not.
        case ARENA_RANK:
            p.target = one();
            p.reached = info.arenaRank <= p.target;
            p.current = p.reached ? p.target : info.arenaRank;
            break;
        case ARENA_SUCCESS: byDefault(info.arenaSuccessTimes); break;
        case MYSTERY_ADDRESS_DISCOVERY: byDefault(info.mythDiscoveryTimes); break;
        case MYSTERY_ADDRESS_KILLBOSS: byDefault(info.mythKillBossTimes); break;
        case HERO_STRENGTHEN: byDefault(info.heroStrengthenTimes); break;
        case ROZIVI_CULTURE: byDefault(info.roziviCultureTimes); break;
        case ROZIVIPET_CULTURE: byCount(countAtLeast(info.roziviPetCultureList, one())); break;
        case GUILD_PATROL: byDefault(info.guildPatrolTimes); break;
        case GUILD_HELPTASK: byDefault(info.guildHelpTimes); break;
        case EQUIP_STRENGTHEN: byCount(countAtLeast(info.equipStrengthenList, one())); break;
        case TRINKET_POLISH: byDefault(info.trinketPolishTimes); break;
        case ARTIFACT_ACTIVATION: byDefault(info.artifactActivationNum); break;
        case ARTIFACT_STRENGTHEN: byCount(countAtLeast(info.artifactStrengthenList, one())); break;
        case ENDLESS_TREE: byDefault(info.endlessTreeNum); break;
        case ARTIFACT_WAR: byDefault(info.artifactMythNum); break;
        case RESOURCE_WAR: byDefault(info.resourceWarTimes); break;
        case SCHOOL_THINGS: byDefault(info.schoolThingsTimes); break;
        default: p.reached = true; break;  // the daily top-up and unknown types: the server decides
    }
    return p;
}

SevenDayCrazyDataPtr SevenDayCrazyContainer::readSevenDayCrazyData(const std::string& id) const {
    return readDesignDataAs<SevenDayCrazyData>(id);
}

SevenDayCrazyTagPtr SevenDayCrazyContainer::readSevenDayCrazyTag(const std::string& id) const {
    auto it = tagDataMap.find(id);
    return it == tagDataMap.end() ? nullptr : it->second;
}

// The loop runs on after a hit so that a later day replaces an earlier one: an id listed on days 2
// and 5 gives 5.
int32_t SevenDayCrazyContainer::getDayCanFinishActivity(const std::string& id) const {
    int32_t found = 0;
    for (int32_t day = 1; day <= 7; ++day) {
        auto d = activityList.find(day);
        if (d == activityList.end()) continue;
        for (const auto& [tag, ids] : d->second)
            if (std::find(ids.begin(), ids.end(), id) != ids.end()) found = day;
    }
    return found;
}

}  // namespace vt
