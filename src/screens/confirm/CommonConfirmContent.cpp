/*
 * Each show method follows the same path: take an atlas, create its form if needed, fill it, then
 * let select swap it in. select also records the form's id, which onFolder reads to put the same
 * form back after the base has emptied the layers. The forms stay owned here while they are off
 * the display, so the next request of that kind refills the existing one.
 */
#include "screens/confirm/CommonConfirmContent.h"

#include "app/base/UiConstant.h"
#include "display/texture/UICommonTextureManager.h"
#include "screens/confirm/DialogBackdrop.h"

namespace vt {

CommonConfirmContent::CommonConfirmContent() {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    registerTextuerLoadedComplete(Fn<void()>(this, &CommonConfirmContent::onFolder));
}

void CommonConfirmContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    // Forms not made yet are skipped; they get the stored w_ and h_ when they are created.
    for (ConfirmForm* f : {static_cast<ConfirmForm*>(tips_.get()), static_cast<ConfirmForm*>(consume_.get()),
                           static_cast<ConfirmForm*>(reward_.get())})
        if (f) f->setScreen(w, h);
}

void CommonConfirmContent::useCommonAtlas() {
    // A map that is already set is kept, so the common atlas only fills the gap before one exists.
    if (mapPanelToAtlas()) return;
    // The common folder's map is empty until it has loaded; an empty map would only build a frame of gaps.
    auto common = UICommonTextureManager::instance().mapPtr();
    if (common && !common->empty()) setMapPanelToAtlas(common);
}

bool CommonConfirmContent::stands(const ConfirmForm* f) const {
    // A form has no display object of its own in the content; its bottom layer's parent tells
    // whether it is in.
    return f && f->panelBottomLayer()->parent() == panelBottomLayer().get();
}

void CommonConfirmContent::showTipsConfirm(ConfirmTips::Request r, const ConfirmForm::ConfirmFn& ok,
                                           const ConfirmForm::ConfirmFn& cancel, const amf::Value& param) {
    useCommonAtlas();
    if (!tips_) tips_ = ConfirmTips::create(this, w_, h_);
    // Filled before it is selected, so the form enters the content with the new request and not
    // the previous one.
    tips_->fill(std::move(r), ok, cancel, param);
    select(TIPS_CONTENT, tips_);
}

void CommonConfirmContent::showConsumeConfirm(const std::string& title, const RewardUiDataPtr& buyData,
                                              const std::vector<RewardUiDataPtr>& costAry,
                                              const ConfirmForm::ConfirmFn& ok, const ConfirmForm::ConfirmFn& cancel,
                                              const amf::Value& param) {
    useCommonAtlas();
    if (!consume_) consume_ = ConfirmConsume::create(this, w_, h_);
    consume_->fill(title, buyData, costAry, ok, cancel, param);
    select(CONSUME_CONTENT, consume_);
}

void CommonConfirmContent::showRewardConfirm(const std::vector<RewardUiDataPtr>& rewardAry,
                                             const ConfirmForm::ConfirmFn& ok, const amf::Value& param) {
    useCommonAtlas();
    if (!reward_) reward_ = ConfirmReward::create(this, w_, h_);
    reward_->fill(rewardAry, ok, param);
    select(REWARD_CONTENT, reward_);
}

void CommonConfirmContent::select(int32_t id, const std::shared_ptr<ConfirmForm>& f) {
    // Set even when the form already stands, because form() and onFolder choose by this id alone.
    current_ = id;
    for (ConfirmForm* other : {static_cast<ConfirmForm*>(tips_.get()), static_cast<ConfirmForm*>(consume_.get()),
                               static_cast<ConfirmForm*>(reward_.get())})
        if (other && other != f.get() && stands(other)) removeChild(other->shared());
    // A form that is refilled while standing is not added a second time.
    if (!stands(f.get())) addChild(f);
}

ConfirmForm* CommonConfirmContent::form() const {
    switch (current_) {
        case CONSUME_CONTENT: return consume_.get();
        case REWARD_CONTENT: return reward_.get();
        // Still null if nothing has been requested, since current_ starts as the plain form's id.
        default: return tips_.get();
    }
}

void CommonConfirmContent::onFolder() {
    // The base has emptied the layers: backdrop first, then the current form on top of it.
    folderArrived_ = true;
    addDialogBackdrop(*this, w_, h_);
    std::shared_ptr<ConfirmForm> f;
    switch (current_) {
        case CONSUME_CONTENT:
            if (!consume_) consume_ = ConfirmConsume::create(this, w_, h_);
            f = consume_;
            break;
        case REWARD_CONTENT:
            if (!reward_) reward_ = ConfirmReward::create(this, w_, h_);
            f = reward_;
            break;
        // Also taken when the folder arrives before any request: the plain form is then created
        // and added unfilled.
        default:
            if (!tips_) tips_ = ConfirmTips::create(this, w_, h_);
            f = tips_;
    }
    // Refilled before it is added, now that the folder's atlas can supply the pieces it lacked.
    if (f->builtBlind()) f->refill();
    addChild(f);
}

}  // namespace vt
