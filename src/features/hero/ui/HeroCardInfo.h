#pragma once
// The hero card of the hero information: the shown hero's bust as a tall card, and a touch area that swipes to
// the next hero (finger moved left more than 50) or the previous one (right), wrapping at either end, at most
// once a press. A step draws the new hero and hands it to the frame, which shows it. The card's star row is
// what the star-up effect moves. The animated figure is not drawn: the bust stands for it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/hero/HeroEvents.h"

namespace vt {

class HeroContent;
class ShareLargeUICard;

class HeroCardInfo : public GpuLayerDisplayBase {
public:
    static constexpr double SWIPE_DISTANCE = 50;

    static std::shared_ptr<HeroCardInfo> create(HeroContent* frame);
    explicit HeroCardInfo(HeroContent* frame) : frame_(frame) {}

    void initHeroUiData(const std::vector<HeroUiDataPtr>& list, int32_t index);
    void refreshHeroUiData(const std::vector<HeroUiDataPtr>& list, int32_t index);
    void clearPanel();
    const gpu::SpritePtr& starSp() const;
    void dispose() override;

    // The touch area's press and moves, in stage units.
    void onPress(double x, double y);
    void onMove(double x, double y);

    int32_t index() const { return index_; }
    const std::string& drawnDataId() const { return drawn_; }

private:
    void build();
    void draw(const HeroUiDataPtr& hero);

    HeroContent* frame_;
    std::shared_ptr<ShareLargeUICard> card_;
    std::vector<HeroUiDataPtr> list_;
    int32_t index_ = 0;
    double pressX_ = 0;
    bool pressed_ = false;
    std::string drawn_;
};

}  // namespace vt
