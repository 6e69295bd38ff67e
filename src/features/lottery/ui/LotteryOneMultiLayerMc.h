#pragma once
// The one-card result movie ("panel_lottery_one"). Its layers by place: 0 "background" the dimmer, 3 "txt" the
// merchant's line, 4 "lotteryBtn" and 19 "top" empty, 15 "item" the card holder (put in at frame 56 of the
// movie's frame counter, where the card's own movie starts), 17 "extraTxt" the bonus line, 18 "btn_ok" the
// confirm button; the other layers play their own art.
#include <array>
#include <cstdint>
#include <memory>

#include "features/lottery/ui/LotteryResultMc.h"

namespace vt {

class GpuContentDisplayBase;

class LotteryOneMultiLayerMc : public LotteryResultMc {
public:
    static constexpr const char* MOVIE = "panel_lottery_one";
    static constexpr int32_t ITEM_FRAME = 56;
    enum Slot : size_t { BACKGROUND, TXT, LOTTERY_BTN, ITEM, EXTRA_TXT, BTN_OK, TOP };
    static constexpr Slots SLOTS{
        {{0, "background"}, {3, "txt"}, {4, "lotteryBtn"}, {15, "item"}, {17, "extraTxt"}, {18, "btn_ok"}, {19, "top"}}};

    LotteryOneMultiLayerMc() : LotteryResultMc(SLOTS, {BACKGROUND, TXT, LOTTERY_BTN, EXTRA_TXT, BTN_OK, TOP}) {}
    static std::shared_ptr<LotteryOneMultiLayerMc> createPath(GpuContentDisplayBase* content, double w, double h);
    void itemSp(const gpu::DisplayObjectPtr& holder) { item_ = holder; }
    // The merchant's line of the draw kind, prepared for the "txt" layer but not put there: over the cards it
    // would hide them.
    void infoTips(int32_t kind) { setMerchantLine(kind); }

    bool itemPlaced() const { return placed_; }

    void dispose() override;

private:
    friend class LotteryResultMc;
    void build();
    void onEnterFrame();

    gpu::DisplayObjectPtr item_;
    bool placed_ = false;
};

}  // namespace vt
