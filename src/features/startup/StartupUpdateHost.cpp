/*
 * Passes the update check's requests on to the application's singletons; the class holds no state
 * of its own. The confirm has two routes: the installed StartupConfirmLink is tried first, and
 * ClassicNotice stands in when the link answers false.
 */
#include "features/startup/StartupUpdateHost.h"

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "app/ui/ClassicNotice.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "frame/LoginRoadLink.h"
#include "platform/overlay/Event.h"
#include "platform/runtime/Browser.h"

namespace vt {

// Nothing records which route showed the confirm, so both are closed.
void StartupUpdateHost::hideConfirm() {
    StartupConfirmLink::get().hide2dConfirm();
    ClassicNotice::hide();
}

std::optional<CdnInfo> StartupUpdateHost::cdnData() {
    return LoginRoadLink::get().cdnData(Constant::CLIENT_CURRENT_PLATFORM);
}

std::string StartupUpdateHost::platformKey() { return Constant::CLIENT_CURRENT_PLATFORM; }

void StartupUpdateHost::showLoading(int32_t delayMs) { UIMain::instance()->showLoading(nullptr, delayMs); }

void StartupUpdateHost::hideLoading() { UIMain::instance()->hideLoading(); }

void StartupUpdateHost::show2dConfirm(const std::string& text, const std::string& confirmLabel,
                                      std::function<void()> onConfirm) {
    // onConfirm is copied here, not moved, because the notice below still needs it when the link
    // answers false.
    if (StartupConfirmLink::get().show2dConfirm(text, confirmLabel, onConfirm)) return;
    // Until the shared screens' classic confirm is installed: the frame's notice, whose press confirms.
    auto holder = ClassicNotice::show(confirmLabel.empty() ? text : text + "\n\n" + confirmLabel);
    // Calling an empty std::function throws, so without a callback no listener is added. The
    // listener holds its own copy, which outlives this call.
    if (holder && onConfirm) {
        holder->addEventListener(overlay::Event::MOUSE_UP, overlay::Listener([onConfirm](overlay::Event&) { onConfirm(); }));
    }
}

void StartupUpdateHost::setRootTouchable(bool touchable) {
    if (auto* inst = GpuMain::gpuInst()) inst->stage().setTouchable(touchable);
}

void StartupUpdateHost::clearLoginStarted() { LoginRoadLink::get().clearLoginStarted(); }

std::string StartupUpdateHost::text(const std::string& key) { return StringTableManager::instance().getValue(key); }

bool StartupUpdateHost::openUrl(const std::string& url) { return runtime::Browser::open(url); }


}  // namespace vt
