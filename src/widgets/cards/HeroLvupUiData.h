#pragma once
// The card view of an item that raises a hero: hero experience items and favour gifts. exp is what one item
// gives (experience or favour points); the hero screens sort their items by it.
#include <cstdint>
#include <memory>

#include "widgets/cards/RewardUiData.h"

namespace vt {

class HeroLvupUiData : public RewardUiData {
public:
    int32_t exp = 0;
};

}  // namespace vt
