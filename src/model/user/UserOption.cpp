#include "model/user/UserOption.h"

#include "model/user/ModelLinks.h"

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
