/*
 * Steps a clip through its states over a sparse table of movies. Being put on the display rewinds
 * to frame 1 and shows the first state that has movies; the shown movies then report their ends
 * and loops back here, and two counters decide when to move on and when the state has settled. The
 * counters cover just the shown movies, so a movie's callbacks are cleared before it leaves the
 * shown list.
 */
#include "app/scene/StateMultiLayerMc.h"

#include "core/base/Utility.h"
#include "platform/gpu/Event.h"

namespace vt {

StateMultiLayerMcPtr StateMultiLayerMc::create() {
    auto p = StateMultiLayerMcPtr(new StateMultiLayerMc());
    p->addEventListener(gpu::Event::ADDED_TO_STAGE, gpu::Listener(p.get(), &StateMultiLayerMc::onAdded));
    return p;
}

StateMultiLayerMc::StateMultiLayerMc() = default;
StateMultiLayerMc::~StateMultiLayerMc() = default;

void StateMultiLayerMc::setBlockAddRemove(bool flag) {
    block_ = flag;
    for (auto& [frame, row] : timeline_)
        for (auto& [depth, mc] : row) mc->blockAddRemove = flag;
}

void StateMultiLayerMc::addMc(int32_t frame, int32_t depth, const MultiLayerMcPtr& mc) {
    if (!mc) {
        Utility::debug(this, "试图添加一个取值为null的动画，程序自动跳过！");
        return;
    }
    if (frame <= 0) {
        Utility::debug(this, "帧序号非法：" + std::to_string(frame) + "，添加动画失败！");
        return;
    }
    if (depth < 0) {
        Utility::debug(this, "景深非法：" + std::to_string(depth) + "，添加动画失败！");
        return;
    }
    // Looked up only after the checks, because the lookup itself creates the entry; forwardState
    // relies on a frame in the table having a movie.
    auto& place = timeline_[frame][depth];
    if (place)
        Utility::debug(this, "frame: " + std::to_string(frame) + ", depth: " + std::to_string(depth) +
                                 ", 已经有动画元件了" + "，新的元件覆盖了旧元件！");
    place = mc;
    mc->blockAddRemove = block_;
}

// With movies at frames 1 and 4, the first call shows 1 and leaves 2 as the next frame, the second
// shows 4 and leaves 5, and a third returns at once because 5 is past 4.
void StateMultiLayerMc::forwardState() {
    // Past the highest frame number the last state stays.
    if (disposed_ || timeline_.empty() || currFrame_ > timeline_.rbegin()->first) return;
    auto keep = weak_from_this().lock();
    for (auto& mc : shown_) {
        mc->cbFinished(nullptr);
        mc->cbLoopFinished = nullptr;
        if (mc->parent() == this) removeChild(mc.get());
    }
    shown_.clear();
    running_ = 0;
    looping_ = 0;
    // The first frame at or above the current one that has movies (every frame held has one).
    auto at = timeline_.lower_bound(static_cast<int32_t>(currFrame_));
    // Past the shown state, so a gap in the frame numbers does not show one state twice.
    currFrame_ = static_cast<int64_t>(at->first) + 1;
    const auto row = at->second;
    // Highest depth first, so that depth 0 is added last and lies on top: depths 0, 2 and 5 are
    // added as 5, 2, 0.
    for (auto it = row.rbegin(); it != row.rend(); ++it) {
        const auto& mc = it->second;
        mc->cbFinished(MultiLayerMc::FinishFn(this, &StateMultiLayerMc::onMcFinished));
        ++running_;
        if (mc->loop) {
            mc->cbLoopFinished = MultiLayerMc::LoopFn(this, &StateMultiLayerMc::onMcLoop);
            ++looping_;
        }
        shown_.push_back(mc);
    }
    // Added only once the counters are complete, so a movie that ends while being added cannot
    // bring the count to zero early.
    for (auto& mc : shown_) addChild(mc);
}

void StateMultiLayerMc::onMcFinished(MultiLayerMc*, const amf::Value&) {
    if (--running_ == 0) forwardState();
}

void StateMultiLayerMc::onMcLoop(MultiLayerMc*, const amf::Value&, bool first) {
    if (!first) return;
    if (--looping_ == 0 && cbStateStabilized) {
        // A copy is called, so the handler may replace cbStateStabilized while it runs.
        auto cb = cbStateStabilized;
        cb(this);
    }
}

void StateMultiLayerMc::onAdded() {
    if (block_ || disposed_) return;
    currFrame_ = 1;
    forwardState();
}

void StateMultiLayerMc::dispose() {
    if (disposed_) return;
    disposed_ = true;
    removeEventListener(gpu::Event::ADDED_TO_STAGE, gpu::Listener(this, &StateMultiLayerMc::onAdded));
    for (auto& mc : shown_) {
        mc->cbFinished(nullptr);
        mc->cbLoopFinished = nullptr;
    }
    shown_.clear();
    timeline_.clear();
    gpu::Sprite::dispose();
}

}  // namespace vt
