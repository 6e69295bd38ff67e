#pragma once
// The sweep screen ("PanelSweep"): what a sweep of an already beaten stage brought, fight by fight. It raises
// no UI events; the top bar's back button leaves it through the caller's back step. The campaign reaches it as
// the model's IPanelSweep.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battle/view/sweep/SweepContent.h"
#include "display/panel/GpuDisplayBase.h"
#include "model/view/SweepUiData.h"

namespace vt {

class PanelSweep : public GpuDisplayBase, public IPanelSweep {
public:
    static constexpr const char* ID = IPanelSweep::ID;

    PanelSweep() : content_(std::make_shared<SweepContent>()) { setContent(content_); }

    void setSize(double w, double h) override { content_->setSize(w, h); }
    std::vector<std::string> eventList() const override { return {}; }
    void showSweepBonusList(std::shared_ptr<std::vector<ListItemDataPtr>> rows,
                            const std::optional<std::vector<std::shared_ptr<RewardUiData>>>& extra = std::nullopt) {
        content_->showSweepBonusList(std::move(rows), extra);
    }
    // The campaign's sweep records, one row each.
    void showSweepBonusList(const std::vector<SweepUiDataPtr>& sweeps,
                            const std::optional<std::vector<RewardUiDataPtr>>& extra) override {
        auto rows = std::make_shared<std::vector<ListItemDataPtr>>(sweeps.begin(), sweeps.end());
        content_->showSweepBonusList(std::move(rows), extra);
    }
    void registerBackCallback(std::function<void()> fn) override { content_->registerBackCallback(std::move(fn)); }
    const std::shared_ptr<SweepContent>& sweepContent() const { return content_; }

private:
    std::shared_ptr<SweepContent> content_;
};

}  // namespace vt
