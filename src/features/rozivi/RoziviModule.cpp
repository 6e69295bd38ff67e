/*
 * Turns the dragon screens' events into requests and applies the replies to the player's record
 * and to the open panel. A click handler checks its event and sends; the reply's handler changes
 * the user data first and then pushes new view records to the panel, so the panel shows stored
 * state. The hold-to-train loop is kept in trainMsg and trainTimer_: a press starts it, and a
 * release, a code reply, a lost link or the pet tab ends it. currPet and currGemIndex remember the
 * last gem action, because the synthesis reply names neither pet nor slot. The red dot checks at
 * the end only read.
 */
#include "features/rozivi/RoziviModule.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "core/net/NetMessageHelper.h"
#include "core/net/TCPLink.h"
#include "features/rozivi/IPanelRozivi.h"
#include "features/rozivi/RoziviEvents.h"
#include "frame/ConfirmModule.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/RoziviContainer.h"
#include "model/tables/VipContainer.h"
#include "model/user/ModelLinks.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"

namespace vt {

namespace {

// Null while no user is loaded, so handlers test it, or rely on ownedPet(), which returns a pet
// only when there is a player.
User* player() { return UserManager::instance().user.get(); }

// Names both numbers that can answer: the request's own reply and the code reply. The held
// training does not come through here but goes straight to the link.
void send(const NetMessagePtr& request, int32_t reply) {
    NetMessageHelper::sendMsg(request, {SRoziviCodeResponse::MSG_NUM, reply});
}

// Takes a key of the string table, not the text itself.
void showText(const char* key) { ConfirmModule::instance()->showPanel(StringTableManager::instance().getValue(key)); }

template <class T>
std::shared_ptr<T> as(const MessagePtr& msg) {
    // Gives null for a null message as well as for one of another type, so a caller's single test
    // covers both.
    return std::dynamic_pointer_cast<T>(msg);
}

// Casting a double outside the int32 range is undefined in C++, hence the clamp before the cast,
// and NaN, which a clamp lets through, becomes 0 first. So 3e9 gives 2147483647, and 12.9 loses
// its fraction and gives 12.
int32_t cutToInt(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int32_t>(std::clamp(v, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max())));
}

// A player without a top-up record counts as VIP level 0.
int32_t vipLevel(const User& u) { return u.topUpData ? u.topUpData->vipLevel : 0; }

// Cash trainings allowed today: the options' limit plus the VIP privilege's extra.
int32_t cashTrainLimit(const User& u) {
    // Either record may be missing and then adds 0. With a limit of 5 in the options and 3 from
    // the privilege the result is 8; without a privilege record it is 5.
    auto options = RoziviContainer::instance()->options;
    auto privilege = VipContainer::instance()->readVipPrivilegeData(vipLevel(u));
    return (options ? options->cashTrainLimit : 0) + (privilege ? privilege->dragonCashCultrueTimes : 0);
}

// True only if each listed amount is owned. An empty list is true as well, so a record that asks
// for no items passes on money alone.
bool ownsAll(User& u, int32_t type, const std::map<std::string, int32_t>& need) {
    auto& m = u.readMaterials(type);
    return std::all_of(need.begin(), need.end(), [&](const auto& e) { return m.checkMaterial(e.first, e.second); });
}

// The conditions are keyed by the index as decimal text, so pet 3 is looked up as "3". Null means
// no options or no entry, and the callers then treat the pet as one that cannot be activated.
std::shared_ptr<RoziviPetActivateCondition> conditionOf(int32_t index) {
    auto options = RoziviContainer::instance()->options;
    if (!options) return nullptr;
    auto it = options->petActivateConditions.find(std::to_string(index));
    return it == options->petActivateConditions.end() ? nullptr : it->second;
}

}  // namespace

void RoziviModule::initDesignData() { RoziviContainer::registerTypes(); }

