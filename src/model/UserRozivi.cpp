/*
 * Keeps the player's rozivi state and works out the attributes it grants. A pet's total joins its
 * level record, the gems set at the current level and all gems of the levels before; the player's
 * total adds the pets to the rozivi level's own record. Pets find their design through their
 * index, so that must be set before attributes are read.
 */
#include "model/UserRozivi.h"

#include <algorithm>
#include <limits>

#include "core/Utility.h"
#include "model/ItemContainer.h"
#include "model/RoziviContainer.h"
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
        // Null entries keep their slot, so a pet's position in the list remains its index. Readers
        // of the list must therefore check for null.
        pets.assign(info->pets.size(), nullptr);
        for (size_t i = 0; i < info->pets.size(); ++i) {
            if (!info->pets[i]) continue;
            auto p = std::make_shared<UserRoziviPet>();
            p->initByMsg(*info->pets[i]);
            p->index = static_cast<int32_t>(i);
            pets[i] = std::move(p);
        }
    }
    // Runs even when the record is null; the hero attributes depend on state beyond this call's
    // input.
    if (const auto& user = UserManager::instance().user) user->refreshHeroAttributes();
}

bool UserRozivi::changeElementSoul(int32_t change) {
    const int64_t sum = int64_t{elementSoul} + change;
    if (sum < 0) return false;
    // A gain stops at the int32 maximum, while a cost above the balance was refused above with
    // nothing changed.
    elementSoul = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
    return true;
}

namespace {
// Null when either the pet or its level has no design record.
std::shared_ptr<RoziviPetLevelData> levelOf(int32_t index, int32_t level) {
    auto pet = RoziviContainer::instance()->readPetData(index);
    return pet ? pet->readLevelData(level) : nullptr;
}
void addTo(std::map<int32_t, double>& out, const std::map<int32_t, double>& add) {
    for (const auto& [k, v] : add) out[k] += v;
}
}  // namespace

std::map<int32_t, double> UserRoziviPet::readGemAttributes() const {
    std::map<int32_t, double> out;
    auto levelData = levelOf(index, level);
    if (!levelData) return out;
    auto items = ItemContainer::instance();
    for (size_t i = 0; i < levelData->gems.size(); ++i)
        if (isGem(i))
            if (auto gem = items->readItemPetGemData(levelData->gems[i])) addTo(out, gem->readAttributes());
    return out;
}

std::map<int32_t, double> UserRoziviPet::readAttributes() const {
    auto levelData = levelOf(index, level);
    if (!levelData) return {};
    auto out = levelData->readAttributes();
    addTo(out, readGemAttributes());
    // Passed levels count with their full gem set, whatever the slots hold now. At level 3 this
    // adds all gems of levels 1 and 2, while level 3 itself contributed only its set gems above.
    for (int32_t l = 1; l < level; ++l)
        if (auto passed = levelOf(index, l)) addTo(out, passed->readAllGemAttributes());
    return out;
}

std::optional<std::map<int32_t, double>> UserRozivi::readAttributes2(int32_t level,
                                                                     const std::vector<UserRoziviPetPtr>& pets) {
    auto record = RoziviContainer::instance()->readRoziviData(level);
    if (!record) {
        Utility::debug(std::string("vt::UserRozivi"), "readAttributes error, level not found! level:" + std::to_string(level));
        // No value tells the caller that the level is unknown, as distinct from an empty attribute
        // map.
        return std::nullopt;
    }
    // Copied, so that adding the pets does not alter the shared design record.
    std::map<int32_t, double> out = record->attributes;
    for (const auto& pet : pets)
        if (pet) addTo(out, pet->readAttributes());
    return out;
}

}  // namespace vt
