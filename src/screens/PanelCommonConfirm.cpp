/*
 * Holds one confirm question at a time and answers it once. Each show...Confirm() call clears the
 * old form through begin(), fills in its own fields and then calls show(). The question ends by a
 * button press, dropForm() or takeCancel(), each of which clears both callbacks and the parameter.
 * hide() only gives back the touch state and leaves a waiting question as it is.
 */
#include "screens/PanelCommonConfirm.h"

#include "app/UIMain.h"
#include "display/panel/DisplayEvent.h"

namespace vt {

// A form still waiting is replaced without its callbacks being called.
void PanelCommonConfirm::begin(Form f, const ConfirmFn& ok, const ConfirmFn& cancel, const amf::Value& param) {
    form_ = f;
    ok_ = ok;
    cancel_ = cancel;
    param_ = param;
    text_.clear();
    title_.clear();
    okText_.clear();
    cancelText_.clear();
    okColor_ = cancelColor_ = BTN_COLOR_COMMON;
    buyData_.reset();
    items_.clear();
    waiting_ = true;
}

void PanelCommonConfirm::showTipsConfirm(const std::string& text, const std::string& title, const ConfirmFn& okCb,
                                         const ConfirmFn& cancelCb, const std::string& okText,
                                         const std::string& cancelText, int32_t okColor, int32_t cancelColor,
                                         const amf::Value& param) {
    begin(Form::Tips, okCb, cancelCb, param);
    text_ = text;
    title_ = title;
    okText_ = okText;
    cancelText_ = cancelText;
    okColor_ = okColor;
    cancelColor_ = cancelColor;
    show();
}

void PanelCommonConfirm::showConsumeConfirm(const std::string& title, const std::shared_ptr<RewardUiData>& buyData,
                                            const std::vector<std::shared_ptr<RewardUiData>>& costAry,
                                            const ConfirmFn& okCb, const ConfirmFn& cancelCb, const amf::Value& param) {
    begin(Form::Consume, okCb, cancelCb, param);
    title_ = title;
    buyData_ = buyData;
    items_ = costAry;
    show();
}

void PanelCommonConfirm::showRewardConfirm(const std::vector<std::shared_ptr<RewardUiData>>& rewardAry,
                                           const ConfirmFn& okCb, const amf::Value& param) {
    begin(Form::Reward, okCb, nullptr, param);
    items_ = rewardAry;
    show();
}

bool PanelCommonConfirm::showsOk() const {
    // Purchase questions always ask; a message without any callback still gets one closing OK.
    if (form_ == Form::Consume || form_ == Form::Reward) return true;
    // With only a cancel callback the message shows cancel alone; with neither callback it shows
    // OK alone.
    return static_cast<bool>(ok_) || !cancel_;
}

bool PanelCommonConfirm::showsCancel() const {
    if (form_ == Form::Consume) return true;
    if (form_ == Form::Reward) return false;
    return static_cast<bool>(cancel_);
}

void PanelCommonConfirm::onClickOk() { press(ok_); }
void PanelCommonConfirm::onClickCancel() { press(cancel_); }

// The callback comes by value because ok_ and cancel_ are cleared below. All state is taken out
// before the hide event, so a handler or callback can open a new form on this dialog without
// having it wiped afterwards.
void PanelCommonConfirm::press(ConfirmFn cb) {
    if (!waiting_) return;  // a button answers once
    const amf::Value param = param_;
    param_ = amf::Null{};
    waiting_ = false;
    ok_ = nullptr;
    cancel_ = nullptr;
    auto keep = weak_from_this().lock();  // closing may release the dialog
    invokeCallback(std::make_shared<DisplayEvent>(HIDE_PANEL));
    if (cb) cb(param.isNil() ? amf::Value() : param);
}

void PanelCommonConfirm::dropForm() {
    waiting_ = false;
    ok_ = nullptr;
    cancel_ = nullptr;
    param_ = amf::Null{};
}

std::pair<PanelCommonConfirm::ConfirmFn, amf::Value> PanelCommonConfirm::takeCancel() {
    // The pair is filled before dropForm() clears its sources. The callback is not run here; that
    // is left to the caller, and it may be empty.
    std::pair<ConfirmFn, amf::Value> out{cancel_, param_.isNil() ? amf::Value() : param_};
    dropForm();
    return out;
}

void PanelCommonConfirm::show() {
    shown_ = true;
    auto& root = UIMain::instance();
    root->setTouchable(true);
    root->setUiTouchableCanSet(false);
}

void PanelCommonConfirm::hide() {
    // A repeated hide() must not release the touch lock again, as something else may have taken it
    // since.
    if (!shown_) return;
    shown_ = false;
    auto& root = UIMain::instance();
    root->setUiTouchableCanSet(true);
    root->setTouchable(root->uiTouchable());
}

}  // namespace vt
