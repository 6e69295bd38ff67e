#pragma once
// The new-hero show's sequence: the card movie for one hero (centring the 1280 x 720 design area on the
// screen), then, once the description is visible, the pulsing tap-to-continue prompt and a full-screen tap
// area; a tap plays the closing movie, whose end is reported through cbFinished. A tap before the prompt
// shows does nothing (the area is hidden until then). Hiding it stops and releases everything it plays.
#include <cstdint>
#include <memory>
#include <string>

#include "display/panel/GpuLayerDisplayBase.h"
#include "platform/amf/Value.h"

namespace vt {

class CommonGetCardHideMultiLayerMc;
class CommonGetCardMultiLayerMc;
class MultiLayerMc;
class UIAlphaAnimation;
class UIDummy;

class CommonGetCardAnimation : public GpuLayerDisplayBase {
public:
    static constexpr const char* PROMPT = "click_continue_";

    static std::shared_ptr<CommonGetCardAnimation> create(GpuContentDisplayBase* c, double w, double h);
    ~CommonGetCardAnimation() override;

    // A new card movie for the hero (any running one is disposed).
    void showCard(const std::string& pictureId, int32_t stars, int32_t heroType, const std::string& name,
                  const std::string& description);
    // Runs the tap's step: the closing movie.
    void clickContinue();
    void hide() override;
    void dispose() override;

    // The closing movie has ended.
    Fn<void()> cbFinished;

    // --- read by tests
    const std::shared_ptr<CommonGetCardMultiLayerMc>& cardMovie() const { return card_; }
    const std::shared_ptr<CommonGetCardHideMultiLayerMc>& closingMovie() const { return closing_; }
    const gpu::ImagePtr& prompt() const { return prompt_; }
    const std::shared_ptr<UIDummy>& tapArea() const { return tap_; }
    const gpu::SpritePtr& movieHolder() const { return holder_; }
    bool pulsing() const;

protected:
    CommonGetCardAnimation(GpuContentDisplayBase* c, double w, double h);

private:
    void build();
    void placeMovie(gpu::DisplayObject& mc) const;
    void onCardAniFinished();
    void onTap(UIDummy*, int32_t, int32_t);
    void onClosingEnd(MultiLayerMc*, const amf::Value&);

    GpuContentDisplayBase* c_;
    double w_, h_;
    gpu::SpritePtr holder_ = gpu::Sprite::create();
    std::shared_ptr<CommonGetCardMultiLayerMc> card_;
    std::shared_ptr<CommonGetCardHideMultiLayerMc> closing_;
    gpu::ImagePtr prompt_;
    std::unique_ptr<UIAlphaAnimation> pulse_;
    std::shared_ptr<UIDummy> tap_;
};

}  // namespace vt
