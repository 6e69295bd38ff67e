#pragma once
// The start-up flow, from the logo screen to the cover on which login begins:
//   logo fades in -> start-up textures load -> logo fades out -> loading animation -> init screen with the
//   loading loop and the data check (70 % of the bar) -> five resource steps (6 % each) -> the end of a loop
//   cycle -> the 2000 ms floor from the start of the check -> cover with the logo animation -> login.
// A logout that reloads the data runs the second half again (checkDataUpdate). The module keeps its single
// instance across logouts. Every delayed step is a scheduler entry; only the floor is real time.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "app/main/InitialUpdateChecker.h"
#include "core/events/GlobalTimer.h"
#include "display/anim/MultiLayerMc.h"
#include "display/texture/TextureLoaderContext.h"

namespace vt {

class LogoModule : public BaseModule {
public:
    static constexpr int32_t INIT_FLOOR_MS = 2000;
    static constexpr const char* UI_BG_LOADED = "uiBgLoaded";
    static constexpr const char* FONT_TEXTURE_LOADED = "fontTextureLoaded";
    static constexpr const char* COMMON_RES = "commonRes";
    static constexpr const char* HOME_BACKGROUND = "homeBackground";

    static const std::shared_ptr<LogoModule>& instance();

    void initUICallback() override;

    void showPanelLogo();
    void checkDataUpdate();
    void removeLoginMc();
    // The update check's progress report p (0..100): the first 70 % of the bar; at 100 the resources follow.
    void onPercent(int32_t p);

    double percent() const { return _percent; }
    bool resLoaded() const { return _resLoaded; }
    const MultiLayerMcPtr& currentMc() const { return current_; }
    // Where the flow stands (for tests and the log).
    enum class Stage { Idle, Logo, Loading, Checking, Resources, WaitingForCycle, WaitingForFloor, Cover, Login };
    Stage stage() const { return stage_; }

    // Starts decoding, on other threads, the pictures the first run shows before the cover (the splash, the
    // logo screen, the start-up textures, the init screen and the cover), so that each later request finds
    // its pixels ready. Called once as the program starts, while its display opens.
    static void decodeStartupImagesAhead();

    // Scales and places a start-up animation (drawn for 1280 x 960) so that it covers the screen, centred.
    static void fit(gpu::DisplayObject& mc, double sceneWidth, double sceneHeight, double virtualScale);

    static void resetForTests();

private:
    void onLogoFadeIn(const MessagePtr&);
    void onLogoFadeOut(const MessagePtr&);
    void onStartupTextures(const TextureMapPtr& map);
    MultiLayerMcPtr play(const InfoMultiLayerMcPtr& info, bool loop);
    void disposeLater(MultiLayerMcPtr mc, int32_t frames);
    void onLoadingFinished(MultiLayerMc*, const amf::Value&);
    void onLoadingCycle(MultiLayerMc*, const amf::Value&, bool);
    void onUpdateError(const UpdateCheckError& e);
    void loadResources();
    void onStep(const std::string& key);
    void setProgress(double p);
    void startPlatform();
    void showCover();
    void buildCover();
    void onLogoFinished(MultiLayerMc*, const amf::Value&);
    void showCoverLogo();

    MultiLayerMcPtr current_;
    MultiLayerMcPtr loadingLoop_;
    std::vector<MultiLayerMcPtr> retiring_;  // replaced movies waiting for their delayed dispose
    double _resWeight = 0.06;
    double _percent = 0;
    int64_t _timeStartLoadingRes = 0;
    bool _resLoaded = false;
    std::map<std::string, bool> _mapFlags;
    Stage stage_ = Stage::Idle;
    bool logoMissing_ = false;
    // The steps of the start-up, each a frame (or the init screen's floor) after the one before.
    TimerHandle checkUpdate_, loadResources_, showCover_, coverLogo_;
    std::vector<TimerHandle> retireDue_;  // the delayed disposes of retiring_
};

}  // namespace vt
