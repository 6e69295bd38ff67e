#pragma once
// What an armature tells its listeners: an animation finished all its plays ("complete"), finished one pass of
// several ("loopComplete"), or passed a keyed event ("frameEvent", with the event's name and values).
#include <string>

#include "platform/gpu/Event.h"

namespace vt::skeleton {

class ArmatureEvent : public gpu::Event {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* LOOP_COMPLETE = "loopComplete";
    static constexpr const char* FRAME_EVENT = "frameEvent";

    ArmatureEvent(std::string type, std::string animationName, std::string eventName = "", int intValue = 0,
                  double floatValue = 0, std::string stringValue = "")
        : gpu::Event(std::move(type)), animationName(std::move(animationName)), eventName(std::move(eventName)),
          intValue(intValue), floatValue(floatValue), stringValue(std::move(stringValue)) {}

    std::string animationName;
    std::string eventName;
    int intValue;
    double floatValue;
    std::string stringValue;
};

}  // namespace vt::skeleton
