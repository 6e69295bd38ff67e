/*
 * Makes a three-state button of one fixed height with the caller's label and width, and reads a
 * pet's gem list with bounds checks.
 */
#include "features/rozivi/RoziviButton.h"

#include "widgets/buttons/UISimpleButton.h"

namespace vt {

std::shared_ptr<UISimpleButton> roziviButton(GpuContentDisplayBase* c, GpuLayerDisplayBase* owner, const std::string& label,
                                             int32_t width) {
    SimpleButtonUiData rec;
    rec.c = c;
    rec.btnCommonStr = "button_common_grid9_0";
    rec.btnHighlightStr = "button_highlight_grid9_0";
    rec.btnDisabledStr = "button_disabled_grid9_0";
    rec.btnTxt = label;
    rec.width = width;
    rec.height = 84;
    return UISimpleButton::create(rec, owner);
}

ItemPetGemUiDataPtr roziviGemAt(const RoziviPetUiDataPtr& pet, int32_t slot) {
    // With four gems, slots 0 to 3 are read; -1 and 4 give null, as does a pet without a gem list.
    if (!pet || !pet->gems || slot < 0 || size_t(slot) >= pet->gems->size()) return nullptr;
    return (*pet->gems)[size_t(slot)];
}

}  // namespace vt
