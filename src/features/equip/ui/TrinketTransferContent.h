#pragma once
// The trinket transfer screen: the worn trinket (left) and the chosen bag trinket (right), the cost (red, and
// the transfer button disabled, while the top bar's money is below it) and the transfer button. After a
// successful transfer the two sides show each other's former rolled attributes and the confirm button leads
// back. The transfer movie is not played: the sides change at once.
#include <cstdint>
#include <functional>
#include <memory>

#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class EquipContent;
class UISimpleButton;
class UITextField;

class TrinketTransferContent : public GpuLayerDisplayBase {
public:
    static std::shared_ptr<TrinketTransferContent> create(EquipContent* root);
    explicit TrinketTransferContent(EquipContent* root) : root_(root) {}

    std::function<void()> cbConfirm;
    void setTrinketData(const TrinketUiDataPtr& worn, const TrinketUiDataPtr& bag, const std::shared_ptr<HeroUiData>& hero);
    void needMoney(int32_t money);
    void transferSuccess();
    void onTransfer();
    void onConfirm();
    void dispose() override;

    bool transferEnabled() const;
    bool costShort() const { return costShort_; }
    bool done() const { return done_; }
    const TrinketUiDataPtr& left() const { return leftShown_; }
    const TrinketUiDataPtr& right() const { return rightShown_; }

private:
    void build();
    void drawSides();

    EquipContent* root_;
    TrinketUiDataPtr worn_, bag_, leftShown_, rightShown_;
    std::shared_ptr<HeroUiData> hero_;
    int32_t money_ = 0;
    bool costShort_ = false, done_ = false;
    std::shared_ptr<GpuLayerDisplayBase> left_, right_, buttons_, confirm_;
    std::shared_ptr<UISimpleButton> transfer_;
    std::shared_ptr<UITextField> cost_;
};

}  // namespace vt
