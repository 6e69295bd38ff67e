/*
 * Connects the hero panel with the player's hero data and the server. A panel event reaches an
 * onClick method, which finds the owned hero, may check limits locally, and either fills a view or
 * sends a request. The matching response handler tests the record first, writes it into the User
 * and Hero models, and only then redraws the panel if one is there. Holding the level-up button is
 * the one timed path: expMsgData is the running request, and clearing it ends the repetition.
 * Fields such as _heroId, _materialData and _heroUiData remember a selection, so that the guide
 * refresh methods can rebuild the view later.
 */
#include "features/hero/HeroModule.h"

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

#include "app/base/LocaleText.h"
#include "app/sound/SoundManager.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "core/net/TCPLink.h"
#include "features/hero/IPanelHero.h"
#include "frame/ConfirmModule.h"
#include "model/hero/Hero.h"
#include "model/hero/HeroManager.h"
#include "model/items/ItemManager.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/SkillContainer.h"
#include "model/tables/VipContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/wire/DHeroInfo.h"
#include "screens/getbonus/PanelCommonGetBonus.h"

namespace vt {

namespace {

// Reward and material type numbers. The fragment, item and experience item types select a material
// bag through readMaterials, while money and cash are kept as plain balances on the user and are
// merged without regard to a data id in mergeRewards.
constexpr int32_t TYPE_MONEY = 100, TYPE_CASH = 200, TYPE_FRAGMENT = 401, TYPE_ITEM = 601, TYPE_EXP_ITEM = 603;

// Raw pointer that is null while the manager holds no user. Callers test it before use and fetch
// it again in each handler rather than keeping it.
User* player() { return UserManager::instance().user.get(); }

// Gives null both for a null message and for one of another class, so one test of the result
// covers both cases.
template <class T>
std::shared_ptr<T> as(const MessagePtr& msg) {
    return std::dynamic_pointer_cast<T>(msg);
}

void showText(const std::string& text) { ConfirmModule::instance()->showPanel(text); }
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

// Names two reply numbers for the request: the operation's own answer and the code response,
// because a refusal arrives as SHeroCodeResponse and not as the operation's reply.
void sendWaiting(const NetMessagePtr& request, int32_t reply) {
    NetMessageHelper::sendMsg(request, {SHeroCodeResponse::MSG_NUM, reply});
}

// An entry in the bag is not enough to count as owned: its amount must be above zero, since a
// used-up item may be recorded with amount 0.
bool ownsAnyExpItem(User& u) {
    for (const auto& [id, n] : u.readMaterials(TYPE_EXP_ITEM).materials())
        if (n > 0) return true;
    return false;
}

// Yields 0 when the table or its options are absent. The level-up handler then picks the message
// without a {level} placeholder.
int32_t levelMaxAdd() {
    auto t = HeroContainer::instance();
    return t && t->options ? t->options->levelMaxAdd : 0;
}

// Whether the record of a reply may stand for the hero: the player owns it and its level is one the hero
// table knows.
bool plausibleLevel(int32_t level) {
    // Only the level is judged here; the handlers look up the hero themselves. Zero and negative
    // levels are refused before the table is asked, and a negative readLevelExp marks a level
    // outside the table. Without a table every level is refused.
    if (level < 1) return false;
    auto t = HeroContainer::instance();
    return t && t->readLevelExp(level) >= 0;
}

// Design ids of the skills in the first list and not in the second.
std::vector<SkillUiDataPtr> newSkills(const Hero& hero, const std::vector<std::string>& before) {
    // Compares by design id, so a skill the hero already had is not reported again even if
    // something else about it changed. The list of earlier ids must be taken before the hero is
    // overwritten by a reply.
    std::vector<SkillUiDataPtr> out;
    for (const auto& s : hero.readAllSkills()) {
        if (!s || !s->dataId) continue;
        if (std::find(before.begin(), before.end(), *s->dataId) != before.end()) continue;
        if (auto v = s->readUiData()) out.push_back(v);
    }
    return out;
}

// Builds a view that carries just the name, for announcing a skill the hero does not have yet.
// Null data gives null, which callers use to leave the announcement out.
SkillUiDataPtr namedSkill(const SkillDataPtr& data) {
    if (!data) return nullptr;
    auto v = std::make_shared<SkillUiData>();
    v->name = data->name.value_or("");
    return v;
}

}  // namespace

void HeroFeatureLink::openHeroTab(IPanelHero& panel) {
    panel.setTabEnabled(IPanelHero::LEFT_TAB_LEVEL_UP, true);
    panel.setTabEnabled(IPanelHero::LEFT_TAB_STRENGTHEN, true);
    panel.setTabEnabled(IPanelHero::LEFT_TAB_STAR_UP, true);
}

// A code without a case gives null, and onHeroCodeResponse then shows no text. Adding a failure
// code therefore needs a case here as well, or the player sees no reason for the refusal.
const char* SHeroCodeResponse::textKey(int32_t code) {
    switch (code) {
        case CODE_FAIL_DATA_NOT_EXIST: return "HERO_FAIL_HERO_DATA_NOT_EXIST";
        case CODE_FAIL_HERO_NOT_EXIST: return "HERO_FAIL_HERO_NOT_EXIST";
        case CODE_FAIL_HERO_EXIST: return "HERO_FAIL_HERO_EXIST";
        case CODE_FAIL_HERO_LEVEL_FULL: return "HERO_FAIL_HERO_LEVEL_FULL";
        case CODE_FAIL_HERO_STRENGTHEN_FULL: return "HERO_FAIL_HERO_STRENGTHEN_FULL";
        case CODE_FAIL_HERO_STAR_FULL: return "HERO_FAIL_HERO_STAR_FULL";
        case CODE_FAIL_HERO_LEVEL_NOT_ENOUGH: return "HERO_FAIL_HERO_LEVEL_NOT_ENOUGH";
        case CODE_FAIL_MATERIALS_NOT_ENOUGH: return "HERO_FAIL_MATERIALS_NOT_ENOUGH";
        case CODE_FAIL_OMNIPOTENTFRAGMENT_NOT_ENOUGH: return "HERO_FAIL_OMNIPOTENTFRAGMENT_NOT_ENOUGH";
        case CODE_FAIL_CASH_NOT_ENOUGH: return "COMMON_NO_CASH";
        case CODE_FAIL_HERO_FAVOUR_LEVEL_FULL: return "HERO_FAVOUR_LEVEL_UP_FAIL";
        case CODE_FAIL_HERO_DO_NOT_NEED_REBORN: return "HERO_FAIL_HERO_DO_NOT_NEED_REBORN";
        default: return nullptr;
    }
}

// Ties each message number to the class built for it. A new hero message needs its line here, and
// a reply also needs a callback in initNetwork.
void registerHeroMessages() {
    Module::registerMessageClass<DHeroInfo>(2006001);
    Module::registerMessageClass<DHeroSimplyInfo>(2006002);
    Module::registerMessageClass<SHeroCodeResponse>(SHeroCodeResponse::MSG_NUM);
    Module::registerMessageClass<CHeroAddExpRequest>(CHeroAddExpRequest::MSG_NUM);
    Module::registerMessageClass<SHeroAddExpResponse>(SHeroAddExpResponse::MSG_NUM);
    Module::registerMessageClass<CHeroStrengthenUpRequest>(CHeroStrengthenUpRequest::MSG_NUM);
    Module::registerMessageClass<SHeroStrengthenUpResponse>(SHeroStrengthenUpResponse::MSG_NUM);
    Module::registerMessageClass<CHeroStarUpRequest>(CHeroStarUpRequest::MSG_NUM);
    Module::registerMessageClass<SHeroStarUpResponse>(SHeroStarUpResponse::MSG_NUM);
    Module::registerMessageClass<CHeroExchangeFragmentRequest>(CHeroExchangeFragmentRequest::MSG_NUM);
    Module::registerMessageClass<SHeroExchangeFragmentResponse>(SHeroExchangeFragmentResponse::MSG_NUM);
    Module::registerMessageClass<CHeroOmnipotentFragmentRequest>(CHeroOmnipotentFragmentRequest::MSG_NUM);
    Module::registerMessageClass<SHeroOmnipotentFragmentResponse>(SHeroOmnipotentFragmentResponse::MSG_NUM);
    Module::registerMessageClass<CHeroRebornRequest>(CHeroRebornRequest::MSG_NUM);
    Module::registerMessageClass<SHeroRebornResponse>(SHeroRebornResponse::MSG_NUM);
}

std::shared_ptr<HeroModule> HeroModule::instance() {
    auto m = readModule<HeroModule>();
    // Fills the default steps of the held level-up on first access and leaves a table that already
    // has entries alone. Each pair is the last send number of the step and the items used per
    // send. Rows must stay in ascending order of send number, because itemAmountOfSend takes the
    // first row that fits.
    if (m && m->sendExpItemAmounts.empty()) m->sendExpItemAmounts = {{10, 1}, {20, 5}, {40, 10}, {50, 20}};
    return m;
}

// The table's own list of its classes (the favour record among them: registering it twice is harmless).
void HeroModule::initDesignData() { HeroContainer::registerTypes(); }

void HeroModule::initNetwork() {
    registerHeroMessages();
    addGameNetCallback<SHeroCodeResponse>(&HeroModule::onHeroCodeResponse);
    addGameNetCallback<SHeroAddExpResponse>(&HeroModule::onHeroAddExpResponse);
    addGameNetCallback<SHeroStarUpResponse>(&HeroModule::onHeroStarUpResponse);
    addGameNetCallback<SHeroStrengthenUpResponse>(&HeroModule::onHeroStrengthenUpResponse);
    addGameNetCallback<SHeroExchangeFragmentResponse>(&HeroModule::onHeroExchangeFragementpResponse);
    addGameNetCallback<SHeroOmnipotentFragmentResponse>(&HeroModule::onHeroOmnipotentFragmentResponse);
    addGameNetCallback<SHeroRebornResponse>(&HeroModule::onHeroRebornResopnse);
}

void HeroModule::initUICallback() {
    bindGameUI(EVENT_PANEL_HERO_LVUP_BTN_CLICK, MessageFn(this, &HeroModule::onClickHeroLvup));
    // Mouse down starts the repeated level-up and mouse up ends it, so the two bindings belong
    // together. Without the second one, a hold would run on until a level limit, a stop flag or a
    // failure code ended it.
    bindGameUI(EVENT_PANEL_HERO_LEVELUP_MOUSE_DOWN_CLICK, MessageFn(this, &HeroModule::onClickHeroLvupMouseDown));
    bindGameUI(EVENT_PANEL_HERO_LEVELUP_MOUSE_UP_CLICK, MessageFn(this, &HeroModule::onClickHeroLvupMouseUp));
    bindGameUI(EVENT_PANEL_HERO_STRENGTHEN_BTN_CLICK, MessageFn(this, &HeroModule::onClickHeroStrengthen));
    bindGameUI(EVENT_PANEL_HERO_CONFRIM_STRENGTHEN_CLICK, MessageFn(this, &HeroModule::onClickConfrimStrengthen));
    bindGameUI(EVENT_PANEL_HERO_STAR_UP_BTN_CLICK, MessageFn(this, &HeroModule::onClickHeroStarUp));
    bindGameUI(EVENT_PANEL_HERO_STAR_UP_TRANSFORM_BTN_CLICK, MessageFn(this, &HeroModule::onClickHeroStarUpTransform));
    bindGameUI(EVENT_PANEL_HERO_STAR_UP_TRANSFORM_TEN_BTN_CLICK,
               MessageFn(this, &HeroModule::onClickHeroStarUpTenTransform));
    bindGameUI(EVENT_PANEL_HERO_STAR_UP_TRANSFORM_ONE_BTN_CLICK,
               MessageFn(this, &HeroModule::onClickHeroStarUpOneTransform));
    bindGameUI(EVENT_PANEL_HERO_CONFRIM_STAR_UP_CLICK, MessageFn(this, &HeroModule::onClickConfrimStarUp));
    bindGameUI(EVENT_PANEL_HERO_CHANGE_FRAGMENT_TO_HERO_CLICK, MessageFn(this, &HeroModule::onClickFragmentStarUp));
    bindGameUI(EVENT_PANEL_HERO_STRENGTHEN_MATERIAL_CLICK, MessageFn(this, &HeroModule::onClickStrengthenMaterial));
    bindGameUI(EVENT_PANEL_HERO_STRENGTHEN_MATERIAL_QUICK_BATTLE_CLICK,
               MessageFn(this, &HeroModule::onClickStrengthenMaterialQuickBattle));
    bindGameUI(EVENT_PANEL_HERO_CONFRIM_STAR_UP_FRAGMENT_CLICK,
               MessageFn(this, &HeroModule::onClickHeroFragmentQuickBattle));
    bindGameUI(EVENT_PANEL_HERO_FRAGMENT_QUICK_BATTLE_CLICK, MessageFn(this, &HeroModule::onClickHerotQuickBattleFight));
    bindGameUI(EVENT_PANEL_HERO_RECOVERY_BTN_CLICK, MessageFn(this, &HeroModule::onClickHerotRecovery));
    bindGameUI(EVENT_PANEL_HERO_REFRESH_CLICK, MessageFn(this, &HeroModule::onHeroRefresh));
}

// Null when the panel is not found or does not implement IPanelHero. The pointer does not own the
// panel, so callers ask again in each method and test the result instead of storing it.
IPanelHero* HeroModule::panel() const {
    auto p = UIMain::instance()->getPanel(PANEL_ID);
    return dynamic_cast<IPanelHero*>(p.get());
}

// The panel works on view objects, which may be older than the model. Looking the id up among the
// player's heroes gives the current hero, or null for a view whose hero is not owned.
HeroPtr HeroModule::ownedHero(const HeroUiDataPtr& view) const {
    auto* u = player();
    if (!u || !view) return nullptr;
    return u->readHero(view->id);
}

// --- opening and the lists

void HeroModule::showPanel(std::function<void()> fn) {
    // The module of a later login serves a load that finishes after a logout.
    UIMain::instance()->initRes(HEROICONS_FOLDER, Fn<void()>([fn] {
        // A caller's function replaces the default opening altogether: onShowPanel runs only when
        // fn is empty. The lambda captures no module pointer, so it does not depend on the module
        // that started the load still existing.
        if (fn) return fn();
        if (hasModule<HeroModule>()) instance()->onShowPanel();
    }));
}

void HeroModule::onShowPanel() {
    // The panel is shown before it is filled, because refreshPanel silently does nothing when
    // panel() finds none.
    UIMain::instance()->showPanel(PANEL_ID, true);
    refreshPanel();
    if (auto* p = panel()) HeroFeatureLink::get().openHeroTab(*p);
}

std::vector<HeroUiDataPtr> HeroModule::ownedList(const User& u) {
    std::vector<HeroUiDataPtr> list;
    list.reserve(u.allHeroes.size());
    for (const auto& [id, h] : u.allHeroes)
        if (h)
            if (auto v = h->readUiData()) list.push_back(v);
    // Highest fighting value first, and equal values by design id. For example, heroes A with 900,
    // B with 900 and C with 1200 come out as C, A, B.
    std::sort(list.begin(), list.end(), [](const HeroUiDataPtr& a, const HeroUiDataPtr& b) {
        if (a->fighting != b->fighting) return a->fighting > b->fighting;
        return LocaleText::compare(a->dataId, b->dataId) < 0;
    });
    return list;
}

std::vector<HeroUiDataPtr> HeroModule::fragmentList(const User& u) {
    std::vector<HeroUiDataPtr> list;
    auto table = HeroContainer::instance();
    if (!table) return list;
    // Lists a preview for each hero the player does not own yet, built with the level, star and
    // strengthen step of the fragment row. The row's amount becomes the need shown beside the
    // owned fragments. Owned heroes are skipped, so a hero is never in both lists of refreshPanel.
    for (const auto& [id, f] : table->fragments) {
        if (!f || u.containsHero(id)) continue;
        auto preview = HeroManager::instance().createFragmentHero(id, id, f->heroLevel, f->heroStar, f->heroStrengthen);
        auto v = preview ? preview->readFragmentUiData() : nullptr;
        if (!v) continue;
        v->isFragment = true;
        v->maxFragment = f->amount;
        list.push_back(v);
    }
    // A complete set is one whose owned fragments reach the need; complete sets come first (in no order among
    // themselves), the rest by design id. Stable, since complete sets rank equal.
    auto complete = [](const HeroUiData& v) {
        // A need of zero or less is handled apart to avoid dividing by zero. Otherwise the ratio
        // decides: 30 of 30 gives 1 and is complete, 29 of 30 gives about 0.97 and is not.
        return v.maxFragment <= 0 ? v.curFragment >= 0 : double(v.curFragment) / double(v.maxFragment) >= 1;
    };
    std::stable_sort(list.begin(), list.end(), [&](const HeroUiDataPtr& a, const HeroUiDataPtr& b) {
        const bool ca = complete(*a), cb = complete(*b);
        if (ca != cb) return ca;
        // Two complete sets must compare as equal in both directions. Returning true here would
        // break the strict ordering that the sort requires.
        if (ca) return false;
        return LocaleText::compare(a->dataId, b->dataId) < 0;
    });
    return list;
}

void HeroModule::refreshPanel() {
    auto* u = player();
    auto* p = panel();
    if (!u || !p) return;
    p->initHeroListData(ownedList(*u), fragmentList(*u));
}

// Redraws the hero selected in the panel from the model, together with a freshly sorted owned
// list. It does nothing if no hero is selected or the selected id is not owned, as with a fragment
// preview.
void HeroModule::refreshCurHero() {
    auto* u = player();
    auto* p = panel();
    if (!u || !p) return;
    auto id = p->curHeroId();
    auto hero = id.empty() ? nullptr : u->readHero(id);
    if (!hero) return;
    auto list = ownedList(*u);
    p->refreshHero(hero->readUiData(), &list, -1);
}

void HeroModule::onHeroRefresh(const MessagePtr&) { refreshCurHero(); }

// Answers whether the hero entry should show a hint, returning at the first reason found. The
// reasons are a hero that can take experience, a strengthen or star step that can be paid for, and
// a fragment set large enough to summon. Strengthen and star count only after the named storyline
// stage has been passed.
bool HeroModule::heroTipsVisible() const {
    auto* u = player();
    auto table = HeroContainer::instance();
    if (!u || !table) return false;
    if (ownsAnyExpItem(*u))
        for (const auto& [id, h] : u->allHeroes)
            if (h && !h->checkUserLevelMax(*u) && h->level < u->level) return true;
    if (u->passStorylineInstance("cha02", "ins02_05")) {
        for (const auto& [id, h] : u->allHeroes) {
            if (!h || !h->dataId) continue;
            if (!h->isStrengthenMax()) {
                auto r = table->readHeroStrengthenData(*h->dataId, h->strengthen);
                // The step starts as possible if its row exists and the hero meets the level
                // limit, and each material can then only turn it off. A null material or one
                // without a view also counts as not met. A row with no materials is decided by the
                // level alone.
                bool all = r != nullptr && h->level >= r->limitHeroLevel;
                if (r)
                    for (const auto& m : r->consumeMaterials) {
                        auto v = m ? m->readUiData() : nullptr;
                        if (!v || v->curAmount < v->designAmount) all = false;
                    }
                if (all) return true;
            }
            if (!h->isStarMax()) {
                auto s = table->readHeroStarData(*h->dataId, h->star);
                if (s && u->readMaterials(TYPE_FRAGMENT).getAmount(*h->dataId) >= s->fragmentAmount &&
                    u->money() >= s->money)
                    return true;
            }
        }
    }
    for (const auto& [id, f] : table->fragments)
        if (f && !u->containsHero(id) && u->readMaterials(TYPE_FRAGMENT).getAmount(id) >= f->amount) return true;
    return false;
}

// --- level-up by experience items

int32_t HeroModule::itemAmountOfSend(int32_t n) const {
    if (sendExpItemAmounts.empty()) return 1;
    if (n > sendExpItemAmounts.back().sendCountMax) return sendExpItemAmounts.back().itemAmount;
    for (const auto& t : sendExpItemAmounts)
        if (t.sendCountMax >= n) return t.itemAmount;
    return sendExpItemAmounts.back().itemAmount;
}

void HeroModule::showHeroLvupPanel(const Hero& hero) {
    auto* p = panel();
    auto* u = player();
    if (!p || !u) return;
    if (hero.isLevelMax()) {
        p->heroLevelMax();
        return;
    }
    std::vector<HeroLvupUiDataPtr> items;
    // Goes through the designed experience items and not through the bag, so items the player has
    // none of are offered too, with amount 0. The list runs from the smallest experience value to
    // the largest, and equal values keep their table order.
    auto& owned = u->readMaterials(TYPE_EXP_ITEM);
    for (const auto& [id, design] : ItemContainer::instance()->heroExps) {
        const double n = owned.getAmount(id);
        if (auto v = std::dynamic_pointer_cast<HeroLvupUiData>(ItemManager::instance().readRewardUiData(TYPE_EXP_ITEM, id, n, n)))
            items.push_back(v);
    }
    std::stable_sort(items.begin(), items.end(), [](const HeroLvupUiDataPtr& a, const HeroLvupUiDataPtr& b) { return a->exp < b->exp; });
    p->expBagList(items);
}

void HeroModule::onClickHeroLvup(const MessagePtr& msg) {
    auto e = as<HeroEvent>(msg);
    if (auto hero = ownedHero(e ? e->hero : nullptr)) showHeroLvupPanel(*hero);
    // Runs even when no owned hero was found, so switching to the level-up view also ends a hold
    // left over from before.
    stopAutoSendExpMsg();
}

void HeroModule::onClickHeroLvupMouseDown(const MessagePtr& msg) {
    auto e = as<HeroLevelUpEvent>(msg);
    auto* u = player();
    auto hero = ownedHero(e ? e->hero : nullptr);
    if (!u || !hero || !e->expData) return;
    // Any earlier hold ends before the new one is set up, so two presses cannot share a request or
    // a timer. This comes ahead of the level check, which may return early and must not leave an
    // old hold running.
    stopAutoSendExpMsg();
    auto request = std::make_shared<CHeroAddExpRequest>();
    request->heroId = e->hero->id;
    request->itemDataId = e->expData->rewardDataID;
    request->itemAmount = 1;
    // At the limit set by the user's level nothing is sent and expMsgData stays empty, so no timer
    // starts. The text depends on how far heroes may exceed the user's level: an allowance of 0 or
    // less has its own message.
    if (hero->checkUserLevelMax(*u)) {
        const int32_t add = levelMaxAdd();
        if (add <= 0) showText(text("HERO_LEVEL_UP_FAIL_OVER_USER_LEVEL_0"));
        else showText(StringTableManager::replaceString2(text("HERO_LEVEL_UP_FAIL_OVER_USER_LEVEL"), "{level}", add));
        return;
    }
    expMsgData = request;
    sendExpMsgAmount = 0;
    // The level at the press is kept as the baseline for choosing the sound in
    // onHeroAddExpResponse.
    sendExpHeroLevel = hero->level;
    sendExpMsgNow();
    // The send just made may have ended the hold already, which happens when the link is down. The
    // request must be tested again, or a timer would be started for a finished press.
    if (expMsgData)
        expTimer_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &HeroModule::sendExpMsg),
                                                                    EXP_MSG_FIRST_DELAY, true);
}

