/*
 * Turns touches and timer ticks into positions of one body inside a clipped window, and keeps a
 * scroll bar, page dots and arrows in step with it. A press passes through onDown, onMove and
 * onUp, and leave decides whether the body must spring back. The touch handlers and onRoll share
 * roll_ and isReturn_: onRoll moves the body tick by tick, either gliding on or returning to an
 * end. list_ is the same object as body_ when that is a ListPanel and null otherwise, and it
 * switches paging on. A rejected init leaves valid_ false and body_, bar_ and container_ null, so
 * the touch handlers and drawing methods test valid_ first.
 */
#include "widgets/scroll/ScrollPanel.h"

#include <algorithm>
#include <cmath>

#include "app/base/Constant.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "display/base/DisplayHost.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/LayerSprite.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Screen.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
int64_t now() { return runtime::Clock::processMs(); }
// Rounds toward zero, so -3.7 gives -3 as 3.7 gives 3 and drags up and down behave alike. The
// value must fit in 32 bits.
int32_t trunc32(double v) { return int32_t(std::trunc(v)); }
}  // namespace

std::shared_ptr<ScrollPanel> ScrollPanel::create(gpu::DisplayObjectPtr body, gpu::DisplayObjectPtr bar, int32_t width,
                                                 int32_t height, int32_t amountPerPage, bool isShowPageNumber,
                                                 bool /*bgOptimize*/, bool backwardShow, int32_t arrowLeft,
                                                 int32_t arrowRight, double pageDisNum, bool isShowStar,
                                                 int32_t barDis, bool cachePageEnable) {
    // The constructor is protected, which make_shared cannot reach; this local subclass has a
    // public one.
    struct Made : ScrollPanel {};
    std::shared_ptr<ScrollPanel> v = std::make_shared<Made>();
    // Setup runs once a shared_ptr owns the view, because refreshPageNumber, called from init, may
    // ask for shared(). The view is returned even when init rejects its arguments, so callers
    // check valid().
    v->init(std::move(body), std::move(bar), width, height, amountPerPage, isShowPageNumber, backwardShow,
            arrowLeft, arrowRight, pageDisNum, isShowStar, barDis, cachePageEnable);
    return v;
}

