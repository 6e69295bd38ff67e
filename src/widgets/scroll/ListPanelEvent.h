#pragma once
// The events a list raises on itself. The page event's name is "INDEX_INDEX_CHANGE" whatever its constant says.
#include <cstdint>

#include "platform/gpu/Event.h"

namespace vt {

class ListPanelEvent : public gpu::Event {
public:
    static constexpr const char* ANIMATION_FINISHED = "ANIMATION_FINISHED";
    static constexpr const char* ITEM_AMOUNT_CHANGE = "ITEM_AMOUNT_CHANGE";
    static constexpr const char* PAGE_INDEX_CHANGE = "INDEX_INDEX_CHANGE";

    explicit ListPanelEvent(const char* type, int32_t page = 0) : gpu::Event(type), pageIndex(page) {}
    int32_t pageIndex;
};

}  // namespace vt