void HeroModule::sendExpMsgNow() {
    if (!expMsgData) return;
    auto& link = TCPLink::shared();
    // Offline, the press's one use waits in the link's queue and brings the connection back; repeating it there
    // would spend every queued use after the reconnection, long after the player let go.
    const bool offline = !link.isConnected();
    if (offline && sendExpMsgAmount > 0) {
        Utility::debug(this, "sendExpMsgNow: the link is down, the held level-up stops");
        stopAutoSendExpMsg();
        return;
    }
    // Counted before the amount is looked up, so the first send of a press is number 1. With the
    // default steps, the tenth send still uses 1 item and the eleventh uses 5.
    sendExpMsgAmount += 1;
    // The server uses what is owned and answers with the count left and its stop flag.
    expMsgData->itemAmount = itemAmountOfSend(sendExpMsgAmount);
    link.sendMsg(expMsgData);
    if (offline) stopAutoSendExpMsg();
}

// Timer step of a held press. The hero is looked up again and the level limit tested each time,
// because replies received since the last step may have raised the level. Each run starts the next
// timer itself, so the chain ends as soon as expMsgData is cleared.
void HeroModule::sendExpMsg() {
    auto* u = player();
    auto hero = u && expMsgData ? u->readHero(expMsgData->heroId) : nullptr;
    if (!hero || hero->checkUserLevelMax(*u)) {
        stopAutoSendExpMsg();
        return;
    }
    sendExpMsgNow();
    if (expMsgData)
        expTimer_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &HeroModule::sendExpMsg),
                                                                    EXP_MSG_INTERVAL, true);
}

