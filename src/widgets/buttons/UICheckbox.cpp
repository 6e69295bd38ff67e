#include "widgets/buttons/UICheckbox.h"

#include "display/panel/UIDummy.h"
#include "display/panel/UIUtil.h"

namespace vt {

std::shared_ptr<UICheckbox> UICheckbox::create(GpuContentDisplayBase* c) {
    struct Made : UICheckbox {};
    std::shared_ptr<UICheckbox> b = std::make_shared<Made>();
    b->c_ = c;
    return b;
}

void UICheckbox::setRes(const std::string& on, const std::string& off) {
    on_ = UIUtil::getImage(c_, on);
    off_ = UIUtil::getImage(c_, off);
    for (auto* img : {&on_, &off_})
        if (*img) {
            (*img)->setScaleX(0.8);
            (*img)->setScaleY(0.8);
        }
    area_ = UIDummy::create(c_);
    if (on_) {
        area_->setWidth(on_->width());
        area_->setHeight(on_->height());
    }
    area_->registerClickCallback(Fn<void(UIDummy*, int32_t, int32_t)>(this, &UICheckbox::onToggle));
}

void UICheckbox::setSelect(bool b) {
    select_ = b;
    removeChildren();
    if (on_ && off_ && area_) {
        addChild(b ? on_ : off_);
        addChild(area_);
    }
}

void UICheckbox::onToggle(UIDummy*, int32_t, int32_t) {
    const bool onShown = on_ && on_->parent() == this;
    const bool offShown = off_ && off_->parent() == this;
    const bool next = onShown ? false : offShown;
    auto self = shared();
    setSelect(next);
    if (cbCheckBoxClick) cbCheckBoxClick(next, param.isNil() ? amf::Value{amf::Undefined{}} : param);
}

}  // namespace vt
