#pragma once
// The per-frame event as the framework sees it: the display's stage raises it at its frame rate; tests use
// ManualFrames and step frames by hand.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/runtime/Fn.h"

namespace vt::runtime {

class FrameSource {
public:
    virtual ~FrameSource() = default;
    virtual void addFrameListener(const Fn<void()>& fn) = 0;
    virtual void removeFrameListener(const Fn<void()>& fn) = 0;
    // Frame-end listeners run once a frame, after every frame listener of it (one added by a frame listener
    // during the frame runs at its end already): work that must follow the frame's own.
    virtual void addFrameEndListener(const Fn<void()>& fn) = 0;
    virtual void removeFrameEndListener(const Fn<void()>& fn) = 0;
    // Frames per second of the display.
    virtual double frameRate() const = 0;
    // Asks for a frame at this time of the process clock even when it falls between two frame ticks: a wait
    // that ends there is then served on time instead of up to a frame late. Sources without a loop of their
    // own (tests stepping frames) only note it.
    virtual void wakeAt(int64_t processMs) = 0;
};

// A frame source driven by hand; also the base of real sources, which call raise() once per frame.
class ManualFrames : public FrameSource {
public:
    explicit ManualFrames(double fps = 30) : fps_(fps) {}
    void addFrameListener(const Fn<void()>& fn) override { add(listeners_, fn); }
    void removeFrameListener(const Fn<void()>& fn) override { remove(listeners_, fn); }
    void addFrameEndListener(const Fn<void()>& fn) override { add(endListeners_, fn); }
    void removeFrameEndListener(const Fn<void()>& fn) override { remove(endListeners_, fn); }
    double frameRate() const override { return fps_; }
    void setFrameRate(double fps) { fps_ = fps; }
    void wakeAt(int64_t processMs) override {
        wakes_.insert(std::upper_bound(wakes_.begin(), wakes_.end(), processMs), processMs);
    }
    // The earliest frame asked for after `servedMs` (the process time a frame began at); those up to it were
    // served by that frame and are forgotten.
    std::optional<int64_t> nextWake(int64_t servedMs) {
        wakes_.erase(wakes_.begin(), std::upper_bound(wakes_.begin(), wakes_.end(), servedMs));
        if (wakes_.empty()) return std::nullopt;
        return wakes_.front();
    }
    // Raises one frame event (listeners added during it are called from the next one), then its end.
    void raise() {
        auto copy = listeners_;
        for (auto& f : copy) f();
        auto ends = endListeners_;
        for (auto& f : ends) f();
    }
    size_t listenerCount() const { return listeners_.size(); }

private:
    static void add(std::vector<Fn<void()>>& list, const Fn<void()>& fn) {
        for (auto& f : list)
            if (f == fn) return;
        list.push_back(fn);
    }
    static void remove(std::vector<Fn<void()>>& list, const Fn<void()>& fn) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (*it == fn) {
                list.erase(it);
                return;
            }
    }

    double fps_;
    std::vector<int64_t> wakes_;  // sorted
    std::vector<Fn<void()>> listeners_;
    std::vector<Fn<void()>> endListeners_;
};

}  // namespace vt::runtime
