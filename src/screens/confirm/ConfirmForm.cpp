/*
 * Holds the request cycle shared by the confirm dialog's forms. A subclass stores a request with
 * setRequest and calls rebuild, which clears the old pieces, runs the subclass's build and then
 * positions the form. Its buttons, onConfirm and onCancel all end in press, which answers the
 * request at most once.
 */
#include "screens/confirm/ConfirmForm.h"

#include "display/base/DisplayEvent.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

ConfirmForm::ConfirmForm(GpuContentDisplayBase* host, double boxW, double screenW, double screenH)
    : host_(host), screenW_(screenW), screenH_(screenH), boxW_(boxW) {
    place();
}

void ConfirmForm::setRequest(const ConfirmFn& ok, const ConfirmFn& cancel, const amf::Value& param) {
    cbConfirm_ = ok;
    cbCancel_ = cancel;
    param_ = param;
    waiting_ = true;
}

void ConfirmForm::rebuild() {
    // The growth and pieces of the last request go first; place runs after build because only
    // build knows the new growth.
    removeChildren();
    growth_ = 0;
    blind_ = !(host_ && host_->mapPanelToAtlas() && !host_->mapPanelToAtlas()->empty());
    build();
    place();
}

void ConfirmForm::refill() { rebuild(); }

void ConfirmForm::setGrowth(double g) { growth_ = g; }

void ConfirmForm::setScreen(double w, double h) {
    screenW_ = w;
    screenH_ = h;
    place();
}

// On a 960 px tall screen a form with a growth of 100 gets y = (960 - 360) / 2 - 50 = 250.
void ConfirmForm::place() {
    setX((screenW_ - boxW_) / 2);
    setY(confirmDialogTop(screenH_, growth_));
}

std::shared_ptr<UISimpleButton> ConfirmForm::addAnswerButton(int32_t colorCode, const std::string& label, int32_t x,
                                                             int32_t y, int32_t width, bool confirm) {
    const ButtonArgs a{.text = label, .x = x, .y = y, .width = width};
    gpu::DisplayObjectPtr made = colorCode == BTN_COLOR_RED      ? addRedButton(host_, a)
                                 : colorCode == BTN_COLOR_YELLOW ? addCashButton(host_, a)
                                                                 : addButton(host_, a);
    auto b = std::dynamic_pointer_cast<UISimpleButton>(made);
    if (b) b->registerClickBtnCallback(ButtonFn([this, confirm](const amf::Value&) { press(confirm); }));
    return b;
}

void ConfirmForm::onConfirm() { press(true); }
void ConfirmForm::onCancel() { press(false); }

// The callback and argument are copied out and the request dropped before anything is called. A
// nested press then finds nothing waiting, and a new request set by the callback is not wiped
// afterwards.
void ConfirmForm::press(bool confirm) {
    if (!waiting_) return;
    ConfirmFn cb = confirm ? cbConfirm_ : cbCancel_;
    const amf::Value arg = param_.isNil() ? amf::Value() : param_;
    dropRequest();
    auto keep = shared_from_this();  // closing may release the dialog
    if (auto* panel = host_ ? host_->panel() : nullptr) {
        // Keeps the panel alive until invokeCallback has returned.
        auto holdPanel = panel->shared();
        panel->invokeCallback(std::make_shared<DisplayEvent>(PanelCommonConfirm::PANEL_COMMON_CONFIRM_HIDE_PANEL));
    }
    if (cb) cb(arg);
}

void ConfirmForm::dropRequest() {
    waiting_ = false;
    cbConfirm_ = nullptr;
    cbCancel_ = nullptr;
    param_ = amf::Null{};
}

}  // namespace vt
