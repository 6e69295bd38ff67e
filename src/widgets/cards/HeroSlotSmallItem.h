#pragma once
// The hero cell that stands in a formation slot: the hero's card with a dead mark or a red bar sized to the
// remaining hp fraction, and the in-slot mark and selection frame, which a slot cell hides again at once
// (hideInSlot) so that only list cards show them.
#include <memory>

#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class ShareSmallUICard;
class UIGrid9Manager;

class HeroSlotSmallItem : public GpuLayerDisplayBase {
public:
    static constexpr int32_t WIDTH = 141, HEIGHT = 163;

    static std::shared_ptr<HeroSlotSmallItem> create(GpuContentDisplayBase* c);
    explicit HeroSlotSmallItem(GpuContentDisplayBase* c) : c_(c) {}

    void initData(const std::shared_ptr<HeroUiData>& record);
    // Writes the record's inSlot and shows (true) or removes (false) the mark and the frame.
    void setHeroInSlot(bool v);
    // Removes the mark and the frame, leaving the record's inSlot as it is.
    void hideInSlot();
    void dispose() override;

    const std::shared_ptr<HeroUiData>& data() const { return record_; }
    bool markShown() const;

private:
    GpuContentDisplayBase* c_;
    std::shared_ptr<HeroUiData> record_;
    std::shared_ptr<ShareSmallUICard> card_;
    std::shared_ptr<UIGrid9Manager> frame_;
    gpu::ImagePtr mark_;
};

}  // namespace vt
