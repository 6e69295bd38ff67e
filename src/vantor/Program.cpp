#include "vantor/Program.h"

#include <exception>

#include "app/main/GameMain.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "features/startup/LogoModule.h"
#include "frame/ConfirmModule.h"
#include "platform/gpu/GpuError.h"
#include "platform/runtime/Console.h"
#include "vantor/ModuleTable.h"

namespace vt {

Program::Program(const ProgramOptions& options) {
    // The module table first: it installs the login's answers, which name the cover's folder.
    GameMain::setModuleOrder(moduleTable());
    // The first pictures decode on other threads while the display and its GL driver start.
    LogoModule::decodeStartupImagesAhead();
    gpu::ContextOptions c;
    c.width = options.width;
    c.height = options.height;
    c.headless = options.headless;
    // The window and GL driver are made after the entry's first frame, while it waits for a frame without a
    // change of size anyway.
    c.deferred = true;
    engine_ = std::make_unique<gpu::Engine>(options.width, options.height, c);
    overlay_ = std::make_unique<overlay::GpuOverlay>(*engine_, options.watchWindow);
    // The back key's exit question is the confirm module's dialog on the logout layer.
    struct ExitQuestion : GpuMainExitLink {
        bool showExitConfirm(const std::string& text, std::function<void()> ok, std::function<void()> cancel) override {
            ConfirmModule::instance()->showLogoutPanel(
                text, ConfirmModule::ConfirmFn([ok](const amf::Value&) { if (ok) ok(); }),
                ConfirmModule::ConfirmFn([cancel](const amf::Value&) { if (cancel) cancel(); }));
            return true;
        }
        void hideExitConfirm() override { ConfirmModule::instance()->hidePanel(); }
    };
    GpuMainExitLink::install(std::make_shared<ExitQuestion>());
    entry_ = std::make_unique<Vantor>(engine_->stage(), &overlay_->stage(), engine_.get());
    entry_->addedToStage();
}

Program::~Program() {
    engine_->stage().dispatchEventWith(GpuMain::EXITING);
    entry_.reset();
    GpuMain::shutdown();
    overlay_.reset();
    engine_.reset();
}

void Program::step(double passedSeconds) {
    Vantor::runGuarded([&] {
        engine_->pumpEvents();
        engine_->nextFrame(passedSeconds);
    });
    // As in the frame loop: the display opens after the first frame; a display that cannot open is no frame
    // error but the end of the program.
    engine_->openDisplay();
}

void Program::run(const std::function<bool()>& keepGoing) {
    // A frame that throws is reported by the entry's hook and the loop starts again with the next frame.
    bool done = false;
    const auto frame = [&] {
        reportPanel();
        return !keepGoing || keepGoing();
    };
    while (!done) Vantor::runGuarded([&] {
        engine_->run(frame);
        done = true;
    });
    if (!engine_->openError().empty()) throw gpu::GpuError(engine_->openError());
}

void Program::reportPanel() {
    // Asked for before the entry made it, the UI root would be made here.
    if (!UIMain::exists()) return;
    const auto& ui = UIMain::instance();
    if (ui->curPanel() == reportedPanel_) return;
    reportedPanel_ = ui->curPanel();
    runtime::Console::write("vantor: panel " + reportedPanel_.value_or("none"));
}

}  // namespace vt
