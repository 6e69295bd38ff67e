/*
 * Plays the platform's part locally: init reports completion through a timer callback, exit clears
 * the login flag and returns false, and sharing or opening a browser only writes a debug line.
 */
#include "app/TalvLocalPlatformManager.h"

#include "core/GlobalTimer.h"
#include "core/Utility.h"

namespace vt {

void TalvLocalPlatformManager::init() {
    Utility::debug(this, "本地平台初始化");
    // Deferred, so a listener added just after init still receives the event.
    GlobalTimer::instance().addDelayedCallback(TimerFn(this, &TalvLocalPlatformManager::onInitFinished), 1);
}

TalvLocalPlatformManager::~TalvLocalPlatformManager() {
    // The pending callback points to this object and must not outlive it.
    GlobalTimer::instance().removeCallback(TimerFn(this, &TalvLocalPlatformManager::onInitFinished));
}

void TalvLocalPlatformManager::onInitFinished(const amf::Value&) { dispatch(EVENT_INIT_FINISHED); }

bool TalvLocalPlatformManager::exit() {
    logined_ = false;
    return false;
}

void TalvLocalPlatformManager::share(int32_t target, const std::string& name, const std::string&, const std::string&,
                                     const std::string&, const std::string&) {
    Utility::debug(this, "share: 本地平台不支持分享 target=" + std::to_string(target) + " name=" + name);
}

void TalvLocalPlatformManager::openBrowser(const std::string& url) {
    Utility::debug(this, "openBrowser: 本地平台不打开浏览器 url=" + url);
}

}  // namespace vt
