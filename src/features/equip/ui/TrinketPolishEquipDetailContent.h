#pragma once
// The polish target: the worn trinket and its six random-attribute slots as rows, the choice of the slot (the
// first free one at once, else the player's), the arrival of the polished attribute and the recover panel.
//
// Arrival: the new row flies in over the material's row, is put in the right column there and eases to the
// chosen slot's height; the old and the new row change places; the old one rises to the recover box (when
// there was one) while the polish movie plays; then touches come back. Restore runs it backwards and reports
// 1000 ms (real time) after its last move. Each move takes 5 frames, easing by the fractions below.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "display/anim/MultiLayerAnimation.h"
#include "display/anim/MultiLayerMc.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/AttributeValue.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class EquipContent;
class TrinketPolishProp;
class TrinketPolishRecoverContent;
class UIGpuAnimationNew;

class TrinketPolishEquipDetailContent : public GpuLayerDisplayBase {
public:
    static constexpr double ROW_X = 40, ROW_Y = 250, ROW_DY = 49, RIGHT_X = 562, RECOVER_X = 525, RECOVER_BOX_Y = 140;
    static constexpr int32_t SLOTS = 6, RECOVER_DONE_MS = 1000;
    static constexpr std::array<double, 5> EASING = {0.5, 0.3, 0.1, 0.05, 0.05};
    static constexpr const char* POLISH_MOVIE = "panel_equip_polish";

    static std::shared_ptr<TrinketPolishEquipDetailContent> create(EquipContent* root);
    explicit TrinketPolishEquipDetailContent(EquipContent* root) : root_(root) {}

    void registerTrinketSelectPolishCallback(std::function<void()> f) { select_ = std::move(f); }
    void registerTrinketRecoverCallback(std::function<void()> f) { recovered_ = std::move(f); }
    void initData(const TrinketUiDataPtr& target, const std::string& heroId);
    void showPropAni();
    void setChangePropDisabled();
    void recoverCash(double price);
    void equipPolishSuccess(const AttributeValue& a, int32_t materialRow);
    void trinketPolishRecoverSuccess();
    const TrinketUiDataPtr& getData() const { return target_; }
    int32_t getPolishIndex() const { return chosen_; }
    std::function<void()> cbGuidePolishSuccess;
    void show() override {}
    void hide() override;
    void dispose() override;

    static double rowY(int32_t slot) { return ROW_Y + ROW_DY * slot; }
    // --- for the tests
    const std::vector<std::shared_ptr<TrinketPolishProp>>& rows() const { return rows_; }
    const std::shared_ptr<TrinketPolishProp>& newRow() const { return new_; }
    const std::shared_ptr<TrinketPolishProp>& oldRow() const { return old_; }
    const std::shared_ptr<TrinketPolishRecoverContent>& recover() const { return recover_; }
    bool recoverShown() const;
    bool moving() const { return bool(appear_) || bool(move_) || fly_ || group_ || bool(done_); }
    const MultiLayerMcPtr& polishMovie() const { return movie_; }
    // The restore has made its last move and waits to report.
    bool closing() const { return bool(done_); }

private:
    void build();
    void onRowClick(int32_t slot);
    void appearNext();
    // Moves `row` vertically to y over 5 frames, then runs next.
    void moveTo(const std::shared_ptr<TrinketPolishProp>& row, double y, std::function<void()> next);
    void moveStep();
    void playChange(const std::shared_ptr<TrinketPolishProp>& right, const std::shared_ptr<TrinketPolishProp>& left,
                    std::function<void()> next);
    void arrived(int32_t materialRow);
    void newRowInSlot();
    void changedIn();
    void polished();
    void oldRowInSlot();
    void changedBack();
    void restored();
    void recoverDone();

    EquipContent* root_;
    TrinketUiDataPtr target_;
    std::string heroId_;
    int32_t chosen_ = -1;
    bool hadOld_ = false;
    std::vector<std::shared_ptr<TrinketPolishProp>> rows_;
    std::shared_ptr<TrinketPolishProp> new_, old_;
    std::shared_ptr<GpuLayerDisplayBase> info_, rowLayer_;
    std::shared_ptr<TrinketPolishRecoverContent> recover_;
    gpu::SpritePtr success_;
    MultiLayerMcPtr movie_;
    std::function<void()> select_, recovered_;

    size_t appeared_ = 0;
    TimerHandle appear_;
    std::vector<std::shared_ptr<UIGpuAnimationNew>> rowMotions_;
    std::shared_ptr<TrinketPolishProp> moving_;
    double moveFrom_ = 0, moveDist_ = 0;
    size_t moveStep_ = 0;
    std::function<void()> moveNext_;
    TimerHandle move_;
    MultiLayerAnimationPtr fly_, group_;
    std::function<void()> groupNext_;
    std::shared_ptr<UIGpuAnimationNew> recoverFade_;
    TimerHandle done_;
};

}  // namespace vt
