#pragma once
// An image read from a file: views handed out while decoding are filled when it ends.
#include <memory>
#include <vector>

#include "core/res/BaseRes.h"
#include "core/res/ImgResContext.h"

namespace vt {

class ImageRes : public BaseRes, public std::enable_shared_from_this<ImageRes> {
public:
    bool keepInCache = false;
    std::string url;

    // Reads the file and hands it to the decoder; the result arrives on a later frame.
    void initByLocalFile(const std::string& path);
    // The worker pool decodes instead (worker-pool switch on).
    void initByLocalUrl(const std::string& path);
    ImageViewPtr getReference(const ImageCallback& cb, const amf::Value& param);
    void releaseOnce(bool disposeOnZero) override;
    bool loading() const override { return !done_; }
    bool kept() const override { return keepInCache; }
    const image::BitmapPtr& bitmap() const { return bitmap_; }

private:
    void onLoaded(image::BitmapPtr bmp, const std::string& error);

    image::BitmapPtr bitmap_;
    bool done_ = false;
    std::vector<ImageViewPtr> waiting_;
    std::vector<std::vector<ImgResContext>> callbacks_;  // one list per waiting view
};

}  // namespace vt
