/*
 * Runs the artifact feature between the panel's events, the server and the player's record. A
 * click handler checks the little the client can judge and sends a request; the reply's handler
 * writes the result into the user and the hero, rebuilds the hero's attributes where they changed,
 * and redraws. The hero in work is held as a view in _tempHeroUiData and the chosen hole in
 * _tempRuneIndex, and rune replies without an artifact id rely on both. The view is separate from
 * the hero record, so handlers that change the record must also renew what the next drawing reads
 * from the view.
 */
#include "features/artifact/ArtifactModule.h"

#include <algorithm>
#include <cmath>

#include "app/base/Constant.h"
#include "app/base/LocaleText.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "features/artifact/ArtifactContainer.h"
#include "features/artifact/IPanelArtifact.h"
#include "frame/ConfirmModule.h"
#include "model/hero/Artifact.h"
#include "model/hero/Hero.h"
#include "model/hero/Skill.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"

namespace vt {

namespace {

// Null while there is no user, so callers test it first. The pointer is borrowed from UserManager
// and is fetched again in each handler.
User* player() { return UserManager::instance().user.get(); }
std::shared_ptr<ArtifactContainer> tables() { return ArtifactContainer::getInstance(); }

// Gives null both for a null message and for one of another type, so a single test of the result
// covers the two cases.
template <class T>
std::shared_ptr<T> as(const MessagePtr& msg) {
    return std::dynamic_pointer_cast<T>(msg);
}

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

// Every refusal: logged and shown with one OK button; an empty text shows nothing.
void refuse(const std::string& t) {
    if (t.empty()) return;
    Utility::debug("vt::ArtifactModule", t);
    ConfirmModule::instance()->showPanel(t);
}

// Lists both numbers that can answer: the request's own reply and the shared error reply. Leaving
// out the second would leave a refused request without its answer in the list.
void send(const NetMessagePtr& request, int32_t reply) {
    NetMessageHelper::sendMsg(request, {reply, SArtifactErrorResponse::MSG_NUM});
}

// Empty when the hero, its artifact view or the view's id is missing.
std::string artifactIdOf(const HeroUiDataPtr& hero) {
    return hero && hero->artifact && hero->artifact->id ? *hero->artifact->id : std::string();
}

// The owned hero of an artifact design: the hero its record names.
HeroPtr heroOfArtifact(User& u, const std::string& artifactId) {
    // Goes through the design record because an artifact's id changes with each advance while the
    // heroId in its records does not. Ids from before and after an advance thus lead to the same
    // hero.
    auto d = tables()->readArtifactData(artifactId);
    if (!d) {
        Utility::debug("vt::ArtifactModule", "no artifact record " + artifactId);
        return nullptr;
    }
    return u.readHeroByDataId(d->heroId);
}

// The values are the plain rolls, without the strengthen bonus applied.
std::shared_ptr<std::vector<AttributeValue>> rollViews(const std::vector<Artifact::Roll>& rolls) {
    auto out = std::make_shared<std::vector<AttributeValue>>();
    for (const auto& r : rolls) out->push_back(AttributeValue{r.type, r.value});
    return out;
}

// An empty next id marks a rune at its top level. The level-up and compound hints test this, and
// so does onRuneUpgrade before it writes the next id into a hole.
bool hasNext(const ItemRuneData& rune) { return !rune.nextRuneId.empty(); }

// An absent list grants nothing and null entries are skipped, so reply lists can be passed in as
// they came.
void grantAll(User& u, const std::optional<DRewardInfoList>& list, const char* reason) {
    if (!list) return;
    for (const auto& r : *list)
        if (r) u.addReward(*r, reason);
}

}  // namespace

// Holds the same events that initUICallback binds; a new event belongs in both places.
std::vector<std::string> ArtifactModule::eventList() {
    return {EVENT_PANEL_ARTIFACT_INPOUR_POWER_CLICK,     EVENT_PANEL_ARTIFACT_INPOUR_POWER_COMPLETE_CLICK,
            EVENT_PANEL_ARTIFACT_HERO_SELECT_ITEM_CLICK, EVENT_PANEL_ARTIFACT_SHOW_DETAIL,
            EVENT_PANEL_ARTIFACT_DETAIL_ACTIVATION_CLICK, EVENT_PANEL_ARTIFACT_DETAIL_RESET_ATTRIBUTES_CLICK,
            EVENT_PANEL_ARTIFACT_STRENGTHEN_TAB_CLICK,   EVENT_PANEL_ARTIFACT_STRENGTHEN_BTN_CLICK,
            EVENT_PANEL_ARTIFACT_ADVANCED_TAB_CLICK,     EVENT_PANEL_ARTIFACT_ADVANCED_BTN_CLICK,
            EVENT_PANEL_ARTIFACT_RUNE_TAB_CLICK,         EVENT_PANEL_ARTIFACT_OPEN_RUNE_HOLE_CLICK,
            EVENT_PANEL_ARTIFACT_RUNE_HOLE_CLICK,        EVENT_PANEL_ARTIFACT_RUNE_INSERT,
            EVENT_PANEL_ARTIFACT_RUNE_LVUP,              EVENT_PANEL_ARTIFACT_RUNE_COMPOUND,
            EVENT_PANEL_ARTIFACT_RUNE_ALL_COMPOUND,      EVENT_PANEL_ARTIFACT_TAKE_OFF_RUNE};
}

// The keys stand in code order starting at MAX_STRENGTHEN_LEVEL: code 2 gives KEYS[0], code 4
// gives KEYS[2] and code 24 gives KEYS[22], the last of the 23.
const char* SArtifactErrorResponse::textKey(int32_t code) {
    static const char* const KEYS[] = {
        "ARTIFACT_MAX_STRENGTHEN_LEVEL",     "ARTIFACT_STRENGTHEN_NO_ENOUGH",     "ARTIFACT_RUNE_NO_ENOUGH",
        "ARTIFACT_RUNE_NO_EXIT",             "ARTIFACT_RUNEHOLE_NO_MATCH",        "ARTIFACT_RUNEHOLE_NO_OPEN",
        "ARTIFACT_RUNEHOLE_NO_RUNE",         "ARTIFACT_HERO_STAR_NO_LEVEL",       "ARTIFACT_HERO_NO_STRENGTHENLEVEL",
        "ARTIFACT_ADVANCED_NO_ENOUGH",       "ARTIFACT_HERO_NO_ARTIFACT",         "ARTIFACT_ACTIVATION_NO_STRENGTHEN",
        "ARTIFACT_ACTIVATION_NO_STAR",       "ARTIFACT_ACTIVATION_NO_ENOUGH",     "ARTIFACT_UNSEAL_LEVEL_NO_ENOUGH",
        "ARTIFACT_UNSEAL_NO_ENOUGH",         "ARTIFACT_RESET_NO_ENOUGH",          "ARTIFACT_RUNEHOLE_CANNOT_OPEN",
        "ARTIFACT_HERO_NO_EXSIT",            "ARTIFACT_ARTIFACT_NO_STRENGTHENLEVEL",
        "ARTIFACT_ARTIFACT_ADVANCEDLEVEL_MAX", "ARTIFACT_RUNE_ONLY_ONE",          "ARTIFACT_RUNE_LEVEL_MAX"};
    // Must come before the lookup, since a code such as 0 or 99 would index outside the array.
    if (code < MAX_STRENGTHEN_LEVEL || code > RUNE_LEVEL_MAX) return nullptr;
    return KEYS[code - MAX_STRENGTHEN_LEVEL];
}

// Has to run before the design file is decoded. RandomBox is registered as well because the
// attribute libraries hold one.
void ArtifactModule::initDesignData() {
    ArtifactContainer::registerTypes();
    RandomBox::registerClassAlias();
    ArtifactContainer::installRules();
}

// Requests and replies are both registered under their numbers, but only the replies, the error
// reply among them, get a handler. A reply class without its addGameNetCallback line would have no
// handler in this module.
void ArtifactModule::initNetwork() {
    registerMessageClass<CArtifactActivationRequest>(CArtifactActivationRequest::MSG_NUM);
    registerMessageClass<SArtifactActivationResponse>(SArtifactActivationResponse::MSG_NUM);
    registerMessageClass<CArtifactAdvancedRequest>(CArtifactAdvancedRequest::MSG_NUM);
    registerMessageClass<SArtifactAdvancedResponse>(SArtifactAdvancedResponse::MSG_NUM);
    registerMessageClass<CArtifactResetRequest>(CArtifactResetRequest::MSG_NUM);
    registerMessageClass<SArtifactResetResponse>(SArtifactResetResponse::MSG_NUM);
    registerMessageClass<CArtifactStrengthenRequest>(CArtifactStrengthenRequest::MSG_NUM);
    registerMessageClass<SArtifactStrengthenResponse>(SArtifactStrengthenResponse::MSG_NUM);
    registerMessageClass<CArtifactUnsealRequest>(CArtifactUnsealRequest::MSG_NUM);
    registerMessageClass<SArtifactUnsealResponse>(SArtifactUnsealResponse::MSG_NUM);
    registerMessageClass<CRuneCompoundRequest>(CRuneCompoundRequest::MSG_NUM);
    registerMessageClass<SRuneCompoundResponse>(SRuneCompoundResponse::MSG_NUM);
    registerMessageClass<CRuneDismantleRequest>(CRuneDismantleRequest::MSG_NUM);
    registerMessageClass<SRuneDismantleResponse>(SRuneDismantleResponse::MSG_NUM);
    registerMessageClass<CRuneInlayRequest>(CRuneInlayRequest::MSG_NUM);
    registerMessageClass<SRuneInlayResponse>(SRuneInlayResponse::MSG_NUM);
    registerMessageClass<CRuneHoleOpenRequest>(CRuneHoleOpenRequest::MSG_NUM);
    registerMessageClass<SRuneHoleOpenResponse>(SRuneHoleOpenResponse::MSG_NUM);
    registerMessageClass<CRuneUpgradeRequest>(CRuneUpgradeRequest::MSG_NUM);
    registerMessageClass<SRuneUpgradeResponse>(SRuneUpgradeResponse::MSG_NUM);
    registerMessageClass<CRuneAllCompoundRequest>(CRuneAllCompoundRequest::MSG_NUM);
    registerMessageClass<SRuneAllCompoundResponse>(SRuneAllCompoundResponse::MSG_NUM);
    registerMessageClass<SArtifactErrorResponse>(SArtifactErrorResponse::MSG_NUM);
    // DArtifactInfo belongs to the hero record's messages, so its number is written out here.
    registerMessageClass<DArtifactInfo>(2023001);
    registerMessageClass<DRuneInfo>(DRuneInfo::MSG_NUM);
    addGameNetCallback<SArtifactActivationResponse>(&ArtifactModule::onActivation);
    addGameNetCallback<SArtifactAdvancedResponse>(&ArtifactModule::onAdvanced);
    addGameNetCallback<SArtifactResetResponse>(&ArtifactModule::onReset);
    addGameNetCallback<SArtifactStrengthenResponse>(&ArtifactModule::onStrengthen);
    addGameNetCallback<SArtifactUnsealResponse>(&ArtifactModule::onUnseal);
    addGameNetCallback<SRuneCompoundResponse>(&ArtifactModule::onRuneCompound);
    addGameNetCallback<SRuneDismantleResponse>(&ArtifactModule::onRuneDismantle);
    addGameNetCallback<SRuneInlayResponse>(&ArtifactModule::onRuneInlay);
    addGameNetCallback<SRuneHoleOpenResponse>(&ArtifactModule::onRuneHoleOpen);
    addGameNetCallback<SRuneUpgradeResponse>(&ArtifactModule::onRuneUpgrade);
    addGameNetCallback<SRuneAllCompoundResponse>(&ArtifactModule::onRuneAllCompound);
    addGameNetCallback<SArtifactErrorResponse>(&ArtifactModule::onError);
}

void ArtifactModule::initUICallback() {
    bindGameUI(EVENT_PANEL_ARTIFACT_INPOUR_POWER_CLICK, MessageFn(this, &ArtifactModule::onClickInpourPower));
    bindGameUI(EVENT_PANEL_ARTIFACT_INPOUR_POWER_COMPLETE_CLICK, MessageFn(this, &ArtifactModule::onInpourPowerComplete));
    bindGameUI(EVENT_PANEL_ARTIFACT_HERO_SELECT_ITEM_CLICK, MessageFn(this, &ArtifactModule::onSelectHero));
    bindGameUI(EVENT_PANEL_ARTIFACT_SHOW_DETAIL, MessageFn(this, &ArtifactModule::onShowDetail));
    bindGameUI(EVENT_PANEL_ARTIFACT_DETAIL_ACTIVATION_CLICK, MessageFn(this, &ArtifactModule::onClickActivation));
    bindGameUI(EVENT_PANEL_ARTIFACT_DETAIL_RESET_ATTRIBUTES_CLICK, MessageFn(this, &ArtifactModule::onClickReset));
    bindGameUI(EVENT_PANEL_ARTIFACT_STRENGTHEN_TAB_CLICK, MessageFn(this, &ArtifactModule::onStrengthenTab));
    bindGameUI(EVENT_PANEL_ARTIFACT_STRENGTHEN_BTN_CLICK, MessageFn(this, &ArtifactModule::onClickStrengthen));
    bindGameUI(EVENT_PANEL_ARTIFACT_ADVANCED_TAB_CLICK, MessageFn(this, &ArtifactModule::onAdvancedTab));
    bindGameUI(EVENT_PANEL_ARTIFACT_ADVANCED_BTN_CLICK, MessageFn(this, &ArtifactModule::onClickAdvanced));
    bindGameUI(EVENT_PANEL_ARTIFACT_RUNE_TAB_CLICK, MessageFn(this, &ArtifactModule::onRuneTab));
    bindGameUI(EVENT_PANEL_ARTIFACT_OPEN_RUNE_HOLE_CLICK, MessageFn(this, &ArtifactModule::onClickOpenHole));
    bindGameUI(EVENT_PANEL_ARTIFACT_RUNE_HOLE_CLICK, MessageFn(this, &ArtifactModule::onClickHole));
    bindGameUI(EVENT_PANEL_ARTIFACT_RUNE_INSERT, MessageFn(this, &ArtifactModule::onClickInsert));
    bindGameUI(EVENT_PANEL_ARTIFACT_RUNE_LVUP, MessageFn(this, &ArtifactModule::onClickLvup));
    bindGameUI(EVENT_PANEL_ARTIFACT_RUNE_COMPOUND, MessageFn(this, &ArtifactModule::onClickCompound));
    bindGameUI(EVENT_PANEL_ARTIFACT_RUNE_ALL_COMPOUND, MessageFn(this, &ArtifactModule::onClickAllCompound));
    bindGameUI(EVENT_PANEL_ARTIFACT_TAKE_OFF_RUNE, MessageFn(this, &ArtifactModule::onClickTakeOff));
}

IPanelArtifact* ArtifactModule::panel() const {
    // Replies are applied whether or not the screen is up; the drawing calls make it on first use.
    auto p = UIMain::instance()->getPanel(IPanelArtifact::ID);
    // Null when there is no such panel or it does not implement the interface, so callers test it
    // and still keep the data changes they made. The pointer is borrowed; fetch it again for each
    // use.
    return dynamic_cast<IPanelArtifact*>(p.get());
}

// Returns the artifact in the player's record, not the copy in the view, so changes made through
// it last. A non-null result also means that _tempHeroUiData is set, which the inlay and dismantle
// handlers rely on when they read it afterwards.
std::shared_ptr<Artifact> ArtifactModule::workingArtifact() const {
    auto* u = player();
    if (!u || !_tempHeroUiData) return nullptr;
    return u->readArtifactByHeroId(_tempHeroUiData->dataId);
}

// --- views

RewardUiDataList ArtifactModule::costList(const std::vector<std::shared_ptr<RewardData>>& list) {
    // Rewards without a view are left out, so the list can be empty even when the design names a
    // cost; showUnseal tests for that before taking the first entry.
    RewardUiDataList out;
    for (const auto& r : list)
        if (r)
            if (auto v = r->readUiData()) out.push_back(v);
    return out;
}

std::vector<HeroUiDataPtr> ArtifactModule::heroSelectList(User& u) {
    auto heroes = HeroContainer::instance();
    std::vector<HeroUiDataPtr> out;
    for (const auto& [id, h] : u.allHeroes) {
        if (!h) continue;
        // Only heroes whose design names an artifact are listed; a hero without a design record is
        // passed over too.
        auto d = heroes->readHeroData(h->dataId.value_or(""));
        if (!d || d->artifactId.empty()) continue;
        if (auto v = h->readUiData()) {
            // Worked out only for artifacts not yet activated, from the money the player has now.
            // The list is rebuilt on each showing so that this flag follows the player's money.
            if (v->artifact && !v->artifact->isActivation) v->artifact->isCanActivation = canActivate(*v, u.money());
            out.push_back(v);
        }
    }
    // The rule puts the first ahead at an equal fighting number too; its strict form keeps such heroes in the
    // order they were listed.
    std::stable_sort(out.begin(), out.end(), [](const HeroUiDataPtr& a, const HeroUiDataPtr& b) {
        // Higher level first, then higher fighting number: level 50 with 900 stands before level
        // 50 with 800, and both stand before level 40 with 2000. Both comparisons are strict, as
        // stable_sort requires.
        if (a->level != b->level) return a->level > b->level;
        return a->fighting > b->fighting;
    });
    return out;
}

// Decides the hint in the hero list only; onClickActivation does not ask it and leaves the
// decision to the server. Without a condition the answer is false.
bool ArtifactModule::canActivate(const HeroUiData& hero, double money) {
    const auto& cond = hero.artifact ? hero.artifact->activationCondition : nullptr;
    if (!cond) return false;
    double cost = 0;
    // Only the first money entry counts. Other kinds of cost are not looked at, and a condition
    // without a money entry costs 0 here.
    for (const auto& c : cond->consumeList)
        if (c && c->type == Constant::ITEM_TYPE_CURRENCY_MONEY) {
            cost = c->designAmount;
            break;
        }
    // The condition's strengthen level is turned into a quality before the comparison, because the
    // hero view is compared by quality. Meeting a bound exactly is enough: with star 3 needed and
    // a cost of 5000, a hero of star 3 passes at 5000 money and fails at 4999.
    return hero.quality >= HeroContainer::instance()->readQuality(cond->strengthenLevel) && hero.star >= cond->starLevel &&
           money >= cost;
}

double ArtifactModule::unsealProgress(const User& u) {
    const auto* unseal = tables()->unseal();
    // The cast keeps the fraction: 30 of 120 gives 0.25, where integer division would give 0.
    // Without an unseal record, or with needExp at 0 or below, the result is 1, so showPanel goes
    // to the hero list. The value is not capped and passes 1 when the experience exceeds the need.
    return unseal && unseal->needExp > 0 ? double(u.unsealExp) / unseal->needExp : 1.0;
}

// Gives exactly one entry per hole in hole order, so an entry's index is the position that events
// and requests use. An entry is either a rune view or an open-state view.
RuneHoleList ArtifactModule::runeHoleList(User& u, const Artifact& artifact) {
    auto table = tables();
    auto design = table->readArtifactData(artifact.dataId);
    auto items = ItemContainer::instance();
    const int32_t parma = table->runeParma();
    RuneHoleList out;
    for (size_t i = 0; i < artifact.runeHoleList.size(); ++i) {
        const int32_t state = artifact.runeHoleList[i];
        auto open = std::make_shared<ArtifactRuneOpenUiData>();
        if (state == ArtifactRuneHoleData::OPEN) {
            // The rune list may be absent or shorter than the hole list; a position beyond its end
            // counts as an empty hole.
            const std::string rid = artifact.runeList && i < artifact.runeList->size() ? (*artifact.runeList)[i] : "";
            auto rune = rid.empty() ? nullptr : items->readItemRuneData(rid);
            if (rune) {
                auto v = rune->readRuneUiData();
                // The inlaid rune counts as one of the runes needed, so the bag must hold one
                // fewer: with runeParma 5, four in the bag are enough. The bag list's compound
                // hint asks for the full five.
                v->isCanLvup = u.allRunes().getAmount(rid) >= parma - 1 && hasNext(*rune);
                out.push_back(v);
                continue;
            }
            // Reached by an open hole with no rune id and by one whose id has no rune record; both
            // are drawn as ready for a rune.
            open->runeHoleState = ArtifactRuneOpenUiData::CAN_INSERTED;
        } else if (state == ArtifactRuneHoleData::CANOPEN) {
            open->runeHoleState = ArtifactRuneOpenUiData::NOT_OPEN;
            open->needCash = table->runeHoleOpenCash();
        } else {
            // Any state other than OPEN or CANOPEN ends here, with the design's text for the hole
            // if there is one.
            open->runeHoleState = ArtifactRuneOpenUiData::NOT_REACH;
            auto hole = design ? design->readHole(static_cast<int32_t>(i)) : nullptr;
            if (hole) open->description = hole->description;
        }
        out.push_back(open);
    }
    return out;
}

std::vector<ArtifactRuneUiDataPtr> ArtifactModule::runeBagList(User& u, const Artifact& artifact, int32_t h) {
    auto table = tables();
    auto design = table->readArtifactData(artifact.dataId);
    auto hole = design ? design->readHole(h) : nullptr;
    // Without a design for the hole the common type is used, and that type takes every rune.
    auto fit = u.getRuneByType(hole ? hole->type : ArtifactRuneHoleData::RUNEHOLE_CONMMON);
    auto items = ItemContainer::instance();
    std::shared_ptr<ItemRuneData> inlaid;
    // The sign is tested before the cast, because a negative position would turn into a huge
    // size_t. An empty id means an empty hole and leaves inlaid null.
    if (artifact.runeList && h >= 0 && static_cast<size_t>(h) < artifact.runeList->size() &&
        !(*artifact.runeList)[static_cast<size_t>(h)].empty())
        inlaid = items->readItemRuneData((*artifact.runeList)[static_cast<size_t>(h)]);
    const int32_t parma = table->runeParma();
    std::vector<std::pair<int32_t, ArtifactRuneUiDataPtr>> rows;
    // When no rune fits, the loop runs over an empty temporary instead of a null store.
    for (const auto& [rid, count] : fit ? fit->materials() : Materials::Counts{}) {
        if (count == 0) continue;
        auto rune = items->readItemRuneData(rid);
        if (!rune) continue;
        auto v = rune->readRuneUiData();
        v->curAmount = count;
        v->designAmount = count;
        // Gives the row the attributes of the rune now in the hole, so the two can be compared;
        // with an empty hole the field keeps its default.
        if (inlaid) v->insertAttributes = inlaid->runeAttributes;
        // Compounding uses bag runes alone, so the full runeParma is needed: with 5, a count of 5
        // passes and 4 does not. A top-level rune never qualifies.
        v->isCanCompare = count >= parma && hasNext(*rune);
        rows.emplace_back(rune->level, v);
    }
    // Higher rune level first, then by id in locale order. The level travels beside the view in
    // the pair so that the comparison needs no second lookup.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return LocaleText::compare(a.second->rewardDataID, b.second->rewardDataID) < 0;
    });
    std::vector<ArtifactRuneUiDataPtr> out;
    for (auto& r : rows) out.push_back(std::move(r.second));
    return out;
}

