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
#include "StageFights.h"
#include "TaskCounters.h"
#include "ZoneServer.h"
#include "features/campaign/storyline/StorylineContainer.h"
#include "features/campaign/tower/TowerContainer.h"
#include "features/campaign/tower/TowerMessages.h"
#include "model/tables/SevenDayCrazyContainer.h"

namespace vt::zone {

namespace {

// Dividing the server's milliseconds by this gives a whole day number, so a day turns at multiples
// of 86,400,000 on that clock: 172,800,005 falls in day 2.
constexpr int64_t DAY_MS = 86'400'000;
constexpr const char* REASON = "TOWER";
// Key in the account's dailyMarks; its value is the day number of the last claim. Under another
// key, a claim already made today would count as not made.
constexpr const char* DAILY_MARK = "towerDailyReward";
// The tower's own formation; its heroes get the floors' hero exp.
constexpr const char* FORMATION = "slots_tower";

// What the ledger keeps of a fight from start to settlement. Since the heroes are taken at the
// start, a formation changed during the fight does not move the exp to other heroes.
struct TowerFight {
    std::string groupId;
    std::string instanceId;
    std::vector<std::string> heroIds;  // the formation's heroes when the fight started
    void fields(amf::Fields& f) {
        f("groupId", groupId);
        f("instanceId", instanceId);
        f("heroIds", heroIds);
    }
};
using Ledger = SettlementLedger<TowerFight, STowerFightFinish>;
// onStart and onFinish both reach the ledger through here, so a fight is looked up under the same
// name it was started with.
Ledger& ledger(ZoneRequest& req) { return Ledger::of(req.server(), "tower.settlement"); }

// Every floor in number order.
std::vector<TowerInstanceDataPtr> floors(const TowerContainer& t) {
    std::vector<TowerInstanceDataPtr> out;
    if (t.mapDesignData)
        for (const auto& [id, d] : *t.mapDesignData)
            if (auto g = std::dynamic_pointer_cast<TowerGroupData>(d); g && g->instanceList)
                for (const auto& f : *g->instanceList)
                    if (f) out.push_back(f);
    // positionOf depends on this ascending order. Floors with an equal instanceIdx keep the order
    // in which the table listed them.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->instanceIdx < b->instanceIdx; });
    return out;
}

// Looks the group up with find, so asking about a group without passed floors adds no empty list
// to the player.
bool passed(const DUserInfo& u, const std::string& group, const std::string& floor) {
    auto it = u.finishedTowerInstList.find(group);
    return it != u.finishedTowerInstList.end() && std::find(it->second.begin(), it->second.end(), floor) != it->second.end();
}

// A new player has a current floor and a null highestPassed. With every floor passed, both point
// to the last floor and allPassed is true.
struct Position {
    TowerInstanceDataPtr current;  // the floor to fight; null when the table has none
    TowerInstanceDataPtr highestPassed;
    bool allPassed = false;
};

// One walk up the sorted floors finds both ends. With floors 1 to 4 of which 1, 2 and 4 are
// passed, current is 3 and highestPassed is 4.
Position positionOf(const DUserInfo& u, const TowerContainer& t) {
    Position p;
    for (const auto& f : floors(t)) {
        auto g = t.readGroupId(f.get());
        // A floor whose group is not found cannot be looked up among the passed ones, so it counts
        // as not passed.
        if (g && passed(u, g->id, f->id)) {
            p.highestPassed = f;
            continue;
        }
        // Keeps the first unpassed floor; the loop still runs on, because a later floor may be
        // passed and raise highestPassed.
        if (!p.current) p.current = f;
    }
    // Reached when every floor is passed or the table has none. In the first case the last floor
    // stands in, so onInit still has a floor to show; in the second, current stays null.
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

void onInit(ZoneRequest& req) {
    auto msg = req.as<CInitTowerInfoRequest>();
    auto u = req.user();
    auto answer = std::make_shared<SInitTowerInfoResponse>();
    answer->showPanel = msg && msg->isShowPanel;
    auto table = TowerContainer::instance();
    // The level of floor 1 is the entry level of the whole tower; without such a floor there is no
    // level check.
    auto first = table->readInstanceDataByIdx(1);
    const Position p = u ? positionOf(*u, *table) : Position{};
    if (!u || !p.current) {
        answer->status = SInitTowerInfoResponse::DESIGN_DATA_IS_NULL;
        replyRefused(req, answer, answer->status, "no tower floors");
        return;
    }
    if (first && u->level < first->userLv) {
        answer->status = SInitTowerInfoResponse::USER_LEVEL_NOT_ENOUGH;
        replyRefused(req, answer, answer->status, "below the tower's level");
        return;
    }
    auto group = table->readGroupId(p.current.get());
    answer->groupId = group ? group->id : std::string();
    answer->instanceId = p.current->id;
    // Before the first pass the list previews the current floor's reward, while isdailyReward
    // stays false to tell that it cannot be claimed yet.
    const TowerInstanceDataPtr rewardFloor = p.highestPassed ? p.highestPassed : p.current;
    answer->dailyRewardList = rewardFloor->dailyReward;
    answer->isdailyReward = p.highestPassed != nullptr;
    auto& account = req.session().account;
    // The count comes before the index operator, which would otherwise add a mark of 0 for a
    // player who has not claimed.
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
    // Compares the table's objects by pointer, not by id. A missing message, player or floor also
    // ends here, so the next branches can use u and floor freely.
    if (!floor || floor != p.current) {
        answer->status = STowerInstanceRewardResponse::INSTANCE_DATA_NOT_EXIST;
    } else if (u->level < floor->userLv) {
        answer->status = STowerInstanceRewardResponse::USER_LEVEL_NOT_ENOUGH;
    } else if (p.allPassed) {
        // On a finished tower the last floor is the current one and gets through the first check;
        // this branch is what keeps it from being fought again.
        answer->status = STowerInstanceRewardResponse::TIMES_NOT_ENOUGH;
    }
    if (answer->status != STowerInstanceRewardResponse::SUCCESS) {
        replyRefused(req, answer, answer->status, "not the floor to fight");
        return;
    }
    auto group = table->readGroupId(floor.get());
    // Nothing is passed or granted yet: the guid names the started fight, and settle does the rest
    // once the ledger has its outcome.
    answer->guid = ledger(req).start(
        u->id, FightStage{floor->id, floor}, TowerFight{group ? group->id : std::string(), floor->id, formationHeroIds(*u, FORMATION)});
    req.reply(answer);
}

// A checked floor fight's settlement: a win passes the floor and grants its rewards.
std::shared_ptr<STowerFightFinish> settle(ZoneRequest& req, DUserInfo& u, const TowerFight& fight,
                                          const FightOutcome& outcome) {
    auto answer = std::make_shared<STowerFightFinish>();
    auto floor = TowerContainer::instance()->readInstanceById(fight.groupId, fight.instanceId);
    // A floor that has left the table since the start turns a win into a loss, so the rewards
    // below are not read through a null floor.
    answer->bWin = outcome.win && floor;
    if (answer->bWin) {
        // The index operator makes the group's list at the first win in it; the search keeps a
        // floor from being listed twice.
        auto& list = u.finishedTowerInstList[fight.groupId];
        if (std::find(list.begin(), list.end(), fight.instanceId) == list.end()) list.push_back(fight.instanceId);
        raiseCarnival(req, SevenDayCrazyData::ENDLESS_TREE);
        answer->instRewards.emplace();
        for (const auto& r : floor->rewardList)
            if (r)
                if (auto g = grantDesignReward(req, *r, REASON, fight.heroIds)) answer->instRewards->push_back(g);
        req.markChanged();
    }
    return answer;
}

void onFinish(ZoneRequest& req) {
    // The ledger gets the reply's status member, the refusal code and settle as a callback; the
    // fight that settle sees comes from the ledger's record, not from the request.
    ledger(req).finishRequest<CTowerFightFinish>(
        req, &STowerFightFinish::status, STowerFightFinish::ENERGY_NOT_ENOUGH,
        [&](DUserInfo& u, const TowerFight& fight, const FightOutcome& outcome) {
            return settle(req, u, fight, outcome);
        });
}

void onDailyReward(ZoneRequest& req) {
    auto u = req.user();
    auto answer = std::make_shared<SGetGroupRewardResponse>();
    auto table = TowerContainer::instance();
    const Position p = u ? positionOf(*u, *table) : Position{};
    auto& account = req.session().account;
    // The same test as isGetReward in onInit, so the panel and the claim agree on what counts as
    // claimed.
    const bool claimed = account && account->dailyMarks.count(DAILY_MARK) && account->dailyMarks[DAILY_MARK] == today(req);
    if (!u || !p.highestPassed || !p.highestPassed->dailyReward || claimed) {
        answer->status = SGetGroupRewardResponse::DATA_IS_NULL;
        replyRefused(req, answer, answer->status, claimed ? "claimed today" : "no floor passed");
        return;
    }
    auto group = table->readGroupId(p.highestPassed.get());
    answer->rGroupId = group ? group->id : std::string();
    answer->rInstId = p.highestPassed->id;
    answer->rewardInfo.emplace();
    for (const auto& r : *p.highestPassed->dailyReward)
        if (r)
            if (auto g = grantDesignReward(req, *r, "TOWER_REWARD")) answer->rewardInfo->push_back(g);
    // Set after all refusals, so a refused claim does not use up the day. The next claim passes
    // once today() gives another number.
    account->dailyMarks[DAILY_MARK] = today(req);
    req.markChanged();
    req.reply(answer);
}

}  // namespace

const FeatureHandlers& towerHandlers() {
    // Built at the first call and kept for the life of the program, so the returned reference
    // stays valid.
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
