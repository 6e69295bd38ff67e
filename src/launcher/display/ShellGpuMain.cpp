#include "launcher/display/ShellGpuMain.h"

#include <cstdlib>

#include "core/base/CoreConstant.h"
#include "core/base/Utility.h"
#include "core/res/ResManager.h"
#include "display/core/TextureFolders.h"
#include "launcher/core/ShellConstant.h"
#include "launcher/core/ShellCoreConstant.h"
#include "launcher/display/ShellDebugMessagePanel.h"
#include "launcher/platform/AnalyticsManager.h"
#include "launcher/platform/ShellRuntime.h"
#include "platform/gpu/Event.h"
#include "platform/gpu/TouchEvent.h"
#include "platform/overlay/BitmapData.h"

namespace vt {

namespace {
constexpr const char* kClass = "vt.updater.shell.ShellGpuMain";
}

ShellGpuMain::ShellGpuMain(gpu::Stage& stage, overlay::Stage* classic, ShellOptions options)
    : stage_(stage), classic_(classic), options_(std::move(options)), layer0_(gpu::Sprite::create()) {
    ShellConstant::APP_NAME = Utility::readAppName();
    ShellGlobalTimer::instance().initialize(&stage_);
    resolutionDefault_.calculateResolution(stage_.fullScreenWidth(), stage_.fullScreenHeight());
    resolutionUI_.calculateResolution(stage_.fullScreenWidth(), stage_.fullScreenHeight());
    stage_.addFrameListener(Fn<void()>(this, &ShellGpuMain::onFrame));
    // Android: the back key does nothing while the launcher runs; a restored GPU context is only logged.
    if (Utility::isAndroid()) {
        android_ = true;
        stage_.addEventListener(gpu::KeyboardEvent::KEY_DOWN, gpu::Listener(this, &ShellGpuMain::onKeyDown));
        stage_.addEventListener(gpu::Event::CONTEXT3D_CREATE, gpu::Listener(this, &ShellGpuMain::onContextCreate));
    }
    // Everything of the launcher's GPU display hangs under layer0, which thus carries the root's opacity of
    // 0.999999: never quite opaque, as the module's display root too.
    layer0_->setAlpha(0.999999);
    stage_.addChild(layer0_);
    // The development overlay shows only in development mode.
    if (ShellDebugMessagePanel::instance().isEnabled() && classic_) {
        // At the UI resolution's scale, like the progress screen under it.
        const auto& overlay = ShellDebugMessagePanel::instance().display();
        overlay->setScaleX(resolutionUI_.virtualScale());
        overlay->setScaleY(resolutionUI_.virtualScale());
        classic_->addChild(overlay);
    }
    if (ShellCoreConstant::DEVELOPMENT_MODE && options_.engine) options_.engine->setShowStats(true);
    // Once more, with no key: nothing happens when the SDK runs already.
    AnalyticsManager::instance()->init();
    stage_.addEventListener(gpu::TouchEvent::TOUCH, gpu::Listener(this, &ShellGpuMain::onTouch));
    startSplash();
}

ShellGpuMain::~ShellGpuMain() {
    alive_.reset();
    // The launcher's scheduler was attached to this stage here: it leaves it before the stage can go (the
    // program closes its display before it hands over to the module).
    Shell::instance().leaveStage();
    stage_.removeEventListener(gpu::TouchEvent::TOUCH, gpu::Listener(this, &ShellGpuMain::onTouch));
    if (android_) {
        stage_.removeEventListener(gpu::KeyboardEvent::KEY_DOWN, gpu::Listener(this, &ShellGpuMain::onKeyDown));
        stage_.removeEventListener(gpu::Event::CONTEXT3D_CREATE, gpu::Listener(this, &ShellGpuMain::onContextCreate));
    }
    stage_.removeFrameListener(Fn<void()>(this, &ShellGpuMain::onFrame));
    if (splashHolder_ && splashHolder_->parent()) splashHolder_->parent()->removeChild(splashHolder_.get());
    if (layer0_->parent()) layer0_->parent()->removeChild(layer0_.get());
}

void ShellGpuMain::decodeAhead() {
    auto& res = ResManager::instance();
    res.decodeAhead(SPLASH_PATH);
    // The progress screen's sheets, named as its folder's load names them: that load comes right before the
    // update check starts.
    const std::string folder = ShellInit::ATLAS_FOLDER;
    for (const auto& [name, ref] : Utility::readAllSubFiles(folder, true))
        if (!ref.directory && TextureFolders::isTextureFile(name)) res.decodeAhead(folder + "/" + name);
}

void ShellGpuMain::startSplash() {
    auto next = [this] {
        splashStep_ =
            ShellGlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &ShellGpuMain::startShell), 1);
    };
    if (!ResManager::instance().checkRes(SPLASH_PATH)) return next();
    std::weak_ptr<bool> alive = alive_;
    auto view = ResManager::instance().getDisplayRes(
        SPLASH_PATH,
        [this, alive](const ImageViewPtr& v, const amf::Value&) {
            if (!alive.lock()) return;
            if (!v || !v->hasPixels()) {
                splashStep_ = ShellGlobalTimer::instance().addOwnedDelayedCallback(
                    TimerFn(this, &ShellGpuMain::startShell), 1);
                return;
            }
            onSplashLoaded(*v->bitmap);
        },
        amf::Null{}, true);
    if (!view) next();
}

