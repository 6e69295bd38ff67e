#pragma once
// The scroll view of the classic overlay: a page (a classic panel, cached as one bitmap) dragged vertically
// in a masked window by the view's own mouse events, with a scroll-bar thumb, inertia (at most 3 px/ms) and
// spring-back. The pointer leaving the view ends the drag. The view owns its body: destroy destroys it.
//
// Life cycle: created -> at rest (press armed) -> pressed -> dragging -> rolling / returning / at rest ->
// destroy. A press while the page springs back is ignored.
#include <cstdint>
#include <memory>

#include "display/classic/DisplayBase.h"
#include "platform/overlay/Event.h"
#include "platform/overlay/Shape.h"
#include "widgets/scroll/ScrollRoll.h"
#include "widgets/scroll/ScrollStepRecord.h"

namespace vt {

class ScrollPanel2d : public DisplayBase {
public:
    static constexpr double MAX_SPEED = 3;

    static std::shared_ptr<ScrollPanel2d> create(std::shared_ptr<DisplayBase> body,
                                                 std::shared_ptr<overlay::DisplayObject> bar, int32_t width,
                                                 int32_t height, int32_t pageSize = 20, bool pageNumbers = true,
                                                 bool background = true, bool backwardShow = false);
    // The view of one loaded page (help, announcements): the page in a body of its own, a thin grey thumb, no
    // page numbers.
    static std::shared_ptr<ScrollPanel2d> ofPage(const std::shared_ptr<overlay::DisplayObject>& page, int32_t width,
                                                 int32_t height);
    ~ScrollPanel2d() override;

    const std::shared_ptr<DisplayBase>& body() const { return body_; }
    double innerHeight() const { return body_ ? body_->height() : 0; }
    void setSize(double w, double h) override;
    void show() override {}
    void hide() override;
    void destroy() override;
    // Places the thumb for the body's position (after each drag and inertia step).
    void placeThumb();

    int32_t clickDistance() const { return clickDistance_; }
    double easingSpeed() const { return roll_.speed; }
    bool isReturn() const { return isReturn_; }
    bool isRolling() const { return roll_.rolling(); }
    double minY() const;
    bool valid() const { return valid_; }

protected:
    ScrollPanel2d() = default;

private:
    void onStaged(overlay::Event&);
    void onDown(overlay::Event& e);
    void onMove(overlay::Event& e);
    void onUp(overlay::Event& e);
    void onLeave(overlay::Event& e);
    void move(double x, double y, overlay::Event* e);
    void leave();
    void listenDrag(bool on);
    void startRoll();
    void stopRoll();
    void onRoll();

    std::shared_ptr<DisplayBase> body_;
    std::shared_ptr<overlay::DisplayObject> bar_;
    std::shared_ptr<overlay::Shape> hit_, maskShape_;
    std::shared_ptr<overlay::Sprite> container_;
    bool valid_ = false;
    int32_t width_ = 0, height_ = 0;
    double globalScale_ = 1;
    int32_t clickDistance_ = 40;

    int32_t dragStartedY_ = 0, dragStartedMouseX_ = 0, dragStartedMouseY_ = 0;
    int64_t dragStartedTime_ = 0;
    int32_t lastMoveX_ = 0, lastMoveY_ = 0;
    int32_t moveXAbsDistance_ = 0, moveYAbsDistance_ = 0;
    int32_t moveDirect_ = 0;  // 0 none, 2 vertical
    ScrollStepRecord record_;
    ScrollRoll roll_;
    bool isReturn_ = false;
};

}  // namespace vt
