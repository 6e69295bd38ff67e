#pragma once
// One finger (or the mouse) on the stage: its phase, its place in stage coordinates and the object it first
// touched, which receives every later phase of it.
#include <cstdint>
#include <memory>

#include "platform/gpu/DisplayObject.h"

namespace vt::gpu {

enum class TouchPhase { BEGAN, MOVED, STATIONARY, ENDED };

class Touch {
public:
    int id = 0;
    TouchPhase phase = TouchPhase::BEGAN;
    double globalX = 0, globalY = 0;
    double previousGlobalX = 0, previousGlobalY = 0;
    int64_t timestamp = 0;  // process milliseconds of the last change
    DisplayObjectPtr target;

    // The place in the space of the object (null: stage coordinates).
    Point getLocation(const DisplayObject* space) const {
        return space ? space->globalToLocal(Point(globalX, globalY)) : Point(globalX, globalY);
    }
    Point getPreviousLocation(const DisplayObject* space) const {
        return space ? space->globalToLocal(Point(previousGlobalX, previousGlobalY))
                     : Point(previousGlobalX, previousGlobalY);
    }
    // The touch's target is the object or lies inside it.
    bool isTouching(const DisplayObject* o) const {
        for (const DisplayObject* t = target.get(); t; t = t->parent())
            if (t == o) return true;
        return false;
    }
};

}  // namespace vt::gpu
