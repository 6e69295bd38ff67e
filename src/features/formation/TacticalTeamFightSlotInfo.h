#pragma once
// The team-fight formation slot area (layout type 1): one team of a main slot (0) and a substitute slot (1),
// read right to left, and one pet slot, with the two heroes' fighting number and a confirm button. There are
// no locks and no pet selection of its own: the pet slot counts as selected while its background shows the
// highlight. A tap on the pet slot takes the pet out and asks for the pet list; a pet from the list goes into
// the empty pet slot even before a hero is placed.
//
// The slot rules (selection, tap and drag with their geometry, the team's pet leaving with its last hero, the
// start event) are the common area's slot model in the team fight's layout; this area draws what the model
// holds. Touch, as in the common area: a filled slot's touch area reports press, moves and its release, the
// panel's adapter every release; a move only moves the dragged cell and the drop frame.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "display/panel/GpuEventDispatcher.h"
#include "features/formation/TacticalSlotInfo.h"
#include "features/formation/TacticalSlotModel.h"

namespace vt {

class GpuContentDisplayBase;
class HeroSlotSmallItem;
class TacticalHeroItemBg;
class TacticalRoziviItemBg;
class TacticalRoziviPetItem;
class UIDummy;
class UIGrid9Manager;
class UISimpleButton;
class UITextField;

class TacticalTeamFightSlotInfo : public TacticalSlotInfo {
public:
    // The x of the cell of slot s (slot 0 on the right).
    static double cellX(int32_t slot) {
        static const auto layout = TacticalSlotModel::Layout::teamFight();
        return layout.restX(slot);
    }

    static std::shared_ptr<TacticalTeamFightSlotInfo> create(GpuContentDisplayBase* c);
    explicit TacticalTeamFightSlotInfo(GpuContentDisplayBase* c)
        : c_(c), model_(TacticalSlotModel::Layout::teamFight()) {}
    ~TacticalTeamFightSlotInfo() override;

    void showHeroSlot(const std::optional<std::vector<HeroView>>& slots) override;
    void showRoziviSlot(const std::optional<std::vector<RoziviPetUiDataPtr>>& pets) override;
    int32_t getHeroSlot(const std::string& id) const override;
    bool heroInTacticalSlot(const HeroView& hero) override;
    int32_t getRoziviSlot(int32_t) const override { return 0; }
    bool roziviInTacticalSlot(const RoziviPetUiDataPtr& pet) override;
    TacticalHeroIds heroSlot() const override { return model_.heroSlot(); }
    std::vector<RoziviPetUiDataPtr> roziviSlot() const override;
    void guideStarFight() override { onClickStar(); }
    void refreshSlotSelect(bool tabRequest = true) override;
    void refreshRoziviSlotSelect(bool tabRequest = true) override;
    void setFighting(double n) override;
    void dispose() override;

    // --- touches, in design pixels
    void onMouseDownTacticalSlot(int32_t slot, double x, double y);
    void onMouseMoveTacticalSlot(double x, double y);
    void onOutOfTacticalSlot();
    void onStageMouseUp();
    void onClickHeroSlot(int32_t slot);
    void onClickRoziviSlot();
    void onClickStar();

    // --- state readers
    int32_t selectIndex() const { return model_.selectIndex(); }
    bool roziviSelected() const;
    bool isDragging() const { return model_.isDragging(); }
    int32_t dropTarget() const { return model_.dropTarget(); }
    const TacticalSlotModel& model() const { return model_; }
    const std::shared_ptr<HeroSlotSmallItem>& cell(int32_t slot) const { return cells_[size_t(slot)]; }
    const std::shared_ptr<TacticalRoziviPetItem>& petCard() const { return petCard_; }
    const std::shared_ptr<TacticalHeroItemBg>& slotBg(int32_t slot) const { return slotBgs_[size_t(slot)]; }
    const std::shared_ptr<TacticalRoziviItemBg>& petBg() const { return petBg_; }
    const std::shared_ptr<UIDummy>& slotArea(int32_t slot) const { return areas_[size_t(slot)]; }
    const std::shared_ptr<UISimpleButton>& starBtn() const { return starBtn_; }
    const std::shared_ptr<UIGrid9Manager>& dropFrame() const { return selectSp_; }
    std::string fightingText() const;

private:
    void build();
    // Draws what the model holds: cells, touch areas, highlights, the pet card, the button and the number.
    void sync();
    void syncCells();
    void showDrag();
    void setPetCard(const RoziviPetUiDataPtr& pet);

    GpuContentDisplayBase* c_;
    TacticalSlotModel model_;
    std::array<std::shared_ptr<HeroSlotSmallItem>, 2> cells_{};
    std::array<std::shared_ptr<TacticalHeroItemBg>, 2> slotBgs_{};
    std::array<std::shared_ptr<UIDummy>, 2> areas_{};
    std::shared_ptr<TacticalRoziviItemBg> petBg_;
    // The pet list exists while the screen shows the formation (the start event carries it).
    bool petListShown_ = false;
    std::shared_ptr<TacticalRoziviPetItem> petCard_;
    std::shared_ptr<GpuLayerDisplayBase> cellHolder_, petHolder_;
    std::shared_ptr<UIGrid9Manager> selectSp_;
    std::shared_ptr<UITextField> fightingTxt_;
    std::shared_ptr<UISimpleButton> starBtn_;
    GpuEventDispatcherPtr stageAdapter_;
    int32_t dragSource_ = -1;
    bool lifted_ = false;
};

}  // namespace vt