void RoziviModule::initNetwork() {
    // The classes are registered before the callbacks below, requests and replies alike, each
    // under its own MSG_NUM.
    registerMessageClass<SRoziviCodeResponse>(SRoziviCodeResponse::MSG_NUM);
    registerMessageClass<CRoziviTrainRequest>(CRoziviTrainRequest::MSG_NUM);
    registerMessageClass<SRoziviTrainResponse>(SRoziviTrainResponse::MSG_NUM);
    registerMessageClass<CRoziviPetAddGemRequest>(CRoziviPetAddGemRequest::MSG_NUM);
    registerMessageClass<SRoziviPetAddGemResponse>(SRoziviPetAddGemResponse::MSG_NUM);
    registerMessageClass<CRoziviPetLevelupRequest>(CRoziviPetLevelupRequest::MSG_NUM);
    registerMessageClass<SRoziviPetLevelupResponse>(SRoziviPetLevelupResponse::MSG_NUM);
    registerMessageClass<CRoziviPetGemSynthRequest>(CRoziviPetGemSynthRequest::MSG_NUM);
    registerMessageClass<SRoziviPetGemSynthResponse>(SRoziviPetGemSynthResponse::MSG_NUM);
    registerMessageClass<CRoziviPetAdvancedRequest>(CRoziviPetAdvancedRequest::MSG_NUM);
    registerMessageClass<SRoziviPetAdvancedResponse>(SRoziviPetAdvancedResponse::MSG_NUM);
    registerMessageClass<CRoziviElementInlayRequest>(CRoziviElementInlayRequest::MSG_NUM);
    registerMessageClass<SRoziviElementInlayResponse>(SRoziviElementInlayResponse::MSG_NUM);
    registerMessageClass<CRoziviElementDismantleRequest>(CRoziviElementDismantleRequest::MSG_NUM);
    registerMessageClass<SRoziviElementDismantleResponse>(SRoziviElementDismantleResponse::MSG_NUM);
    registerMessageClass<CRoziviElementAddexpRequest>(CRoziviElementAddexpRequest::MSG_NUM);
    registerMessageClass<SRoziviElementAddexpResponse>(SRoziviElementAddexpResponse::MSG_NUM);
    registerMessageClass<CRoziviElementResolveRequest>(CRoziviElementResolveRequest::MSG_NUM);
    registerMessageClass<SRoziviElementResolveResponse>(SRoziviElementResolveResponse::MSG_NUM);
    registerMessageClass<CRoziviActivateRequest>(CRoziviActivateRequest::MSG_NUM);
    registerMessageClass<SRoziviActivateResponse>(SRoziviActivateResponse::MSG_NUM);
    // These are records rather than messages of their own: the first travels inside the training
    // reply, the second inside the level-up and activation replies. Their numbers are written out
    // here.
    registerMessageClass<DRoziviInfo>(2007001);
    registerMessageClass<DRoziviPetInfo>(2007002);
    registerMessageClass<DElement>(2007003);

    addGameNetCallback<SRoziviTrainResponse>(&RoziviModule::onRoziviTrainResponse);
    addGameNetCallback<SRoziviPetAddGemResponse>(&RoziviModule::onAddGemResponse);
    addGameNetCallback<SRoziviPetLevelupResponse>(&RoziviModule::onPetLevelupResponse);
    addGameNetCallback<SRoziviPetGemSynthResponse>(&RoziviModule::onGemSynthResponse);
    // One handler serves the code replies to all of this module's requests, so it cannot tell
    // which request failed.
    addGameNetCallback<SRoziviCodeResponse>(&RoziviModule::onCodeResponse);
    addGameNetCallback<SRoziviActivateResponse>(&RoziviModule::petActivateResponse);
    addGameNetCallback<SRoziviPetAdvancedResponse>(&RoziviModule::onAdvancedResponse);
    addGameNetCallback<SRoziviElementAddexpResponse>(&RoziviModule::onElementAddexpResponse);
    addGameNetCallback<SRoziviElementInlayResponse>(&RoziviModule::onElementInlayResponse);
    addGameNetCallback<SRoziviElementDismantleResponse>(&RoziviModule::onElementDismantleResponse);
    addGameNetCallback<SRoziviElementResolveResponse>(&RoziviModule::onElementResolveResponse);
}

