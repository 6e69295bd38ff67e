// The tower (group 26): the current floor and the daily reward (1026001), a floor fight's start (1026003) and
// settlement (1026005), and the daily reward's claim (1026007), answered from the tower table and the stored
// player's passed floors (the login record's finishedTowerInstList). The current floor is the lowest-numbered
// floor not yet passed; a fight is settled only from the battle's own check (1008002). The daily reward is the
// one of the highest floor passed, claimed once per server day.
#include <algorithm>
#include <map>

#include "Growth.h"
#include "HandlerTable.h"
#include "SettlementLedger.h"
#include "ZoneServer.h"
#include "core/base/GUID.h"
#include "features/campaign/storyline/StorylineContainer.h"
#include "features/campaign/tower/TowerContainer.h"
#include "features/campaign/tower/TowerMessages.h"

namespace vt::zone {

namespace {

constexpr int64_t DAY_MS = 86'400'000;
constexpr const char* REASON = "TOWER";
constexpr const char* DAILY_MARK = "towerDailyReward";
// The tower's own formation; its heroes get the floors' hero exp.
constexpr const char* FORMATION = "slots_tower";

struct TowerFight {
    std::string groupId;
    std::string instanceId;
    std::vector<std::string> heroIds;  // the formation's heroes when the fight started
};
using Ledger = SettlementLedger<TowerFight, STowerFightFinish>;
Ledger& ledger(ZoneRequest& req) { return Ledger::of(req.server(), "tower.settlement"); }

// Every floor in number order.
std::vector<TowerInstanceDataPtr> floors(const TowerContainer& t) {
    std::vector<TowerInstanceDataPtr> out;
    if (t.mapDesignData)
        for (const auto& [id, d] : *t.mapDesignData)
            if (auto g = std::dynamic_pointer_cast<TowerGroupData>(d); g && g->instanceList)
                for (const auto& f : *g->instanceList)
                    if (f) out.push_back(f);
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->instanceIdx < b->instanceIdx; });
    return out;
}

bool passed(const DUserInfo& u, const std::string& group, const std::string& floor) {
    auto it = u.finishedTowerInstList.find(group);
    return it != u.finishedTowerInstList.end() && std::find(it->second.begin(), it->second.end(), floor) != it->second.end();
}

struct Position {
    TowerInstanceDataPtr current;  // the floor to fight; null when the table has none
    TowerInstanceDataPtr highestPassed;
    bool allPassed = false;
};

Position positionOf(const DUserInfo& u, const TowerContainer& t) {
    Position p;
    for (const auto& f : floors(t)) {
        auto g = t.readGroupId(f.get());
        if (g && passed(u, g->id, f->id)) {
            p.highestPassed = f;
            continue;
        }
        if (!p.current) p.current = f;
    }
    if (!p.current) {
        auto all = floors(t);
        if (!all.empty()) {
            p.current = all.back();
            p.allPassed = true;
        }
    }
    return p;
}

int64_t today(ZoneRequest& req) { return req.server().nowMs() / DAY_MS; }

void logRefusal(ZoneRequest& req, int32_t status, const std::string& why) {
    req.server().log("#" + std::to_string(req.session().connection) + " refused " + std::to_string(req.msgNum()) +
                     " with " + std::to_string(status) + ": " + why);
}

// Hero exp goes to each of `heroIds`, as the client grants it.
DRewardInfoPtr grant(ZoneRequest& req, const RewardData& r, const char* reason,
                     const std::vector<std::string>& heroIds = {}) {
    const int64_t amount = std::max(r.amountMin, r.amountMax);
    if (amount <= 0) return nullptr;
    switch (r.type) {
        case 100: req.grant(Currency::Money, amount, reason); break;
        case 200: req.grant(Currency::Cash, amount, reason); break;
        case 1: req.grant(Currency::Exp, amount, reason); break;
        case 2: req.grantHeroExp(heroIds, amount, reason); break;
        default:
            if (r.type >= 601 && r.type <= 607 && !r.rewardDataID.empty())
                req.grantItem(std::to_string(r.type), r.rewardDataID, amount, reason);
            else
                return nullptr;
    }
    auto info = std::make_shared<DRewardInfo>();
    info->rewardDataID = r.rewardDataID;
    info->type = r.type;
    info->amount = static_cast<double>(amount);
    info->params = r.params;
    return info;
}

void onInit(ZoneRequest& req) {
    auto msg = req.as<CInitTowerInfoRequest>();
    auto u = req.user();
    auto answer = std::make_shared<SInitTowerInfoResponse>();
    answer->showPanel = msg && msg->isShowPanel;
    auto table = TowerContainer::instance();
    auto first = table->readInstanceDataByIdx(1);
    const Position p = u ? positionOf(*u, *table) : Position{};
    if (!u || !p.current) {
        answer->status = SInitTowerInfoResponse::DESIGN_DATA_IS_NULL;
        logRefusal(req, answer->status, "no tower floors");
        req.reply(answer);
        return;
    }
    if (first && u->level < first->userLv) {
        answer->status = SInitTowerInfoResponse::USER_LEVEL_NOT_ENOUGH;
        logRefusal(req, answer->status, "below the tower's level");
        req.reply(answer);
        return;
    }
    auto group = table->readGroupId(p.current.get());
    answer->groupId = group ? group->id : std::string();
    answer->instanceId = p.current->id;
    const TowerInstanceDataPtr rewardFloor = p.highestPassed ? p.highestPassed : p.current;
    answer->dailyRewardList = rewardFloor->dailyReward;
    answer->isdailyReward = p.highestPassed != nullptr;
    auto& account = req.session().account;
    answer->isGetReward = account && account->dailyMarks.count(DAILY_MARK) && account->dailyMarks[DAILY_MARK] == today(req);
    req.reply(answer);
}

