/*
 * Passes records to the shared cell with the content given at construction, and disposes the cell
 * before its own base layer.
 */
#include "widgets/cards/HeroSlotSmallItem.h"

namespace vt {

std::shared_ptr<HeroSlotSmallItem> HeroSlotSmallItem::create(GpuContentDisplayBase* c) {
    return std::make_shared<HeroSlotSmallItem>(c);
}

void HeroSlotSmallItem::initData(const std::shared_ptr<HeroUiData>& record) { cell_.build(*this, c_, record); }

void HeroSlotSmallItem::dispose() {
    cell_.dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
