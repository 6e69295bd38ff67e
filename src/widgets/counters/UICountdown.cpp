/*
 * Supplies the base class's ticks with hours and minutes rounded up, recolouring the text as it
 * formats.
 */
#include "widgets/counters/UICountdown.h"

namespace vt {

namespace {
std::string two(int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }
}  // namespace

std::string UICountdown::format(int64_t left) {
    int64_t h = left / 3600;
    int64_t m = (left - 3600 * h + 59) / 60;  // a started minute counts whole
    // 541 seconds give m 10 and txtColor, 540 give 9 and red.
    if (isChangeTextColor) txt()->setColor(h <= 0 && m < 10 ? std::optional<ColorSet>(ColorUtil::red()) : txtColor);
    // 3541 seconds round up to 60 minutes, carried to 01:00.
    if (m == 60) {
        ++h;
        m = 0;
    }
    return two(h) + ":" + two(m);
}

}  // namespace vt
