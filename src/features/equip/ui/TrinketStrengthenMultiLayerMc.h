#pragma once
// The trinket strengthen movie ("panel_trinket_strengthen"): the screen lends it its two panels and the arrow,
// which ride on the movie's first three layers while its effect layers (the fourth to the seventh) play over
// them. The placeholder layers after those stay empty. Each setter wraps its widget in a fresh holder, so the
// widget moves out of wherever it stood; a description without the expected layer places nothing there.
#include <cstddef>
#include <memory>

#include "display/anim/MultiLayerMc.h"

namespace vt {

class GpuContentDisplayBase;
class GpuLayerDisplayBase;

class TrinketStrengthenMultiLayerMc : public MultiLayerMc {
public:
    static constexpr const char* MOVIE = "panel_trinket_strengthen";
    static constexpr const char* DUMMY = "Dummy";
    static constexpr size_t ITEM1_PLACE = 0, ITEM2_PLACE = 1, OTHER_PLACE = 2, BLANK_FIRST = 7, BLANK_LAST = 12;

    static std::shared_ptr<TrinketStrengthenMultiLayerMc> createPath(GpuContentDisplayBase* content);
    TrinketStrengthenMultiLayerMc() = default;

    void item1(const std::shared_ptr<GpuLayerDisplayBase>& w);
    void item2(const std::shared_ptr<GpuLayerDisplayBase>& w);
    void other(const std::shared_ptr<GpuLayerDisplayBase>& w);
    void addProp(const gpu::DisplayObjectPtr&, int) {}
    bool hasItems() const { return item1_ && item2_ && other_; }

private:
    gpu::SpritePtr item1_, item2_, other_;
};

}  // namespace vt
