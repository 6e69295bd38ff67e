/*
 * Reacts to the loaded textures by laying the backdrop first and the dialog over it. The size has
 * to be set before that, since the positions are computed once, in build.
 */
#include "screens/sell/AutoSellContent.h"

#include "app/base/UiConstant.h"
#include "screens/confirm/DialogBackdrop.h"
#include "screens/sell/AutoSellInfo.h"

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
    addDialogBackdrop(*this, w_, h_);
    info_ = AutoSellInfo::create(this);
    // With the default 1280 by 720 this gives x = (1280 - 510) / 2 = 385 and, below, y = (720 -
    // 553) / 2 = 83.5.
    info_->setX((w_ - AutoSellInfo::WIDTH) / 2);
    info_->setY((h_ - AutoSellInfo::HEIGHT) / 2);
    addChild(info_);
    if (amount_) info_->setAmount(amount_);
}

void AutoSellContent::show() {
    if (info_) info_->show();
}

void AutoSellContent::setSellAmountItem(const RewardUiDataPtr& record) {
    if (!record) return;
    amount_ = record;
    if (info_) info_->setAmount(record);
}

}  // namespace vt
