#pragma once
// The operating activities' screens (the hub, the seven-day login, the sign-in calendar, the first top-up), registered with the UI root by the program.
namespace vt {
struct ActivityScreens {
    static void install();
};
}  // namespace vt
