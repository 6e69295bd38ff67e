#pragma once
// The hero cell of the formation screen's hero list (a 140 by 156 list cell): the hero's card on a translucent
// background, the selection frame, the mark of a hero already in a slot at the top left corner, and in the
// modes that carry life between fights the dead look or the red band of the life left. The cell writes the
// record's flags (select, inSlot) itself, so a cell built later from the same record looks the same.
#include <memory>

#include "widgets/cards/HeroSlotCell.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class HeroSlotItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 140, HEIGHT = 156;
    static constexpr HeroSlotCell::Look LOOK{.touchW = 110, .touchH = 135, .markX = 0, .markY = 5};

    void initData(const ListItemDataPtr& data) override;
    void setSelect(bool v) { cell_.select(v); }
    void setHeroInSlot(bool v) { cell_.heroInSlot(v); }
    void hideInSlot() { cell_.hideInSlot(); }
    void dispose() override;

    const std::shared_ptr<HeroUiData>& record() const { return cell_.record(); }
    const HeroSlotCell& cell() const { return cell_; }
    bool selectionShown() const { return cell_.frameShown(); }
    bool inSlotMarkShown() const { return cell_.markShown(); }

private:
    HeroSlotCell cell_{LOOK};
};

}  // namespace vt
