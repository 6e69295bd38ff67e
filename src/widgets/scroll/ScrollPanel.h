#pragma once
// The touch scroll view: a masked window onto a body taller than it (a list, or any display object). The
// body follows a vertical drag with a lead of one average step, meets resistance past either end, flings on
// after a fast release and springs back when left past an end; a list of several pages turns its pages by a
// horizontal swipe and shows page dots and arrows; a pull past either end raises ScrollPanelEvent.
//
// Life cycle: created (create) -> touch adapter made (at once for a fixed body, when a list first ends its
// fill) -> at rest -> pressed -> dragging -> flinging / returning / page turn / at rest -> dispose. A listener
// of the pull events may dispose the view: the move that raised them holds the view until it returns.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/events/GlobalTimerStruct.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/GpuEventDispatcher.h"
#include "platform/gpu/Quad.h"
#include "widgets/scroll/ScrollPanelEvent.h"
#include "widgets/scroll/ScrollRoll.h"
#include "widgets/scroll/ScrollStepRecord.h"

namespace vt {

class ListPanel;
class UITextField;

class ScrollPanel : public GpuDisplayBase {
public:
    static constexpr int32_t SCROLL_BAR_SPACE = 2;
    static constexpr int32_t MOUSE_OVER_CLICK_DISTANCE = 40;
    static constexpr double MOUSE_OVER_CLICK_DISTANCE_DPI = 0.1;
    static constexpr int32_t RESISTANCE_PARAMETER = 1;
    static constexpr int32_t RETURN_SPEED = 25;
    static constexpr double OUT_RESISTANCE_PARAMETER = 0.7;
    static constexpr int32_t MOVE_POINT_RECORD_AMOUNT = 4;
    static constexpr int32_t MOVE_DIRECT_NONE = 0, MOVE_DIRECT_X = 1, MOVE_DIRECT_Y = 2;
    static constexpr int32_t PAGE_NUMBER_HEIGHT = 60;

    static std::shared_ptr<ScrollPanel> create(gpu::DisplayObjectPtr body, gpu::DisplayObjectPtr bar, int32_t width,
                                               int32_t height, int32_t amountPerPage = 20,
                                               bool isShowPageNumber = true, bool bgOptimize = true,
                                               bool backwardShow = false, int32_t arrowLeft = 0,
                                               int32_t arrowRight = 0, double pageDisNum = 35, bool isShowStar = true,
                                               int32_t barDis = 0, bool cachePageEnable = true);
    ~ScrollPanel() override;

    const gpu::DisplayObjectPtr& body() const { return body_; }
    const gpu::DisplayObjectPtr& bar() const { return bar_; }
    int32_t innerHeight() const;
    // The height of the window the body shows through, page dots included.
    int32_t windowHeight() const { return bodyContainerHeight_; }
    int32_t pageIndex() const;
    int32_t pageAmount() const;
    void calculateScrollBar();
    void refreshPageNumber();
    void refreshMouseEvent();
    void disposeMouseEvent();
    void setSize(double w, double h) override;
    void show() override {}
    void hide() override { stopRoll(); }
    void dispose() override;
    // The view's extent is its window (the touch quad, with the page dots and arrows): the body beyond the
    // mask does not count, and measuring it would walk every row of a long list on every move.
    gpu::Rectangle getBounds(const gpu::DisplayObject* targetSpace) const override;
    void setPageIsVisible(bool v);
    // Moves the body by dy (negative shows what lies below), held between its ends; a fling or a spring-back
    // stops. For controls beside the view (a column's arrows); nothing happens before the view takes touches.
    void scrollBy(double dy);
    void setArrowVisible(bool v);

    double easingSpeedMax = 1.7;
    double easingSpeedFactor = 0.7;
    bool isCanMove = false;
    bool moveOut = true;

    // State readers (tests and the screens that follow a drag).
    int32_t clickDistance() const { return clickDistance_; }
    int32_t moveDirect() const { return moveDirect_; }
    double easingSpeed() const { return roll_.speed; }
    bool isReturn() const { return isReturn_; }
    bool isRolling() const { return roll_.rolling(); }
    bool hasTouchAdapter() const { return adapter_ != nullptr; }
    double pageTurnSpeed() const { return pageTurnSpeed_; }
    int32_t pageTurnDis() const { return pageTurnDis_; }
    int32_t minY() const;
    const gpu::SpritePtr& dotsSprite() const { return pageSp_; }
    const gpu::SpritePtr& arrowsSprite() const { return arrowSp_; }
    bool valid() const { return valid_; }

protected:
    ScrollPanel() = default;

private:
    void init(gpu::DisplayObjectPtr body, gpu::DisplayObjectPtr bar, int32_t width, int32_t height,
              int32_t amountPerPage, bool isShowPageNumber, bool backwardShow, int32_t arrowLeft, int32_t arrowRight,
              double pageDisNum, bool isShowStar, int32_t barDis, bool cachePageEnable);
    void onAddedToStage(gpu::Event&);
    void onListFinished(gpu::Event&);
    void onItemAmountChange(gpu::Event&);
    void makeAdapter();
    void armRest();
    void onDown(gpu::DisplayObject*, double x, double y);
    void onMove(gpu::DisplayObject*, double x, double y);
    void onUp(gpu::DisplayObject*, double x, double y);
    void onOut(gpu::DisplayObject*, double x, double y);
    void leave();
    void startRoll();
    void stopRoll();
    void onRoll();
    bool bodyTouchable() const;
    void setBodyTouchable(bool v);
    double bodyY() const;
    void setBodyY(double v);
    double bodyX() const;
    void setBodyX(double v);
    int32_t bodyHeightNow() const;
    int32_t minX() const;
    double barHeight() const;
    void setBarHeight(double h);
    void unlistenBody();
    void turnPage(bool next);

    gpu::DisplayObjectPtr body_, bar_;
    std::shared_ptr<ListPanel> list_;
    gpu::QuadPtr touchQuad_;
    gpu::SpritePtr container_, pageSp_, arrowSp_;
    // The arrows' taps: each turns one page, as a swipe does.
    std::vector<GpuEventDispatcherPtr> arrowTaps_;
    std::shared_ptr<UITextField> pageNumTxt_;
    GpuEventDispatcherPtr adapter_;
    bool valid_ = false;
    bool isShowPageNumber_ = true, isShowStar_ = true;
    int32_t arrowLeft_ = 0, arrowRight_ = 0, barDis_ = 0;
    double pageDisNum_ = 35;
    int32_t outerWidth_ = 0, outerHeight_ = 0, bodyContainerHeight_ = 0;
    int32_t bodyHeight_ = 0;  // a fixed body's height, measured at construction
    double globalScale_ = 1;

    int32_t dragStartedX_ = 0, dragStartedY_ = 0, dragStartedMouseX_ = 0, dragStartedMouseY_ = 0;
    int64_t dragStartedTime_ = 0;
    int32_t lastMoveX_ = 0, lastMoveY_ = 0;
    int32_t moveXAbsDistance_ = 0, moveYAbsDistance_ = 0;
    int32_t moveDirect_ = MOVE_DIRECT_NONE;
    ScrollStepRecord record_;
    ScrollRoll roll_;
    bool isReturn_ = false;
    int32_t clickDistance_ = MOUSE_OVER_CLICK_DISTANCE;
    int32_t pageTurnDis_ = 0;
    double pageTurnSpeed_ = 0;
    bool disposed_ = false;
};

using ScrollPanelPtr = std::shared_ptr<ScrollPanel>;

}  // namespace vt
