// The activity dungeons (group 13): the refresh of the player's group records (1013005), a fight's start
// (1013001) and settlement (1013003), answered from the activity table and the stored records (the login
// record's activityList). The server decides which groups are open: every group with stages is; the day's
// fights and double fights start again at the server's day boundary. A fight is settled only from the battle's
// own check (1008002); a won double fight costs its material then and grants the rewards twice.
#include <algorithm>
#include <map>

#include "Growth.h"
#include "HandlerTable.h"
#include "SettlementLedger.h"
#include "StageFights.h"
#include "TaskCounters.h"
#include "ZoneServer.h"
#include "features/activity/ActivityContainer.h"
#include "features/activity/ActivityMessages.h"
#include "features/campaign/storyline/StorylineContainer.h"
#include "model/tables/BonusContainer.h"

namespace vt::zone {

namespace {

constexpr int64_t DAY_MS = 86'400'000;
constexpr const char* FORMATION = "slots_default";
// The rewards are granted as the story line's.
constexpr const char* REASON = "STORYLINE";

struct ActivityFight {
    std::string groupId;
    std::string instId;
    bool isDouble = false;
    std::vector<std::string> heroIds;  // the formation's heroes when the fight started
    void fields(amf::Fields& f) {
        f("groupId", groupId);
        f("instId", instId);
        f("isDouble", isDouble);
        f("heroIds", heroIds);
    }
};
using Ledger = SettlementLedger<ActivityFight, SActivityFightFinish>;
Ledger& ledger(ZoneRequest& req) { return Ledger::of(req.server(), "activity.settlement"); }

std::shared_ptr<DUserActivityGroupInfo> storedRecord(DUserInfo& u, const std::string& groupId) {
    if (!u.activityList) u.activityList.emplace();
    for (auto& r : *u.activityList)
        if (r && r->groupId == groupId) return r;
    auto r = std::make_shared<DUserActivityGroupInfo>();
    r->groupId = groupId;
    u.activityList->push_back(r);
    return r;
}

// Today's counts: a record of an earlier server day starts the day at zero.
void rollDay(ZoneRequest& req, DUserInfo& u) {
    auto& account = req.session().account;
    const int64_t today = req.server().nowMs() / DAY_MS;
    if (!account || account->dailyMarks["activity"] == today) return;
    account->dailyMarks["activity"] = today;
    if (u.activityList)
        for (auto& r : *u.activityList)
            if (r) r->dailyTimes = r->doubleTimes = 0;
    req.markChanged();
}

void onStart(ZoneRequest& req) {
    auto msg = req.as<CActivityRewardRequest>();
    auto u = req.user();
    auto answer = std::make_shared<SActivityRewardResp>();
    auto table = ActivityContainer::instance();
    auto g = msg && u ? table->readGroupData(msg->groupId) : nullptr;
    auto s = g ? g->readInstanceData(msg->instId) : nullptr;
    if (!s) {
        answer->code = SActivityRewardResp::ERROR_CODE_INSTANCE_DATA_NOT_EXIST;
        replyRefused(req, answer, answer->code, "no such stage");
        return;
    }
    rollDay(req, *u);
    auto r = storedRecord(*u, g->id);
    UserActivityGroupData state;
    state.initByMsgInfo(*r);
    const double now = static_cast<double>(req.server().nowMs());
    auto cost = g->nextDoubleMaterial(state);
    if (u->level < s->userLv) {
        answer->code = SActivityRewardResp::ERROR_CODE_USER_LEVEL_TOO_LOW;
    } else if (!g->instanceList || g->instanceList->empty()) {
        answer->code = SActivityRewardResp::ERROR_CODE_NOT_OPEN;
    } else if (g->hasDailyLimit() && g->fightsLeft(state) <= 0) {
        answer->code = SActivityRewardResp::ERROR_CODE_TIMES_NOT_ENOUGH;
    } else if (g->cooldownLeft(state, now) > 0) {
        answer->code = SActivityRewardResp::ERROR_CODE_COOLING_DOWN;
    } else if (msg->isDouble && (!cost || !cost->dataId)) {
        answer->code = SActivityRewardResp::ERROR_CODE_DOUBLE_TIME_INVALID;
    } else if (msg->isDouble && u->materials[std::to_string(cost->type)][*cost->dataId] < cost->amount) {
        answer->code = SActivityRewardResp::ERROR_CODE_DOUBLE_ITEM_NOT_ENOUGH;
    }
    if (answer->code != SActivityRewardResp::CODE_SUCCESS) {
        replyRefused(req, answer, answer->code, "stage " + s->id + " cannot be fought now");
        return;
    }
    answer->guid =
        ledger(req).start(u->id, FightStage{s->id, s, formationHeroIds(*u, FORMATION)}, ActivityFight{g->id, s->id, msg->isDouble, formationHeroIds(*u, FORMATION)});
    req.reply(answer);
}

// A checked fight's settlement: the last fight's time, and for a win the day's count, a double fight's
// material and the rewards (twice for a double fight).
std::shared_ptr<SActivityFightFinish> settle(ZoneRequest& req, DUserInfo& u, const ActivityFight& fight,
                                             const FightOutcome& outcome) {
    auto answer = std::make_shared<SActivityFightFinish>();
    auto g = ActivityContainer::instance()->readGroupData(fight.groupId);
    auto s = g ? g->readInstanceData(fight.instId) : nullptr;
    rollDay(req, u);
    auto r = storedRecord(u, fight.groupId);
    r->lastFightTime = static_cast<double>(req.server().nowMs());
    req.markChanged();
    answer->bWin = outcome.win && s;
    answer->isDouble = fight.isDouble;
    if (answer->bWin) {
        int32_t times = 1;
        if (fight.isDouble) {
            UserActivityGroupData state;
            state.initByMsgInfo(*r);
            auto cost = g->nextDoubleMaterial(state);
            int32_t* held = cost && cost->dataId ? &u.materials[std::to_string(cost->type)][*cost->dataId] : nullptr;
            if (!held || *held < cost->amount) {
                answer->code = SActivityFightFinish::ERROR_CODE_DOUBLE_ITEM_NOT_ENOUGH;
                answer->isDouble = false;
            } else {
                *held -= cost->amount;
                r->doubleTimes += 1;
                times = 2;
            }
        }
        r->dailyTimes += 1;
        raiseTask(req, BonusContainer::BONUS_TYPE_ACTIVITY_INSTANCE_CONUT);
        answer->instRewards.emplace();
        for (int32_t i = 0; i < times; ++i)
            for (const auto& reward : s->rewardList)
                if (reward)
                    if (auto granted = grantDesignReward(req, *reward, REASON, fight.heroIds))
                        answer->instRewards->push_back(granted);
    }
    answer->dailyTimes = r->dailyTimes;
    answer->lastFightTime = r->lastFightTime;
    return answer;
}

void onFinish(ZoneRequest& req) {
    ledger(req).finishRequest<CActivityFightFinish>(
        req, &SActivityFightFinish::code, SActivityFightFinish::ERROR_CODE_AUTH_TASK_NOT_FOUND,
        [&](DUserInfo& u, const ActivityFight& fight, const FightOutcome& outcome) {
            return settle(req, u, fight, outcome);
        });
}

void onRefresh(ZoneRequest& req) {
    auto u = req.user();
    auto answer = std::make_shared<SActivityRefreshUserData>();
    answer->infoList.emplace();
    if (!u) {
        req.reply(answer);
        return;
    }
    rollDay(req, *u);
    for (const auto& g : ActivityContainer::instance()->readGroupList()) {
        auto r = storedRecord(*u, g->id);
        r->isOpen = g->instanceList && !g->instanceList->empty();
        answer->infoList->push_back(r);
    }
    req.markChanged();
    req.reply(answer);
}

}  // namespace

const FeatureHandlers& activityHandlers() {
    static const FeatureHandlers h{
        "activity",
        {{CActivityRefreshUserData::MSG_NUM, &onRefresh},
         {CActivityRewardRequest::MSG_NUM, &onStart},
         {CActivityFightFinish::MSG_NUM, &onFinish}},
        -1,
        nullptr,
        [] {
            StorylineContainer::registerClassAliases();  // the stages nest the story's stage records
            ActivityContainer::registerClassAliases();
            registerActivityMessageClasses();
        },
    };
    return h;
}

}  // namespace vt::zone
