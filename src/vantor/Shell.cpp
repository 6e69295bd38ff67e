#include "vantor/Shell.h"

#include <functional>
#include <memory>
#include <string>

#include "app/ui/GpuMain.h"
#include "features/startup/LogoStartFlow.h"
#include "features/startup/StartupUpdateHost.h"
#include "features/system/DebugMessagePanel.h"
#include "screens/base/SharedScreens.h"
#include "screens/confirm/Panel2dConfirm.h"
#include "widgets/buttons/UIWidgetKit.h"

namespace vt {

void installShell() {
    // The layered-widget builders of the display framework make their buttons, tabs and switches through it.
    UIWidgetKit::install();
    SharedScreens::install();
    // The update check's dialogs are the shared screens' classic-overlay confirm.
    struct ClassicConfirm : StartupConfirmLink {
        bool show2dConfirm(const std::string& text, const std::string& label,
                           std::function<void()> onConfirm) override {
            Fn<void()> confirm;
            if (onConfirm) confirm = Fn<void()>([onConfirm] { onConfirm(); });
            Panel2dConfirm::instance().show2dConfirm(text, label, "", confirm);
            return true;
        }
        void hide2dConfirm() override { Panel2dConfirm::instance().hide2dConfirm(); }
    };
    StartupConfirmLink::install(std::make_shared<ClassicConfirm>());
    // The splash hands over to the start-up flow.
    GpuMainStartLink::install(std::make_shared<LogoStartFlow>());
    GpuMain::setDebugOverlay(DebugMessagePanel::instance());
}

}  // namespace vt
