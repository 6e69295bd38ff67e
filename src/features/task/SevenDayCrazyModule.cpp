/*
 * Turns the carnival table and the player's record into the screen's tabs, rows and red dots, and
 * the screen's clicks into requests. Opening the carnival or picking a day only asks for the
 * record; the reply stores it and rebuilds the screen, while a tab click redraws at once from the
 * record already held. Claims and purchases share one request, and their grants are told apart by
 * the task's type. The shown day and the shown tab index are kept between clicks and replies; rows
 * are judged by the shown day, so it has to be set before they are built.
 */
#include "features/task/SevenDayCrazyModule.h"

#include <algorithm>

#include "app/base/LocaleText.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "features/task/TaskRewards.h"
#include "frame/ConfirmModule.h"
#include "model/tables/SevenDayCrazyContainer.h"
#include "model/user/User.h"

namespace vt {

namespace {

bool contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Null for a day the table does not list, so callers test it before they iterate. The pointer
// leads into the container's own map; nothing is copied.
const std::map<std::string, std::vector<std::string>>* tagsOf(int32_t day) {
    const auto& days = SevenDayCrazyContainer::getInstance()->activityList;
    auto it = days.find(day);
    return it == days.end() ? nullptr : &it->second;
}

}  // namespace

void SevenDayCrazyModule::initDesignData() { SevenDayCrazyContainer::registerTypes(); }

void SevenDayCrazyModule::initNetwork() {
    registerMessageClass<CSevenDayCrazyRefreshRequest>(CSevenDayCrazyRefreshRequest::MSG_NUM);
    registerMessageClass<CSevenDayCrazyGetRewardsRequest>(CSevenDayCrazyGetRewardsRequest::MSG_NUM);
    registerMessageClass<SSevenDayCrazyRefreshResponse>(SSevenDayCrazyRefreshResponse::MSG_NUM);
    registerMessageClass<SSevenDayCrazyGetRewardsResponse>(SSevenDayCrazyGetRewardsResponse::MSG_NUM);
    // Has no callback of its own: the record arrives inside the refresh reply, as its crazyInfo
    // field.
    registerMessageClass<DUserSevenDayCrazyInfo>(2040005);
    registerMessageClass<SSevenDayCrazyErrorResponse>(SSevenDayCrazyErrorResponse::MSG_NUM);
    addGameNetCallback<SSevenDayCrazyRefreshResponse>(&SevenDayCrazyModule::refreshResponse);
    addGameNetCallback<SSevenDayCrazyGetRewardsResponse>(&SevenDayCrazyModule::getRewardsResponse);
    addGameNetCallback<SSevenDayCrazyErrorResponse>(&SevenDayCrazyModule::errorResponse);
}

void SevenDayCrazyModule::initUICallback() {
    bindGameUI(IPanelCarnivalBonus::EVENT_PANEL_CARNIVAL_BONUS_DAY_CHANGE_CLICK,
               MessageFn(this, &SevenDayCrazyModule::onClickChangeDay));
    bindGameUI(IPanelCarnivalBonus::EVENT_PANEL_CARNIVAL_BONUS_TAB_CHANGE_CLICK,
               MessageFn(this, &SevenDayCrazyModule::onClickChangeLeftTab));
    bindGameUI(IPanelCarnivalBonus::EVENT_PANEL_CARNIVAL_BONUS_RECEIVE_CLICK,
               MessageFn(this, &SevenDayCrazyModule::onClickReceive));
    bindGameUI(IPanelCarnivalBonus::EVENT_PANEL_CARNIVAL_BONUS_SHOP_BUY_CLICK,
               MessageFn(this, &SevenDayCrazyModule::onClickShopBuy));
}

// The raw pointer does not own the panel, so it is fetched for each use and not stored. It is null
// when the panel does not implement the interface, hence the test in every caller.
IPanelCarnivalBonus* SevenDayCrazyModule::panel() const {
    auto p = UIMain::instance()->getPanel(IPanelCarnivalBonus::ID);
    return dynamic_cast<IPanelCarnivalBonus*>(p.get());
}

// Opens nothing itself: the screen is brought up in refreshResponse, when the reply has its show
// flag set.
void SevenDayCrazyModule::showPanel() {
    auto req = std::make_shared<CSevenDayCrazyRefreshRequest>();
    req->show = true;
    NetMessageHelper::sendMsg(req, {SSevenDayCrazyRefreshResponse::MSG_NUM});
}

// --- rows and tips

CarnivalBonusUiDataPtr SevenDayCrazyModule::rowOf(const SevenDayCrazyData& task) const {
    // Needs a logged-in user: the record is read without a test here, so callers check user()
    // first.
    const auto& info = *user()->sevenDayCrazyInfo;
    auto row = std::make_shared<CarnivalBonusUiData>();
    row->id = task.id;
    row->describe = task.description;
    const auto p = task.progressOf(info);
    row->curNum = p.current;
    row->targetNum = p.target;
    if (task.rewardDatas) row->bonusList = designRewardViews(task.rewardDatas);
    // A claimed task stays received whatever its progress. Otherwise the progress must be reached
    // and the shown day must have come: with day 3 shown on current day 2, a reached task still
    // cannot be received.
    if (contains(info.finishedActivityList, task.id)) row->state = CarnivalBonusUiData::BONUS_RECEIVE;
    else if (p.reached && info.currentDay >= _showDay) row->state = CarnivalBonusUiData::BONUS_CAN_RECEIVE;
    else row->state = CarnivalBonusUiData::BONUS_NOT_CAN_RECEIVE;
    return row;
}

void SevenDayCrazyModule::sortRows(std::vector<CarnivalBonusUiDataPtr>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        // The state constants double as the sort rank, 2 before 1 before 0, so renumbering them
        // would reorder the list. Ids are compared only between rows of the same state.
        if (a->state != b->state) return a->state > b->state;
        return LocaleText::compare(a->id, b->id) < 0;
    });
}

