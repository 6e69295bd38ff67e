/*
 * Supplies the helpers the artifact views share. Events leave through the host's panel, while
 * buttons and closing parts are made with the host's pictures but become children of the calling
 * view.
 */
#include "features/artifact/ui/ArtifactLayer.h"

#include "display/panel/GpuDisplayBase.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

void ArtifactLayer::raise(const MessagePtr& event) const {
    if (auto* p = host_ ? host_->panel() : nullptr) p->invokeCallback(event);
}

std::shared_ptr<UISimpleButton> ArtifactLayer::button(const std::string& label, int32_t width, double x, double y) {
    SimpleButtonUiData rec;
    rec.c = host_;
    rec.btnCommonStr = "button_common_grid9_0";
    rec.btnHighlightStr = "button_highlight_grid9_0";
    rec.btnDisabledStr = "button_disabled_grid9_0";
    rec.btnTxt = label;
    rec.width = width;
    rec.height = 84;
    auto b = UISimpleButton::create(rec, this);
    b->setX(x);
    b->setY(y);
    // The button is already attached here; the caller uses the returned pointer to register its
    // tap callback and to dispose it.
    addChild(b);
    return b;
}

std::shared_ptr<GpuLayerDisplayBase> ArtifactLayer::closingPart(const std::string& text, int32_t fontSize,
                                                                const ColorSet& color) {
    auto part = std::make_shared<GpuLayerDisplayBase>();
    part->addTopChild(host_, {.texture = "fx_bg", .x = 480, .y = 160});
    part->addText({.text = text, .fontSize = fontSize, .color = color, .x = 630, .y = 300, .align = 1});
    // It can be built ahead of need, as the caller decides when to make it visible.
    part->setVisible(false);
    addChild(part);
    return part;
}

}  // namespace vt
