#pragma once
// A place on a screen for one picture file (a banner, a backdrop, a hero): asks the resource cache for the file
// and, when it arrives, shows it in its holder in place of the picture shown before, which it disposes. A missing
// file never answers, so the holder keeps what it held; of two loads under way the last to arrive stays. The
// owner is held weakly: a picture arriving after the owner has gone or been disposed is dropped.
#include <memory>
#include <string>

#include "platform/gpu/DisplayObject.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class ImageView;
class ImageWrapper;

class PictureSlot {
public:
    PictureSlot();
    ~PictureSlot();
    PictureSlot(const PictureSlot&) = delete;
    PictureSlot& operator=(const PictureSlot&) = delete;

    // Where the picture stands: put it into the screen where the picture belongs.
    const gpu::SpritePtr& holder() const { return holder_; }
    // The picture shown, null until one has arrived.
    const std::shared_ptr<ImageWrapper>& image() const { return image_; }
    void load(const std::string& path, const std::shared_ptr<gpu::DisplayObject>& owner);
    // Takes the picture out and disposes it.
    void clear();

private:
    void show(const std::string& path, const ImageView& view);

    gpu::SpritePtr holder_;
    std::shared_ptr<ImageWrapper> image_;
    // Answers of loads asked before the slot went away find no slot.
    std::shared_ptr<PictureSlot*> alive_;
};

}  // namespace vt
