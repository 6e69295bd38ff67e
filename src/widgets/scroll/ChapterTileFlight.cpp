/*
 * Runs two independent tile flights, one in and one out, each driven by an owned timer handle. For
 * the flight in, step starts one motion a frame and onLanded swaps each finished motion for a
 * still tile, with the wrapper's name carrying the slot number between them. For the flight out,
 * all copies start together, while a separate frame timer calls the hand-over without waiting for
 * the motions.
 */
#include "widgets/scroll/ChapterTileFlight.h"

#include <cstdlib>
#include <string>

#include "display/anim/MultiLayerAnimation.h"
#include "display/anim/UIAnimationUtil.h"
#include "display/anim/UIGpuAnimation.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

namespace {
const std::string kWrapper = "chapterNo";
}

// Disposal takes remaining still tiles off owner_, so the owner must still be alive here.
ChapterTileFlight::~ChapterTileFlight() { dispose(); }

void ChapterTileFlight::stopIn() {
    step_ = TimerHandle();
    next_ = 0;
    // Callbacks are emptied before stop, so a stopped motion cannot land a tile during the
    // clean-up.
    for (auto& f : flying_) {
        f->cbFinished = Fn<void(const gpu::DisplayObjectPtr&)>();
        f->stop();
    }
    flying_.clear();
    for (auto& t : still_) {
        owner_->removeChild(t);
        t->dispose();
    }
    still_.clear();
}

void ChapterTileFlight::flyIn(In in) {
    stopIn();
    in_ = std::move(in);
    auto entry = std::make_shared<GlobalTimerStruct>();
    entry->byRealTime = false;
    entry->frameInterval = 1;
    entry->bLoop = true;
    step_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &ChapterTileFlight::step), entry);
}

void ChapterTileFlight::step() {
    // With count 3, three steps start slots 0 to 2 and the fourth ends the timer. flyingIn() then
    // turns false although tiles may still be in the air.
    if (next_ >= in_.count || !in_.tile) {
        next_ = 0;
        step_ = TimerHandle();
        return;
    }
    const Place from = in_.from ? in_.from(next_) : Place{};
    auto ani = std::make_shared<UIGpuAnimation>(host_, "chapter_fade_in", in_.tile(next_), kWrapper + std::to_string(next_),
                                                from.x, from.y, FADE_IN_W, FADE_IN_H);
    ani->cbFinished = Fn<void(const gpu::DisplayObjectPtr&)>(this, &ChapterTileFlight::onLanded);
    flying_.push_back(ani);
    ani->start();
    ++next_;
}

void ChapterTileFlight::onLanded(const gpu::DisplayObjectPtr& wrapper) {
    if (!wrapper || (in_.over && in_.over())) return;
    std::erase_if(flying_, [&](const auto& a) { return a->target() == wrapper; });
    const std::string& name = wrapper->name();
    // "chapterNo12" gives slot 12; a name with nothing after the prefix gives 0.
    const int32_t slot = name.size() > kWrapper.size() ? std::atoi(name.c_str() + kWrapper.size()) : 0;
    // The motion's wrapper is disposed at its end: a still tile takes the flown tile's place in its slot.
    if (slot >= 0 && slot < in_.count && in_.tile) {
        auto tile = in_.tile(slot);
        const Place rest = in_.rest ? in_.rest(slot) : Place{};
        tile->setX(rest.x);
        tile->setY(rest.y);
        owner_->addChild(tile);
        still_.push_back(tile);
    }
    // The highest slot ends the flight, not a count of landings: with count 6 that is slot 5.
    if (slot == in_.count - 1) {
        for (auto& t : still_) {
            owner_->removeChild(t);
            t->dispose();
        }
        still_.clear();
        if (in_.landed) in_.landed();
    }
}

void ChapterTileFlight::flyOut(const std::vector<Out>& copies, std::function<void()> handOver) {
    std::vector<UIAnimationUiDataPtr> ary;
    for (const Out& o : copies)
        ary.push_back(UIAnimationUtil::getAniData("chapter_fade_out_" + std::to_string(o.slot), o.copy, FADE_OUT_W,
                                                  FADE_OUT_H, o.at.x, o.at.y));
    flyingOut_ = ary.size();
    if (fadeOut_) fadeOut_->dispose();
    fadeOut_ = UIAnimationUtil::getMultiLayerAni(host_, ary, true, true, true);
    fadeOut_->cbFinished = Fn<void(MultiLayerAnimation*)>([this](MultiLayerAnimation* a) {
        flyingOut_ = 0;
        if (fadeOut_.get() == a) {
            // Moved out first, so fadeOut_ is already empty while the finished animation is
            // disposed.
            auto done = std::move(fadeOut_);
            done->dispose();
        }
    });
    fadeOut_->start();
    handOverFn_ = std::move(handOver);
    auto wait = std::make_shared<GlobalTimerStruct>();
    wait->byRealTime = false;
    wait->frameInterval = HAND_OVER_FRAMES;
    handOver_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &ChapterTileFlight::onHandOver), wait);
}

void ChapterTileFlight::onHandOver() {
    // Cleared before the call, so a hand-over that starts another flight out keeps the new handle.
    handOver_ = TimerHandle();
    if (handOverFn_) handOverFn_();
}

void ChapterTileFlight::dispose() {
    stopIn();
    handOver_ = TimerHandle();
    if (fadeOut_) fadeOut_->dispose();
    fadeOut_.reset();
    flyingOut_ = 0;
}

}  // namespace vt