void RoziviModule::initUICallback() {
    // The panel raises these events without knowing the module. The training button has two of
    // them, press and release, and the repeating in between is done here.
    bindGameUI(EVENT_PANEL_ROZIVI_BTN_CLICK, MessageFn(this, &RoziviModule::onClickTrainTab));
    bindGameUI(EVENT_PANEL_ROZIVI_PET_BTN_CLICK, MessageFn(this, &RoziviModule::onClickPetTab));
    bindGameUI(EVENT_PANEL_ROZIVI_COMMON_TRAIN_BTN_MOUSE_DOWN_CLICK, MessageFn(this, &RoziviModule::onTrainDown));
    bindGameUI(EVENT_PANEL_ROZIVI_COMMON_TRAIN_BTN_MOUSE_UP_CLICK, MessageFn(this, &RoziviModule::onTrainUp));
    bindGameUI(EVENT_PANEL_ROZIVI_CASH_TRAIN_BTN_CLICK, MessageFn(this, &RoziviModule::onCashTrain));
    bindGameUI(EVENT_PANEL_ROZIVI_PET_NEXT_LEVEL_CLICK, MessageFn(this, &RoziviModule::onPetNextLevel));
    bindGameUI(EVENT_PANEL_ROZIVI_PET_ACTIVATE_CLICK, MessageFn(this, &RoziviModule::onClickPetActivate));
    bindGameUI(EVENT_PANEL_ROZIVI_PET_LEVEL_UP_CLICK, MessageFn(this, &RoziviModule::onPetLevelUp));
    bindGameUI(EVENT_PANEL_ROZIVI_PET_AUTO_INSERT_GEM_CLICK, MessageFn(this, &RoziviModule::onPetAutoInsertGem));
    bindGameUI(EVENT_PANEL_ROZIVI_PET_GEM_INSERT_CLICK, MessageFn(this, &RoziviModule::onPetGemInsert));
    bindGameUI(EVENT_PANEL_ROZIVI_PET_GET_GEM_CLICK, MessageFn(this, &RoziviModule::onPetGetGem));
    bindGameUI(EVENT_PANEL_ROZIVI_PET_GEM_BUILDUP_CLICK, MessageFn(this, &RoziviModule::onPetGemBuildUp));
    bindGameUI(EVENT_PANEL_ROZIVI_PET_CONFRIM_GEM_BUILDUP_CLICK, MessageFn(this, &RoziviModule::onPetConfirmGemBuildUp));
}

IPanelRozivi* RoziviModule::panel() const {
    // Null when the panel is not there or is not an IPanelRozivi. The pointer is borrowed, because
    // the local handle is gone on return, so callers fetch it anew in each handler and do not keep
    // it.
    auto p = UIMain::instance()->getPanel(PANEL_ID);
    return dynamic_cast<IPanelRozivi*>(p.get());
}

// The common gate to a pet's data: null without a player, without a dragon record or for a pet not
// activated. The index is used as a subscript only after isActivate has accepted it.
UserRoziviPetPtr RoziviModule::ownedPet(int32_t index) const {
    auto* u = player();
    if (!u || !u->rozivi || !u->rozivi->isActivate(index)) return nullptr;
    return u->rozivi->pets[static_cast<size_t>(index)];
}

// --- training tab

void RoziviModule::showPanel() {
    auto* u = player();
    if (!u || !u->rozivi) {
        Utility::error(this, "showPanel: no dragon record");
        return;
    }
    // The panel has to be open before panel() can find it, so this comes ahead of all the filling
    // below. The training reply also ends here, which is how levels, costs and buttons are renewed
    // after each training.
    UIMain::instance()->showPanel(PANEL_ID, true);
    auto* p = panel();
    if (!p) return;
    auto& d = *u->rozivi;
    p->initRoziviData(d.readUiData());
    auto record = d.roziviData();
    // Both stay false at the top level or without a record for the current level, which turns both
    // ways of training off.
    bool itemOn = false, cashOn = false;
    if (!d.isLevelMax() && record) {
        // Needs every listed item and the money; owning exactly the cost is enough.
        itemOn = ownsAll(*u, 601, record->itemsTrainAmount) && u->money() >= record->moneyTrainAmount;
        // Four conditions together: a privilege record exists, it permits cash training, the cash
        // covers the price, and today's count is below the limit. With a limit of 8, the eighth
        // training is still allowed at a count of 7, and at 8 the button goes off.
        auto privilege = VipContainer::instance()->readVipPrivilegeData(vipLevel(*u));
        cashOn = privilege && privilege->dragonCashCultrue && u->cash() >= record->cashTrainAmount &&
                 d.cashTrainAmount() < cashTrainLimit(*u);
    }
    p->setTrainIsEnabled(itemOn, cashOn);
    p->roziviPetTrainIsEnabled(true);
    p->setMaterials(d.readItemTrainData(), record ? record->moneyTrainAmount : 0);
    const int32_t openLevel = VipContainer::instance()->getCashTrainOpenLevel();
    // From the opening VIP level on, the button gets the trainings left, for example 8 - 3 = 5.
    // Below that level it gets 0 and the level that would open it.
    if (vipLevel(*u) >= openLevel) p->setCashTrainBtn(cashTrainLimit(*u) - d.cashTrainAmount(), true, openLevel);
    else p->setCashTrainBtn(0, false, openLevel);
    p->setTabTips(petTabTips());
}

