#pragma once
// An event of the display layer. Events of display objects may bubble: after the target's own listeners, the
// listeners of each ancestor run, nearest first, until one stops the propagation.
#include <string>

namespace vt::gpu {

class EventDispatcher;

class Event {
public:
    static constexpr const char* ADDED = "added";                        // bubbles, on the object added
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";        // on the object and every descendant
    static constexpr const char* REMOVED = "removed";                    // bubbles, on the object removed
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";  // on the object and every descendant
    static constexpr const char* ENTER_FRAME = "enterFrame";             // EnterFrameEvent, every object on stage
    static constexpr const char* RESIZE = "resize";                      // ResizeEvent, on the stage
    static constexpr const char* ACTIVATE = "activate";                  // on the stage: the window got focus
    static constexpr const char* DEACTIVATE = "deactivate";              // on the stage: the window lost focus
    static constexpr const char* THROTTLE = "throttle";                  // ThrottleEvent, on the stage
    static constexpr const char* CONTEXT3D_CREATE = "context3DCreate";   // on the stage: GPU context restored
    static constexpr const char* TRIGGERED = "triggered";

    explicit Event(std::string type, bool bubbles = false) : type_(std::move(type)), bubbles_(bubbles) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    // No ancestor after the current one hears the event.
    void stopPropagation() { stopsPropagation_ = true; }
    // No further listener at all hears the event.
    void stopImmediatePropagation() { stopsPropagation_ = stopsImmediatePropagation_ = true; }
    bool stopsPropagation() const { return stopsPropagation_; }
    bool stopsImmediatePropagation() const { return stopsImmediatePropagation_; }

    // The event as one of its subclasses (listeners take Event&); null when it is not one.
    template <class T>
    T* as() {
        return dynamic_cast<T*>(this);
    }

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopsPropagation_ = false;
    bool stopsImmediatePropagation_ = false;
};

// The per-frame event: seconds since the previous frame.
class EnterFrameEvent : public Event {
public:
    explicit EnterFrameEvent(double passedTime) : Event(ENTER_FRAME), passedTime_(passedTime) {}
    double passedTime() const { return passedTime_; }

private:
    double passedTime_;
};

// The window took a new size, in pixels.
class ResizeEvent : public Event {
public:
    ResizeEvent(int width, int height) : Event(RESIZE), width_(width), height_(height) {}
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
};

// A key went down or up; the stage receives it.
class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";
    // Escape on a desktop and the back key of a phone.
    static constexpr unsigned BACK = 16777238;

    KeyboardEvent(std::string type, unsigned keyCode) : Event(std::move(type)), keyCode_(keyCode) {}
    unsigned keyCode() const { return keyCode_; }
    // A listener that handled the key asks the platform not to act on it (the back key then does not quit).
    void preventDefault() { defaultPrevented_ = true; }
    bool isDefaultPrevented() const { return defaultPrevented_; }

private:
    unsigned keyCode_;
    bool defaultPrevented_ = false;
};

// The application is paused (its window hidden or minimised), resumes (shown again), or runs throttled.
class ThrottleEvent : public Event {
public:
    static constexpr const char* PAUSE = "pause";
    static constexpr const char* RESUME = "resume";
    static constexpr const char* THROTTLED = "throttle";
    explicit ThrottleEvent(std::string state) : Event(THROTTLE), state_(std::move(state)) {}
    const std::string& state() const { return state_; }

private:
    std::string state_;
};

}  // namespace vt::gpu
