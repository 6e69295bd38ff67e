/*
 * Holds a private copy of a compiled-in image and counts the views that share it; initByClass must
 * supply a bitmap first, or getReference returns null and counts nothing.
 */
#include "core/res/MemImageRes.h"

#include "core/base/Utility.h"

namespace vt {

void MemImageRes::initByClass(const image::BitmapPtr& bmp) {
    // A copy: freeing this entry's pixels must not empty the compiled-in image itself.
    if (bmp)
        bitmap_ = std::make_shared<image::Bitmap>(*bmp);
    else
        Utility::debug(this, "类型不是可显示静态资源");
}

ImageViewPtr MemImageRes::getReference() {
    if (!bitmap_) {
        Utility::debug(this, "请先调用 initByClass() 方法进行初始化，再使用 getReference() ");
        return nullptr;
    }
    auto view = std::make_shared<ImageView>();
    view->bitmap = bitmap_;
    view->smoothing = true;
    ++counter_;
    return view;
}

void MemImageRes::releaseOnce(bool disposeOnZero) {
    --counter_;
    if (counter_ <= 0) {
        // Views handed out share this bitmap, so dispose empties them too; without the flag they
        // keep their pixels.
        if (disposeOnZero && bitmap_) bitmap_->dispose();
        bitmap_.reset();
    }
}

}  // namespace vt
