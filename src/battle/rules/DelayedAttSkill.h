#pragma once
// A unit's own skill in progress: the effects of the cast that wait for their active frame, in effect order.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/rules/DelayedAttEffect.h"

namespace vt {

class DelayedAttSkill {
public:
    std::string skillDataId;
    int32_t skillLv = 1;
    std::optional<std::vector<std::shared_ptr<DelayedAttEffect>>> effList;
    bool isPetSkill = false;

    void addEffect(std::shared_ptr<DelayedAttEffect> e);
    std::shared_ptr<DelayedAttEffect> readEffect(int32_t effIdx) const;
    // Ascending effect index; equal indexes keep their order.
    void sortEffList();
    bool allCasted() const;
    void dispose();
};

}  // namespace vt
