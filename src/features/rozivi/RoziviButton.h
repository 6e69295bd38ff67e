#pragma once
// What the pet screens share: their plain labelled button, the gem slot lookup and the attribute rows.
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/cards/CardUiData.h"

namespace vt {

class GpuContentDisplayBase;
class GpuLayerDisplayBase;
class UISimpleButton;

std::shared_ptr<UISimpleButton> roziviButton(GpuContentDisplayBase* c, GpuLayerDisplayBase* owner, const std::string& label,
                                             int32_t width);

// The gem of a pet's slot; null for a slot the record lacks.
ItemPetGemUiDataPtr roziviGemAt(const RoziviPetUiDataPtr& pet, int32_t slot);

// The attribute rows in their order (attack, armor, hit points), with their icon and label key.
inline constexpr int32_t kRoziviRowIds[3] = {3, 4, 2};
inline const char* roziviRowIcon(int32_t id) { return id == 3 ? "attack_icon" : id == 4 ? "defence_icon" : "hp_icon"; }
inline const char* roziviRowName(int32_t id) {
    return id == 3 ? "UI_PROP_ATTACK" : id == 4 ? "UI_PROP_ARMOR" : "UI_PROP_HP_MAX";
}

}  // namespace vt
