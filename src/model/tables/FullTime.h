#pragma once
// A design-data date and time: year, month (1 to 12), day, hour and minute.
#include <cstdint>

#include "platform/amf/Fields.h"
#include "platform/amf/Typed.h"

namespace vt {

class FullTime : public amf::Typed {
public:
    int32_t year = 0, month = 1, day = 1, hour = 0, minute = 0;
    void fields(amf::Fields& f) override {
        f("year", year);
        f("month", month);
        f("day", day);
        f("hour", hour);
        f("minute", minute);
    }
};

}  // namespace vt
