#pragma once
// The hero card of the formation screen's hero list, 140 by 156: the hero's card, a selection frame, the mark
// of a hero already in a slot, and for a resource-war raid the dead mark or the remaining-hp bar. The card
// writes the record's flags (select, inSlot) itself, so a card built later from the same record looks the same.
#include <memory>

#include "widgets/cards/CardUiData.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class ShareSmallUICard;
class UIGrid9Manager;

class HeroSlotItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 140, HEIGHT = 156;

    void initData(const ListItemDataPtr& data) override;
    void setSelect(bool v);
    void setHeroInSlot(bool v);
    void dispose() override;

    const std::shared_ptr<HeroUiData>& record() const { return record_; }
    bool selectionShown() const;
    bool inSlotMarkShown() const;
    const gpu::DisplayObjectPtr& deadMark() const { return dead_; }
    const gpu::DisplayObjectPtr& hpBar() const { return hp_; }

private:
    void showMarks();

    std::shared_ptr<HeroUiData> record_;
    std::shared_ptr<ShareSmallUICard> card_;
    std::shared_ptr<UIGrid9Manager> frame_;
    gpu::ImagePtr mark_;
    gpu::DisplayObjectPtr dead_, hp_;
};

}  // namespace vt
