#pragma once
// A hero row of the bounty request view's paged grid: the hero's small card on its light backdrop, a strip
// under it with the fragment icon and count, and the selection mark (a blue frame and the "select_hero"
// picture). Only a touch area over the card takes touches; the list reports its release as the row's click.
// A row built after the selection was made (a later page, a row taken from the pool) marks itself when its
// hero is the selected one, so the mark follows the hero across page turns.
#include <cstdint>
#include <memory>

#include "features/guild/GuildViews.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class ShareSmallUICard;
class UIDummy;
class UIGrid9Manager;

class GuildBountyHeroItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 150, HEIGHT = 220;
    // The touch area over the card.
    static constexpr int32_t TOUCH_X = 20, TOUCH_Y = 15, TOUCH_W = 110, TOUCH_H = 135;

    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    // Shows or hides the selection mark.
    void select(bool on);
    bool selected() const { return selected_; }
    const GuildBountyUiDataPtr& row() const { return row_; }

private:
    GuildBountyUiDataPtr row_;
    std::shared_ptr<ShareSmallUICard> card_;  // reused from one record to the next
    std::shared_ptr<UIGrid9Manager> frame_;
    gpu::DisplayObjectPtr mark_;
    bool selected_ = false;
};

}  // namespace vt
