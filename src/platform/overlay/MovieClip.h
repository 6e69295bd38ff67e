#pragma once
// A container with an authored timeline: numbered frames from 1, each showing its own display objects. The
// overlay has no per-frame event of its own, so a clip never moves by itself: its owner shows a frame with
// gotoAndStop. Authored vector files cannot be played here; clips are made from pictures, one per frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/overlay/BitmapData.h"
#include "platform/overlay/DisplayObjectContainer.h"
#include "platform/runtime/Files.h"

namespace vt::overlay {

class MovieClip : public DisplayObjectContainer {
public:
    // What one frame shows, lowest first.
    using Frame = std::vector<DisplayObjectPtr>;

    // A clip always has at least one frame (an empty one when given none). It shows frame 1.
    explicit MovieClip(std::vector<Frame> frames = {});

    // One frame per picture, each a bitmap at (0, 0).
    static std::shared_ptr<MovieClip> fromBitmaps(const std::vector<BitmapDataPtr>& pictures);
    // A folder of numbered pictures, "1.png", "2.png" … (leading zeros allowed), one per frame. Other files are
    // left alone. Null, with the reason in *error, when the folder holds none, a number is missing or given
    // twice, or a picture cannot be read or decoded.
    static std::shared_ptr<MovieClip> fromFolder(runtime::Root root, const std::string& folder,
                                                 std::string* error = nullptr);

    int32_t totalFrames() const { return int32_t(frames_.size()); }
    int32_t currentFrame() const { return current_; }
    // Shows the frame, clamped to 1 … totalFrames. Objects the new frame shares with the shown one stay put
    // (they neither leave nor re-enter the stage).
    void gotoAndStop(int32_t frame);

private:
    void show(int32_t frame);

    std::vector<Frame> frames_;
    int32_t current_ = 0;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace vt::overlay
