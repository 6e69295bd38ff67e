#pragma once
// The new-hero card movie. Its placeholder layers get the show's own content when their symbol carries the
// expected name: 0 "bg" the looping background movie, 3 "stars" the card, 4 "style" the name plate, 8 "text"
// the title image, 9 "tipsTxt" the description. It keeps its last frame; at its end the card starts its loop
// motion and the description fades in, and once the last line is visible cbCardAniFinished runs.
// A movie without a description shows the same content at its own origin and ends at once.
#include <cstdint>
#include <memory>
#include <string>

#include "display/anim/MultiLayerMc.h"
#include "platform/runtime/Fn.h"

namespace vt {

class CommonCard;
class CommonGetCardBgMultiLayerMc;
class GpuContentDisplayBase;
class HeroTipsAnimation;
class LayerSprite;
class UIGpuAnimationNew;
class UITextField;

class CommonGetCardMultiLayerMc : public MultiLayerMc {
public:
    static constexpr const char* MOVIE = "panel_getcard_ani";
    static constexpr const char* CARD_MOTION = "getcard_ani";
    static constexpr int32_t NAME_SIZE = 24;

    // Where the name stands on the plate: a name wider than 150 px starts at 155, a narrower one is centred
    // on 235 (answer: the anchor and whether it is centred).
    static std::pair<double, bool> namePlace(double nameWidth);

    static std::shared_ptr<CommonGetCardMultiLayerMc> create(GpuContentDisplayBase* c, double w, double h);
    ~CommonGetCardMultiLayerMc() override;

    void createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer, const TextureMapPtr& mapTexture,
                           const XMLInfoPtr& xmlInfoLayer, double scale,
                           const TextureMapPtr& mapTexture2 = nullptr) override;
    void invokeFinishCb() override;

    // The card, the plate, the title and the description, ready to play.
    void fill(const std::string& pictureId, int32_t stars, int32_t heroType, const std::string& name,
              const std::string& description);
    // The card's picture disposed, its loop motion stopped, the background movie disposed, the fade stopped.
    void hide();
    void dispose() override;

    Fn<void()> cbCardAniFinished;

    // --- read by tests
    const std::shared_ptr<CommonGetCardBgMultiLayerMc>& bgMovie() const { return bg_; }
    const gpu::SpritePtr& cardHolder() const { return cardHolder_; }
    const std::shared_ptr<LayerSprite>& namePlate() const { return plate_; }
    const gpu::SpritePtr& titleHolder() const { return titleHolder_; }
    const gpu::SpritePtr& tipsHolder() const { return tipsHolder_; }
    const std::shared_ptr<CommonCard>& card() const { return card_; }
    const std::shared_ptr<HeroTipsAnimation>& tips() const { return tips_; }
    const std::shared_ptr<UITextField>& nameText() const { return name_; }
    bool looping() const { return static_cast<bool>(loop_); }

protected:
    CommonGetCardMultiLayerMc(GpuContentDisplayBase* c, double w, double h);

private:
    void onTipsShown();

    GpuContentDisplayBase* c_;
    double w_, h_;
    std::shared_ptr<CommonGetCardBgMultiLayerMc> bg_;
    gpu::SpritePtr cardHolder_, titleHolder_, tipsHolder_;
    std::shared_ptr<LayerSprite> plate_, cardSp_;
    std::shared_ptr<CommonCard> card_;
    std::shared_ptr<HeroTipsAnimation> tips_;
    std::shared_ptr<UITextField> name_;
    std::shared_ptr<UIGpuAnimationNew> loop_;
};

}  // namespace vt
