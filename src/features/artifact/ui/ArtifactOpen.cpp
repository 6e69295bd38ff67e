/*
 * Shows the charge progress and moves it toward each new fraction. openPct sets the start and end
 * values and starts a per-frame timer, whose onFrame writes both the bar and the text. fill_
 * always holds the bar's current place, so drawBar can rebuild the widget in the middle of a run
 * and carry on from there.
 */
#include "features/artifact/ui/ArtifactOpen.h"

#include <cmath>
#include <cstdio>

#include "app/text/StringTableManager.h"
#include "display/text/UITextField.h"
#include "features/artifact/ArtifactModule.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/counters/ShareProgress.h"
#include "widgets/counters/UIPropNum.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
// Cuts toward zero to one decimal: 12.39 gives 12.3. The tiny nudge away from zero keeps a value
// that sits a rounding error short of a tenth from losing it.
double cutTenth(double v) { return std::trunc(v * 10 + (v >= 0 ? 1e-9 : -1e-9)) / 10; }
}  // namespace

std::shared_ptr<ArtifactOpen> ArtifactOpen::create(GpuContentDisplayBase* host) {
    auto d = std::make_shared<ArtifactOpen>(host);
    d->build();
    return d;
}

std::string ArtifactOpen::percentOf(double percent) {
    char buf[32];
    // The format alone would round, so 99.96 is cut first and reads "99.9%" instead of a full
    // "100.0%".
    std::snprintf(buf, sizeof buf, "%.1f%%", cutTenth(percent));
    return buf;
}

void ArtifactOpen::build() {
    percent_ = addText({.text = "0%", .fontSize = 20, .x = 210, .y = 0, .align = 1});
    drawBar();
    plate_ = addUIGrid9(host_, {.texture = "button_bg_grid9_0", .width = 420, .height = 95, .x = 0, .y = 70});
    addText({.text = text("UI_ARTIFACT_OPEN_NEED_TXT"), .fontSize = 20, .color = ColorUtil::gray(), .x = 20, .y = 78});
    item_ = std::make_shared<GpuLayerDisplayBase>();
    item_->setX(20);
    item_->setY(110);
    addChild(item_);
    charge_ = button(text("UI_ARTIFACT_OPEN_INPOURPOWER_TXT"), 195, 215, 76);
    charge_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { guideInpourPower(); }));
}

// The track and the bar are the same length; the bar is the shared progress widget, filled by its image.
// The widget's frame is 20 wider and 42 high; its fill starts 12 in and 5 down, on the track.
void ArtifactOpen::drawBar() {
    // The old pieces are taken off first, so drawing again does not stack a second bar over them.
    if (track_) track_->removeFromParent(true);
    if (bar_) bar_->removeFromParent(true);
    track_ = addBottomChild(host_, {.texture = "short_line_grid9", .x = 60, .y = 29, .width = BAR_W, .height = 14});
    bar_ = ShareProgress::create(host_, "blue_short_line", static_cast<int32_t>(BAR_W));
    bar_->setX(48);
    bar_->setY(24);
    bar_->setPct(fill_);
    panelTopLayer()->addChild(bar_);
}

void ArtifactOpen::screenFolderLoaded() {
    // Redraws only when a piece is missing; a bar that already has its picture is left alone.
    if (!bar_ || !bar_->imageFill() || !track_) drawBar();
}

void ArtifactOpen::guideInpourPower() { raise(std::make_shared<DisplayEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_INPOUR_POWER_CLICK)); }

void ArtifactOpen::consumeData(const RewardUiDataPtr& item) {
    // The item has its own layer, so it can be cleared without touching the rest. A null item
    // leaves that layer empty.
    item_->removeChildren();
    if (!item) return;
    auto box = UIPropNum::create(item, false, true, false);
    item_->addChild(box);
}

std::string ArtifactOpen::percentText() const { return percent_ ? percent_->text().value_or("") : ""; }

void ArtifactOpen::openPct(double f) {
    // Equal and lower fractions are ignored, so the bar never runs backward. pct_ keeps the value
    // before the cap at 1.
    if (!(f > pct_)) return;
    pct_ = f;
    const double t = std::min(f, 1.0);
    // A new run picks the bar up where it stands, even if the last one had not finished.
    fillFrom_ = fill_;
    fillTo_ = t;
    pctFrom_ = openPct_;
    pctTo_ = std::floor(t * 1000 + 1e-9) / 10;
    // The step is cut to a tenth: from 0 to 10 it is 0.6, so frame 15 reads 9.0% and the next
    // frame sets the exact 10.0%.
    pctStep_ = cutTenth((pctTo_ - pctFrom_) / 15);
    openPct_ = pctTo_;
    frame_ = 0;
    auto e = std::make_shared<GlobalTimerStruct>();
    e->byRealTime = false;
    e->frameInterval = 1;
    e->bLoop = true;
    anim_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &ArtifactOpen::onFrame), e);
}

void ArtifactOpen::onFrame() {
    ++frame_;
    if (frame_ <= 15) {
        fill_ = fillFrom_ + (fillTo_ - fillFrom_) / 15 * frame_;
        if (percent_) percent_->setText(percentOf(pctFrom_ + pctStep_ * frame_));
    } else {
        fill_ = fillTo_;
        if (percent_) percent_->setText(percentOf(pctTo_));
        // The timer handle is dropped before the completion event goes out. fillTo_ is capped at
        // 1, so only a full bar passes the check that follows.
        anim_.reset();
        if (fill_ >= 1) raise(std::make_shared<DisplayEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_INPOUR_POWER_COMPLETE_CLICK));
    }
    if (bar_) bar_->setPct(fill_);
}

void ArtifactOpen::dispose() {
    // The timer goes first, ahead of the widgets that onFrame writes to.
    anim_.reset();
    if (charge_) charge_->dispose();
    ArtifactLayer::dispose();
}

}  // namespace vt