void RoziviModule::onClickTrainTab(const MessagePtr&) { showPanel(); }

void RoziviModule::onTrainDown(const MessagePtr&) {
    // Ends an earlier hold first, so a second press without a release between them does not leave
    // two loops running.
    stopTrain();
    trainMsg = std::make_shared<CRoziviTrainRequest>();
    trainMsg->operationType = CRoziviTrainRequest::OPERATION_TYPE_ITEM;
    auto& link = TCPLink::shared();
    if (!link.isConnected()) {
        // The press's one training waits in the link's queue and brings the connection back; repeating it
        // there would spend every queued training after the reconnection, long after the player let go.
        Utility::debug(this, "onTrainDown: the link is down, one training is queued and the hold stops");
        // Must come before stopTrain(), which drops trainMsg.
        link.sendMsg(trainMsg);
        stopTrain();
        return;
    }
    sendTrain();
}

// One turn of the hold: send, then arm the timer for the next turn. The turns follow the interval
// and do not wait for the reply to the previous one.
void RoziviModule::sendTrain() {
    // An empty trainMsg means the hold has ended, so a timer that still fires sends nothing and
    // arms nothing.
    if (!trainMsg) return;
    auto& link = TCPLink::shared();
    if (!link.isConnected()) {
        // Lost during the hold: nothing more is queued to be spent after the reconnection.
        Utility::debug(this, "sendTrain: the link is down, the held training stops");
        stopTrain();
        return;
    }
    link.sendMsg(trainMsg);
    // The handle is kept in the member so that the pending turn belongs to the hold: stopTrain()
    // replaces it with an empty one.
    trainTimer_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &RoziviModule::onTrainDue),
                                                                  EXP_MSG_INTERVAL, true);
}

void RoziviModule::onTrainDue() { sendTrain(); }

// Clears both halves of the hold state, the pending turn and the message. It can be called when no
// hold is running, as onTrainDown and the code reply do.
void RoziviModule::stopTrain() {
    trainTimer_ = TimerHandle();
    trainMsg.reset();
}

void RoziviModule::onTrainUp(const MessagePtr&) { stopTrain(); }

void RoziviModule::onCashTrain(const MessagePtr&) {
    auto msg = std::make_shared<CRoziviTrainRequest>();
    msg->operationType = CRoziviTrainRequest::OPERATION_TYPE_CASH;
    send(msg, SRoziviTrainResponse::MSG_NUM);
}

void RoziviModule::onRoziviTrainResponse(const std::shared_ptr<SRoziviTrainResponse>& r) {
    auto* u = player();
    if (!u || !u->rozivi) return;
    auto& d = *u->rozivi;
    // This and the gain have to be worked out before d.level and d.exp are overwritten below.
    const bool rose = r->roziviLevel > d.level;
    auto old = d.roziviData();
    // On a level-up the gain is the rest of the old level plus the experience in the new one: with
    // a maximum of 100, 90 before and 5 after, it is 100 - 90 + 5 = 15. Otherwise it is the plain
    // difference, 30 - 20 = 10. The sum is done in 64 bits so that it cannot overflow before it is
    // cut back.
    const int64_t gained = rose ? int64_t{old ? old->maxExp : 0} - d.exp + r->roziviExp : int64_t{r->roziviExp} - d.exp;
    UserScreensLink::get().playFile(rose ? "hero_levelup" : "hero_exp");
    d.exp = r->roziviExp;
    d.level = r->roziviLevel;
    d.setCashTrainAmount(r->cashTrainAmount);
    d.lastActionTime = r->lastActionTime;
    u->setCash(cutToInt(r->cash), "ROZIVI");
    u->setMoney(r->money);
    // Cash and money arrive as balances and are set, while the items arrive as amounts spent and
    // are subtracted.
    u->readMaterials(r->itemType).useMaterials(r->items);
    // An unknown type is only logged; the rest of the reply is still applied.
    if (r->resultType < SRoziviTrainResponse::RESULT_TYPE_NORMAL || r->resultType > SRoziviTrainResponse::RESULT_TYPE_LEVELUP)
        Utility::error(this, "onRoziviTrainResponse， resultType error! " + std::to_string(r->resultType));
    // Runs only when a panel is already there, ahead of showPanel(), which refills it with the new
    // state.
    if (auto* p = panel()) p->playExpAni(r->resultType, cutToInt(static_cast<double>(gained)), rose);
    // Comes after the single fields, so the full record has the last word when the reply carries
    // one.
    if (r->roziviInfo) d.initByMsg(r->roziviInfo.get());
    RoziviFeatureLink::get().setRoziviCulture(r->roziviCulture);
    showPanel();
}

