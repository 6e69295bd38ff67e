#pragma once
// The root of the display tree. Its size is the coordinate space of the screens (the window is scaled to it);
// it raises the per-frame event at its frame rate (30 by default), also as the framework's frame source, and
// receives keys, resizes and focus changes.
#include <memory>
#include <string>

#include "platform/gpu/DisplayObjectContainer.h"
#include "platform/runtime/FrameSource.h"

namespace vt::gpu {

class Stage : public DisplayObjectContainer, public runtime::ManualFrames {
public:
    static std::shared_ptr<Stage> create(int width, int height, uint32_t color = 0x000000) {
        return std::shared_ptr<Stage>(new Stage(width, height, color));
    }

    int stageWidth() const { return stageWidth_; }
    int stageHeight() const { return stageHeight_; }
    void setStageWidth(int w) { stageWidth_ = w; }
    void setStageHeight(int h) { stageHeight_ = h; }
    // The size of the window (or screen) in pixels.
    int fullScreenWidth() const { return fullScreenWidth_; }
    int fullScreenHeight() const { return fullScreenHeight_; }
    void setFullScreenSize(int w, int h) {
        fullScreenWidth_ = w;
        fullScreenHeight_ = h;
    }
    // Background colour 0xRRGGBB.
    uint32_t color() const { return color_; }
    void setColor(uint32_t c) { color_ = c; }
    // "low", "medium", "high", "best": "low" turns smoothing off for every image.
    const std::string& quality() const { return quality_; }
    void setQuality(const std::string& q) { quality_ = q; }

    // One frame: the frame source's listeners, then EnterFrameEvent on every object on the stage that listens.
    void advanceTime(double passedSeconds);

    // Outside the stage area nothing is hit; inside, the stage itself when no child is.
    DisplayObject* hitTest(const Point& local, bool forTouch = false) override;
    Rectangle getBounds(const DisplayObject* targetSpace) const override;

protected:
    Stage(int width, int height, uint32_t color);

private:
    int stageWidth_, stageHeight_;
    int fullScreenWidth_, fullScreenHeight_;
    uint32_t color_;
    std::string quality_ = "high";
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace vt::gpu
