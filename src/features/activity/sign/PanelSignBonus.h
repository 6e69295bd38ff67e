#pragma once
// The sign-in calendar's screen ("PanelSignBonus"): a grid of one cell per day (its reward card, its state and
// the VIP mark of a day with a second share), scrolled to the current day's row, and the accumulate box (the
// next accumulated reward's cards, current against total sign-ins, the receive button enabled once due). What
// the module gives before the texture folder has loaded is kept and applied when the screen builds.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/texture/PictureSlot.h"
#include "features/activity/sign/IPanelSignBonus.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class ListPanel;
class ScrollPanel;
class UIAlphaAnimation;
class ShareSmallUICard;
class UISimpleButton;
class UITextField;

// One day of the grid: its state's background inside four dashed edges, the reward card and the VIP mark; the
// day that can be signed now has a pulsing outer frame (while the cell is on the stage) and an inner frame, a
// signed day with the VIP share still to collect its "collect again" label. A redraw keeps card and mark.
class SignBonusItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 121, HEIGHT = 138;
    SignBonusItem();
    ~SignBonusItem() override;
    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    void refreshBonus(const SignBonusUiDataPtr& row);
    const SignBonusUiDataPtr& record() const { return record_; }
    const std::string& stateImage() const { return stateImage_; }
    // The pictures the state part draws, in drawing order (tests).
    const std::vector<std::string>& stateParts() const { return parts_; }
    // The VIP mark's text, empty without one.
    const std::string& vipText() const { return vipText_; }
    bool pulsing() const;
    ShareSmallUICard* card() const { return card_.get(); }
    const gpu::DisplayObjectPtr& pulseFrame() const { return pulseFrame_; }

private:
    static bool claimable(int32_t state);
    void claim();
    void drawState();
    void drawVipMark();
    void onStage(gpu::Event&);
    void offStage(gpu::Event&);
    SignBonusUiDataPtr record_;
    std::shared_ptr<GpuLayerDisplayBase> state_;
    std::shared_ptr<ShareSmallUICard> card_;
    std::string stateImage_, vipText_;
    std::vector<std::string> parts_;
    gpu::DisplayObjectPtr pulseFrame_;
    std::unique_ptr<UIAlphaAnimation> pulse_;
};

class SignBonusContent : public GpuContentDisplayBase {
public:
    static constexpr int32_t HELP_TYPE = 107;
    SignBonusContent();
    void show() override;
    void dispose() override;
    void showBonus(const std::vector<SignBonusUiDataPtr>& days, int32_t day);
    void setAccumulateBonus(const std::vector<RewardUiDataPtr>& rewards, int32_t current, int32_t total);
    void refreshBonus(const SignBonusUiDataPtr& day);
    void refreshAccumulateDay(int32_t current, int32_t total);
    void guideReceiveSignBonus(int32_t index);
    void guideReceiveBtnSignBonus();
    void onClickTopBack();

    bool built() const { return built_; }
    // The grid body's offset for n days scrolled to day d (from 1).
    static double scrollOffset(int32_t days, int32_t day);
    std::vector<SignBonusItem*> cells() const;
    // Today's cell (the day the module gave) once the grid has drawn it, else null.
    SignBonusItem* todayCell() const;
    const std::string& figure() const { return figure_; }
    const std::shared_ptr<UISimpleButton>& receiveButton() const { return receive_; }
    // The screen's fixed picture, null until it has loaded.
    const std::shared_ptr<ImageWrapper>& picture() const { return picture_.image(); }
    static std::string picturePath();
    // Drops the picture and the grid (the screen is going away).
    void clearPanel();

private:
    void build();
    void drawGrid();
    void drawAccumulate();
    void raise(const MessagePtr& e);

    bool built_ = false;
    std::optional<std::vector<SignBonusUiDataPtr>> days_;
    int32_t day_ = 1;
    std::optional<std::vector<RewardUiDataPtr>> rewards_;
    int32_t current_ = 0, total_ = 0;
    std::string figure_;
    std::shared_ptr<GpuLayerDisplayBase> grid_, box_;
    std::shared_ptr<UITextField> figureText_;
    std::shared_ptr<UISimpleButton> receive_;
    std::vector<std::shared_ptr<ShareSmallUICard>> cards_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    PictureSlot picture_;
};

class PanelSignBonus : public GpuDisplayBase, public IPanelSignBonus {
public:
    PanelSignBonus();
    std::vector<std::string> eventList() const override {
        return {EVENT_PANEL_SIGN_BONUS_RECEIVE_ACCUMULATE_CLICK, EVENT_PANEL_SIGN_BONUS_RECEIVE_CLICK};
    }
    void show() override { content_->show(); }
    void clearPanel() override { content_->clearPanel(); }
    void showBonus(const std::vector<SignBonusUiDataPtr>& days, int32_t day) override { content_->showBonus(days, day); }
    void setAccumulateBonus(const std::vector<RewardUiDataPtr>& rewards, int32_t current, int32_t total) override {
        content_->setAccumulateBonus(rewards, current, total);
    }
    void refreshBonus(const SignBonusUiDataPtr& day) override { content_->refreshBonus(day); }
    void refreshAccumulateDay(int32_t current, int32_t total) override { content_->refreshAccumulateDay(current, total); }
    void guideReceiveSignBonus(int32_t index) { content_->guideReceiveSignBonus(index); }
    void guideReceiveBtnSignBonus() { content_->guideReceiveBtnSignBonus(); }
    const std::shared_ptr<SignBonusContent>& signContent() const { return content_; }

private:
    std::shared_ptr<SignBonusContent> content_;
};

}  // namespace vt
