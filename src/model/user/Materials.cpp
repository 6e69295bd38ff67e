#include "model/user/Materials.h"

#include <algorithm>
#include <limits>

#include "core/base/Utility.h"
#include "model/items/ItemManager.h"

namespace vt {

int32_t Materials::getAmount(const std::string& id) const {
    auto it = materials_.find(id);
    return it == materials_.end() ? 0 : it->second;
}

int32_t Materials::addMaterial(const std::string& id, int32_t change) {
    const int32_t prev = getAmount(id);
    int64_t sum = int64_t{prev} + change;
    if (sum < 0) {
        Utility::debug(this, "Material amount < 0 , set to 0! amountCurr:" + std::to_string(prev));
        sum = 0;
    }
    sum = std::min<int64_t>(sum, std::numeric_limits<int32_t>::max());
    materials_[id] = static_cast<int32_t>(sum);
    return static_cast<int32_t>(sum);
}

bool Materials::checkMaterial(const std::string& id, int64_t amount) const { return amount <= getAmount(id); }

bool Materials::checkMaterials(const Counts& need) const {
    return std::all_of(need.begin(), need.end(), [&](const auto& e) { return checkMaterial(e.first, e.second); });
}

namespace {
// A count less an amount that passed the check: 0 or more, and a negative amount stops at the largest count.
int32_t countLess(int32_t count, int64_t amount) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{count} - amount, 0, std::numeric_limits<int32_t>::max()));
}
}  // namespace

bool Materials::useMaterial(const std::string& id, int64_t amount) {
    if (!checkMaterial(id, amount)) return false;
    materials_[id] = countLess(getAmount(id), amount);
    return true;
}

bool Materials::useMaterials(const Counts& need) {
    if (!checkMaterials(need)) return false;
    for (const auto& [id, amount] : need) materials_[id] = countLess(getAmount(id), amount);
    return true;
}

void Materials::updateMaterial(const std::string& id, int32_t count) { materials_[id] = count; }

void Materials::updateMaterials(const Counts& counts) {
    for (const auto& [id, count] : counts) {
        if (count == 0) materials_.erase(id);
        else materials_[id] = count;
    }
}

Materials::Counts Materials::readMaterial(const std::vector<std::string>& ids) const {
    Counts out;
    for (const auto& id : ids) out[id] = getAmount(id);
    return out;
}

int32_t Materials::getMaterialAmount() const {
    return static_cast<int32_t>(std::count_if(materials_.begin(), materials_.end(), [](const auto& e) { return e.second > 0; }));
}

std::vector<RewardUiDataPtr> Materials::readAllRewardUiData() const {
    // The map is already ordered by design id as text. Each view is the item's own (an experience item's
    // carries its experience, a box whether it opens one at a time).
    std::vector<RewardUiDataPtr> out;
    for (const auto& [id, count] : materials_) {
        if (count <= 0) continue;
        // A design the item table lacks is logged by the lookup and left out.
        if (auto ui = ItemManager::instance().readRewardUiData(type, id, count, count)) out.push_back(std::move(ui));
    }
    return out;
}

}  // namespace vt
