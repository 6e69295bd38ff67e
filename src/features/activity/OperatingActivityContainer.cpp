/*
 * Answers questions about the operating activities' design data: whether an activity runs in a
 * zone at a given time, which record belongs to it, and which reward row fits a level or
 * threshold. Lookups start from a configure id; its entry holds the schedule and the activity id,
 * and that second id picks the record from the container's single records and maps. The caller
 * passes the current time in milliseconds, so the schedule rules read no clock themselves. A
 * missing record, map or id mostly comes back as null, an empty optional or false, which callers
 * have to test.
 */
#include "features/activity/OperatingActivityContainer.h"

#include <algorithm>
#include <cmath>

#include "app/base/Constant.h"
#include "core/base/Module.h"
#include "core/base/Utility.h"
#include "core/data/DesignInstance.h"
#include "frame/GameUtil.h"
#include "platform/runtime/IntCut.h"

namespace vt {

namespace {

constexpr double MINUTE_MS = 60'000;
// One day: 24 * 60 * 60 * 1000 milliseconds.
constexpr double NEW_WINDOW_MS = 86'400'000;

// Treats an absent map like a missing key. The null results mean it only works for maps whose
// values can be built from nullptr, such as shared pointers.
template <class M>
auto findIn(const std::optional<M>& map, const std::string& key) -> typename M::mapped_type {
    if (!map) return nullptr;
    auto it = map->find(key);
    return it == map->end() ? nullptr : it->second;
}

template <class P>
bool hasId(const P& record, const std::string& id) {
    return record && record->id == id;
}

}  // namespace

// Adds the special mark to the base view; if the base gives no view, null is passed on.
RewardUiDataPtr ActivityRewardData::readUiData() const {
    auto v = RewardData::readUiData();
    if (v) v->isSpecial = isStressIcon;
    return v;
}

// The zone list changes meaning with the flag: for an all-zone activity it names the exceptions,
// otherwise the only zones included. With the list holding "5", zone "5" is out in the first case
// and in in the second. Without a list, the activity is in every zone or in none.
bool OperatingActivityConfigure::isOnZone(const std::string& zoneId) const {
    const bool listed = serviceList && std::find(serviceList->begin(), serviceList->end(), zoneId) != serviceList->end();
    return isAllService ? !listed : listed;
}

// The start is asked of the time range for the given moment, so it may differ between two values
// of now. Empty when there is no range or it yields no date.
std::optional<double> OperatingActivityConfigure::startMs(double now) const {
    if (!startTimeRange) return std::nullopt;
    auto d = startTimeRange->readPrevFireTimeDate(Date(now));
    if (!d) return std::nullopt;
    return d->getTime();
}

std::optional<double> OperatingActivityConfigure::endMs() const {
    if (!endTime) return std::nullopt;
    // The calendar call takes months from 0, so a stored month of 3 goes in as 2.
    return static_cast<double>(
        runtime::Calendar::fromLocal(endTime->year, endTime->month - 1, endTime->day, endTime->hour, endTime->minute));
}

// The start is included and the end is not: with an end of 1000, the activity is open at 999 and
// closed at 1000. An activity lacking either bound counts as closed.
bool OperatingActivityConfigure::isOpen(const std::string& zoneId, double now) const {
    if (!isOnZone(zoneId)) return false;
    auto start = startMs(now);
    auto end = endMs();
    return start && end && *start <= now && now < *end;
}

// Cuts toward zero: 90 seconds before the end give 1.5 and so 1, or 2 with plusOne. With plusOne
// the last 30 seconds still read 1 instead of 0. After the end the result can go negative, 90
// seconds late giving -1; without an end it is 0.
int32_t OperatingActivityConfigure::minutesLeft(double now, bool plusOne) const {
    auto end = endMs();
    if (!end) return 0;
    const double minutes = (*end - now) / MINUTE_MS + (plusOne ? 1 : 0);
    return runtime::cutToInt32(std::trunc(minutes));
}

// Exactly one day after the start still counts as new, one millisecond more does not. Zone and end
// are not looked at, so this does not say that the activity is open.
bool OperatingActivityConfigure::isNew(double now) const {
    auto start = startMs(now);
    return start && now - *start <= NEW_WINDOW_MS;
}

std::string OperatingActivityConfigure::startText(double now) const {
    auto start = startMs(now);
    return start ? Utility::getTimeStrFromDate(Date(*start)) : std::string();
}

std::string OperatingActivityConfigure::endText() const {
    return endTime ? GameUtil::getTimeStrFromFullTime(*endTime) : std::string();
}

// The map is ordered by its keys, not by threshold, hence the sort. It is stable, so grades with
// equal thresholds keep the map's order.
std::vector<ActivityAccumulateRewardsPtr> ActivityAccumulateData::gradesInOrder() const {
    std::vector<ActivityAccumulateRewardsPtr> out;
    for (const auto& [key, g] : accumulateRewards)
        if (g) out.push_back(g);
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a->accumulateNumber < b->accumulateNumber; });
    return out;
}

