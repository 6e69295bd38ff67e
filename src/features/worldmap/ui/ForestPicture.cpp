/*
 * Loads one picture at a time and fits it over a view. Each load or clear raises a generation
 * number, and the loader's answer is used only if its number is still current and the target layer
 * still exists.
 */
#include "features/worldmap/ui/ForestPicture.h"

#include "core/res/ResManager.h"
#include "display/texture/ImageWrapper.h"

namespace vt {

// Kept apart from the picture object so that a pending answer can hold it weakly and find out that
// its owner is gone.
struct ForestPicture::State {
    uint64_t gen = 0;
    std::string path;
    std::shared_ptr<ImageWrapper> picture;
};

ForestPicture::ForestPicture() : state_(std::make_shared<State>()) {}
ForestPicture::~ForestPicture() { clear(); }

ForestPicture::Box ForestPicture::coverBox(double pw, double ph, double w, double h) {
    // For a 1280 x 960 picture, a 900 x 720 view gives 960 > 900, so the box is 960 x 720 at x
    // 160. A 1280 x 720 view gives 1280 x 960 at y -120.
    if (h / 960 * 1280 > w) {
        const double width = h / 960 * pw;
        return {double(int32_t((1280 - width) / 2)), 0, width, h};
    }
    const double height = w / 1280 * ph;
    return {0, double(int32_t((h - height) / 2)), w, height};
}

void ForestPicture::load(const std::string& path, const gpu::DisplayObjectContainerPtr& layer, double w, double h) {
    clear();
    const uint64_t gen = ++state_->gen;
    state_->path = path;
    std::weak_ptr<State> weak = state_;
    std::weak_ptr<gpu::DisplayObjectContainer> target = layer;
    ResManager::instance().getDisplayRes(path, [weak, target, gen, path, w, h](const ImageViewPtr& v, const amf::Value&) {
        auto s = weak.lock();
        auto into = target.lock();
        if (!s || !into || gen != s->gen || !v || !v->hasPixels()) return;
        if (s->picture) {
            s->picture->removeFromParent();
            s->picture->dispose();
        }
        s->picture = ImageWrapper::create(*v, path);
        const Box b = coverBox(s->picture->width(), s->picture->height(), w, h);
        s->picture->setX(b.x);
        s->picture->setY(b.y);
        s->picture->setWidth(b.width);
        s->picture->setHeight(b.height);
        into->addChildAt(s->picture, 0);
    });
}

void ForestPicture::clear() {
    ++state_->gen;
    if (state_->picture) {
        state_->picture->removeFromParent();
        state_->picture->dispose();
        state_->picture.reset();
    }
    if (!state_->path.empty()) ResManager::instance().unloadRes(state_->path);
    state_->path.clear();
}

const std::shared_ptr<ImageWrapper>& ForestPicture::picture() const { return state_->picture; }

}  // namespace vt
