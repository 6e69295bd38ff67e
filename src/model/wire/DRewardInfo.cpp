/*
 * Turns a reward record into a merge key, a RewardData or a readable text. Level, star, quality
 * and strengthen count come from params through virtual readers, so a subclass that overrides a
 * reader changes the key and the text as well.
 */
#include "model/wire/DRewardInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/base/Constant.h"
#include "model/tables/EquipContainer.h"

namespace vt {

// Id d1, type 3 and params 5, 2, 0, 1 give d1|3|5|2|0|1. The amount is left out, so grants that
// differ only in amount share a key.
std::string DRewardInfo::readPrimaryKey() const {
    return rewardDataID + "|" + std::to_string(type) + "|" + std::to_string(readLevel()) + "|" +
           std::to_string(readStar()) + "|" + std::to_string(readQuality()) + "|" + std::to_string(readStrengthenCount());
}

RewardDataPtr DRewardInfo::readRewardData() const {
    auto r = std::make_shared<RewardData>();
    // The value must fit int32_t before the cast, which is undefined for NaN or out-of-range
    // doubles: NaN becomes 0, 2.9 becomes 2 and 3e9 becomes 2147483647.
    double a = std::isnan(amount) ? 0 : std::trunc(amount);
    a = std::clamp(a, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max()));
    r->amountMin = r->amountMax = static_cast<int32_t>(a);
    r->rewardDataID = rewardDataID;
    r->type = type;
    r->params = params;
    // Only armor and trinkets get a name from the tables here; an id the table does not know
    // leaves the name as RewardData made it.
    if (type == Constant::ITEM_TYPE_EQUIP) {
        if (auto e = EquipContainer::instance()->readEquipData(rewardDataID)) r->name = e->name;
    } else if (type == Constant::ITEM_TYPE_TRINKET) {
        if (auto t = EquipContainer::instance()->readTrinketData(rewardDataID)) r->name = t->name;
    }
    return r;
}

std::string DRewardInfo::toString() const {
    std::string ids;
    for (size_t i = 0; i < uuidlist.size(); ++i) ids += (i ? "," : "") + uuidlist[i];
    char amountText[64];
    std::snprintf(amountText, sizeof amountText, "%.15g", amount);
    return "DRewardInfo [type=" + std::to_string(type) + ", rewardDataID=" + rewardDataID + ", level=" +
           std::to_string(readLevel()) + ", star=" + std::to_string(readStar()) + ", quality=" +
           std::to_string(readQuality()) + ", strengthenCount=" + std::to_string(readStrengthenCount()) +
           ", amount=" + amountText + ", uuidList=" + ids + "]";
}

}  // namespace vt
