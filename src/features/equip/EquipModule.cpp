/*
 * Turns the events of the equipment screens into requests, and applies the server's replies to the
 * player's heroes, bag and money before the screens are repainted. A handler bound in
 * initUICallback checks its event and sends a request; the model stays as it is until the callback
 * registered in initNetwork receives the reply. Reply handlers look up and check what they need
 * first, then change the model, then repaint, and they change the model even when no panel is
 * there. A few members carry state between steps: the chosen hero, armor piece and material for
 * the return from a quick battle, and the slot and running price for auto-sell.
 */
#include "features/equip/EquipModule.h"

#include <algorithm>
#include <limits>

#include "app/base/LocaleText.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "features/equip/EquipEvents.h"
#include "features/equip/IPanelEquip.h"
#include "frame/ConfirmModule.h"
#include "frame/GameUtil.h"
#include "frame/MainModule.h"
#include "model/items/EquipManager.h"
#include "model/tables/EquipContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/VipContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "screens/getbonus/PanelCommonGetBonus.h"
#include "screens/sell/AutoSellEvent.h"
#include "screens/sell/PanelAutoSell.h"

namespace vt {

namespace {

// Gives null for a null message or one of another class, so a handler that tests the result
// ignores a wrong event quietly.
template <class T>
std::shared_ptr<T> as(const MessagePtr& msg) {
    return std::dynamic_pointer_cast<T>(msg);
}

// Null while there is no user, so callers test it first. The pointer does not own the user and is
// fetched anew by each handler instead of being kept.
User* player() { return UserManager::instance().user.get(); }

const EquipOptionsData& options() { return EquipContainer::instance()->opts(); }

// Names two possible answers for each request, its own reply and SEquipCode, because the server
// may answer with a bare code instead of a record.
void send(const NetMessagePtr& request, int32_t reply) { NetMessageHelper::sendMsg(request, {SEquipCode::MSG_NUM, reply}); }

// The text-table entry of each result code.
const char* codeEntry(int32_t code) {
    // The results are string literals, so the returned pointer stays valid for the whole run.
    switch (code) {
        case SEquipCode::CODE_SUCCESS: return "COMMON_SUCCESS";
        case SEquipCode::CODE_FAIL: return "COMMON_FAIL";
        case SEquipCode::CODE_FAIL_HERO_NOT_EXIST: return "EQUIP_FAIL_HERO_NOT_EXIST";
        case SEquipCode::CODE_FAIL_HERO_LEVEL_NOT_ENOUGH: return "EQUIP_FAIL_HERO_LEVEL_NOT_ENOUGH";
        case SEquipCode::CODE_FAIL_EQUIP_NOT_EXIST: return "EQUIP_FAIL_EQUIP_NOT_EXIST";
        case SEquipCode::CODE_FAIL_EQUIP_NOT_MATCH: return "EQUIP_FAIL_EQUIP_NOT_MATCH";
        case SEquipCode::CODE_FAIL_EQUIP_STRENGTHEN_LEVEL_FULL: return "EQUIP_FAIL_EQUIP_STRENGTHEN_LEVEL_FULL";
        case SEquipCode::CODE_FAIL_EQUIP_STRENGTHEN_LEVEL_NOT_ENOUGH: return "EQUIP_FAIL_EQUIP_STRENGTHEN_LEVEL_NOT_ENOUGH";
        case SEquipCode::CODE_FAIL_MONEY_NOT_ENOUGH: return "EQUIP_FAIL_MONEY_NOT_ENOUGH";
        case SEquipCode::CODE_FAIL_CASH_NOT_ENOUGH: return "EQUIP_FAIL_CASH_NOT_ENOUGH";
        case SEquipCode::CODE_FAIL_MATERIAL_NOT_ENOUGH: return "EQUIP_FAIL_MATERIAL_NOT_ENOUGH";
        case SEquipCode::CODE_FAIL_TRINKET_NOT_EXIST: return "EQUIP_FAIL_TRINKET_NOT_EXIST";
        case SEquipCode::CODE_FAIL_TRINKET_NOT_MATCH: return "EQUIP_FAIL_TRINKET_NOT_MATCH";
        case SEquipCode::CODE_FAIL_TRINKETLEVEL_NOT_MATCH: return "EQUIP_FAIL_TRINKETLEVEL_NOT_MATCH";
        // The keys cannot be built from the constants' names: this one is worded differently, and
        // the four below keep the CODE_ prefix that the others drop.
        case SEquipCode::CODE_FAIL_USER_LEVEL_NOT_ENOUGH: return "EQUIP_FAIL_HERO_USER_NOT_ENOUGH";
        case SEquipCode::CODE_FAIL_TRINKET_STRENGTHEN: return "CODE_FAIL_TRINKET_STRENGTHEN";
        case SEquipCode::CODE_FAIL_TRINKET_STRENGTHEN_NOLEVEL: return "CODE_FAIL_TRINKET_STRENGTHEN_NOLEVEL";
        case SEquipCode::CODE_FAIL_TRINKET_STRENGTHEN_MAX: return "CODE_FAIL_TRINKET_STRENGTHEN_MAX";
        case SEquipCode::CODE_FAIL_TRINKET_STRENGTHEN_LIMITWEARLEVEL: return "CODE_FAIL_TRINKET_STRENGTHEN_LIMITWEARLEVEL";
        // A code without a case, such as the default 0, ends here, and codeText turns the null
        // into an empty text.
        default: return nullptr;
    }
}

// A polish or transfer reply names the trinket the hero wears (in the slot of its design) and a bag trinket the
// player still owns; one that does not (the bag trinket sold meanwhile, a reply from nowhere) changes nothing.
// Empty when it does, else what is wrong.
std::string wearsAndOwns(const Hero& h, const DTrinketInfo& worn, const TrinketPtr& bag) {
    // The slot comes from the local design table through the reply's dataId. An unknown dataId
    // gives no slot, so the reply is refused like one for a trinket that is not worn.
    auto d = EquipContainer::instance()->readTrinketData(worn.dataId);
    auto current = d ? h.readTrinket(d->type) : nullptr;
    if (!current || current->id != worn.id) return "the hero does not wear " + worn.id;
    // The callers rely on this check: after an empty answer they use the bag trinket without
    // testing it for null again.
    if (!bag) return "the bag trinket is not owned";
    return "";
}

// Holds a 64-bit sum at the ends of the 32-bit range instead of letting the cast change it:
// 3,000,000,000 becomes 2,147,483,647.
int32_t clampToInt(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void EquipModule::initDesignData() { EquipContainer::registerClassAliases(); }

// Covers requests as well as replies, so either end of the connection can use it. A new message
// class of the group needs a line here, and a reply also needs a callback in initNetwork.
void registerEquipMessages() {
    Module::registerMessageClass<CEquipStrengthenRequest>(CEquipStrengthenRequest::MSG_NUM);
    Module::registerMessageClass<SEquipStrengthenResponse>(SEquipStrengthenResponse::MSG_NUM);
    Module::registerMessageClass<CEquipEvolveRequest>(CEquipEvolveRequest::MSG_NUM);
    Module::registerMessageClass<SEquipEvolveResponse>(SEquipEvolveResponse::MSG_NUM);
    Module::registerMessageClass<SEquipCode>(SEquipCode::MSG_NUM);
    Module::registerMessageClass<CTrinketPolishRequest>(CTrinketPolishRequest::MSG_NUM);
    Module::registerMessageClass<STrinketPolishResponse>(STrinketPolishResponse::MSG_NUM);
    Module::registerMessageClass<CTrinketPolishRevertRequest>(CTrinketPolishRevertRequest::MSG_NUM);
    Module::registerMessageClass<STrinketPolishRevertResponse>(STrinketPolishRevertResponse::MSG_NUM);
    Module::registerMessageClass<CTrinketTransferRequest>(CTrinketTransferRequest::MSG_NUM);
    Module::registerMessageClass<STrinketTransferResponse>(STrinketTransferResponse::MSG_NUM);
    Module::registerMessageClass<CTrinketWearRequest>(CTrinketWearRequest::MSG_NUM);
    Module::registerMessageClass<STrinketWearResponse>(STrinketWearResponse::MSG_NUM);
    Module::registerMessageClass<CTrinketUnloadRequest>(CTrinketUnloadRequest::MSG_NUM);
    Module::registerMessageClass<STrinketUnloadResponse>(STrinketUnloadResponse::MSG_NUM);
    Module::registerMessageClass<CTrinketSellRequest>(CTrinketSellRequest::MSG_NUM);
    Module::registerMessageClass<STrinketSellResponse>(STrinketSellResponse::MSG_NUM);
    Module::registerMessageClass<CTrinketStrengthenRequest>(CTrinketStrengthenRequest::MSG_NUM);
    Module::registerMessageClass<STrinketStrengthenResponse>(STrinketStrengthenResponse::MSG_NUM);
    // These are records nested in messages, not messages of group 1005, so their numbers are
    // written out here instead of being taken from a MSG_NUM.
    Module::registerMessageClass<DEquipInfo>(2005001);
    Module::registerMessageClass<DTrinketInfo>(2005002);
    Module::registerMessageClass<DAttributeValueInfo>(2005003);
}

void EquipModule::initNetwork() {
    // Makes the classes known before the callbacks that receive them are added.
    registerEquipMessages();
    addGameNetCallback<SEquipStrengthenResponse>(&EquipModule::onEquipStrengthenResponse);
    addGameNetCallback<SEquipEvolveResponse>(&EquipModule::onEquipEvolveResponse);
    addGameNetCallback<SEquipCode>(&EquipModule::onEquipCodeMsg);
    addGameNetCallback<STrinketPolishResponse>(&EquipModule::onTrinketPolishResponse);
    addGameNetCallback<STrinketPolishRevertResponse>(&EquipModule::onTrinketPolishRevertResponse);
    addGameNetCallback<STrinketTransferResponse>(&EquipModule::onTrinketTransferResponse);
    addGameNetCallback<STrinketWearResponse>(&EquipModule::onTrinketWearResponse);
    addGameNetCallback<STrinketUnloadResponse>(&EquipModule::onTrinketUnloadResponse);
    addGameNetCallback<STrinketSellResponse>(&EquipModule::onTrinketSellResponse);
    addGameNetCallback<STrinketStrengthenResponse>(&EquipModule::onTrinketStrengthenResponse);
}

void EquipModule::initUICallback() {
    bindGameUI(EVENT_HERO_SELECT, MessageFn(this, &EquipModule::onHeroSelect));
    bindGameUI(EVENT_TRINKETS_BAG, MessageFn(this, &EquipModule::onTrinketsBag));
    bindGameUI(EVENT_STRENGTHEN, MessageFn(this, &EquipModule::onStrengthen));
    bindGameUI(EVENT_AUTO_STRENGTHEN, MessageFn(this, &EquipModule::onAutoStrengthen));
    bindGameUI(EVENT_EVOLVE, MessageFn(this, &EquipModule::onEvolve));
    bindGameUI(EVENT_ARMOR_TAB, MessageFn(this, &EquipModule::onArmorTab));
    // Shares its handler with the tab event above; the event's param, not its name, decides which
    // sub-tab is shown.
    bindGameUI(EVENT_ARMOR_DEVELOP_TAB, MessageFn(this, &EquipModule::onArmorTab));
    bindGameUI(EVENT_QUICK_BATTLE, MessageFn(this, &EquipModule::onQuickBattle));
    bindGameUI(EVENT_QUICK_BATTLE_FIGHT, MessageFn(this, &EquipModule::onQuickBattleFight));
    bindGameUI(EVENT_TRINKET_EQUIP, MessageFn(this, &EquipModule::onTrinketEquip));
    bindGameUI(EVENT_TRINKET_TAKEOFF, MessageFn(this, &EquipModule::onTrinketTakeoff));
    bindGameUI(EVENT_TRINKET_SELL, MessageFn(this, &EquipModule::onTrinketSell));
    bindGameUI(EVENT_TRINKET_AUTO_SELL, MessageFn(this, &EquipModule::onTrinketAutoSell));
    bindGameUI(EVENT_AUTOSELL_CHECKBOX, MessageFn(this, &EquipModule::onAutoSellCheckbox));
    bindGameUI(EVENT_AUTOSELL_CONFIRM, MessageFn(this, &EquipModule::onAutoSellConfirm));
    bindGameUI(EVENT_AUTOSELL_CANCEL, MessageFn(this, &EquipModule::onAutoSellCancel));
    bindGameUI(EVENT_TRINKET_STRENGTHEN, MessageFn(this, &EquipModule::onTrinketStrengthen));
    bindGameUI(EVENT_TRINKET_CONFIRM_STRENGTHEN, MessageFn(this, &EquipModule::onTrinketConfirmStrengthen));
    bindGameUI(EVENT_TRINKET_CONFIRM_FIVE_STRENGTHEN, MessageFn(this, &EquipModule::onTrinketConfirmFiveStrengthen));
    bindGameUI(EVENT_TRINKET_POLISH, MessageFn(this, &EquipModule::onTrinketPolish));
    bindGameUI(EVENT_TRINKET_CONFIRM_POLISH, MessageFn(this, &EquipModule::onTrinketConfirmPolish));
    bindGameUI(EVENT_TRINKET_POLISH_RECOVER, MessageFn(this, &EquipModule::onTrinketPolishRecover));
    bindGameUI(EVENT_TRINKET_TRANSFER, MessageFn(this, &EquipModule::onTrinketTransfer));
    bindGameUI(EVENT_TRINKET_CONFIRM_TRANSFER, MessageFn(this, &EquipModule::onTrinketConfirmTransfer));
}

// --- helpers

IPanelEquip* EquipModule::panel() const {
    // Null when there is no such panel or it does not implement IPanelEquip. The returned pointer
    // owns nothing, so callers ask again each time and do not store it.
    auto p = UIMain::instance()->getPanel(PANEL_ID);
    return dynamic_cast<IPanelEquip*>(p.get());
}

// Looks up one of the player's heroes and logs a miss, with what naming the step that asked. It
// returns null without a user too, so callers only have to leave on null.
HeroPtr EquipModule::hero(const std::string& id, const char* what) const {
    auto* user = player();
    auto h = user ? user->readHero(id) : nullptr;
    if (!h) Utility::error(this, std::string(what) + ": no hero " + id);
    return h;
}

// Repaints from view data read at this moment, so call it after the model has been changed. The
// hero must not be null; a missing panel is passed over.
void EquipModule::refreshHero(const HeroPtr& h, int32_t tab, int32_t slot) {
    if (auto* p = panel()) p->refreshHero(h->readUiData(), tab, slot);
}

// Orders heroes by level, then by fighting number, both highest first, then by dataId ascending.
// Level 30 with 500 stands before level 29 with 900, but after level 30 with 600.
std::vector<HeroPtr> EquipModule::heroOrder(const User& user) {
    std::vector<HeroPtr> heroes;
    for (const auto& [id, h] : user.allHeroes)
        if (h) heroes.push_back(h);
    std::vector<std::pair<HeroPtr, int32_t>> keyed;
    // The fighting number is worked out once per hero here, not again in each comparison of the
    // sort.
    for (const auto& h : heroes) keyed.emplace_back(h, h->fightingNumber());
    // Stable, so heroes equal in all three keys keep the order they have in allHeroes.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first->level != b.first->level) return a.first->level > b.first->level;
        if (a.second != b.second) return a.second > b.second;
        return LocaleText::compare(a.first->dataId.value_or(""), b.first->dataId.value_or("")) < 0;
    });
    heroes.clear();
    for (auto& [h, f] : keyed) heroes.push_back(h);
    return heroes;
}

// Lists the bag trinkets of one slot type by wear level, highest first, then quality, lowest
// number first, then dataId descending, then id ascending. With wear level and quality as pairs,
// (40, 3) stands before (30, 1), and (40, 1) before both.
std::vector<TrinketUiDataPtr> EquipModule::bagViews(const User& user, int32_t type) {
    std::vector<TrinketUiDataPtr> views;
    for (const auto& t : user.readTrinkets(type))
        if (t) views.push_back(t->readUiData());
    std::stable_sort(views.begin(), views.end(), [](const TrinketUiDataPtr& a, const TrinketUiDataPtr& b) {
        if (a->limitWearLevel != b->limitWearLevel) return a->limitWearLevel > b->limitWearLevel;
        if (a->quality != b->quality) return a->quality < b->quality;
        if (int c = LocaleText::compare(a->dataId, b->dataId); c != 0) return c > 0;
        // The id settles the order of trinkets of the same design, so the list does not shuffle
        // between repaints.
        return LocaleText::compare(a->id, b->id) < 0;
    });
    return views;
}

// Fills the bag list of one slot type. The polish and transfer replies pass refresh as true;
// opening a tab and the wear, take-off and sell replies pass false.
void EquipModule::showTrinketsBag(int32_t type, bool refresh) {
    auto* user = player();
    auto* p = panel();
    if (!user || !p) return;
    auto views = bagViews(*user, type);
    if (refresh) p->refreshTrinketsBag(views, type, options().trinketMaxAmount);
    else p->showTrinketsBag(views, type, options().trinketMaxAmount);
}

void EquipModule::showGetBonus(const DRewardInfoList& list) {
    auto& root = UIMain::instance();
    // The screen has to be brought up before it is looked up and filled. If the lookup finds none,
    // only the display is lost, because callers book the rewards with the user themselves.
    root->showTop(PanelCommonGetBonus::ID);
    if (auto bonus = std::dynamic_pointer_cast<PanelCommonGetBonus>(root->cachedPanel(PanelCommonGetBonus::ID)))
        bonus->showGetBonus(GameUtil::createRewardUiDataArrayForDRewardInfo(list));
}

// --- opening, red dots, result codes

void EquipModule::showPanel(int32_t tab) {
    auto* user = player();
    if (!user) return;
    std::vector<std::shared_ptr<HeroUiData>> views;
    for (const auto& h : heroOrder(*user)) views.push_back(h->readUiData());
    // The list is handed over before the panel is shown, so it opens with its heroes already in
    // order.
    if (auto* p = panel()) p->showHeroSelectList(views, tab);
    UIMain::instance()->showPanel(PANEL_ID, true, false);
    MainModule::instance()->refreshTop();
}

// Tells whether a piece of armor on any hero can be strengthened or evolved right now, and stops
// at the first one found. It changes nothing and may be asked at any time, even without a user.
bool EquipModule::equipIsVisible() const {
    auto* user = player();
    if (!user) return false;
    for (const auto& [id, h] : user->allHeroes) {
        if (!h) continue;
        for (const auto& piece : h->equips) {
            if (!piece) continue;
            auto d = piece->readDesignData();
            if (!d) continue;
            // Two caps apply with the same multiple: this one, from the hero's level, limits the
            // piece's level, and the one from the player's level limits its strengthenCount.
            // Strengthening counts as possible only below both and with enough money.
            const int32_t heroCap = equipStrengthenCap(h->level, d->strengthenMultiple);
            const int32_t level = piece->strengthenLevel();
            if (level < heroCap && piece->strengthenCount < equipStrengthenCap(user->level, d->strengthenMultiple) &&
                user->money() >= static_cast<double>(piece->strengthenCostMoney()))
                return true;
            // Evolving is considered only once the piece has reached the hero's cap and its design
            // names a successor, so for one piece the two cases exclude each other.
            if (level >= heroCap && !d->evolveDataId.empty()) {
                // Starts as true, so a design without a material list needs nothing. One material
                // short of its amountMax is enough to rule the piece out.
                bool enough = true;
                if (d->evolveMaterial)
                    for (const auto& m : *d->evolveMaterial)
                        if (m && user->readMaterialAmount(*m) < m->amountMax) enough = false;
                if (enough) return true;
            }
        }
    }
    return false;
}

// Tells whether any hero has an empty slot the bag can fill, or a worn trinket for which the
// search in tipsAllTrinkets finds a match.
bool EquipModule::trinketIsVisible() const {
    auto* user = player();
    if (!user) return false;
    auto table = EquipContainer::instance();
    for (const auto& [id, h] : user->allHeroes) {
        if (!h) continue;
        for (int32_t type = 0; type < 4; ++type) {
            if (user->level <= table->readTinkLevelLimit(type)) continue;
            // find leaves the map as it is when a type has no entry, where the index operator
            // would add an empty list.
            auto bag = user->tipsAllTrinkets.find(type);
            if (bag == user->tipsAllTrinkets.end() || bag->second.empty()) continue;
            auto worn = h->readTrinket(type);
            const auto& list = bag->second;
            // The empty slot has to be tested first, because the search dereferences the worn
            // trinket. A search result of 0 or more is an index and counts as found.
            if (!worn || User::binSearchTrinkets(list, 0, static_cast<int32_t>(list.size()), *worn) >= 0) return true;
        }
    }
    return false;
}

// Gives an empty string for a code without an entry, so callers need no null test.
std::string EquipModule::codeText(int32_t code) {
    const char* entry = codeEntry(code);
    return entry ? StringTableManager::instance().getValue(entry) : std::string();
}

// Serves both codes sent by the server and refusals decided on the client, as in
// trinketStrengthenPreview, so both look the same to the player. CODE_SUCCESS brings up the box
// too.
void EquipModule::onEquipCode(const SEquipCode& code) { ConfirmModule::instance()->showPanel(codeText(code.code)); }

void EquipModule::onEquipCodeMsg(const std::shared_ptr<SEquipCode>& c) { onEquipCode(*c); }

// --- hero list, armor screen

void EquipModule::onHeroSelect(const MessagePtr& msg) {
    auto e = as<EquipHeroSelectEvent>(msg);
    auto* user = player();
    if (!e || !e->hero || !user) return;
    // Kept for refreshEquipGuidePanel, which repaints this hero after a quick battle.
    _heroId = e->hero->id;
    auto h = hero(_heroId, "hero select");
    auto* p = panel();
    if (!h || !p) return;
    auto view = h->readUiData();
    p->showHeroData(view, e->type);
    if (e->type == TAB_TRINKET) {
        // The trinket tab starts with the bag of slot 0.
        showTrinketsBag(0, false);
        auto table = EquipContainer::instance();
        for (int32_t type : {1, 0, 3, 2}) {
            // Opening depends on the player's level, not the hero's. With a limit of 20, level 19
            // shows the slot shut and level 20 shows it open; the limit is handed over in both
            // cases.
            const int32_t open = table->readTinkLevelLimit(type);
            p->setTrinketLevelOpen(type, open, user->level >= open);
        }
    } else if (e->type == TAB_ARMOR) {
        // Shoes: the first armor tab of the screen.
        if (auto piece = h->readEquip(2)) p->showArmorStrengthen(view, piece->getStrengthenUiData(*h), 2);
    }
}

void EquipModule::onTrinketsBag(const MessagePtr& msg) {
    if (auto e = as<TrinketChangeEvent>(msg)) showTrinketsBag(e->type, false);
}

// Common to the single and the automatic button. Only hero and slot are sent; the new piece and
// its cost come with the reply, so no money is taken here.
void EquipModule::sendStrengthen(const MessagePtr& msg, bool automatic) {
    auto e = as<EquipEvent>(msg);
    if (!e || !e->data) return;
    auto r = std::make_shared<CEquipStrengthenRequest>();
    r->heroId = e->heroId;
    r->equipType = e->data->type;
    r->autoStrengthen = automatic;
    send(r, SEquipStrengthenResponse::MSG_NUM);
}

void EquipModule::onStrengthen(const MessagePtr& msg) { sendStrengthen(msg, false); }
void EquipModule::onAutoStrengthen(const MessagePtr& msg) { sendStrengthen(msg, true); }

// Names no materials: the reply lists what was used up, and only then is it taken from the player.
void EquipModule::onEvolve(const MessagePtr& msg) {
    auto e = as<EquipEvent>(msg);
    if (!e || !e->data) return;
    auto r = std::make_shared<CEquipEvolveRequest>();
    r->heroId = e->heroId;
    r->equipType = e->data->type;
    send(r, SEquipEvolveResponse::MSG_NUM);
}

void EquipModule::onArmorTab(const MessagePtr& msg) {
    auto e = as<EquipEvent>(msg);
    // Only sub-tabs 0 and 1 exist; an event with another param is dropped before anything is
    // looked up.
    if (!e || !e->data || (e->param != 0 && e->param != 1)) return;
    auto h = hero(e->heroId, "armor tab");
    auto* p = panel();
    if (!h || !p) return;
    const int32_t slot = e->data->type;
    auto view = h->readUiData();
    // The event only supplies the slot. The piece is read from the hero, so the screen shows its
    // present state and not the view the event was made with.
    auto piece = h->readEquip(slot);
    if (!piece) {
        Utility::error(this, "armor tab: hero " + e->heroId + " wears nothing in slot " + std::to_string(slot));
        return;
    }
    if (e->param == 0) p->showArmorStrengthen(view, piece->getStrengthenUiData(*h), slot);
    else p->showArmorEvolve(view, piece->getEvolevUiData(*h), slot);
}

// --- material sources and quick battles

void EquipModule::listMaterialSources(const RewardUiDataPtr& material) {
    // Without a material the list on the screen stays as it was.
    auto* p = panel();
    if (!p || !material) return;
    p->showQuickBattle(EquipFeatureLink::get().getOutPutArray(material->rewardDataID));
}

void EquipModule::refreshTenQuickBattle() {
    auto* p = panel();
    auto* user = player();
    if (!p || !user) return;
    // If the table answers 5, VIP 5 opens the button and VIP 4 leaves it shut with 5 passed on.
    // The answer -1 needs its own test below, since any VIP level would pass the comparison with
    // it.
    const int32_t need = VipContainer::instance()->getCanMopupTenTimesLevel();
    // No VIP level allows ten sweeps: the button stays shut (with the table's answer, -1).
    if (need >= 0 && user->topUpData->vipLevel >= need) p->setVIPTenQuickBattleIsOpen(true, 1);
    else p->setVIPTenQuickBattleIsOpen(false, need);
}

void EquipModule::onQuickBattle(const MessagePtr& msg) {
    auto e = as<ArmorQuickBattleEvent>(msg);
    if (!e) return;
    // Taken over even when null; refreshEquipGuidePanel then leaves the hero part of the screen
    // alone.
    _equipUiData = e->equipUiData;
    listMaterialSources(e->itemData);
    refreshTenQuickBattle();
}

void EquipModule::onQuickBattleFight(const MessagePtr& msg) {
    auto e = as<QuickBattleEvent>(msg);
    if (!e) return;
    // An event without reward data keeps the material remembered from before, so the source list
    // can still be rebuilt on return.
    if (auto m = std::dynamic_pointer_cast<RewardUiData>(e->materialData)) _materialData = m;
    EquipFeatureLink::get().quickBattle(e->battleData, e->type, GUIDE_TYPE_EQUIP);
}

// Repaints the screen after a quick battle from what was remembered before it: the sources of the
// material, the hero with the piece being worked on, and the ten-sweep button, all with present
// amounts and levels.
void EquipModule::refreshEquipGuidePanel() {
    listMaterialSources(_materialData);
    if (_equipUiData)
        if (auto h = hero(_heroId, "quick battle return")) refreshHero(h, TAB_ARMOR, _equipUiData->type);
    refreshTenQuickBattle();
}

void EquipModule::refreshEquipEvolveMaterial() {
    auto* p = panel();
    if (!p) return;
    // Hero and slot are asked of the panel, not taken from _heroId, so the amounts belong to what
    // is on the screen now.
    auto h = hero(p->curHeroId(), "evolve materials");
    if (!h) return;
    if (auto piece = h->readEquip(p->curArmorType())) p->refreshEquipEvolveMaterial(piece->getEvolevUiData(*h)->evolveMaterials);
}

// --- trinkets: wear, take off, sell

void EquipModule::onTrinketEquip(const MessagePtr& msg) {
    // Sends no slot; the reply handler takes it from the trinket's own type. The trinket stays in
    // the bag until that reply arrives.
    auto e = as<TrinketEvent>(msg);
    if (!e || !e->data) return;
    auto r = std::make_shared<CTrinketWearRequest>();
    r->heroId = e->heroId;
    r->trinketId = e->data->id;
    send(r, STrinketWearResponse::MSG_NUM);
}

void EquipModule::onTrinketTakeoff(const MessagePtr& msg) {
    auto e = as<TrinketEvent>(msg);
    if (!e || !e->data) return;
    auto r = std::make_shared<CTrinketUnloadRequest>();
    r->heroId = e->heroId;
    r->type = e->data->type;
    send(r, STrinketUnloadResponse::MSG_NUM);
}

void EquipModule::onTrinketSell(const MessagePtr& msg) {
    auto e = as<TrinketEvent>(msg);
    if (!e || !e->data) return;
    // The request is built now and waits in the member until the player confirms. Asking about
    // another trinket replaces it, so the confirmation sends the latest one.
    _cTrinketSellRequest = std::make_shared<CTrinketSellRequest>();
    _cTrinketSellRequest->trinketId = e->data->id;
    _cTrinketSellRequest->type = e->data->type;
    using ConfirmFn = ConfirmModule::ConfirmFn;
    ConfirmModule::instance()->showPanel(StringTableManager::instance().getValue("TRINKET_DECOMPOSE_TIPS"),
                                         ConfirmFn(this, &EquipModule::onSellConfirmed));
}

// Runs when the player confirms the question put by onTrinketSell. The value passed in is not
// needed, because the kept request already names the trinket.
void EquipModule::onSellConfirmed(const amf::Value&) {
    if (_cTrinketSellRequest) send(_cTrinketSellRequest, STrinketSellResponse::MSG_NUM);
}

void EquipModule::onTrinketAutoSell(const MessagePtr& msg) {
    auto e = as<TrinketSellEvent>(msg);
    if (!e) return;
    // The slot is remembered because the screen's later events are handled with it. The price
    // starts at 0 again, since onAutoSellCheckbox only adds to it and subtracts from it.
    _trinketSellType = e->type;
    _sellPrice = 0;
    auto& root = UIMain::instance();
    root->showTop(PanelAutoSell::ID);
    // Has to follow showTop, because the estimate is written into the cached screen and is skipped
    // if there is none.
    showSellEstimate();
}

void EquipModule::showSellEstimate() {
    auto screen = std::dynamic_pointer_cast<PanelAutoSell>(UIMain::instance()->cachedPanel(PanelAutoSell::ID));
    if (!screen) return;
    auto item = ItemContainer::instance()->readItemNormalData(options().leafDataId);
    auto card = item ? item->readRewardUiData() : nullptr;
    if (!card) {
        Utility::error(this, "auto sell: no sell item " + options().leafDataId);
        return;
    }
    // The running price is 64 bits wide, while the card shows an amount held within the 32-bit
    // range; the running price itself is not cut.
    card->designAmount = static_cast<double>(clampToInt(_sellPrice));
    card->curAmount = card->designAmount;
    screen->setSellAmountItem(card);
}

void EquipModule::onAutoSellCheckbox(const MessagePtr& msg) {
    auto e = as<AutoSellCheckboxEvent>(msg);
    auto* user = player();
    if (!e || !user) return;
    // Summed in 64 bits, so many trinkets with high prices do not overflow an int.
    int64_t sum = 0;
    for (const auto& t : user->readTrinkets(_trinketSellType)) {
        auto d = t ? t->readDesignData() : nullptr;
        // Trinkets strengthened above level 1 are left out of the estimate. With three trinkets of
        // the ticked quality at a price of 100 each, one of them at level 3, the sum is 200.
        if (d && t->level <= 1 && d->quality == e->quality) sum += d->sellPrice;
    }
    // The sum is worked out again on unticking, so it cancels the earlier tick as long as the bag
    // is unchanged: 200 added, then 200 subtracted.
    _sellPrice += e->isSelected ? sum : -sum;
    showSellEstimate();
}

void EquipModule::onAutoSellConfirm(const MessagePtr& msg) {
    auto e = as<AutoSellEvent>(msg);
    if (!e) return;
    auto r = std::make_shared<CTrinketSellRequest>();
    // trinketId stays null, which marks this as a sale by qualities. The slot is the one
    // remembered when the screen was opened.
    r->qualityList = e->qualityList;
    r->type = _trinketSellType;
    send(r, STrinketSellResponse::MSG_NUM);
    UIMain::instance()->hideTop();
}

// Nothing has to be undone: no request has gone out, and the next opening sets slot and price
// anew.
void EquipModule::onAutoSellCancel(const MessagePtr&) {}

// --- trinkets: strengthen

void EquipModule::trinketStrengthenPreview(const TrinketUiDataPtr& t, bool fromEvent) {
    // Fills the strengthen screen for one trinket: the next level, the cost of one step and the
    // cost of up to five. fromEvent is true when the player opens the screen, and false when a
    // strengthen reply has just raised the trinket.
    auto* p = panel();
    auto* user = player();
    if (!t || !p || !user) return;
    const auto& o = options();
    // Checked only on opening. The refusal is decided here without asking the server, and the
    // screen is not shown.
    if (fromEvent && t->limitWearLevel < o.trinketCanStrengthenLevel) {
        onEquipCode(SEquipCode(SEquipCode::CODE_FAIL_TRINKET_STRENGTHEN_LIMITWEARLEVEL));
        return;
    }
    p->showTrinketStrengthen();
    auto table = EquipContainer::instance();
    // A separate view for the next level, so the screen can show both side by side and t keeps its
    // own level and attributes.
    auto next = std::make_shared<TrinketUiData>();
    next->id = t->id;
    next->name = t->name;
    next->attributes = t->attributes;
    next->smallResID = t->smallResID;
    next->commonResID = t->commonResID;
    next->dataId = t->dataId;
    next->limitWearLevel = t->limitWearLevel;
    next->quality = t->quality;
    next->randomAttributes = t->randomAttributes;
    next->type = t->type;
    const bool atTop = t->strengthenLv >= o.trinketStrengthenLevel;
    // Below the highest level there is a next one; the reply's level may stand at the top of the number range.
    next->strengthenLv = atTop ? t->strengthenLv : t->strengthenLv + 1;
    t->isStrengthenMax = atTop;
    if (!atTop) {
        auto option = table->readTinkLevelOption(next->strengthenLv);
        for (const auto& [k, v] : t->attributes) {
            AttributeValue a;
            a.type = k;
            // The bonus comes from the row of the next level; a level without a row gives 0 for
            // each attribute.
            a.value = v * (option ? option->addPercent : 0);
            next->strengthenAttributes.push_back(a);
        }
    }
    // Must come before the return below, so the panel also hears of the step that reached the
    // highest level; null tells it that no further level follows.
    if (!fromEvent) p->strengthenSuccess(atTop ? nullptr : next);
    // At the highest level there is no next step, so neither a next view nor a cost is handed
    // over.
    if (atTop) return;
    if (fromEvent) p->trinketStrengthenNextData(next);
    // The cost of leaving a level stands in the row of that level, while its bonus is read from
    // the row above. Going from 3 to 4 costs what row 3 says and gives what row 4 says.
    auto costOf = [&](int32_t level) {
        auto option = table->readTinkLevelOption(level);
        return option ? option->firstConsumeData(t->quality) : nullptr;
    };
    auto first = costOf(t->strengthenLv);
    auto one = readCostView(first, t->dataId);
    p->trinketStrengthenItemNum(one);
    p->trinketOneStrengthenItem(one);
    // The trinket may go one level above the player's, up to the highest level of the table. The
    // sum is made in 64 bits, so adding 1 cannot overflow.
    const int64_t target = std::min<int64_t>(int64_t{user->level} + 1, o.trinketStrengthenLevel);
    // With player level 30 and a highest level of 50 the target is 31: a trinket at 28 has 3 steps
    // left, one at 20 has 11 and is cut to 5, and one at 31 has 0.
    const int64_t steps = std::min<int64_t>(target - t->strengthenLv, 5);
    RewardUiDataPtr five;
    // A second view is made for the sum, since the first has already gone to the panel as the cost
    // of one step. For 3 steps from level 28 it starts with the amount of row 28, and the loop
    // adds rows 29 and 30.
    if (steps > 0 && (five = readCostView(first, t->dataId))) {
        // Every step is taken to cost the item of the first one.
        for (int64_t i = 1; i < steps; ++i)
            if (auto c = costOf(static_cast<int32_t>(t->strengthenLv + i))) five->designAmount += c->amountMax;
    }
    // Null when no step is left or the first cost gives no view.
    p->trinketFiveStrengthenItem(five);
}

void EquipModule::onTrinketStrengthen(const MessagePtr& msg) {
    if (auto e = as<TrinketEvent>(msg)) trinketStrengthenPreview(e->data, true);
}

// Common to the one-level and five-level buttons. Five is sent even if the preview counted fewer
// steps; the level actually reached comes back in the reply.
void EquipModule::sendTrinketStrengthen(const MessagePtr& msg, int32_t levels) {
    auto e = as<TrinketStrengthenEvent>(msg);
    if (!e || !e->trinketData) return;
    auto r = std::make_shared<CTrinketStrengthenRequest>();
    r->heroId = e->heroId;
    r->type = e->trinketData->type;
    r->trinketId = e->trinketData->id;
    r->upLevels = levels;
    send(r, STrinketStrengthenResponse::MSG_NUM);
}

void EquipModule::onTrinketConfirmStrengthen(const MessagePtr& msg) { sendTrinketStrengthen(msg, 1); }
void EquipModule::onTrinketConfirmFiveStrengthen(const MessagePtr& msg) { sendTrinketStrengthen(msg, 5); }

// --- trinkets: polish and transfer

void EquipModule::onTrinketPolish(const MessagePtr& msg) {
    auto e = as<TrinketEvent>(msg);
    auto* p = panel();
    if (!e || !e->data || !p) return;
    // The price depends on the design of the trinket being polished; without a design row 0 is
    // shown.
    auto d = EquipContainer::instance()->readTrinketData(e->data->dataId);
    p->showTrinketPolish(d ? d->polishCostMoney : 0);
}

void EquipModule::onTrinketConfirmPolish(const MessagePtr& msg) {
    auto e = as<TrinketPolishEvent>(msg);
    // Both trinkets must have been picked, the worn one and the one to be used up; otherwise
    // nothing is sent.
    if (!e || !e->targetData || !e->removeData) return;
    auto r = std::make_shared<CTrinketPolishRequest>();
    r->heroId = e->heroId;
    r->type = e->targetData->type;
    r->trinketId = e->targetData->id;
    r->materialId = e->removeData->id;
    r->attributeIndex = e->targetPolishIndex;
    send(r, STrinketPolishResponse::MSG_NUM);
}

void EquipModule::onTrinketPolishRecover(const MessagePtr& msg) {
    auto e = as<TrinketPolishEvent>(msg);
    // Undoing needs only the worn trinket, so removeData is not looked at.
    if (!e || !e->targetData) return;
    auto r = std::make_shared<CTrinketPolishRevertRequest>();
    r->heroId = e->heroId;
    r->type = e->targetData->type;
    r->trinketId = e->targetData->id;
    send(r, STrinketPolishRevertResponse::MSG_NUM);
}

void EquipModule::onTrinketTransfer(const MessagePtr& msg) {
    auto e = as<TrinketTransferEvent>(msg);
    auto* p = panel();
    if (!e || !e->materialData || !p) return;
    // Here the price comes from the bag trinket's design, not from the worn one's as with
    // polishing.
    auto d = EquipContainer::instance()->readTrinketData(e->materialData->dataId);
    p->transferNeedMoney(d ? d->transferCostMoney : 0);
}

void EquipModule::onTrinketConfirmTransfer(const MessagePtr& msg) {
    auto e = as<TrinketTransferEvent>(msg);
    if (!e || !e->trinketData || !e->materialData) return;
    _cTrinketTransferRequest = std::make_shared<CTrinketTransferRequest>();
    _cTrinketTransferRequest->heroId = e->heroId;
    // The slot is that of the worn trinket; the bag trinket is named by its id alone.
    _cTrinketTransferRequest->type = e->trinketData->type;
    _cTrinketTransferRequest->trinketId = e->trinketData->id;
    _cTrinketTransferRequest->materialId = e->materialData->id;
    send(_cTrinketTransferRequest, STrinketTransferResponse::MSG_NUM);
}

// --- replies

void EquipModule::onEquipStrengthenResponse(const std::shared_ptr<SEquipStrengthenResponse>& r) {
    auto* user = player();
    if (!user) return;
    auto h = hero(r->heroId, "armor strengthen reply");
    if (!h || !r->equip) return;
    // A cost below zero would add money; such a reply is refused whole.
    if (!(r->costMoney >= 0)) {
        // The test is written as a negation so that NaN is refused as well: NaN < 0 is false, and
        // a plain comparison would let it through.
        Utility::error(this, "armor strengthen reply: cost " + std::to_string(r->costMoney) + " refused");
        return;
    }
    auto piece = EquipManager::instance().createEquipByInfo(*r->equip);
    // If the hero does not take the piece, the handler leaves before any money is spent.
    if (!h->addEquip(piece, user)) return;
    // Subtracts a cost, unlike the trinket replies, which set a new balance. The sign matters.
    user->changeMoney(-r->costMoney);
    user->bonusData->euqipStrengthenTimes = r->euqipStrengthenTimes;
    const int32_t slot = piece->type();
    // Read after the new piece is on the hero, so the hero view and the strengthen view agree.
    auto view = h->readUiData();
    if (auto* p = panel()) {
        p->refreshHero(view, TAB_ARMOR, slot);
        p->showArmorStrengthen(view, piece->getStrengthenUiData(*h), slot);
        p->armorDevelopSuccess();
    }
}

void EquipModule::onEquipEvolveResponse(const std::shared_ptr<SEquipEvolveResponse>& r) {
    auto* user = player();
    if (!user) return;
    auto h = hero(r->heroId, "armor evolve reply");
    if (!h || !r->equip) return;
    auto piece = EquipManager::instance().createEquipByInfo(*r->equip);
    // The piece goes on first; if that fails, the materials listed in the reply stay with the
    // player.
    if (!h->addEquip(piece, user)) return;
    user->consumeList(r->removelist, "EQUIP_EVOLVE");
    const int32_t slot = piece->type();
    auto view = h->readUiData();
    if (auto* p = panel()) {
        p->refreshHero(view, TAB_ARMOR, slot);
        p->showArmorEvolve(view, piece->getEvolevUiData(*h), slot);
    }
}

void EquipModule::onTrinketStrengthenResponse(const std::shared_ptr<STrinketStrengthenResponse>& r) {
    auto* user = player();
    if (!user) return;
    auto h = hero(r->heroId, "trinket strengthen reply");
    if (!h) return;
    // Found by slot, so the trinket worn now is the one changed.
    auto t = h->readTrinket(r->type);
    if (!t) {
        Utility::error(this, "trinket strengthen reply: hero " + r->heroId + " wears nothing in slot " + std::to_string(r->type));
        return;
    }
    // Set, not added: five steps from level 3 arrive as 8.
    t->level = r->level;
    user->consumeList(r->consumeList, "TRINKET_STRENGTHEN");
    // Read once the level has been changed, because the preview at the end works from this view.
    _trinketStrengthenUi = t->readUiData();
    // The level was written straight into the trinket, past the hero, so the hero's attributes are
    // rebuilt here before the repaint shows them.
    h->rebuildAttributes(user);
    refreshHero(h, TAB_TRINKET, t->type());
    trinketStrengthenPreview(_trinketStrengthenUi, false);
}

void EquipModule::onTrinketPolishResponse(const std::shared_ptr<STrinketPolishResponse>& r) {
    auto* user = player();
    if (!user) return;
    auto h = hero(r->heroId, "polish reply");
    if (!h || !r->trinket) return;
    // The moved attribute's index counts among the consumed trinket's random attributes.
    auto consumed = user->readTrinket(r->removeTrinketId);
    if (auto why = wearsAndOwns(*h, *r->trinket, consumed); !why.empty()) return Utility::error(this, "polish reply: " + why);
    // Counted before the trinket is removed and used below as the limit for the index: with 3
    // random attributes, 0 to 2 are accepted.
    const int32_t rows = consumed ? static_cast<int32_t>(consumed->randomAttributes.size()) : 0;
    auto t = EquipManager::instance().createTrinketByInfo(*r->trinket);
    // A trinket the hero does not take ends the handler here, with the bag, the money and the
    // rewards untouched.
    if (!h->addTrinket(t, user)) return;
    user->removeTrinket(r->removeTrinketId);
    user->setMoney(r->money);
    user->addRewardList(&r->rewardInfos, "TRINKET_POLISH");
    if (!r->rewardInfos.empty()) showGetBonus(r->rewardInfos);
    // A count still unset (-1, no task record yet) starts from 0, as the server counts it.
    auto& refined = user->bonusData->euqipRefinedTimes;
    // Both -1 and 0 become 1, and 4 becomes 5. At the top of the int range the count stands still
    // instead of overflowing.
    if (refined < std::numeric_limits<int32_t>::max()) refined = std::max(refined, 0) + 1;
    const int32_t slot = t->type();
    // The index picks one of the polish screen's result rows; one from nowhere reaches no screen.
    // An index from nowhere reaches no screen.
    if (r->rightIndex < 0 || r->rightIndex >= rows)
        Utility::error(this, "polish reply: attribute index " + std::to_string(r->rightIndex) + " refused");
    else if (auto* p = panel())
        p->showPolishSuccess(r->rightIndex, options().trinketPolishRevertCash);
    // Runs even when the index was refused: the polish itself has been applied, and only the
    // success display was left out.
    refreshHero(h, TAB_TRINKET, slot);
    showTrinketsBag(slot, true);
}

void EquipModule::onTrinketPolishRevertResponse(const std::shared_ptr<STrinketPolishRevertResponse>& r) {
    auto* user = player();
    if (!user) return;
    auto h = hero(r->heroId, "polish undo reply");
    if (!h || !r->trinket) return;
    auto t = EquipManager::instance().createTrinketByInfo(*r->trinket);
    if (!h->addTrinket(t, user)) return;
    // A new balance, not the price of the undo.
    user->setCash(r->cash, "TRINKET_POLISH_REVERT");
    if (auto* p = panel()) p->showTrinketPolishRecoverSuccess();
    // The bag is not repainted, since the undo touches only the worn trinket.
    refreshHero(h, TAB_TRINKET, t->type());
}

void EquipModule::onTrinketTransferResponse(const std::shared_ptr<STrinketTransferResponse>& r) {
    auto* user = player();
    if (!user) return;
    auto h = hero(r->heroId, "transfer reply");
    if (!h || !r->trinket) return;
    // A reply without material gives no bag trinket and is refused by the next check, so the
    // material can be dereferenced further down.
    auto bag = r->material ? user->readTrinket(r->material->id) : nullptr;
    if (auto why = wearsAndOwns(*h, *r->trinket, bag); !why.empty()) return Utility::error(this, "transfer reply: " + why);
    auto t = EquipManager::instance().createTrinketByInfo(*r->trinket);
    if (!h->addTrinket(t, user)) return;
    // The re-fill can change the trinket's type: it leaves the bag and comes back under its new one.
    user->removeTrinket(bag->id);
    // The local pointer keeps the trinket alive while it is out of the bag; the same object is
    // refilled and goes back in.
    bag->initByMsg(*r->material);
    user->addTrinket(bag);
    user->setMoney(r->money);
    // Shown once the reply has been found sound and applied.
    if (auto* p = panel()) p->transferSuccess();
    const int32_t slot = t->type();
    refreshHero(h, TAB_TRINKET, slot);
    showTrinketsBag(slot, true);
}

void EquipModule::onTrinketWearResponse(const std::shared_ptr<STrinketWearResponse>& r) {
    auto* user = player();
    if (!user) return;
    auto h = hero(r->heroId, "wear reply");
    // Hero and trinket are both looked up before leaving, so the log names each one that is
    // missing.
    auto t = user->readTrinket(r->trinketId);
    if (!t) Utility::error(this, "wear reply: no bag trinket " + r->trinketId);
    if (!h || !t) return;
    const int32_t slot = t->type();
    // Taken out of the bag only when a slot takes it, or it would be lost.
    if (slot < 0 || slot >= Hero::TRINKET_SLOTS) {
        Utility::error(this, "wear reply: no slot for trinket " + t->id);
        return;
    }
    // Must be read before the new trinket takes the slot, or the old one could no longer be put
    // back into the bag.
    auto old = h->readTrinket(slot);
    user->removeTrinket(t->id);
    h->addTrinket(t, user);
    // Null when the slot was empty; then nothing returns to the bag.
    if (old) user->addTrinket(old);
    refreshHero(h, TAB_TRINKET, slot);
    showTrinketsBag(slot, false);
}

void EquipModule::onTrinketUnloadResponse(const std::shared_ptr<STrinketUnloadResponse>& r) {
    auto* user = player();
    if (!user) return;
    auto h = hero(r->heroId, "take-off reply");
    if (!h) return;
    // Fetched before the slot is emptied, because it has to go back into the bag afterwards. An
    // already empty slot leaves the bag as it is and only repaints.
    auto old = h->readTrinket(r->type);
    h->removeTrinket(r->type, user);
    if (old) user->addTrinket(old);
    refreshHero(h, TAB_TRINKET, r->type);
    showTrinketsBag(r->type, false);
}

void EquipModule::onTrinketSellResponse(const std::shared_ptr<STrinketSellResponse>& r) {
    auto* user = player();
    if (!user) return;
    // The reply's list decides what leaves the bag, not the request, so one sale and a sale by
    // qualities end the same way.
    for (const auto& id : r->sellTrinketList) user->removeTrinket(id);
    showTrinketsBag(r->type, false);
    // Without rewards there is nothing to book, and the bonus screen stays closed. Otherwise they
    // are booked first and then shown.
    if (!r->rewardInfos.empty()) {
        user->addRewardList(&r->rewardInfos, "TRINKET_DECOMPOSE");
        showGetBonus(r->rewardInfos);
    }
}

}  // namespace vt
