/*
 * Draws the dialog's frame, centres a wrapped message in it and routes the clicks of two buttons
 * to stored callbacks. The buttons are wired once in the constructor; setCallbacks only swaps what
 * they call and decides which of them show.
 */
#include "screens/confirm/UI2DConfirm.h"

namespace vt {

UI2DConfirm::UI2DConfirm()
    : bg_(std::make_shared<overlay::Shape>()), txt_(std::make_shared<overlay::TextField>()),
      confirm_(std::make_shared<UIBtn>()), cancel_(std::make_shared<UIBtn>()) {
    bg_->graphics.beginFill(0x1B2540, 0.95);
    bg_->graphics.drawRect(0, 0, FRAME_W, FRAME_H);
    bg_->graphics.endFill();
    addChild(bg_);
    overlay::TextFormat f;
    f.size = 24;
    f.color = 0xFFFFFF;
    f.align = overlay::TextFormat::CENTER;
    txt_->setDefaultTextFormat(f);
    txt_->setMultiline(true);
    txt_->setWordWrap(true);
    // 450 - 40 gives a wrap width of 410. It has to stand before a text is measured, because the
    // line breaks decide textHeight().
    txt_->setWidth(FRAME_W - 40);
    addChild(txt_);
    for (auto* b : {&confirm_, &cancel_}) {
        (*b)->setY(FRAME_H + 10);
        (*b)->setSize(229, UIBtn::HEIGHT);
        (*b)->setVisible(false);
        addChild(*b);
    }
    confirm_->setX(3);
    cancel_->setX(217);
    confirm_->cbClick = Fn<void()>([this] {
        if (confirmCb_) confirmCb_();
    });
    cancel_->cbClick = Fn<void()>([this] {
        if (cancelCb_) cancelCb_();
    });
}

void UI2DConfirm::setConfirmTip(const std::string& text) {
    txt_->setText(text);
    // The height comes first, as y is worked out from the resulting box: a box 60 high lands at
    // (230 - 60) / 2 = 85.
    txt_->setHeight(txt_->textHeight() + 2 * overlay::TextField::GUTTER);
    txt_->setX((FRAME_W - txt_->boxWidth()) / 2);
    txt_->setY((FRAME_H - txt_->boxHeight()) / 2);
}

void UI2DConfirm::setCallbacks(const Fn<void()>& confirm, const Fn<void()>& cancel) {
    confirmCb_ = confirm;
    cancelCb_ = cancel;
    const bool c = static_cast<bool>(confirm), k = static_cast<bool>(cancel);
    confirm_->setVisible(c);
    cancel_->setVisible(k);
    // With neither callback both buttons are hidden and keep their last place and size.
    if (c && k) {
        confirm_->setSize(229, UIBtn::HEIGHT);
        cancel_->setSize(229, UIBtn::HEIGHT);
        confirm_->setX(3);
        cancel_->setX(217);
    } else if (c) {
        confirm_->setSize(445, UIBtn::HEIGHT);
        confirm_->setX(3);
    } else if (k) {
        cancel_->setSize(445, UIBtn::HEIGHT);
        cancel_->setX(3);
    }
}

}  // namespace vt
