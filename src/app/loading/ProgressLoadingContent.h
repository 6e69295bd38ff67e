#pragma once
// The full-screen progress loading screen's content: a curtain that sweeps across the screen and, behind it,
// an optional background picture, a tip text and a progress bar. Life: off -> sweeping in (12 frames after
// the start the loading layer goes beneath the curtain, or without background the show-black callback runs)
// -> shown (curtain motion ended: the fade-out then the fade-in callback) -> sweeping out (with background:
// the motion again, the loading layer removed 12 frames after its start; without background at once) -> off.
#include <memory>
#include <string>

#include "core/events/GlobalTimer.h"
#include "display/panel/GpuContentDisplayBase.h"

namespace vt {

class ImageWrapper;
class UIGpuAnimationNew;
class UITextField;

class ProgressLoadingContent : public GpuContentDisplayBase {
public:
    static constexpr const char* TEXTURE_PATH = "ui_assets/panel/progress";
    static constexpr int32_t STEP_FRAMES = 12;
    static constexpr double BAR_WIDTH = 400;

    ProgressLoadingContent();
    ~ProgressLoadingContent() override;

    void setSize(double w, double h) override;
    void show() override;
    void hide() override;
    // Frees the screen's art; the next time the panel is put on the stage it loads and builds again.
    void clearPanel();

    void text(const std::string& tip);
    void registerFadeInFinishedCallback(const Fn<void()>& fn) { fadeInCb_ = fn; }
    void progress(bool on);
    void progressPct(double fraction);
    void isShowBg(bool on) { showBg_ = on; }
    void bg(const std::string& fileName) { picName_ = fileName; }

    Fn<void()> cbFadeOut;
    Fn<void()> cbShowBlack;

    // --- read by tests
    bool built() const { return built_; }
    const std::string& picName() const { return picName_; }
    const std::shared_ptr<GpuLayerDisplayBase>& loadingLayer() const { return loadingLayer_; }
    bool loadingLayerShown() const { return loadingShown_; }
    const gpu::SpritePtr& curtainHolder() const { return curtainHolder_; }
    const gpu::SpritePtr& bgHolder() const { return bgHolder_; }
    const gpu::SpritePtr& barHolder() const { return barHolder_; }
    const gpu::ImagePtr& bar() const { return bar_; }
    const std::shared_ptr<UITextField>& tip() const { return tip_; }
    const std::shared_ptr<ImageWrapper>& bgPicture() const { return bgPicture_; }

    void dispose() override;

private:
    void build();
    void placeTip();
    void startCurtain();
    void onCurtainEnd();
    void afterShowSteps();
    void afterHideSteps();
    void cancelSteps();
    void disposePicture();
    void emptyDrawLayers();
    void removeLoadingLayer();
    void stopCurtainQuietly();

    int32_t w_ = 1280, h_ = 720;
    bool built_ = false;
    gpu::SpritePtr curtainHolder_;
    std::shared_ptr<UIGpuAnimationNew> curtain_;
    std::shared_ptr<GpuLayerDisplayBase> loadingLayer_;
    bool loadingShown_ = false;
    gpu::SpritePtr bgHolder_;
    std::shared_ptr<ImageWrapper> bgPicture_;
    std::string picName_;
    uint64_t pictureRequest_ = 0;
    std::shared_ptr<UITextField> tip_;
    std::string tipText_;
    gpu::SpritePtr barHolder_;
    gpu::ImagePtr bar_;
    double progress_ = 0;
    bool barOn_ = false;
    bool showBg_ = true;
    Fn<void()> fadeInCb_;
    TimerHandle step_;
    TimerFn stepFn_;
};

}  // namespace vt