void onStart(ZoneRequest& req) {
    auto msg = req.as<CTowerInstanceRewardRequest>();
    auto u = req.user();
    auto answer = std::make_shared<STowerInstanceRewardResponse>();
    auto table = TowerContainer::instance();
    auto floor = msg && u ? table->readInstanceById(msg->groupId, msg->instanceId) : nullptr;
    const Position p = u ? positionOf(*u, *table) : Position{};
    if (!floor || floor != p.current) {
        answer->status = STowerInstanceRewardResponse::INSTANCE_DATA_NOT_EXIST;
    } else if (u->level < floor->userLv) {
        answer->status = STowerInstanceRewardResponse::USER_LEVEL_NOT_ENOUGH;
    } else if (p.allPassed) {
        answer->status = STowerInstanceRewardResponse::TIMES_NOT_ENOUGH;
    }
    if (answer->status != STowerInstanceRewardResponse::SUCCESS) {
        logRefusal(req, answer->status, "not the floor to fight");
        req.reply(answer);
        return;
    }
    answer->guid = GUID::createGUID();
    auto group = table->readGroupId(floor.get());
    ledger(req).open(u->id, answer->guid,
                     TowerFight{group ? group->id : std::string(), floor->id, formationHeroIds(*u, FORMATION)});
    registerFight(u->id, answer->guid, floor->id);
    req.reply(answer);
}

// A checked floor fight's settlement: a win passes the floor and grants its rewards.
std::shared_ptr<STowerFightFinish> settle(ZoneRequest& req, DUserInfo& u, const TowerFight& fight,
                                          const FightOutcome& outcome) {
    auto answer = std::make_shared<STowerFightFinish>();
    auto floor = TowerContainer::instance()->readInstanceById(fight.groupId, fight.instanceId);
    answer->bWin = outcome.win && floor;
    if (answer->bWin) {
        auto& list = u.finishedTowerInstList[fight.groupId];
        if (std::find(list.begin(), list.end(), fight.instanceId) == list.end()) list.push_back(fight.instanceId);
        answer->instRewards.emplace();
        for (const auto& r : floor->rewardList)
            if (r)
                if (auto g = grant(req, *r, REASON, fight.heroIds)) answer->instRewards->push_back(g);
        req.markChanged();
    }
    return answer;
}

void onFinish(ZoneRequest& req) {
    auto msg = req.as<CTowerFightFinish>();
    auto u = req.user();
    auto answer = std::make_shared<STowerFightFinish>();
    if (!msg || !u) {
        answer->status = STowerFightFinish::ENERGY_NOT_ENOUGH;
        req.reply(answer);
        return;
    }
    ledger(req).finish(
        req, u->id, msg->guid,
        [&](const char* why) {
            answer->status = STowerFightFinish::ENERGY_NOT_ENOUGH;
            logRefusal(req, answer->status, why);
            req.reply(answer);
        },
        [&](const TowerFight& fight, const FightOutcome& outcome) { return settle(req, *u, fight, outcome); });
}

void onDailyReward(ZoneRequest& req) {
    auto u = req.user();
    auto answer = std::make_shared<SGetGroupRewardResponse>();
    auto table = TowerContainer::instance();
    const Position p = u ? positionOf(*u, *table) : Position{};
    auto& account = req.session().account;
    const bool claimed = account && account->dailyMarks.count(DAILY_MARK) && account->dailyMarks[DAILY_MARK] == today(req);
    if (!u || !p.highestPassed || !p.highestPassed->dailyReward || claimed) {
        answer->status = SGetGroupRewardResponse::DATA_IS_NULL;
        logRefusal(req, answer->status, claimed ? "claimed today" : "no floor passed");
        req.reply(answer);
        return;
    }
    auto group = table->readGroupId(p.highestPassed.get());
    answer->rGroupId = group ? group->id : std::string();
    answer->rInstId = p.highestPassed->id;
    answer->rewardInfo.emplace();
    for (const auto& r : *p.highestPassed->dailyReward)
        if (r)
            if (auto g = grant(req, *r, "TOWER_REWARD")) answer->rewardInfo->push_back(g);
    account->dailyMarks[DAILY_MARK] = today(req);
    req.markChanged();
    req.reply(answer);
}

}  // namespace

const FeatureHandlers& towerHandlers() {
    static const FeatureHandlers h{
        "tower",
        {{CInitTowerInfoRequest::MSG_NUM, &onInit},
         {CTowerInstanceRewardRequest::MSG_NUM, &onStart},
         {CTowerFightFinish::MSG_NUM, &onFinish},
         {CGetGroupRewardRequest::MSG_NUM, &onDailyReward}},
        -1,
        nullptr,
        [] {
            StorylineContainer::registerClassAliases();
            TowerContainer::registerClassAliases();
            registerTowerMessageClasses();
        },
    };
    return h;
}

}  // namespace vt::zone
