/*
 * Keeps one record per finger that is down and turns each accepted change into a TouchEvent,
 * dispatched to the object the touch began on. cancelAll() goes through the same path as ordinary
 * input.
 */
#include "platform/gpu/TouchProcessor.h"

#include "platform/runtime/Clock.h"

namespace vt::gpu {

void TouchProcessor::touch(int id, TouchPhase phase, double stageX, double stageY) {
    auto it = touches_.find(id);
    if (phase == TouchPhase::BEGAN) {
        if (it != touches_.end()) return;
        Touch t;
        t.id = id;
        t.globalX = t.previousGlobalX = stageX;
        t.globalY = t.previousGlobalY = stageY;
        DisplayObject* hit = stage_.hitTest(Point(stageX, stageY), true);
        t.target = hit ? hit->shared() : stage_.shared();
        it = touches_.emplace(id, std::move(t)).first;
    } else {
        if (it == touches_.end() || phase == TouchPhase::STATIONARY) return;
        // The old place is saved before it is overwritten, so a listener can take the difference
        // as the movement.
        it->second.previousGlobalX = it->second.globalX;
        it->second.previousGlobalY = it->second.globalY;
        it->second.globalX = stageX;
        it->second.globalY = stageY;
    }
    int64_t now = runtime::Clock::processMs();
    for (auto& [tid, t] : touches_) {
        t.phase = tid == id ? phase : TouchPhase::STATIONARY;
        if (tid == id) t.timestamp = now;
    }
    // This own reference outlives the record, which may be erased below or by a listener.
    DisplayObjectPtr target = it->second.target;
    // A touch raised from inside a listener finds the spare storage taken and makes its own.
    std::vector<Touch> all = std::move(spare_);
    all.clear();
    for (auto& [tid, t] : touches_) all.push_back(t);
    // Erased after the copy but before dispatch: the event still lists the ended touch, while
    // isDown() already answers false.
    if (phase == TouchPhase::ENDED) touches_.erase(it);
    TouchEvent e(std::move(all), now);
    target->dispatchEvent(e);
    spare_ = e.takeTouches();
    spare_.clear();  // the targets are not held past their event
}

void TouchProcessor::cancelAll() {
    // Works from a copy, since each touch() call erases from the map.
    std::vector<std::pair<int, Point>> down;
    for (auto& [id, t] : touches_) down.emplace_back(id, Point(t.globalX, t.globalY));
    for (auto& [id, p] : down) touch(id, TouchPhase::ENDED, p.x, p.y);
}

}  // namespace vt::gpu
