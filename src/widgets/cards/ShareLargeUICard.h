#pragma once
// A hero or an artifact as a tall card: the bust or artifact picture (a single image file of
// "art_assets/bust" or "art_assets/artifact"), with plates for level, quality, name and strengthen level, a
// star row and an optional experience bar, or for artifacts a tinted frame and seven rank pips. Without a
// content only the picture is drawn. The card owns its picture and disposes the previous one when the next
// arrives; an answer for an earlier picture is dropped.
#include <cstdint>
#include <memory>
#include <string>

#include "core/res/ImageView.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class ImageWrapper;

class ShareLargeUICard : public GpuLayerDisplayBase {
public:
    static std::shared_ptr<ShareLargeUICard> create();

    void initHeroUiData(const std::shared_ptr<HeroUiData>& d, GpuContentDisplayBase* c = nullptr,
                        bool showExp = false, double cut = 1, bool onTop = false);
    void initArtifactUiData(const std::shared_ptr<ArtifactUiData>& d, GpuContentDisplayBase* c, bool onTop = false);
    void dispose() override;
    void setScale(double s) { scale_ = s; }

    Fn<void()> cbLoadFinished;
    int32_t isScaleX = 1;
    bool isEnabled = true;
    const gpu::SpritePtr& starSp() const { return starSp_; }
    const std::shared_ptr<ImageWrapper>& picture() const { return picture_; }
    // The colour set of an advance level or rank: up to 4 green, 5 blue, 6 purple, above orange.
    static ColorSet rankColor(int32_t level);

protected:
    ShareLargeUICard() = default;

private:
    void load(const std::string& folder, bool heroDefault);
    void onPicture(uint64_t generation, const ImageViewPtr& view);

    std::string picName_, picPath_;
    bool onTop_ = false;
    double boxW_ = 287, bottom_ = 380;
    double cut_ = 1;
    double scale_ = 1;
    uint64_t generation_ = 0;
    std::shared_ptr<ImageWrapper> picture_;
    gpu::SpritePtr starSp_ = gpu::Sprite::create();
};

}  // namespace vt