void HeroModule::onClickHeroLvupMouseUp(const MessagePtr&) { stopAutoSendExpMsg(); }

// Ends a hold and may be called when none is running. Clearing the request is what stops the
// chain: sendExpMsgNow returns without one, and sendExpMsg finds no hero and starts no further
// timer.
void HeroModule::stopAutoSendExpMsg() {
    expTimer_ = TimerHandle();
    expMsgData.reset();
}

void HeroModule::onHeroAddExpResponse(const std::shared_ptr<SHeroAddExpResponse>& msg) {
    auto* u = player();
    if (!u || !msg) return;
    auto hero = u->readHero(msg->heroId);
    const bool knownItem = ItemContainer::instance()->heroExps.count(msg->itemDataId) > 0;
    // All values are tested before the first write, so a refused reply leaves hero and bag
    // unchanged. The hold is ended too, as otherwise it would keep sending after an answer that
    // could not be used.
    if (!hero || !knownItem || !plausibleLevel(msg->level) || msg->exp < 0 || msg->itemAmount < 0) {
        Utility::error(this, "onHeroAddExpResponse: refused hero " + msg->heroId + " item " + msg->itemDataId +
                                 " level " + std::to_string(msg->level) + " exp " + std::to_string(msg->exp) +
                                 " count " + std::to_string(msg->itemAmount));
        stopAutoSendExpMsg();
        return;
    }
    hero->exp = msg->exp;
    hero->level = msg->level;
    hero->rebuildAttributes(u);
    // The reply holds the amount left, not the amount used, so it replaces the count in the bag.
    // An answer of 7 means 7 remain, whatever was there before.
    u->readMaterials(TYPE_EXP_ITEM).updateMaterial(msg->itemDataId, msg->itemAmount);
    if (auto* p = panel()) {
        // While some are left, refreshing this one entry is enough. When the item runs out, the
        // whole item view is built again.
        if (msg->itemAmount > 0) {
            const double n = msg->itemAmount;
            p->refreshExpItem(ItemManager::instance().readRewardUiData(TYPE_EXP_ITEM, msg->itemDataId, n, n));
        } else {
            showHeroLvupPanel(*hero);
        }
        // The sorted owned list is passed along only once the last experience item is gone. During
        // a hold that still has items, null is passed, which avoids building and sorting the list
        // on each reply.
        if (!ownsAnyExpItem(*u)) {
            auto list = ownedList(*u);
            p->refreshHero(hero->readUiData(), &list, IPanelHero::ANI_TYPE_LEVEL_UP);
        } else {
            p->refreshHero(hero->readUiData(), nullptr, IPanelHero::ANI_TYPE_LEVEL_UP);
        }
        if (hero->isLevelMax()) p->heroLevelMax();
    }
    if (msg->stop) stopAutoSendExpMsg();
    // Compared with the level at the start of the press, not with the previous reply. For a press
    // begun at level 10, a reply with level 10 plays the experience sound and one with level 11
    // the level-up sound.
    SoundManager::instance().playFile(hero->level > sendExpHeroLevel ? "hero_levelup" : "hero_exp");
}

