#pragma once
// The friends screen's panel class, registered with the UI root by the program.
namespace vt {
struct FriendScreens {
    static void install();
};
}  // namespace vt