bool SevenDayCrazyModule::counts(const std::string& id) const {
    const auto& u = user();
    auto table = SevenDayCrazyContainer::getInstance();
    auto task = table->readSevenDayCrazyData(id);
    // Without a user, or with an id the task table lacks, nothing counts, so a dot is never lit
    // for it.
    if (!u || !task) return false;
    const auto& info = *u->sevenDayCrazyInfo;
    // The task's own day is tested here because rowOf knows only the shown day. A task of day 4 is
    // turned down on current day 3.
    if (table->getDayCanFinishActivity(id) > info.currentDay) return false;
    // The overflow item counts from its day on until it is bought; neither progress nor the
    // player's cash is asked.
    if (task->type == SevenDayCrazyData::OVERFLOW_BONUS) return !contains(info.finishedActivityList, id);
    return rowOf(*task)->state == CarnivalBonusUiData::BONUS_CAN_RECEIVE;
}

// The caller gives no day, so the tag is looked up under every day of the table. The first id that
// counts ends the search.
bool SevenDayCrazyModule::tagTips(const std::string& tagId) const {
    for (const auto& [day, tags] : SevenDayCrazyContainer::getInstance()->activityList) {
        auto it = tags.find(tagId);
        if (it == tags.end()) continue;
        for (const auto& id : it->second)
            if (counts(id)) return true;
    }
    return false;
}

// The result is returned as well as drawn, so loginTipsVisible can use it without the screen. A
// day that the table lacks gets its dot switched off.
bool SevenDayCrazyModule::updateDayTips(int32_t day) {
    bool on = false;
    if (const auto* tags = tagsOf(day))
        for (const auto& [tag, ids] : *tags)
            on = on || std::any_of(ids.begin(), ids.end(), [&](const std::string& id) { return counts(id); });
    if (auto* p = panel()) p->setDayTips(day, on);
    return on;
}

bool SevenDayCrazyModule::loginTipsVisible() {
    if (!user()) return false;
    // Stops at the first day with something to receive, which is enough for the answer; the dots
    // of later days are then not touched by this call, while fill goes through all of them.
    for (int32_t day = 1; day <= UserSevenDayCrazyInfo::SEVENDAYCRAZY_DURATION_DAY; ++day)
        if (updateDayTips(day)) return true;
    return false;
}

// --- filling the screen