void HeroModule::onHeroCodeResponse(const std::shared_ptr<SHeroCodeResponse>& msg) {
    if (msg)
        if (const char* key = SHeroCodeResponse::textKey(msg->code)) showText(text(key));
    // Ends the hold for any code, including one without a text and even a null message. A refused
    // send would otherwise be repeated at the next timer step.
    stopAutoSendExpMsg();
}

// --- strengthen

void HeroModule::onClickHeroStrengthen(const MessagePtr& msg) {
    auto e = as<HeroEvent>(msg);
    auto hero = ownedHero(e ? e->hero : nullptr);
    if (!hero) return;
    // Remembered so that refreshHeroStrengthenGuidePanel can show the same hero again later
    // without a new event.
    _heroId = hero->getId();
    refreshHeroStrengthenView(_heroId);
}

void HeroModule::refreshHeroStrengthenView(const std::string& heroId) {
    auto* u = player();
    auto* p = panel();
    auto table = HeroContainer::instance();
    auto hero = u ? u->readHero(heroId) : nullptr;
    if (!hero || !p || !table) return;
    if (hero->isStrengthenMax()) {
        p->heroStrengthenMax();
        return;
    }
    auto design = hero->heroData();
    auto r = design ? table->readHeroStrengthenData(*design, hero->strengthen) : nullptr;
    // A missing design or a missing row for the current step is shown like the maximum, because
    // there is nothing to display as the next step.
    if (!design || !r) {
        p->heroStrengthenMax();
        return;
    }
    const int32_t step = hero->strengthen;
    auto data = std::make_shared<StrengthenUiData>();
    for (const auto& m : r->consumeMaterials)
        if (m)
            if (auto v = m->readUiData()) data->strengthenMaterial.push_back(v);
    const int32_t q = table->readQuality(step);
    const int32_t q2 = table->readQuality(step + 1);
    data->strengthenNeedHerolv = r->limitHeroLevel;
    if (table->options) {
        auto it = table->options->strengthenDes.find(step);
        if (it != table->options->strengthenDes.end()) data->tipsStr = it->second;
    }
    // Looks ahead for the next quality whose default skill is still closed and announces that one
    // skill. Steps of the current quality are passed over. For example, at step 2 with the quality
    // changing at step 4 and a skill opening at 4, step 3 is skipped and step 4 supplies the name.
    for (int32_t s = step + 1; s < design->maxStrengthen; ++s) {
        const int32_t qs = table->readQuality(s);
        if (qs == q) continue;
        auto qd = design->readQualityData(qs);
        if (!qd || !qd->defaultHeroSkill || qd->defaultHeroSkill->openLimitStrengthen <= step) continue;
        if (auto v = namedSkill(SkillContainer::instance()->readSkillData(qd->defaultHeroSkill->skillId)))
            data->skillAry = std::vector<SkillUiDataPtr>{v};
        break;
    }
    auto next = std::make_shared<HeroUiData>();
    next->quality = q2;
    // The shown level counts within the quality, not from the start. If the next step is 5 and
    // readStrengthen gives 4 for its quality, the view shows 1.
    next->strengthenLv = step + 1 - table->readStrengthen(q2);
    auto r2 = table->readHeroStrengthenData(*design, step + 1);
    // Predicts each attribute by exchanging the current step's share for the next one's. A value
    // of 120 that includes 30 from this step becomes 140 if the next row gives 50. A missing next
    // row counts as 0.
    for (const auto& [id, value] : hero->attributes)
        next->attributes[id] = value + ((r2 ? r2->readAttribute(id) : 0) - r->readAttribute(id));
    data->nextHero = next;
    p->strengthenNextData(data);
}

