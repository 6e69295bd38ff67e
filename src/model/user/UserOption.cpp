/*
 * Each setter informs UserScreensLink before storing, even for an unchanged value, so during that
 * call the getter still answers the old one.
 */
#include "model/user/UserOption.h"

#include "model/user/ModelLinks.h"

namespace vt {

void UserOption::setMusicEnabled(bool v) {
    UserScreensLink::get().changeMusicSystemSetting(v);
    musicEnabled_ = v;
}

void UserOption::setSoundEnabled(bool v) {
    UserScreensLink::get().changeSoundSystemSetting(v);
    soundEnabled_ = v;
}

}  // namespace vt