void RoziviModule::onCodeResponse(const std::shared_ptr<SRoziviCodeResponse>& r) {
    Utility::debug(this, "rozivi code: " + std::to_string(r->code));
    // Any code ends the hold, so a training that was refused, for lack of material for instance,
    // is not repeated on each turn of the timer.
    stopTrain();
}

// --- pets

void RoziviModule::onClickPetTab(const MessagePtr& msg) {
    // Leaving the training tab ends a hold on its button.
    stopTrain();
    onClickShowRoziviPet(msg);
}

void RoziviModule::onClickShowRoziviPet(const MessagePtr&) {
    std::vector<RoziviPetUiDataPtr> list;
    for (const auto& design : RoziviContainer::instance()->readAllPetDatas()) {
        // An id that is not a number, or one too large for an int, makes stoi throw. The pet then
        // gets -1 and the list goes on instead of breaking off.
        const int32_t index = [&] {
            try {
                return std::stoi(design->id);
            } catch (...) {
                return -1;
            }
        }();
        RoziviPetUiDataPtr view;
        // An activated pet is shown with the player's own data, any other with its design data, so
        // the list also holds pets still to be activated.
        if (auto pet = ownedPet(index)) view = pet->readUiData();
        else view = design->readUiData();
        if (view) list.push_back(std::move(view));
    }
    if (auto* p = panel()) p->initRoziviPet(list);
}

// Sends the preview of the next level and, separately, the notice that the top level is reached.
// The preview is skipped when the design gives no record for that level.
void RoziviModule::refreshNextLevel(const UserRoziviPet& pet) {
    auto* p = panel();
    if (!p) return;
    if (auto design = pet.petData())
        if (auto next = design->readUiData(pet.level + 1, pet.level)) {
            // The design's preview knows nothing of the gems in this pet, so their attributes are
            // added here: 50 from the level and 20 from gems show as 70. An attribute that only
            // the gems give starts from 0.
            for (const auto& [k, v] : pet.readGemAttributes()) next->attributes[k] += v;
            p->roziviPetNextLevel(next);
        }
    if (pet.isLevelMax()) p->drmonPetLevelMax();
}

// The common ending of the level-up and gem replies: current data, next level, then the tab's red
// dot. Call it after the pet has been changed, since it reads everything from the pet and the
// player.
void RoziviModule::refreshPetView(const UserRoziviPet& pet) {
    auto* p = panel();
    if (!p) return;
    if (auto view = pet.readUiData()) p->refreshCurPetData(view);
    refreshNextLevel(pet);
    p->setTabTips(petTabTips());
}

void RoziviModule::onPetNextLevel(const MessagePtr& msg) {
    auto e = as<RoziviPetEvent>(msg);
    if (!e || !e->roziviPet) return;
    // A pet that is not activated leaves the panel untouched.
    if (auto pet = ownedPet(e->roziviPet->index)) refreshNextLevel(*pet);
}

// Tests neither level nor cost; whether the pet rises is decided by the reply.
void RoziviModule::onPetLevelUp(const MessagePtr& msg) {
    auto e = as<RoziviPetEvent>(msg);
    auto* u = player();
    if (!e || !e->roziviPet || !u) return;
    auto req = std::make_shared<CRoziviPetLevelupRequest>();
    req->petIndex = e->roziviPet->index;
    send(req, SRoziviPetLevelupResponse::MSG_NUM);
}

void RoziviModule::onPetLevelupResponse(const std::shared_ptr<SRoziviPetLevelupResponse>& r) {
    auto pet = ownedPet(r->petIndex);
    if (!pet || !r->petInfo) {
        Utility::error(this, "onPetLevelupResponse: no pet " + std::to_string(r->petIndex));
        return;
    }
    pet->initByMsg(*r->petInfo);
    // Set after initByMsg, so the pet keeps the index under which the reply named it.
    pet->index = r->petIndex;
    // No null test is needed here, because ownedPet() above found the pet through the same player.
    player()->setMoney(r->money);
    refreshPetView(*pet);
    UserScreensLink::get().playFile("hero_levelup");
}

