#pragma once
// Where the stand-in SDKs show views of their own over the game (the publisher SDK's user centre): a text and a
// close control, as a device's SDK opens its own window above the application. The program installs the host
// that draws them; with none, or while the host has no screen to draw on, there are no SDK views and the SDKs
// say so. Across a loaded game module the host reaches the game by class name: the game's class GAME_CLASS
// shows a view (operation SHOW_OP: text, close label) and, when the player closes it, calls the launcher's class
// SHELL_CLASS (operation CLOSED_OP).
#include <functional>
#include <memory>
#include <string>

namespace vt::natives {

class NativeViewHost {
public:
    static constexpr const char* GAME_CLASS = "vt.game.NativeViews";
    static constexpr const char* SHOW_OP = "show";
    static constexpr const char* SHELL_CLASS = "vt.updater.shell.NativeViews";
    static constexpr const char* CLOSED_OP = "closed";

    virtual ~NativeViewHost() = default;
    virtual bool canShow() const = 0;
    // Shows the view; onClosed runs once, when the player closes it.
    virtual void show(const std::string& text, const std::string& closeLabel, std::function<void()> onClosed) = 0;

    // The installed host; null when none is.
    static NativeViewHost* get();
    // Null removes it.
    static void install(std::shared_ptr<NativeViewHost> host);
};

}  // namespace vt::natives
