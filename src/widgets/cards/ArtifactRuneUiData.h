#pragma once
// The card view of a rune on the artifact screens: the item card plus the rune's attributes and the flags
// those screens set.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "platform/amf/Value.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class ArtifactRuneUiData : public RewardUiData {
public:
    std::map<int32_t, double> runeAttributes;  // attribute id -> value
    // Bag list only: the attributes of the rune inlaid in the hole the list is for; none for an empty hole.
    std::optional<std::map<int32_t, double>> insertAttributes;
    bool isCanLvup = false;
    bool isCanCompare = false;
};

}  // namespace vt