void RoziviModule::onPetAutoInsertGem(const MessagePtr& msg) {
    auto e = as<RoziviPetEvent>(msg);
    if (!e || !e->roziviPet) return;
    currPet = e->roziviPet;
    auto req = std::make_shared<CRoziviPetAddGemRequest>();
    req->petIndex = e->roziviPet->index;
    req->gemIndex = -1;
    send(req, SRoziviPetAddGemResponse::MSG_NUM);
}

void RoziviModule::onPetGemInsert(const MessagePtr& msg) {
    auto e = as<ItemGemDevelopEvent>(msg);
    if (!e || !e->roziviPet) return;
    // Pet and slot are remembered so that a later synthesis reply can reopen the view for them.
    currPet = e->roziviPet;
    currGemIndex = e->index;
    auto req = std::make_shared<CRoziviPetAddGemRequest>();
    req->petIndex = e->roziviPet->index;
    req->gemIndex = e->index;
    send(req, SRoziviPetAddGemResponse::MSG_NUM);
}

void RoziviModule::onAddGemResponse(const std::shared_ptr<SRoziviPetAddGemResponse>& r) {
    auto pet = ownedPet(r->petIndex);
    if (!pet) {
        Utility::error(this, "onAddGemResponse: no pet " + std::to_string(r->petIndex));
        return;
    }
    for (int32_t slot : r->gemIndexs) {
        if (slot < 0 || slot > 64) continue;  // a slot number no level table has
        // The list grows to reach the slot, and the places in between count as empty: with 2
        // entries and slot 4 it gets 5, where slots 2 and 3 are false.
        if (pet->gems.size() <= static_cast<size_t>(slot)) pet->gems.resize(static_cast<size_t>(slot) + 1, false);
        pet->gems[static_cast<size_t>(slot)] = true;
    }
    auto& gems = player()->readMaterials(602);
    for (const auto& id : r->removeGemDataIds) gems.useMaterial(id, 1);
    refreshPetView(*pet);
    // Comes last, once the new gems are marked as inserted.
    player()->refreshHeroAttributes();
}

void RoziviModule::onPetGetGem(const MessagePtr&) {
    if (RoziviFeatureLink::get().forestOpen()) {
        RoziviFeatureLink::get().showForest();
        return;
    }
    showText("ROZIVI_PET_GEMS_FOREST_NOT_OPEN");
}

// Builds the view for making one slot's gem, with the materials it takes. Null when the pet has no
// level data, the slot is out of range, or the gem or its slot view is missing; the caller then
// opens no window.
std::shared_ptr<ItemPetGemBuildUpUiData> RoziviModule::buildUpView(const UserRoziviPet& pet, int32_t slot) {
    auto level = pet.petLevelData();
    if (!level || slot < 0 || static_cast<size_t>(slot) >= level->gems.size()) return nullptr;
    auto gem = ItemContainer::instance()->readItemPetGemData(level->gems[static_cast<size_t>(slot)]);
    auto slotView = level->gemView(static_cast<size_t>(slot), pet.isGem(static_cast<size_t>(slot)));
    if (!gem || !slotView) return nullptr;
    auto view = std::make_shared<ItemPetGemBuildUpUiData>();
    view->name = slotView->name;
    view->dataId = slotView->dataId;
    view->haveNum = slotView->haveNum;
    view->smallResID = slotView->smallResID;
    view->commonResID = slotView->commonResID;
    // Makes the list present even if the gem has no recipe, so the view carries an empty list
    // rather than none.
    view->buildupMaterial.emplace();
    if (gem->synthDataIds)
        for (const auto& [id, amount] : *gem->synthDataIds)  // in text order of the design ids
            if (auto material = ItemContainer::instance()->readItemPetGemData(id)) {
                auto m = material->readUiData();
                m->buildupNeedNum = amount;
                view->buildupMaterial->push_back(std::move(m));
            }
    return view;
}

// Serves the click as well as the synthesis reply. It reads the owned pet again by index instead
// of using the event's view, so the reopened window shows the current counts.
void RoziviModule::onPetGemBuildUp(const MessagePtr& msg) {
    auto e = as<ItemGemDevelopEvent>(msg);
    if (!e || !e->roziviPet) return;
    currPet = e->roziviPet;
    currGemIndex = e->index;
    auto pet = ownedPet(e->roziviPet->index);
    auto* p = panel();
    if (!pet || !p) return;
    if (auto view = pet->readUiData()) p->refreshCurPetData(view);
    p->setTabTips(petTabTips());
    if (auto view = buildUpView(*pet, currGemIndex)) p->showItemGemBuildUp(view);
}

