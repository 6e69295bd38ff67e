/*
 * Runs the favour screen: it builds the hero and gift lists and turns a press on a gift into a
 * chain of requests. The press sends one at once and a timer repeats it with growing amounts,
 * until the release, a hero at top level, a lost link or a refused reply ends the hold.
 * favourMsgData is both the request being sent and the sign that a hold is on, so code that may
 * have ended the hold tests it before arming another timer. Sending changes nothing in the
 * player's record; the reply writes the new favour and gift count there, then refreshes the screen
 * if it is open.
 */
#include "features/hero/favour/HeroFavourModule.h"

#include <algorithm>

#include "app/base/LocaleText.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/net/TCPLink.h"
#include "features/hero/astrolabe/AstrolabeModule.h"
#include "features/hero/favour/IPanelHeroFavour.h"
#include "frame/ConfirmModule.h"
#include "model/hero/Hero.h"
#include "model/hero/HeroManager.h"
#include "model/items/ItemManager.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "widgets/cards/HeroLvupUiData.h"

namespace vt {

namespace {

// Null when the manager holds no user; the callers test for it.
User* player() { return UserManager::instance().user.get(); }

template <class T>
std::shared_ptr<T> as(const MessagePtr& msg) {
    return std::dynamic_pointer_cast<T>(msg);
}

int32_t ownedGifts(User& u, const std::string& giftId) {
    return u.readMaterials(HeroFavourModule::ITEM_TYPE_ITEM_FAVOUR_POINT).getAmount(giftId);
}

RewardUiDataPtr giftView(const std::string& giftId, int32_t count) {
    return ItemManager::instance().readRewardUiData(HeroFavourModule::ITEM_TYPE_ITEM_FAVOUR_POINT, giftId, count, count);
}

// A view of another type counts as 0 points and so sorts to the front of the gift list.
int32_t pointsOf(const RewardUiDataPtr& gift) {
    auto v = std::dynamic_pointer_cast<HeroLvupUiData>(gift);
    return v ? v->exp : 0;
}

}  // namespace

// Each row is the last send it covers and the gifts per send. The rows must rise, as
// itemAmountOf() takes the first that reaches the count. A hold of 50 sends asks for 10 + 50 + 200
// + 200 = 460 gifts.
HeroFavourModule::HeroFavourModule() { tiers_ = {{10, 1}, {20, 5}, {40, 10}, {50, 20}}; }

void HeroFavourModule::initDesignData() { Utility::registerClassAlias<HeroFavourData>("vt.hero.HeroFavourData"); }

void HeroFavourModule::initNetwork() {
    registerMessageClass<CFavourSoldiersDevelopRequest>(CFavourSoldiersDevelopRequest::MSG_NUM);
    registerMessageClass<SFavourSoldiersDevelopResponse>(SFavourSoldiersDevelopResponse::MSG_NUM);
    addGameNetCallback<SFavourSoldiersDevelopResponse>(&HeroFavourModule::onSchoolSoldiersDevelopResponse);
}

void HeroFavourModule::initUICallback() {
    bindGameUI(EVENT_PANEL_HERO_FAVOUR_ITEM_CLICK, MessageFn(this, &HeroFavourModule::onClickHeroFavourItem));
    bindGameUI(EVENT_PANEL_HERO_FAVOUR_ITEM_GIFT_MOUSE_DOWN_CLICK,
               MessageFn(this, &HeroFavourModule::onMouseDownHeroFavourGiftItem));
    bindGameUI(EVENT_PANEL_HERO_FAVOUR_ITEM_GIFT_MOUSE_UP_CLICK,
               MessageFn(this, &HeroFavourModule::onMouseUpHeroFavourGiftItem));
    bindGameUI(EVENT_PANEL_HERO_FAVOUR_ASTROLABE_TAB_CLICK, MessageFn(this, &HeroFavourModule::onClickAstrolabeTab));
}

IPanelHeroFavour* HeroFavourModule::panel(bool create) const {
    // A reply after the screen closed updates the record and makes no screen.
    if (!create && !UIMain::instance()->hasPanel(IPanelHeroFavour::ID)) return nullptr;
    auto p = UIMain::instance()->getPanel(IPanelHeroFavour::ID);
    return dynamic_cast<IPanelHeroFavour*>(p.get());
}

// --- lists

std::vector<std::shared_ptr<HeroFavourUiData>> HeroFavourModule::getHeroFavourUiList() const {
    // Walks the fragment table rather than the player's heroes, so heroes not owned are listed
    // too, each as a preview hero built from its fragment's level, star and strengthen values.
    std::vector<std::shared_ptr<HeroFavourUiData>> out;
    auto* u = player();
    for (const auto& [heroId, fragment] : HeroContainer::instance()->fragments) {
        if (!fragment) continue;
        HeroPtr hero = u ? u->readHeroByDataId(fragment->id) : nullptr;
        if (!hero)
            hero = HeroManager::instance().createFragmentHero(fragment->id, fragment->id, fragment->heroLevel,
                                                              fragment->heroStar, fragment->heroStrengthen);
        if (auto view = hero ? hero->readHeroFavourUiData() : nullptr) out.push_back(view);
    }
    // A view without a hero compares as an empty id instead of being dereferenced.
    auto idOf = [](const HeroFavourUiData& v) { return v.hero ? v.hero->dataId : std::string(); };
    std::stable_sort(out.begin(), out.end(),
                     [&](const auto& a, const auto& b) { return LocaleText::compare(idOf(*a), idOf(*b)) < 0; });
    return out;
}

std::vector<RewardUiDataPtr> HeroFavourModule::readGiftList() const {
    std::vector<RewardUiDataPtr> out;
    auto* u = player();
    for (const auto& [id, gift] : ItemContainer::instance()->favours) {
        if (!gift) continue;
        // The table key stands in when the gift's own id is empty. Gifts the player has none of
        // stay in the list with count 0, as they all do without a user.
        if (auto view = giftView(gift->id.empty() ? id : gift->id, u ? ownedGifts(*u, gift->id.empty() ? id : gift->id) : 0))
            out.push_back(view);
    }
    // Weakest gift first; the stable sort keeps gifts of equal points in table order.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return pointsOf(a) < pointsOf(b); });
    return out;
}

// sendCount starts at 1: send 10 still gives 1 gift, send 11 gives 5, and send 51, past the last
// row, stays at 20.
int32_t HeroFavourModule::itemAmountOf(int32_t sendCount) const {
    for (const auto& t : tiers_)
        if (t.sendCountMax >= sendCount) return t.itemAmount;
    return tiers_.empty() ? 1 : tiers_.back().itemAmount;
}

void HeroFavourModule::showPanel() {
    UIMain::instance()->showPanel(IPanelHeroFavour::ID, true);
    if (auto* p = panel(true)) p->showFavourList(getHeroFavourUiList());
}

void HeroFavourModule::onClickHeroFavourItem(const MessagePtr&) {
    // Kept as well as shown: the reply handler looks the gift up in gifts_ and writes the new
    // count into that same object.
    gifts_ = readGiftList();
    if (auto* p = panel()) p->initGiftList(gifts_);
}

void HeroFavourModule::onClickAstrolabeTab(const MessagePtr&) { AstrolabeModule::instance()->showPanel(); }

// --- the hold

void HeroFavourModule::onMouseDownHeroFavourGiftItem(const MessagePtr& msg) {
    auto e = as<HeroFavourEvent>(msg);
    auto* u = player();
    if (!e || !e->giftData || !e->heroData || !e->heroData->hero || !u) return;
    // Set before the checks below, and left in place by stopHold(), so a reply that arrives after
    // the release can still find its record here.
    giftUiData_ = e->giftData;
    auto hero = u->readHero(e->heroData->hero->id);
    // A locked card opens its detail too; its preview hero is nobody's to give to.
    if (!hero) return;
    // Ends a hold already running as well, so no timer goes on behind the message.
    if (hero->isFavourLevelMax()) {
        stopHold();
        ConfirmModule::instance()->showPanel(StringTableManager::instance().getValue("HERO_FAVOUR_LEVEL_UP_FAIL"));
        return;
    }
    // A second finger on another gift takes the hold over with its own request; the first chain goes on beside
    // the new one, both sending the new request, until the release ends them all.
    favourMsgData = std::make_shared<CFavourSoldiersDevelopRequest>();
    favourMsgData->heroId = hero->id;
    favourMsgData->itemDataId = e->giftData->rewardDataID;
    favourMsgData->itemAmount = 1;
    // Restarts the count, so a new press begins at the smallest amount again. Chains that run side
    // by side share this counter and climb the tiers faster.
    sendFavourMsgAmount = 0;
    sendFavourMsgNow();
    // With the link down the send has already ended the hold and cleared the request; arming here
    // would leave a timer with nothing to send.
    if (favourMsgData) armRepeat();
}

void HeroFavourModule::armRepeat() {
    // The timer is armed anew after every send, so handles that have fired are swept out here or a
    // long hold would pile them up.
    std::erase_if(repeats_, [](const TimerHandle& h) { return !h.pending(); });
    repeats_.push_back(GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &HeroFavourModule::sendFavourMsg),
                                                                       FAVOUR_MSG_FIRST_DELAY, true));
}