void ScrollPanel::init(gpu::DisplayObjectPtr body, gpu::DisplayObjectPtr bar, int32_t width, int32_t height,
                       int32_t amountPerPage, bool isShowPageNumber, bool backwardShow, int32_t arrowLeft,
                       int32_t arrowRight, double pageDisNum, bool isShowStar, int32_t barDis,
                       bool cachePageEnable) {
    addEventListener(gpu::Event::ADDED_TO_STAGE, gpu::Listener(this, &ScrollPanel::onAddedToStage));
    // The scale divides drag and fling distances later, so a value of zero or less is replaced by
    // 1.
    globalScale_ = Constant::UIMAIN_SCALE_Y > 0 ? Constant::UIMAIN_SCALE_Y : 1;
    // Made before the arguments are checked, so that even a rejected view has a quad of at least 1
    // by 1 for getBounds. Alpha 0 keeps it unseen.
    touchQuad_ = gpu::Quad::create(width > 0 ? width : 1, height > 0 ? height : 1);
    touchQuad_->setAlpha(0);
    gpu::DisplayObjectContainer::addChild(touchQuad_);
    if (!body || !bar) {
        Utility::debug(this, "创建失败！body 和 scroll bar 显示资源均不能为 null");
        return;
    }
    if (width <= 0 || height <= 0) {
        Utility::debug(this, "创建失败！大小必须是正数，width:" + std::to_string(width) +
                                 ", height:" + std::to_string(height));
        return;
    }
    valid_ = true;
    body_ = std::move(body);
    bar_ = std::move(bar);
    list_ = std::dynamic_pointer_cast<ListPanel>(body_);
    isShowPageNumber_ = isShowPageNumber;
    barDis_ = barDis;
    if (isShowPageNumber) {
        pageSp_ = gpu::Sprite::create();
        arrowSp_ = gpu::Sprite::create();
        arrowLeft_ = arrowLeft;
        arrowRight_ = arrowRight;
        pageDisNum_ = pageDisNum;
        isShowStar_ = isShowStar;
        // The dots get a strip of their own below the content: a height of 400 gives a window of
        // 460, and the clip and minY both work with 460.
        outerHeight_ = bodyContainerHeight_ = height + PAGE_NUMBER_HEIGHT;
    } else {
        outerHeight_ = bodyContainerHeight_ = height;
    }
    outerWidth_ = width;
    // A list is told its size and reports its own height from then on. Another body is measured
    // once here, so a later change of its height does not move the scroll limits.
    if (list_) list_->setSize(width, height);
    else bodyHeight_ = int32_t(body_->height());

    container_ = gpu::Sprite::create();
    container_->setClipRect(gpu::Rectangle(0, 0, outerWidth_, bodyContainerHeight_));
    gpu::DisplayObjectContainer::addChild(container_);
    if (isShowPageNumber) {
        gpu::DisplayObjectContainer::addChild(pageSp_);
        gpu::DisplayObjectContainer::addChild(arrowSp_);
    }
    // A layered widget shows its pieces only under a layer root: a body that is none (cards stacked by hand)
    // stands in one, which the moves of the body leave in place, as its layers move inside it.
    auto layered = std::dynamic_pointer_cast<GpuLayerDisplayBase>(body_);
    if (layered && !list_ && layered->panelBottomLayer()->parent() != layered.get()) {
        auto root = LayerSprite::create();
        root->addChild(body_);
        container_->addChild(root);
    } else {
        container_->addChild(body_);
    }

    if (list_) {
        // Zero or less means no paging limit: the whole list counts as one page.
        if (amountPerPage <= 0) amountPerPage = list_->totalItemLength();
        list_->amountPerPage = amountPerPage;
        if (amountPerPage == 1) list_->cachePageEnable = cachePageEnable;
        list_->setDisplayArea(0, bodyContainerHeight_);
        list_->backwardShow = backwardShow;
    }
    // Starts at the bottom end. This needs bodyContainerHeight_ and the body's height to be set
    // already, as minY is computed from them.
    if (backwardShow) setBodyY(minY());
    bar_->setTouchable(false);
    bar_->setX(width + 32 - bar_->width() - 2 + barDis_);
    if (!isShowPageNumber) bar_->setVisible(false);
    calculateScrollBar();

    // The listeners are bound to this view, while the body is shared and may outlive it, so both
    // dispose and the destructor take them off again.
    body_->addEventListener(ListPanelEvent::ANIMATION_FINISHED, gpu::Listener(this, &ScrollPanel::onListFinished));
    body_->addEventListener(ListPanelEvent::ITEM_AMOUNT_CHANGE, gpu::Listener(this, &ScrollPanel::onItemAmountChange));
    refreshPageNumber();
    // A fixed body takes touches at once. A list gets its adapter in onListFinished, so it cannot
    // be dragged before its first fill has ended.
    if (!list_) makeAdapter();
}

ScrollPanel::~ScrollPanel() {
    // Covers a view that is released without dispose. After dispose this simply runs a second
    // time.
    unlistenBody();
    if (adapter_) adapter_->dispose();
}

void ScrollPanel::unlistenBody() {
    if (!body_) return;
    body_->removeEventListener(ListPanelEvent::ANIMATION_FINISHED, gpu::Listener(this, &ScrollPanel::onListFinished));
    body_->removeEventListener(ListPanelEvent::ITEM_AMOUNT_CHANGE,
                               gpu::Listener(this, &ScrollPanel::onItemAmountChange));
}

// --- body access

bool ScrollPanel::bodyTouchable() const { return list_ ? list_->touchable() : body_->touchable(); }
void ScrollPanel::setBodyTouchable(bool v) {
    if (list_) list_->setTouchable(v);  // a list closes the top dialog itself
    else body_->setTouchable(v);
}
double ScrollPanel::bodyY() const { return list_ ? list_->y() : body_->y(); }
void ScrollPanel::setBodyY(double v) {
    if (list_) list_->setY(v);
    else body_->setY(v);
}
double ScrollPanel::bodyX() const { return list_ ? list_->x() : body_->x(); }
void ScrollPanel::setBodyX(double v) {
    if (list_) list_->setX(v);
    else body_->setX(v);
}

