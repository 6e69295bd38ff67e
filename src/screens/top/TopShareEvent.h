#pragma once
// The top bar's share event: what the shown screen offers to share and its parameter.
#include <string>

#include "display/base/DisplayEvent.h"
#include "platform/amf/Value.h"

namespace vt {

class TopShareEvent : public DisplayEvent {
public:
    static constexpr const char* TYPE = "event_panel_top_share_click";
    TopShareEvent() : DisplayEvent(TYPE) {}
    std::string shareType;
    amf::Value shareParam{amf::Null{}};
};

}  // namespace vt
