#include "model/UserRozivi.h"

#include <algorithm>
#include <limits>

#include "model/User.h"
#include "model/UserManager.h"

namespace vt {

void UserRoziviPet::initByMsg(const DRoziviPetInfo& info) {
    level = info.level;
    gems = info.gems;
    advancedLevel = info.advancedLevel;
    elementList = info.elementList;
    skillList = info.skillList;
}

void UserRozivi::initByMsg(const DRoziviInfo* info) {
    if (info) {
        exp = info->exp;
        level = info->level;
        cashTrainAmount = info->cashTrainAmount;
        lastActionTime = info->lastActionTime;
        elementSoul = info->elementSoul;
        pets.assign(info->pets.size(), nullptr);
        for (size_t i = 0; i < info->pets.size(); ++i) {
            if (!info->pets[i]) continue;
            auto p = std::make_shared<UserRoziviPet>();
            p->initByMsg(*info->pets[i]);
            p->index = static_cast<int32_t>(i);
            pets[i] = std::move(p);
        }
    }
    if (const auto& user = UserManager::instance().user) user->refreshHeroAttributes();
}

bool UserRozivi::changeElementSoul(int32_t change) {
    const int64_t sum = int64_t{elementSoul} + change;
    if (sum < 0) return false;
    elementSoul = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
    return true;
}

}  // namespace vt
