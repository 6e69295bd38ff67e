#pragma once
// The counts of one item type's stackable items, by design id. Counts never go below 0 through the add and use
// operations; an entry may hold 0 (used up), which counts as not held.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "widgets/cards/RewardUiData.h"

namespace vt {

class Materials {
public:
    using Counts = std::map<std::string, int32_t>;

    int32_t type = 0;

    const Counts& materials() const { return materials_; }
    void setMaterials(Counts m) { materials_ = std::move(m); }

    int32_t getAmount(const std::string& id) const;
    // Adds the change (a missing entry counts 0) and answers the new count; below 0 it becomes 0, after a log
    // line; beyond the 32-bit range it stops at the largest count.
    int32_t addMaterial(const std::string& id, int32_t change);
    bool checkMaterial(const std::string& id, int64_t amount) const;
    bool checkMaterials(const Counts& need) const;
    // Uses the amount only when the whole of it is held.
    bool useMaterial(const std::string& id, int64_t amount);
    bool useMaterials(const Counts& need);
    void updateMaterial(const std::string& id, int32_t count);
    // A count of 0 removes the entry; any other is set.
    void updateMaterials(const Counts& counts);
    Counts readMaterial(const std::vector<std::string>& ids) const;
    int32_t getMaterialAmount() const;
    // The card views of every held entry, in text order of the design ids.
    std::vector<RewardUiDataPtr> readAllRewardUiData() const;

private:
    Counts materials_;
};

}  // namespace vt
