#pragma once
// An image compiled into the program, registered by name.
#include "core/res/BaseRes.h"
#include "core/res/ImageView.h"

namespace vt {

class MemImageRes : public BaseRes {
public:
    // A null bitmap stands for a compiled-in object that is not displayable.
    void initByClass(const image::BitmapPtr& bmp);
    ImageViewPtr getReference();
    void releaseOnce(bool disposeOnZero) override;

private:
    image::BitmapPtr bitmap_;
};

}  // namespace vt
