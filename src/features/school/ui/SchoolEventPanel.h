#pragma once
// One school marker: its art drawn from the content's atlas around its anchor (the record's map point lies at
// the middle of the bottom edge of its 154 x 179 touch area), the speaker's portrait from the hero-icon folder
// (loaded once), its stars and tip badge, and by state a countdown (open), a badge (completed) or grey art with
// "00:00" in red (missed). An open marker takes taps and wobbles about its anchor; it reports the end of its
// countdown and nothing else. It holds the record the module shares with it.
//
// Life cycle: initData (draws, loads the portrait) -> refreshEvent (redraws from a new record) ... ->
// clearPanel (countdown, wobble and portrait let go).
#include <cstdint>
#include <functional>
#include <memory>

#include "core/events/GlobalTimer.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "features/school/SchoolEventUiData.h"

namespace vt {

class UICountdown;

class SchoolEventPanel : public GpuLayerDisplayBase {
public:
    static constexpr int32_t WIDTH = 154, HEIGHT = 179, LEFT = 77;
    static constexpr uint32_t MISSED_TINT = 6316129;  // 0x606061
    static constexpr int32_t WOBBLE_CYCLE = 32, WOBBLE_DELAY = 10;

    explicit SchoolEventPanel(GpuContentDisplayBase* content);
    ~SchoolEventPanel() override;

    void initData(const SchoolEventUiDataPtr& record, bool loadPortrait = true);
    void refreshEvent(const SchoolEventUiDataPtr& record);
    void clearPanel();

    // What the marker tells its map: a tap on an open marker, its countdown's end.
    std::function<void(SchoolEventPanel&)> onTap, onCountdownEnd;

    // The rotation (degrees) and scale after one wobble step at that frame of the cycle.
    static void wobbleStep(int32_t frame, double& rotation, double& scale);

    // --- state (tests)
    const SchoolEventUiDataPtr& record() const { return record_; }
    const std::shared_ptr<UITextField>& countdownText() const { return time_; }
    const std::shared_ptr<UIDummy>& touchArea() const { return area_; }
    bool wobbling() const { return wobbling_; }
    const gpu::ImagePtr& portrait() const { return portrait_; }
    const gpu::ImagePtr& badge() const { return badge_; }
    const gpu::ImagePtr& background() const { return bg_; }
    void tap();
    void countdownEnded();
    void wobbleFrame();

private:
    void draw();
    // Everything drawn but the portrait, with the countdown and the wobble.
    void dropDrawn();
    void loadPortrait();
    void stopWobble();
    void tint(gpu::Image& image) const;

    GpuContentDisplayBase* c_;
    SchoolEventUiDataPtr record_;
    std::shared_ptr<UITextField> time_;
    std::unique_ptr<UICountdown> countdown_;
    std::shared_ptr<UIDummy> area_;
    gpu::ImagePtr portrait_, badge_, bg_;
    bool wobbling_ = false;
    int32_t wobbleFrame_ = 0;
    double rotationDeg_ = 0, scale_ = 1;
    uint64_t generation_ = 0;
    TimerHandle wobbleStart_, wobbleTick_;
};

}  // namespace vt
