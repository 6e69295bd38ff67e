// The artifact trial (group 27): a fight of a chapter's difficulty (1027002) on a stage drawn from its box, its
// paid revives (1027006) and its settlement (1027004), the mop-up (1027008) and the purchases of fights
// (1027014) and of reward counts (1027016), decided from the trial table on the stored player's trial record
// (the login record's artifactBattle). Every refusal is the code reply 1027001. The fights left regenerate and
// the daily counts reset by the server's clock before any request reads them. A fight is settled once, from the
// battle's own check (1008002); a revive needs the fight still unsettled and its cost paid here, and one sent
// again after a re-login is answered reSent without a second charge.
#include <algorithm>
#include <cmath>

#include "Growth.h"
#include "HandlerTable.h"
#include "SettlementLedger.h"
#include "StageFights.h"
#include "TaskCounters.h"
#include "ZoneServer.h"
#include "features/campaign/storyline/StorylineContainer.h"
#include "features/trial/ArtifactBattleContainer.h"
#include "features/trial/ArtifactBattleMessages.h"
#include "model/tables/BonusContainer.h"
#include "model/tables/DayTime.h"
#include "model/tables/VipContainer.h"
#include "platform/digest/Digest.h"
#include "platform/runtime/Clock.h"

namespace vt::zone {

namespace {

using Code = SArtifactBattleCodeResponse;
// Names the formation whose heroes are read both at the start of a fight and for a mop-up, so the
// two reward the same line-up unless the player edits it in between.
constexpr const char* FORMATION = "slots_artifact_battle";
// Passed with all charges and reward grants here, not just with revives.
constexpr const char* REASON = "ARTIFACT_BATTLE_REVIVE";
// These two cost types are paid from the player's currency fields. Any other type is taken as a
// material type, and its decimal string picks the bucket in the player's materials.
constexpr int32_t TYPE_MONEY = 100, TYPE_CASH = 200;

// What the ledger holds for a fight between its start and its settlement. settle reads the
// chapter, difficulty and heroes from here and not from the finish message, so a client cannot
// change them midway.
struct TrialFight {
    std::string entranceId;
    int32_t difficulty = 0;
    std::string instanceId;
    // Revives paid so far. The next one is priced from row revives + 1, and settle refuses the win
    // to a battle that used more than this.
    int32_t revives = 0;
    // The formation as it stood when the fight began; rewards at settlement go to these heroes
    // even if the player has changed the formation since.
    std::vector<std::string> heroIds;
    // The login that paid the last revive (a digest of its zone token, never the token).
    std::string reviveLogin;
    // A member added to the struct needs a line here too, or the visitor never sees it.
    void fields(amf::Fields& f) {
        f("entranceId", entranceId);
        f("difficulty", difficulty);
        f("instanceId", instanceId);
        f("revives", revives);
        f("heroIds", heroIds);
        f("reviveLogin", reviveLogin);
    }
};
using Ledger = SettlementLedger<TrialFight, SArtifactBattleFinishResponse>;
// Start, revive and finish must all reach the ledger by this one name, since the guid handed out
// by onFight is looked up again by the other two.
Ledger& ledger(ZoneRequest& req) { return Ledger::of(req.server(), "artifactbattle.settlement"); }

std::shared_ptr<ArtifactBattleContainer> table() { return ArtifactBattleContainer::instance(); }
// Stands in when the table carries no options. It lives at namespace scope because opts() returns
// a reference to it.
ArtifactBattleOptions noOptions;
// The reference points into the table's own options, so it holds only as long as that table stays
// alive; don't keep it beyond a request.
const ArtifactBattleOptions& opts() { return table()->options ? *table()->options : noOptions; }

// Whether the latest daily point H:M:S (today's, or yesterday's while today's lies ahead) lies after `last` and
// before `now`.
bool dailyPointPassed(double last, double now, const std::string& resetTime) {
    int h = 0, m = 0, s = 0;
    // A reset time that can't be split into hours, minutes and seconds means no daily reset at
    // all.
    if (!splitDayTime(resetTime, h, m, s)) return false;
    const runtime::LocalTime today = runtime::Calendar::local(static_cast<int64_t>(now));
    double point = static_cast<double>(runtime::Calendar::fromLocal(today.year, today.month, today.day, h, m, s));
    // With a reset at 05:00 and now 03:00 on the 10th, today's point lies ahead, so 05:00 on the
    // 9th counts. A last reset at 04:00 on the 9th is then due again, one at 06:00 on the 9th is
    // not.
    if (point > now)
        point = static_cast<double>(runtime::Calendar::fromLocal(today.year, today.month, today.day - 1, h, m, s));
    // Both comparisons are strict. After a reset the caller stores now, which lies past the point,
    // so the same point can't fire twice.
    return last < point && point < now;
}

// The player's trial record brought to now: made full on first use, the daily reset and the regeneration run.
DUserArtifactBattleInfo& trialOf(ZoneRequest& req, DUserInfo& u) {
    // Handlers take the record through here before they check any count, so a refusal is never
    // based on yesterday's numbers or on fights that have since regenerated.
    const double now = static_cast<double>(req.server().nowMs());
    const auto& o = opts();
    // Both clocks start at now, so neither the reset nor the regeneration below fires on the call
    // that makes the record.
    if (!u.artifactBattle) {
        u.artifactBattle = std::make_shared<DUserArtifactBattleInfo>();
        u.artifactBattle->fightRemainAmount = o.fightAmountMax;
        u.artifactBattle->lastResetTime = now;
        u.artifactBattle->lastFightAmountRecoveryTime = now;
    }
    auto& t = *u.artifactBattle;
    // The reset sets the fights to the maximum and does not add to them: with a maximum of 5, a
    // player holding 8 through purchases goes down to 5. Only daily counts are cleared; stars,
    // records and opened difficulties stay.
    if (dailyPointPassed(t.lastResetTime, now, o.resetTime)) {
        t.fightRemainAmount = o.fightAmountMax;
        t.fightBuyCount = 0;
        t.resetAmount = 0;
        t.lastResetTime = now;
        for (auto& e : t.entrancesList)
            if (e)
                for (auto& d : e->difficultyList)
                    if (d) d->rewardReceivedAmount = d->rewardBuyedAmount = 0;
    }
    // A missing or non-positive recovery time starts the clock now. Without this the elapsed time
    // would be counted from zero and fill the fights at once.
    if (!t.lastFightAmountRecoveryTime || *t.lastFightAmountRecoveryTime <= 0) {
        t.lastFightAmountRecoveryTime = now;
    } else if (o.fightAmountRecoveryTime > 0 && o.fightAmountRecoveryValue > 0) {
        // The table gives the period in seconds, the clock runs in milliseconds.
        const double period = double(o.fightAmountRecoveryTime) * 1000;
        // Whole periods only. With a period of 600 s, one fight per period, a maximum of 5 and 2
        // fights left, 25 minutes give n = 2: the fights rise to 4, the clock moves on by 20
        // minutes and the other 5 count towards the next fight. A clock that went backwards gives
        // n of zero or less and changes nothing.
        const double n = std::trunc((now - *t.lastFightAmountRecoveryTime) / period);
        if (n > 0) {
            // Bought fights may exceed the maximum, and the min below would cut them, so a full
            // record is skipped. The recovery clock still moves on, so time spent at the maximum
            // is not saved up. The sum is done in double, so a long absence can't overflow the
            // int32.
            if (t.fightRemainAmount < o.fightAmountMax)
                t.fightRemainAmount = static_cast<int32_t>(
                    std::min<double>(o.fightAmountMax, t.fightRemainAmount + n * o.fightAmountRecoveryValue));
            *t.lastFightAmountRecoveryTime += n * period;
        }
    }
    // Marked even when nothing moved, because callers go on to change the returned record; onFight
    // and onMopUp set no mark of their own.
    req.markChanged();
    return t;
}

// Finds the chapter's entry or appends a fresh one. The entries are held by shared pointer, so the
// returned reference survives later growth of the list. Ids come from the table's chapter, never
// straight from a message, which keeps unknown ids out of the record.
DUserEntranceInfo& entranceOf(DUserArtifactBattleInfo& t, const std::string& id) {
    for (auto& e : t.entrancesList)
        if (e && e->id == id) return *e;
    auto e = std::make_shared<DUserEntranceInfo>();
    e->id = id;
    t.entrancesList.push_back(e);
    return *e;
}

// Same find-or-append as entranceOf, so it writes to the record even when used for a check.
// Callers look the difficulty up in the table first, so a made-up number adds no entry.
DUserDifficultyInfo& difficultyOf(DUserEntranceInfo& e, int32_t difficulty) {
    for (auto& d : e.difficultyList)
        if (d && d->difficulty == difficulty) return *d;
    auto d = std::make_shared<DUserDifficultyInfo>();
    d->difficulty = difficulty;
    e.difficultyList.push_back(d);
    return *d;
}

// An item the player doesn't hold counts as 0, and money is cut to whole units before it is
// compared with a cost.
int64_t ownedOf(DUserInfo& u, const RewardData& c) {
    if (c.type == TYPE_MONEY) return static_cast<int64_t>(u.money);
    if (c.type == TYPE_CASH) return u.cash;
    auto& m = u.materials[std::to_string(c.type)];
    auto it = m.find(c.rewardDataID);
    return it == m.end() ? 0 : it->second;
}

// A cost is fixed, not rolled: a range of 3 to 5 costs 5. Negative amounts become 0, so a bad row
// can't pay the player.
int64_t needOf(const RewardData& c) { return std::max<int64_t>(0, std::max(c.amountMin, c.amountMax)); }

// Takes the cost; false (nothing taken) when the player lacks it.
bool pay(ZoneRequest& req, DUserInfo& u, const RewardData& c) {
    const int64_t need = needOf(c);
    // Checked before anything is taken. This also keeps the material subtraction below from going
    // under zero.
    if (ownedOf(u, c) < need) return false;
    if (c.type == TYPE_MONEY) return req.charge(Currency::Money, need, REASON);
    if (c.type == TYPE_CASH) return req.charge(Currency::Cash, need, REASON);
    auto& m = u.materials[std::to_string(c.type)];
    m[c.rewardDataID] -= static_cast<int32_t>(need);
    // Used-up materials are removed instead of being kept at 0. A cost of 0 on an item not held
    // also ends here, dropping the entry the subtraction just made.
    if (m[c.rewardDataID] <= 0) m.erase(c.rewardDataID);
    req.markChanged();
    return true;
}

// Takes its amount from needOf, as pay does, so the reply shows exactly what was charged.
DRewardInfoPtr consumeOf(const RewardData& c) {
    auto r = std::make_shared<DRewardInfo>();
    r->type = c.type;
    r->rewardDataID = c.rewardDataID;
    r->amount = static_cast<double>(needOf(c));
    return r;
}

// Which login of the player a request came on: each login hands out a new zone token.
std::string loginMark(ZoneRequest& req) {
    return req.session().account ? digest::toHex(digest::md5(req.session().account->zoneToken)) : std::string();
}

// Null table entries, and grants that come back empty, are left out, so the result can be shorter
// than the design's list.
std::vector<DRewardInfoPtr> grantAll(ZoneRequest& req, const std::vector<RewardDataPtr>& rewards,
                                     const std::vector<std::string>& heroIds) {
    std::vector<DRewardInfoPtr> out;
    for (const auto& r : rewards)
        if (r)
            if (auto granted = grantDesignReward(req, *r, REASON, heroIds)) out.push_back(granted);
    return out;
}

// All checks, and the stage draw, come before the first deduction, so a refused request costs no
// fight. The fight itself is spent here and not at the finish: a lost or abandoned one is not
// given back.
void onFight(ZoneRequest& req) {
    auto msg = req.as<CArtifactBattleRewardRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(Code::FAIL_DATA_NOT_EXIST, "no fight request");
    if (u->level < opts().openLevelLimit) return req.refuse(Code::FAIL_USER_LEVEL_LIMIT, "level too low");
    // An unknown chapter leaves design null as well, so the one test below covers both, and
    // chapter can be used freely after it.
    auto chapter = table()->readArtifactBattleData(msg->entranceId);
    auto design = chapter ? chapter->readDifficultyData(msg->difficulty) : nullptr;
    if (!design) return req.refuse(Code::FAIL_DIFFICULTY_NOT_EXIST, "no such difficulty");
    auto& t = trialOf(req, *u);
    auto& e = entranceOf(t, chapter->id);
    // Tested before difficultyOf, so asking for a locked difficulty leaves no entry behind.
    if (msg->difficulty > e.openDifficulty) return req.refuse(Code::FAIL_DIFFICULTY_LIMIT, "difficulty not open");
    const auto& d = difficultyOf(e, msg->difficulty);
    // The day's limit is the table's amount plus the bought counts: with 3 and 1 bought, the
    // fourth clear is allowed and a fifth is refused. The sum is done in 64 bits so it can't
    // overflow.
    if (int64_t{d.rewardReceivedAmount} >= int64_t{design->rewardAmount} + d.rewardBuyedAmount)
        return req.refuse(Code::FAIL_REWARD_AMOUNT_MAX, "no reward count left today");
    if (t.fightRemainAmount <= 0) return req.refuse(Code::FAIL_FIGHT_AMOUNT_NOT_ENOUGH, "no fights left");
    // The stage of this fight, drawn from the box by weight.
    ArtifactBattleInstanceDataPtr stage;
    // An empty draw, or an entry that isn't a stage record, leaves stage null and is refused
    // below.
    if (design->instances)
        if (auto drawn = design->instances->random(1); drawn && !drawn->empty() && (*drawn)[0].isTyped())
            stage = std::dynamic_pointer_cast<ArtifactBattleInstanceData>((*drawn)[0].asTyped());
    if (!stage || stage->id.empty()) return req.refuse(Code::FAIL_DATA_NOT_EXIST, "the difficulty has no stage");
    const std::string instanceId = stage->id;
    t.fightRemainAmount -= 1;
    // The record's revive count follows the current fight, so a new one starts from zero.
    t.reviveAmount = 0;
    auto answer = std::make_shared<SArtifactBattleRewardResponse>();
    // The returned guid is the key the client sends back to revive or finish this fight.
    answer->guid = ledger(req).start(
        u->id, FightStage{instanceId, stage, formationHeroIds(*u, FORMATION)}, TrialFight{chapter->id, msg->difficulty, instanceId, 0, formationHeroIds(*u, FORMATION), {}});
    answer->entranceId = chapter->id;
    answer->difficulty = msg->difficulty;
    answer->instanceId = instanceId;
    req.reply(answer);
}

// Failures are told in two ways: a missing fight or an exhausted revive table goes out as a status
// in the revive reply, while an unpaid cost goes out as the common code refusal.
void onRevive(ZoneRequest& req) {
    auto msg = req.as<CArtifactBattleReviveRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(Code::FAIL_FIGHT_NOT_EXIST, "no revive request");
    auto answer = std::make_shared<SArtifactBattleReviveResponse>();
    answer->guid = msg->lastGuid;
    answer->difficulty = msg->difficulty;
    // Only an unsettled fight can go on: a settled one (or another guid) is not revived.
    auto fight = ledger(req).pending(u->id, msg->lastGuid);
    if (!fight) {
        answer->status = SArtifactBattleReviveResponse::STATUS_FAIL_FIGHT_NOT_EXIST;
        req.reply(answer);
        return;
    }
    // The request names no revive count: one the link sends again after a re-login (its answer lost with the
    // old link) reads as a new revive. So the first revive asked on a later login than the one that paid the
    // fight's last revive is taken for that revive again, answered as paid and not charged.
    const std::string login = loginMark(req);
    // Say login A paid revive 1 and its answer was lost. The request sent again on login B lands
    // here and costs nothing. The mark is now B, so a further request on B falls through and pays
    // for revive 2.
    if (fight->revives > 0 && fight->reviveLogin != login) {
        fight->reviveLogin = login;
        ledger(req).open(u->id, msg->lastGuid, *fight);
        answer->status = SArtifactBattleReviveResponse::STATUS_SUCCESS;
        answer->reSent = true;
        // Shows the row of the revive already paid, not the next one.
        if (auto paid = table()->readReviveData(fight->revives)) answer->consume = consumeOf(*paid);
        req.reply(answer);
        return;
    }
    // Rows are counted from 1, so a fight with no revives yet reads row 1. The first missing row
    // is the limit on revives.
    auto cost = table()->readReviveData(fight->revives + 1);
    if (!cost) {
        answer->status = SArtifactBattleReviveResponse::STATUS_FAIL_FIGHT_CAN_NOT_REVIVE;
        req.reply(answer);
        return;
    }
    // Payment comes before the count goes up, so a player who can't pay leaves the stored fight as
    // it was.
    if (!pay(req, *u, *cost))
        return req.refuse(cost->type == TYPE_MONEY  ? Code::FAIL_MONEY_NOT_ENOUGH
                          : cost->type == TYPE_CASH ? Code::FAIL_CASH_NOT_ENOUGH
                                                    : Code::FAIL_FIGHT_NOT_REVIVE,
                          "the revive's cost is not owned");
    fight->revives += 1;
    fight->reviveLogin = login;
    // The raised count must be back in the ledger before the fight is finished, as settle measures
    // the battle's revives against the stored number.
    ledger(req).open(u->id, msg->lastGuid, *fight);
    trialOf(req, *u).reviveAmount = fight->revives;
    answer->status = SArtifactBattleReviveResponse::STATUS_SUCCESS;
    answer->consume = consumeOf(*cost);
    req.reply(answer);
}

// The checked fight's settlement: a win counts a rewarded clear, keeps the best records, lights the stars it
// earned and opens the next difficulty; the reply carries the whole trial record.
std::shared_ptr<SArtifactBattleFinishResponse> settle(ZoneRequest& req, DUserInfo& u, const TrialFight& fight,
                                                      const FightOutcome& outcome) {
    // If the table no longer holds the difficulty, design is null and the fight counts as lost,
    // but the reply is still filled in.
    auto answer = std::make_shared<SArtifactBattleFinishResponse>();
    auto chapter = table()->readArtifactBattleData(fight.entranceId);
    auto design = chapter ? chapter->readDifficultyData(fight.difficulty) : nullptr;
    auto& t = trialOf(req, u);
    auto& e = entranceOf(t, fight.entranceId);
    auto& d = difficultyOf(e, fight.difficulty);
    answer->entranceId = fight.entranceId;
    answer->difficulty = fight.difficulty;
    // A stream that revives more often than the revives sold here is no win.
    answer->bWin = outcome.win && design && outcome.revives <= fight.revives;
    if (answer->bWin) {
        d.pass = true;
        // Fewer losses and shorter times are better, so each record keeps its minimum, and the two
        // may come from different fights.
        d.minLostAllies = std::min(d.minLostAllies, outcome.lostAllies);
        d.minFightTimeLen = std::min(d.minFightTimeLen, outcome.fightTimeMs);
        // Counted on a win only, so a defeat costs a fight but no reward count.
        d.rewardReceivedAmount += 1;
        // Stars are counted afresh for this fight. With rules for passing, at most 1 ally lost and
        // a clear within 60 s, a win with 2 lost in 55,000 ms lights the first and third: 2 stars.
        int32_t stars = 0;
        if (design->starRuleList)
            for (const auto& rule : *design->starRuleList) {
                if (!rule) continue;
                // The clear-time limit is in seconds and the outcome in milliseconds. A rule type
                // not named here never lights.
                const bool lit = rule->type == StarRule::STAR_RULE_PASS_STAGE
                                     ? true
                                 : rule->type == StarRule::STAR_RULE_ALLY_LOST
                                     ? outcome.lostAllies <= rule->paramLimit
                                 : rule->type == StarRule::STAR_RULE_CLEAR_TIME
                                     ? outcome.fightTimeMs <= rule->paramLimit * 1000
                                     : false;
                if (lit) stars += 1;
            }
        // A weaker repeat doesn't lower the stored stars: 2 now against 3 before stays 3. The
        // mop-up depends on this best value.
        d.star = std::max(d.star, stars);
        // Only a win at the highest open difficulty opens another, and only one the table has.
        // With 3 open, winning 2 changes nothing, while winning 3 opens 4 if it exists.
        if (fight.difficulty == e.openDifficulty && chapter->readDifficultyData(fight.difficulty + 1))
            e.openDifficulty = fight.difficulty + 1;
        e.recordDifficulty = std::max(e.recordDifficulty, fight.difficulty);
        answer->rewards = grantAll(req, design->dispRewards, fight.heroIds);
        raiseTask(req, BonusContainer::BONUS_TYPE_ARTIFACT_INSTANCE_COUNT);
    }
    // The fight is over, won or lost, so its revive count is cleared before the record goes into
    // the reply.
    t.reviveAmount = 0;
    answer->star = d.star;
    answer->battleInfo = u.artifactBattle;
    // Read after the grants, so the client sees the balance with this fight's rewards in it.
    answer->money = u.money;
    req.markChanged();
    return answer;
}

void onFinish(ZoneRequest& req) {
    auto msg = req.as<CArtifactBattleFinishRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(Code::FAIL_FIGHT_NOT_EXIST, "no finish request");
    // The ledger calls one of these two lambdas with either a reason for refusal or the stored
    // fight and its checked outcome. They capture by reference and so are good only during this
    // call.
    ledger(req).finish(
        req, u->id, msg->guid, [&](const std::string& why) { req.refuse(Code::FAIL_FIGHT_NOT_EXIST, why); },
        [&](const TrialFight& fight, const FightOutcome& outcome) { return settle(req, *u, fight, outcome); });
}

// Pays out a clear without a battle: it uses a fight and a reward count like a win, but touches no
// stars, best records or opened difficulties, and no ledger entry is made.
void onMopUp(ZoneRequest& req) {
    auto msg = req.as<CArtifactBattleMopUpRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(Code::FAIL_DATA_NOT_EXIST, "no mop-up request");
    auto chapter = table()->readArtifactBattleData(msg->entranceId);
    auto design = chapter ? chapter->readDifficultyData(msg->difficulty) : nullptr;
    if (!design) return req.refuse(Code::FAIL_DIFFICULTY_NOT_EXIST, "no such difficulty");
    auto& t = trialOf(req, *u);
    auto& e = entranceOf(t, chapter->id);
    auto& d = difficultyOf(e, msg->difficulty);
    // Compares the best stars ever earned on this difficulty, which the daily reset leaves alone.
    if (d.star < design->quickBattleStar) return req.refuse(Code::FAIL_MOPUP_STAR_NOT_ENOUGH, "too few stars");
    if (int64_t{d.rewardReceivedAmount} >= int64_t{design->rewardAmount} + d.rewardBuyedAmount)
        return req.refuse(Code::FAIL_REWARD_AMOUNT_MAX, "no reward count left today");
    if (t.fightRemainAmount <= 0) return req.refuse(Code::FAIL_FIGHT_AMOUNT_NOT_ENOUGH, "no fights left");
    // With no later settlement to wait for, the fight and the reward count are both taken here,
    // before the rewards are granted.
    t.fightRemainAmount -= 1;
    d.rewardReceivedAmount += 1;
    raiseTask(req, BonusContainer::BONUS_TYPE_ARTIFACT_INSTANCE_COUNT);
    auto answer = std::make_shared<SArtifactBattleMopUpResponse>();
    answer->entranceId = chapter->id;
    answer->difficulty = msg->difficulty;
    answer->rewardReceivedAmount = d.rewardReceivedAmount;
    answer->fightRemainAmount = t.fightRemainAmount;
    answer->rewards = grantAll(req, design->dispRewards, formationHeroIds(*u, FORMATION));
    req.reply(answer);
}

void onFightAmountBuy(ZoneRequest& req) {
    auto u = req.user();
    if (!u) return req.refuse(Code::FAIL_DATA_NOT_EXIST, "no player");
    auto& t = trialOf(req, *u);
    // The price depends on how many were bought since the last reset, starting from 0. A negative
    // price means no further purchase is on sale.
    const int32_t price = table()->readFightAmountBuyPrice(t.fightBuyCount);
    if (price < 0) return req.refuse(Code::FAIL_BUY_AMOUNT_LIMIT, "no fight purchase left today");
    if (!req.charge(Currency::Cash, price, REASON)) return req.refuse(Code::FAIL_CASH_NOT_ENOUGH, "not enough cash");
    // Raised only after the charge went through, so a failed payment doesn't push the next price
    // up.
    t.fightBuyCount += 1;
    // A bought fight may go past the regeneration maximum. The sum is done in 64 bits and capped
    // below the int32 limit so it can't wrap.
    t.fightRemainAmount = static_cast<int32_t>(std::min<int64_t>(int64_t{t.fightRemainAmount} + 1, 2'000'000'000));
    auto answer = std::make_shared<SArtifactBattleFightAmountBuyResponse>();
    answer->fightBuyCount = t.fightBuyCount;
    answer->fightRemainAmount = t.fightRemainAmount;
    answer->cash = u->cash;
    req.reply(answer);
}

void onRewardAmountBuy(ZoneRequest& req) {
    auto msg = req.as<CArtifactBattleRewardAmountBuyRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(Code::FAIL_DATA_NOT_EXIST, "no purchase request");
    auto chapter = table()->readArtifactBattleData(msg->entranceId);
    auto design = chapter ? chapter->readDifficultyData(msg->difficulty) : nullptr;
    if (!design) return req.refuse(Code::FAIL_DIFFICULTY_NOT_EXIST, "no such difficulty");
    auto& t = trialOf(req, *u);
    auto& d = difficultyOf(entranceOf(t, chapter->id), msg->difficulty);
    // The reverse of the test in onFight: a count is sold only once all are used. With 3 a day and
    // none bought, 2 received is refused and 3 received may buy.
    if (int64_t{d.rewardReceivedAmount} < int64_t{design->rewardAmount} + d.rewardBuyedAmount)
        return req.refuse(Code::FAIL_RESET_BONUS_NO_NEED, "reward counts are left");
    // A player without top-up data is read as VIP level 0.
    auto vip = VipContainer::instance()->readVipPrivilegeData(u->topUpInfo ? u->topUpInfo->vipLevel : 0);
    const int32_t price = design->readRewardAmountBuyPrice(d.rewardBuyedAmount);
    // The VIP level limits the purchases and the table prices them; whichever ends first stops the
    // sale. With 2 allowed, the third is refused even if it has a price.
    if (!vip || d.rewardBuyedAmount >= vip->artifactBattleAddRewardAmount || price < 0)
        return req.refuse(Code::FAIL_RESET_BONUS_AMOUNT_LIMIT, "no more reward counts today");
    if (!req.charge(Currency::Cash, price, REASON)) return req.refuse(Code::FAIL_CASH_NOT_ENOUGH, "not enough cash");
    // Raises the day's limit and leaves the received count alone: 3 of 3 becomes 3 of 4, which
    // lets one more fight or mop-up through.
    d.rewardBuyedAmount += 1;
    auto answer = std::make_shared<SArtifactBattleRewardAmountBuyResponse>();
    answer->entranceId = chapter->id;
    answer->difficulty = msg->difficulty;
    answer->rewardAmountBuyCount = d.rewardBuyedAmount;
    answer->cash = u->cash;
    req.reply(answer);
}

void registerClasses() {
    StorylineContainer::registerClassAliases();  // the stages nest the story's block and monster records
    ArtifactBattleContainer::registerClassAliases();
    registerArtifactBattleMessageClasses();
}

}  // namespace

const FeatureHandlers& artifactBattleHandlers() {
    // Built once, on the first call, and returned by reference after that. A new request type
    // needs its number and handler added here, and codes passed to req.refuse must belong to Code,
    // the reply named as the refusal.
    static const FeatureHandlers h{
        .name = "artifactbattle",
        .handlers = {{CArtifactBattleRewardRequest::MSG_NUM, &onFight},
                     {CArtifactBattleFinishRequest::MSG_NUM, &onFinish},
                     {CArtifactBattleReviveRequest::MSG_NUM, &onRevive},
                     {CArtifactBattleMopUpRequest::MSG_NUM, &onMopUp},
                     {CArtifactBattleFightAmountBuyRequest::MSG_NUM, &onFightAmountBuy},
                     {CArtifactBattleRewardAmountBuyRequest::MSG_NUM, &onRewardAmountBuy}},
        .group = 27,
        .refusal = &codeRefusal<Code>,
        .registerClasses = &registerClasses,
    };
    return h;
}

}  // namespace vt::zone
