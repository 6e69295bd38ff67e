/*
 * Passes music and sound switches on to the screens link, then stores the new value in the option.
 */
#include "model/UserOption.h"

#include "model/ModelLinks.h"

namespace vt {

void UserOption::setMusicEnabled(bool v) {
    ModelLinks::screens().changeMusicSystemSetting(v);
    musicEnabled_ = v;
}

void UserOption::setSoundEnabled(bool v) {
    ModelLinks::screens().changeSoundSystemSetting(v);
    soundEnabled_ = v;
}

}  // namespace vt
