/*
 * Turns player clicks into requests and server replies into list changes. A listing runs from
 * readItemType to readTabEntries to the panel, always starting from the player's record, so a
 * reply must change that record before showTab is called. An opened box travels through boxData_:
 * openBoxes stores the clicked entry, and onUseTreasureBoxResp matches it by id to choose between
 * rebuilding the list and patching one cell. curTabId_ tells both reply handlers which tab to list
 * again.
 */
#include "features/bag/BackPackModule.h"

#include <algorithm>

#include "app/base/LocaleText.h"
#include "app/base/UiConstant.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "features/bag/BagItemEvent.h"
#include "features/bag/IPanelBag.h"
#include "features/bag/ItemMessages.h"
#include "features/bag/ItemModule.h"
#include "features/bag/PanelBag.h"
#include "frame/ConfirmModule.h"
#include "frame/MainModule.h"
#include "model/tables/BackPackContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/user/ActionType.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "screens/getbonus/PanelCommonGetBonus.h"
#include "screens/tab/TabUiData.h"

namespace vt {

namespace {

// Just the two feature tabs are gated; any other id is enabled. The answer is stored in the tab's
// isEnabled, which onClickTab checks before switching.
bool tabEnabled(const std::string& id) {
    if (id == BackPackModule::PET_TAB_ID) return BagFeatureLink::get().roziviOpen();
    if (id == BackPackModule::ARTIFACT_TAB_ID) return BagFeatureLink::get().artifactOpen();
    return true;
}

// The views of granted rewards, in the reply's order; rewards without a view are left out.
std::vector<RewardUiDataPtr> viewsOf(const std::vector<DRewardInfoPtr>& rewards) {
    std::vector<RewardUiDataPtr> views;
    for (const auto& r : rewards)
        if (r)
            if (auto v = r->readUiData()) views.push_back(v);
    return views;
}

}  // namespace

void BackPackModule::initDesignData() { BackPackContainer::registerClassAliases(); }

void BackPackModule::initUICallback() {
    bindGameUI(PanelBag::EVENT_TAB_CLICK, MessageFn(this, &BackPackModule::onClickTab));
    bindGameUI(PanelBag::EVENT_USE_QUICK_CLICK, MessageFn(this, &BackPackModule::onClickUseQuick));
    bindGameUI(PanelBag::EVENT_USE_CLICK, MessageFn(this, &BackPackModule::onClickUse));
    bindGameUI(PanelBag::EVENT_HERO_FRAGMENT_RECOVERY_CLICK,
               MessageFn(this, &BackPackModule::onClickHeroFragmentRecovery));
}

// Null when no panel is cached under the id or the cached one is no IPanelBag, so callers test it
// before use.
std::shared_ptr<IPanelBag> BackPackModule::panel() {
    return std::dynamic_pointer_cast<IPanelBag>(UIMain::instance()->cachedPanel(PANEL_ID));
}

// The panel is requested before panel() looks it up, and the tabs are handed over before the
// entries, because the detail picks its buttons by the selected tab.
void BackPackModule::showPanel() {
    UIMain::instance()->showPanel(PANEL_ID, true);
    auto bag = panel();
    std::vector<TabUiDataPtr> tabs;
    auto option = BackPackContainer::instance()->readBackPackOption();
    if (option) {
        for (const auto& tag : option->tagList) {
            if (!tag) continue;
            auto tab = std::make_shared<TabUiData>();
            tab->id = tag->id;
            tab->name = tag->name;
            // True for the first tab pushed, not for the first record: with a null record in
            // front, the second record still becomes the selected tab.
            tab->isSelected = tabs.empty();
            tab->isEnabled = tabEnabled(tag->id);
            // This number later decides which buttons the detail offers, see
            // BagItemDetail::initData.
            tab->type = tag->btnNum;
            tabs.push_back(tab);
        }
    }
    if (bag) bag->setShopTab(tabs);
    showTab(tabs.empty() ? std::string() : tabs.front()->id);
}

std::vector<int32_t> BackPackModule::readItemType(const std::string& tabId) const {
    auto tag = BackPackContainer::instance()->readBackPackTag(tabId);
    return tag ? tag->itemTypeList : std::vector<int32_t>{};
}

std::vector<RewardUiDataPtr> BackPackModule::readTabEntries(const std::string& tabId,
                                                            const std::optional<std::string>& chosenId) const {
    std::vector<RewardUiDataPtr> entries;
    const auto& user = UserManager::instance().user;
    if (!user) return entries;
    auto items = ItemContainer::instance();
    for (int32_t type : readItemType(tabId)) {
        for (const auto& [id, count] : user->readMaterials(type).materials()) {
            // Used-up materials can stay in the record with a count of 0, as after a resolve;
            // skipping them here is what takes them off the list.
            if (count <= 0) continue;
            RewardUiDataPtr entry;
            // Type 401, the hero fragments, gets its view from ItemModule; the other types are
            // looked up in the item table by type and id.
            if (type == 401) {
                entry = ItemModule::readFragmentUiData(id, count);
            } else if (auto item = items->readItem(type, id)) {
                entry = item->readRewardUiData();
                entry->commonResID.clear();
                entry->tipsDes.clear();
            }
            if (!entry) {
                Utility::debug(this, "没有这种类型的背包道具,type: " + std::to_string(type) + "    dataid:  " + id);
                continue;
            }
            // Fragments share one index, so among themselves they are ordered by id alone.
            if (type == 401) entry->index = 0;
            entry->tipsDes.clear();
            entry->curAmount = count;
            // Written for each entry, so the flag follows this call's choice and not an earlier
            // click.
            entry->isSpecial = chosenId && *chosenId == id;
            entries.push_back(entry);
        }
    }
    // Index first, id second: entries (2, a), (1, c), (1, b) come out as b, c, a when the locale
    // orders b before c.
    std::stable_sort(entries.begin(), entries.end(), [](const RewardUiDataPtr& a, const RewardUiDataPtr& b) {
        if (a->index != b->index) return a->index < b->index;
        return LocaleText::compare(a->rewardDataID, b->rewardDataID) < 0;
    });
    // Applies just when no id was asked for; a chosen id that is not in the list leaves no entry
    // selected.
    if (!chosenId && !entries.empty()) entries.front()->isSpecial = true;
    return entries;
}

void BackPackModule::showTab(const std::string& tabId, const std::optional<std::string>& chosenId) {
    // Remembered even when there is no panel, since the reply handlers list this tab again.
    curTabId_ = tabId;
    auto entries = readTabEntries(tabId, chosenId);
    if (auto bag = panel()) bag->showBagList(entries);
}

RewardUiDataPtr BackPackModule::entryOf(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<BagItemEvent>(msg);
    return e ? e->bagData : nullptr;
}

void BackPackModule::onClickTab(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<TabEvent>(msg);
    // A click on the shown tab is dropped, so it does not rebuild the list and lose the selection.
    if (!e || !e->tabData || !e->tabData->isEnabled || e->tabData->id == curTabId_) return;
    showTab(e->tabData->id);
}

void BackPackModule::openBoxes(const RewardUiDataPtr& entry, int32_t number) {
    // Stored before the request goes out, so the reply finds its entry; the next request replaces
    // it.
    boxData_ = entry;
    ItemModule::instance()->onClickTreasureBox(entry->rewardDataID, number);
}

void BackPackModule::onClickUse(const MessagePtr& msg) {
    auto entry = entryOf(msg);
    if (!entry) return;
    switch (entry->type) {
        case 401:
        case 603: BagFeatureLink::get().showHero(); break;
        case 602: BagFeatureLink::get().showRoziviPets(); break;
        case 604: BagFeatureLink::get().showArtifact(); break;
        case 605: openBoxes(entry, 1); break;
        default: Utility::debug(this, "背包道具使用的非法类型: " + std::to_string(entry->type)); break;
    }
}

void BackPackModule::onClickUseQuick(const MessagePtr& msg) {
    auto entry = entryOf(msg);
    if (!entry) return;
    switch (entry->type) {
        case 603: BagFeatureLink::get().showHero(); break;
        case 605: {
            const auto& user = UserManager::instance().user;
            // The count comes from the player's record, not from the clicked entry: 23 held asks
            // for 10, 4 held asks for 4, and 0 sends nothing.
            const int32_t held = user ? user->readMaterials(605).getAmount(entry->rewardDataID) : 0;
            if (held > 0) openBoxes(entry, std::min(held, 10));
            break;
        }
        default: Utility::debug(this, "背包道具10次使用的非法类型: " + std::to_string(entry->type)); break;
    }
}

// Sends the request only; the record and the list change in onResolveFragmentSuccess.
void BackPackModule::onClickHeroFragmentRecovery(const MessagePtr& msg) {
    if (auto entry = entryOf(msg)) ItemModule::instance()->resolveHeroFragment(entry->rewardDataID);
}

void BackPackModule::onUseTreasureBoxResp(const std::shared_ptr<SOpenTreasureBoxResponse>& msg) {
    const auto user = UserManager::instance().user;
    if (!msg || !user) return;
    // A negative count would add boxes: it is as wrong as a count above the held one.
    if (msg->number < 0 || !user->readMaterials(605).useMaterial(msg->boxID, msg->number))
        Utility::debug(this, "宝箱数量前后台对不上呀,前台扣除不够,dataid: " + msg->boxID);

    std::vector<RewardUiDataPtr> views;
    if (msg->rewards) {
        // Granted before the list is rebuilt below, so that readTabEntries counts the new items.
        user->addRewardList(&*msg->rewards, ActionType::ITEM_OPEN_TREASUREBOX);
        views = viewsOf(*msg->rewards);
        auto box = ItemContainer::instance()->readTreBox(msg->boxID);
        const bool lottery = box && box->isLottery;
        // Lottery draws stay separate for the overlay; rewards of other boxes are merged first.
        if (!lottery) views = ConfirmModule::mergeRewards(views);
        auto bag = panel();
        // The confirm window serves ordinary boxes and is the fallback for a lottery box when
        // there is no panel or the overlay reports false.
        if (!lottery || !bag || !bag->showLotteryResultes(views)) ConfirmModule::instance()->showRewardConfirm(views);
        MainModule::instance()->refreshTop();
    }

    // The list follows the result on the tab shown when the request went out.
    const auto types = readItemType(curTabId_);
    // A reward of one of the tab's types may need a new cell or a new count, which patching the
    // box's cell would not show.
    const bool touchesTab = std::any_of(views.begin(), views.end(), [&](const RewardUiDataPtr& v) {
        return std::find(types.begin(), types.end(), v->type) != types.end();
    });
    // Null when the stored entry belongs to another box id; the list is then rebuilt instead of
    // patched.
    auto box = boxData_ && boxData_->rewardDataID == msg->boxID ? boxData_ : nullptr;
    // 23 shown and 10 opened leaves 13; 3 shown and 5 opened stops at 0, and a negative number
    // takes nothing off.
    if (box) box->curAmount = std::max(0.0, box->curAmount - std::max(0, msg->number));
    if (touchesTab || !box) {
        std::optional<std::string> chosen;
        // Keeps the box selected through the rebuild while some are left; once it is used up, the
        // first entry is selected.
        if (box && box->curAmount > 0) chosen = box->rewardDataID;
        showTab(curTabId_, chosen);
    } else if (auto bag = panel()) {
        if (box->curAmount > 0) bag->refreshBagItem(box);
        else bag->removeBagItem(box->rewardDataID);
    }
}

void BackPackModule::onResolveFragmentSuccess(const std::shared_ptr<SResolveFragmentResponse>& msg) {
    const auto user = UserManager::instance().user;
    if (!msg || !user) return;
    user->addRewardList(&msg->addRewards, ActionType::RESOLVE_HERO_FRAGMENT);
    // Must come before showTab: the 0 is what makes readTabEntries leave the fragment out.
    user->readMaterials(401).updateMaterial(msg->heroDataId, 0);
    auto ui = UIMain::instance();
    // Shown first, so that the lookup of the cached panel on the next line can find it.
    ui->showTop(UiConstant::PANEL_COMMON_GETBONUS);
    if (auto bonus = std::dynamic_pointer_cast<PanelCommonGetBonus>(ui->cachedPanel(UiConstant::PANEL_COMMON_GETBONUS)))
        bonus->showGetBonus(viewsOf(msg->addRewards));
    showTab(curTabId_);
}

}  // namespace vt
