#pragma once
// The hero cell of a formation slot and of a team-fight line-up: the same cell as the formation list's
// (HeroSlotCell), with a smaller touch area and the in-slot mark on the top edge. A formation slot shows its
// hero with heroInSlot(true) then hideInSlot(): the record says in-slot while the cell shows neither mark nor
// frame.
#include <memory>

#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/HeroSlotCell.h"

namespace vt {

class HeroSlotSmallItem : public GpuLayerDisplayBase {
public:
    static constexpr int32_t WIDTH = HeroSlotCell::BG_W, HEIGHT = HeroSlotCell::BG_H;
    static constexpr HeroSlotCell::Look LOOK{.touchW = 110, .touchH = 120, .markX = 65, .markY = 0};

    static std::shared_ptr<HeroSlotSmallItem> create(GpuContentDisplayBase* c);
    explicit HeroSlotSmallItem(GpuContentDisplayBase* c) : c_(c) {}

    void initData(const std::shared_ptr<HeroUiData>& record);
    void setSelect(bool v) { cell_.select(v); }
    // Writes the record's inSlot; the mark and the frame show when true.
    void setHeroInSlot(bool v) { cell_.heroInSlot(v); }
    // Removes the mark and the frame, leaving the record's inSlot as it is.
    void hideInSlot() { cell_.hideInSlot(); }
    void dispose() override;

    const std::shared_ptr<HeroUiData>& data() const { return cell_.record(); }
    const HeroSlotCell& cell() const { return cell_; }
    bool markShown() const { return cell_.markShown(); }

private:
    GpuContentDisplayBase* c_;
    HeroSlotCell cell_{LOOK};
};

}  // namespace vt