void RoziviModule::onPetConfirmGemBuildUp(const MessagePtr& msg) {
    auto e = as<ItemGemDevelopEvent>(msg);
    // The gem is taken from the event's own view, so the list, the range and the slot's entry are
    // all tested before the entry is read.
    if (!e || !e->roziviPet || !e->roziviPet->gems || e->index < 0 ||
        static_cast<size_t>(e->index) >= e->roziviPet->gems->size() || !(*e->roziviPet->gems)[static_cast<size_t>(e->index)]) {
        Utility::error(this, "onPetConfirmGemBuildUp: the event names no gem slot");
        return;
    }
    auto req = std::make_shared<CRoziviPetGemSynthRequest>();
    req->gemDataId = (*e->roziviPet->gems)[static_cast<size_t>(e->index)]->dataId;
    send(req, SRoziviPetGemSynthResponse::MSG_NUM);
}

void RoziviModule::onGemSynthResponse(const std::shared_ptr<SRoziviPetGemSynthResponse>& r) {
    auto* u = player();
    if (!u) return;
    auto& gems = u->readMaterials(602);
    gems.updateMaterial(r->gemDataId, r->gemAmount);
    gems.useMaterials(r->removeMaterials);
    // Replays the click for the remembered pet and slot, now that the counts are updated. With no
    // gem action before it there is nothing to refresh.
    if (currPet) onPetGemBuildUp(std::make_shared<ItemGemDevelopEvent>(EVENT_PANEL_ROZIVI_PET_GEM_BUILDUP_CLICK, currPet, currGemIndex));
}

void RoziviModule::onClickPetActivate(const MessagePtr& msg) {
    auto e = as<RoziviPetEvent>(msg);
    auto* u = player();
    if (!e || !e->roziviPet || !u || !u->rozivi) return;
    // The checks run from condition to level to items. The first that fails shows its text and
    // nothing is sent.
    auto cond = conditionOf(e->roziviPet->index);
    if (!cond) {
        showText("ROZIVI_PET_ACTIVATE_FAIL_DATA_IS_NULL");
        return;
    }
    // Reaching the level is enough: with 10 required, 10 passes and 9 is refused.
    if (u->rozivi->level < cond->roziviLevel) {
        showText("ROZIVI_PET_ACTIVATE_FAIL_LEVEL_IS_NOT_ENOUGH");
        return;
    }
    if (!u->isMaterialListEnough(&cond->itemList)) {
        showText("ROZIVI_PET_ACTIVATE_FAIL_ITEM_IS_NOT_ENOUGH");
        return;
    }
    auto req = std::make_shared<CRoziviActivateRequest>();
    req->petIndex = e->roziviPet->index;
    send(req, SRoziviActivateResponse::MSG_NUM);
}

void RoziviModule::petActivateResponse(const std::shared_ptr<SRoziviActivateResponse>& r) {
    auto* u = player();
    if (!u || !u->rozivi) return;
    if (r->consumeItemList) u->consumeList(*r->consumeItemList, "ROZIVI_PET_ADVANCED");
    if (r->petInfo && !r->petInfo->empty()) {
        auto& pets = u->rozivi->pets;
        // The whole list is rebuilt from the reply. Pets not activated stay null at their own
        // position, which keeps position and pet index equal: for a reply of record, null, record,
        // the pets are 0 and 2.
        pets.assign(r->petInfo->size(), nullptr);
        for (size_t i = 0; i < r->petInfo->size(); ++i) {
            const auto& rec = (*r->petInfo)[i];
            if (!rec) continue;
            auto pet = std::make_shared<UserRoziviPet>(static_cast<int32_t>(i));
            pets[i] = pet;
            pet->initByMsg(*rec);
            // Written after initByMsg, so the position in the list decides the index.
            pet->index = static_cast<int32_t>(i);
            refreshNextLevel(*pet);
        }
    }
    if (auto* p = panel()) p->setTabTips(petTabTips());
    showText("ROZIVI_PET_ACTIVATE_SUCCESS");
}

// --- advances and elements (no screen sends these; their replies are still applied)

void RoziviModule::onAdvancedResponse(const std::shared_ptr<SRoziviPetAdvancedResponse>& r) {
    if (auto pet = ownedPet(r->index)) {
        pet->advancedLevel += 1;
        pet->skillList = r->skillList;
    }
    player()->addRewardList(&r->removeRewards, "ROZIVI_PET_ADVANCED");
}

