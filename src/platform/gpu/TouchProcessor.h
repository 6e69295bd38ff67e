#pragma once
// Turns pointer input into touch events on the stage. A touch begins on the object under it (the stage
// when nothing else is hit), and its moves and its end go to that same object, wherever they happen.
// Every change is delivered at once; the stationary touches ride along in the event.
#include <map>
#include <vector>

#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchEvent.h"

namespace vt::gpu {

class TouchProcessor {
public:
    explicit TouchProcessor(Stage& stage) : stage_(stage) {}

    // A change of touch id (0: the mouse) at stage coordinates. A move or end of a touch that never began,
    // and a second begin of a touch that is down, are ignored.
    void touch(int id, TouchPhase phase, double stageX, double stageY);
    // Ends every touch where it is (the window lost focus).
    void cancelAll();
    size_t activeTouches() const { return touches_.size(); }
    bool isDown(int id) const { return touches_.count(id) != 0; }

private:
    Stage& stage_;
    std::map<int, Touch> touches_;
    // The storage of the last event's list, reused so that a move does not allocate.
    std::vector<Touch> spare_;
};

}  // namespace vt::gpu
