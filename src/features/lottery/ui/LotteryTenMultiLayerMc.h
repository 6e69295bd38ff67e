#pragma once
// The ten-card result movie ("panel_lottery_ten"). Its layers by place: 0 "background" the dimmer, 3 "txt" the
// merchant's line, 4 "lotteryBtn" and 29 "top" empty, 15 "item" the grid of cards (five a row, 220 apart, card
// i coming in at frame 63 + 2i of the movie's counter, at most ten), 27 "btn_ok" the confirm button and the
// repeat button of the draw kind, 28 "extraTxt" the bonus line; the other layers play their own art.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "features/lottery/ui/LotteryResultMc.h"

namespace vt {

class GpuContentDisplayBase;
class LotteryItemMultiLayerMc;
class UISimpleButton;

class LotteryTenMultiLayerMc : public LotteryResultMc {
public:
    static constexpr const char* MOVIE = "panel_lottery_ten";
    static constexpr int32_t FIRST_CARD_FRAME = 63, CARD_STEP = 2, MAX_CARDS = 10, PER_ROW = 5, CARD_GAP = 220;
    enum Slot : size_t { BACKGROUND, TXT, LOTTERY_BTN, ITEM, BTN_OK, EXTRA_TXT, TOP };
    static constexpr Slots SLOTS{
        {{0, "background"}, {3, "txt"}, {4, "lotteryBtn"}, {15, "item"}, {27, "btn_ok"}, {28, "extraTxt"}, {29, "top"}}};
    // What the money repeat button needs of the draw screen's settings.
    struct Settings {
        int32_t tenMoneyPrice = 0;
        int32_t tenMoneyCount = 0;
        double money = 0;
    };

    LotteryTenMultiLayerMc() : LotteryResultMc(SLOTS, {BACKGROUND, TXT, LOTTERY_BTN, EXTRA_TXT, BTN_OK, TOP}) {}
    // Set before createPath: the confirm button's shift to the right (the bag's 100).
    double confirmBtnDisX = 0;
    static std::shared_ptr<LotteryTenMultiLayerMc> createPath(GpuContentDisplayBase* content, double w, double h,
                                                              double confirmBtnDisX = 0);
    // The card movies in result order; the grid is emptied and they come in as the movie runs.
    void itemAry(std::vector<std::shared_ptr<LotteryItemMultiLayerMc>> cards);
    // The draw kind (0 money, 1 cash) shows that kind's repeat button.
    void setInfoTips(int32_t kind, const Settings& s);
    // A repeat button's press (the owner knows the draw kind and names the event).
    std::function<void()> cbRepeat;

    const std::vector<std::shared_ptr<LotteryItemMultiLayerMc>>& shownCards() const { return shown_; }
    const gpu::SpritePtr& grid() const { return grid_; }
    const std::shared_ptr<UISimpleButton>& repeatButton() const { return repeat_; }

    void dispose() override;

private:
    friend class LotteryResultMc;
    void build();
    void onEnterFrame();

    gpu::SpritePtr grid_;
    std::vector<std::shared_ptr<LotteryItemMultiLayerMc>> cards_, shown_;
    std::shared_ptr<UISimpleButton> repeat_;
};

}  // namespace vt