// Looks for the exact threshold, not the highest one reached: with grades 100 and 500, asking for
// 300 gives null. Among duplicates, the first in map order wins.
ActivityAccumulateRewardsPtr ActivityAccumulateData::gradeOf(int32_t threshold) const {
    for (const auto& [key, g] : accumulateRewards)
        if (g && g->accumulateNumber == threshold) return g;
    return nullptr;
}

// Compares the level stored in the row, not the map key, and needs an exact match.
ActivityFundRewardsPtr ActivityFundData::rowOfLevel(int32_t level) const {
    for (const auto& [key, r] : fundRewards)
        if (r && r->level == level) return r;
    return nullptr;
}

ActivityUserLevelRewardsPtr ActivityUserLevelData::rowOfLevel(int32_t level) const {
    for (const auto& [key, r] : levelMap)
        if (r && r->level == level) return r;
    return nullptr;
}

// The pointer leads into this object's own map, so it must not outlive the object or the entry.
// Null means the day has no entry, which differs from an entry with an empty list.
const std::vector<ActivityRewardDataPtr>* ActivitySevenDayLoginData::rewardsOfDay(int32_t day) const {
    auto it = rewards.find(day);
    return it == rewards.end() ? nullptr : &it->second;
}

std::shared_ptr<OperatingActivityContainer> OperatingActivityContainer::instance() {
    return DesignInstance<OperatingActivityContainer>::instance();
}

bool OperatingActivityContainer::setInstance(const std::shared_ptr<amf::Typed>& inst) {
    return DesignInstance<OperatingActivityContainer>::take(inst);
}

void OperatingActivityContainer::registerClassAliases() {
    Module::registerDesignClassAlias<OperatingActivityContainer>(ALIAS);
    Module::registerDesignClassAlias<ActivityAccumulateData>(ActivityAccumulateData::ALIAS);
    Module::registerDesignClassAlias<ActivityAccumulateRewards>(ActivityAccumulateRewards::ALIAS);
    Module::registerDesignClassAlias<ActivityFirstTopUpData>(ActivityFirstTopUpData::ALIAS);
    Module::registerDesignClassAlias<ActivityInstanceCountAddData>(ActivityInstanceCountAddData::ALIAS);
    Module::registerDesignClassAlias<ActivityInstanceDropAddData>(ActivityInstanceDropAddData::ALIAS);
    Module::registerDesignClassAlias<ActivityOpenStoreData>(ActivityOpenStoreData::ALIAS);
    Module::registerDesignClassAlias<ActivityRewardData>(ActivityRewardData::ALIAS);
    Module::registerDesignClassAlias<ActivityRewardLibrary>(ActivityRewardLibrary::ALIAS);
    Module::registerDesignClassAlias<ActivitySevenDayLoginData>(ActivitySevenDayLoginData::ALIAS);
    Module::registerDesignClassAlias<ActivitySignData>(ActivitySignData::ALIAS);
    Module::registerDesignClassAlias<OperatingActivityBasicData>(OperatingActivityBasicData::ALIAS);
    Module::registerDesignClassAlias<OperatingActivityConfigure>(OperatingActivityConfigure::ALIAS);
    Module::registerDesignClassAlias<FullTime>("vt.operatingactivity.FullTime");
    Module::registerDesignClassAlias<ActivityLevelData>(ActivityLevelData::ALIAS);
    Module::registerDesignClassAlias<ActivityLevelRewards>(ActivityLevelRewards::ALIAS);
    Module::registerDesignClassAlias<ActivityFundData>(ActivityFundData::ALIAS);
    Module::registerDesignClassAlias<ActivityFundRewards>(ActivityFundRewards::ALIAS);
    Module::registerDesignClassAlias<ActivityAccumulateLoginData>(ActivityAccumulateLoginData::ALIAS);
    Module::registerDesignClassAlias<ActivityCashSignData>(ActivityCashSignData::ALIAS);
    Module::registerDesignClassAlias<ActivityTrainingData>(ActivityTrainingData::ALIAS);
    Module::registerDesignClassAlias<ActivityTrainingPlanData>(ActivityTrainingPlanData::ALIAS);
    Module::registerDesignClassAlias<ActivityOption>(ActivityOption::ALIAS);
    Module::registerDesignClassAlias<ActivityUserLevelData>(ActivityUserLevelData::ALIAS);
    Module::registerDesignClassAlias<ActivityUserLevelRewards>(ActivityUserLevelRewards::ALIAS);
    Module::registerDesignClassAlias<ActivityNormalRewards>(ActivityNormalRewards::ALIAS);
    Module::registerDesignClassAlias<ActivityPassInstanceData>(ActivityPassInstanceData::ALIAS);
    Module::registerDesignClassAlias<ActivityPassInstanceRewards>(ActivityPassInstanceRewards::ALIAS);
    Module::registerDesignClassAlias<ActivityBattleRankData>(ActivityBattleRankData::ALIAS);
    Module::registerDesignClassAlias<ActivityStandardFightingPower>(ActivityStandardFightingPower::ALIAS);
    Module::registerDesignClassAlias<ActivityFightingPowerRank>(ActivityFightingPowerRank::ALIAS);
    Module::registerDesignClassAlias<BonusMailData>("vt.bonus.BonusMailData");
    TimeRange::registerClassAlias();
}

