#pragma once
// The team-fight formation slot area (layout type 1): one team of a main slot (0) and a substitute slot (1),
// read right to left, and one pet slot, with the two heroes' fighting number and a confirm button. There are
// no locks and no pet selection of its own: the pet slot counts as selected while its background shows the
// highlight. A tap on the pet slot takes the pet out and asks for the pet list; a pet from the list goes into
// the empty pet slot even before a hero is placed.
//
// The slot rules (selection, tap and drag with their geometry, the team's pet leaving with its last hero, the
// start event) are the common area's slot model in the team fight's layout, and the hero cells, their touch
// areas, the drop frame and the button are drawn as in the common area; this area adds its pet slot.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "features/formation/TacticalSlotArea.h"

namespace vt {

class TacticalRoziviItemBg;
class TacticalRoziviPetItem;

class TacticalTeamFightSlotInfo : public TacticalSlotArea {
public:
    // The x of the cell of slot s (slot 0 on the right).
    static double cellX(int32_t slot) {
        static const auto layout = TacticalSlotModel::Layout::teamFight();
        return layout.restX(slot);
    }

    static std::shared_ptr<TacticalTeamFightSlotInfo> create(GpuContentDisplayBase* c);
    explicit TacticalTeamFightSlotInfo(GpuContentDisplayBase* c);
    ~TacticalTeamFightSlotInfo() override;

    void showHeroSlot(const std::optional<std::vector<HeroView>>& slots) override;
    void showRoziviSlot(const std::optional<std::vector<RoziviPetUiDataPtr>>& pets) override;
    bool heroInTacticalSlot(const HeroView& hero) override;
    int32_t getRoziviSlot(int32_t) const override { return 0; }
    bool roziviInTacticalSlot(const RoziviPetUiDataPtr& pet) override;
    std::vector<RoziviPetUiDataPtr> roziviSlot() const override;
    void refreshSlotSelect(bool tabRequest = true) override;
    void refreshRoziviSlotSelect(bool tabRequest = true) override;
    void dispose() override;

    void onClickRoziviSlot();

    bool roziviSelected() const;
    const std::shared_ptr<TacticalRoziviPetItem>& petCard() const { return petCard_; }
    const std::shared_ptr<TacticalRoziviItemBg>& petBg() const { return petBg_; }

private:
    void build();
    // Draws what the model holds: the hero pieces, the pet slot and card and the number.
    void sync() override;
    TacticalEventPtr startEvent() const override;
    void setPetCard(const RoziviPetUiDataPtr& pet);

    std::shared_ptr<TacticalRoziviItemBg> petBg_;
    // The pet list exists while the screen shows the formation (the start event carries it).
    bool petListShown_ = false;
    std::shared_ptr<TacticalRoziviPetItem> petCard_;
    std::shared_ptr<GpuLayerDisplayBase> petHolder_;
};

}  // namespace vt
