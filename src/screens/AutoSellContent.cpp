/*
 * Builds the auto-sell view once its textures have loaded: an edge band at top and bottom, a dark
 * veil, and the info panel in the middle. The size is read only in build(), so setSize() has to
 * come before it. An amount set earlier is kept and handed over there.
 */
#include "screens/AutoSellContent.h"

#include "app/UiConstant.h"
#include "display/geom/UIGrid9Manager.h"
#include "screens/AutoSellInfo.h"

namespace vt {

AutoSellContent::AutoSellContent() {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    registerTextuerLoadedComplete(Fn<void()>(this, &AutoSellContent::build));
}

void AutoSellContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

void AutoSellContent::build() {
    const auto w = static_cast<int32_t>(w_);
    addUIGrid9(this, {.texture = "confirm_bg_grid9", .width = w, .height = 60});
    if (auto bottom = addUIGrid9(this, {.texture = "confirm_bg_grid9", .width = w, .height = 60, .y = h_})) {
        bottom->setScaleY(-1);  // the same edge mirrored along the bottom
    }
    if (auto veil = addUIGrid9(this, {.texture = "black_grid9", .width = w, .height = static_cast<int32_t>(h_)}))
        veil->setAlpha(0.8);
    info_ = AutoSellInfo::create(this);
    // Centres the panel: a width of 800 and a panel of 300 would give x = 250.
    info_->setX((w_ - AutoSellInfo::WIDTH) / 2);
    info_->setY((h_ - AutoSellInfo::HEIGHT) / 2);
    addChild(info_);
    if (amount_) info_->setAmount(amount_);
}

void AutoSellContent::show() {
    // Before build() there is no panel, and the call has no effect.
    if (info_) info_->show();
}

void AutoSellContent::setSellAmountItem(const RewardUiDataPtr& record) {
    if (!record) return;
    amount_ = record;
    if (info_) info_->setAmount(record);
}

}  // namespace vt
