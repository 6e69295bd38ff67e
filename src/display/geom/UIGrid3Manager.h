#pragma once
// A three-slice in a row (broadwise, the default) or a column: the ends keep their size, the middle stretches.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "display/text/ColorUtil.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class UIGrid3Manager : public gpu::Sprite {
public:
    static constexpr int GRID3_SUM = 3;

    explicit UIGrid3Manager(std::vector<gpu::ImagePtr> images, bool isBroadwise = true);

    void setSize(int32_t w, int32_t h);
    int32_t sizeW() const { return w_; }
    int32_t sizeH() const { return h_; }
    bool isBroadwise() const { return _isBroadwise; }
    void setColor(const std::optional<ColorSet>& colors);
    const std::vector<gpu::ImagePtr>& images() const { return images_; }

private:
    std::vector<gpu::ImagePtr> images_;
    bool _isBroadwise;
    int32_t w_ = 20, h_ = 20;
};

}  // namespace vt
