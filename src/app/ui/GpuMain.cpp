#include "app/ui/GpuMain.h"

#include "app/base/Constant.h"
#include "app/base/UiConstant.h"
#include "app/main/AnalyticsMangerShell.h"
#include "app/main/BaseModule.h"
#include "app/main/GameMain.h"
#include "app/sound/SoundManager.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/base/CoreConstant.h"
#include "core/base/Properties.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "core/res/ResManager.h"
#include "platform/runtime/Screen.h"

#include <SDL.h>

namespace vt {

namespace {

struct Statics {
    std::shared_ptr<GpuInstance> inst;
    ResolutionTranslator resolutionDefault{ResolutionTranslator::TRANSLATE_TYPE_SHRINK, 1280, 720};
    ResolutionTranslator resolutionUI{ResolutionTranslator::TRANSLATE_TYPE_EXPAND, 1280, 720};
    std::shared_ptr<gpu::Sprite> layer0 = gpu::Sprite::create();
    std::shared_ptr<gpu::Sprite> layerUIBg = gpu::Sprite::create();
    std::shared_ptr<gpu::Sprite> layer1 = gpu::Sprite::create();
    std::shared_ptr<overlay::Sprite> layer2d = std::make_shared<overlay::Sprite>();
    std::shared_ptr<IDebugOverlay> debugOverlay;
};

Statics& statics() {
    static Statics s;
    return s;
}

// The screen's dots per inch as the display reports it (none headless: the runtime keeps its baseline).
double displayDpi(const gpu::Context& context) {
    float ddpi = 0;
    if (context.window() && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(context.window()), &ddpi, nullptr, nullptr) == 0)
        return ddpi;
    return 0;
}

}  // namespace

// --- statics

GpuInstance* GpuMain::gpuInst() { return statics().inst.get(); }
void GpuMain::setGpuInst(std::shared_ptr<GpuInstance> inst) { statics().inst = std::move(inst); }
ResolutionTranslator& GpuMain::resolutionDefault() { return statics().resolutionDefault; }
ResolutionTranslator& GpuMain::resolutionUI() { return statics().resolutionUI; }
const std::shared_ptr<gpu::Sprite>& GpuMain::layer0() { return statics().layer0; }
const std::shared_ptr<gpu::Sprite>& GpuMain::layerUIBg() { return statics().layerUIBg; }
const std::shared_ptr<gpu::Sprite>& GpuMain::layer1() { return statics().layer1; }
const std::shared_ptr<overlay::Sprite>& GpuMain::layer2d() { return statics().layer2d; }
void GpuMain::setDebugOverlay(std::shared_ptr<IDebugOverlay> o) { statics().debugOverlay = std::move(o); }
IDebugOverlay* GpuMain::debugOverlay() { return statics().debugOverlay.get(); }

void GpuMain::resetForTests() {
    auto& s = statics();
    if (s.inst) s.inst->dispose();
    s.inst.reset();
    if (auto* p = s.layer2d->parent()) p->removeChild(s.layer2d.get());
    s.layer0->removeFromParent();
    s.layerUIBg->removeFromParent();
    s.layer1->removeFromParent();
    s = Statics{};
    GpuMainStartLink::install(nullptr);
    GpuMainExitLink::install(nullptr);
}

void GpuMain::shutdown() {
    // The modules first, while the display and the UI root they let go of still stand: one left to the end of
    // the process would go with the statics, after singletons its destructor still reaches.
    BaseModule::resetForTests();
    resetForTests();
    UIMain::resetForTests();
    // The scheduler leaves the stage with the display (the stage goes with the engine after this).
    GlobalTimer::instance().resetForTests();
}

// --- construction

std::shared_ptr<GpuMain> GpuMain::create() {
    struct Made : GpuMain {};
    auto root = std::make_shared<Made>();
    root->construct();
    return root;
}

GpuMain::~GpuMain() = default;

