#pragma once
// The root of the game's GPU display. Its construction applies the stored language, attaches the scheduler
// to the stage's frames, computes the two resolution rules, stacks the layers (layer0 battle, layerUIBg home
// background and UI scenes, layer1 start-up animations, then the UI root; layer2d on the classic overlay above
// them all), starts the analytics facade, sets the feature modules up (GameMain.initModules), shows the splash
// picture for 1200 ms and then hands over to the start-up flow (GpuMainStartLink, which is
// LogoModule.showPanelLogo). It owns the back key (key code 16777238: Escape and the keyboard's back key)
// and its exit question.
//
// The statics outlive the root: the instance, the translators and the layers are read by the whole game.
#include <functional>
#include <memory>
#include <string>

#include "app/base/ResolutionTranslator.h"
#include "app/ui/GpuInstance.h"
#include "app/ui/IDebugOverlay.h"
#include "core/base/Installed.h"
#include "core/events/GlobalTimer.h"
#include "platform/amf/Value.h"
#include "platform/gpu/Event.h"
#include "platform/gpu/Sprite.h"
#include "platform/overlay/Bitmap.h"
#include "platform/overlay/Sprite.h"

namespace vt {

// Where the splash hands over: the start-up flow, installed by the program's shell; until then nothing starts.
class GpuMainStartLink : public Installed<GpuMainStartLink> {
public:
    virtual void handOver() {}
};

// The back key's exit question (ConfirmModule.showLogoutPanel / hidePanel), installed by the program, and how
// the application quits (the engine's quit by default).
class GpuMainExitLink : public Installed<GpuMainExitLink> {
public:
    // False when no question can be shown (nothing installed).
    virtual bool showExitConfirm(const std::string& text, std::function<void()> ok, std::function<void()> cancel) {
        (void)text, (void)ok, (void)cancel;
        return false;
    }
    virtual void hideExitConfirm() {}
    virtual void quit();
};

class GpuMain : public gpu::Sprite {
public:
    // Raised on the stage when the application is about to exit.
    static constexpr const char* EXITING = "exiting";
    static constexpr const char* SPLASH_PATH = "swfs/splash.png";
    static constexpr int32_t SPLASH_MS = 1200;

    // --- statics
    static GpuInstance* gpuInst();
    static void setGpuInst(std::shared_ptr<GpuInstance> inst);
    static ResolutionTranslator& resolutionDefault();
    static ResolutionTranslator& resolutionUI();
    static const std::shared_ptr<gpu::Sprite>& layer0();
    static const std::shared_ptr<gpu::Sprite>& layerUIBg();
    static const std::shared_ptr<gpu::Sprite>& layer1();
    static const std::shared_ptr<overlay::Sprite>& layer2d();
    static bool borderMode() { return false; }

    static void setDebugOverlay(std::shared_ptr<IDebugOverlay> overlay);
    static IDebugOverlay* debugOverlay();
    // Ends the application the way a confirmed exit does (the exiting event, then the quit).
    static void quitApplication();

    // Builds the root on the running instance's stage (gpuInst must be set).
    static std::shared_ptr<GpuMain> create();
    ~GpuMain() override;

    // Whether the game's own exit question is showing (it lies on the UI root's logout layer).
    bool existPanelShowed() const;
    // The back-key handling (also reachable for tests that raise the key on the stage).
    void onKeyDown(gpu::Event& e);
    // Reports the process end (the exiting event, raised here or by the system).
    void onExiting(gpu::Event& e);
    // Whether the hand-over to the start-up flow has happened.
    bool started() const { return started_; }
    // The splash holder while it shows.
    const std::shared_ptr<overlay::Sprite>& splash() const { return splashHolder_; }

    void dispose() override;

    // The end of the program: the running display and the UI root are disposed while the GPU context lives.
    static void shutdown();
    // Tests: statics back to their start (layers emptied and made anew, translators reset, the start and exit
    // links back to their defaults).
    static void resetForTests();

private:
    GpuMain() = default;
    void construct();
    void startSplash();
    void onSplashLoaded();
    void onSplashTimer(const amf::Value&);
    void startGame(const amf::Value&);
    void onContextCreate(gpu::Event& e);
    void onExitOk();
    void onExitCancel();

    bool existPanelShowed_ = false;
    bool started_ = false;
    std::shared_ptr<overlay::Sprite> splashHolder_;
    std::shared_ptr<overlay::Bitmap> splashBitmap_;
    TimerHandle splashStep_;  // the splash's end, or the game's start on the next frame
};

}  // namespace vt