// Sends without testing level or materials here; a refusal comes back as a code and is shown by
// onHeroCodeResponse.
void HeroModule::onClickConfrimStrengthen(const MessagePtr& msg) {
    auto e = as<HeroEvent>(msg);
    if (!e || !e->hero) return;
    auto request = std::make_shared<CHeroStrengthenUpRequest>();
    request->heroId = e->hero->id;
    sendWaiting(request, SHeroStrengthenUpResponse::MSG_NUM);
}

void HeroModule::onHeroStrengthenUpResponse(const std::shared_ptr<SHeroStrengthenUpResponse>& msg) {
    auto* u = player();
    auto hero = u && msg && msg->hero ? u->readHero(msg->hero->id) : nullptr;
    if (!hero || !plausibleLevel(msg->hero->level) || msg->hero->strengthen < 0 || msg->hero->star < 1) {
        Utility::error(this, "onHeroStrengthenUpResponse: no such hero or a record out of range");
        return;
    }
    // The old values are copied before initByMsg overwrites the hero. Taken afterwards, they would
    // equal the new ones and the success view would show no gain.
    const int32_t oldQuality = hero->quality();
    const AttributeMap oldAttributes = hero->attributes;
    const auto oldSkills = hero->readAllSkillDataIds();
    const int32_t oldFighting = hero->fightingNumber();
    hero->initByMsg(*msg->hero, u);
    u->consumeList(msg->consumeRewardInfos, "HERO_STRENGTHEN_UP");
    auto result = std::make_shared<StrengthenResultsUiData>();
    for (const auto& [id, value] : hero->attributes) {
        // Only increases are reported: a rise from 100 to 130 gives 30, while equal or lower
        // values are left out. An attribute the hero did not have before is left out as well.
        auto it = oldAttributes.find(id);
        if (it != oldAttributes.end() && value > it->second) result->attributes[id] = value - it->second;
    }
    result->isQualityImprove = hero->quality() != oldQuality;
    result->skillAry = newSkills(*hero, oldSkills);
    result->fighting = hero->fightingNumber() - oldFighting;
    if (auto* p = panel()) {
        auto list = ownedList(*u);
        p->refreshHero(hero->readUiData(), &list, IPanelHero::ANI_TYPE_STRENGTHEN_UP);
        p->StrengthenSuccess(result);
    }
}

