#include "features/artifact/ui/ArtifactOpen.h"

#include <cmath>
#include <cstdio>

#include "app/text/StringTableManager.h"
#include "display/text/UITextField.h"
#include "features/artifact/ArtifactModule.h"
#include "platform/gpu/Quad.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/counters/UIPropNum.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
double cutTenth(double v) { return std::trunc(v * 10 + (v >= 0 ? 1e-9 : -1e-9)) / 10; }
}  // namespace

std::shared_ptr<ArtifactOpen> ArtifactOpen::create(GpuContentDisplayBase* host) {
    auto d = std::make_shared<ArtifactOpen>(host);
    d->build();
    return d;
}

std::string ArtifactOpen::percentOf(double percent) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f%%", cutTenth(percent));
    return buf;
}

void ArtifactOpen::build() {
    percent_ = addText({.text = "0%", .fontSize = 20, .x = 210, .y = 0, .align = 1});
    auto track = gpu::Quad::create(BAR_W, 14, 0x303030);
    track->setX(60);
    track->setY(34);
    addChild(track);
    auto bar = gpu::Quad::create(BAR_W, 14, 0x3A8AFF);
    bar->setX(60);
    bar->setY(34);
    bar->setScaleX(0);
    bar_ = bar;
    addChild(bar);
    addUIGrid9(host_, {.texture = "txt_bg_grid9_0", .width = 420, .height = 95, .x = 0, .y = 64});
    addText({.text = text("UI_ARTIFACT_OPEN_NEED_TXT"), .fontSize = 20, .color = ColorUtil::gray(), .x = 20, .y = 72});
    item_ = std::make_shared<GpuLayerDisplayBase>();
    item_->setX(20);
    item_->setY(104);
    addChild(item_);
    charge_ = button(text("UI_ARTIFACT_OPEN_INPOURPOWER_TXT"), 195, 215, 70);
    charge_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { guideInpourPower(); }));
}

void ArtifactOpen::guideInpourPower() { raise(std::make_shared<DisplayEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_INPOUR_POWER_CLICK)); }

void ArtifactOpen::consumeData(const RewardUiDataPtr& item) {
    item_->removeChildren();
    if (!item) return;
    auto box = UIPropNum::create(item, false, true, false);
    item_->addChild(box);
}

std::string ArtifactOpen::percentText() const { return percent_ ? percent_->text().value_or("") : ""; }

void ArtifactOpen::openPct(double f) {
    if (!(f > pct_)) return;
    pct_ = f;
    const double t = std::min(f, 1.0);
    fillFrom_ = fill_;
    fillTo_ = t;
    pctFrom_ = openPct_;
    pctTo_ = std::floor(t * 1000 + 1e-9) / 10;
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
        anim_.reset();
        if (fill_ >= 1) raise(std::make_shared<DisplayEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_INPOUR_POWER_COMPLETE_CLICK));
    }
    if (bar_) bar_->setScaleX(fill_);
}

void ArtifactOpen::dispose() {
    anim_.reset();
    if (charge_) charge_->dispose();
    ArtifactLayer::dispose();
}

}  // namespace vt
