#pragma once
// The click sound of buttons and switches ("ButtonClick"). The sound manager is installed by the application
// frame when it has one; until then, and in tests without one, nothing plays.
#include <string>

#include "platform/runtime/Fn.h"

namespace vt {

class WidgetSound {
public:
    static constexpr const char* TYPE_BUTTON_CLICK = "ButtonClick";
    // Plays a sound by its id through the installed player.
    static void playId(const std::string& id) {
        if (player()) player()(id);
    }
    static Fn<void(const std::string&)>& player() {
        static Fn<void(const std::string&)> p;
        return p;
    }
};

}  // namespace vt
