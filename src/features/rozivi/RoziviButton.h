#pragma once
// The plain labelled button of the pet screens and the gem slot lookup they share.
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

}  // namespace vt
