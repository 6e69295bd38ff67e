#pragma once
// The click sound of buttons and switches ("ButtonClick"), played through the sound manager; tests install a
// recording player in its place.
#include <string>

#include "app/sound/SoundManager.h"
#include "core/base/Installed.h"

namespace vt {

class WidgetSound : public Installed<WidgetSound> {
public:
    static constexpr const char* TYPE_BUTTON_CLICK = SoundManager::TYPE_BUTTON_CLICK;
    static void playId(const std::string& id) { get().play(id); }
    virtual void play(const std::string& id) { SoundManager::instance().playId(id); }
};

}  // namespace vt
