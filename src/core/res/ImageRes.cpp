#include "core/res/ImageRes.h"

#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "core/res/ResManager.h"
#include "core/thread/ThreadMain.h"
#include "platform/image/ImageDecoder.h"

namespace vt {

namespace {
void callGuarded(const ImageRes* self, const ImageCallback& cb, const ImageViewPtr& view, const amf::Value& param) {
    Utility::guarded(self, [&] { cb(view, param); }, "image callback failed");
}
}  // namespace

void ImageRes::initByLocalFile(const std::string& path) {
    auto file = Utility::loadFile(path);
    std::optional<runtime::Bytes> bytes;
    if (file && !file->directory) bytes = file->read();
    auto self = shared_from_this();
    // A file that cannot be read is answered like one that cannot be decoded, on a later frame.
    image::ImageLoader::shared().load(bytes ? *bytes : runtime::Bytes{}, [self, read = bytes.has_value()](const image::LoadResult& r) {
        self->onLoaded(r.bitmap, read ? r.error : "cannot read the file");
    });
    ResManager::instance().pumpDecoder();
}

void ImageRes::initByLocalUrl(const std::string& path) {
    auto self = shared_from_this();
    ThreadMain::instance().loadImageRes(path, [self](const image::BitmapPtr& bmp) {
        self->onLoaded(bmp && !bmp->empty() ? bmp : nullptr, "the worker could not decode it");
    });
}

void ImageRes::onLoaded(image::BitmapPtr bmp, const std::string& error) {
    auto self = shared_from_this();
    done_ = true;
    bitmap_ = bmp;
    if (!bmp) Utility::error(this, "image not loaded: " + url + " (" + error + ")");
    std::vector<ImageViewPtr> views;
    std::vector<std::vector<ImgResContext>> callbacks;
    views.swap(waiting_);
    callbacks.swap(callbacks_);
    // Last handed out first; each view's callbacks in the order recorded.
    size_t answered = 0;  // requests answered by a callback
    for (size_t i = views.size(); i-- > 0;) {
        views[i]->bitmap = bmp;
        views[i]->smoothing = false;
        bool had = false;
        for (auto& c : callbacks[i])
            if (c.fn) {
                callGuarded(this, c.fn, views[i], c.param);
                had = true;
            }
        answered += had;
    }
    if (!bmp) {
        // Nothing to keep: a later request reads the file again.
        ResManager::instance().forget(self);
        return;
    }
    if (keepInCache) return;
    // Every request answered by its callback is done with its reference, as one answered after the load is:
    // one release for them all left an entry asked for twice while decoding in the table, pixels and all, for
    // good (eviction spares entries with references out). A request without a callback keeps its reference
    // until its unloadRes; one reference goes even when no request had a callback.
    const size_t pixels = bmp->pixels.size();
    ResManager::instance().releaseEntry(self, true);
    for (size_t i = 1; i < answered && counter_ > 0; ++i) ResManager::instance().releaseEntry(self, true);
    if (counter_ <= 0) ResManager::instance().pixelsFreed(pixels);
}

ImageViewPtr ImageRes::getReference(const ImageCallback& cb, const amf::Value& param) {
    auto view = std::make_shared<ImageView>();
    ++counter_;
    if (!done_) {
        waiting_.push_back(view);
        callbacks_.emplace_back();
        if (cb) callbacks_.back().push_back(ImgResContext{cb, param});
        return view;
    }
    view->bitmap = bitmap_;
    if (cb) {
        auto self = shared_from_this();
        GlobalTimer::instance().runLater(1, [self, view, cb, param] {
            callGuarded(self.get(), cb, view, param);
            if (!self->keepInCache) ResManager::instance().releaseEntry(self, false);
        });
    }
    return view;
}

void ImageRes::releaseOnce(bool disposeOnZero) {
    --counter_;
    if (counter_ <= 0) {
        if (disposeOnZero && bitmap_) bitmap_->dispose();
        bitmap_.reset();
    }
}

}  // namespace vt
