#pragma once
// The picture behind an armor develop view, loaded once per view: it stands inside the framed background of
// whichever state (common or max) the view shows, above the frame and below everything drawn on it. A picture
// that arrives after its owner is gone, or after it was released, is dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/gpu/DisplayObject.h"

namespace vt {

class GpuLayerDisplayBase;

class ArmorBgPicture {
public:
    static constexpr double X = 10, Y = 10;
    explicit ArmorBgPicture(std::string path) : path_(std::move(path)) {}

    // loaded runs when the picture has arrived and the owner is still there.
    void load(const std::weak_ptr<gpu::DisplayObject>& owner, std::function<void()> loaded);
    // Into the state layer, right above its first `frameParts` bottom pieces (the frame).
    void placeIn(GpuLayerDisplayBase& layer, int frameParts);
    const gpu::DisplayObjectPtr& picture() const { return picture_; }
    void dispose();

private:
    std::string path_;
    gpu::DisplayObjectPtr picture_;
    uint64_t generation_ = 0;
};

}  // namespace vt
