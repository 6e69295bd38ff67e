#pragma once
// What the formation slot areas draw alike: one cell per filled hero slot at its rest x, a touch area over each
// filled slot, the frame of the slot a dragged cell would land on, the start button and the fighting number.
// The rules are the slot model's in the area's layout; an area says where its pieces stand (a Look) and draws
// the rest of what the model holds in its own sync.
//
// Touch: a filled slot's touch area reports press, moves and its own release; a touch adapter on the panel
// sees every release, so a drag that ends away from its slot still ends. The dragged cell and the drop frame
// are moved in place on every move; nothing is built per move.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuEventDispatcher.h"
#include "features/formation/TacticalSlotInfo.h"
#include "features/formation/TacticalSlotModel.h"

namespace vt {

class GpuContentDisplayBase;
class HeroSlotSmallItem;
class TacticalHeroItemBg;
class UIDummy;
class UIGrid9Manager;
class UISimpleButton;
class UITextField;

class TacticalSlotArea : public TacticalSlotInfo {
public:
    // Where the hero pieces stand in the area; a cell's x is its slot's rest x in the layout.
    struct Look {
        double cellY = 0;
        // A slot's touch area: (rest x + areaDx, areaY), areaW x areaH.
        double areaDx = 0, areaY = 0, areaW = 0, areaH = 0;
        // The drop frame over a target slot: (rest x + frameDx, frameY).
        double frameDx = 0, frameY = 0;
    };

    int32_t getHeroSlot(const std::string& id) const override { return model_.getHeroSlot(id); }
    TacticalHeroIds heroSlot() const override { return model_.heroSlot(); }
    void guideStarFight() override { onClickStar(); }
    void setFighting(double n) override;
    void dispose() override;

    // --- hero touches, in design pixels (the touch areas' and the panel adapter's handlers; tests call them too)
    void onMouseDownTacticalSlot(int32_t slot, double x, double y);
    void onMouseMoveTacticalSlot(double x, double y);
    void onOutOfTacticalSlot();
    // A tap on an empty, open slot's background.
    void onClickHeroSlot(int32_t slot);
    virtual void onStageMouseUp();
    virtual void onClickStar();

    // --- state readers (tests, the tutorial)
    const TacticalSlotModel& model() const { return model_; }
    int32_t selectIndex() const { return model_.selectIndex(); }
    bool isDragging() const { return model_.isDragging(); }
    int32_t dropTarget() const { return model_.dropTarget(); }
    const std::shared_ptr<HeroSlotSmallItem>& cell(int32_t slot) const { return cells_[size_t(slot)]; }
    const std::shared_ptr<TacticalHeroItemBg>& slotBg(int32_t slot) const { return slotBgs_[size_t(slot)]; }
    const std::shared_ptr<UIDummy>& slotArea(int32_t slot) const { return heroAreas_[size_t(slot)]; }
    const std::shared_ptr<UISimpleButton>& starBtn() const { return starBtn_; }
    const std::shared_ptr<UIGrid9Manager>& dropFrame() const { return selectSp_; }
    std::string fightingText() const;

protected:
    TacticalSlotArea(GpuContentDisplayBase* c, TacticalSlotModel::Layout layout, Look look);
    ~TacticalSlotArea() override;

    // The pieces, each added where it is called in the area's build (the order is the drawing order).
    // A slot's background at (x, y): a tap on it selects the slot when it is empty and open.
    std::shared_ptr<TacticalHeroItemBg> addSlotBg(int32_t slot, double x, double y);
    void addCellHolder();
    // The touch areas go on the top layer, above the cells, so a filled slot takes its own touches.
    void addSlotAreas();
    void addDropFrame(int32_t width, int32_t height);
    void addStarButton(const std::string& label, int32_t width, double x, double y);
    // The adapter that ends a drag on any release over the panel.
    void listenToStage();

    // Draws what the model holds; every change of the model ends in it.
    virtual void sync() = 0;
    // Cells follow their records: a cell whose hero moved is moved, not rebuilt. Each filled slot's touch area
    // shows, the selected slot's background is highlighted, the drop frame hides and the button follows the
    // model.
    void syncHeroes();
    // The raised start event (the model's).
    virtual TacticalEventPtr startEvent() const { return model_.startEvent(); }

    GpuContentDisplayBase* c_;
    TacticalSlotModel model_;
    std::vector<std::shared_ptr<TacticalHeroItemBg>> slotBgs_;
    std::vector<std::shared_ptr<HeroSlotSmallItem>> cells_;
    std::vector<std::shared_ptr<UIDummy>> heroAreas_;
    std::shared_ptr<GpuLayerDisplayBase> cellHolder_;
    std::shared_ptr<UIGrid9Manager> selectSp_;
    std::shared_ptr<UISimpleButton> starBtn_;
    std::shared_ptr<UITextField> fightingTxt_;
    GpuEventDispatcherPtr stageAdapter_;
    int32_t dragSource_ = -1;
    bool lifted_ = false;  // the dragged cell or card stands above the others

private:
    void showDrag();

    Look look_;
};

}  // namespace vt
