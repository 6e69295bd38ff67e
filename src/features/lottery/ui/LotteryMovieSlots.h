#pragma once
// The layers a result movie fills, found by their place in the description (0 the bottom layer) and checked by
// name: a layer that carries the expected name gets an empty holder instead of its own art, and the movie puts
// its content there; a changed description loses the content, never the movie.
#include <array>
#include <cstddef>
#include <string>

#include "display/anim/MultiLayerMc.h"

namespace vt {

struct LotteryMovieSlot {
    size_t place;
    const char* name;
};

template <size_t N>
class LotteryMovieSlots {
public:
    explicit constexpr LotteryMovieSlots(const std::array<LotteryMovieSlot, N>& table) : table_(table) {}
    // At the build of the layer at place: true when it is a slot, whose holder then stands in for its art.
    bool take(MultiLayerMc& mc, size_t place, const std::string& name, const XmlNode& xml, const XMLInfoPtr& info) {
        for (size_t i = 0; i < N; ++i) {
            if (table_[i].place != place || name != table_[i].name) continue;
            holders_[i] = gpu::Sprite::create();
            mc.addLayer(xml, holders_[i], info);
            return true;
        }
        return false;
    }
    // The holder of slot i (by its row in the table); null when the description lacks it.
    const gpu::SpritePtr& holder(size_t i) const { return holders_[i]; }
    void fill(size_t i, const gpu::DisplayObjectPtr& content) const {
        if (!holders_[i]) return;
        holders_[i]->removeChildren();
        if (content) holders_[i]->addChild(content);
    }

private:
    std::array<LotteryMovieSlot, N> table_;
    std::array<gpu::SpritePtr, N> holders_{};
};

}  // namespace vt
