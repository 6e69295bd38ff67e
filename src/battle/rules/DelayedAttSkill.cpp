/*
 * Keeps a cast's effects in a list made by the first add and dropped by dispose; adding does not
 * sort.
 */
#include "battle/rules/DelayedAttSkill.h"

#include <algorithm>

namespace vt {

void DelayedAttSkill::addEffect(std::shared_ptr<DelayedAttEffect> e) {
    if (!effList) effList.emplace();
    effList->push_back(std::move(e));
}

std::shared_ptr<DelayedAttEffect> DelayedAttSkill::readEffect(int32_t effIdx) const {
    if (!effList) return nullptr;
    // The first of equal indexes wins, before and after sorting.
    for (const auto& e : *effList)
        if (e->effIdx == effIdx) return e;
    return nullptr;
}

void DelayedAttSkill::sortEffList() {
    if (!effList) return;
    std::stable_sort(effList->begin(), effList->end(),
                     [](const auto& a, const auto& b) { return a->effIdx < b->effIdx; });
}

bool DelayedAttSkill::allCasted() const {
    // Also true before the first add and after dispose.
    if (!effList) return true;
    return std::all_of(effList->begin(), effList->end(), [](const auto& e) { return e->bCasted; });
}

void DelayedAttSkill::dispose() {
    if (!effList) return;
    // Effects are shared, so another holder sees the targets cleared too.
    for (auto& e : *effList) e->dispose();
    effList.reset();
}

}  // namespace vt
