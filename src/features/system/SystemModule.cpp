#include "features/system/SystemModule.h"

#include "app/ui/UIMain.h"
#include "core/net/NetMessageHelper.h"
#include "features/system/ISystemPanel.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/wire/UserMessages.h"

namespace vt {

void SystemModule::initNetwork() {
    registerMessageClass<CUserOptionRequest>(CUserOptionRequest::MSG_NUM);
    // Its answer carries nothing and is not waited for: no handler.
    registerMessageClass<SUserOptionResponse>(SUserOptionResponse::MSG_NUM);
}

void SystemModule::showPanel() {
    auto panel = UIMain::instance()->showPanel(PANEL_SYSTEM, true);
    auto user = UserManager::instance().user;
    if (auto* screen = dynamic_cast<ISystemPanel*>(panel.get()); screen && user)
        screen->setSwitches(user->option->musicEnabled(), user->option->soundEnabled(), user->option->storyPlay());
}

void SystemModule::showLanguagePanel() { UIMain::instance()->showPanel(PANEL_LANGUAGE, true); }

void SystemModule::switchMusic(bool on) { switchOption(&UserOption::setMusicEnabled, on); }
void SystemModule::switchSound(bool on) { switchOption(&UserOption::setSoundEnabled, on); }
void SystemModule::switchStoryPlay(bool on) { switchOption(&UserOption::setStoryPlay, on); }

void SystemModule::switchOption(void (UserOption::*set)(bool), bool on) {
    auto user = UserManager::instance().user;
    if (!user) return;
    (user->option.get()->*set)(on);
    auto msg = std::make_shared<CUserOptionRequest>();
    msg->option = user->option->readMsg();
    NetMessageHelper::sendMsg(msg);
}

}  // namespace vt
