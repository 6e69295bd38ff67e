#pragma once
// The scroll-bar thumb that screens hand to a scroll view: a nine-slice "scroll_bar_grid9_0" that keeps a
// height of at least 21 (the scroll view reads the raised height back).
#include <cstdint>
#include <memory>

#include "platform/gpu/Sprite.h"

namespace vt {

class GpuContentDisplayBase;
class UIGrid9Manager;

class UIScrollBar : public gpu::Sprite {
public:
    static constexpr int32_t MIN_HEIGHT = 21;
    static std::shared_ptr<UIScrollBar> create(GpuContentDisplayBase* c);

    void setBarWidth(double w);
    void setBarHeight(double h);
    double barHeight() const { return height_; }
    const std::shared_ptr<UIGrid9Manager>& grid() const { return grid_; }

protected:
    UIScrollBar() = default;

private:
    void layout();
    int32_t width_ = 13;
    double height_ = 30;
    std::shared_ptr<UIGrid9Manager> grid_;
};

}  // namespace vt