int32_t ScrollPanel::bodyHeightNow() const { return list_ ? list_->currentHeight() : bodyHeight_; }
// The lowest y the body may rest at, never above 0. A window of 460 over a body of 1000 gives
// -540; over a body of 300 it gives 0, so a short body stays at the top.
int32_t ScrollPanel::minY() const { return std::min(0, bodyContainerHeight_ - bodyHeightNow()); }
int32_t ScrollPanel::minX() const {
    return list_ ? 0 : std::min(0, outerWidth_ - int32_t(body_ ? body_->width() : 0));
}
int32_t ScrollPanel::innerHeight() const {
    if (!valid_) return 0;
    return list_ ? list_->getBodyHeight() : bodyHeight_;
}
int32_t ScrollPanel::pageIndex() const { return list_ ? list_->pageIndex() : 0; }
int32_t ScrollPanel::pageAmount() const { return list_ ? list_->pageAmount() : 0; }

double ScrollPanel::barHeight() const {
    // A UIScrollBar keeps a thumb height of its own, so it is asked through its own methods; any
    // other bar is measured and stretched as a plain display object.
    if (auto* b = dynamic_cast<UIScrollBar*>(bar_.get())) return b->barHeight();
    return bar_->height();
}
void ScrollPanel::setBarHeight(double h) {
    if (auto* b = dynamic_cast<UIScrollBar*>(bar_.get())) b->setBarHeight(h);
    else bar_->setHeight(h);
}

// --- staging and list events

void ScrollPanel::onAddedToStage(gpu::Event&) {
    // These thresholds need the stage and screen. A window 300 wide turns a page after 150 of
    // travel, a scene 1000 wide after a speed of 0.2 per millisecond, and 160 dpi makes 16 the
    // limit between a tap and a drag.
    pageTurnDis_ = outerWidth_ / 2;
    pageTurnSpeed_ = DisplayHost::get().sceneWidth() / 5000.0;
    clickDistance_ = int32_t(runtime::Screen::dpi() * MOUSE_OVER_CLICK_DISTANCE_DPI);
}

void ScrollPanel::onListFinished(gpu::Event&) {
    calculateScrollBar();
    // Only the first finish matters for creating the adapter, so the listener goes. Later fills
    // reach the view through ITEM_AMOUNT_CHANGE.
    body_->removeEventListener(ListPanelEvent::ANIMATION_FINISHED, gpu::Listener(this, &ScrollPanel::onListFinished));
    if (!adapter_) makeAdapter();
    armRest();
}

void ScrollPanel::onItemAmountChange(gpu::Event&) { refreshPageNumber(); }

// --- touch handling

void ScrollPanel::makeAdapter() {
    // Keeps a late list event from giving a disposed view a new adapter.
    if (disposed_) return;
    adapter_ = GpuEventDispatcher::create(this);
    armRest();
}

// Puts the adapter into its resting state: it waits for a press, and move and release stay unset
// until onDown installs them. Without an adapter it does nothing, so refreshMouseEvent may be
// called early.
void ScrollPanel::armRest() {
    if (!adapter_) return;
    adapter_->onMouseDown(TouchFn(this, &ScrollPanel::onDown));
    adapter_->onMouseOut(TouchFn(this, &ScrollPanel::onOut));
    adapter_->onMouseMove(nullptr);
    adapter_->onMouseUp(nullptr);
}

void ScrollPanel::refreshMouseEvent() { armRest(); }

void ScrollPanel::disposeMouseEvent() {
    if (adapter_) adapter_->dispose();
    adapter_.reset();
}

