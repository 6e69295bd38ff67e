#pragma once
// The launcher's display root and its entry.
//   TalvVantor   fixes the platform key, the language and the UI folders, then waits for one frame without a
//                resize (the display starts at the second frame after construction or after the last resize)
//                and starts ShellGpuMain.
//   ShellGpuMain stores the application name, attaches the launcher scheduler to the stage, calculates the
//                default (shrink) and UI (expand) resolutions of the 1280 x 720 design, adds layer0, shows
//                "swfs/splash.png" (storage, else install) over the screen for 1200 ms on the classic overlay,
//                and at the next frame starts the updater (Shell) with its progress screen on layer0. A missing
//                or unreadable splash starts the updater at the next frame.
#include <memory>
#include <string>

#include "launcher/core/Shell.h"
#include "launcher/core/ShellGlobalTimer.h"
#include "launcher/display/ShellInit.h"
#include "launcher/display/ShellResolutionTranslator.h"
#include "platform/gpu/Engine.h"
#include "platform/gpu/Sprite.h"
#include "platform/overlay/Bitmap.h"
#include "platform/overlay/Sprite.h"
#include "platform/overlay/Stage.h"

namespace vt {

class ShellGpuMain {
public:
    static constexpr const char* SPLASH_PATH = "swfs/splash.png";
    static constexpr int32_t SPLASH_MS = 1200;

    ShellGpuMain(gpu::Stage& stage, overlay::Stage* classic, ShellOptions options);
    ~ShellGpuMain();

    // Starts decoding the splash and the progress screen's sheets on other threads, for this root and the
    // progress screen to take when they load them (the program calls it before its display starts).
    static void decodeAhead();

    const std::shared_ptr<gpu::Sprite>& layer0() const { return layer0_; }
    // Both calculated once, at construction, from the stage's full-screen size.
    const ShellResolutionTranslator& resolutionDefault() const { return resolutionDefault_; }
    const ShellResolutionTranslator& resolutionUI() const { return resolutionUI_; }
    ShellInit* progress() const;
    bool splashShown() const { return splashHolder_ != nullptr; }
    bool updaterStarted() const { return started_; }

private:
    void startSplash();
    void onSplashLoaded(image::Bitmap bitmap);
    void onSplashTimer(const amf::Value&);
    void startShell(const amf::Value&);
    void onTouch(gpu::Event&);
    void onFrame();
    void onKeyDown(gpu::Event& e);
    void onContextCreate(gpu::Event&);

    gpu::Stage& stage_;
    overlay::Stage* classic_;
    ShellOptions options_;
    std::shared_ptr<gpu::Sprite> layer0_;
    ShellResolutionTranslator resolutionDefault_{ShellResolutionTranslator::TRANSLATE_TYPE_SHRINK};
    ShellResolutionTranslator resolutionUI_{ShellResolutionTranslator::TRANSLATE_TYPE_EXPAND};
    std::shared_ptr<overlay::Sprite> splashHolder_;
    TimerHandle splashStep_;
    bool started_ = false;
    bool android_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class TalvVantor {
public:
    TalvVantor(gpu::Stage& stage, overlay::Stage* classic, ShellOptions options, const std::string& systemLanguage);
    ~TalvVantor();

    int32_t frameCounter() const { return counter_; }
    ShellGpuMain* gpuMain() const { return gpuMain_.get(); }
    // The system language code from the locale environment ("zh_CN.UTF-8" -> "zh-CN"); "en" without one.
    static std::string systemLanguage();

private:
    void onFrame();
    void onResize(gpu::Event& e);

    gpu::Stage& stage_;
    overlay::Stage* classic_;
    ShellOptions options_;
    int32_t counter_ = 1;
    bool listening_ = false;
    std::unique_ptr<ShellGpuMain> gpuMain_;
};

}  // namespace vt