void HeroFavourModule::sendFavourMsgNow() {
    if (!favourMsgData) return;
    auto& link = TCPLink::shared();
    // Offline, the press's one gift waits in the link's queue and brings the connection back; repeating it there
    // would give every queued gift after the reconnection, long after the player let go.
    const bool offline = !link.isConnected();
    // The press itself passes with a count of 0. If the link drops after three sends, the fourth
    // stops here unsent.
    if (offline && sendFavourMsgAmount > 0) {
        Utility::debug(this, "sendFavourMsgNow: the link is down, the hold stops");
        stopHold();
        return;
    }
    // Counted before the tier is read, so the first send looks up 1, not 0.
    sendFavourMsgAmount += 1;
    // The counts are the server's to judge: it gives what is owned and answers with what is left.
    favourMsgData->itemAmount = itemAmountOf(sendFavourMsgAmount);
    link.sendMsg(favourMsgData);
    // Letting go of the request also means no later send changes the amount in the queued object;
    // the next press makes its own.
    if (offline) stopHold();
}

void HeroFavourModule::sendFavourMsg() {
    auto* u = player();
    // The hero is read afresh on each tick, because replies since the last send may have brought
    // it to the top level. The hold then ends silently; the message is left to the next press.
    auto hero = u && favourMsgData ? u->readHero(favourMsgData->heroId) : nullptr;
    if (!hero || hero->isFavourLevelMax()) {
        stopHold();
        return;
    }
    sendFavourMsgNow();
    if (favourMsgData) armRepeat();
}

