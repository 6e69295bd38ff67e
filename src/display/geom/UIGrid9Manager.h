#pragma once
// A nine-slice: corners keep their size, edges stretch along their side, the centre stretches both ways.
// Pieces come from the textures <prefix>1 .. <prefix>9, row by row from the top left.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "display/text/ColorUtil.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class UIGrid9Manager : public gpu::Sprite {
public:
    static constexpr int GRID9_SUM = 9;

    explicit UIGrid9Manager(std::vector<gpu::ImagePtr> images);

    // Stores the size and lays the pieces out; with fewer than nine pieces (or a missing one) nothing is laid
    // out.
    void setSize(int32_t w, int32_t h);
    int32_t sizeW() const { return w_; }
    int32_t sizeH() const { return h_; }
    // The width of the pictures of the top row side by side: the nine-slice at its own size; 0 when a piece is
    // missing.
    int32_t ownWidth() const;
    // All four corners of every piece in one colour.
    void setVertexColor(uint32_t color);
    // Every present piece in the four corner colours; none gives the white set.
    void setColor(const std::optional<ColorSet>& colors);
    const std::vector<gpu::ImagePtr>& images() const { return images_; }

private:
    std::vector<gpu::ImagePtr> images_;
    int32_t w_ = 20, h_ = 20;
};

}  // namespace vt
