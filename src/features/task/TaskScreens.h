#pragma once
// The task and carnival screens' panel classes, registered with the UI root by the program.
namespace vt {
struct TaskScreens {
    static void install();
};
}  // namespace vt