// --- star-up and conversion

void HeroModule::refreshHeroStarUpView(const Hero& hero) {
    auto* p = panel();
    auto table = HeroContainer::instance();
    auto design = hero.heroData();
    if (!p || !table) return;
    if (hero.isStarMax() || !design) {
        p->heroStarUpMax();
        return;
    }
    auto data = std::make_shared<StarUpUiData>();
    if (design->passiveHeroSkillList)
        for (const auto& s : *design->passiveHeroSkillList) {
            if (!s || s->openLimitStar <= hero.star) continue;
            if (auto v = namedSkill(SkillContainer::instance()->readBuffData(s->skillId)))
                data->skillAry = std::vector<SkillUiDataPtr>{v};
            break;
        }
    if (auto s = table->readHeroStarData(*design, hero.star)) data->tipsStr = s->addStarDes;
    auto next = std::make_shared<HeroUiData>();
    next->star = hero.star + 1;
    auto nextStar = table->readHeroStarData(*design, hero.star + 1);
    if (design->growupAttributes)
        for (const auto& [id, base] : *design->growupAttributes) {
            auto a = nextStar ? nextStar->readAttribute(id) : nullptr;
            // Growth at the next star is the design value raised by that star's grow share. A
            // design value of 20 with a grow of 0.5 gives 30; if the row or attribute is missing,
            // the value stays at 20.
            next->growupAttributes[std::to_string(id)] = design->readGrowupAttribute(id) * (1 + (a ? a->grow : 0));
        }
    data->nextHero = next;
    p->starUpNextData(data);
}

void HeroModule::onClickHeroStarUp(const MessagePtr& msg) {
    auto e = as<HeroEvent>(msg);
    if (auto hero = ownedHero(e ? e->hero : nullptr)) refreshHeroStarUpView(*hero);
}

void HeroModule::onClickConfrimStarUp(const MessagePtr& msg) {
    auto e = as<HeroEvent>(msg);
    auto* u = player();
    auto hero = ownedHero(e ? e->hero : nullptr);
    if (!u || !hero) {
        showText(text("HERO_FAIL_HERO_NOT_EXIST"));
        return;
    }
    // Level is tested before money, so a hero failing both gets the level message. Without a star
    // row neither test applies and the request is sent, leaving the answer to the server.
    auto s = hero->dataId ? HeroContainer::instance()->readHeroStarData(*hero->dataId, hero->star) : nullptr;
    if (s && hero->level < s->limitHeroLevel) {
        showText(StringTableManager::replaceString2(text("HERO_FAIL_HERO_UP_STAR_LEVEL_NOT_ENOUGH"), "{level}",
                                                    s->limitHeroLevel));
        return;
    }
    if (s && u->money() < s->money) {
        showText(text("COMMON_NO_MONEY"));
        return;
    }
    auto request = std::make_shared<CHeroStarUpRequest>();
    request->heroId = hero->getId();
    sendWaiting(request, SHeroStarUpResponse::MSG_NUM);
}

void HeroModule::onHeroStarUpResponse(const std::shared_ptr<SHeroStarUpResponse>& msg) {
    auto* u = player();
    auto hero = u && msg && msg->hero ? u->readHero(msg->hero->id) : nullptr;
    // The money test is written as a negated comparison, which would refuse a NaN too; a plain
    // test for less than zero would let one through.
    if (!hero || !hero->dataId || !plausibleLevel(msg->hero->level) || msg->hero->star < 1 || msg->fragmentAmount < 0 ||
        !(msg->currMoney >= 0)) {
        Utility::error(this, "onHeroStarUpResponse: no such hero or counts out of range");
        return;
    }
    const auto oldSkills = hero->readAllSkillDataIds();
    hero->initByMsg(*msg->hero, u);
    // Fragments and money arrive as the amounts that remain and replace the local values, so
    // applying the same reply twice gives the same result. The design id must be known by now, as
    // it is the key in the fragment bag.
    u->readMaterials(TYPE_FRAGMENT).updateMaterial(*hero->dataId, msg->fragmentAmount);
    u->setMoney(msg->currMoney);
    auto* p = panel();
    if (!p) return;
    // With the owned list: the new star's fighting can move the hero in the bag's order.
    auto list = ownedList(*u);
    p->refreshHero(hero->readUiData(), &list, IPanelHero::ANI_TYPE_STAR_UP);
    auto skills = newSkills(*hero, oldSkills);
    if (!skills.empty()) p->StarUpSuccess(&skills);
    refreshPanel();
    // The view is drawn from the updated hero, so it already shows the star after the one just
    // reached. The fragment need and price below are likewise read for the new star, and become 0
    // if it has no row.
    refreshHeroStarUpView(*hero);
    auto s = HeroContainer::instance()->readHeroStarData(*hero->dataId, hero->star);
    p->refreshFragment(u->readMaterials(TYPE_FRAGMENT).getAmount(*hero->dataId), s ? s->fragmentAmount : 0);
    p->starUpNeedMoney(s ? s->money : 0);
}

void HeroModule::onClickHeroStarUpTransform(const MessagePtr& msg) {
    auto e = as<HeroEvent>(msg);
    auto* u = player();
    auto* p = panel();
    auto table = HeroContainer::instance();
    if (!e || !e->hero || !u || !p || !table) return;
    // Prepares the exchange of the general fragment item into fragments of one hero: the owned
    // amount on one side, the hero as target on the other. For a hero not owned, the name comes
    // from the event's view and the icon stays empty. Without a fragment row the amount needed is
    // 0.
    const std::string o = table->options ? table->options->omnipotentFragmentId : "";
    const int32_t n = u->readMaterials(TYPE_ITEM).getAmount(o);
    auto f = table->readfragments(e->hero->dataId);
    const int32_t t = f ? f->omnipotentTransform : 0;
    auto common = ItemManager::instance().readRewardUiData(TYPE_ITEM, o, n, t);
    auto target = std::make_shared<RewardUiData>();
    target->type = TYPE_FRAGMENT;
    auto design = table->readHeroData(e->hero->dataId);
    auto hero = u->readHeroByDataId(e->hero->dataId);
    auto quality = hero ? hero->qualityData() : nullptr;
    target->name = hero ? hero->name() : e->hero->name;
    target->smallResID = quality ? quality->icon("1") : "";
    (void)design;
    p->setFragmentTransformData(n, common, target);
}

