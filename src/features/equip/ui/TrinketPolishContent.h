#pragma once
// The polish overlay: the target view (the worn trinket's slots, left) and the material view (the bag trinket
// the polish consumes, right). The material fades in first, then the target's rows appear; the polish button
// locks the target's rows and raises the polish; the server's answer starts the material's highlight run,
// whose end moves the material aside and fading out while the attribute arrives in the target. A restore
// ends by handing back to the frame, unless the frame has left the overlay already.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "display/anim/MultiLayerAnimation.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/AttributeValue.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class EquipContent;
class TrinketPolishDetailContent;
class TrinketPolishEquipDetailContent;
class UIGpuAnimationNew;

class TrinketPolishContent : public GpuLayerDisplayBase {
public:
    static constexpr double MATERIAL_X = 525, MATERIAL_AWAY_X = 731;
    static std::shared_ptr<TrinketPolishContent> create(EquipContent* root);
    explicit TrinketPolishContent(EquipContent* root) : root_(root) {}

    void initData(const TrinketUiDataPtr& target, const TrinketUiDataPtr& material, double price, const std::string& heroId);
    void show() override;
    void registerTrinketRecoverCallback(std::function<bool()> f) { recover_ = std::move(f); }
    void loadingPolishSuccess(int32_t index, double recoverPrice);
    void trinketPolishRecoverSuccess();
    void isShowUpper() { left_ = true; }
    void guideClickConfirmPolish() { onPolish(); }
    void guidePolishSuccessCallBack(std::function<void()> fn);
    bool guidePolishEnabled() const;
    void dispose() override;

    const std::shared_ptr<TrinketPolishEquipDetailContent>& target() const { return target_; }
    const std::shared_ptr<TrinketPolishDetailContent>& material() const { return material_; }
    bool wasLeft() const { return left_; }
    bool fading() const { return fade_ || targetFade_ || away_; }

private:
    void build();
    void onPolish();
    void onMoved(const AttributeValue& a, int32_t row);
    void stopAway();

    EquipContent* root_;
    bool left_ = false;
    std::string heroId_;
    std::function<bool()> recover_;
    std::shared_ptr<TrinketPolishEquipDetailContent> target_;
    std::shared_ptr<TrinketPolishDetailContent> material_;
    std::shared_ptr<UIGpuAnimationNew> fade_, targetFade_;
    MultiLayerAnimationPtr away_;  // the material's leaving, on the root's animation layer
};

}  // namespace vt
