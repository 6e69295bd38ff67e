#pragma once
// Registers the system menu's panel classes with the UI root: the settings screen, the binding chooser and the
// gift-code dialog and the announcements.
namespace vt {

class SystemScreens {
public:
    static void install();
};

}  // namespace vt
