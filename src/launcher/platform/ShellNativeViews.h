#pragma once
// The launcher's host of the stand-in SDKs' views once the game runs: each view goes to the game's class by
// name, which draws it over the game's screens, and the game's call back when the player closes it ends the
// view. The game can show views once its module has defined that class.
#include <functional>
#include <string>

#include "platform/natives/NativeViewHost.h"

namespace vt::runtime {
class ClassSpace;
}

namespace vt {

class ShellNativeViews : public natives::NativeViewHost {
public:
    bool canShow() const override;
    // A view shown while another is open replaces it; the replaced one's close is never called.
    void show(const std::string& text, const std::string& closeLabel, std::function<void()> onClosed) override;
    // Defines the launcher's class the game calls on a close, and installs the host.
    static void define(runtime::ClassSpace& space);

private:
    void closed();
    std::function<void()> onClosed_;
};

}  // namespace vt