void ShellGpuMain::onSplashLoaded(image::Bitmap bitmap) {
    auto bmp = std::make_shared<overlay::Bitmap>(std::make_shared<overlay::BitmapData>(std::move(bitmap)));
    bmp->smoothing = true;
    double pw = bmp->bitmapData()->width(), ph = bmp->bitmapData()->height();
    if (ph > pw) {
        // A portrait picture on the landscape screen is turned, then moved down into the screen.
        bmp->setRotation(-90);
        std::swap(pw, ph);
        bmp->setY(pw > 0 ? bmp->bitmapData()->width() : 0);
    }
    splashHolder_ = std::make_shared<overlay::Sprite>();
    splashHolder_->addChild(bmp);
    const double W = stage_.fullScreenWidth(), H = stage_.fullScreenHeight();
    const double sx = pw > 0 ? W / pw : 1, sy = ph > 0 ? H / ph : 1;
    const double s = std::max(sx, sy);  // covers the screen
    splashHolder_->setScale(s);
    splashHolder_->setX((W - pw * s) / 2);
    splashHolder_->setY((H - ph * s) / 2);
    if (classic_) classic_->addChild(splashHolder_);
    splashStep_ = ShellGlobalTimer::instance().addOwnedWaitCallback(TimerFn(this, &ShellGpuMain::onSplashTimer), SPLASH_MS);
}

void ShellGpuMain::onSplashTimer(const amf::Value&) {
    if (splashHolder_ && splashHolder_->parent()) splashHolder_->parent()->removeChild(splashHolder_.get());
    splashHolder_.reset();
    ResManager::instance().unloadRes(SPLASH_PATH, true);
    splashStep_ = ShellGlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &ShellGpuMain::startShell), 1);
}

void ShellGpuMain::startShell(const amf::Value&) {
    if (started_) return;
    started_ = true;
    Utility::debug(kClass, "主程序初始化完毕，进入游戏！");
    ShellOptions o = options_;
    std::weak_ptr<bool> alive = alive_;
    o.makeView = [this, alive]() -> std::unique_ptr<ShellProgressView> {
        if (!alive.lock()) return nullptr;
        // In the UI resolution's scene, scaled to the screen.
        auto view = std::make_unique<ShellInit>(*layer0_, classic_, static_cast<int>(resolutionUI_.sceneWidth()),
                                                static_cast<int>(resolutionUI_.sceneHeight()),
                                                resolutionUI_.virtualScale());
        return view;
    };
    Shell::instance().start(&stage_, std::move(o));
}

void ShellGpuMain::onFrame() { ShellRuntime::tick(); }

void ShellGpuMain::onKeyDown(gpu::Event& e) {
    auto* key = e.as<gpu::KeyboardEvent>();
    if (key && key->keyCode() == gpu::KeyboardEvent::BACK) key->preventDefault();
}

void ShellGpuMain::onContextCreate(gpu::Event&) { Utility::debug(kClass, "3DContext丢失了！"); }

// The updater owns its screen and frees it when it goes: asked of it each time, never kept.
ShellInit* ShellGpuMain::progress() const { return dynamic_cast<ShellInit*>(Shell::instance().view()); }

void ShellGpuMain::onTouch(gpu::Event&) {
    if (Shell::instance().state() != Shell::State::Failed) return;
    if (auto* p = progress()) p->onTouch();
}

// --- entry

std::string TalvVantor::systemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s(v);
        s = s.substr(0, s.find_first_of(".@"));
        for (auto& c : s)
            if (c == '_') c = '-';
        return s;
    }
    return "en";
}

TalvVantor::TalvVantor(gpu::Stage& stage, overlay::Stage* classic, ShellOptions options,
                       const std::string& systemLanguage)
    : stage_(stage), classic_(classic), options_(std::move(options)) {
    ShellCoreConstant::fps = static_cast<int32_t>(stage_.frameRate());
    ShellCoreConstant::DEVELOPMENT_MODE = options_.development;
    // The launcher's copy of the framework logs by its own switch.
    CoreConstant::DEVELOPMENT_MODE = ShellCoreConstant::DEVELOPMENT_MODE;
    ShellConstant::applyEntrySettings(systemLanguage);
    // The platform layer the game makes by name is part of the launcher from here on.
    definePlatformClasses();
    // This build runs where the Android build would: the SDK starts with neither key nor channel there, with
    // both elsewhere.
    if (Utility::isAndroid()) AnalyticsManager::instance()->init();
    else AnalyticsManager::instance()->init(true, AnalyticsManager::APP_KEY, AnalyticsManager::CHANNEL);
    stage_.addFrameListener(Fn<void()>(this, &TalvVantor::onFrame));
    stage_.addEventListener(gpu::Event::RESIZE, gpu::Listener(this, &TalvVantor::onResize));
    listening_ = true;
}

TalvVantor::~TalvVantor() {
    if (listening_) {
        stage_.removeFrameListener(Fn<void()>(this, &TalvVantor::onFrame));
        stage_.removeEventListener(gpu::Event::RESIZE, gpu::Listener(this, &TalvVantor::onResize));
    }
}

void TalvVantor::onFrame() {
    if (counter_ == 0) {
        stage_.removeFrameListener(Fn<void()>(this, &TalvVantor::onFrame));
        stage_.removeEventListener(gpu::Event::RESIZE, gpu::Listener(this, &TalvVantor::onResize));
        listening_ = false;
        gpuMain_ = std::make_unique<ShellGpuMain>(stage_, classic_, options_);
    }
    --counter_;
}

void TalvVantor::onResize(gpu::Event& e) {
    counter_ = 1;
    if (auto* r = dynamic_cast<gpu::ResizeEvent*>(&e)) stage_.setFullScreenSize(r->width(), r->height());
}

}  // namespace vt
