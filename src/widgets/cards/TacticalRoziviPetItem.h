#pragma once
// A pet card of the formation screen: in the pet list (large, 120 x 120), in the pet slot row and the
// team-fight pet slot (small, 90 x 90). It shows the pet's small card, a selection frame and the mark of a
// pet already in a slot, and writes the record's inSlot itself.
#include <memory>

#include "widgets/cards/CardUiData.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class ShareSmallUICard;
class UIGrid9Manager;

class TacticalRoziviPetItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 140, HEIGHT = 156;

    void initData(const ListItemDataPtr& data) override;
    void setSelect(bool v);
    // Writes the record's inSlot; the mark and the frame follow it.
    void setDrmonInSlot(bool v);
    void hideInSlot();
    void dispose() override;

    bool isBig = true;

    const RoziviPetUiDataPtr& record() const { return record_; }
    const std::shared_ptr<ShareSmallUICard>& card() const { return card_; }
    bool selectionShown() const;
    bool markShown() const;

private:
    void onCardLoaded(ShareSmallUICard* card);

    RoziviPetUiDataPtr record_;
    std::shared_ptr<ShareSmallUICard> card_;
    std::shared_ptr<UIGrid9Manager> frame_;
    gpu::ImagePtr mark_;
};

}  // namespace vt
