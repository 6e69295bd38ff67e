#pragma once
// One scheduler entry. Built fresh for each addCallback; kept by callers that pause and resume it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/amf/Value.h"
#include "platform/runtime/Fn.h"

namespace vt {

// Scheduled functions get the entry's context (undefined when none); methods that take nothing are called bare.
using TimerFn = Fn<void(const amf::Value&)>;

class GlobalTimerStruct {
public:
    double lastInvokeTime = 0;
    std::string cbId;  // empty until scheduled
    bool beDeleted = false;
    TimerFn fn;
    bool byRealTime = true;
    double interval = -1;
    int32_t frameInterval = 0;
    int32_t frameCounter = 0;
    amf::Value context{amf::Null{}};
    bool bLoop = false;
    bool idInCxt = false;
    bool keepAvgTime = true;
    // A real-time entry that ends a designed wait: its frame source is asked for a frame when it is due.
    bool onTime = false;

    const std::string& uuid() const { return cbId; }
    void dispose() { fn = nullptr; }

private:
    friend class GlobalTimer;
    uint64_t addOrder_ = 0;  // when it was last (re)scheduled
};

using TimerEntry = std::shared_ptr<GlobalTimerStruct>;

}  // namespace vt