void ScrollPanel::onDown(gpu::DisplayObject* t, double x, double y) {
    if (!valid_ || !adapter_) return;
    adapter_->onMouseMove(TouchFn(this, &ScrollPanel::onMove));
    adapter_->onMouseUp(TouchFn(this, &ScrollPanel::onUp));
    // The press handler is taken off for the length of the touch; leave puts it back.
    adapter_->onMouseDown(nullptr);
    if (isReturn_) return;
    dragStartedX_ = int32_t(bodyX());
    dragStartedY_ = int32_t(bodyY());
    dragStartedMouseX_ = lastMoveX_ = int32_t(x);
    dragStartedMouseY_ = lastMoveY_ = int32_t(y);
    dragStartedTime_ = roll_.lastMoveTime = now();
    // Steps and speed of the previous drag are dropped, or they would leak into the average step
    // and the fling of this one.
    record_.clear();
    roll_.count = 0;
    roll_.speed = 0;
    moveXAbsDistance_ = moveYAbsDistance_ = 0;
    // Ends a running glide, so that the timer and the finger do not both move the body.
    stopRoll();
    // Called with the press point itself, this adds no travel: both distances are 0, so a
    // touchable body starts with MOVE_DIRECT_NONE instead of the last drag's direction.
    onMove(t, x, y);
}

void ScrollPanel::onMove(gpu::DisplayObject*, double fx, double fy) {
    if (!valid_) return;
    auto self = shared();  // a pull listener may replace and dispose the whole view
    const int32_t x = int32_t(fx), y = int32_t(fy);
    const int32_t totalX = x - dragStartedMouseX_, totalY = y - dragStartedMouseY_;
    // Sums the path travelled, not the net shift: 10 right and 10 back counts as 20, while totalX
    // is 0 again.
    moveXAbsDistance_ += std::abs(x - lastMoveX_);
    moveYAbsDistance_ += std::abs(y - lastMoveY_);
    // The direction is open only while the body is still touchable. Once either path exceeds
    // clickDistance_, the body loses its touches, which stops a drag from ending as a tap on a row
    // and fixes the direction until leave. With a limit of 16, moving 5 across and 12 down points
    // to Y but may still change; 17 down settles it.
    if (bodyTouchable()) {
        if (moveYAbsDistance_ < moveXAbsDistance_ && pageAmount() > 1) moveDirect_ = MOVE_DIRECT_X;
        else if (moveYAbsDistance_ > moveXAbsDistance_ && (isCanMove || innerHeight() > outerHeight_))
            moveDirect_ = MOVE_DIRECT_Y;
        else moveDirect_ = MOVE_DIRECT_NONE;
        if (moveXAbsDistance_ > clickDistance_ || moveYAbsDistance_ > clickDistance_) setBodyTouchable(false);
    }
    // Below the tap limit the body stays put, unless isCanMove lets it follow from the first
    // pixel.
    if (bodyTouchable() && !isCanMove) return;
    if (moveDirect_ == MOVE_DIRECT_Y) {
        if (innerHeight() < outerHeight_ && !isCanMove) return;
        const int64_t t = now();
        // The step is pushed before the average is taken, so the division by size() below never
        // meets an empty record.
        record_.push(y - lastMoveY_, t - roll_.lastMoveTime, t);
        roll_.lastMoveTime = t;
        // Adds one average step to the finger's travel: a total of 50 with recorded steps of 6 and
        // 10 gives 50 + 16 / 2 = 58. A scale of 2 then makes it 29.
        int32_t offset = trunc32(totalY + double(record_.moveDistance()) / record_.size());
        offset = trunc32(offset / globalScale_);
        int32_t newY = dragStartedY_ + offset;
        const int32_t maxY = 0, lowY = minY();
        // Past an end only 30 percent of the excess counts. A raw y of 100 becomes 30; with lowY
        // at -540, a raw -640 becomes -570.
        if (newY > maxY) newY = trunc32(newY - OUT_RESISTANCE_PARAMETER * (newY - maxY));
        else if (newY < lowY) newY = trunc32(newY + OUT_RESISTANCE_PARAMETER * (lowY - newY));
        const int32_t pageH = list_ ? list_->itemHeight * list_->amountPerPage : int32_t(body_->height());
        // Measured after the resistance: a raw pull of 200 below the top gives 60 and raises
        // nothing yet. At the other end, a page of 1000 over a quad of 400 raises the event below
        // -660. It can fire again on each further move, so listeners must cope with repeats.
        if (newY < 0 && std::abs(newY) - std::abs(pageH - int32_t(touchQuad_->height())) > 60) {
            ScrollPanelEvent e(ScrollPanelEvent::LOAD_NEXT_PAGE);
            dispatchEvent(e);
        } else if (newY > 60) {
            ScrollPanelEvent e(ScrollPanelEvent::LOAD_PREVIOUS_PAGE);
            dispatchEvent(e);
        }
        setBodyY(newY);
        calculateScrollBar();
        setBodyX(0);
    } else if (moveDirect_ == MOVE_DIRECT_X) {
        int32_t newX = dragStartedX_ + totalX;
        // With moveOut off, the first page cannot be dragged right nor the last one left, as there
        // is no page to show there.
        if (list_ && !moveOut) {
            if (newX > 0 && pageIndex() == 0) newX = 0;
            else if (newX < minX() && pageIndex() == pageAmount() - 1) newX = minX();
        }
        if (newX != bodyX()) setBodyX(newX);
    }
    lastMoveX_ = x;
    lastMoveY_ = y;
}

