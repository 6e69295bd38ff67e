#pragma once
// The operating activities' screens (the hub and the seven-day login), registered with the UI root by the program.
namespace vt {
struct ActivityScreens {
    static void install();
};
}  // namespace vt
