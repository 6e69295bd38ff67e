#pragma once
// The auto-sell dialog: five quality boxes (green to red), the total the player would receive, cancel and
// confirm. Confirm is enabled exactly while at least one box is ticked.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/net/Message.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class UICheckbox;
class UIPropNum;
class UISimpleButton;

class AutoSellInfo : public GpuLayerDisplayBase {
public:
    static constexpr int32_t QUALITIES = 5;
    static constexpr double WIDTH = 510, HEIGHT = 553;

    static std::shared_ptr<AutoSellInfo> create(GpuContentDisplayBase* host);
    void show() override;
    void setAmount(const RewardUiDataPtr& record);

    void onBox(int32_t quality, bool selected);
    void onCancel();
    void onConfirm();
    std::vector<int32_t> ticked() const;

    const std::shared_ptr<UISimpleButton>& confirmButton() const { return confirm_; }
    const std::shared_ptr<UICheckbox>& box(int32_t quality) const { return boxes_.at(size_t(quality - 1)); }
    const std::shared_ptr<UIPropNum>& amountLine() const { return amount_; }

protected:
    explicit AutoSellInfo(GpuContentDisplayBase* host) : host_(host) {}

private:
    void build();
    void raise(const MessagePtr& e);

    GpuContentDisplayBase* host_;
    std::shared_ptr<UISimpleButton> confirm_, cancel_;
    std::array<std::shared_ptr<UICheckbox>, QUALITIES> boxes_{};
    std::shared_ptr<UIPropNum> amount_;
};

}  // namespace vt