void ScrollPanel::onUp(gpu::DisplayObject* t, double fx, double fy) {
    if (!valid_) return;
    auto self = shared();
    // Copied first because the onMove below overwrites lastMoveTime, and the fling test needs the
    // time of the move before the release.
    const int64_t lastT = roll_.lastMoveTime;
    const int32_t lastY = lastMoveY_;
    // A release far from the last known point is treated as one more move, so the body does not
    // miss that jump.
    if (std::abs(int32_t(fy) - lastY) > clickDistance_) onMove(t, fx, fy);
    // Runs before the speed is judged: it gives the body its touches back, resets x and sets
    // isReturn_. A fling started afterwards from beyond an end therefore springs back in onRoll
    // instead of gliding.
    leave();
    const int64_t n = now();
    // A finger that rested 100 ms or more before lifting, or made fewer than two recorded steps,
    // does not fling.
    if (moveDirect_ == MOVE_DIRECT_Y && record_.size() > 1 && n - lastT < 100) {
        const int last = record_.size() - 1;
        double D = record_.distance(last), T = double(record_.duration(last));
        record_.weightedSums(n, D, T);
        D = std::trunc(D / globalScale_);
        double speed = T != 0 ? D / T : 0;
        // With the default limits, 90 in 60 ms is 1.5 and becomes 1.05, while 3.0 is cut to 1.7
        // and becomes 1.19. The 0.2 threshold applies after the factor, so the raw speed must pass
        // about 0.29.
        speed = std::clamp(speed, -easingSpeedMax, easingSpeedMax) * easingSpeedFactor;
        roll_.speed = speed;
        if (T != 0 && std::abs(speed) > 0.2) startRoll();
    } else if (moveDirect_ == MOVE_DIRECT_X && list_) {
        const double dx = fx - dragStartedMouseX_;
        const double dt = double(n - dragStartedTime_);
        const double speed = dt > 0 ? dx / dt : 0;
        // Either speed or distance is enough. With limits of 0.2 and 150, a quick 60 in 200 ms
        // (0.3) turns the page, and so does a slow 160. Rightward means the previous page.
        if (speed > pageTurnSpeed_ || dx > pageTurnDis_) list_->showPreList();
        else if (speed < -pageTurnSpeed_ || dx < -pageTurnDis_) list_->showNextList();
        calculateScrollBar();
        refreshPageNumber();
    }
    // Tested again, since a listener reached through onMove may have called disposeMouseEvent.
    if (adapter_) {
        adapter_->onMouseMove(nullptr);
        adapter_->onMouseUp(nullptr);
    }
}