void SevenDayCrazyModule::fill() {
    const auto& u = user();
    if (!u) return;
    auto table = SevenDayCrazyContainer::getInstance();
    std::vector<CarnivalTabUiDataPtr> tabs;
    std::vector<CarnivalBonusUiDataPtr> rows;
    // Tabs and rows are built for the shown day only, but the loop runs over every day because
    // each day button has its own dot.
    for (int32_t day = 1; day <= UserSevenDayCrazyInfo::SEVENDAYCRAZY_DURATION_DAY; ++day) {
        if (day == _showDay)
            if (const auto* tags = tagsOf(day))
                for (const auto& [tagId, ids] : *tags) {
                    auto tag = table->readSevenDayCrazyTag(tagId);
                    auto tab = std::make_shared<CarnivalTabUiData>();
                    tab->id = tagId;
                    // A tag missing from the tag table still gets a tab, named by its id. Its
                    // index 0 keeps it from being the selected one.
                    tab->name = tag ? tag->name : tagId;
                    tab->index = tag ? tag->index : 0;
                    tab->isSelected = tab->index == 1;
                    if (tab->isSelected) {
                        // Keeps the remembered index in step with the preselected tab, so that a
                        // click on that tab is ignored and one on another tab is not.
                        _showIndex = 1;
                        for (const auto& id : ids)
                            if (auto task = table->readSevenDayCrazyData(id)) rows.push_back(rowOf(*task));
                    }
                    tab->isTipsVisible = tagTips(tagId);
                    tabs.push_back(tab);
                }
        updateDayTips(day);
    }
    auto* p = panel();
    if (!p) return;
    const int32_t day = u->sevenDayCrazyInfo->currentDay;
    p->curDay(day);
    // The current day itself counts as left: when it equals the duration the result is 1, one day
    // later it is 0, and the lower bound holds it there.
    p->activityLastDay(std::max(0, UserSevenDayCrazyInfo::SEVENDAYCRAZY_DURATION_DAY - day + 1));
    p->receiveLastDay(UserSevenDayCrazyInfo::SEVENDAYCRAZY_DURATION_GETREWARDS_DAY - day + 1);
    // The map hands out tags in the order of their id strings, so the tabs are put in the order of
    // their table index here.
    std::stable_sort(tabs.begin(), tabs.end(), [](const auto& a, const auto& b) { return a->index < b->index; });
    p->setActivityTab(tabs);
    sortRows(rows);
    p->showCarnivalBonusList(rows);
}

void SevenDayCrazyModule::showTag(const CarnivalTabUiDataPtr& tab) {
    const auto& u = user();
    auto* p = panel();
    if (!u || !p) return;
    auto table = SevenDayCrazyContainer::getInstance();
    const auto& info = *u->sevenDayCrazyInfo;
    std::vector<CarnivalBonusUiDataPtr> rows;
    if (const auto* tags = tagsOf(_showDay))
        if (auto it = tags->find(tab->id); it != tags->end())
            for (const auto& id : it->second) {
                auto task = table->readSevenDayCrazyData(id);
                if (!task) continue;
                // An overflow item takes over the whole tag: the shop is shown instead of the
                // list, and rows gathered before it are dropped.
                if (task->type == SevenDayCrazyData::OVERFLOW_BONUS) {
                    // The id is left in the tab's own record because onClickShopBuy reads it back
                    // from the tab that the buy event carries.
                    tab->overFlowActivityId = id;
                    RewardUiDataPtr goods;
                    if (task->rewardDatas && !task->rewardDatas->empty() && task->rewardDatas->front())
                        goods = task->rewardDatas->front()->readUiData();
                    // The second parameter is the full price and the first the price to pay, the
                    // same one getRewardsResponse takes off the cash. Goods may be null here when
                    // the task has no first reward.
                    p->showCarnivalShop(tab, goods, task->two(), task->one(), contains(info.finishedActivityList, id),
                                        table->getDayCanFinishActivity(id) <= info.currentDay);
                    return;
                }
                rows.push_back(rowOf(*task));
            }
    sortRows(rows);
    p->showCarnivalBonusList(rows);
}

// --- events

void SevenDayCrazyModule::onClickChangeDay(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<CarnivalBonusDayEvent>(msg);
    if (!e || e->tabIndex == _showDay) return;
    // Set before the request goes out: the reply to it is not an opening, so refreshResponse
    // leaves the day alone and fill builds the picked one.
    _showDay = e->tabIndex;
    auto req = std::make_shared<CSevenDayCrazyRefreshRequest>();
    NetMessageHelper::sendMsg(req, {SSevenDayCrazyRefreshResponse::MSG_NUM});
}

