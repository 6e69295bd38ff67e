#include "frame/FrameLinks.h"

#include "app/sound/SoundManager.h"
#include "app/ui/UIMain.h"
#include "core/events/GlobalTimer.h"
#include "frame/ConfirmModule.h"
#include "frame/FrameShareSource.h"
#include "frame/MainModule.h"
#include "screens/share/ShareManager.h"
#include "widgets/buttons/WidgetSound.h"

namespace vt {

void FrameScreensLink::refreshTop() { MainModule::instance()->refreshTop(); }

void FrameScreensLink::offerTopUp(const std::string& text) {
    ConfirmModule::instance()->showPanel(
        text, ConfirmModule::ConfirmFn([](const amf::Value&) {
            if (auto& fn = MainModule::hooks().showTopUp) fn();
        }),
        ConfirmModule::ConfirmFn([](const amf::Value&) {}));  // the player may also decline
}

void FrameScreensLink::afterFrames(int32_t frames, std::function<void()> fn) {
    if (!fn) return;
    GlobalTimer::instance().addDelayedCallback(TimerFn([fn](const amf::Value&) { fn(); }), frames);
}

std::optional<std::string> FrameScreensLink::curPanel() { return UIMain::instance()->curPanel(); }

void FrameScreensLink::playFile(const std::string& name) { SoundManager::instance().playFile(name); }

void FrameScreensLink::changeMusicSystemSetting(bool on) { SoundManager::instance().changeMusicSystemSetting(on); }

void FrameScreensLink::changeSoundSystemSetting(bool on) { SoundManager::instance().changeSoundSystemSetting(on); }

void FrameLinks::install() {
    ModelLinks::install(std::make_shared<FrameScreensLink>());
    ShareManager::instance().installSource(std::make_shared<FrameShareSource>());
    WidgetSound::player() =
        Fn<void(const std::string&)>([](const std::string& id) { SoundManager::instance().playId(id); });
}

}  // namespace vt