void ScrollPanel::onOut(gpu::DisplayObject*, double, double) {
    if (valid_) leave();
}

void ScrollPanel::leave() {
    setBodyTouchable(true);
    const double y = bodyY();
    // Beyond either end the body must be brought back, so the timer starts in return mode; exactly
    // on an end counts as inside.
    if (y > 0 || y < minY()) {
        isReturn_ = true;
        startRoll();
    } else {
        isReturn_ = false;
    }
    setBodyX(0);
    if (adapter_) adapter_->onMouseDown(TouchFn(this, &ScrollPanel::onDown));
}

// --- fling and spring-back

void ScrollPanel::startRoll() {
    if (disposed_) return;
    roll_.start(TimerFn(this, &ScrollPanel::onRoll));
}

void ScrollPanel::stopRoll() {
    roll_.stop();
    // Places the bar for the final position, so callers that stop at an end need not do it
    // themselves.
    if (valid_) calculateScrollBar();
}

void ScrollPanel::onRoll() {
    // Read anew on each tick, as a list's height can change while it rolls.
    const int32_t maxY = 0, lowY = minY();
    double y = bodyY();
    if (!isReturn_) {
        const int64_t t = now();
        const int32_t step = roll_.step(t, RESISTANCE_PARAMETER);
        y += step;
        // A step of 0 means the glide has run out.
        if (step == 0) {
            stopRoll();
            return;
        }
        // A glide stops dead at the end it reaches; the spring-back belongs to drags released
        // beyond it.
        if (y > maxY || y < lowY) {
            setBodyY(y > maxY ? maxY : lowY);
            stopRoll();
            return;
        }
        setBodyY(y);
        calculateScrollBar();
        return;
    }
    if (y > maxY) {
        // Closes in by 25 a tick and lands exactly on the end: 60, 35, 10, 0. The branch below
        // mirrors this for the bottom.
        y -= RETURN_SPEED;
        if (y <= maxY) {
            setBodyY(maxY);
            isReturn_ = false;
            stopRoll();
            return;
        }
        setBodyY(y);
    } else if (y < lowY) {
        y += RETURN_SPEED;
        if (y >= lowY) {
            setBodyY(lowY);
            isReturn_ = false;
            stopRoll();
            return;
        }
        setBodyY(y);
    } else {
        // The body is already within its limits, for instance because the list grew during the
        // return.
        isReturn_ = false;
        stopRoll();
    }
}

// --- bar and page dots

void ScrollPanel::calculateScrollBar() {
    if (!valid_) return;
    const double C = bodyContainerHeight_;
    const double I = innerHeight();
    // Must come before the division by I; an empty body leaves the bar as it was.
    if (I == 0) {
        Utility::debug(this, "innerHeight is 0!");
        return;
    }
    // The thumb takes the share of the track that the window has of the body. C = 404 and I = 1000
    // give 400 / 1000 * 400 = 160.
    const double h = (C - 4) / I * (C - 4);
    // Nothing to scroll. A list takes its bar off the view, since it may shrink to fit later; for
    // another body the bar stays as it is.
    if (C >= I) {
        if (list_) {
            bar_->setVisible(false);
            if (bar_->parent() == this) removeChild(bar_);
        }
        return;
    }
    // The thumb may keep a height of its own (the standard one never goes below 21): it is placed by the
    // height it reports back, so that a raised thumb still ends inside the window.
    setBarHeight(h);
    setBodyX(0);
    bar_->setVisible(true);
    // Runs on every drag move, so the bar is added again only when something else has come to lie
    // above it.
    if (children().empty() || children().back() != bar_)
        gpu::DisplayObjectContainer::addChild(bar_);  // on top of the view's children
    // With that thumb of 160, y 0 puts it at 2. A fixed body at its end, -596, gives 2 + 240 * 596
    // / 600 = 240.4, and the next line trims the thumb to 159.6 so that it ends at 400.
    double barY = 2 - (C - 4 - barHeight()) * (bodyY() / (I - (C - 4)));
    if (barY + barHeight() > C - 4) setBarHeight(C - 4 - barY);
    // A body pulled below its top squeezes the thumb against the upper edge: y 60 gives -22, so
    // the thumb shrinks from 160 to 138 and sits at 2.
    if (barY < 2) {
        setBarHeight(barHeight() + barY);
        barY = 2;
    }
    bar_->setY(barY);
}

