/*
 * Carries box opening and fragment resolving from a bag click to the zone server and back. A box
 * request goes out at once, while a resolve first passes through the confirm dialog, whose
 * callback sends it. Both replies arrive in handlers registered by initNetwork, which pass a
 * success to BackPackModule and show a refusal as text. Nothing is remembered between request and
 * reply, so the handlers work from the reply alone.
 */
#include "features/bag/ItemModule.h"

#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "features/bag/BackPackModule.h"
#include "features/bag/ItemMessages.h"
#include "frame/ConfirmModule.h"
#include "model/items/ItemManager.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"

namespace vt {

void ItemModule::initDesignData() { ItemContainer::registerClassAliases(); }

void ItemModule::initNetwork() {
    registerMessageClass<COpenTreasureBoxRequest>(COpenTreasureBoxRequest::MSG_NUM);
    registerMessageClass<SOpenTreasureBoxResponse>(SOpenTreasureBoxResponse::MSG_NUM);
    registerMessageClass<CResolveFragmentRequest>(CResolveFragmentRequest::MSG_NUM);
    registerMessageClass<SResolveFragmentResponse>(SResolveFragmentResponse::MSG_NUM);
    // Only the two replies get a handler; the requests are registered above as message classes but
    // are never received here.
    addGameNetCallback(&ItemModule::openTreasureBoxResponse);
    addGameNetCallback(&ItemModule::onResolveFragmentResponse);
}

void ItemModule::onClickTreasureBox(const std::string& boxId, int32_t number) {
    auto req = std::make_shared<COpenTreasureBoxRequest>();
    req->boxID = boxId;
    req->number = number;
    NetMessageHelper::sendMsg(req, {SOpenTreasureBoxResponse::MSG_NUM});
}

// Changes no item data itself: success is handed on whole, and a status outside the three named
// ones is ignored without a message.
void ItemModule::openTreasureBoxResponse(const std::shared_ptr<SOpenTreasureBoxResponse>& resp) {
    auto& texts = StringTableManager::instance();
    switch (resp->status) {
        case SOpenTreasureBoxResponse::STATUS_FAIL_AMOUNT_NOT_ENOUGH:
            ConfirmModule::instance()->showPanel(texts.ITEM_FAIL_AMOUNT_NOT_ENOUGH);
            break;
        case SOpenTreasureBoxResponse::STATUS_FAIL_DATA_NOT_EXIST:
            ConfirmModule::instance()->showPanel(texts.ITEM_FAIL_DATA_NOT_EXIST);
            break;
        case SOpenTreasureBoxResponse::STATUS_SUCCESS: BackPackModule::instance()->onUseTreasureBoxResp(resp); break;
        default: break;
    }
}

// Three lookups must succeed: the fragment record, the hero, and the hero's quality-1 record,
// which supplies the icon and the fallback name. A null result is therefore normal, and callers
// have to test for it.
RewardUiDataPtr ItemModule::readFragmentUiData(const std::string& heroDataId, int32_t amount) {
    auto heroes = HeroContainer::instance();
    auto fragment = heroes->readfragments(heroDataId);
    auto hero = heroes->readHeroData(heroDataId);
    auto first = hero ? hero->readQualityData(1) : nullptr;
    if (!fragment || !first) return nullptr;
    auto view = std::make_shared<RewardUiData>();
    view->type = 401;
    // The fragment record's own name wins; when it is empty, the name is made from the text
    // template by putting the quality-1 hero name in place of {hero_name}.
    view->name = fragment->name.empty()
                     ? StringTableManager::replaceString2(StringTableManager::instance().HERO_FRAGMENT_NAME,
                                                          "{hero_name}", first->name)
                     : fragment->name;
    view->description = fragment->description;
    view->rewardDataID = heroDataId;
    view->smallResID = first->icon("1");
    // Both amounts get the same value, so the card describes a stack of exactly that size.
    view->curAmount = view->designAmount = amount;
    return view;
}

// Works out the offer from the stack held right now and opens the dialog; nothing is sent or
// deducted here. Without a user or a fragment record no dialog appears.
void ItemModule::resolveHeroFragment(const std::string& heroDataId) {
    const auto& user = UserManager::instance().user;
    auto fragment = HeroContainer::instance()->readfragments(heroDataId);
    if (!user || !fragment) return;
    const int32_t n = user->readMaterials(401).getAmount(heroDataId);
    // Computed in 64 bits: a large stack times a large yield must not wrap into a negative offer.
    const double m = static_cast<double>(static_cast<int64_t>(fragment->resolveNumber) * n);
    // With a yield of 30 and 100,000,000 fragments the product is 3,000,000,000, above the 32-bit
    // limit of 2,147,483,647, yet a double holds it exactly. The amount is passed twice, as both
    // amounts of the product view.
    auto product = ItemManager::instance().readRewardUiData(fragment->resolveType, fragment->resolveId, m, m);
    auto cost = readFragmentUiData(heroDataId, n);
    std::vector<RewardUiDataPtr> costs;
    // A missing view is left out, because the list must not hold a null; the dialog then opens
    // with an empty cost list.
    if (cost) costs.push_back(cost);
    ConfirmModule::instance()->showConsumeConfirm(StringTableManager::instance().ITEM_RESOLVE_HERO_FRAGMENT, product,
                                                  costs, ConfirmModule::ConfirmFn(this, &ItemModule::sendResolve),
                                                  nullptr, amf::Value(heroDataId));
}

// The hero id comes back through the dialog as the value given to showConsumeConfirm, which is why
// no member has to keep it. The request holds only this id, not the amount the dialog showed. A
// value that is not a string sends nothing.
void ItemModule::sendResolve(const amf::Value& heroDataId) {
    if (!heroDataId.isString()) return;
    auto req = std::make_shared<CResolveFragmentRequest>();
    req->heroDataId = heroDataId.asString();
    NetMessageHelper::sendMsg(req, {SResolveFragmentResponse::MSG_NUM});
}

void ItemModule::onResolveFragmentResponse(const std::shared_ptr<SResolveFragmentResponse>& resp) {
    if (resp->code == SResolveFragmentResponse::FAIL_AMOUNT_NOT_ENOUGH)
        ConfirmModule::instance()->showPanel(StringTableManager::instance().ITEM_FAIL_AMOUNT_NOT_ENOUGH);
    else if (resp->code == SResolveFragmentResponse::SUCCESS)
        BackPackModule::instance()->onResolveFragmentSuccess(resp);
}

}  // namespace vt
