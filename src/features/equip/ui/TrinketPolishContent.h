#pragma once
// The polish screen: the worn trinket (target) with its rolled attributes to pick from, and the bag trinket the
// polish consumes (material) with the cost and the polish button, enabled once a row is picked and while the top
// bar's money covers the cost. On the reply the material's rolled attribute at the server's row moves into the
// picked row (at once, without the roll movie) and the revert box offers the old attribute back for cash; 1000 ms
// after a revert the screen hands back to the frame, unless the frame has left it already.
#include <cstdint>
#include <functional>
#include <memory>

#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class EquipContent;
class UISimpleButton;
class UITextField;

class TrinketPolishContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t REVERT_RETURN_MS = 1000;
    static constexpr double MATERIAL_X = 525;
    static std::shared_ptr<TrinketPolishContent> create(EquipContent* root);
    explicit TrinketPolishContent(EquipContent* root) : root_(root) {}

    void initData(const TrinketUiDataPtr& target, const TrinketUiDataPtr& material, int32_t needMoney, const std::string& heroId);
    void show();
    void registerTrinketRecoverCallback(std::function<bool()> f) { recover_ = std::move(f); }
    void selectRow(int32_t row);
    void onPolish();
    void loadingPolishSuccess(int32_t index, int32_t recoverNeedCash);
    void trinketPolishRecoverSuccess();
    void onRecover();
    void isShowUpper() { left_ = true; }
    void guideClickConfirmPolish() { raisePolish(); }
    bool guidePolishEnabled() const { return polishEnabled(); }
    void dispose() override;

    bool polishEnabled() const;
    int32_t polishIndex() const { return picked_; }
    const TrinketUiDataPtr& target() const { return target_; }
    bool revertShown() const { return revertShown_; }
    bool wasLeft() const { return left_; }

private:
    void build();
    void drawTarget();
    void raisePolish();

    EquipContent* root_;
    TrinketUiDataPtr target_, material_;
    std::string heroId_;
    int32_t money_ = 0, picked_ = -1;
    bool left_ = false, revertShown_ = false, sent_ = false;
    std::function<bool()> recover_;
    std::shared_ptr<GpuLayerDisplayBase> targetSp_, materialSp_, revert_;
    std::shared_ptr<UISimpleButton> polish_;
    std::shared_ptr<UITextField> cost_, revertCash_;
};

}  // namespace vt
