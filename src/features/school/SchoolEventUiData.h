#pragma once
// The view record of one school marker, shared by the module and the screen: the module changes `state` and
// `endTime` on the record a UI event brought and hands the same record back to redraw its marker. And the
// school's UI event, which carries the marker's record and the box chosen in a dialog.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "display/base/DisplayEvent.h"

namespace vt {

class SchoolEventUiData {
public:
    static constexpr int32_t SCHOOL_EVENT_COMMON = 0, SCHOOL_EVENT_COMPLETED = 1, SCHOOL_EVENT_MISSED = 2;
    std::string id;
    std::optional<std::string> smallResID;
    int32_t quality = 0;
    int32_t x = 0, y = 0;
    bool isSpecial = false;
    double endTime = 0;  // server ms
    int32_t star = 0;
    int32_t state = SCHOOL_EVENT_COMMON;
};
using SchoolEventUiDataPtr = std::shared_ptr<SchoolEventUiData>;

class SchoolEvent : public DisplayEvent {
public:
    explicit SchoolEvent(const std::string& type, SchoolEventUiDataPtr data = nullptr, int32_t box = -1)
        : DisplayEvent(type), eventData(std::move(data)), gameType(box) {}
    SchoolEventUiDataPtr eventData;
    int32_t gameType = -1;
};
using SchoolEventPtr = std::shared_ptr<SchoolEvent>;

}  // namespace vt