void ScrollPanel::refreshPageNumber() {
    if (!valid_ || !list_) return;
    const int32_t cur = list_->pageIndex(), n = list_->pageAmount();
    if (!isShowPageNumber_) {
        if (arrowSp_) arrowSp_->setVisible(false);
        return;
    }
    // The taps were made on the arrow images, so they are disposed before the images are removed.
    for (auto& t : arrowTaps_) t->dispose();
    arrowTaps_.clear();
    arrowSp_->removeChildren(0, -1, true);
    int32_t first = 0, count = n;
    // Long lists show a sliding window of dots. Of 30 pages, page index 5 shows 0 to 18, index 15
    // shows 5 to 24, and index 28 shows 10 to 29, held at the end by the min.
    if (n > 20) {
        first = cur - 10;
        if (first <= 0) {
            first = 0;
            count = 19;
        } else {
            const int32_t last = std::min(cur + 10, n);
            first = last - 20;
            count = 20;
        }
    }
    pageSp_->removeChildren(0, -1, true);
    pageNumTxt_.reset();
    // Centres the row: a width of 600 with 5 dots 35 apart gives 212 + 5 = 217.
    const int32_t base = int32_t((outerWidth_ - count * pageDisNum_) / 2) + 5;
    GpuContentDisplayBase* c = list_->_content;
    // Without the atlas there are no images to draw. The old dots and arrows are already gone, so
    // they stay away until a later refresh.
    if (!c || !c->mapPanelToAtlas()) return;
    bool drew = false;
    if (isShowStar_) {
        for (int32_t j = 0; j < count; ++j) {
            const bool isCur = first + j == cur;
            auto img = UIUtil::getImage(c, isCur ? "scroll_page_cur_bg" : "scroll_page_bg");
            if (!img) continue;
            img->setX(base + j * pageDisNum_ + (isCur ? 0 : 10));
            // Centres the image in a band 24 high, rounded to the nearest whole pixel; a height of
            // 14 starts 5 down.
            img->setY(outerHeight_ - 40 + std::floor((24 - img->height()) / 2 + 0.5));
            pageSp_->addChild(img);
            drew = true;
        }
        // The page number, counted from 1, is added last so that it lies on the current dot; with
        // no dot drawn there is no number either.
        if (drew) {
            pageNumTxt_ = UITextField::create();
            pageNumTxt_->setFontSize(20);
            pageNumTxt_->setColor(ColorSet{0xFFEA00, 0xFFEA00, 0xFFEA00, 0xFFEA00});
            pageNumTxt_->setText(std::to_string(cur + 1));
            pageNumTxt_->setX(base + (cur - first) * pageDisNum_ + 15);
            pageNumTxt_->setY(outerHeight_ - 39);
            pageSp_->addChild(pageNumTxt_);
        }
    }
    // An arrow looks like a control: a tap on it turns the page it points to. The turn waits for the end of the
    // touch, since it draws the arrows anew.
    auto tapTurns = [this](const gpu::ImagePtr& a, bool next) {
        auto tap = GpuEventDispatcher::create(a.get());
        // Held weakly, because the view owns the tap and the tap owns this listener; a strong
        // pointer would form a cycle that keeps the view alive.
        std::weak_ptr<ScrollPanel> view = std::static_pointer_cast<ScrollPanel>(shared());
        tap->onClick(TouchFn([view, next](gpu::DisplayObject*, double, double) {
            GlobalTimer::instance().runLater(view, 1, [next](ScrollPanel& v) { v.turnPage(next); });
        }));
        arrowTaps_.push_back(tap);
    };
    // An arrow appears only where there is a page to go to, so a single page has none.
    if (cur > 0) {
        if (auto a = UIUtil::getImage(c, "scroll_arrow_left")) {
            a->setX(-15 + arrowLeft_);
            a->setY(int32_t((outerHeight_ - 40 - a->height()) / 2));
            arrowSp_->addChild(a);
            tapTurns(a, false);
        }
    }
    if (cur < n - 1) {
        if (auto a = UIUtil::getImage(c, "scroll_arrow_right")) {
            a->setX(outerWidth_ + 5 - arrowRight_);
            a->setY(int32_t((outerHeight_ - 40 - a->height()) / 2));
            arrowSp_->addChild(a);
            tapTurns(a, true);
        }
    }
}

