#pragma once
// The story dialogue panel ("PanelBattleDialog"): the battle's story scripts and trigger, and the school events'
// own instance (isPanel false, outside the UI root), show their lines through it.
#include <functional>
#include <memory>

#include "battle/view/dialog/BattleDialogContent.h"
#include "display/panel/GpuDisplayBase.h"

namespace vt {

class PanelBattleDialog : public GpuDisplayBase {
public:
    static constexpr const char* ID = "PanelBattleDialog";

    PanelBattleDialog();

    void show() override;
    void hide() override { content_->hide(); }
    void clearPanel() override {}
    void setSize(double w, double h) override;

    void setDialogData(const BattleDialogUiDataPtr& line) { content_->setDialogData(line); }
    void registerClickNextCallback(std::function<void()> fn) { content_->registerClickNextCallback(std::move(fn)); }
    void setSkipIsVisible(bool v) { content_->setSkipIsVisible(v); }
    void registerClickSkipCallback(std::function<void()> fn) { content_->registerClickSkipCallback(std::move(fn)); }
    // Must be set before the folder has loaded: the boxes copy it when they are built.
    void setIsPanel(bool v) { content_->isPanel = v; }

    std::function<void()> cbBattleDialogHideFinished;
    const std::shared_ptr<BattleDialogContent>& dialogContent() const { return content_; }

private:
    std::shared_ptr<BattleDialogContent> content_;
    double w_ = 1280, h_ = 720;
};

}  // namespace vt