void HeroModule::sendTransform(const MessagePtr& msg, int32_t count) {
    auto e = as<HeroEvent>(msg);
    if (!e || !e->hero) return;
    auto request = std::make_shared<CHeroOmnipotentFragmentRequest>();
    request->count = count;
    request->heroId = e->hero->id;
    sendWaiting(request, SHeroOmnipotentFragmentResponse::MSG_NUM);
}

void HeroModule::onClickHeroStarUpTenTransform(const MessagePtr& msg) { sendTransform(msg, 10); }
void HeroModule::onClickHeroStarUpOneTransform(const MessagePtr& msg) { sendTransform(msg, 1); }

void HeroModule::onHeroOmnipotentFragmentResponse(const std::shared_ptr<SHeroOmnipotentFragmentResponse>& msg) {
    auto* u = player();
    auto table = HeroContainer::instance();
    if (!u || !msg || !table || msg->consumeCount < 0) return;
    const std::string o = table->options ? table->options->omnipotentFragmentId : "";
    // Unlike the star-up reply, this one names the amount used, so it is subtracted from the bag
    // and the gained fragments are added. Applying it twice would count twice.
    DRewardInfo used;
    used.type = TYPE_ITEM;
    used.rewardDataID = o;
    used.amount = msg->consumeCount;
    u->consume(used, "OMNIPOTENT_TRANSFORM");
    u->addRewardList(&msg->addrewards, "OMNIPOTENT_TRANSFORM");
    auto hero = u->readHero(msg->heroId);
    auto* p = panel();
    // The bag has been settled by this point; a missing hero or panel only leaves out the redraw.
    if (!hero || !hero->dataId || !p) return;
    auto s = table->readHeroStarData(*hero->dataId, hero->star);
    p->refreshFragment(u->readMaterials(TYPE_FRAGMENT).getAmount(*hero->dataId), s ? s->fragmentAmount : 0);
    p->starUpNeedMoney(s ? s->money : 0);
    p->refreshFragmentTransformNum(u->readMaterials(TYPE_ITEM).getAmount(o));
}

// --- summon and reborn

void HeroModule::onClickFragmentStarUp(const MessagePtr& msg) {
    auto e = as<HeroFragmentEvent>(msg);
    if (e && e->hero) exchangeHeroFragment(e->hero->dataId);
}

// Works with the design id because a hero still to be summoned has no owned record. The request
// goes straight to the link, without the list of awaited replies that sendWaiting adds.
void HeroModule::exchangeHeroFragment(const std::string& heroDataId) {
    auto request = std::make_shared<CHeroExchangeFragmentRequest>();
    request->heroDataId = heroDataId;
    TCPLink::shared().sendMsg(request);
}

void HeroModule::onHeroExchangeFragementpResponse(const std::shared_ptr<SHeroExchangeFragmentResponse>& msg) {
    auto* u = player();
    // A hero id already owned is refused, so a repeated reply cannot add the same hero twice. The
    // order of the tests matters: plausibleLevel fails when the hero table is absent, which keeps
    // the following readHeroData call from using a null table.
    if (!u || !msg || !msg->hero || msg->fragmentAmount < 0 || !plausibleLevel(msg->hero->level) ||
        !HeroContainer::instance()->readHeroData(msg->hero->dataId) || u->readHero(msg->hero->id)) {
        Utility::error(this, "onHeroExchangeFragementpResponse: refused a record out of range or already owned");
        return;
    }
    auto hero = HeroManager::instance().createHeroByInfo(*msg->hero, u);
    if (!hero) return;
    u->addHero(hero);
    u->readMaterials(TYPE_FRAGMENT).updateMaterial(msg->hero->dataId, msg->fragmentAmount);
    showText(StringTableManager::replaceString2(text("HERO_EXCHANGE_FRAGEMENT_SUCCESS"), "{name}", hero->name()));
    refreshPanel();
}

void HeroModule::onClickHerotRecovery(const MessagePtr& msg) {
    auto e = as<HeroEvent>(msg);
    if (!e || !e->hero) return;
    // The event is kept in the module while the question is open, and the confirm function reads
    // it from there. Asking again for another hero replaces it, so a confirmation acts on the
    // latest choice.
    rebornEvent = e;
    const int32_t cost = rebornCost(e->hero->quality);
    ConfirmModule::instance()->showPanel(
        StringTableManager::replaceString2(text("HERO_CONFIRM_HERO_REBORN"), "{cash}", cost),
        ConfirmModule::ConfirmFn([](const amf::Value&) {
            auto self = hasModule<HeroModule>() ? instance() : nullptr;
            if (!self || !self->rebornEvent || !self->rebornEvent->hero) return;
            const std::string dataId = self->rebornEvent->hero->dataId;
            // Cleared before the request is made, so confirming a second time finds no event and
            // does nothing. The design id is copied first because the reset may release the event
            // it comes from.
            self->rebornEvent.reset();
            self->heroReborn(dataId);
        }),
        ConfirmModule::ConfirmFn([](const amf::Value&) {}));
}

void HeroModule::heroReborn(const std::string& heroDataId) {
    auto* u = player();
    auto design = HeroContainer::instance()->readHeroData(heroDataId);
    auto hero = u ? u->readHeroByDataId(heroDataId) : nullptr;
    if (!u || !design || !hero) {
        showText(text("HERO_FAIL_HERO_DATA_NOT_EXIST"));
        return;
    }
    // A hero still in its starting state has nothing to give back, so no request is sent. All four
    // conditions must hold: level 1, the design's initial star, no strengthening and no artifact.
    if (hero->level <= 1 && hero->star == design->initStart && hero->strengthen <= 0 && !hero->artifact) {
        showText(text("HERO_FAIL_HERO_DO_NOT_NEED_REBORN"));
        return;
    }
    // The price is worked out again from the owned hero, since the one in the question came from
    // the panel's view, which may show an older quality.
    const int32_t cost = rebornCost(hero->quality());
    if (u->cash() < cost) {
        showText(StringTableManager::replaceString2(text("HERO_FAIL_HERO_REBORN_CASH_NOT_ENOUGH"), "{cash}", cost));
        return;
    }
    auto request = std::make_shared<CHeroRebornRequest>();
    request->heroId = hero->getId();
    sendWaiting(request, SHeroRebornResponse::MSG_NUM);
}

