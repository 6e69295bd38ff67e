#pragma once
// The trinket transfer movie ("panel_equip_transfer"): the screen lends it the two rolled-attribute blocks and
// copies of them, and swaps the blocks between the item layers early on; its last layer shows a picture of the
// confirm button, which takes no touches. Each layer found at its place with its symbol gets an empty holder in
// place of its picture; one drawing another symbol keeps its picture and takes nothing. The movie leaves its
// parent and is disposed right after its end is reported.
#include <cstddef>
#include <memory>

#include "display/anim/MultiLayerMc.h"

namespace vt {

class GpuContentDisplayBase;
class GpuLayerDisplayBase;

class TrinketTransferMultiLayerMc : public MultiLayerMc {
public:
    static constexpr const char* MOVIE = "panel_equip_transfer";
    enum Place : size_t { BUTTON, ITEM2, ITEM1, ICON, GROUP1, GROUP2, PLACES };
    static constexpr const char* SYMBOLS[PLACES] = {"transferBtn", "transferItem2", "transferItem1",
                                                    "transferIcon", "transferGroup1", "transferGroup2"};

    static std::shared_ptr<TrinketTransferMultiLayerMc> createPath(GpuContentDisplayBase* content);
    TrinketTransferMultiLayerMc() = default;

    void item1(const std::shared_ptr<GpuLayerDisplayBase>& w);
    void item2(const std::shared_ptr<GpuLayerDisplayBase>& w);
    void icon(const std::shared_ptr<GpuLayerDisplayBase>& w);
    void group1(const std::shared_ptr<GpuLayerDisplayBase>& w);
    void group2(const std::shared_ptr<GpuLayerDisplayBase>& w);
    const gpu::SpritePtr& holder(Place p) const { return holders_[p]; }
    const std::shared_ptr<GpuLayerDisplayBase>& buttonPicture() const { return button_; }

private:
    gpu::SpritePtr holders_[PLACES];
    std::shared_ptr<GpuLayerDisplayBase> button_;
};

}  // namespace vt
