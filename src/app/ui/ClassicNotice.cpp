/*
 * Draws a plain message box on GpuMain's layer2d and remembers it, with its text, in one static
 * record. show() first calls hide(), so it never leaves two notices on the layer, and a mouse
 * release on the holder leads to the same hide().
 */
#include "app/ui/ClassicNotice.h"

#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "platform/overlay/Event.h"
#include "platform/overlay/TextField.h"

namespace vt {

namespace {
struct Shown {
    std::shared_ptr<overlay::Sprite> holder;
    std::string text;
};
Shown& shown() {
    static Shown s;
    return s;
}
}  // namespace

std::shared_ptr<overlay::Sprite> ClassicNotice::show(const std::string& text) {
    hide();
    // A UI root that has no size yet counts as 1280 by 720, so the backdrop and the box still get
    // usable measures.
    const double w = UIMain::instance()->uiWidth() > 0 ? UIMain::instance()->uiWidth() : 1280;
    const double h = UIMain::instance()->uiHeight() > 0 ? UIMain::instance()->uiHeight() : 720;
    auto holder = std::make_shared<overlay::Sprite>();
    holder->graphics.beginFill(0x000000, 0.6);
    holder->graphics.drawRect(0, 0, w, h);
    holder->graphics.endFill();
    const double boxW = 450, boxH = 230;
    // The box is centred across but placed down as if it were 320 high, so it sits above the
    // middle: 1280 by 720 gives bx 415 and by 200. The casts drop fractions.
    const double bx = static_cast<int>((w - boxW) / 2), by = static_cast<int>((h - 320) / 2);
    holder->graphics.beginFill(0x2B2B3A, 1);
    holder->graphics.drawRect(bx, by, boxW, boxH);
    holder->graphics.endFill();
    auto field = std::make_shared<overlay::TextField>();
    field->setDefaultTextFormat(overlay::TextFormat("STHeitiTC-Medium", 22, 0xFFFFFF, false, overlay::TextFormat::CENTER));
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setX(bx + 20);
    field->setY(by + 40);
    field->setWidth(boxW - 40);
    field->setHeight(boxH - 80);
    field->setText(text);
    holder->addChild(field);
    holder->addEventListener(overlay::Event::MOUSE_UP, overlay::Listener([](overlay::Event&) { ClassicNotice::hide(); }));
    GpuMain::layer2d()->addChild(holder);
    GpuMain::layer2d()->setVisible(true);
    shown() = {holder, text};
    return holder;
}

void ClassicNotice::hide() {
    auto& s = shown();
    if (s.holder) {
        if (auto* parent = s.holder->parent()) parent->removeChild(s.holder.get());
    }
    s = {};
}

std::shared_ptr<overlay::Sprite> ClassicNotice::current() { return shown().holder; }

std::string ClassicNotice::currentText() { return shown().text; }

}  // namespace vt
