/*
 * Shows a player's name and level in one label, which create builds before handing out the panel.
 */
#include "features/home/PanelHome.h"

#include <cmath>

#include "display/text/UITextField.h"

namespace vt {

std::shared_ptr<PanelHome> PanelHome::create() {
    auto p = std::shared_ptr<PanelHome>(new PanelHome());
    p->label_ = UITextField::create();
    p->label_->setFontSize(28);
    p->label_->setY(40);
    p->addChild(p->label_);
    return p;
}

void PanelHome::setSize(double w, double h) {
    GpuDisplayBase::setSize(w, h);
    w_ = w;
    // A width of 1280 gives 640 - 160 = 480; trunc keeps x whole for odd widths.
    if (label_) label_->setX(std::trunc(w_ / 2 - 160));
}

void PanelHome::show() {
    if (fadeInCb()) fadeInCb()(this);
}

void PanelHome::setPlayer(const std::string& name, int32_t level) {
    caption_ = name + "  Lv." + std::to_string(level);
    label_->setText(caption_);
}

}  // namespace vt
