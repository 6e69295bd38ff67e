#pragma once
// The draw result overlay of the draw screen: each showing plays a new movie over the dimmed screen, the
// one-card movie for exactly one result and the ten-card movie for any other number (at most ten cards shown),
// with the confirm button and, after a ten-card draw, the repeat button of the draw kind (the money one only
// while the top bar's money covers the last ten-draw price and paid ten-draws are left). The overlay takes no
// tap until the movie has ended; confirming disposes the movie and tells the host. The bag screen's variant
// keeps its repeat buttons hidden and moves the ten-card confirm button 100 to the right.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/lottery/ui/LotteryTenMultiLayerMc.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class GpuContentDisplayBase;
class LotteryOneMultiLayerMc;
class LotteryResultsItem;
class UISimpleButton;

class LotteryResultsContent : public GpuLayerDisplayBase {
public:
    using Settings = LotteryTenMultiLayerMc::Settings;

    explicit LotteryResultsContent(GpuContentDisplayBase* c) : c_(c) {}
    void setSize(double w, double h) {
        w_ = w;
        h_ = h;
    }
    // kind: 0 money, 1 cash.
    void showLotteryResultes(const std::vector<RewardUiDataPtr>& results, int32_t kind, const Settings& s,
                             const std::string& bonusLine);
    // The confirm and repeat buttons' presses (taken only once the movie has ended).
    void confirm();
    void repeat();
    void dispose() override;

    std::function<void()> cbAniFinished, cbHideFinished;

    // --- state (tests)
    // The cards shown so far, in result order.
    std::vector<std::shared_ptr<LotteryResultsItem>> cards() const;
    bool playing() const;
    const std::shared_ptr<LotteryOneMultiLayerMc>& oneMovie() const { return one_; }
    const std::shared_ptr<LotteryTenMultiLayerMc>& tenMovie() const { return ten_; }
    std::shared_ptr<UISimpleButton> repeatButton() const;
    std::shared_ptr<UISimpleButton> confirmButton() const;
    const std::string& bonusLine() const { return bonus_; }

protected:
    // The bag's variant: no repeat button, no bonus line or draw kind, the ten-card confirm button moved.
    LotteryResultsContent(GpuContentDisplayBase* c, double confirmBtnDisX, bool drawScreen)
        : c_(c), confirmBtnDisX_(confirmBtnDisX), drawScreen_(drawScreen) {}

private:
    void clear();
    void onMovieFinished(MultiLayerMc*, const amf::Value&);
    gpu::DisplayObjectPtr dimmer() const;
    std::shared_ptr<LotteryItemMultiLayerMc> cardMovie(const RewardUiDataPtr& r) const;

    GpuContentDisplayBase* c_;
    double confirmBtnDisX_ = 0;
    bool drawScreen_ = true;
    double w_ = 1280, h_ = 720;
    std::shared_ptr<LotteryOneMultiLayerMc> one_;
    std::shared_ptr<LotteryTenMultiLayerMc> ten_;
    std::shared_ptr<LotteryItemMultiLayerMc> single_;
    std::string bonus_;
    int32_t kind_ = -1;
};

}  // namespace vt
