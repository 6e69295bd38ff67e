/*
 * Carries a typed gift code from the dialog to the server and brings the answer back to the
 * screen. The dialog's confirm event ends in a request message, and the reply arrives as one of
 * two message types with a handler each: one updates the player and opens the reward panel, the
 * other turns a number into text for the dialog. initNetwork and initUICallback must both have run
 * before a code can make that round trip.
 */
#include "features/system/giftkey/GiftKeyModule.h"

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/net/NetMessageHelper.h"
#include "display/base/DisplayHost.h"
#include "features/system/giftkey/GiftKeyContainer.h"
#include "features/system/giftkey/GiftKeyMessages.h"
#include "features/system/giftkey/PanelGiftKey.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "screens/getbonus/PanelCommonGetBonus.h"

namespace vt {

void GiftKeyModule::initDesignData() { GiftKeyContainer::registerClassAliases(); }

void GiftKeyModule::initNetwork() {
    registerMessageClass<CUseGiftKeyRequest>(CUseGiftKeyRequest::MSG_NUM);
    registerMessageClass<SUseGiftKeyResponse>(SUseGiftKeyResponse::MSG_NUM);
    registerMessageClass<SGiftKeyUseCode>(SGiftKeyUseCode::MSG_NUM);
    addGameNetCallback(&GiftKeyModule::onGiftKeyUseResponse);
    addGameNetCallback(&GiftKeyModule::onGiftKeyCode);
}

void GiftKeyModule::initUICallback() {
    bindGameUI(PanelGiftKey::EVENT_PANEL_GIFTKEY_CONFIRM_CLICK, MessageFn(this, &GiftKeyModule::onConfirm));
    bindGameUI(PanelGiftKey::EVENT_PANEL_GIFTKEY_CANCEL_CLICK, MessageFn(this, &GiftKeyModule::onCancel));
}

void GiftKeyModule::showPanel() { UIMain::instance()->showTop(PANEL_ID); }

void GiftKeyModule::onConfirm(const MessagePtr& e) {
    auto event = std::dynamic_pointer_cast<GiftKeyEvent>(e);
    // An event of another type casts to null and gives an empty code, which onClickUseGiftKey
    // drops, so nothing is sent.
    const std::string code = event ? event->giftKey : "";
    Utility::debug(this, "输入的兑换码：" + code);
    onClickUseGiftKey(code);
}

void GiftKeyModule::onCancel(const MessagePtr&) {
    UIMain::instance()->hideTop();
    // The text field sits on the 2D layer, apart from the panel; this clears every child of that
    // layer, not the field alone.
    if (auto* layer = DisplayHost::get().layer2d()) layer->removeChildren();
}

void GiftKeyModule::onClickUseGiftKey(const std::optional<std::string>& code) {
    if (!code || code->empty()) return;
    auto msg = std::make_shared<CUseGiftKeyRequest>();
    msg->giftkey = *code;
    NetMessageHelper::sendMsg(msg, {SUseGiftKeyResponse::MSG_NUM, SGiftKeyUseCode::MSG_NUM});
}

void GiftKeyModule::onGiftKeyUseResponse(const std::shared_ptr<SUseGiftKeyResponse>& response) {
    static const std::vector<DRewardInfoPtr> none;
    // An absent list counts as an empty one; the static vector gives the reference something that
    // stays alive.
    const auto& list = response->rewardInfoList ? *response->rewardInfoList : none;
    if (auto u = UserManager::instance().user) {
        // userCash is read only when no reward came: an empty list with userCash 500 calls setCash
        // with 500, while a list of two rewards leaves it unread.
        if (!list.empty()) u->addRewardList(&list, std::string(REASON));
        else u->setCash(response->userCash, std::string(REASON));
    }
    std::vector<RewardUiDataPtr> views;
    // Null entries and rewards without UI data are left out, so the panel can show fewer items
    // than the list holds; it opens even when none remain.
    for (const auto& r : list)
        if (r)
            if (auto ui = r->readUiData()) views.push_back(ui);
    auto& root = UIMain::instance();
    root->showTop(PanelCommonGetBonus::ID);
    if (auto bonus = std::dynamic_pointer_cast<PanelCommonGetBonus>(root->cachedPanel(PanelCommonGetBonus::ID)))
        bonus->showGetBonus(views);
}

std::optional<std::string> GiftKeyModule::codeText(int32_t code) {
    const auto& t = StringTableManager::instance();
    switch (code) {
        case SGiftKeyUseCode::ERROR: return t.GIFT_KEY_ERROR;
        case SGiftKeyUseCode::ERROR_DATA_NOT_EXIST: return t.GIFT_KEY_ERROR_DATA_NOT_EXIST;
        case SGiftKeyUseCode::ERROR_KEY_USED: return t.GIFT_KEY_ERROR_KEY_USED;
        case SGiftKeyUseCode::ERROR_LIMIT_AMOUNT_USED: return t.GIFT_KEY_ERROR_LIMIT_AMOUNT_USED;
        case SGiftKeyUseCode::ERROR_WRONG_TIME_USED: return t.GIFT_KEY_ERROR_WRONG_TIME_USED;
        // A code outside the table, such as 0 or -6, gives no text, and onGiftKeyCode then leaves
        // the dialog's tips as they are.
        default: return std::nullopt;
    }
}

void GiftKeyModule::onGiftKeyCode(const std::shared_ptr<SGiftKeyUseCode>& response) {
    auto text = codeText(response->code);
    if (!text) return;
    if (auto panel = std::dynamic_pointer_cast<PanelGiftKey>(UIMain::instance()->getPanel(PANEL_ID))) panel->setErrorStr(*text);
}

}  // namespace vt
