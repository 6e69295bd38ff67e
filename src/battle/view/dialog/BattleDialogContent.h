#pragma once
// The story dialogue's content: an own-side and an enemy-side box and the skip button, on the language's common
// folder. A line for the other side first takes the shown box away (its portrait slides out, its text fades),
// then goes into the other box. A line given before the folder is in waits for it; a hide before then only
// forgets the line and the callbacks.
#include <functional>
#include <memory>

#include "battle/view/dialog/BattleDialog.h"
#include "display/panel/GpuContentDisplayBase.h"

namespace vt {

class PanelBattleDialog;
class UISimpleButton;

class BattleDialogContent : public GpuContentDisplayBase {
public:
    BattleDialogContent();

    void setSize(double w, double h) override;
    void hide() override;
    void show() override {}

    void setDialogData(const BattleDialogUiDataPtr& line);
    void registerClickNextCallback(std::function<void()> fn);
    void registerClickSkipCallback(std::function<void()> fn) { skip_ = std::move(fn); }
    void setSkipIsVisible(bool v);
    bool isPanel = true;

    // The band of a box has faded out.
    void onBandOut();

    const std::shared_ptr<BattleDialog>& ownBox() const { return own_; }
    const std::shared_ptr<BattleDialog>& enemyBox() const { return enemy_; }
    // The box on screen, or null.
    BattleDialog* shownBox() const;
    const std::shared_ptr<GpuLayerDisplayBase>& skipGroup() const { return skipGroup_; }
    const BattleDialogUiDataPtr& line() const { return line_; }
    void clickSkip();

    void dispose() override;

private:
    void onLoaded();
    void onBoxHidden();
    void putLine(BattleDialog& box);
    void next();

    double w_ = 1280, h_ = 720;
    std::shared_ptr<BattleDialog> own_, enemy_;
    std::shared_ptr<GpuLayerDisplayBase> skipGroup_;
    BattleDialogUiDataPtr line_;
    bool firstLine_ = true;
    bool skipVisible_ = false;
    std::function<void()> next_, skip_;
};

}  // namespace vt
