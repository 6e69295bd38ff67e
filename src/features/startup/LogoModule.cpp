#include "features/startup/LogoModule.h"

#include <algorithm>

#include "app/loading/LoginXmlInfoManager.h"
#include "app/main/AnalyticsMangerShell.h"
#include "app/main/GameMain.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "core/res/ResManager.h"
#include "display/texture/TextureManager.h"
#include "display/texture/UICommonTextureManager.h"
#include "display/texture/UITextFieldTextureManager.h"
#include "features/startup/LogoStartFlow.h"
#include "features/startup/PanelInit.h"
#include "features/startup/PanelLogo.h"
#include "features/startup/StartupUpdateHost.h"
#include "frame/LoginRoadLink.h"
#include "platform/runtime/Clock.h"
#include "screens/background/Background.h"

namespace vt {

namespace {
std::shared_ptr<LogoModule>& slot() {
    static std::shared_ptr<LogoModule> s = std::make_shared<LogoModule>();
    return s;
}
}  // namespace

const std::shared_ptr<LogoModule>& LogoModule::instance() { return slot(); }

void LogoModule::resetForTests() {
    slot() = std::make_shared<LogoModule>();
    Background::resetForTests();
}

void LogoModule::initUICallback() {
    auto ui = UIMain::instance();
    ui->registerPanelClass(PanelLogo::ID, [] { return PanelLogo::create(); });
    ui->registerPanelClass(PanelInit::ID, [] { return PanelInit::create(); });
    bindGameUI(PanelLogo::EVENT_PANEL_LOGO_FADE_IN_ANI_FINISHED, MessageFn(this, &LogoModule::onLogoFadeIn));
    bindGameUI(PanelLogo::EVENT_PANEL_LOGO_FADE_OUT_ANI_FINISHED, MessageFn(this, &LogoModule::onLogoFadeOut));
    struct DataCheck : LoginReloadLink {
        void reloadData() override { LogoModule::instance()->checkDataUpdate(); }
    };
    LoginReloadLink::install(std::make_shared<DataCheck>());
}

void LogoModule::fit(gpu::DisplayObject& mc, double sw, double sh, double vs) {
    const double r = 1280.0 / 960.0;
    double sx, sy, x = 0, y = 0;
    if (r * sh > sw) {
        sx = sy = sh / 960;
        x = (sw - 1280 * sx) / 2;
    } else if (r * sh < sw) {
        sx = sy = sw / 1280;
        y = (sh - 960 * sx) / 2;
    } else {
        sx = sw / 1280;
        sy = sh / 960;
    }
    // The start-up layer is not scaled: scene units become stage pixels here.
    mc.setX(x * vs);
    mc.setY(y * vs);
    mc.setScaleX(sx * vs);
    mc.setScaleY(sy * vs);
}

MultiLayerMcPtr LogoModule::play(const InfoMultiLayerMcPtr& info, bool loop) {
    // A movie without layers would never end: the step it stands for is skipped instead.
    if (!info || info->mapLayers.empty()) return nullptr;
    auto mc = MultiLayerMc::createFromXmlInfo(info, LoginXmlInfoManager::mapTextures);
    mc->loop = loop;
    auto& res = GpuMain::resolutionDefault();
    fit(*mc, res.sceneWidth(), res.sceneHeight(), res.virtualScale());
    GpuMain::layer1()->addChild(mc);
    current_ = mc;
    return mc;
}

void LogoModule::disposeLater(MultiLayerMcPtr mc, int32_t frames) {
    if (!mc) return;
    // The module keeps the movie; the scheduler entry only names it, so clearing the scheduler never runs a
    // movie's destructor (which unschedules) from inside the scheduler.
    retiring_.push_back(mc);
    std::weak_ptr<MultiLayerMc> weak = mc;
    std::erase_if(retireDue_, [](const TimerHandle& h) { return !h.pending(); });
    retireDue_.push_back(GlobalTimer::instance().addOwnedDelayedCallback(TimerFn([this, weak] {
                                                                             auto m = weak.lock();
                                                                             if (!m) return;
                                                                             std::erase(retiring_, m);
                                                                             m->dispose();
                                                                         }),
                                                                         frames));
}

void LogoModule::decodeStartupImagesAhead() {
    auto& res = ResManager::instance();
    res.decodeAhead(GpuMain::SPLASH_PATH);
    // The sheets of each folder, named as the folder's load will name them.
    for (const std::string& folder : {std::string(LogoContent::FOLDER), LoginXmlInfoManager::urlTexturesLoading(),
                                      InitContent::folder(), LoginRoadLink::get().coverFolder()}) {
        if (folder.empty()) continue;
        for (const auto& [name, ref] : Utility::readAllSubFiles(folder, true))
            if (!ref.directory && TextureManager::isTextureFile(name)) res.decodeAhead(folder + "/" + name);
    }
}

void LogoStartFlow::handOver() { LogoModule::instance()->showPanelLogo(); }

// The road's start: the logo screen and its sound.
void LogoModule::showPanelLogo() {
    stage_ = Stage::Logo;
    AnalyticsMangerShell::startLevel("logo");
    UIMain::instance()->showPanel(PanelLogo::ID);
    SoundManager::instance().playFile("logo", false, false);
}

// The logo is in: the start-up animations' descriptions and textures load.
void LogoModule::onLogoFadeIn(const MessagePtr&) {
    LoginXmlInfoManager::init(true);
    TextureManager::instance().loadTextures(LoginXmlInfoManager::urlTexturesLoading(),
                                            TextureLoadedFn(this, &LogoModule::onStartupTextures), true);
}

// The start-up textures are in: the logo fades out.
void LogoModule::onStartupTextures(const TextureMapPtr& map) {
    LoginXmlInfoManager::mapTextures = map;
    if (auto logo = std::dynamic_pointer_cast<PanelLogo>(UIMain::instance()->getPanel(PanelLogo::ID))) logo->hideLogo();
}

// The logo is out: the loading animation plays once.
void LogoModule::onLogoFadeOut(const MessagePtr&) {
    stage_ = Stage::Loading;
    auto mc = play(LoginXmlInfoManager::instance()->infoLoading, false);
    if (!mc) {
        onLoadingFinished(nullptr, amf::Null{});
        return;
    }
    mc->cbFinished(MultiLayerMc::FinishFn(this, &LogoModule::onLoadingFinished));
}

// The loading animation's pass is over: its loop plays under the init screen, and the update check follows
// on the next frame.
void LogoModule::onLoadingFinished(MultiLayerMc*, const amf::Value&) {
    auto finished = current_;
    loadingLoop_ = play(LoginXmlInfoManager::instance()->infoLoadingLoop, true);
    if (loadingLoop_) loadingLoop_->cbLoopFinished = MultiLayerMc::LoopFn(this, &LogoModule::onLoadingCycle);
    disposeLater(finished, 5);
    UIMain::instance()->showPanel(PanelInit::ID);
    checkUpdate_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &LogoModule::checkDataUpdate), 1);
}

