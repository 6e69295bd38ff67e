/*
 * Fronts the three forms held by the content and keeps the touch lock while the dialog is open.
 * Each show operation records the form, hands the request to the content and then calls show. The
 * queries and click methods go by the recorded form, and with none recorded they answer with empty
 * defaults or do nothing. A pressed form raises the hide event before its callback runs, so once
 * the panel is hidden in response, a request opened from that callback takes the lock afresh.
 */
#include "screens/confirm/PanelCommonConfirm.h"

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"

namespace vt {

namespace {
// The getters return references, so their defaults need objects that outlive the call; a temporary
// would leave the reference dangling.
const std::string kEmpty;
const std::vector<std::shared_ptr<RewardUiData>> kNoItems;
const std::shared_ptr<RewardUiData> kNoItem;
const amf::Value kNull{amf::Null{}};
}  // namespace

PanelCommonConfirm::PanelCommonConfirm() : content_(std::make_shared<CommonConfirmContent>()) { setContent(content_); }

void PanelCommonConfirm::setSize(double w, double h) { content_->setSize(w, h); }

void PanelCommonConfirm::showTipsConfirm(const std::string& text, const std::string& title, const ConfirmFn& okCb,
                                         const ConfirmFn& cancelCb, const std::string& okText,
                                         const std::string& cancelText, int32_t okColor, int32_t cancelColor,
                                         const amf::Value& param) {
    // The form stays recorded after hide, so the getters go on describing the last request until
    // another one replaces it.
    form_ = Form::Tips;
    content_->showTipsConfirm({.text = text, .title = title, .okText = okText, .cancelText = cancelText,
                               .okColor = okColor, .cancelColor = cancelColor},
                              okCb, cancelCb, param);
    show();
}

void PanelCommonConfirm::showConsumeConfirm(const std::string& title, const std::shared_ptr<RewardUiData>& buyData,
                                            const std::vector<std::shared_ptr<RewardUiData>>& costAry,
                                            const ConfirmFn& okCb, const ConfirmFn& cancelCb, const amf::Value& param) {
    form_ = Form::Consume;
    content_->showConsumeConfirm(title, buyData, costAry, okCb, cancelCb, param);
    show();
}

void PanelCommonConfirm::showRewardConfirm(const std::vector<std::shared_ptr<RewardUiData>>& rewardAry,
                                           const ConfirmFn& okCb, const amf::Value& param) {
    form_ = Form::Reward;
    content_->showRewardConfirm(rewardAry, okCb, param);
    show();
}

void PanelCommonConfirm::onClickOk() {
    // Before the first request the content is not asked for a form at all.
    if (auto* f = form_ == Form::None ? nullptr : content_->form()) f->onConfirm();
}

void PanelCommonConfirm::onClickCancel() {
    // The reward list has no cancel button.
    if (form_ == Form::Reward) return;
    if (auto* f = form_ == Form::None ? nullptr : content_->form()) f->onCancel();
}

// Hiding alone does not answer a request: one closed without a press or dropForm still counts as
// waiting.
bool PanelCommonConfirm::waiting() const {
    auto* f = form_ == Form::None ? nullptr : content_->form();
    return f && f->waiting();
}

void PanelCommonConfirm::dropForm() {
    if (auto* f = form_ == Form::None ? nullptr : content_->form()) f->dropRequest();
}

// The reference points into the form's stored request, so copy the text if it is needed after the
// next request.
const std::string& PanelCommonConfirm::text() const {
    return form_ == Form::Tips ? content_->tips()->request().text : kEmpty;
}

const std::string& PanelCommonConfirm::title() const {
    if (form_ == Form::Tips) return content_->tips()->request().title;
    if (form_ == Form::Consume) return content_->consume()->title();
    return kEmpty;
}

// Purchase and reward forms always have a confirm button. A notice goes by its button row: with
// only a cancel callback it has no confirm, and with no callback at all it has one that just
// closes.
bool PanelCommonConfirm::showsOk() const {
    if (form_ == Form::None) return false;
    if (form_ != Form::Tips) return true;
    for (const auto& [slot, b] : content_->tips()->buttons())
        if (slot.confirm) return true;
    return false;
}

bool PanelCommonConfirm::showsCancel() const {
    if (form_ == Form::Consume) return true;
    if (form_ != Form::Tips) return false;
    for (const auto& [slot, b] : content_->tips()->buttons())
        if (!slot.confirm) return true;
    return false;
}

// Only a notice carries its own labels; the other two forms take theirs from the string table, as
// the reward form does when it builds its button.
const std::string& PanelCommonConfirm::okText() const {
    if (form_ == Form::Tips) return content_->tips()->request().okText;
    return form_ == Form::None ? kEmpty : StringTableManager::instance().UI_CONFIRM_BTN_TXT;
}

const std::string& PanelCommonConfirm::cancelText() const {
    if (form_ == Form::Tips) return content_->tips()->request().cancelText;
    return form_ == Form::Consume ? StringTableManager::instance().UI_CANCEL_BTN_TXT : kEmpty;
}

int32_t PanelCommonConfirm::okColor() const {
    return form_ == Form::Tips ? content_->tips()->request().okColor : BTN_COLOR_COMMON;
}

int32_t PanelCommonConfirm::cancelColor() const {
    return form_ == Form::Tips ? content_->tips()->request().cancelColor : BTN_COLOR_COMMON;
}

const std::shared_ptr<RewardUiData>& PanelCommonConfirm::buyData() const {
    return form_ == Form::Consume ? content_->consume()->buyData() : kNoItem;
}

const std::vector<std::shared_ptr<RewardUiData>>& PanelCommonConfirm::items() const {
    if (form_ == Form::Consume) return content_->consume()->costs();
    if (form_ == Form::Reward) return content_->reward()->rewards();
    return kNoItems;
}

// Null again once a button has been pressed, because the form drops its argument before it calls
// the callback.
const amf::Value& PanelCommonConfirm::param() const {
    auto* f = form_ == Form::None ? nullptr : content_->form();
    return f ? f->param() : kNull;
}

void PanelCommonConfirm::show() {
    // Shown again while open (the folder arriving, the next request): the lock is held already, and what other
    // code recorded since stays to be applied on closing.
    if (shown_) return;
    shown_ = true;
    auto& root = UIMain::instance();
    // Through the recorded switch, so that closing applies on unless other code changes it while open.
    root->setRootTouchable(true);
    // The lock comes after the switch above; hide goes the other way, releasing the lock before it
    // sets the touch state.
    root->setUiTouchableCanSet(false);
}

void PanelCommonConfirm::hide() {
    // Makes a second hide harmless, such as the one from dispose after a normal close: the lock is
    // released once for each time it was taken.
    if (!shown_) return;
    shown_ = false;
    // At shutdown the UI root may already be gone; the panel then counts as hidden and there is no
    // lock left to release.
    if (!UIMain::exists()) return;
    auto& root = UIMain::instance();
    root->setUiTouchableCanSet(true);
    // Applies the state recorded while the dialog was open. If other code switched touch off
    // meanwhile, that takes effect now; otherwise the value set in show stands.
    root->setTouchable(root->uiTouchable());
}

void PanelCommonConfirm::dispose() {
    hide();
    GpuDisplayBase::dispose();
}

}  // namespace vt
