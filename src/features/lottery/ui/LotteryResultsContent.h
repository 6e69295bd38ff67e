#pragma once
// The draw result overlay: a dimmed screen on which one card (a single result, placed at frame 56) or a grid of
// up to ten cards, five a row and 220 apart (card i at frame 63 + 2i), comes in frame by frame; then the
// confirm button, and after a ten-card draw the repeat button of the draw kind (the money one only while the
// top bar's money covers the last ten-draw price and paid ten-draws are left). Nothing takes a tap until the
// show has ended. Results after the tenth are not shown.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class GpuContentDisplayBase;
class UISimpleButton;

// One card of the overlay: a faint white frame behind the reward card with its name and amount.
class LotteryResultsItem : public GpuLayerDisplayBase {
public:
    static constexpr int32_t SIZE = 114;
    explicit LotteryResultsItem(GpuContentDisplayBase* c) : c_(c) {}
    void initData(const RewardUiDataPtr& reward);
    const RewardUiDataPtr& reward() const { return reward_; }

private:
    GpuContentDisplayBase* c_;
    RewardUiDataPtr reward_;
};

class LotteryResultsContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t ONE_CARD_FRAME = 56, FIRST_CARD_FRAME = 63, CARD_STEP = 2, ONE_END = 70, TEN_END = 90;
    static constexpr int32_t MAX_CARDS = 10, PER_ROW = 5, CARD_GAP = 220;
    // What the repeat button needs of the draw screen's settings.
    struct Settings {
        int32_t tenMoneyPrice = 0;
        int32_t tenMoneyCount = 0;
        double money = 0;
    };

    explicit LotteryResultsContent(GpuContentDisplayBase* c) : c_(c) {}
    void setSize(double w, double h) {
        w_ = w;
        h_ = h;
    }
    // kind: 0 money, 1 cash; -1 shows no repeat button.
    void showLotteryResultes(const std::vector<RewardUiDataPtr>& results, int32_t kind, const Settings& s,
                             const std::string& bonusLine);
    void confirm();
    void repeat();
    void dispose() override;

    std::function<void()> cbAniFinished, cbHideFinished;

    // --- state (tests)
    const std::vector<std::shared_ptr<LotteryResultsItem>>& cards() const { return cards_; }
    bool playing() const { return static_cast<bool>(tick_); }
    int32_t frame() const { return frame_; }
    const std::shared_ptr<UISimpleButton>& repeatButton() const { return repeat_; }
    const std::shared_ptr<UISimpleButton>& confirmButton() const { return confirm_; }
    const std::string& bonusLine() const { return bonus_; }

private:
    void onFrame();
    void clear();

    GpuContentDisplayBase* c_;
    double w_ = 1280, h_ = 720;
    std::vector<RewardUiDataPtr> results_;
    std::vector<std::shared_ptr<LotteryResultsItem>> cards_;
    std::shared_ptr<UISimpleButton> confirm_, repeat_;
    int32_t kind_ = -1, frame_ = 0;
    std::string bonus_;
    TimerHandle tick_;
};

}  // namespace vt