// --- entry and hero list

void ArtifactModule::showPanel() {
    auto* u = player();
    if (!u) return;
    const auto* unseal = tables()->unseal();
    // Without an unseal record the bound is 0, so a missing table does not lock the screen.
    const int32_t level = unseal ? unseal->level : 0;
    if (u->level < level) {
        refuse(StringTableManager::replaceString2(text("ARTIFACT_NO_OPEN"), "{level}", std::to_string(level)));
        return;
    }
    // The panel is shown first because the two views below draw into it.
    UIMain::instance()->showPanel(IPanelArtifact::ID, true);
    // The feature opens on its unseal view until the player has charged it full; the view's charge button
    // asks for the unseal, and its full bar leads on to the hero list. The tutorial's artifact lesson points at
    // the list's first hero and its activation, so under the tutorial's shield the list shows at once.
    if (unsealProgress(*u) < 1 && !UIMain::instance()->guideMode()) showUnseal();
    else showHeroList();
}

void ArtifactModule::showHeroList() {
    auto* u = player();
    if (!u) return;
    if (auto* p = panel()) p->showHeroSelectList(heroSelectList(*u));
}

void ArtifactModule::onInpourPowerComplete(const MessagePtr&) { showHeroList(); }

void ArtifactModule::onSelectHero(const MessagePtr& msg) {
    auto e = as<ArtifactDevelopEvent>(msg);
    if (!e || !e->hero || !e->hero->artifact) return;
    // Stored before the branch because both views, and the requests made from them, work on this
    // hero.
    _tempHeroUiData = e->hero;
    auto* u = player();
    if (!u) return;
    if (!_tempHeroUiData->artifact->isActivation) {
        // The activation view checks the money alone of the costs.
        auto money = std::make_shared<RewardData>();
        money->type = Constant::ITEM_TYPE_CURRENCY_MONEY;
        // Money is a double while reward amounts are int32_t. The cap of 2,000,000,000 lies below
        // the int32_t limit of 2,147,483,647, so 3,000,000,000 becomes 2,000,000,000 instead of an
        // out-of-range conversion. Equal minimum and maximum make the amount fixed.
        money->amountMin = money->amountMax = static_cast<int32_t>(std::min<double>(u->money(), 2'000'000'000));
        if (auto* p = panel()) {
            p->setItemNum(costList({money}));
            p->showArtifact(_tempHeroUiData);
        }
        return;
    }
    showDetail();
}

void ArtifactModule::onShowDetail(const MessagePtr& msg) {
    // An event without a hero keeps the current one, so the detail can be shown again after other
    // views.
    if (auto e = as<ArtifactDevelopEvent>(msg); e && e->hero) _tempHeroUiData = e->hero;
    showDetail();
}

// Sets the re-roll costs in the top bar when the design is known. The artifact is drawn either
// way, from the view as it stands, so callers must bring the view up to date first.
void ArtifactModule::showDetail() {
    if (!_tempHeroUiData) return;
    auto* p = panel();
    if (!p) return;
    if (auto d = tables()->readArtifactData(artifactIdOf(_tempHeroUiData))) p->setItemNum(costList(d->attributeResetList));
    p->showArtifact(_tempHeroUiData);
}

// --- unseal

void ArtifactModule::onClickInpourPower(const MessagePtr&) { send(std::make_shared<CArtifactUnsealRequest>(), SArtifactUnsealResponse::MSG_NUM); }

void ArtifactModule::onUnseal(const std::shared_ptr<SArtifactUnsealResponse>& msg) {
    auto* u = player();
    if (!u) return;
    if (msg->consume) u->consume(*msg->consume, "ARTIFACT_UNSEAL");
    // The reply holds the total after the charge, so it replaces the old value. Adding it would
    // count the earlier experience twice.
    u->unsealExp = msg->totalExp;
    // Stays on the unseal view even when the bar is now full; the move to the hero list waits for
    // the panel's complete event.
    showUnseal();
}

void ArtifactModule::showUnseal() {
    auto* u = player();
    const auto* unseal = tables()->unseal();
    if (!u || !unseal) return;
    // The item may be missing, or its view may be; in both cases the panel gets an empty list and
    // a null item.
    auto items = unseal->unsealItem ? costList({unseal->unsealItem}) : RewardUiDataList{};
    if (auto* p = panel()) {
        p->setItemNum(items);
        p->showArtifactOpen(unsealProgress(*u), items.empty() ? nullptr : items.front());
    }
}

// --- activation and re-roll

void ArtifactModule::onClickActivation(const MessagePtr& msg) {
    // Sends without a check of its own, as the server decides on level, star and cost and answers
    // a refusal with an error code that onError shows.
    auto e = as<ArtifactDevelopEvent>(msg);
    if (!e || !e->hero) return;
    auto r = std::make_shared<CArtifactActivationRequest>();
    r->heroId = e->hero->dataId;
    send(r, SArtifactActivationResponse::MSG_NUM);
}

void ArtifactModule::onActivation(const std::shared_ptr<SArtifactActivationResponse>& msg) {
    auto* u = player();
    if (!u || !msg->artifact) return;
    // The reply names no hero, so the hero is found through the new artifact's design record.
    // Without one nothing is applied, the cost included.
    auto hero = heroOfArtifact(*u, msg->artifact->dataId);
    if (!hero) return;
    hero->artifact = ArtifactManager::instance().createArtifact(*msg->artifact);
    // Must follow the assignment above, so that the hero's attributes are rebuilt from the new
    // artifact.
    hero->rebuildAttributes(u);
    if (msg->advancedConsumeList) u->consumeList(*msg->advancedConsumeList, "ARTIFACT_ACTIVATION");
    // The view in work was made before the activation. Unless its artifact part is read anew,
    // showDetail would draw it as not activated. If the player has moved on to another hero
    // meanwhile, that hero's view is left alone.
    if (_tempHeroUiData && _tempHeroUiData->dataId == hero->dataId.value_or("") && hero->artifact &&
        Artifact::tables)
        _tempHeroUiData->artifact = Artifact::tables->readArtifactUiData(*hero->artifact);
    showDetail();
}

void ArtifactModule::onClickReset(const MessagePtr& msg) {
    auto e = as<ArtifactDevelopEvent>(msg);
    if (!e || !e->hero) return;
    // Kept so that later views and requests stay with the hero whose artifact is re-rolled.
    _tempHeroUiData = e->hero;
    auto r = std::make_shared<CArtifactResetRequest>();
    r->artifactId = artifactIdOf(e->hero);
    send(r, SArtifactResetResponse::MSG_NUM);
}

void ArtifactModule::onReset(const std::shared_ptr<SArtifactResetResponse>& msg) {
    auto* u = player();
    if (!u) return;
    auto design = tables()->readArtifactData(msg->artifactId);
    // The design is needed twice: its heroId finds the hero, and its reset costs fill the top bar
    // again below.
    auto hero = design ? u->readHeroByDataId(design->heroId) : nullptr;
    if (!hero || !hero->artifact) return;
    // A reply without rolls keeps the old ones: an artifact never stands without its attributes.
    if (!msg->attributeValues) {
        Utility::debug(this, "artifact re-roll reply without attributes: the rolls stay");
        return;
    }
    // Null entries are dropped and the new list replaces the old one whole, so the number of rolls
    // is whatever the reply holds.
    std::vector<Artifact::Roll> rolls;
    for (const auto& r : *msg->attributeValues)
        if (r) rolls.push_back({r->type, r->value});
    hero->artifact->initialAttributes = std::move(rolls);
    hero->rebuildAttributes(u);
    if (msg->resetConsumeList) u->consumeList(*msg->resetConsumeList, "ARTIFACT_RESET_ATTRIBUTE");
    if (auto* p = panel()) {
        p->setItemNum(costList(design->attributeResetList));
        // Only the attribute lines are redrawn, not the whole artifact view.
        p->refreshAttributes(rollViews(hero->artifact->initialAttributes));
    }
}

// --- strengthen

void ArtifactModule::onStrengthenTab(const MessagePtr& msg) {
    auto e = as<ArtifactDevelopEvent>(msg);
    // A tab event without a hero stays with the one already in work.
    if (e && e->hero) _tempHeroUiData = e->hero;
    showStrengthenView();
}

void ArtifactModule::showStrengthenView() {
    if (!_tempHeroUiData || !_tempHeroUiData->artifact) return;
    auto table = tables();
    auto design = table->readArtifactData(artifactIdOf(_tempHeroUiData));
    auto* p = panel();
    if (!design || !p) return;
    // The level comes from the view, not from the hero record, so onStrengthen must write the new
    // level into the view before it calls this.
    const int32_t level = _tempHeroUiData->artifact->strengthenLevel;
    auto row = table->readStrengthen(level);
    // The rows are shared by all artifacts while the cap is the artifact's own, so a row can exist
    // for a level at the cap: with a cap of 10, level 10 shows the maximum even if row "10" is
    // there. A missing row below the cap also shows the maximum, but is logged.
    if (level >= design->strengthenMaxLevel || !row) {
        if (!row && level < design->strengthenMaxLevel) Utility::debug(this, "no strengthen row " + std::to_string(level));
        p->isStrengthenMax(true);
        p->showArtifactStrengthen(_tempHeroUiData, nullptr);
        return;
    }
    auto costs = costList(row->consumeList);
    p->setItemNum(costs);
    auto data = std::make_shared<ArtifactStrengthenUiData>();
    data->isProtect = _tempIsProtect;
    // Cost and chance come from the present level's row, the preview from the next one: at level
    // 4, row "4" gives the cost and row "5" the bonus. Without a next row the preview is 0.
    data->nextAddPercent = table->addPercentOf(level + 1);
    data->nextStrengthenLevel = level + 1;
    data->consumeList = costs;
    // A row with a protection amount offers it: that many of the common protection item keep a failure from
    // lowering the level.
    data->isWillFail = row->protectLevelamount != 0;
    const auto* common = table->artifactCommonData.get();
    if (data->isWillFail && common && !common->protectLevelId.empty()) {
        // A reward record is built by hand because costList makes views from such records. The
        // equal minimum and maximum fix the amount at the row's protection number.
        auto protect = std::make_shared<RewardData>();
        protect->type = Constant::ITEM_TYPE_ITEM_NORMAL;
        protect->rewardDataID = common->protectLevelId;
        protect->amountMin = protect->amountMax = row->protectLevelamount;
        data->protectConsumeList = costList({protect});
        // Counted from the bag: the top bar carries only the normal costs.
        if (auto* u = player())
            for (auto& v : data->protectConsumeList) v->curAmount = u->readMaterials(protect->type).getAmount(protect->rewardDataID);
    }
    // Clears the maximum state that an artifact at its cap may have left on the panel.
    p->isStrengthenMax(false);
    p->showArtifactStrengthen(_tempHeroUiData, data);
}

void ArtifactModule::onClickStrengthen(const MessagePtr& msg) {
    auto e = as<ArtifactStrengthenEvent>(msg);
    if (!e || !e->hero) return;
    // Remembered because the view is built anew after the reply; otherwise the player's choice of
    // protection would be lost after each attempt.
    _tempIsProtect = e->isProtect;
    _tempHeroUiData = e->hero;
    auto r = std::make_shared<CArtifactStrengthenRequest>();
    r->artifactId = artifactIdOf(e->hero);
    r->isUseProtect = e->isProtect;
    send(r, SArtifactStrengthenResponse::MSG_NUM);
}

void ArtifactModule::onStrengthen(const std::shared_ptr<SArtifactStrengthenResponse>& msg) {
    auto* u = player();
    if (!u) return;
    auto hero = heroOfArtifact(*u, msg->artifactId);
    if (!hero || !hero->artifact) return;
    // Assigned on success and on failure alike, since the reply holds the level after the attempt
    // in both cases. The bonus depends on it, so the rebuild comes next.
    hero->artifact->strengthenLevel = msg->strengthenLevel;
    hero->rebuildAttributes(u);
    auto row = tables()->readStrengthen(msg->strengthenLevel);
    // The reply may arrive after the player has chosen another hero. The hero record is still
    // changed then, but the view and the strengthen page are left alone.
    const bool shown = _tempHeroUiData && _tempHeroUiData->artifact && _tempHeroUiData->dataId == hero->dataId.value_or("");
    if (shown) {
        // Level, bonus and chance are changed together, so the view does not pair the new level
        // with the old row's numbers. Without a row both numbers become 0.
        auto& view = *_tempHeroUiData->artifact;
        view.strengthenLevel = msg->strengthenLevel;
        view.addPercent = row ? row->addPercent : 0;
        view.strengthenSuccessPct = row ? row->successRatio : 0;
    }
    if (auto* p = panel()) p->showStrengthenResult(msg->isSuccess);
    // The items are taken before the page is drawn, because showStrengthenView counts the
    // protection items from the bag.
    if (msg->consumeList) u->consumeList(*msg->consumeList, "ARTIFACT_STRENGTHEN");
    if (shown) showStrengthenView();
}

// --- advance

void ArtifactModule::onAdvancedTab(const MessagePtr& msg) {
    auto e = as<ArtifactDevelopEvent>(msg);
    showAdvancedView(e && e->hero ? e->hero : _tempHeroUiData);
}

void ArtifactModule::showAdvancedView(const HeroUiDataPtr& hero) {
    if (!hero) return;
    // Makes the given hero the one in work. onAdvanced relies on this to swap its outdated view
    // for a new one.
    _tempHeroUiData = hero;
    auto table = tables();
    auto design = table->readArtifactData(artifactIdOf(hero));
    auto* p = panel();
    if (!design || !p) return;
    const auto& next = design->advancedData;
    // The top advance level has no next step; the panel gets the maximum state and a null record.
    if (!next) {
        p->isAdvancedMax(true);
        p->showArtifactAdvanced(hero, nullptr);
        return;
    }
    auto costs = costList(next->advancedConsumeList);
    p->setItemNum(costs);
    auto data = std::make_shared<ArtifactAdvancedUiData>();
    // The level after the step: an artifact at 2 shows 3. Without an artifact view the design's
    // own level is the base.
    data->advancedLevel = (hero->artifact ? hero->artifact->advancedLevel : design->advancedLevel) + 1;
    data->description = next->description;
    data->strengthNeedLevel = next->strengthNeedLevel;
    data->heroStrengthNeedLevel = next->heroStrengthNeedLevel;
    data->heroStarNeedLevel = next->heroStarNeedLevel;
    // The step's id names the record the artifact becomes, so the icon shown is the next one. If
    // that record is missing, the image field keeps its default.
    if (auto after = table->readArtifactData(next->id)) data->res = after->iconId;
    data->consumeList = costs;
    p->isAdvancedMax(false);
    p->showArtifactAdvanced(hero, data);
}

void ArtifactModule::onClickAdvanced(const MessagePtr& msg) {
    auto e = as<ArtifactDevelopEvent>(msg);
    auto* u = player();
    if (!e || !e->hero || !u) return;
    // The conditions are checked on the hero in the player's record, as the event's view may be
    // older than the last change.
    auto hero = u->readHero(e->hero->id);
    if (!hero || !hero->artifact) return;
    auto design = tables()->readArtifactData(hero->artifact->dataId);
    if (!design || !design->advancedData) return;
    const auto& next = *design->advancedData;
    // The order decides which refusal shows when several conditions fail: the artifact's level,
    // then the hero's strengthen level, then the star. Reaching the needed level exactly is
    // enough. The costs are not checked here; the server answers those with its own code.
    if (hero->artifact->strengthenLevel < next.strengthNeedLevel) return refuse(text("ARTIFACT_ARTIFACT_NO_STRENGTHENLEVEL"));
    if (hero->strengthen < next.heroStrengthNeedLevel) return refuse(text("ARTIFACT_HERO_NO_STRENGTHENLEVEL"));
    if (hero->star < next.heroStarNeedLevel) return refuse(text("ARTIFACT_HERO_STAR_NO_LEVEL"));
    auto r = std::make_shared<CArtifactAdvancedRequest>();
    r->artifactId = artifactIdOf(e->hero);
    send(r, SArtifactAdvancedResponse::MSG_NUM);
}

void ArtifactModule::onAdvanced(const std::shared_ptr<SArtifactAdvancedResponse>& msg) {
    auto* u = player();
    if (!u) return;
    // Costs and granted runes are booked before the returns below, so they count even when the
    // reply has no artifact or its hero is not found.
    if (msg->consumeRewards) u->consumeList(*msg->consumeRewards, "ARTIFACT_ADVANCED");
    // The runes an advance hands out join the bag, as the runes an inlay gives back do.
    grantAll(*u, msg->addrunes, "ARTIFACT_ADVANCED");
    if (!msg->artifact) return;
    // The id is already the new one, and its design record names the same hero as before.
    auto hero = heroOfArtifact(*u, msg->artifact->dataId);
    if (!hero) return;
    hero->artifact = ArtifactManager::instance().createArtifact(*msg->artifact);
    if (msg->leadSkillInfo) {
        // A hero without a leader skill gets an empty one first, which the reply then fills. An
        // existing skill object is kept and filled in place.
        if (!hero->leaderSkill) hero->leaderSkill = std::make_shared<Skill>();
        hero->leaderSkill->initByMsg(*msg->leadSkillInfo);
    }
    hero->rebuildAttributes(u);
    // A fresh view is needed because the artifact's id has changed: requests take the id from the
    // view, and the old one would still send the former id.
    auto view = hero->readUiData();
    if (!view) return;
    showAdvancedView(view);
    // Called after the page is drawn, with the level taken from the new view.
    if (auto* p = panel(); p && view->artifact) p->showAdvancedSuccess(view->artifact->advancedLevel);
}

// --- runes

void ArtifactModule::redrawRunes(int32_t hole) {
    // Draws the holes and the bag list together from the player's record, so handlers must finish
    // their changes before calling it. Nothing is drawn without a user, an artifact for the hero
    // in work, or the panel.
    auto* u = player();
    auto artifact = workingArtifact();
    auto* p = panel();
    if (!u || !artifact || !p) return;
    p->showArtifactRuneDevelop(_tempHeroUiData, runeHoleList(*u, *artifact), hole);
    p->showRuneDevelopList(runeBagList(*u, *artifact, hole));
}

void ArtifactModule::onRuneTab(const MessagePtr& msg) {
    auto e = as<ArtifactDevelopEvent>(msg);
    if (e && e->hero) _tempHeroUiData = e->hero;
    // Goes back to the first hole, as the index may come from another hero's artifact.
    _tempRuneIndex = 0;
    redrawRunes(0);
}

void ArtifactModule::onClickHole(const MessagePtr& msg) {
    auto e = as<ArtifactOpenRuneHoleEvent>(msg);
    if (!e) return;
    if (e->hero) _tempHeroUiData = e->hero;
    // Kept for more than this drawing: the level-up and all-compound requests send it as their
    // position. It is not checked here, and runeBagList treats a position outside the holes as a
    // common hole without a rune.
    _tempRuneIndex = e->holeIndex;
    redrawRunes(_tempRuneIndex);
}

void ArtifactModule::onClickOpenHole(const MessagePtr& msg) {
    auto e = as<ArtifactOpenRuneHoleEvent>(msg);
    auto* u = player();
    if (!e || !e->hero || !u) return;
    auto artifact = u->readArtifactByHeroId(e->hero->dataId);
    // The index comes from the event and is checked before it is used on the list.
    if (!artifact || e->holeIndex < 0 || static_cast<size_t>(e->holeIndex) >= artifact->runeHoleList.size()) return;
    const int32_t state = artifact->runeHoleList[static_cast<size_t>(e->holeIndex)];
    // An open hole and one not yet reachable get different texts, so OPEN is tested first; after
    // the next line only CANOPEN remains.
    if (state == ArtifactRuneHoleData::OPEN) return refuse(text("ARTIFACT_RUNEHOLE_OPEN_ALREADY"));
    if (state != ArtifactRuneHoleData::CANOPEN) return refuse(text("ARTIFACT_RUNEHOLE_CLOSE"));
    // Cash equal to the price is enough. The price is only compared here and is taken in
    // onRuneHoleOpen once the server has agreed.
    if (u->cash() < tables()->runeHoleOpenCash()) return refuse(text("ARTIFACT_RUNEHOLE_NO_CASH"));
    auto r = std::make_shared<CRuneHoleOpenRequest>();
    r->artifactId = artifactIdOf(e->hero);
    r->uiPos = e->holeIndex;
    send(r, SRuneHoleOpenResponse::MSG_NUM);
}

void ArtifactModule::onRuneHoleOpen(const std::shared_ptr<SRuneHoleOpenResponse>& msg) {
    auto* u = player();
    if (!u) return;
    auto hero = heroOfArtifact(*u, msg->artifactId);
    if (!hero || !hero->artifact) return;
    auto& holes = hero->artifact->runeHoleList;
    if (msg->uiPos < 0 || static_cast<size_t>(msg->uiPos) >= holes.size()) return;
    // Only the state changes. The hole holds no rune yet, so the hero's attributes stay as they
    // are and one hole is redrawn instead of the page.
    holes[static_cast<size_t>(msg->uiPos)] = ArtifactRuneHoleData::OPEN;
    auto open = std::make_shared<ArtifactRuneOpenUiData>();
    open->runeHoleState = ArtifactRuneOpenUiData::CAN_INSERTED;
    if (auto* p = panel()) p->refreshRunHole(open, msg->uiPos);
    // The reply carries no cash: the design price is taken here (never below 0).
    u->changeCash(-int64_t{tables()->runeHoleOpenCash()}, "ARTIFACT_USE");
}

void ArtifactModule::onClickInsert(const MessagePtr& msg) {
    auto e = as<ArtifactRuneEvent>(msg);
    // Hole type, hole state and one rune per attribute kind are the server's to refuse.
    if (!e || !e->runeData || !workingArtifact()) return;
    auto r = std::make_shared<CRuneInlayRequest>();
    r->artifactId = artifactIdOf(_tempHeroUiData);
    r->pos = e->holeIndex;
    r->runeId = e->runeData->rewardDataID;
    send(r, SRuneInlayResponse::MSG_NUM);
}

void ArtifactModule::onRuneInlay(const std::shared_ptr<SRuneInlayResponse>& msg) {
    auto* u = player();
    if (!u) return;
    auto artifact = workingArtifact();
    // A hole the artifact does not have takes no rune (the list never grows past the holes).
    if (!artifact || msg->pos < 0 || static_cast<size_t>(msg->pos) >= artifact->runeHoleList.size() || !msg->runedata) {
        Utility::debug(this, "rune inlay reply for hole " + std::to_string(msg->pos) + " dropped");
        return;
    }
    // Runes leave and enter the bag before redrawRunes, which lists the bag's counts.
    u->consume(*msg->runedata, "ARTIFACT_RUNE_INLAY");
    grantAll(*u, msg->addRuneData, "ARTIFACT_RUNE_INLAY");
    if (!artifact->runeList) artifact->runeList.emplace();
    auto& list = *artifact->runeList;
    // The list grows only as far as needed: with one entry and position 3 it becomes four long,
    // and entries 1 and 2 are empty ids, which are read as empty holes.
    if (list.size() <= static_cast<size_t>(msg->pos)) list.resize(static_cast<size_t>(msg->pos) + 1);
    list[static_cast<size_t>(msg->pos)] = msg->runedata->rewardDataID;
    // The hero is looked up from the view in work, which is set because workingArtifact returned
    // an artifact above.
    if (auto hero = u->readHeroByDataId(_tempHeroUiData->dataId)) hero->rebuildAttributes(u);
    redrawRunes(msg->pos);
}

void ArtifactModule::onClickTakeOff(const MessagePtr& msg) {
    auto e = as<ArtifactRuneEvent>(msg);
    if (!e || !_tempHeroUiData) return;
    auto r = std::make_shared<CRuneDismantleRequest>();
    r->artifactId = artifactIdOf(_tempHeroUiData);
    r->pos = e->holeIndex;
    send(r, SRuneDismantleResponse::MSG_NUM);
}

void ArtifactModule::onRuneDismantle(const std::shared_ptr<SRuneDismantleResponse>& msg) {
    auto* u = player();
    if (!u) return;
    // Comes before the check for an artifact, so the returned runes reach the bag even if no hero
    // is in work any more.
    grantAll(*u, msg->runedata, "ARTIFACT_RUNE_DISMANTLE");
    auto artifact = workingArtifact();
    if (!artifact) return;
    // The id is cleared, not erased from the list: erasing would move later runes one hole
    // forward.
    if (artifact->runeList && msg->pos >= 0 && static_cast<size_t>(msg->pos) < artifact->runeList->size())
        (*artifact->runeList)[static_cast<size_t>(msg->pos)].clear();
    if (auto hero = u->readHeroByDataId(_tempHeroUiData->dataId)) hero->rebuildAttributes(u);
    redrawRunes(msg->pos);
}

void ArtifactModule::onClickLvup(const MessagePtr& msg) {
    auto e = as<ArtifactRuneEvent>(msg);
    if (!e || !e->runeData || !_tempHeroUiData) return;
    auto r = std::make_shared<CRuneUpgradeRequest>();
    r->artifactId = artifactIdOf(_tempHeroUiData);
    r->runeId = e->runeData->rewardDataID;
    // The position is the hole chosen last by a tab or hole click, not one carried by this event.
    r->uiPos = _tempRuneIndex;
    send(r, SRuneUpgradeResponse::MSG_NUM);
}

void ArtifactModule::onRuneUpgrade(const std::shared_ptr<SRuneUpgradeResponse>& msg) {
    auto* u = player();
    if (!u) return;
    // Taken before the hero is looked up, so the bag follows the reply even when the hole cannot
    // be changed.
    if (msg->removeRune) u->consume(*msg->removeRune, "ARTIFACT_RUNE_UPGRADE");
    auto hero = heroOfArtifact(*u, msg->artifactId);
    auto rune = ItemContainer::instance()->readItemRuneData(msg->runeId);
    // Each condition guards the write below: the rune needs a next level, and the position must
    // lie inside the list. The list is not extended here, since an upgrade needs a rune already in
    // the hole.
    if (hero && hero->artifact && rune && hasNext(*rune) && hero->artifact->runeList && msg->uiPos >= 0 &&
        static_cast<size_t>(msg->uiPos) < hero->artifact->runeList->size()) {
        (*hero->artifact->runeList)[static_cast<size_t>(msg->uiPos)] = rune->nextRuneId;
        hero->rebuildAttributes(u);
    }
    // Runs even when no hole changed, as the bag counts may have. It draws the hero in work and
    // the chosen hole, which need not be those of the reply.
    redrawRunes(_tempRuneIndex);
}

void ArtifactModule::onClickCompound(const MessagePtr& msg) {
    auto e = as<ArtifactRuneCompoundEvent>(msg);
    if (!e || !e->rune) return;
    // The count is the one stored in the row when the bag list was drawn: with runeParma 5, a row
    // of 4 is refused without a request.
    if (e->rune->curAmount < tables()->runeParma()) return refuse(text("ARTIFACT_RUNE_NO_ENOUGH"));
    auto r = std::make_shared<CRuneCompoundRequest>();
    r->runeId = e->rune->rewardDataID;
    send(r, SRuneCompoundResponse::MSG_NUM);
}

void ArtifactModule::onRuneCompound(const std::shared_ptr<SRuneCompoundResponse>& msg) {
    auto* u = player();
    if (!u) return;
    // The used runes go out and the compounded ones come in before the redraw. Inlaid runes are
    // not touched, so no attributes are rebuilt.
    if (msg->consumeRune) u->consume(*msg->consumeRune, "ARTIFACT_RUNE_COMPOUND");
    grantAll(*u, msg->addRune, "ARTIFACT_RUNE_COMPOUND");
    redrawRunes(_tempRuneIndex);
}

void ArtifactModule::onClickAllCompound(const MessagePtr&) {
    if (!_tempHeroUiData) return;
    auto r = std::make_shared<CRuneAllCompoundRequest>();
    // Sends the chosen hole along with the artifact; the reply brings neither back, only the rune
    // store.
    r->pos = _tempRuneIndex;
    r->artifactId = artifactIdOf(_tempHeroUiData);
    send(r, SRuneAllCompoundResponse::MSG_NUM);
}

void ArtifactModule::onRuneAllCompound(const std::shared_ptr<SRuneAllCompoundResponse>& msg) {
    auto* u = player();
    if (!u) return;
    // The reply holds final counts, not changes, so a new store is built and put in place of the
    // old one. Entries of 0 or less are left out: 5 of one rune and 0 of another leave only the
    // first. An absent map gives an empty store.
    Materials::Counts store;
    for (const auto& [id, n] : msg->allRunes.value_or(std::map<std::string, int32_t>{}))
        if (n > 0) store[id] = n;
    u->allRunes().setMaterials(std::move(store));
    redrawRunes(_tempRuneIndex);
}

// --- error reply

void ArtifactModule::onError(const std::shared_ptr<SArtifactErrorResponse>& msg) {
    const char* key = SArtifactErrorResponse::textKey(msg->code);
    // A code outside the table is only logged; the player sees no message for it.
    if (!key) {
        Utility::debug(this, "神器系统错误码返回异常:  " + std::to_string(msg->code));
        return;
    }
    refuse(text(key));
}

}  // namespace vt