void GpuMain::construct() {
    auto* inst = gpuInst();
    gpu::Stage& stage = inst->stage();

    // Language, UI folders, application name.
    amf::Value lang = Properties::instance().getProperty(Constant::PROPERTIES_KEY_LANGUE);
    if (lang.isString() && !lang.asString().empty()) Constant::CLIENT_CURRENT_LANGUAGE = lang.asString();
    Utility::debug(this, "current langue:" + Constant::CLIENT_CURRENT_LANGUAGE);
    UiConstant::setLanguageFolders(Constant::CLIENT_CURRENT_LANGUAGE);
    Constant::APP_NAME = Utility::readAppName();

    // Touch points, keep-awake and uncached HTTP are how the platform layers already work here: the display
    // turns mouse and fingers into touch points, SDL keeps the screen awake unless told otherwise, and the HTTP
    // layer keeps no response cache.
    // The scheduler runs on the stage's frames from now on.
    GlobalTimer::instance().initialize(&stage);
    // Sound: the music stops in the background and starts again on return; panels play their music.
    SoundManager::instance().listenTo(stage);
    struct PanelMusic : UIMediaLink {
        void playPanelId(const std::string& id) override { SoundManager::instance().playPanelId(id); }
        void playId(const std::string& id) override { SoundManager::instance().playId(id); }
    };
    UIMediaLink::install(std::make_shared<PanelMusic>());

    // Resolution rules.
    resolutionDefault() = ResolutionTranslator(ResolutionTranslator::TRANSLATE_TYPE_SHRINK, 1280, 720);
    resolutionDefault().calculateResolution();
    resolutionUI() = ResolutionTranslator(ResolutionTranslator::TRANSLATE_TYPE_EXPAND, 1280, 720);
    resolutionUI().calculateResolution();

    // The back key: our runtime raises it for Escape and the keyboard's back key on every platform.
    stage.addEventListener(gpu::KeyboardEvent::KEY_DOWN, gpu::Listener(this, &GpuMain::onKeyDown));
    stage.addEventListener(gpu::Event::CONTEXT3D_CREATE, gpu::Listener(this, &GpuMain::onContextCreate));
    if (Utility::isAndroid()) Utility::debug(this, "检测到目标平台为android设备");

    // The display layers under the UI root.
    setAlpha(0.999999);
    addChild(layer0());
    addChild(layerUIBg());
    addChild(layer1());

    // UI root and the classic overlay layer, both at the UI scale.
    const double scale = resolutionUI().virtualScale();
    layer2d()->setScaleX(scale);
    layer2d()->setScaleY(scale);
    if (auto* classic = inst->classicOverlay()) classic->addChild(layer2d());
    auto& ui = UIMain::instance();
    ui->setSize(resolutionUI().sceneWidth(), resolutionUI().sceneHeight());
    ui->setScaleX(scale);
    ui->setScaleY(scale);
    Constant::UIMAIN_HEIGHT = static_cast<int32_t>(ui->uiHeight());
    Constant::UIMAIN_SCALE_X = scale;
    Constant::UIMAIN_SCALE_Y = scale;
    if (auto* engine = inst->engine()) runtime::Screen::setDpi(displayDpi(engine->context()));
    addChild(ui);

    // Development overlay and statistics.
    if (CoreConstant::DEVELOPMENT_MODE) {
        if (auto* dbg = debugOverlay()) {
            if (auto d = dbg->display()) {
                d->setScaleX(scale);
                d->setScaleY(scale);
                if (auto* classic = inst->classicOverlay()) classic->addChild(d);
            }
        }
        if (auto* engine = inst->engine()) engine->setShowStats(true);
    }

    // Analytics, the modules, and the exit event.
    AnalyticsMangerShell::init(&stage);
    GameMain::instance().initModules();
    stage.addEventListener(EXITING, gpu::Listener(this, &GpuMain::onExiting));

    // The splash.
    startSplash();
}

void GpuMain::dispose() {
    splashStep_.reset();
    if (auto* inst = gpuInst()) {
        inst->stage().removeEventListener(gpu::KeyboardEvent::KEY_DOWN, gpu::Listener(this, &GpuMain::onKeyDown));
        inst->stage().removeEventListener(gpu::Event::CONTEXT3D_CREATE, gpu::Listener(this, &GpuMain::onContextCreate));
        inst->stage().removeEventListener(EXITING, gpu::Listener(this, &GpuMain::onExiting));
    }
    if (splashHolder_) {
        if (auto* p = splashHolder_->parent()) p->removeChild(splashHolder_.get());
        splashHolder_.reset();
        splashBitmap_.reset();
    }
    // The layers and the UI root are statics: they outlive this root.
    removeChildren();
    gpu::Sprite::dispose();
}

// --- splash

void GpuMain::startSplash() {
    if (!ResManager::instance().checkRes(SPLASH_PATH)) {
        splashStep_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &GpuMain::startGame), 1);
        return;
    }
    std::weak_ptr<GpuMain> weak = std::static_pointer_cast<GpuMain>(shared());
    auto view = ResManager::instance().getDisplayRes(
        SPLASH_PATH,
        [weak](const ImageViewPtr& v, const amf::Value&) {
            auto self = weak.lock();
            if (!self) return;
            if (!v || !v->hasPixels()) {
                // An unreadable picture is as good as none.
                self->splashStep_ =
                    GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(self.get(), &GpuMain::startGame), 1);
                return;
            }
            image::Bitmap copy = *v->bitmap;
            self->splashBitmap_ = std::make_shared<overlay::Bitmap>(std::make_shared<overlay::BitmapData>(std::move(copy)));
            self->onSplashLoaded();
        },
        amf::Null{}, true);
    if (!view) splashStep_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &GpuMain::startGame), 1);
}

