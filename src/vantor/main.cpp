// The game-logic module started by itself: opens the display (a window where a display exists, headless
// otherwise) and runs the frame loop until the window is closed or the program is interrupted.
#include <csignal>
#include <exception>

#include "app/GpuMain.h"
#include "features/startup/LogoModule.h"
#include "features/system/DebugMessagePanel.h"
#include "platform/runtime/Allocator.h"
#include "platform/runtime/Console.h"
#include "features/startup/StartupUpdateHost.h"
#include "screens/Panel2dConfirm.h"
#include "screens/SharedScreens.h"
#include "vantor/Program.h"
#include "widgets/UIWidgetKit.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }
}  // namespace

int main(int, char** argv) {
    vt::runtime::tuneAllocator(argv);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    vt::runtime::Threads::markMainThread();
    vt::runtime::Console::write("vantor: starting");
    // The layered-widget builders of the display framework make their buttons, tabs and switches through it.
    vt::UIWidgetKit::install();
    vt::SharedScreens::install();
    // The update check's dialogs are the shared screens' classic-overlay confirm.
    vt::StartupUpdateHost::setConfirm([](const std::string& text, const std::string& label, std::function<void()> onConfirm) {
        vt::Fn<void()> confirm;
        if (onConfirm) confirm = vt::Fn<void()>([onConfirm] { onConfirm(); });
        vt::Panel2dConfirm::instance().show2dConfirm(text, label, "", confirm);
    });
    vt::StartupUpdateHost::setHideConfirm([] { vt::Panel2dConfirm::instance().hide2dConfirm(); });
    int64_t frames = 0;
    try {
        // The splash hands over to the start-up flow.
        vt::GpuMain::setHandOver([] { vt::LogoModule::instance()->showPanelLogo(); });
        vt::GpuMain::setDebugOverlay(vt::DebugMessagePanel::instance());
        vt::Program program;
        vt::runtime::Console::write(std::string("vantor: display ") +
                                    (program.engine().context().headless() ? "headless" : "in a window") + " (" +
                                    program.engine().context().rendererName() + ")");
        program.engine().stage().addFrameListener([&frames] { ++frames; });
        program.run([] { return !g_stop; });
    } catch (const std::exception& e) {
        vt::runtime::Console::write(std::string("vantor: display failed: ") + e.what());
        return 1;
    }
    vt::runtime::Console::write("vantor: stopped after " + std::to_string(frames) + " frames");
    return 0;
}