// The update check of the code and data versions.
void LogoModule::checkDataUpdate() {
    stage_ = Stage::Checking;
    _timeStartLoadingRes = runtime::Clock::processMs();
    // A server list that cannot be read is shown to the player by the frame; the start-up stops there.
    if (!GameMain::instance().loadServerContainer()) return;
    if (auto pm = GameMain::instance().platformManager()) pm->preInit();
    AnalyticsMangerShell::onEvent("loading_begin");
    setProgress(0);
    auto& checker = InitialUpdateChecker::instance();
    checker.setHost(std::make_shared<StartupUpdateHost>());
    checker.cbPercent([this](int32_t p) { onPercent(p); });
    checker.cbError([this](const UpdateCheckError& e) { onUpdateError(e); });
    checker.checkCodeUpdate();
}

// The update check's progress: 70 % of the bar; at its end the resource steps follow on the next frame.
void LogoModule::onPercent(int32_t p) {
    setProgress(p * 0.7 / 100);
    if (p < 100) return;
    loadResources_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &LogoModule::loadResources), 1);
    AnalyticsMangerShell::onEvent("loading_finish");
}

void LogoModule::onUpdateError(const UpdateCheckError&) {
    auto& texts = StringTableManager::instance();
    StartupUpdateHost().show2dConfirm(texts.getValue("NETWORK_CANNOT_CONNECT"), texts.getValue("UI_CONFIRM_BTN_TXT"), [] {
        StartupUpdateHost::hideConfirm();
        InitialUpdateChecker::instance().checkCodeUpdate();
    });
}

void LogoModule::setProgress(double p) {
    _percent = p;
    if (auto init = std::dynamic_pointer_cast<PanelInit>(UIMain::instance()->getPanel(PanelInit::ID))) init->progressPct(p);
}

