#pragma once
// The click sound of buttons and switches ("ButtonClick"), played through the sound manager; tests install a
// recording player in its place.
#include <string>

#include "app/sound/SoundManager.h"
#include "platform/runtime/Fn.h"

namespace vt {

class WidgetSound {
public:
    static constexpr const char* TYPE_BUTTON_CLICK = SoundManager::TYPE_BUTTON_CLICK;
    static void playId(const std::string& id) {
        if (player()) player()(id);
        else SoundManager::instance().playId(id);
    }
    // Replaces the sound manager (null restores it).
    static Fn<void(const std::string&)>& player() {
        static Fn<void(const std::string&)> p;
        return p;
    }
};

}  // namespace vt