void HeroFavourModule::stopHold() {
    // Clearing the handles and the request together matters: a timer left over could pick up the
    // request of the next press and send it as a second chain.
    repeats_.clear();
    favourMsgData.reset();
}

void HeroFavourModule::onMouseUpHeroFavourGiftItem(const MessagePtr&) { stopHold(); }

// --- the reply

void HeroFavourModule::onSchoolSoldiersDevelopResponse(const std::shared_ptr<SFavourSoldiersDevelopResponse>& msg) {
    auto* u = player();
    if (!msg || !u) return;
    auto hero = u->readHero(msg->heroId);
    const bool knownGift = ItemContainer::instance()->favours.count(msg->itemDataId) > 0;
    const int32_t maxLevel = HeroContainer::instance()->readMaxFavourLevel();
    // A top level of 0 or less means no upper limit is applied; levels below 1 and negative points
    // or counts are refused either way.
    const bool inRange = msg->favourPoint >= 0 && msg->itemAmount >= 0 && msg->favourLevel >= 1 &&
                         (maxLevel <= 0 || msg->favourLevel <= maxLevel);
    // All checks come before the first write, so a refused reply leaves hero and gift count as
    // they were.
    if (!hero || !knownGift || !inRange) {
        Utility::error(this, "favour reply refused: hero " + msg->heroId + (hero ? "" : " not owned") + ", gift " +
                                 msg->itemDataId + (knownGift ? "" : " unknown") + ", level " +
                                 std::to_string(msg->favourLevel) + ", points " + std::to_string(msg->favourPoint) +
                                 ", count " + std::to_string(msg->itemAmount));
        // The server and the record disagree: sending on would only repeat the failure.
        stopHold();
        return;
    }
    // The reply carries totals, not gains, so they are assigned; adding them would count earlier
    // gifts again when several requests are under way.
    hero->favourPoint = msg->favourPoint;
    hero->favourLevel = msg->favourLevel;
    // Runs after both favour fields are set, so the rebuild sees the new values.
    hero->rebuildAttributes(u);
    auto& gifts = u->readMaterials(ITEM_TYPE_ITEM_FAVOUR_POINT);
    gifts.updateMaterial(msg->itemDataId, msg->itemAmount);
    // Read back from the record, so the screen shows what is really stored there.
    const int32_t count = gifts.getAmount(msg->itemDataId);
    // The count goes into the gift's own record, which the grid's cell holds.
    RewardUiDataPtr record;
    for (const auto& g : gifts_)
        if (g && g->rewardDataID == msg->itemDataId) record = g;
    // The gift last pressed serves when the list has no match. If neither fits, a fresh view is
    // made below, which may be null, hence the test before the refresh.
    if (!record && giftUiData_ && giftUiData_->rewardDataID == msg->itemDataId) record = giftUiData_;
    if (record) {
        record->curAmount = count;
    } else {
        record = giftView(msg->itemDataId, count);
        if (!giftUiData_) giftUiData_ = record;
    }
    auto* p = panel();
    // With the screen closed the work ends here; hero, gift count and any kept view are already up
    // to date.
    if (!p) return;
    if (record) p->refreshGiftData(record);
    p->refreshFavourData(hero->readHeroFavourUiData());
}

}  // namespace vt