void GpuMain::onSplashLoaded() {
    auto* inst = gpuInst();
    auto& bmp = splashBitmap_;
    bmp->smoothing = true;
    double pw = bmp->bitmapData()->width(), ph = bmp->bitmapData()->height();
    const bool turned = ph > pw;
    if (turned) {
        bmp->setRotation(-90);
        std::swap(pw, ph);
        bmp->setY(pw > 0 ? bmp->bitmapData()->width() : 0);  // down by its own (turned) height
    }
    splashHolder_ = std::make_shared<overlay::Sprite>();
    splashHolder_->addChild(bmp);
    const double W = inst->stage().fullScreenWidth(), H = inst->stage().fullScreenHeight();
    const double sx = pw > 0 ? W / pw : 1, sy = ph > 0 ? H / ph : 1;
    if (sx > sy) {
        splashHolder_->setScale(sx);
        splashHolder_->setY((H - ph * sx) / 2);
    } else if (sx < sy) {
        splashHolder_->setScale(sy);
        splashHolder_->setX((W - pw * sy) / 2);
    } else {
        splashHolder_->setScaleX(sx);
        splashHolder_->setScaleY(sy);
    }
    if (auto* classic = inst->classicOverlay()) classic->addChild(splashHolder_);
    splashStep_ = GlobalTimer::instance().addOwnedWaitCallback(TimerFn(this, &GpuMain::onSplashTimer), SPLASH_MS);
}

void GpuMain::onSplashTimer(const amf::Value&) {
    if (splashHolder_) {
        if (auto* p = splashHolder_->parent()) p->removeChild(splashHolder_.get());
        splashHolder_.reset();
    }
    splashBitmap_.reset();
    ResManager::instance().unloadRes(SPLASH_PATH, true);
    splashStep_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &GpuMain::startGame), 1);
}

void GpuMain::startGame(const amf::Value&) {
    if (started_) return;
    started_ = true;
    Utility::debug(this, "主程序初始化完毕，进入游戏！");
    if (GpuMainStartLink::installed())
        GpuMainStartLink::get().handOver();
    else
        Utility::error(this, "没有安装启动流程，停在初始化之后");
}

// --- back key and exit

bool GpuMain::existPanelShowed() const {
    // The question lies on the logout layer; another dialog that empties that layer closes it as well.
    return existPanelShowed_ && UIMain::instance()->logoutLayer()->numChildren() > 0;
}

void GpuMain::onKeyDown(gpu::Event& e) {
    auto* key = e.as<gpu::KeyboardEvent>();
    if (!key || key->keyCode() != gpu::KeyboardEvent::BACK) return;
    key->preventDefault();
    const auto& cur = UIMain::instance()->curPanel();
    Utility::debug(this, "返回键，当前面板：" + cur.value_or("null"));
    if (cur == UiConstant::PANEL_INIT) return;
    auto pm = GameMain::instance().platformManager();
    if (pm && pm->exit()) return;
    auto& confirm = GpuMainExitLink::get();
    if (!existPanelShowed()) {
        existPanelShowed_ = true;
        std::weak_ptr<GpuMain> weak = std::static_pointer_cast<GpuMain>(shared());
        const bool shown = confirm.showExitConfirm(
            StringTableManager::instance().getValue("APP_EXIT_CONFIRM_TIPS"),
            [weak] {
                if (auto s = weak.lock()) s->onExitOk();
            },
            [weak] {
                if (auto s = weak.lock()) s->onExitCancel();
            });
        if (!shown) {
            existPanelShowed_ = false;
            Utility::error(this, "退出确认框尚未安装");
        }
    } else {
        existPanelShowed_ = false;
        confirm.hideExitConfirm();
    }
}

void GpuMain::onExitOk() {
    Utility::debug(this, "确认退出");
    existPanelShowed_ = false;
    quitApplication();
}

void GpuMain::quitApplication() {
    if (auto* inst = gpuInst()) inst->stage().dispatchEventWith(EXITING);
    GpuMainExitLink::get().quit();
}

void GpuMainExitLink::quit() {
    if (auto* inst = GpuMain::gpuInst(); inst && inst->engine()) inst->engine()->requestQuit();
}

void GpuMain::onExitCancel() { existPanelShowed_ = false; }

void GpuMain::onExiting(gpu::Event&) { AnalyticsMangerShell::onKillProcess(); }

void GpuMain::onContextCreate(gpu::Event&) {
    if (Utility::isAndroid()) Utility::debug(this, "3DContext丢失了！");
}

// --- instance

GpuInstance::~GpuInstance() { dispose(); }

void GpuInstance::start() {
    if (root_) return;
    root_ = GpuMain::create();
    stage_.addChild(root_);
}

void GpuInstance::dispose() {
    if (!root_) return;
    auto r = std::move(root_);
    r->removeFromParent();
    r->dispose();
}

}  // namespace vt
