/*
 * Wraps a rewards content object as a panel: showing rewards, the finish callback, sizing and
 * hiding are all forwarded to that one object, which the panel creates in its constructor.
 */
#pragma once
// The rewards-obtained show on the UI root's top layer: display only, no touches, no UI events.
#include <cstdint>
#include <memory>
#include <vector>

#include "display/panel/GpuDisplayBase.h"
#include "screens/getbonus/CommonGetBonusContent.h"

namespace vt {

class PanelCommonGetBonus : public GpuDisplayBase {
public:
    static constexpr const char* ID = "PanelCommonGetBonus";

    PanelCommonGetBonus();
    void showGetBonus(const std::vector<RewardUiDataPtr>& rewards) { content_->showGetBonus(rewards); }
    void registerFinishedCallback(const Fn<void()>& fn) { content_->registerFinishedCallback(fn); }
    void setSize(double w, double h) override;
    // Does nothing, because the content is started through showGetBonus() with the rewards to
    // display.
    void show() override {}
    void hide() override { content_->hide(); }
    std::vector<std::string> eventList() const override { return {}; }
    const std::shared_ptr<CommonGetBonusContent>& bonusContent() const { return content_; }

private:
    int32_t w_ = 1280, h_ = 720;
    std::shared_ptr<CommonGetBonusContent> content_;
};

}  // namespace vt
