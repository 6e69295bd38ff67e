#pragma once
// An event of the overlay's display list. Mouse events carry the pointer in stage coordinates.
#include <string>

namespace vt::overlay {

class DisplayObject;

struct Event {
    // Display list
    static inline const std::string ADDED_TO_STAGE = "addedToStage";
    static inline const std::string REMOVED_FROM_STAGE = "removedFromStage";
    static inline const std::string RESIZE = "resize";
    // Content loader
    static inline const std::string COMPLETE = "complete";
    static inline const std::string IO_ERROR = "ioError";
    // Text fields
    static inline const std::string CHANGE = "change";
    static inline const std::string FOCUS_IN = "focusIn";
    static inline const std::string FOCUS_OUT = "focusOut";
    // Mouse
    static inline const std::string MOUSE_DOWN = "mouseDown";
    static inline const std::string MOUSE_MOVE = "mouseMove";
    static inline const std::string MOUSE_UP = "mouseUp";
    static inline const std::string CLICK = "click";
    static inline const std::string ROLL_OVER = "rollOver";
    static inline const std::string ROLL_OUT = "rollOut";
    static inline const std::string RELEASE_OUTSIDE = "releaseOutside";
    static inline const std::string MOUSE_WHEEL = "mouseWheel";

    explicit Event(std::string t, bool bubbles_ = false) : type(std::move(t)), bubbles(bubbles_) {}

    std::string type;
    bool bubbles = false;
    DisplayObject* target = nullptr;         // where the event was raised
    DisplayObject* currentTarget = nullptr;  // whose listener runs now
    double stageX = 0, stageY = 0;           // pointer, for mouse events
    bool buttonDown = false;
    int delta = 0;  // mouse wheel: lines, positive to scroll towards the top

    // Listeners of the current object still run; no further object receives the event.
    void stopPropagation() { stopped = true; }
    bool propagationStopped() const { return stopped; }

private:
    bool stopped = false;
};

}  // namespace vt::overlay
