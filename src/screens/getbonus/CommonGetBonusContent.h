#pragma once
// The rewards show's content: plays a list once its atlas is there (at once when it already is), and when a show
// ends by itself empties itself, takes the panel off the top layer and calls the finished callback once.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class CommonGetBonusAnimation;

class CommonGetBonusContent : public GpuContentDisplayBase {
public:
    static constexpr const char* TEXTURE_PATH = "ui_assets/panel/common/getbonus";

    CommonGetBonusContent();
    void setSize(double w, double h) override;
    void hide() override;
    void showGetBonus(const std::vector<RewardUiDataPtr>& rewards);
    void registerFinishedCallback(const Fn<void()>& fn) { finished_ = fn; }
    void dispose() override;

    const std::shared_ptr<CommonGetBonusAnimation>& sequence() const { return ani_; }
    bool hasPendingList() const { return pending_.has_value(); }
    const std::optional<std::vector<RewardUiDataPtr>>& pendingList() const { return pending_; }

private:
    void onLoaded();
    void play();
    void onSequenceEnd();
    void releaseTop(const amf::Value&);

    int32_t w_ = 1280, h_ = 720;
    std::shared_ptr<CommonGetBonusAnimation> ani_;
    std::optional<std::vector<RewardUiDataPtr>> pending_;
    Fn<void()> finished_;
    TimerHandle release_;
    TimerFn releaseFn_;
};

}  // namespace vt
