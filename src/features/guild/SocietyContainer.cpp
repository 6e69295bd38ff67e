/*
 * Answers the guild's questions to the loaded design table by searching or computing on every
 * call; nothing is cached and no lookup changes the table. Records inside random boxes are reached
 * through one shared typed search. A missing table part or an unknown id gives null, zero, false
 * or a default value, so callers have to handle those results.
 */
#include "features/guild/SocietyContainer.h"

#include <algorithm>

#include "core/base/Utility.h"

namespace vt {

namespace {

// The cast is both filter and conversion: an entry of another class casts to null and is passed
// over. If two records share an id, the first in the list wins.
template <class T>
std::shared_ptr<T> findIn(const RandomBox* box, const std::string& id) {
    if (!box) return nullptr;
    for (const auto& entry : box->dataList) {
        if (!entry || !entry->data.isTyped()) continue;
        auto rec = std::dynamic_pointer_cast<T>(entry->data.asTyped());
        if (rec && rec->id == id) return rec;
    }
    return nullptr;
}

}  // namespace

void SocietyContainer::registerTypes() {
    Utility::registerClassAlias<SocietyContainer>("vt.society.SocietyContainer");
    Utility::registerClassAlias<SocietyIconData>("vt.society.SocietyIconData");
    Utility::registerClassAlias<SocietyRewardData>("vt.society.SocietyRewardData");
    Utility::registerClassAlias<SocietyBasicData>("vt.society.SocietyBasicData");
    Utility::registerClassAlias<SocietyHelpData>("vt.society.SocietyHelpData");
    Utility::registerClassAlias<SocietyHelpTaskData>("vt.society.SocietyHelpTaskData");
    Utility::registerClassAlias<SocietyPatrolData>("vt.society.SocietyPatrolData");
    Utility::registerClassAlias<SocietyHelpHeroData>("vt.society.SocietyHelpHeroData");
    Utility::registerClassAlias<SocietyPatrolTask>("vt.society.SocietyPatrolTask");
    Utility::registerClassAlias<SocietyHelpOtherData>("vt.society.SocietyHelpOtherData");
}

// With expList {100, 200, 300}, level 3 gives 100 + 200 = 300 and level 4 gives 600. Level 5 gives
// 0 because a fourth entry is missing, the same 0 that level 1 gives.
int64_t SocietyBasicData::readTotalExp(int32_t level) const {
    if (level <= 1) return 0;
    if (static_cast<size_t>(level - 1) > expList.size()) return 0;
    int64_t sum = 0;
    for (int32_t i = 0; i < level - 1; ++i) sum += expList[static_cast<size_t>(i)];
    return sum;
}

std::shared_ptr<SocietyBasicData> SocietyContainer::readSocietyBasicData() const {
    if (!mapDesignData) return nullptr;
    for (const auto& [id, rec] : *mapDesignData)
        if (auto basic = std::dynamic_pointer_cast<SocietyBasicData>(rec)) return basic;
    return nullptr;
}

std::shared_ptr<SocietyPatrolTask> SocietyContainer::readTaskById(const std::string& taskId) const {
    return findIn<SocietyPatrolTask>(patrolTaskList.get(), taskId);
}

std::shared_ptr<SocietyHelpOtherData> SocietyContainer::readHelpRewardById(const std::string& id) const {
    for (const auto& [key, box] : taskRandomList)
        if (auto rec = findIn<SocietyHelpOtherData>(box.get(), id)) return rec;
    return nullptr;
}

double SocietyContainer::bountyEndTime(double beginTime) const {
    // Without help data a default-made record supplies the hours, so the fallback follows the
    // field's own default: 8 hours, or 28,800,000 ms after beginTime.
    const int32_t hours = helpData ? helpData->bountyHours : SocietyHelpData{}.bountyHours;
    // The product is taken in double; in int32 it would overflow from 597 hours on.
    return beginTime + double(hours) * 3'600'000;
}

bool SocietyContainer::holds(int32_t position, int32_t type) const {
    // Rights are keyed by text, so type 2 is looked up as "2".
    auto it = societyPermissionData.find(std::to_string(type));
    if (it == societyPermissionData.end()) return false;
    return std::find(it->second.begin(), it->second.end(), position) != it->second.end();
}

}  // namespace vt