void ScrollPanel::scrollBy(double dy) {
    if (!valid_ || disposed_) return;
    // Any motion has to end first and isReturn_ be cleared, or the next roll would still act as a
    // spring-back. As minY() is never above 0, the clamp bounds are always in order: from -500
    // with a lower end of -540, a dy of -100 stops at -540.
    stopRoll();
    isReturn_ = false;
    setBodyY(std::clamp(bodyY() + dy, double(minY()), 0.0));
    calculateScrollBar();
}

void ScrollPanel::turnPage(bool next) {
    if (!valid_ || !list_ || disposed_) return;
    const int32_t cur = list_->pageIndex();
    // Checked again here, since the turn runs after the tap and the pages may have changed
    // meanwhile. With no pages at all, both directions return.
    if (next ? cur >= list_->pageAmount() - 1 : cur <= 0) return;
    if (next) list_->showNextList();
    else list_->showPreList();
    calculateScrollBar();
    refreshPageNumber();
}

gpu::Rectangle ScrollPanel::getBounds(const gpu::DisplayObject* targetSpace) const {
    gpu::Rectangle b = touchQuad_ ? touchQuad_->getBounds(targetSpace) : gpu::Sprite::getBounds(targetSpace);
    for (const auto* extra : {&pageSp_, &arrowSp_}) {
        // A sprite without children is skipped, so it cannot stretch the extent. With a quad 300
        // wide and arrow margins of 0, a left arrow at -15 and a right one 20 wide at 305 give -15
        // to 325. The bar is not counted.
        if (!*extra || (*extra)->numChildren() == 0) continue;
        const gpu::Rectangle r = (*extra)->getBounds(targetSpace);
        const double x0 = std::min(b.x, r.x), y0 = std::min(b.y, r.y);
        b = gpu::Rectangle(x0, y0, std::max(b.right(), r.right()) - x0, std::max(b.bottom(), r.bottom()) - y0);
    }
    return b;
}

void ScrollPanel::setPageIsVisible(bool v) {
    // The sprite exists only when the view was created with page numbers.
    if (pageSp_) pageSp_->setVisible(v);
}
void ScrollPanel::setArrowVisible(bool v) {
    if (arrowSp_) arrowSp_->setVisible(v);
}

void ScrollPanel::setSize(double w, double h) {
    if (!valid_) return;
    // Here h is the whole window: unlike in init, no strip for the dots is added to it.
    bodyContainerHeight_ = outerHeight_ = int32_t(h);
    container_->setClipRect(gpu::Rectangle(0, 0, outerWidth_, bodyContainerHeight_));
    bar_->setX(outerWidth_ - bar_->width() - 2 + barDis_);
    touchQuad_->setWidth(w);
    touchQuad_->setHeight(h);
    calculateScrollBar();
}

// --- teardown

void ScrollPanel::dispose() {
    if (disposed_) return;
    // Has to precede the removal of the bar, because stopRoll recalculates the bar and may add it
    // to the view again.
    stopRoll();
    // From here on startRoll, makeAdapter, scrollBy and turnPage do nothing, so late timers and
    // events cannot revive the view.
    disposed_ = true;
    for (auto& t : arrowTaps_) t->dispose();
    arrowTaps_.clear();
    unlistenBody();
    if (bar_ && bar_->parent() == this) removeChild(bar_);
    if (container_ && container_->parent() == this) removeChild(container_);
    GpuDisplayBase::dispose();
}

}  // namespace vt
