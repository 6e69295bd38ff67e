#include "widgets/UITabButton.h"

#include "display/GpuContentDisplayBase.h"
#include "display/UIUtil.h"
#include "display/UIGrid9Manager.h"

namespace vt {

namespace {
gpu::DisplayObjectPtr skin(GpuContentDisplayBase* c, const std::string& name, int32_t w, int32_t h) {
    if (name.empty()) return nullptr;
    if (name.find("grid9") != std::string::npos) return UIUtil::getUIGrid9(c, name, w, h);
    return UIUtil::getImage(c, name);
}
}  // namespace

std::shared_ptr<UITabButton> UITabButton::create(const SimpleButtonUiData& d, GpuLayerDisplayBase* owner) {
    struct Made : UITabButton {};
    std::shared_ptr<UITabButton> t = std::make_shared<Made>();
    t->owner_ = owner;
    t->common_ = skin(d.c, d.btnCommonStr, d.width, d.height);
    t->selected_ = skin(d.c, d.btnHighlightStr, d.width, d.height);
    t->disabled_ = skin(d.c, d.btnDisabledStr, d.width, d.height);
    for (auto* s : {&t->common_, &t->selected_, &t->disabled_}) {
        if (!*s) continue;
        (*s)->setVisible(s == &t->common_);
        t->addChild(*s);
    }
    if (d.btnIcon) {
        d.btnIcon->setX(static_cast<int32_t>((d.width - d.btnIcon->width()) / 2) + d.iconDisX);
        d.btnIcon->setY(static_cast<int32_t>((d.height - d.btnIcon->height()) / 2) + d.iconDisY + d.txtTop);
        t->addChild(d.btnIcon);
    }
    if (!d.btnTxt.empty()) {
        auto f = UITextField::create();
        f->setFontSize(24);
        f->setStarX(d.width / 2.0);
        f->setAlign(UITextField::TEXT_ALIGN_CENTER);
        f->setText(d.btnTxt);
        f->setY(static_cast<int32_t>((d.height - 24) / 2) + d.txtTop);
        t->addChild(f);
        t->addChild(f->iconSp());
        t->caption_ = f;
    }
    return t;
}

}  // namespace vt
