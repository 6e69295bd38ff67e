/*
 * Runs an activity dungeon visit from the group list to the fight's result. A refresh reply
 * updates the player's group records and opens the list; a tapped group and stage are kept in
 * currGroupId_ and currInstId_, which the later requests and replies rely on. The start reply
 * enters the battle, the battle's end sends the settlement, and its reply updates the record and
 * prepares the result before the win-lose animation plays. When that animation ends, the result
 * screen or the stage list follows. The settlement request stays in pending_ until its reply
 * arrives, so a reconnect can send it again.
 */
#include "features/activity/ActivityModule.h"

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/view/result/PanelFightResult.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "display/panel/SharedBackground.h"
#include "frame/ConfirmModule.h"
#include "frame/FormationLink.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/UserContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "screens/activity/IPanelActivityBattleList.h"

namespace vt {

namespace {

User* player() { return UserManager::instance().user.get(); }

// The player's record of the group, a default one added when missing.
UserActivityGroupDataPtr recordOf(User& u, const std::string& groupId) {
    if (auto r = u.readActivityData(groupId)) return r;
    auto r = std::make_shared<UserActivityGroupData>();
    r->groupId = groupId;
    // The user receives the same shared record that is returned, so what callers write into it
    // afterwards reaches the player's data.
    u.addActivityData(r);
    return r;
}

}  // namespace

void ActivityModule::initDesignData() { ActivityContainer::registerClassAliases(); }

void ActivityModule::initNetwork() {
    registerActivityMessageClasses();
    addGameNetCallback<SActivityRefreshUserData>(&ActivityModule::onNetRefreshUserData);
    addGameNetCallback<SActivityRewardResp>(&ActivityModule::onNetInstRewardResp);
    addGameNetCallback<SActivityFightFinish>(&ActivityModule::onNetFightFinish);
}

void ActivityModule::initUICallback() {
    bindGameUI(IPanelActivityBattleList::EVENT_CHAPTER_CLICK, MessageFn(this, &ActivityModule::onUIReturnToGroupList));
    bindGameUI(IPanelActivityBattleList::EVENT_CHAPTER_ITEM_CLICK, MessageFn(this, &ActivityModule::onUIChapterItem));
    bindGameUI(IPanelActivityBattleList::EVENT_INSTANCE_ITEM_CLICK, MessageFn(this, &ActivityModule::onUIInstanceItem));
}

// Null when the screen is absent or of another type, so each caller tests it.
IPanelActivityBattleList* ActivityModule::panel() const {
    auto p = UIMain::instance()->getPanel(IPanelActivityBattleList::ID);
    return dynamic_cast<IPanelActivityBattleList*>(p.get());
}

// Sends the request and shows nothing yet: the list opens from onNetRefreshUserData, once the
// records are fresh.
void ActivityModule::checkAndShowGroupList() {
    NetMessageHelper::sendMsg(std::make_shared<CActivityRefreshUserData>(), {SActivityRefreshUserData::MSG_NUM});
}

void ActivityModule::onNetRefreshUserData(const std::shared_ptr<SActivityRefreshUserData>& msg) {
    User* u = player();
    if (u && msg->infoList)
        for (const auto& info : *msg->infoList) {
            if (!info) continue;
            // Records of groups the reply leaves out stay as they were.
            recordOf(*u, info->groupId)->initByMsgInfo(*info);
        }
    showGroupList();
}

std::vector<ActivityChapterUiDataPtr> ActivityModule::groupRecords(User& u, double nowMs) {
    std::vector<ActivityChapterUiDataPtr> out;
    for (const auto& g : ActivityContainer::instance()->readGroupList()) {
        auto r = recordOf(u, g->id);
        auto d = std::make_shared<ActivityChapterUiData>();
        d->id = g->id;
        d->res = g->resId.value_or("");
        d->name = g->name;
        d->description = g->description;
        d->openLevel = g->readUnlockLevel();
        d->openStr = g->openDescription.value_or("");
        // The level lock is decided before the open flag. With stages at levels 10 and 20 the
        // group unlocks at 10: a level 9 player sees it locked even if the record says open, a
        // level 10 player does not. A group without stages asks for level 999.
        if (d->openLevel > u.level) {
            d->state = ActivityChapterUiData::STATE_LOCK;
        } else {
            d->state = r->isOpen ? ActivityChapterUiData::STATE_OPEN : ActivityChapterUiData::STATE_CLOSE;
            // The cool-down is filled for open groups alone, while the fights-left text is also
            // given for closed ones.
            if (r->isOpen) d->cdTime = g->cooldownLeft(*r, nowMs);
            d->lastTime = g->fightsLeftText(*r);
        }
        out.push_back(d);
    }
    return out;
}

// Locked stages stay in the list, marked by isOpen and carrying the level they need; null entries
// are dropped. A stage whose userLv equals the player's level is open.
std::vector<ActivityInstanceUiDataPtr> ActivityModule::stageRecords(const ActivityGroupData& g, const User& u) {
    std::vector<ActivityInstanceUiDataPtr> out;
    if (!g.instanceList) return out;
    for (const auto& s : *g.instanceList) {
        if (!s) continue;
        auto d = std::make_shared<ActivityInstanceUiData>();
        d->id = s->id;
        d->description = s->description;
        d->res = s->resId;
        d->isOpen = s->userLv <= u.level;
        d->openLevel = s->userLv;
        out.push_back(d);
    }
    return out;
}

void ActivityModule::showGroupList() {
    User* u = player();
    if (!u) return;
    if (auto* bg = SharedBackground::current()) bg->show();
    // The panel must be shown before panel() looks it up to fill it.
    UIMain::instance()->showPanel(IPanelActivityBattleList::ID, true);
    if (auto* p = panel()) p->showChapterList(groupRecords(*u, Utility::getServerTime()));
}

void ActivityModule::onUIChapterItem(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<ActivityChapterItemEvent>(msg);
    User* u = player();
    if (!e || !e->chapterData || !u) return;
    auto g = ActivityContainer::instance()->readGroupData(e->chapterData->id);
    if (!g) return;
    // Set before the fights-left test, so the group becomes the current one even when its stages
    // are not shown.
    currGroupId_ = g->id;
    auto r = recordOf(*u, g->id);
    // The limit test has to come first: an unlimited group has challengeTimes -1, so after 2
    // fights fightsLeft gives -3 and would look used up. With a limit of 5 and 5 fights done, 0
    // are left and the stage list is not opened.
    if (g->hasDailyLimit() && g->fightsLeft(*r) <= 0) {
        ConfirmModule::instance()->showPanel(StringTableManager::instance().getValue("STORYLINE_CHANLLENGE_TIMES_RUNOUT"));
        return;
    }
    if (auto* p = panel()) p->showInstanceList(stageRecords(*g, *u), g->name);
    // Runs after showInstanceList and fills in the fights left, the cool-down and the double
    // offer, which the stage records do not carry.
    refreshInstanceInfo();
}

void ActivityModule::refreshInstanceInfo() {
    User* u = player();
    auto* p = panel();
    auto g = ActivityContainer::instance()->readGroupData(currGroupId_);
    if (!u || !p || !g) return;
    auto r = recordOf(*u, g->id);
    p->lastTimes(g->fightsLeftText(*r));
    p->cdTime(g->cooldownLeft(*r, Utility::getServerTime()));
    auto cost = g->nextDoubleMaterial(*r);
    // No double fight left today, or a cost without an item id, gives the empty offer.
    if (!cost || !cost->dataId) {
        p->setDoubleInfo("", 0, 0, true);
        return;
    }
    auto item = ItemContainer::instance()->readItem(cost->type, *cost->dataId);
    // An item missing from the table is shown by its id. The last argument is how many the player
    // owns, next to the amount the fight costs.
    p->setDoubleInfo(item ? item->name : *cost->dataId, cost->amount, u->readMaterials(cost->type).getAmount(*cost->dataId));
}

void ActivityModule::onUIReturnToGroupList(const MessagePtr&) {
    User* u = player();
    if (auto* p = panel(); p && u) p->showChapterList(groupRecords(*u, Utility::getServerTime()));
}

// Maps a start refusal to a string key and shows its text. An unknown code is logged and returns
// early, so key is set whenever the popup line is reached.
void ActivityModule::handleError(int32_t code) {
    const char* key = nullptr;
    switch (code) {
        case SActivityRewardResp::ERROR_CODE_DOUBLE_ITEM_NOT_ENOUGH: key = "ACTIVITY_DOUBLE_ITEM_NOT_ENOUGH"; break;
        case SActivityRewardResp::ERROR_CODE_NOT_OPEN: key = "ACTIVITY_NOT_OPEN"; break;
        case SActivityRewardResp::ERROR_CODE_COOLING_DOWN: key = "ACTIVITY_COOLING_DOWN"; break;
        case SActivityRewardResp::ERROR_CODE_TIMES_NOT_ENOUGH: key = "STORYLINE_CHANLLENGE_TIMES_RUNOUT"; break;
        case SActivityRewardResp::ERROR_CODE_DOUBLE_TIME_INVALID: key = "ACTIVITY_DOUBLE_TIME_INVALID"; break;
        case SActivityRewardResp::ERROR_CODE_USER_LEVEL_TOO_LOW: key = "STORYLINE_USER_LEVEL_TOO_LOW"; break;
        case SActivityRewardResp::ERROR_CODE_INSTANCE_DATA_NOT_EXIST: key = "STORYLINE_INSTANCE_DATA_NOT_FOUND"; break;
        default: Utility::debug(nullptr, "无法识别的消息错误码，code" + std::to_string(code)); return;
    }
    ConfirmModule::instance()->showPanel(StringTableManager::instance().getValue(key));
}

void ActivityModule::onUIInstanceItem(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<ActivityInstanceEvent>(msg);
    if (!e || !e->instanceData) return;
    // Kept in members because the formation callback builds the request from them when it runs,
    // and the start reply later looks up the stage by the same ids.
    currInstId_ = e->instanceData->id;
    currDouble_ = e->isDouble;
    // No level, times or cool-down test here: the list marks locked stages and the server refuses the rest.
    FormationLink::get().showPanel(
        TACTICAL_ID,
        [this](const amf::Value&) {
            auto req = std::make_shared<CActivityRewardRequest>();
            req->groupId = currGroupId_;
            req->instId = currInstId_;
            req->isDouble = currDouble_;
            NetMessageHelper::sendMsg(req, {SActivityRewardResp::MSG_NUM});
        },
        [](const std::optional<TacticalHeroIds>&) { UIMain::instance()->returnPanel(IPanelActivityBattleList::ID); });
}

void ActivityModule::onNetInstRewardResp(const std::shared_ptr<SActivityRewardResp>& msg) {
    // A refusal shows its text and leaves msgInstReward_ as it was; no battle is entered.
    if (msg->code != SActivityRewardResp::CODE_SUCCESS) {
        handleError(msg->code);
        return;
    }
    auto stage = ActivityContainer::instance()->readInstanceData(currGroupId_, currInstId_);
    if (!stage) {
        Utility::error(this, "onNetInstRewardResp: the stage is not in the table");
        return;
    }
    // Marks a fight as under way and holds the guid for its settlement; onFightFinished does
    // nothing without it.
    msgInstReward_ = msg;
    auto fight = FightModule::instance();
    fight->enterInstFight(msg->guid.value_or(""), TACTICAL_ID, stage, msg->mapRewards,
                          [this](const std::string& guid, bool win) { onFightFinished(guid, win); });
    // Entering clears the win-lose callback: it is set after.
    fight->cbWinLose([this](bool win) { onWinLoseAniFinished(win); });
}

// The battle's own verdict is ignored. The settlement sends the guid alone, and the reply's bWin
// decides what is recorded and shown.
void ActivityModule::onFightFinished(const std::string&, bool) {
    if (!msgInstReward_) return;
    auto req = std::make_shared<CActivityFightFinish>();
    req->guid = msgInstReward_->guid.value_or("");
    // Stored before sending, so the request can be repeated if the connection drops before the
    // reply.
    pending_ = req;
    NetMessageHelper::sendMsg(req, {SActivityFightFinish::MSG_NUM});
}

// Repeats an unanswered settlement after a reconnect. An entry of true for 1013003 in flushedMsgs
// stops it, as that message has already gone out; no map, no entry or false sends the kept request
// again, with the same guid.
void ActivityModule::checkReconnected(const std::optional<std::map<int32_t, bool>>& flushedMsgs) {
    if (!pending_) return;
    if (flushedMsgs) {
        auto it = flushedMsgs->find(CActivityFightFinish::MSG_NUM);
        if (it != flushedMsgs->end() && it->second) return;
    }
    NetMessageHelper::sendMsg(pending_, {SActivityFightFinish::MSG_NUM});
}

void ActivityModule::onNetFightFinish(const std::shared_ptr<SActivityFightFinish>& msg) {
    // Any settlement reply, even a refusal, ends the wait, so a later reconnect sends nothing.
    pending_.reset();
    // A refused settlement is told, and the fight still ends with the reply's verdict.
    if (msg->code != 1)
        ConfirmModule::instance()->showPanel(
            msg->code == SActivityFightFinish::ERROR_CODE_DOUBLE_ITEM_NOT_ENOUGH
                ? StringTableManager::instance().getValue("ACTIVITY_DOUBLE_ITEM_NOT_ENOUGH")
                : StringTableManager::instance().getValue("STORYLINE_INSTANCE_DATA_NOT_FOUND"));
    User* u = player();
    // Cleared for each settlement, so a loss or a win without rewards does not inherit the
    // previous fight's flag.
    hasRewards_ = false;
    if (u) {
        auto record = recordOf(*u, currGroupId_);
        // Written for wins and losses alike, whereas the daily and double counts below change on a
        // win alone.
        record->lastFightTime = msg->lastFightTime;
        if (msg->bWin) {
            u->bonusData->passActivityInstanceTimes += 1;
            auto tactical = u->readTacticalData(TACTICAL_ID);
            std::vector<HeroPtr> heroes;
            if (tactical)
                for (const auto& h : tactical->heroSlots)
                    if (h) heroes.push_back(h);
            auto r = FightResultUiData::forWin(0, heroes);
            record->dailyTimes = msg->dailyTimes;
            // The reply gives the daily total but no double count, so this one is stepped here:
            // after a first double win it goes from 0 to 1, and refreshInstanceInfo then asks for
            // the next cost.
            if (msg->isDouble) record->doubleTimes += 1;
            if (msg->instRewards) {
                // A repeated reply must not pay twice, so the grant is skipped; the rewards are
                // still put into the result below.
                if (!msg->reSent) {
                    const auto ids = tactical ? tactical->readHeroIds() : std::vector<std::string>{};
                    u->addRewardList(&*msg->instRewards, std::string(REWARD_REASON), &ids);
                }
                std::map<std::string, RewardUiDataPtr> merge;
                for (const auto& reward : *msg->instRewards)
                    r->recordGrantedReward(reward, &merge);
                // Set for any list present, even an empty one, so an empty list still leads to the
                // result screen and an absent one goes straight back to the stages.
                hasRewards_ = true;
            }
            r->readTargets();
            result_ = r;
        }
    }
    // Runs without a player too, so the battle can end. The flow goes on in onWinLoseAniFinished,
    // which needs result_ and hasRewards_ set by now.
    FightModule::instance()->playWinLoseAni(msg->bWin);
}

void ActivityModule::onWinLoseAniFinished(bool win) {
    // The battle took the night background away; the result and the stage list stand on it again.
    if (auto* bg = SharedBackground::current()) bg->show();
    auto fight = FightModule::instance();
    // Moving leaves result_ null, so the next fight cannot show this one's result.
    auto data = std::move(result_);
    // The fight is over: until another start reply arrives, onFightFinished sends nothing.
    msgInstReward_.reset();
    if (win && !hasRewards_) {
        // A won fight without rewards goes straight back to the stages.
        fight->onUIFightResultHide();
        onUIFightResultReturn();
        return;
    }
    auto obj = UIMain::instance()->getPanel(PanelFightResult::ID);
    auto* result = dynamic_cast<PanelFightResult*>(obj.get());
    // Without a result screen there is no back button to wait for, so the fight is closed and the
    // return made directly.
    if (!result) {
        Utility::error(this, "onWinLoseAniFinished: no result screen");
        fight->onUIFightResultHide();
        onUIFightResultReturn();
        return;
    }
    result->setIsShowStar(false);
    // The screen's back action leads to the same return as the two direct paths above.
    result->registerBackCallback([this] { onUIFightResultReturn(); });
    if (!win) {
        // The time-up mark belongs to a loss; a win fills in the result data instead.
        if (fight->lastFightTimeout()) result->showTimesup();
        result->showWinOrLose(false);
    } else {
        if (data) result->initData(data);
        shownResult_ = data;
        result->showWinOrLose(true);
    }
    // Shown last, once the back callback, the verdict and any result data are in place.
    UIMain::instance()->showPanel(PanelFightResult::ID, true, false);
}

// Returns to the dungeon screen without rebuilding the stage list. The refresh rereads the current
// group's record, so the fights left, cool-down and double offer reflect the settlement.
void ActivityModule::onUIFightResultReturn() {
    UIMain::instance()->showPanel(IPanelActivityBattleList::ID, true);
    refreshInstanceInfo();
}

}  // namespace vt
