#include "widgets/UISimpleButton.h"

#include "display/GpuContentDisplayBase.h"
#include "display/UIUtil.h"
#include "display/UIGrid3Manager.h"

namespace vt {

namespace {
constexpr int32_t kCaptionSize = 24;
}

gpu::DisplayObjectPtr UISimpleButton::makeSkin(GpuContentDisplayBase* c, const std::string& name, int32_t w,
                                               int32_t h, bool broadwise) {
    if (name.empty()) return nullptr;
    if (name.find("grid9") != std::string::npos) return UIUtil::getUIGrid3(c, name, w, h, broadwise);
    return UIUtil::getImage(c, name);
}

std::shared_ptr<UISimpleButton> UISimpleButton::create(const SimpleButtonUiData& data, GpuLayerDisplayBase* owner,
                                                       bool isTop) {
    auto b = std::make_shared<UISimpleButton>();
    b->owner_ = owner;
    b->isTop_ = isTop;
    b->build(data);
    return b;
}

void UISimpleButton::build(const SimpleButtonUiData& d) {
    const auto& layer = isTop_ ? panelTopLayer() : panelBottomLayer();
    common_ = makeSkin(d.c, d.btnCommonStr, d.width, d.height, d.bgIsBroadwise);
    highlight_ = makeSkin(d.c, d.btnHighlightStr, d.width, d.height, d.bgIsBroadwise);
    disabled_ = makeSkin(d.c, d.btnDisabledStr, d.width, d.height, d.bgIsBroadwise);
    for (auto* s : {&common_, &highlight_, &disabled_}) {
        if (!*s) continue;
        (*s)->setVisible(s == &common_);
        layer->addChild(*s);
    }
    // The size of the button is the record's, else that of its normal skin.
    const double w = d.width > 0 ? d.width : (common_ ? common_->width() : 0);
    const double h = d.height > 0 ? d.height : (common_ ? common_->height() : 0);
    if (d.isGraphical) {
        if (auto a = UIUtil::getImage(d.c, "button_graphical_texture")) {
            layer->addChild(a);
            if (auto m = UIUtil::getImage(d.c, "button_graphical_texture")) {
                m->setScaleX(-1);
                m->setX(w);
                layer->addChild(m);
            }
        }
    }
    icon_ = d.btnIcon;
    if (icon_) {
        // Graphical buttons come with the icon at its offsets; other icons go to the left of the caption, or
        // to the centre when there is none.
        if (!d.isGraphical) {
            const double iconX = d.btnTxt.empty() ? (w - icon_->width()) / 2 : 12;
            icon_->setX(static_cast<int32_t>(iconX) + d.iconDisX);
            icon_->setY(static_cast<int32_t>((h - icon_->height()) / 2) + d.iconDisY + d.txtTop);
        }
        layer->addChild(icon_);
    }
    if (!d.btnTxt.empty()) {
        const double left = icon_ && !d.isGraphical ? icon_->x() + icon_->width() : 0;
        const double centre = left + (w - left) / 2;
        caption_ = addText({.text = d.btnTxt,
                            .fontSize = kCaptionSize,
                            .x = static_cast<int32_t>(centre),
                            .y = static_cast<int32_t>((h - 24) / 2) + d.txtTop,
                            .align = UITextField::TEXT_ALIGN_CENTER});
    }
}

}  // namespace vt
