#pragma once
// The launcher's three-slice in a row (broadwise, the default) or a column: the ends keep their size, the
// middle stretches. The progress bar's frame.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gpu/Image.h"
#include "platform/gpu/Sprite.h"

namespace vt {

// Colours of the four corners (top-left, top-right, bottom-left, bottom-right), 0xRRGGBB.
using ShellColorSet = std::array<uint32_t, 4>;

class ShellUIGrid3Manager : public gpu::Sprite {
public:
    static constexpr int GRID3_SUM = 3;

    explicit ShellUIGrid3Manager(std::vector<gpu::ImagePtr> images, bool isBroadwise = true);

    // Places the pieces; nothing is shown while a piece is missing.
    void setSize(int32_t w, int32_t h);
    int32_t sizeW() const { return w_; }
    int32_t sizeH() const { return h_; }
    // None: the pieces' own colours.
    void setColor(const std::optional<ShellColorSet>& colors);
    const std::vector<gpu::ImagePtr>& images() const { return images_; }

private:
    std::vector<gpu::ImagePtr> images_;
    bool isBroadwise_;
    int32_t w_ = 20, h_ = 20;
};

}  // namespace vt
