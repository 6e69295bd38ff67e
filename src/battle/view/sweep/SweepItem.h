#pragma once
// One row of the sweep screen: a fight (its number, money, experience and dropped rewards, the farmed item
// framed) or the extra rewards of the whole sweep. The reward cards stand on a 7-column grid, scaled and
// centred in the row's reward band by their count.
#include <cstdint>
#include <memory>
#include <vector>

#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class UIAutoNumber;

class SweepItem : public ListItem {
public:
    void initData(const ListItemDataPtr& data) override;

    // The reward band's scale and top for a number of cards.
    static double scaleFor(size_t cards) { return cards <= 4 ? 0.9 : 0.55; }
    static double topFor(size_t cards) { return cards <= 4 ? 28 : cards <= 7 ? 42 : 15; }

    const std::shared_ptr<GpuLayerDisplayBase>& rewardLayer() const { return rewards_; }
    const std::vector<ShareSmallUICardPtr>& cards() const { return cards_; }
    const std::vector<gpu::DisplayObjectPtr>& targetFrames() const { return targets_; }
    const std::shared_ptr<UITextField>& moneyText() const { return money_; }
    const std::shared_ptr<UITextField>& expText() const { return exp_; }
    const std::shared_ptr<UITextField>& noBonusText() const { return noBonus_; }
    const std::shared_ptr<UIAutoNumber>& fightNumber() const { return number_; }

    void dispose() override;

private:
    void addCard(const std::shared_ptr<RewardUiData>& r, bool target);
    void placeRewards();

    std::shared_ptr<GpuLayerDisplayBase> rewards_;
    std::vector<ShareSmallUICardPtr> cards_;
    std::vector<gpu::DisplayObjectPtr> targets_;
    std::shared_ptr<UITextField> money_, exp_, noBonus_;
    std::shared_ptr<UIAutoNumber> number_;
};

}  // namespace vt
