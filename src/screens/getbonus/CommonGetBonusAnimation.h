#pragma once
// The rewards-obtained sequence: cards pop in one every 3 frames in rows of five over a dark band, each flies
// into the player's head in 8 steps and raises one text line at the left edge; 8 frames after the last arrival
// the head hides and the sequence reports its end. Disposing it cancels every pending step.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "screens/getbonus/CommonGetBonusItemMoveAni.h"
#include "screens/getbonus/CommonGetBonusNameAni.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class CommonGetBonusItemMultiLayerMc;

class CommonGetBonusPlayerHideMultiLayerMc;
class CommonGetBonusPlayerShakeMultiLayerMc;
class MultiLayerMc;
class ShareSmallUICard;
class UIGpuAnimationNew;

class CommonGetBonusAnimation : public GpuLayerDisplayBase {
public:
    static constexpr int32_t PER_ROW = 5;
    static constexpr int32_t POP_FRAMES = 3;
    static constexpr int32_t HIDE_DELAY = 8;
    static constexpr const char* ITEM_MOVIE = "panel_getbonus_item";
    static constexpr const char* SHAKE_MOVIE = "panel_getbonus_playershake";
    static constexpr const char* HIDE_MOVIE = "panel_getbonus_playerhide";
    static constexpr const char* BAND_MOTION = "bg_scale_out";

    // The line of text a reward raises, with colour markup.
    static std::string lineText(const RewardUiData& r);
    // Where the band's top edge stands and where a card's cell is, for a screen of the given size.
    static int32_t bandTop(int32_t height, int32_t rows);
    static std::pair<int32_t, int32_t> cellOf(int32_t index, int32_t count, int32_t width, int32_t height);

    static std::shared_ptr<CommonGetBonusAnimation> create(GpuContentDisplayBase* c, int32_t w, int32_t h);
    ~CommonGetBonusAnimation() override;

    void showGetBonus(const std::vector<RewardUiDataPtr>& rewards);
    void dispose() override;

    Fn<void()> cbFinished;

    // --- read by tests
    const gpu::SpritePtr& band() const { return band_; }
    const std::vector<std::shared_ptr<ShareSmallUICard>>& cards() const { return cards_; }
    const std::vector<std::shared_ptr<CommonGetBonusItemMultiLayerMc>>& movies() const { return movies_; }
    const gpu::SpritePtr& lines() const { return lines_; }
    const std::shared_ptr<CommonGetBonusPlayerShakeMultiLayerMc>& shake() const { return shake_; }
    const std::shared_ptr<CommonGetBonusPlayerHideMultiLayerMc>& hideMovie() const { return hide_; }
    int32_t arrivals() const { return arrivals_; }
    bool popping() const { return static_cast<bool>(popEntry_); }

protected:
    CommonGetBonusAnimation(GpuContentDisplayBase* c, int32_t w, int32_t h) : c_(c), w_(w), h_(h) {}

private:
    void cancelSteps();
    void popNext(const amf::Value&);
    void addMovie(int32_t i);
    void onPopEnd(CommonGetBonusItemMultiLayerMc* mc, int32_t index);
    void onArrival(const gpu::DisplayObjectPtr& holder, int32_t index, const RewardUiDataPtr& reward);
    void startHide(const amf::Value&);
    void onHideEnd(MultiLayerMc*, const amf::Value&);
    gpu::DisplayObjectPtr makeHead() const;

    GpuContentDisplayBase* c_;
    int32_t w_, h_;
    std::vector<RewardUiDataPtr> rewards_;
    std::vector<std::shared_ptr<ShareSmallUICard>> cards_;
    std::vector<std::shared_ptr<CommonGetBonusItemMultiLayerMc>> movies_;
    std::vector<std::unique_ptr<CommonGetBonusItemMoveAni>> flights_;
    std::vector<std::unique_ptr<CommonGetBonusNameAni>> names_;
    std::shared_ptr<CommonGetBonusPlayerShakeMultiLayerMc> shake_;
    std::shared_ptr<CommonGetBonusPlayerHideMultiLayerMc> hide_;
    std::shared_ptr<UIGpuAnimationNew> bandMotion_;
    gpu::SpritePtr band_, lines_;
    int32_t counter_ = 0;
    int32_t arrivals_ = 0;
    TimerHandle popEntry_, hideEntry_;
    TimerFn popFn_, hideFn_;
};

}  // namespace vt
