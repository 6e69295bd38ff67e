#pragma once
// The sweep screen's content, on the language's common folder: one row per sweep fight and, when the sweep
// brought extra rewards, a last row with them, in a scrolling list. Rows given before the folder is in are
// shown when it arrives. The top bar's back button runs the caller's back step.
#include <functional>
#include <memory>
#include <vector>

#include "battle/view/sweep/SweepOtherBounsUiData.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "model/view/SweepUiData.h"

namespace vt {

class ListPanel;
class ScrollPanel;

class SweepContent : public GpuContentDisplayBase {
public:
    SweepContent();

    void setSize(double w, double h) override;
    // Keeps the rows; an extra list is appended to the same array as one more row.
    void showSweepBonusList(std::shared_ptr<std::vector<ListItemDataPtr>> rows,
                            const std::optional<std::vector<std::shared_ptr<RewardUiData>>>& extra);
    void registerBackCallback(std::function<void()> fn) { back_ = std::move(fn); }
    void onBack();

    const std::shared_ptr<ListPanel>& list() const { return list_; }
    const std::shared_ptr<std::vector<ListItemDataPtr>>& rows() const { return rows_; }

    void dispose() override;

private:
    void onLoaded();
    void setTop();
    void showList();

    double w_ = 1280, h_ = 720;
    std::shared_ptr<GpuLayerDisplayBase> holder_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    std::shared_ptr<std::vector<ListItemDataPtr>> rows_;
    std::function<void()> back_;
};

}  // namespace vt
