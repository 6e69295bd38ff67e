#pragma once
// The auto-sell screen's events: the confirmed choice of qualities, and one box ticked or unticked.
#include <cstdint>
#include <string>
#include <vector>

#include "display/base/DisplayEvent.h"

namespace vt {

class AutoSellEvent : public DisplayEvent {
public:
    AutoSellEvent(const std::string& type, std::vector<int32_t> qualities)
        : DisplayEvent(type), qualityList(std::move(qualities)) {}
    std::vector<int32_t> qualityList;  // ascending
};

class AutoSellCheckboxEvent : public DisplayEvent {
public:
    AutoSellCheckboxEvent(const std::string& type, int32_t q, bool selected)
        : DisplayEvent(type), quality(q), isSelected(selected) {}
    int32_t quality = 0;
    bool isSelected = false;
};

}  // namespace vt