// The resource steps: design data, text table, background scenes, font and common textures, home background.
void LogoModule::loadResources() {
    stage_ = Stage::Resources;
    GameMain::instance().loadDesignData();
    setProgress(_percent + _resWeight);
    StringTableManager::instance().init();
    // All four pending before the first starts: one that answers at once cannot end the wait early.
    for (const char* k : {UI_BG_LOADED, FONT_TEXTURE_LOADED, COMMON_RES, HOME_BACKGROUND}) _mapFlags[k] = false;
    auto& res = GpuMain::resolutionDefault();
    SceneManager::instance().setScreen({GpuMain::layerUIBg(), res.sceneWidth(), res.sceneHeight(), res.virtualScale()});
    SceneManager::instance().init([this] { onStep(UI_BG_LOADED); });
    UITextFieldTextureManager::instance().loadTextures(Fn<void()>([this] { onStep(FONT_TEXTURE_LOADED); }));
    UICommonTextureManager::instance().loadTextures(Fn<void()>([this] { onStep(COMMON_RES); }));
    Background::init([this] { onStep(HOME_BACKGROUND); });
}

// One resource step done: once all are, the platform starts (or waits for the loading loop's end).
void LogoModule::onStep(const std::string& key) {
    auto it = _mapFlags.find(key);
    if (it == _mapFlags.end() || it->second) return;
    it->second = true;
    setProgress(_percent + _resWeight);
    Utility::debug(this, "更新进度：" + std::to_string(static_cast<int>(std::min(1.0, _percent) * 100)) + "/100");
    if (!std::all_of(_mapFlags.begin(), _mapFlags.end(), [](const auto& f) { return f.second; })) return;
    if (_resLoaded || !loadingLoop_) {
        _resLoaded = true;
        startPlatform();
        return;
    }
    _resLoaded = true;
    stage_ = Stage::WaitingForCycle;
}

// A pass of the loading loop ends after the resources: the loop stops and the platform starts.
void LogoModule::onLoadingCycle(MultiLayerMc* mc, const amf::Value&, bool) {
    if (!_resLoaded || mc != loadingLoop_.get() || stage_ != Stage::WaitingForCycle) return;
    auto loop = loadingLoop_;
    loop->pause();
    loop->cbLoopFinished = nullptr;
    loadingLoop_.reset();
    disposeLater(loop, 60);
    startPlatform();
}

// The platform starts; the cover follows once the init screen has shown for its least time.
void LogoModule::startPlatform() {
    stage_ = Stage::WaitingForFloor;
    if (auto pm = GameMain::instance().platformManager()) pm->init();
    int64_t passed = runtime::Clock::processMs() - _timeStartLoadingRes;
    if (passed < INIT_FLOOR_MS)
        showCover_ = GlobalTimer::instance().addOwnedWaitCallback(TimerFn(this, &LogoModule::showCover),
                                                                   static_cast<int32_t>(INIT_FLOOR_MS - passed));
    else
        showCover_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &LogoModule::showCover), 1);
}

// The cover, with the start-up textures brought back if they were freed.
void LogoModule::showCover() {
    // removeLoginMc freed the start-up textures: a reload brings them back before the logo plays.
    if (!TextureManager::instance().isLoaded(LoginXmlInfoManager::urlTexturesLoading())) {
        TextureManager::instance().loadTextures(LoginXmlInfoManager::urlTexturesLoading(),
                                                TextureLoadedFn([this](const TextureMapPtr& map) {
                                                    LoginXmlInfoManager::mapTextures = map;
                                                    buildCover();
                                                }),
                                                true);
        return;
    }
    buildCover();
}

void LogoModule::buildCover() {
    stage_ = Stage::Cover;
    auto mc = play(LoginXmlInfoManager::instance()->infoLogo, false);
    if (mc) mc->cbFinished(MultiLayerMc::FinishFn(this, &LogoModule::onLogoFinished));
    LoginRoadLink::get().showCover();
    coverLogo_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &LogoModule::showCoverLogo), 1);
    AnalyticsMangerShell::finishLevel("logo");
    logoMissing_ = !mc;
}

void LogoModule::showCoverLogo() {
    LoginRoadLink::get().showCoverLogo();
    // Without the logo animation there is nothing to wait for.
    if (logoMissing_) onLogoFinished(nullptr, amf::Null{});
}

// The cover's logo animation is over: its loop plays and the login starts.
void LogoModule::onLogoFinished(MultiLayerMc*, const amf::Value&) {
    stage_ = Stage::Login;
    auto finished = current_;
    play(LoginXmlInfoManager::instance()->infoLogoLoop, true);
    if (finished != current_) disposeLater(finished, 5);
    LoginRoadLink::get().startLogin();
}

void LogoModule::removeLoginMc() {
    if (current_) current_->dispose();
    current_.reset();
    TextureManager::instance().clearPath(LoginXmlInfoManager::urlTexturesLoading());
}

}  // namespace vt
