#pragma once
// The busy spinner's content: a box with the waiting text and a looping spinner, centred on the UI, faded in
// at once or after a delay. Life: hidden -> (delay pending) -> fading in -> shown -> hidden. The callback
// registered for the moment the spinner is fully shown runs exactly once: when the fade-in ends, or earlier
// when the spinner is hidden or another callback is registered in its place.
#include <memory>

#include "core/events/GlobalTimer.h"
#include "display/panel/GpuContentDisplayBase.h"

namespace vt {

class MultiLayerMc;
class UIGpuAnimationNew;
class UIGrid9Manager;
class UITextField;

class LoadingContent : public GpuContentDisplayBase {
public:
    static constexpr const char* TEXTURE_PATH = "ui_assets/panel/loading";

    LoadingContent();
    ~LoadingContent() override;

    void setSize(double w, double h) override;
    // Starts the showing (after the delay when there is one); refreshes text and layout once built.
    void show() override;
    // Ends a pending delay, cuts the fade-in short, takes the spinner away and releases the waiting callback.
    void hide() override;
    void registerFadeInFinishedCallback(const Fn<void()>& fn);
    // Milliseconds before the spinner shows; 0 or less shows at once.
    void timer(int32_t ms) { delay_ = ms; }

    // --- read by tests
    int32_t delay() const { return delay_; }
    bool built() const { return built_; }
    const std::shared_ptr<GpuLayerDisplayBase>& box() const { return box_; }
    const std::shared_ptr<UITextField>& text() const { return text_; }
    const std::shared_ptr<UIGrid9Manager>& backdrop() const { return backdrop_; }
    const std::shared_ptr<MultiLayerMc>& spinner() const { return spinner_; }
    const gpu::SpritePtr& spinnerHolder() const { return spinnerHolder_; }

    void dispose() override;

private:
    void build();
    void makeSpinner();
    void layout();
    void showing();
    void delayedShowing();
    void cancelDelay();
    void onFadeInEnd();
    void releaseCallback();
    std::string label() const;

    int32_t w_ = 1280, h_ = 720;
    bool built_ = false;
    std::shared_ptr<GpuLayerDisplayBase> box_;
    std::shared_ptr<UIGrid9Manager> backdrop_;
    std::shared_ptr<UITextField> text_;
    std::shared_ptr<MultiLayerMc> spinner_;
    gpu::SpritePtr spinnerHolder_;
    std::shared_ptr<UIGpuAnimationNew> fadeIn_;
    Fn<void()> fadeInCb_;
    int32_t delay_ = 0;
    TimerHandle pending_;
};

}  // namespace vt
