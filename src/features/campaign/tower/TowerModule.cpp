/*
 * Runs the tower as a loop of server replies: the init reply sets the current group and floor, the
 * screen is filled from them, a challenge passes through formation, permission, battle and
 * settlement, and leaving the result screen asks for the init data again. The stored group and
 * floor ids link these steps, since the reward and settlement replies name no floor. The result of
 * a won fight waits in result_ between the settlement reply and the end of the win or lose
 * animation.
 */
#include "features/campaign/tower/TowerModule.h"
// Modules live until the process ends (BaseModule keeps retired ones), so the callbacks handed to the
// formation, the battle and the result screen hold the module by plain pointer.

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/view/result/PanelFightResult.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "display/panel/SharedBackground.h"
#include "features/campaign/storyline/StorylineContainer.h"
#include "frame/ConfirmModule.h"
#include "frame/FormationLink.h"
#include "frame/GameUtil.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/UserContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "screens/getbonus/PanelCommonGetBonus.h"

namespace vt {

namespace {

void say(const std::string& text) { ConfirmModule::instance()->showPanel(text); }
// A borrowed pointer, null while there is no user; fetch it again in each method instead of
// keeping it.
User* player() { return UserManager::instance().user.get(); }

}  // namespace

// The battle took the background away: it goes behind the result again.
void TowerFeatureLink::showBackground() {
    if (auto* bg = SharedBackground::current()) bg->show();
}

void TowerModule::initDesignData() {
    StorylineContainer::registerClassAliases();  // the floors nest the stage records
    TowerContainer::registerClassAliases();
}

void TowerModule::initNetwork() {
    registerTowerMessageClasses();
    addGameNetCallback<SInitTowerInfoResponse>(&TowerModule::onInitResponse);
    addGameNetCallback<STowerInstanceRewardResponse>(&TowerModule::onInstRewards);
    addGameNetCallback<STowerFightFinish>(&TowerModule::onFightFinishMsg);
    addGameNetCallback<SGetGroupRewardResponse>(&TowerModule::onDailyReward);
}

void TowerModule::initUICallback() {
    bindGameUI(IPanelTower::EVENT_PANEL_TOWER_CHALLENGE_CLICK, MessageFn(this, &TowerModule::onUiStartFightEvent));
    bindGameUI(IPanelTower::EVENT_PANEL_TOWER_RECIVE_DAILY_REWARD_CLICK, MessageFn(this, &TowerModule::onClickReciveDailyReward));
    bindGameUI(IPanelTower::EVENT_PANEL_TOWER_SHOP_CLICK, MessageFn(this, &TowerModule::onClickCommonShop));
}

// Null both when the screen is absent and when it is of another type, so callers test it each
// time.
IPanelTower* TowerModule::panel() const {
    auto p = UIMain::instance()->getPanel(IPanelTower::ID);
    return dynamic_cast<IPanelTower*>(p.get());
}

void TowerModule::initPanel(bool show) {
    User* u = player();
    auto first = TowerContainer::instance()->readInstanceDataByIdx(1);
    // Saves a round trip when the user is below the level of floor 1. If the table or the user is
    // missing the request still goes out, and the reply's status decides.
    if (first && u && u->level < first->userLv) {
        say("等级不足");
        return;
    }
    auto req = std::make_shared<CInitTowerInfoRequest>();
    req->isShowPanel = show;
    NetMessageHelper::sendMsg(req, {SInitTowerInfoResponse::MSG_NUM});
}

void TowerModule::onInitResponse(const std::shared_ptr<SInitTowerInfoResponse>& msg) {
    switch (msg->status) {
        case SInitTowerInfoResponse::INIT_SUCCESS: break;
        case SInitTowerInfoResponse::USER_LEVEL_NOT_ENOUGH: say("等级不足"); return;
        case SInitTowerInfoResponse::DESIGN_DATA_IS_NULL: say("关卡为空"); return;
        default: return;
    }
    // Has to be worked out before the stored ids are overwritten, as it tells whether the column
    // should climb.
    const bool same = msg->groupId == groupId_ && msg->instanceId == instanceId_;
    groupId_ = msg->groupId;
    instanceId_ = msg->instanceId;
    dailyRewards_ = msg->dailyRewardList;
    received_ = msg->isGetReward;
    today_ = msg->isdailyReward;
    if (groupId_.empty() || instanceId_.empty()) {
        say("没有可挑战的关卡");
        return;
    }
    showPanel();
    if (!msg->showPanel) {
        // showPanel above has already drawn the column at rest; this second drawing is the one
        // that may climb, so it must come after. A floor the table does not know falls back to the
        // rows around floor 1.
        auto floor = TowerContainer::instance()->readInstanceById(groupId_, instanceId_);
        if (auto* p = panel()) p->showTowerList(readInstList(floor ? floor->instanceIdx : 1), !same);
        UIMain::instance()->returnPanel(IPanelTower::ID);
    }
}

std::vector<RewardUiDataPtr> TowerModule::counters() const {
    std::vector<RewardUiDataPtr> out;
    User* u = player();
    auto table = TowerContainer::instance();
    if (!table->uiShowReward) return out;
    for (const auto& r : *table->uiShowReward) {
        if (!r) continue;
        auto ui = r->readUiData();
        if (!ui) continue;
        // Amounts are read from the user at each call, so calling again is enough to refresh them.
        if (u) ui->curAmount = u->readMaterialAmount(*r);
        out.push_back(ui);
    }
    return out;
}

void TowerModule::showPanel() {
    // The screen is raised before it is looked up and filled; if it still cannot be found, the
    // error is logged and nothing more is done.
    UIMain::instance()->showPanel(IPanelTower::ID, true, false);
    auto* p = panel();
    if (!p) {
        Utility::error(this, "showPanel: no tower screen");
        return;
    }
    auto floor = TowerContainer::instance()->readInstanceById(groupId_, instanceId_);
    p->showTowerList(readInstList(floor ? floor->instanceIdx : 1), false);
    std::vector<RewardUiDataPtr> daily;
    if (dailyRewards_)
        for (const auto& r : *dailyRewards_)
            if (r)
                if (auto ui = r->readUiData()) daily.push_back(ui);
    p->showDailyReward(daily, today_);
    p->setItemNum(counters(), true);
    p->isReceive(received_);
}

// Sends fresh amounts without asking for the top bar placement again, and does nothing while there
// is no tower screen.
void TowerModule::refreshTopAry() {
    if (auto* p = panel()) p->setItemNum(counters(), false);
}

std::vector<TowerUiDataPtr> TowerModule::readInstList(int32_t n) const {
    std::vector<TowerUiDataPtr> out;
    User* u = player();
    auto table = TowerContainer::instance();
    // Gives at most nine rows, four to either side of floor n. For n = 10 that is 6 to 14; for n =
    // 2 the lower end of -2 is raised to 1, giving 1 to 6. Numbers beyond the last floor are not
    // found and leave no row.
    for (int32_t i = std::max(1, n - 4); i <= n + 4; ++i) {
        auto f = table->readInstanceDataByIdx(i);
        if (!f) continue;
        auto row = std::make_shared<TowerUiData>();
        row->id = f->id;
        row->towerIndex = f->instanceIdx;
        // A floor counts as passed when its id is in the user's finished list for its group;
        // without a user or a group the row keeps its default.
        if (auto g = table->readGroupId(f.get()); g && u) {
            auto it = u->finishedTowerInstList.find(g->id);
            row->isPass = it != u->finishedTowerInstList.end() &&
                          std::find(it->second.begin(), it->second.end(), f->id) != it->second.end();
        }
        for (const auto& r : f->rewardList)
            if (r)
                if (auto ui = r->readUiData()) row->bonusList.push_back(ui);
        // The mark follows the stored id, not n, so instanceId_ must be up to date before the rows
        // are built.
        row->isCurChallenge = f->id == instanceId_;
        row->bonusDes = f->tipsContent.value_or("");
        out.push_back(row);
    }
    return out;
}

// A message that is not a TowerEvent is dropped here.
void TowerModule::onUiStartFightEvent(const MessagePtr& msg) {
    if (auto e = std::dynamic_pointer_cast<TowerEvent>(msg)) onUiStartFight(e);
}

void TowerModule::onUiStartFight(const std::shared_ptr<TowerEvent>& e) {
    if (!e || !e->towerData) return;
    // Copied out because the formation's callbacks may run after the event is gone; they capture
    // the string by value.
    const std::string floorId = e->towerData->id;
    FormationLink::get().showPanel(
        TACTICAL_ID,
        [this, floorId](const amf::Value&) {
            // The floor was fixed at the click, but groupId_ is read when this callback runs.
            auto req = std::make_shared<CTowerInstanceRewardRequest>();
            req->groupId = groupId_;
            req->instanceId = floorId;
            NetMessageHelper::sendMsg(req, {STowerInstanceRewardResponse::MSG_NUM});
        },
        [](const std::optional<TacticalHeroIds>&) { UIMain::instance()->showPanel(IPanelTower::ID, true, false); },
        amf::Value(floorId));
}

void TowerModule::onInstRewards(const std::shared_ptr<STowerInstanceRewardResponse>& msg) {
    switch (msg->status) {
        case STowerInstanceRewardResponse::SUCCESS: break;
        case STowerInstanceRewardResponse::INSTANCE_DATA_NOT_EXIST: say("关卡不存在"); return;
        case STowerInstanceRewardResponse::USER_LEVEL_NOT_ENOUGH: say("等级不足"); return;
        case STowerInstanceRewardResponse::TIMES_NOT_ENOUGH: say("关卡已经通关"); return;
        default:
            // A status this client does not know is no permission to fight.
            Utility::debug(this, "爬塔开战，无法识别的状态：" + std::to_string(msg->status));
            return;
    }
    // The reply does not name a floor, so the one to fight is found by the stored current ids.
    auto floor = TowerContainer::instance()->readInstanceById(groupId_, instanceId_);
    if (!floor) {
        Utility::error(this, "onInstRewards: the current floor is not in the table");
        return;
    }
    auto fight = FightModule::instance();
    // The first callback has the fight settled by the server; the one set through cbWinLose brings
    // up the result screen.
    fight->enterInstFight(msg->guid, TACTICAL_ID, floor, std::optional<std::map<std::string, amf::Value>>(msg->rewardList),
                          [this](const std::string& guid, bool win) { onFightFinished(guid, win); });
    fight->cbWinLose([this](bool win) { onWinLose(win); });
}

// The battle's own verdict is left unused, since the settlement reply decides the outcome. The
// request goes through pending_ so that checkReconnected can send it again after a lost
// connection.
void TowerModule::onFightFinished(const std::string& guid, bool) {
    auto req = std::make_shared<CTowerFightFinish>();
    req->guid = guid;
    pending_.send(req, {STowerFightFinish::MSG_NUM});
}

void TowerModule::checkReconnected(const std::optional<std::map<int32_t, bool>>& flushedMsgs) {
    pending_.resend(flushedMsgs);
}

void TowerModule::recordResultUIData(const DRewardInfoPtr& reward, FightResultUiData& result) {
    // The tower's lines are not merged: every item is a line of its own.
    result.recordResultUIData(reward);
}

void TowerModule::onFightFinishMsg(const std::shared_ptr<STowerFightFinish>& msg) {
    // Done for every status, failures included, because any reply answers the pending request.
    pending_.settle();
    User* u = player();
    // A failed settlement is no verdict: the fight ends as a loss.
    const bool win = msg->status == STowerFightFinish::SUCCESS && msg->bWin;
    if (msg->status != STowerFightFinish::SUCCESS)
        Utility::debug(this, "爬塔结算失败，状态：" + std::to_string(msg->status));
    if (win && u) {
        // The result's heroes and the ids passed along with the rewards come from the same tower
        // formation; without one both lists are empty.
        auto tactical = u->readTacticalData(TACTICAL_ID);
        std::vector<HeroPtr> heroes;
        if (tactical)
            for (const auto& h : tactical->heroSlots)
                if (h) heroes.push_back(h);
        auto r = FightResultUiData::forWin(0, heroes);
        const auto ids = tactical ? tactical->readHeroIds() : std::vector<std::string>{};
        if (msg->instRewards)
            for (const auto& reward : *msg->instRewards) {
                if (!reward) continue;
                // With reSent set and two rewards in the reply, nothing is added to the user but
                // both still appear on the result.
                if (!msg->reSent) u->addReward(*reward, std::string(REWARD_REASON), &ids);
                recordResultUIData(reward, *r);
            }
        r->readTargets();
        if (!msg->reSent) {
            // The first win in a group creates its entry, and the search keeps a floor from being
            // listed twice. readInstList reads this list for the passed mark.
            auto& passed = u->finishedTowerInstList[groupId_];
            if (std::find(passed.begin(), passed.end(), instanceId_) == passed.end()) passed.push_back(instanceId_);
        }
        result_ = r;
    }
    // Comes last because onWinLose takes result_, which must be in place by then.
    FightModule::instance()->playWinLoseAni(win, 0);
}

void TowerModule::onWinLose(bool win) {
    TowerFeatureLink::get().showBackground();
    auto fight = FightModule::instance();
    auto obj = UIMain::instance()->getPanel(PanelFightResult::ID);
    auto* result = dynamic_cast<PanelFightResult*>(obj.get());
    // Taken and cleared before any return, so a later loss or a missing screen cannot leave an old
    // win's data behind for the next fight.
    auto data = result_;
    result_.reset();
    if (!result) {
        Utility::error(this, "onWinLose: no result screen");
        // With no screen there is no back button to lead on, so the fight is told the result is
        // hidden and the tower is asked for again at once.
        fight->onUIFightResultHide();
        initPanel(false);
        return;
    }
    result->setIsShowStar(false);
    // Going back asks for the init data again; if the reply then names a new floor, onInitResponse
    // makes the column climb.
    result->registerBackCallback([this] { initPanel(false); });
    if (!win) {
        if (fight->lastFightTimeout()) result->showTimesup();
        result->showWinOrLose(false);
    } else {
        // A win can come without data when there was no user at settlement; the screen then shows
        // the win alone.
        if (data) result->initData(data);
        shownResult_ = data;
        result->showWinOrLose(true);
    }
    // Shown last, once the outcome, the data and the back callback are set.
    UIMain::instance()->showPanel(PanelFightResult::ID, true, false);
}

// The request has no fields, so the server picks the reward; the screen is marked as received only
// when the reply succeeds.
void TowerModule::onClickReciveDailyReward(const MessagePtr&) {
    NetMessageHelper::sendMsg(std::make_shared<CGetGroupRewardRequest>(), {SGetGroupRewardResponse::MSG_NUM});
}

void TowerModule::onDailyReward(const std::shared_ptr<SGetGroupRewardResponse>& msg) {
    switch (msg->status) {
        case SGetGroupRewardResponse::SUCCESS: break;
        case SGetGroupRewardResponse::DATA_IS_NULL: say("数据为空，奖励失败"); return;
        case SGetGroupRewardResponse::ERROR_TRINKET_MAX:
            say(StringTableManager::instance().getValue("TOWER_TRINKET_MAX"));
            return;
        default: return;
    }
    User* u = player();
    if (u && msg->rewardInfo)
        for (const auto& r : *msg->rewardInfo)
            if (r) u->addReward(*r, std::string(DAILY_REASON));
    // What is shown comes from the table's floor, not from the rewards just credited. If the
    // group, the floor or its daily list is missing, the bonus screen opens with an empty list.
    std::vector<RewardUiDataPtr> views;
    auto table = TowerContainer::instance();
    // The id is counted first because at() throws on an unknown key; a missing map, a missing id
    // and a record of another type all end as a null group.
    auto group = std::dynamic_pointer_cast<TowerGroupData>(
        table->mapDesignData ? (table->mapDesignData->count(msg->rGroupId) ? table->mapDesignData->at(msg->rGroupId) : nullptr)
                             : nullptr);
    auto floor = group ? group->readInstanceDataById(msg->rInstId) : nullptr;
    if (floor && floor->dailyReward)
        for (const auto& r : *floor->dailyReward)
            if (r)
                if (auto ui = r->readUiData()) views.push_back(ui);
    auto& root = UIMain::instance();
    // Shown before the cache is asked for it, so that the panel is there to be filled.
    root->showTop(PanelCommonGetBonus::ID);
    if (auto bonus = std::dynamic_pointer_cast<PanelCommonGetBonus>(root->cachedPanel(PanelCommonGetBonus::ID)))
        bonus->showGetBonus(views);
    // Marks the reward as received straight away, without another init request, if the tower
    // screen is still there.
    if (auto* p = panel()) p->isReceive(true);
}

// The shop is the one named by the design table, not by the clicked event.
void TowerModule::onClickCommonShop(const MessagePtr&) {
    TowerFeatureLink::get().showStore(TowerContainer::instance()->storeId);
}

}  // namespace vt
