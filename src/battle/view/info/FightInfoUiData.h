#pragma once
// One row of the fight statistics: a hero, what it dealt and healed, and the largest of each among the rows.
#include <cstdint>
#include <memory>

#include "widgets/cards/CardUiData.h"

namespace vt {

struct FightInfoUiData {
    std::shared_ptr<HeroUiData> hero;
    int64_t curDamage = 0;
    int64_t maxDamage = 0;
    int64_t curHealed = 0;
    int64_t maxHealed = 0;
};

using FightInfoUiDataPtr = std::shared_ptr<FightInfoUiData>;

}  // namespace vt
