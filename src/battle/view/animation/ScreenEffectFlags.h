#pragma once
// The one-at-a-time flags of the screen-wide effects: a unit sets the flag before it builds the effect and
// builds none while it is set; the effect's dispose clears it.
namespace vt {

struct ScreenEffectFlags {
    static inline bool isScreenBlack = false;
    static inline bool isScreenFlashing = false;
    static inline bool isTimeSlowed = false;
    static void reset() { isScreenBlack = isScreenFlashing = isTimeSlowed = false; }
};

}  // namespace vt
