/*
 * Builds the first top-up screen around one ActivityPane of the hub. The pane is made by the first
 * setState or by build, whichever comes first, and joins the display only in build, once the
 * textures are loaded. State and cards are passed straight on to it, and its buttons raise this
 * screen's own events.
 */
#include "features/activity/first/PanelActivityFirstTopUp.h"

#include "app/base/UiConstant.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/activity/hub/PanelActivity.h"
#include "screens/top/PanelTop.h"

namespace vt {

namespace {
constexpr int32_t TOP_KIND_NO_COUNTERS = 3;
}  // namespace

ActivityFirstTopUpContent::ActivityFirstTopUpContent() {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    registerTextuerLoadedComplete(Fn<void()>(this, &ActivityFirstTopUpContent::build));
    registerTopBackBtnCallback(Fn<void()>(this, &ActivityFirstTopUpContent::onClickTopBack));
}

void ActivityFirstTopUpContent::makePane() {
    // Both setState and build call this, so a pane that already holds a state must be kept.
    if (pane_) return;
    if (!mapPanelToAtlas()) setMapPanelToAtlas(UICommonTextureManager::instance().mapPtr());
    pane_ = std::make_shared<ActivityPane>(this, IPanelActivity::ACTIVITY_TYPE_FIRSTTOPUP);
    // A button takes its event name when the pane draws it, so the names are set before any state
    // is given.
    pane_->setFirstTopUpEvents(PanelActivityFirstTopUp::EVENT_PANEL_ACTIVITY_FIRST_TOPUP_CLICK,
                               PanelActivityFirstTopUp::EVENT_PANEL_ACTIVITY_FIRST_TOPUP_RECEIVE_CLICK);
    pane_->setX(150);
    pane_->setY(100);
}

void ActivityFirstTopUpContent::build() {
    built_ = true;
    addBottomChild(this, {.texture = "bonus_activity_txt_bg"});
    addBottomChild(this, {.texture = "thefirst_title_txt", .x = 30, .y = 22});
    makePane();
    // The first top-up kind has no fixed picture of its own, so it is named here.
    pane_->swf("thefirst");
    addChild(pane_);
}

void ActivityFirstTopUpContent::setState(int32_t state) {
    makePane();
    pane_->state(state);
}

void ActivityFirstTopUpContent::setBonus(const std::vector<RewardUiDataPtr>& cards) {
    // Cards given before the pane exists are dropped, so setState has to come before setBonus.
    if (pane_) pane_->bonusList(cards);
}

void ActivityFirstTopUpContent::show() {
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(TOP_KIND_NO_COUNTERS);
    if (panel()) panel()->panelFadeIn();
}

void ActivityFirstTopUpContent::onClickTopBack() {
    if (const auto& layer = GpuMain::layer2d()) layer->removeChildren();
    UIMain::instance()->returnPanel("PanelHome");
}

void ActivityFirstTopUpContent::dispose() {
    // The pane keeps a raw pointer to this content, so it is disposed of before the base.
    if (pane_) pane_->dispose();
    pane_.reset();
    GpuContentDisplayBase::dispose();
}

PanelActivityFirstTopUp::PanelActivityFirstTopUp() : content_(std::make_shared<ActivityFirstTopUpContent>()) {
    setContent(content_);
}

}  // namespace vt