void SevenDayCrazyModule::onClickChangeLeftTab(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<CarnivalBonusTabEvent>(msg);
    if (!e || !e->tabData || e->tabData->index == _showIndex) return;
    // The remembered index is what makes a second click on the same tab do nothing.
    _showIndex = e->tabData->index;
    showTag(e->tabData);
}

void SevenDayCrazyModule::onClickReceive(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<CarnivalBonusEvent>(msg);
    if (!e || !e->bonusData) return;
    auto req = std::make_shared<CSevenDayCrazyGetRewardsRequest>();
    // Only the id is sent. The row keeps its look until getRewardsResponse redraws it.
    req->activityId = e->bonusData->id;
    NetMessageHelper::sendMsg(req, {SSevenDayCrazyGetRewardsResponse::MSG_NUM, SSevenDayCrazyErrorResponse::MSG_NUM});
}

void SevenDayCrazyModule::onClickShopBuy(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<CarnivalBonusTabEvent>(msg);
    if (!e || !e->tabData) return;
    auto req = std::make_shared<CSevenDayCrazyGetRewardsRequest>();
    // Filled in by showTag when the tag's shop is shown, so a purchase depends on the tag having
    // been opened first.
    req->activityId = e->tabData->overFlowActivityId;
    NetMessageHelper::sendMsg(req, {SSevenDayCrazyGetRewardsResponse::MSG_NUM, SSevenDayCrazyErrorResponse::MSG_NUM});
}

// --- replies

void SevenDayCrazyModule::refreshResponse(const std::shared_ptr<SSevenDayCrazyRefreshResponse>& msg) {
    const auto& u = user();
    if (!u) return;
    u->sevenDayCrazyInfo->initMsg(msg->crazyInfo.get());
    // The day comes as a field of the reply beside the record, and is stored in the record because
    // all day tests here read it there.
    u->sevenDayCrazyInfo->currentDay = msg->currentDay;
    if (msg->show) {
        UIMain::instance()->showPanel(IPanelCarnivalBonus::ID, true);
        // After the carnival's last day the last day is shown; a larger value would match no day
        // in fill, and no tab would be built. Must come before fill.
        _showDay = std::min(msg->currentDay, UserSevenDayCrazyInfo::SEVENDAYCRAZY_DURATION_DAY);
    }
    fill();
}

void SevenDayCrazyModule::getRewardsResponse(const std::shared_ptr<SSevenDayCrazyGetRewardsResponse>& msg) {
    const auto& u = user();
    if (!u) return;
    // Entered before the screen is told, since rowOf and counts take a task as claimed by this
    // list.
    u->sevenDayCrazyInfo->finishedActivityList.push_back(msg->activityId);
    if (auto task = SevenDayCrazyContainer::getInstance()->readSevenDayCrazyData(msg->activityId)) {
        auto* p = panel();
        if (task->type == SevenDayCrazyData::OVERFLOW_BONUS) {
            if (p) p->refreshBuyState(true);
            // The price is taken off the local cash here: a price of 50 is booked as a change of
            // -50, under a reason of its own.
            u->changeCash(-int64_t(task->one()), std::string(OVERFLOW_REASON));
        } else {
            auto row = rowOf(*task);
            row->state = CarnivalBonusUiData::BONUS_RECEIVE;
            if (p) p->refreshData(row);
        }
    }
    // The rewards come from the reply, not from the table, so they are credited and shown even
    // when the table does not know the id.
    u->addRewardList(&msg->rewardInfos, std::string(REASON));
    showGetBonus(grantedRewardViews(msg->rewardInfos));
}

void SevenDayCrazyModule::errorResponse(const std::shared_ptr<SSevenDayCrazyErrorResponse>& msg) {
    const char* key = SSevenDayCrazyErrorResponse::textKey(msg->code);
    // A code without a text key is only logged; the player sees no dialog for it.
    if (!key) {
        Utility::debug(this, "未知的七日狂欢活动类型: " + std::to_string(msg->code));
        return;
    }
    const std::string text = StringTableManager::instance().getValue(key);
    Utility::debug(this, text);
    ConfirmModule::instance()->showPanel(text);
}

}  // namespace vt