// Joins rewards of the same kind so that the bonus view shows each once, in the order of first
// appearance. Null entries and amounts not above zero are dropped. Money of 100 and of 50 become
// one entry of 150, while items are joined only if type and data id both match.
std::vector<DRewardInfoPtr> HeroModule::mergeRewards(const std::vector<DRewardInfoPtr>& list) {
    std::vector<DRewardInfoPtr> groups;
    std::map<std::pair<int32_t, std::string>, DRewardInfoPtr> byKey;
    for (const auto& r : list) {
        if (!r || !(r->amount > 0)) continue;
        const bool currency = r->type == TYPE_MONEY || r->type == TYPE_CASH;
        const auto key = std::make_pair(r->type, currency ? std::string() : r->rewardDataID);
        auto it = byKey.find(key);
        if (it != byKey.end()) {
            it->second->amount += r->amount;
            continue;
        }
        // The group is a copy, so adding amounts to it leaves the reply's own records as they
        // were. Map and result share the same object, which is why a later addition through the
        // map also shows in the result.
        auto g = std::make_shared<DRewardInfo>(*r);
        byKey.emplace(key, g);
        groups.push_back(g);
    }
    return groups;
}

void HeroModule::onHeroRebornResopnse(const std::shared_ptr<SHeroRebornResponse>& msg) {
    auto* u = player();
    auto hero = u && msg && msg->heroInfo ? u->readHero(msg->heroInfo->id) : nullptr;
    if (!hero || !plausibleLevel(msg->heroInfo->level) || msg->heroInfo->star < 1 || msg->currCash < 0) {
        Utility::error(this, "onHeroRebornResopnse: no such hero or a record out of range");
        return;
    }
    hero->resetHeroByHeroInfo(*msg->heroInfo, u);
    u->setCash(msg->currCash, "HERO_REBORN");
    // The user receives the full list of the reply; the merged groups below serve the display
    // only. Cash, in contrast, is set to the balance the server gives.
    u->addRewardList(&msg->addRewards, "HERO_REBORN");
    auto* p = panel();
    if (p) p->refreshHero(hero->readUiData(), nullptr, -1);
    auto groups = mergeRewards(msg->addRewards);
    std::vector<RewardUiDataPtr> views;
    for (const auto& g : groups)
        if (auto v = g->readUiData()) {
            v->designAmount = g->amount;
            views.push_back(v);
        }
    auto& root = UIMain::instance();
    root->showTop(PanelCommonGetBonus::ID);
    if (auto bonus = std::dynamic_pointer_cast<PanelCommonGetBonus>(root->cachedPanel(PanelCommonGetBonus::ID)))
        bonus->showGetBonus(views);
    if (p)
        for (const auto& g : groups)
            if (g->type == TYPE_EXP_ITEM) {
                const double n = u->readMaterials(TYPE_EXP_ITEM).getAmount(g->rewardDataID);
                p->refreshExpItem(ItemManager::instance().readRewardUiData(TYPE_EXP_ITEM, g->rewardDataID, n, n));
            }
}

// --- item sources and guided fights

void HeroModule::refreshTenQuickBattle() {
    auto* u = player();
    auto* p = panel();
    if (!u || !p) return;
    // A user without top-up data counts as VIP level 0. When the option is closed, the level
    // required is passed along so that the panel can name it.
    const int32_t level = VipContainer::instance()->getCanMopupTenTimesLevel();
    const int32_t vip = u->topUpData ? u->topUpData->vipLevel : 0;
    if (vip >= level) p->setVIPTenQuickBattleIsOpen(true, 1);
    else p->setVIPTenQuickBattleIsOpen(false, level);
}

void HeroModule::onClickStrengthenMaterial(const MessagePtr& msg) {
    auto e = as<HeroStrengthenQuickBattleEvent>(msg);
    auto* p = panel();
    if (!e || !e->itemData || !p) return;
    p->showQuickBattle(HeroFeatureLink::get().getOutPutArray(e->itemData->rewardDataID, false));
    refreshTenQuickBattle();
}

void HeroModule::onClickHeroFragmentQuickBattle(const MessagePtr& msg) {
    auto e = as<HeroEvent>(msg);
    auto* p = panel();
    if (!e || !e->hero || !p) return;
    auto f = HeroContainer::instance()->readfragments(e->hero->dataId);
    p->showQuickBattle(HeroFeatureLink::get().getOutPutArray(e->hero->dataId, true), true, f ? f->description : "");
    refreshTenQuickBattle();
}

void HeroModule::onClickStrengthenMaterialQuickBattle(const MessagePtr& msg) {
    auto e = as<QuickBattleEvent>(msg);
    if (!e) return;
    // Kept so that refreshHeroStrengthenGuidePanel can list the sources of the same material
    // again. If the event carries another kind of data, the cast gives null and that refresh
    // leaves the source list out.
    _materialData = std::dynamic_pointer_cast<RewardUiData>(e->materialData);
    HeroFeatureLink::get().quickBattle(e->battleData, e->type, GUIDE_HERO_STRENGTHEN);
}

void HeroModule::onClickHerotQuickBattleFight(const MessagePtr& msg) {
    auto e = as<QuickBattleEvent>(msg);
    if (!e) return;
    HeroFeatureLink::get().quickBattle(e->battleData, e->type, GUIDE_HERO_FRAGMENTS);
    _heroUiData = std::dynamic_pointer_cast<HeroUiData>(e->materialData);
}

// Rebuilds the strengthen view from the remembered material and hero. The source list is shown
// only if a material was remembered, while the hero view and the ten-times option are refreshed in
// either case.
void HeroModule::refreshHeroStrengthenGuidePanel() {
    auto* p = panel();
    if (!p) return;
    if (_materialData) p->showQuickBattle(HeroFeatureLink::get().getOutPutArray(_materialData->rewardDataID, false));
    refreshHeroStrengthenView(_heroId);
    refreshTenQuickBattle();
}

void HeroModule::refreshHeroFragmentGuidePanel() {
    auto* u = player();
    auto* p = panel();
    if (!u || !p || !_heroUiData) return;
    // The remembered view holds the fragment count from the time of the click, so the current
    // amount is read from the bag before the panel redraws it.
    _heroUiData->curFragment = u->readMaterials(TYPE_FRAGMENT).getAmount(_heroUiData->dataId);
    p->refreshHeroFragment(_heroUiData);
    p->showQuickBattle(HeroFeatureLink::get().getOutPutArray(_heroUiData->dataId, true), true);
    refreshTenQuickBattle();
}

}  // namespace vt
