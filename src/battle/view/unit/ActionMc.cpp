/*
 * Keeps an action's sound in step with its clip: pause and resume pass the same soundFile name to
 * the sound manager, or skip it when the name is empty.
 */
#include "battle/view/unit/ActionMc.h"

#include "app/sound/SoundManager.h"

namespace vt {

std::string ActionMc::soundFile() const {
    if (!info || info->soundFx.empty() || !infoUnit) return "";
    return "hero/" + infoUnit->resId + "/" + info->soundFx;
}

void ActionMc::pause() {
    if (auto s = soundFile(); !s.empty()) SoundManager::instance().pauseFilename(s);
    MultiLayerMc::pause();
}

void ActionMc::resume() {
    if (auto s = soundFile(); !s.empty()) SoundManager::instance().resumeFilename(s);
    MultiLayerMc::resume();
}

void ActionMc::dispose() {
    // With these gone soundFile returns an empty string.
    info = nullptr;
    infoUnit = nullptr;
    if (shadow) shadow->dispose();
    shadow = nullptr;
    MultiLayerMc::dispose();
}

}  // namespace vt
