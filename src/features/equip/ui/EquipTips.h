#pragma once
// The equipment red-dot rules, read from the player record as it stands: the hero rows, both slot-tab columns
// and the armor sub-tabs use them. Each answers false for a hero or piece the record lacks.
#include <cstdint>
#include <string>

#include "widgets/cards/CardUiData.h"

namespace vt {

class EquipTips {
public:
    // Below the hero's cap, not flagged strengthen-max, and the money covers the worn piece's next step.
    static bool strengthenTip(const std::string& heroId, const EquipUiData& piece);
    // The worn piece's design evolves and every evolve material is owned in full.
    static bool evolveTip(const std::string& heroId, const EquipUiData& piece);
    // Below the cap the strengthen rule decides, at the cap the evolve rule.
    static bool armorTip(const std::string& heroId, const EquipUiData& piece) {
        return piece.strengthenLv < piece.canStrengthenLv ? strengthenTip(heroId, piece) : evolveTip(heroId, piece);
    }
    // Above the slot's opening level: an empty slot with a non-empty bag of its type, or a worn trinket that a bag
    // trinket outranks.
    static bool trinketTip(const std::string& heroId, int32_t slotType);
};

}  // namespace vt
