#pragma once
// The auto-sell screen's content: frame edges, a dark veil and the dialog, built when the common atlas has
// loaded; an amount given before that is shown once the dialog exists.
#include <memory>

#include "display/panel/GpuContentDisplayBase.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class AutoSellInfo;

class AutoSellContent : public GpuContentDisplayBase {
public:
    AutoSellContent();
    void setSize(double w, double h) override;
    void show() override;
    void hide() override {}
    void setSellAmountItem(const RewardUiDataPtr& record);
    const std::shared_ptr<AutoSellInfo>& info() const { return info_; }

private:
    void build();
    double w_ = 1280, h_ = 720;
    std::shared_ptr<AutoSellInfo> info_;
    RewardUiDataPtr amount_;
};

}  // namespace vt