void RoziviModule::onElementInlayResponse(const std::shared_ptr<SRoziviElementInlayResponse>& r) {
    auto* u = player();
    if (!u) return;
    // The same bound of 64 as for gem slots keeps a stray index from growing the list without
    // limit. The element flags below are updated even when no pet is found.
    if (auto pet = ownedPet(r->index); pet && r->elementIndex >= 0 && r->elementIndex <= 64) {
        if (pet->elementList.size() <= static_cast<size_t>(r->elementIndex))
            pet->elementList.resize(static_cast<size_t>(r->elementIndex) + 1);
        pet->elementList[static_cast<size_t>(r->elementIndex)] = r->inlayGuid;
    }
    if (auto it = u->userElements.find(r->inlayGuid); it != u->userElements.end() && it->second) it->second->isInlay = true;
    if (!r->dismantleGuid.empty())
        if (auto it = u->userElements.find(r->dismantleGuid); it != u->userElements.end() && it->second)
            it->second->isInlay = false;
}

void RoziviModule::onElementDismantleResponse(const std::shared_ptr<SRoziviElementDismantleResponse>& r) {
    auto* u = player();
    if (!u) return;
    if (auto pet = ownedPet(r->index);
        pet && r->elementIndex >= 0 && static_cast<size_t>(r->elementIndex) < pet->elementList.size())
        pet->elementList[static_cast<size_t>(r->elementIndex)].clear();
    if (auto it = u->userElements.find(r->elementguid); it != u->userElements.end() && it->second) it->second->isInlay = false;
}

void RoziviModule::onElementAddexpResponse(const std::shared_ptr<SRoziviElementAddexpResponse>& r) {
    auto* u = player();
    if (!u || !u->rozivi) return;
    if (auto it = u->userElements.find(r->elementGuid); it != u->userElements.end() && it->second) {
        it->second->level = r->level;
        it->second->totalExp = r->totalExp;
    } else {
        Utility::debug(this, "onElementAddexpResponse: no element " + r->elementGuid);
    }
    // Applied in either case, since the soul total does not depend on finding the element.
    u->rozivi->elementSoul = r->elementSoul;
}

void RoziviModule::onElementResolveResponse(const std::shared_ptr<SRoziviElementResolveResponse>& r) {
    auto* u = player();
    if (!u || !u->rozivi) return;
    u->userElements.erase(r->elementGuid);
    u->rozivi->elementSoul = r->elementSoul;
}

// --- red dots

bool RoziviModule::petTabTips() const {
    auto* u = player();
    if (!u || !u->rozivi) return false;
    auto items = ItemContainer::instance();
    for (const auto& design : RoziviContainer::instance()->readAllPetDatas()) {
        int32_t index = -1;
        try {
            index = std::stoi(design->id);
        } catch (...) {
            // A design without a usable number is passed over here, while the pet list still shows
            // it.
            continue;
        }
        if (auto pet = ownedPet(index)) {
            auto level = pet->petLevelData();
            if (!level) continue;
            for (size_t i = 0; i < level->gems.size(); ++i) {
                if (pet->isGem(i)) continue;
                auto gem = items->readItemPetGemData(level->gems[i]);
                // An empty slot lights the dot when its gem is in stock or when the gem has a
                // recipe.
                if (u->readMaterials(602).getAmount(level->gems[i]) > 0 || (gem && gem->synthDataIds)) return true;
            }
        } else if (auto cond = conditionOf(index)) {
            // The same two requirements as in onClickPetActivate, so change both places together
            // or the dot will disagree with the click.
            if (u->rozivi->level >= cond->roziviLevel && u->isMaterialListEnough(&cond->itemList)) return true;
        }
    }
    return false;
}

// Looks for a reason in turn: training with items, cash trainings left, then the pets.
bool RoziviModule::roziviIsVisible() const {
    auto* u = player();
    if (!u || !u->rozivi) return false;
    if (auto record = u->rozivi->roziviData()) {
        if (!record->itemsTrainAmount.empty()) {
            const auto& [id, amount] = *record->itemsTrainAmount.begin();
            if (u->readMaterials(601).checkMaterial(id, amount) && u->money() >= record->moneyTrainAmount) return true;
        }
    }
    // Below the opening VIP level the count does not matter. With a limit of 8 and 8 done, 0 are
    // left and the answer is up to the pets.
    if (vipLevel(*u) >= VipContainer::instance()->getCashTrainOpenLevel() &&
        cashTrainLimit(*u) - u->rozivi->cashTrainAmount() > 0)
        return true;
    return petTabTips();
}

}  // namespace vt
