#pragma once
// The lose view of the result screen: the lose clip with its buttons, and the hint strip with a picture of the
// ways to grow stronger, which arrives 300 ms after the view opens.
#include <memory>

#include "core/events/GlobalTimer.h"
#include "core/res/ImageView.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "platform/runtime/Fn.h"

namespace vt {

class FightResultContent;
class FightResultLoseMultiLayerMc;
class UIGrid3Manager;

class LoseResultContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t PICTURE_DELAY_MS = 300;

    explicit LoseResultContent(FightResultContent* content);

    void setSize(double w, double h);
    void setIsShowBtn(bool v);
    void setIsShowChallengeAgain(bool v);
    void showLoseAni();
    void show() override;
    void clearPanel();

    Fn<void()> backCallback;

    // The picture's file for the current language.
    static std::string picturePath();
    const std::shared_ptr<FightResultLoseMultiLayerMc>& clip() const { return clip_; }
    const std::shared_ptr<GpuLayerDisplayBase>& hintStrip() const { return strip_; }
    const gpu::SpritePtr& pictureHolder() const { return holder_; }
    const gpu::ImagePtr& picture() const { return picture_; }

    void dispose() override;

protected:
    virtual std::shared_ptr<FightResultLoseMultiLayerMc> makeClip() const;

private:
    void askPicture();
    void onPicture(const ImageViewPtr& view);

    FightResultContent* content_;
    double w_ = 1280, h_ = 720;
    bool showBtn_ = true, showAgain_ = true;
    std::shared_ptr<FightResultLoseMultiLayerMc> clip_;
    std::shared_ptr<GpuLayerDisplayBase> strip_;
    gpu::SpritePtr holder_;
    gpu::ImagePtr picture_;
    TimerHandle pictureDelay_;
    uint64_t generation_ = 0;
};

// The time-up view: the lose view with the time-up clip.
class TimesupResultContent : public LoseResultContent {
public:
    using LoseResultContent::LoseResultContent;

protected:
    std::shared_ptr<FightResultLoseMultiLayerMc> makeClip() const override;
};

}  // namespace vt
