/*
 * Answers level and rename lookups from optional lists, giving 0 when a list is absent.
 */
#include "model/tables/UserContainer.h"

namespace vt {

int32_t UserContainer::readMaxExp(int32_t level) const {
    if (!expList || level < 0 || static_cast<size_t>(level) >= expList->size()) return 0;
    return (*expList)[static_cast<size_t>(level)];
}

int32_t UserContainer::readChangNameCost(int32_t renamesDone) const {
    if (!changeNameCostList || changeNameCostList->empty()) return 0;
    const auto& l = *changeNameCostList;
    if (renamesDone < 0) renamesDone = 0;
    // With costs 0, 50, 100, renamesDone 1 gives 50 and 4 gives 100.
    return static_cast<size_t>(renamesDone) < l.size() ? l[static_cast<size_t>(renamesDone)] : l.back();
}

// Level 1 reads index 0 here, whereas readMaxExp uses the level itself as index.
int32_t UserContainer::readAddEnergyByLv(int32_t level) const {
    if (!energyWhenLvUp || level < 1 || static_cast<size_t>(level - 1) >= energyWhenLvUp->size()) return 0;
    return (*energyWhenLvUp)[static_cast<size_t>(level - 1)];
}

}  // namespace vt
