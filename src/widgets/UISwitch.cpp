#include "widgets/UISwitch.h"

#include "display/ColorUtil.h"
#include "display/UIUtil.h"

namespace vt {

std::shared_ptr<UISwitch> UISwitch::create(GpuContentDisplayBase* c, const std::string& onSkin,
                                           const std::string& offSkin, const std::string& icon,
                                           const std::string& caption, GpuLayerDisplayBase* owner) {
    struct Made : UISwitch {};
    std::shared_ptr<UISwitch> s = std::make_shared<Made>();
    s->owner_ = owner;
    s->on_ = UIUtil::getImage(c, onSkin);
    s->off_ = UIUtil::getImage(c, offSkin);
    if (s->on_) s->addChild(s->on_);
    if (s->off_) {
        s->off_->setVisible(false);
        s->addChild(s->off_);
    }
    const double w = s->on_ ? s->on_->width() : 0, h = s->on_ ? s->on_->height() : 0;
    s->icon_ = icon.empty() ? nullptr : UIUtil::getImage(c, icon);
    if (s->icon_) {
        s->icon_->setX(static_cast<int32_t>((w - s->icon_->width()) / 2));
        s->icon_->setY(static_cast<int32_t>((h - s->icon_->height()) / 2));
        s->addChild(s->icon_);
    }
    auto f = UITextField::create();
    f->setColor(ColorUtil::yellow());
    f->setFontSize(20);
    f->setStarX(w / 2);
    f->setAlign(UITextField::TEXT_ALIGN_CENTER);
    f->setText(caption);
    f->setY(h);
    s->addChild(f);
    s->addChild(f->iconSp());
    s->caption_ = f;
    return s;
}

}  // namespace vt
