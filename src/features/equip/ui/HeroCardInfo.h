#pragma once
// The hero card of the armor screen's hero information: the hero's bust as a large card (its upper three
// quarters, no experience bar), the hero's looping battle figure in front of it, the two arrows at its sides,
// and a touch area over it that swipes through the hero list: the finger moved left more than 50 shows the next
// hero, right the previous one, wrapping at either end, at most once a press; lifting the finger does nothing.
// A step draws the new hero and hands it to the hero information, which draws itself and this card again and
// tells the armor screen that another piece is selected.
//
// The hero screen's card of the same name swipes and runs its figure alike (CardSwipe, BattleAvatarSlot) but
// shows a card of its own making; this one lives apart, in its own namespace.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/view/unit/BattleAvatarSlot.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/CardSwipe.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class ArmorHeroInfoContent;
class BattleAvatar;
class EquipContent;
class ShareLargeUICard;
class UIDummy;

namespace equipui {

class HeroCardInfo : public GpuLayerDisplayBase {
public:
    using HeroView = std::shared_ptr<HeroUiData>;
    // The touch area over the card (its box is 287 wide), and the figure standing on the card's plates.
    static constexpr double AREA_X = -71, AREA_W = 430, AREA_H = 470;
    static constexpr double FIGURE_X = 150, FIGURE_Y = 300;
    static constexpr int32_t FIGURE_DELAY_FRAMES = BattleAvatarSlot::DELAY_FRAMES;
    static constexpr double BUST_CUT = 0.75;

    static std::shared_ptr<HeroCardInfo> create(EquipContent* root, ArmorHeroInfoContent* owner);
    HeroCardInfo(EquipContent* root, ArmorHeroInfoContent* owner);

    // Shows that entry of the list.
    void initHeroUiData(const std::vector<HeroView>& list, int32_t index);
    // Builds the figure again (the screen shown again).
    void showHeroRes();
    // Lets the figure and the card's art go; the next draw builds them again.
    void clearPanel();
    void dispose() override;

    // The touch area's press and moves, in stage units.
    void onPress(double x, double y);
    void onMove(double x, double y);

    int32_t index() const { return index_; }
    const std::vector<HeroView>& list() const { return list_; }
    const std::shared_ptr<ShareLargeUICard>& card() const { return card_; }
    const std::shared_ptr<UIDummy>& area() const { return area_; }
    const std::shared_ptr<BattleAvatar>& figure() const { return figure_.figure(); }
    bool figurePending() const { return figure_.pending(); }

private:
    void build();
    void draw(const HeroView& hero);
    HeroView heroNow() const;

    EquipContent* root_;
    ArmorHeroInfoContent* owner_;
    std::shared_ptr<ShareLargeUICard> card_;
    std::shared_ptr<UIDummy> area_;
    std::vector<HeroView> list_;
    int32_t index_ = 0;
    CardSwipe swipe_;
    // On the all-top layer, in front of the card.
    BattleAvatarSlot figure_;
};

}  // namespace equipui
}  // namespace vt
