#pragma once
// What the two hero slot cells (the formation list's HeroSlotItem and the slot's HeroSlotSmallItem) draw alike:
// a translucent background, a selection frame that takes the background's place while shown, the hero card,
// the in-slot mark on a layer of its own, the health overlay of the modes that carry life between fights, and
// the touch area under everything. The cells differ only in the touch area's size and the mark's place.
#include <memory>

#include "display/panel/GpuLayerDisplayBase.h"
#include "platform/gpu/Quad.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class GpuContentDisplayBase;
class ShareSmallUICard;
class UIGrid9Manager;

class HeroSlotCell {
public:
    struct Look {
        double touchW = 0, touchH = 0;
        double markX = 0, markY = 0;
    };
    static constexpr int32_t BG_W = 141, BG_H = 163;
    static constexpr int32_t FRAME_W = 146, FRAME_H = 169;
    static constexpr double CARD_X = 10, CARD_Y = 10, CARD_SIZE = 121;

    explicit HeroSlotCell(Look look) : look_(look) {}

    // Clears the host and builds the cell; no record leaves the background alone.
    void build(GpuLayerDisplayBase& host, GpuContentDisplayBase* c, const std::shared_ptr<HeroUiData>& record);
    void select(bool v);
    void heroInSlot(bool v);
    void hideInSlot();
    void dispose();

    const std::shared_ptr<HeroUiData>& record() const { return record_; }
    bool frameShown() const;
    bool backgroundShown() const;
    bool markShown() const { return mark_ != nullptr; }
    const std::shared_ptr<UIGrid9Manager>& background() const { return bg_; }
    const std::shared_ptr<UIGrid9Manager>& frame() const { return frame_; }
    const gpu::ImagePtr& mark() const { return mark_; }
    const gpu::ImagePtr& touchArea() const { return touch_; }
    const std::shared_ptr<gpu::Quad>& redOverlay() const { return red_; }
    const gpu::ImagePtr& deadIcon() const { return deadIcon_; }

private:
    void showFrame(bool v);

    Look look_;
    GpuContentDisplayBase* c_ = nullptr;
    std::shared_ptr<HeroUiData> record_;
    std::shared_ptr<ShareSmallUICard> card_;
    std::shared_ptr<GpuLayerDisplayBase> markLayer_;
    std::shared_ptr<UIGrid9Manager> bg_, frame_;
    gpu::ImagePtr mark_, touch_, deadIcon_;
    std::shared_ptr<gpu::Quad> red_;
};

}  // namespace vt
