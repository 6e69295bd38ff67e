#pragma once
// The hero card of the hero information: the shown hero's bust as a tall card, and a touch area that swipes to
// the next hero (finger moved left more than 50) or the previous one (right), wrapping at either end, at most
// once a press. A step draws the new hero and hands it to the frame, which shows it. The card's star row is
// what the star-up effect moves.
//
// The hero on the screen is its looping battle preview (BattleAvatar) on the all-top layer; the large card is
// drawn for its star row but never shown. A new figure waits 10 frames and each request cancels the pending
// one, so quick swipes build only the figure of the hero the player stops on; drawing the same hero again keeps
// the figure that runs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/view/unit/BattleAvatarSlot.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "features/hero/HeroEvents.h"
#include "widgets/cards/CardSwipe.h"

namespace vt {

class HeroContent;
class ShareLargeUICard;

class HeroCardInfo : public GpuLayerDisplayBase {
public:
    static constexpr double SWIPE_DISTANCE = CardSwipe::DISTANCE;
    static constexpr int32_t FIGURE_DELAY_FRAMES = BattleAvatarSlot::DELAY_FRAMES;
    static constexpr double FIGURE_X = 150, FIGURE_Y = 300;

    static std::shared_ptr<HeroCardInfo> create(HeroContent* frame);
    explicit HeroCardInfo(HeroContent* frame);

    void initHeroUiData(const std::vector<HeroUiDataPtr>& list, int32_t index);
    void refreshHeroUiData(const std::vector<HeroUiDataPtr>& list, int32_t index);
    // Builds the figure again (the panel shown again).
    void showHeroRes();
    // Lets the figure and the card's art go.
    void clearPanel();
    const gpu::SpritePtr& starSp() const;
    void dispose() override;

    // The touch area's press and moves, in stage units.
    void onPress(double x, double y);
    void onMove(double x, double y);

    int32_t index() const { return index_; }
    const std::string& drawnDataId() const { return figure_.drawnDataId(); }
    const std::shared_ptr<BattleAvatar>& figure() const { return figure_.figure(); }
    bool figurePending() const { return figure_.pending(); }

private:
    void build();
    void draw(const HeroUiDataPtr& hero);
    HeroUiDataPtr heroNow() const;

    HeroContent* frame_;
    std::shared_ptr<ShareLargeUICard> card_;
    std::vector<HeroUiDataPtr> list_;
    int32_t index_ = 0;
    CardSwipe swipe_;
    // On the all-top layer, in front of everything the card draws.
    BattleAvatarSlot figure_;
};

}  // namespace vt
