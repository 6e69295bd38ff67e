#pragma once
// A masked window onto one body larger than it, dragged freely in x, y or both with the scroll view's touch
// physics (click distance, a lead of one average step, overscroll resistance or a hard stop, time-based
// inertia on a single-axis drag, spring-back, vertical first). No bar, pages or events. Without autoRoll a
// body released past its bounds is put on them at once.
//
// Life cycle: created (create; touch handling from the start) -> at rest -> pressed -> dragging -> rolling /
// returning / at rest; hide and destroy stop any roll.
#include <cstdint>
#include <memory>

#include "display/panel/GpuDisplayBase.h"
#include "display/panel/GpuEventDispatcher.h"
#include "platform/gpu/Quad.h"
#include "widgets/scroll/ScrollRoll.h"
#include "widgets/scroll/ScrollStepRecord.h"

namespace vt {

class ScrollPanelOmni : public GpuDisplayBase {
public:
    static constexpr int32_t SCROLL_DIRECTION_X = 0, SCROLL_DIRECTION_Y = 1, SCROLL_DIRECTION_BOTH = 2;
    static constexpr int32_t MOVE_DIRECT_NONE = 0, MOVE_DIRECT_X = 1, MOVE_DIRECT_Y = 2, MOVE_DIRECT_ALL = 3;
    static constexpr int32_t MOUSE_OVER_CLICK_DISTANCE = 40;
    static constexpr double MOUSE_OVER_CLICK_DISTANCE_DPI = 0.1;
    static constexpr double OUT_RESISTANCE_PARAMETER = 0.7;
    static constexpr int32_t RETURN_SPEED = 25;
    static constexpr int32_t RESISTANCE_PARAMETER = 1;
    static constexpr int32_t MOVE_POINT_RECORD_AMOUNT = 4;

    static std::shared_ptr<ScrollPanelOmni> create(gpu::DisplayObjectPtr body, int32_t width, int32_t height,
                                                   int32_t scrollDirection = SCROLL_DIRECTION_BOTH,
                                                   bool moveOut = true, bool autoRoll = true);
    ~ScrollPanelOmni() override;

    const gpu::DisplayObjectPtr& body() const { return body_; }
    void setSize(double w, double h) override;
    void show() override {}
    void hide() override { stopRoll(); }
    void destroy();
    // The view's extent for the leave test is its window, as for the list scroll view.
    gpu::Rectangle getBounds(const gpu::DisplayObject* targetSpace) const override {
        return touchQuad_->getBounds(targetSpace);
    }

    double easingSpeedMax = 1.7;
    double easingSpeedFactor = 0.7;
    double globalScale = 1;
    int32_t bodyWidth = -1, bodyHeight = -1;

    int32_t clickDistance() const { return clickDistance_; }
    int32_t moveDirect() const { return moveDirect_; }
    double easingSpeed() const { return roll_.speed; }
    bool isRolling() const { return roll_.rolling(); }
    bool isReturnX() const { return isReturnX_; }
    bool isReturnY() const { return isReturnY_; }
    int32_t minX() const;
    int32_t minY() const;

protected:
    ScrollPanelOmni() = default;

private:
    void onStaged(gpu::Event&);
    double innerWidth() const;
    double innerHeight() const;
    void armRest();
    void onDown(gpu::DisplayObject*, double x, double y);
    void onMove(gpu::DisplayObject*, double x, double y);
    void onUp(gpu::DisplayObject*, double x, double y);
    void onOut(gpu::DisplayObject*, double x, double y);
    void leave();
    bool axisStep(bool vertical, int32_t finger, int32_t last, int32_t total, int64_t duration, int64_t now);
    void startRoll();
    void stopRoll();
    void onRoll();

    gpu::DisplayObjectPtr body_;
    gpu::QuadPtr touchQuad_;
    gpu::SpritePtr container_;
    GpuEventDispatcherPtr adapter_;
    bool valid_ = false;
    int32_t width_ = 0, height_ = 0;
    int32_t direction_ = SCROLL_DIRECTION_BOTH;
    bool moveOut_ = true, autoRoll_ = true;

    int32_t dragStartedX_ = 0, dragStartedY_ = 0, dragStartedMouseX_ = 0, dragStartedMouseY_ = 0;
    int64_t dragStartedTime_ = 0;
    int32_t lastMoveX_ = 0, lastMoveY_ = 0;
    int32_t moveXAbsDistance_ = 0, moveYAbsDistance_ = 0;
    int32_t moveDirect_ = MOVE_DIRECT_NONE;
    ScrollStepRecord record_;
    ScrollRoll roll_;
    bool isReturnX_ = false, isReturnY_ = false;
    int32_t clickDistance_ = MOUSE_OVER_CLICK_DISTANCE;
};

}  // namespace vt
