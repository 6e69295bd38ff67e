/*
 * Owns the dialogue content, passes size and show on to it, and runs the fade-in callback if one
 * is set.
 */
#include "battle/view/dialog/PanelBattleDialog.h"

namespace vt {

PanelBattleDialog::PanelBattleDialog() : content_(std::make_shared<BattleDialogContent>()) { setContent(content_); }

void PanelBattleDialog::show() {
    content_->show();
    if (fadeInCb()) fadeInCb()(this);
}

void PanelBattleDialog::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    content_->setSize(w, h);
}

}  // namespace vt
