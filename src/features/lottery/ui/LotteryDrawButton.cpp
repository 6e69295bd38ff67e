/*
 * Puts a skinned button on a layer and keeps a separate caption picture in step with its state.
 * Mouse callbacks and setEnabled() both go through showCaption(), which replaces the picture and
 * records what was asked for. The press itself runs the action handed to the constructor.
 */
#include "features/lottery/ui/LotteryDrawButton.h"

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

// The mouse callbacks capture this, and on_ is held by reference, so the object must stay at one
// address while its button can call back, and the layer must outlive it.
LotteryDrawButton::LotteryDrawButton(GpuContentDisplayBase* c, GpuLayerDisplayBase& on, Look look, int32_t x,
                                     int32_t y, std::function<void()> action)
    : c_(c), on_(on), look_(std::move(look)), x_(x), y_(y) {
    ButtonArgs a{.x = x, .y = y, .width = WIDTH, .height = HEIGHT, .common = look_.common,
                 .highlight = look_.highlight, .disabled = look_.disabled};
    button_ = std::dynamic_pointer_cast<UISimpleButton>(look_.cashStyle ? on_.addCashButton(c_, a) : on_.addButton(c_, a));
    if (button_) {
        // Held, the button shows the plain caption; let go or left, its merchant's again.
        button_->registerMouseDownCallback(ButtonFn([this](const amf::Value&) { showCaption(look_.plain, false); }));
        button_->registerMouseUpCallback(ButtonFn([this](const amf::Value&) { showCaption(look_.caption, false); }));
        // Leaving a disabled button must not replace its greyed plain caption.
        button_->registerMouseOutCallback(ButtonFn([this](const amf::Value&) {
            if (enabled()) showCaption(look_.caption, false);
        }));
        button_->registerClickBtnCallback(ButtonFn([action = std::move(action)](const amf::Value&) {
            if (action) action();
        }));
    }
    showCaption(look_.caption, false);
}

bool LotteryDrawButton::enabled() const { return button_ && button_->enabled(); }

void LotteryDrawButton::setEnabled(bool v) {
    if (button_) button_->setEnabled(v);
    showCaption(v ? look_.caption : look_.plain, !v);
}

// The name and grey flag are recorded even when no picture could be made. A new picture each time
// means the grey tint never carries over to the next caption. It is centred on the button: one 120
// wide starts at x_ + 40, since (200 - 120) / 2 = 40.
void LotteryDrawButton::showCaption(const std::string& name, bool grey) {
    if (captionImage_) captionImage_->removeFromParent();
    captionImage_ = on_.addTopChild(c_, {.texture = name});
    shown_ = name;
    greyed_ = grey;
    if (!captionImage_) return;
    // The picture lies over the button, so it must not take the touches meant for it.
    captionImage_->setTouchable(false);
    captionImage_->setX(x_ + int32_t((WIDTH - captionImage_->width()) / 2));
    captionImage_->setY(y_ + int32_t((HEIGHT - captionImage_->height()) / 2));
    if (grey) {
        captionImage_->setVertexColor(2, GREY);
        captionImage_->setVertexColor(3, GREY);
        captionImage_->setAlpha(0.5);
    }
}

}  // namespace vt
