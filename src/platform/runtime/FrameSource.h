#pragma once
// The per-frame event as the framework sees it: the display's stage raises it at its frame rate; tests use
// ManualFrames and step frames by hand.
#include <vector>

#include "platform/runtime/Fn.h"

namespace vt::runtime {

class FrameSource {
public:
    virtual ~FrameSource() = default;
    virtual void addFrameListener(const Fn<void()>& fn) = 0;
    virtual void removeFrameListener(const Fn<void()>& fn) = 0;
    // Frames per second of the display.
    virtual double frameRate() const = 0;
};

// A frame source driven by hand; also the base of real sources, which call raise() once per frame.
class ManualFrames : public FrameSource {
public:
    explicit ManualFrames(double fps = 30) : fps_(fps) {}
    void addFrameListener(const Fn<void()>& fn) override {
        for (auto& f : listeners_)
            if (f == fn) return;
        listeners_.push_back(fn);
    }
    void removeFrameListener(const Fn<void()>& fn) override {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (*it == fn) {
                listeners_.erase(it);
                return;
            }
    }
    double frameRate() const override { return fps_; }
    void setFrameRate(double fps) { fps_ = fps; }
    // Raises one frame event (listeners added during it are called from the next one).
    void raise() {
        auto copy = listeners_;
        for (auto& f : copy) f();
    }
    size_t listenerCount() const { return listeners_.size(); }

private:
    double fps_;
    std::vector<Fn<void()>> listeners_;
};

}  // namespace vt::runtime
