#pragma once
// The body of the classic-overlay dialog: a 450 x 230 frame with the message and up to two buttons below it.
// A button shows only when it has a callback; two share the width, one takes it whole.
#include <memory>
#include <string>

#include "platform/overlay/Shape.h"
#include "platform/overlay/Sprite.h"
#include "platform/overlay/TextField.h"
#include "screens/confirm/UIBtn.h"

namespace vt {

class UI2DConfirm : public overlay::Sprite {
public:
    static constexpr double FRAME_W = 450, FRAME_H = 230;

    UI2DConfirm();
    void setConfirmTip(const std::string& text);
    void setConfirmTxt(const std::string& t) { confirm_->setText(t); }
    void setCancelTxt(const std::string& t) { cancel_->setText(t); }
    // Stores both callbacks and lays the buttons out for them.
    void setCallbacks(const Fn<void()>& confirm, const Fn<void()>& cancel);

    const std::shared_ptr<overlay::TextField>& txt() const { return txt_; }
    const std::shared_ptr<UIBtn>& confirmButton() const { return confirm_; }
    const std::shared_ptr<UIBtn>& cancelButton() const { return cancel_; }

private:
    std::shared_ptr<overlay::Shape> bg_;
    std::shared_ptr<overlay::TextField> txt_;
    std::shared_ptr<UIBtn> confirm_, cancel_;
    Fn<void()> confirmCb_, cancelCb_;
};

}  // namespace vt
