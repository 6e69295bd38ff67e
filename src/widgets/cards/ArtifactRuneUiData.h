#pragma once
// The card view of a rune on the artifact screens: the item card plus the rune's attributes and the flags
// those screens set.
#include <cstdint>
#include <map>
#include <memory>

#include "platform/amf/Value.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class ArtifactRuneUiData : public RewardUiData {
public:
    std::map<int32_t, double> runeAttributes;  // attribute id -> value
    amf::Value insertAttributes{amf::Null{}};
    bool isCanLvup = false;
    bool isCanCompare = false;
};

}  // namespace vt