OperatingActivityConfigurePtr OperatingActivityContainer::readConfigureDate(const std::string& configureId) const {
    auto it = configure.find(configureId);
    return it == configure.end() ? nullptr : it->second;
}

// Resolves in two steps, configure id to activity id, then activity id to record. The checks run
// in a fixed order and the first hit wins, so an id shared by two records yields the earlier one.
// The result has the base type, and callers cast it, as storeOpen does. Battle rank data is not
// searched here; readBattleRankData reads it.
OperatingActivityBasicDataPtr OperatingActivityContainer::readActivityData(const std::string& configureId) const {
    auto c = readConfigureDate(configureId);
    if (!c) return nullptr;
    const std::string& a = c->activityId;
    if (hasId(firstTopUpData, a)) return firstTopUpData;
    if (hasId(signData, a)) return signData;
    if (hasId(sevenDayLoginData, a)) return sevenDayLoginData;
    if (auto r = findIn(accumulateTopUpData, a)) return r;
    if (auto r = findIn(accumulateConsumeData, a)) return r;
    if (auto r = findIn(instanceCountAddDataMap, a)) return r;
    if (auto r = findIn(instanceDropAddDataMap, a)) return r;
    if (auto r = findIn(openStoreMap, a)) return r;
    if (hasId(levelData, a)) return levelData;
    if (hasId(fundData, a)) return fundData;
    if (hasId(cashSignData, a)) return cashSignData;
    if (auto r = findIn(trainingDataMap, a)) return r;
    if (hasId(userLevelData, a)) return userLevelData;
    if (hasId(passInstanceData, a)) return passInstanceData;
    return nullptr;
}

// A shop is open when at least one store activity lists it and runs in the zone at that time. A
// closed activity does not end the search, since another may list the same shop.
bool OperatingActivityContainer::storeOpen(const std::string& shopId, const std::string& zoneId, double at) const {
    for (const auto& [id, c] : configure) {
        if (!c || c->activityType != Constant::OPERATING_ACTIVITY_TYPE_OPENSTORE) continue;
        auto r = std::dynamic_pointer_cast<ActivityOpenStoreData>(readActivityData(id));
        // The cast gives null for a missing record or one of another type, so such an entry is
        // passed over.
        if (!r || std::find(r->storeIdList.begin(), r->storeIdList.end(), shopId) == r->storeIdList.end()) continue;
        if (c->isOpen(zoneId, at)) return true;
    }
    return false;
}

// Takes the entry at the end of the map's order without looking at any schedule; that entry may
// itself be null.
ActivityBattleRankDataPtr OperatingActivityContainer::readBattleRankData() const {
    if (!battleRankDataMap || battleRankDataMap->empty()) return nullptr;
    return battleRankDataMap->rbegin()->second;
}

ActivityTrainingPlanDataPtr OperatingActivityContainer::readTrainingPlanData(const std::string& planId) const {
    if (!option) return nullptr;
    auto it = option->trainingPlanData.find(planId);
    return it == option->trainingPlanData.end() ? nullptr : it->second;
}

ActivityRewardLibraryPtr OperatingActivityContainer::readRewardLibrary(const std::optional<std::string>& libraryId) const {
    if (!libraryId) return nullptr;
    // The id is trimmed first, so blanks around it in the server's text do not spoil the lookup.
    return readDesignDataAs<ActivityRewardLibrary>(Utility::trim(*libraryId));
}

// Adds up the grade increments, so 3, 5 and 7 give 15, the count at which
// ActivitySignModule::getAccumulateInfo changes to the cycle reward. That method also relies on
// getting 0 without sign data. The sum is kept in 64 bits so that adding cannot overflow before
// the cut.
int32_t OperatingActivityContainer::readSpecialAccumulateCount() const {
    int64_t sum = 0;
    if (signData)
        for (const auto& g : signData->accumulateRewards)
            if (g) sum += g->accumulateNumber;
    return runtime::cutToInt32(static_cast<double>(sum));
}

// Types 7 and 8 share pane 3. A type without a case, such as 6 or 11, gives -1, which callers must
// not use as an index.
int32_t paneOfActivityType(int32_t activityType) {
    switch (activityType) {
        case 3: return 1;
        case 4: return 2;
        case 5: return 0;
        case 7:
        case 8: return 3;
        case 9: return 5;
        case 10: return 4;
        case 12: return 6;
        case 14: return 8;
        case 15: return 7;
        case 17: return 10;
        case 18: return 9;
        default: return -1;
    }
}

}  // namespace vt
