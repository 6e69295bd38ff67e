/*
 * Delays the start of the game until the stage has gone a set number of frames without a resize,
 * then builds and starts one GpuInstance. The constructor begins the frame count, addedToStage
 * adds the resize listener that restarts it, and onFrame counts down and calls start() once.
 * Beside this, runGuarded runs work for callers and turns what it throws into a report, as long as
 * the process-wide flag set by the constructor is on.
 */
#include "app/main/Vantor.h"

#include "app/ui/GpuInstance.h"
#include "app/ui/GpuMain.h"
#include "core/base/CoreConstant.h"
#include "core/base/Utility.h"
#include "platform/runtime/Files.h"

namespace vt {

Vantor::Vantor(gpu::Stage& stage, overlay::Stage* classicOverlay, gpu::Engine* engine)
    : stage_(stage), overlay_(classicOverlay), engine_(engine) {
    Utility::debug(this, "逻辑模块入口已创建");
    addUncaughtErrorListener();
    stage_.addFrameListener(Fn<void()>(this, &Vantor::onFrame));
    listening_ = true;
}

Vantor::~Vantor() {
    // Both listeners hold a bare pointer to this object, so they have to leave the stage, which
    // may outlive it. They are named by the same object and method as when they were added.
    stage_.removeFrameListener(Fn<void()>(this, &Vantor::onFrame));
    stage_.removeEventListener(gpu::Event::RESIZE, gpu::Listener(this, &Vantor::onResize));
}

namespace {
bool& hookInstalled() {
    static bool installed = false;
    return installed;
}
}  // namespace

void Vantor::addUncaughtErrorListener() { hookInstalled() = true; }

bool Vantor::uncaughtErrorListenerInstalled() { return hookInstalled(); }

void Vantor::resetForTests() { hookInstalled() = false; }

void Vantor::runGuarded(const std::function<void()>& work) {
    // With the flag off, exceptions pass through to the caller unchanged.
    if (!hookInstalled()) {
        work();
        return;
    }
    try {
        work();
    } catch (const std::exception& e) {
        reportUncaught(e);
    } catch (const std::string& s) {
        reportUncaught(s);
    } catch (const char* s) {
        // A thrown null pointer is replaced by text, because building a std::string from null is
        // undefined.
        reportUncaught(std::string(s ? s : "null"));
    } catch (...) {
        reportUncaught(std::string("unknown error"));
    }
}

void Vantor::reportUncaught(const std::exception& e) { Utility::error(std::string("vt::Vantor"), e.what()); }

void Vantor::reportUncaught(const std::string& thrown) {
    // Thrown text goes to the debug overlay when there is one and to the log otherwise; the
    // std::exception overload writes to the log in either case.
    if (auto* dbg = GpuMain::debugOverlay()) dbg->addErrorText(thrown);
    else Utility::error(std::string("vt::Vantor"), thrown);
}

void Vantor::addedToStage() {
    Utility::debug(this, "stage: " + std::to_string(stage_.stageWidth()) + "x" + std::to_string(stage_.stageHeight()) +
                             " fullScreen: " + std::to_string(stage_.fullScreenWidth()) + "x" +
                             std::to_string(stage_.fullScreenHeight()));
    stage_.addEventListener(gpu::Event::RESIZE, gpu::Listener(this, &Vantor::onResize));
    // The cast drops the fraction, so a rate of 59.94 is kept as 59.
    CoreConstant::fps = static_cast<int>(stage_.frameRate());
}

void Vantor::onResize(gpu::Event&) {
    // Every resize starts the wait again. With a maximum of N, the next N frames count down to 0
    // and the one after them starts the game.
    framesBeforeStart_ = MAX_FRAMES_BEFORE_START;
    // A full-screen size that is not yet known (0) leaves the stage size as it is.
    if (stage_.fullScreenWidth() > 0 && stage_.fullScreenHeight() > 0) {
        stage_.setStageWidth(stage_.fullScreenWidth());
        stage_.setStageHeight(stage_.fullScreenHeight());
    }
    Utility::debug(this, "resize: " + std::to_string(stage_.stageWidth()) + "x" + std::to_string(stage_.stageHeight()));
}

void Vantor::onFrame() {
    if (!listening_) return;
    if (framesBeforeStart_ == 0) {
        // Cleared before start() so that a nested frame, or a later one after start() has thrown,
        // returns at the check above and does not start a second time.
        listening_ = false;
        stage_.removeEventListener(gpu::Event::RESIZE, gpu::Listener(this, &Vantor::onResize));
        start();
        // Off the frame list after the call: removing ourselves while the list runs is safe (it runs a copy).
        stage_.removeFrameListener(Fn<void()>(this, &Vantor::onFrame));
        return;
    }
    --framesBeforeStart_;
}

void Vantor::start() {
    Utility::debug(this, "应用程序文件夹：" + runtime::Folders::installDir());
    Utility::debug(this, "下载数据文件夹：" + runtime::Folders::storageDir());
    // The old instance is disposed before the new one is made on the same stage.
    if (auto* running = GpuMain::gpuInst()) running->dispose();
    auto inst = std::make_shared<GpuInstance>(stage_, overlay_, engine_);
    // Registered before inst->start(), so code that runs during the start finds the new instance
    // through GpuMain.
    GpuMain::setGpuInst(inst);
    inst->start();
    // Reached only when the start did not throw.
    started_ = true;
}

}  // namespace vt
