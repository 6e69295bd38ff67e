#pragma once
// Hands the player screens (create-player, player information) to the UI root.
namespace vt {

class UserScreens {
public:
    static void install();
};

}  // namespace vt
