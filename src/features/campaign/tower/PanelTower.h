#pragma once
// The tower screen ("PanelTower"): the column of floor rows with the current floor held mid-screen on its
// highlight beside the challenge button, the counters of the tower's items and the daily reward box. Drawing
// the column with the climb brings the next floor in from below. It raises the module's three events and
// never talks to the server.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/campaign/tower/IPanelTower.h"

namespace vt {

class UISimpleButton;
class UITextField;

// One floor row, 125 px high: its mark, description, reward strip and cards, and the floor number.
class TowerItem : public GpuLayerDisplayBase {
public:
    static constexpr int32_t HEIGHT = 125;
    static std::shared_ptr<TowerItem> create(GpuContentDisplayBase* host, const TowerUiDataPtr& row);
    // The floor number as its digit pictures spell it: at least two digits.
    static std::string numberText(int32_t floor);
    const std::string& mark() const { return mark_; }
    const std::vector<std::string>& digits() const { return digits_; }

private:
    std::string mark_;
    std::vector<std::string> digits_;
};

class UIPropNum;

class TowerContent : public GpuContentDisplayBase {
public:
    static constexpr const char* FOLDER = "ui_assets/panel/tower";
    TowerContent();
    void setSize(double w, double h) override;
    void show() override;
    void clearPanel();
    void dispose() override;

    // The tower's picture, under everything else of the screen; it replaces (and disposes) the one before.
    void bgImg(const gpu::DisplayObjectPtr& picture);
    void setItemNum(const std::vector<RewardUiDataPtr>& items, bool placeInTop);
    void showTowerList(const std::vector<TowerUiDataPtr>& rows, bool climb);
    void showDailyReward(const std::vector<RewardUiDataPtr>& rewards, bool today);
    void isReceive(bool received);
    void onChallenge();

    // The column's resting y for the current row, and one frame of the climb: 20 percent of what is left plus
    // one pixel, never past the resting place.
    double restY() const;
    static double climbStep(double y, double target);

    // --- state (tests)
    bool built() const { return column_ != nullptr; }
    const gpu::DisplayObjectPtr& background() const { return bg_; }
    double columnY() const;
    bool climbing() const { return climb_.pending(); }
    int32_t currentIndex() const { return current_; }
    size_t rows() const { return items_.size(); }
    const std::shared_ptr<TowerItem>& row(size_t i) const { return items_.at(i); }
    bool dailyShown() const;
    size_t dailyCards() const { return dailyCards_; }
    bool claimShown() const;
    bool receivedShown() const;
    const std::shared_ptr<UISimpleButton>& challengeButton() const { return challenge_; }
    // The daily reward box (null while there is no daily reward to show).
    const std::shared_ptr<GpuLayerDisplayBase>& dailyBox() const { return dailyBox_; }
    const std::shared_ptr<GpuLayerDisplayBase>& column() const { return column_; }
    // The counter row (in the top bar once placed there) and its counters.
    const std::shared_ptr<GpuLayerDisplayBase>& counterRow() const { return counterRow_; }
    const std::vector<std::shared_ptr<UIPropNum>>& counters() const { return counterViews_; }
    // The last column was drawn with the climb: the panel then shows without its fade-in.
    bool climbDrawn() const { return climbAsked_; }
    void climbFrame();

private:
    void build();
    void placeBackground();
    void drawColumn();
    void drawDaily();
    void placeCounters();

    double w_ = 1280, h_ = 720;
    gpu::DisplayObjectPtr bg_;
    std::vector<TowerUiDataPtr> rows_;
    bool hasRows_ = false, climbAsked_ = false;
    int32_t current_ = -1;
    std::vector<RewardUiDataPtr> counters_;
    std::optional<std::vector<RewardUiDataPtr>> daily_;
    bool today_ = true;
    std::optional<bool> received_;
    std::shared_ptr<GpuLayerDisplayBase> window_, column_;
    std::vector<std::shared_ptr<TowerItem>> items_;
    std::shared_ptr<GpuLayerDisplayBase> dailyBox_;
    std::shared_ptr<GpuLayerDisplayBase> counterRow_;
    std::vector<std::shared_ptr<UIPropNum>> counterViews_;
    bool counterInTop_ = false;
    std::shared_ptr<UISimpleButton> challenge_, claim_;
    std::shared_ptr<UITextField> receivedMark_;
    size_t dailyCards_ = 0;
    TimerHandle climb_;
};

class PanelTower : public GpuDisplayBase, public IPanelTower {
public:
    PanelTower();
    std::vector<std::string> eventList() const override {
        return {EVENT_PANEL_TOWER_CHALLENGE_CLICK, EVENT_PANEL_TOWER_RECIVE_DAILY_REWARD_CLICK, EVENT_PANEL_TOWER_SHOP_CLICK};
    }
    void setSize(double w, double h) override { content_->setSize(w, h); }
    void show() override;
    void clearPanel() override { content_->clearPanel(); }
    void bgImg(const gpu::DisplayObjectPtr& picture) { content_->bgImg(picture); }
    void setItemNum(const std::vector<RewardUiDataPtr>& items, bool placeInTop) override { content_->setItemNum(items, placeInTop); }
    void showTowerList(const std::vector<TowerUiDataPtr>& rows, bool climb) override { content_->showTowerList(rows, climb); }
    void showDailyReward(const std::vector<RewardUiDataPtr>& r, bool today) override { content_->showDailyReward(r, today); }
    void isReceive(bool received) override { content_->isReceive(received); }
    const std::shared_ptr<TowerContent>& towerContent() const { return content_; }

private:
    std::shared_ptr<TowerContent> content_;
};

// The tower's panel class, registered with the UI root once.
void installTowerScreen();

}  // namespace vt
