/*
 * Puts one TipsContent, made in the constructor and kept for the panel's life, behind the
 * IRewardTipsPanel interface and forwards the calls to it.
 */
#pragma once
// The tips bubble shown on the mode layer while a card is pressed; it raises no UI events.
#include <memory>

#include "display/panel/GpuDisplayBase.h"
#include "screens/tips/TipsContent.h"
#include "widgets/cards/IRewardTips.h"

namespace vt {

class PanelTips : public GpuDisplayBase, public IRewardTipsPanel {
public:
    static constexpr const char* ID = "PanelTips";

    PanelTips();
    void showTips(const RewardUiData& data, int32_t x, int32_t y, int32_t cardWidth) override;
    // Shares the caller's record, whereas the reference overloads copy it into a new one, so later
    // changes to the caller's object do not reach the bubble.
    void showTips(const RewardUiDataPtr& data, double x, double y, double cardW) { content_->showTips(data, x, y, cardW); }
    void refreshTips(const RewardUiDataPtr& data) { content_->refreshTips(data); }
    void refreshTips(const RewardUiData& data) override { content_->refreshTips(std::make_shared<RewardUiData>(data)); }
    // Goes to the content, which needs the height to keep the bubble on the screen.
    void setSize(double w, double h) override { content_->setSize(w, h); }
    void hide() override;
    std::vector<std::string> eventList() const override { return {}; }
    const std::shared_ptr<TipsContent>& tipsContent() const { return content_; }

private:
    std::shared_ptr<TipsContent> content_;
};

}  // namespace vt
