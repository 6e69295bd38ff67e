#pragma once
// The recover panel of the polish target: the box where the replaced attribute stands after a polish, and the
// cash button that asks for it back. Restored, it says so and its button group fades away.
#include <cstdint>
#include <memory>
#include <string>

#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class EquipContent;
class UIGpuAnimationNew;
class UISimpleButton;
class UITextField;

class TrinketPolishRecoverContent : public GpuLayerDisplayBase {
public:
    static constexpr double BOX_Y = 140;
    static std::shared_ptr<TrinketPolishRecoverContent> create(EquipContent* root);
    explicit TrinketPolishRecoverContent(EquipContent* root) : root_(root) {}

    void initData(const TrinketUiDataPtr& target, const std::string& heroId);
    void recoverCash(double price);
    void isRecoverEnabled(bool on);
    // The restored state.
    void recover();
    // The cash button: asks the module to put the replaced attribute back.
    void press();
    void dispose() override;

    std::string header() const;
    std::string priceText() const;
    bool buttonsShown() const;

private:
    void build();

    EquipContent* root_;
    TrinketUiDataPtr target_;
    std::string heroId_;
    std::shared_ptr<UITextField> header_, price_;
    std::shared_ptr<GpuLayerDisplayBase> buttons_;
    std::shared_ptr<UIGpuAnimationNew> fade_;
};

}  // namespace vt
