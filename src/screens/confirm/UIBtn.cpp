/*
 * Keeps the pressed state in one place, the visibility of highlight_: a press shows it, a release
 * inside reads and clears it, a release outside just clears it. Every width change redraws the
 * shapes and centres the label again.
 */
#include "screens/confirm/UIBtn.h"

#include "platform/overlay/Event.h"

namespace vt {

UIBtn::UIBtn()
    : common_(std::make_shared<overlay::Shape>()), highlight_(std::make_shared<overlay::Shape>()),
      btnTxt_(std::make_shared<overlay::TextField>()) {
    overlay::TextFormat f;
    f.size = 26;
    f.color = 0xFFFFFF;
    f.bold = true;
    btnTxt_->setDefaultTextFormat(f);
    addChild(common_);
    addChild(highlight_);
    addChild(btnTxt_);
    highlight_->setVisible(false);
    paint();
    addEventListener(overlay::Event::MOUSE_DOWN, overlay::Listener(this, &UIBtn::onDown));
    addEventListener(overlay::Event::MOUSE_UP, overlay::Listener(this, &UIBtn::onUp));
    addEventListener(overlay::Event::RELEASE_OUTSIDE, overlay::Listener(this, &UIBtn::onReleaseOutside));
}

// Each shape is cleared before it is redrawn, or a wider rectangle from an earlier size would stay
// visible behind a narrower one.
void UIBtn::paint() {
    // The hit area is the button's own graphics; the looks lie on top of it.
    graphics.clear();
    graphics.beginFill(0x000000, 0.01);
    graphics.drawRect(0, 0, w_, HEIGHT);
    graphics.endFill();
    common_->graphics.clear();
    common_->graphics.beginFill(0x2F6FB5);
    common_->graphics.drawRect(0, 0, w_, HEIGHT);
    common_->graphics.endFill();
    highlight_->graphics.clear();
    highlight_->graphics.beginFill(0x1C4677);
    highlight_->graphics.drawRect(0, 0, w_, HEIGHT);
    highlight_->graphics.endFill();
}

void UIBtn::setSize(double w, double) {
    w_ = w;
    paint();
    // The label's x depends on w_, so the same text is set again to recentre it.
    setText(btnTxt_->text());
}

// The text is set before it is measured, and the box is sized before it is placed.
void UIBtn::setText(const std::string& t) {
    btnTxt_->setText(t);
    btnTxt_->setWidth(btnTxt_->textWidth() + 2 * overlay::TextField::GUTTER);
    btnTxt_->setHeight(btnTxt_->textHeight() + 2 * overlay::TextField::GUTTER);
    btnTxt_->setX(3 + (w_ - btnTxt_->boxWidth()) / 2);
    btnTxt_->setY((HEIGHT - btnTxt_->boxHeight()) / 2);
}

void UIBtn::onDown(overlay::Event&) { highlight_->setVisible(true); }

void UIBtn::onUp(overlay::Event&) {
    // Read before the highlight is cleared; a release without a press on this button is no click.
    const bool wasPressed = highlight_->visible();
    highlight_->setVisible(false);
    if (wasPressed && cbClick) {
        // The copy keeps the function alive if the callback replaces cbClick.
        auto cb = cbClick;
        cb();
    }
}

void UIBtn::onReleaseOutside(overlay::Event&) { highlight_->setVisible(false); }

}  // namespace vt
