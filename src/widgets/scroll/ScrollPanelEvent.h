#pragma once
// The pull events a scroll view raises on itself while a drag holds its body past an end of its content.
#include "platform/gpu/Event.h"

namespace vt {

class ScrollPanelEvent : public gpu::Event {
public:
    static constexpr const char* LOAD_NEXT_PAGE = "LOAD_NEXT_PAGE";
    static constexpr const char* LOAD_PREVIOUS_PAGE = "LOAD_PREVIOUS_PAGE";
    explicit ScrollPanelEvent(const char* type) : gpu::Event(type) {}
};

}  // namespace vt
