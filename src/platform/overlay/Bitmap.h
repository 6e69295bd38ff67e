#pragma once
// Shows one bitmap at its pixel size. Like a shape, it is never a mouse target itself; its whole rectangle hits.
#include "platform/overlay/BitmapData.h"
#include "platform/overlay/DisplayObject.h"

namespace vt::overlay {

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(BitmapDataPtr data = nullptr) : data_(std::move(data)) {}
    const BitmapDataPtr& bitmapData() const { return data_; }
    void setBitmapData(BitmapDataPtr d) {
        data_ = std::move(d);
        invalidate();
    }
    bool smoothing = true;

    Rect contentBounds() const override {
        return data_ ? Rect{0, 0, double(data_->width()), double(data_->height())} : Rect{};
    }
    bool hitContent(double x, double y) const override { return contentBounds().contains(x, y); }

private:
    BitmapDataPtr data_;
};

}  // namespace vt::overlay
