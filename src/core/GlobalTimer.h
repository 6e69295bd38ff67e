#pragma once
// The game logic's clock: attached to the display's per-frame event, it calls scheduled functions once or
// repeatedly, after an amount of real time (process clock) or a number of frame events.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/GlobalTimerStruct.h"
#include "platform/runtime/FrameSource.h"

namespace vt {

class GlobalTimer {
public:
    static constexpr const char* TIMER_CALLBACK_ID = "timer_callback_id";

    static GlobalTimer& instance();

    void initialize(runtime::FrameSource* stg);
    void addCallback(const TimerFn& fn, const TimerEntry& tStruct);
    void addCallbackAgain(const TimerEntry& tStruct);
    void removeCallback(const TimerFn& fn, const std::string& cbId = "");
    TimerEntry addDelayedCallback(const TimerFn& fn, int32_t delay, bool byRealTime = false,
                                  const amf::Value& param = amf::Null{});
    void addTimerCallback(const TimerFn& fn, int32_t interval, const amf::Value& ctx = amf::Null{});
    bool hasCallback(const TimerFn& fn) const;

    // The frame handler (subscribed to the stage's per-frame event).
    void onFrame();

    // Tests: forget the stage, every entry and the serial counter.
    void resetForTests();
    size_t entryCount() const;

private:
    GlobalTimer() = default;
    double frameMs() const;
    void removeEntry(const TimerFn& fn, const TimerEntry& e);
    void track(const TimerEntry& e);

    runtime::FrameSource* stage_ = nullptr;
    std::unordered_map<TimerFn, std::vector<TimerEntry>, TimerFn::Hash> table_;
    static inline int64_t serial_ = 1;
    // Every scheduled entry in one flat list, so a frame visits them without walking the table; removed entries
    // are marked and dropped from it at the next frame.
    std::vector<TimerEntry> scan_;
    std::vector<TimerEntry> due_;  // reused between frames
};

}  // namespace vt
