// The story line (group 9): opening a chapter (1009007), a fight's start (1009001) and settlement (1009005),
// sweeps (1009003), elite resets (1009009) and star-reward claims (1009011), answered from the story table and
// the stored progress (the login record's storylineList and mapStorylineClaimedStar). A fight is settled only
// after the battle's own check (1008002) has judged its record stream; the verdict and the stars come from that
// check, never from the client. Daily counts belong to the server's day and start again at its boundary.
#include <algorithm>
#include <map>

#include "Growth.h"
#include "HandlerTable.h"
#include "SettlementLedger.h"
#include "StageFights.h"
#include "TaskCounters.h"
#include "ZoneServer.h"
#include "features/campaign/guide/InstanceGuideMessages.h"
#include "features/campaign/storyline/StorylineContainer.h"
#include "features/campaign/storyline/StorylineMessages.h"
#include "model/tables/BonusContainer.h"
#include "model/tables/VipContainer.h"

namespace vt::zone {

namespace {

constexpr int64_t DAY_MS = 86'400'000;
// The reason passed with settlement charges, stage rewards and star rewards; sweep and reset
// charges carry their own.
constexpr const char* REASON = "STORYLINE";
// The formation every story fight and sweep is fought with; its heroes get the stage's hero exp.
constexpr const char* FORMATION = "slots_default";

// What the ledger keeps from a fight's start until its settlement. A new member must also be
// listed in fields, or it is not visited there.
struct StoryFight {
    std::string chapterId;
    std::string instId;
    std::vector<std::string> heroIds;  // the formation's heroes when the fight started
    void fields(amf::Fields& f) {
        f("chapterId", chapterId);
        f("instId", instId);
        f("heroIds", heroIds);
    }
};
// The guided fights share the story's ledger: each settlement is answered again under the number it came as.
using Ledger = SettlementLedger<StoryFight, SStorylineFightFinish>;
// Start and settlement reach the same ledger through this name, so both must go through this
// function.
Ledger& ledger(ZoneRequest& req) { return Ledger::of(req.server(), "storyline.settlement"); }

// A player without top-up data counts as VIP level 0.
int32_t vipLevelOf(const DUserInfo& u) { return u.topUpInfo ? u.topUpInfo->vipLevel : 0; }

// Today's counts: a record of an earlier server day starts the day at zero.
void rollDay(ZoneRequest& req) {
    auto& account = req.session().account;
    auto u = req.user();
    if (!account || !u) return;
    // The day is a whole number of 24-hour blocks, not a local calendar date as in the shop:
    // 172,900,000 ms gives day 2.
    const int64_t today = req.server().nowMs() / DAY_MS;
    auto& mark = account->dailyMarks["storyline"];
    // Counts are cleared once per day: the first request of a new day moves the mark and later
    // ones return here. A handler must call this before it reads or raises a daily count, or it
    // works with an earlier day's numbers.
    if (mark == today) return;
    mark = today;
    if (u->storylineList)
        for (auto& p : *u->storylineList)
            if (p) p->dailyTimes = p->resetTimes = 0;
    req.markChanged();
}

// Finds the stored progress of one stage, identified by chapter and stage id together. Without
// create, a stage with no record gives null, although the list itself is still set up. The pointer
// is shared with the list, so changes reach the stored player.
std::shared_ptr<DUserStorylineInfo> progressOf(DUserInfo& u, const std::string& chapterId, const std::string& instId,
                                               bool create) {
    if (!u.storylineList) u.storylineList.emplace();
    for (auto& p : *u.storylineList)
        if (p && p->chapterId == chapterId && p->instId == instId) return p;
    if (!create) return nullptr;
    auto p = std::make_shared<DUserStorylineInfo>();
    p->chapterId = chapterId;
    p->instId = instId;
    u.storylineList->push_back(p);
    return p;
}

// A stage without a record counts as not passed, and asking does not create one.
bool passed(DUserInfo& u, const std::string& chapterId, const std::string& instId) {
    auto p = progressOf(u, chapterId, instId, false);
    return p && p->bPass;
}

// Any record in the chapter is enough, even one left by a lost fight, because settle creates the
// record before it looks at the result.
bool hasProgressIn(const DUserInfo& u, const std::string& chapterId) {
    if (!u.storylineList) return false;
    return std::any_of(u.storylineList->begin(), u.storylineList->end(),
                       [&](const auto& p) { return p && p->chapterId == chapterId; });
}

bool chapterPassed(DUserInfo& u, const ChapterData& c) {
    // all_of is true for an empty list, so without this test a chapter with no stages would count
    // as passed and open the next one.
    if (c.instanceList.empty()) return false;
    return std::all_of(c.instanceList.begin(), c.instanceList.end(),
                       [&](const InstanceDataPtr& s) { return s && passed(u, c.id, s->id); });
}

// The client's unlock rule, on the stored progress.
bool chapterOpen(DUserInfo& u, StorylineContainer& table, ChapterData& c) {
    // The first chapter is open to everyone, and a chapter with progress stays open without
    // another look at the level or the previous chapter.
    if (c.idx == 1 || hasProgressIn(u, c.id)) return true;
    // The search stays within the same kind: elite chapter 4 needs every stage of elite chapter 3
    // passed, not of normal chapter 3. If no previous chapter is found, this one stays locked.
    auto previous = table.readChapterDataByIdx(c.idx - 1, c.bElite());
    return previous && chapterPassed(u, *previous) && u.level >= c.openLevel();
}

// A stage may be fought when its chapter is open, the player has its level and its predecessor is passed.
bool stageOpen(DUserInfo& u, StorylineContainer& table, ChapterData& c, const InstanceData& s) {
    if (!chapterOpen(u, table, c)) return false;
    // The predecessor is looked up in the same chapter; an empty id marks a stage that needs none.
    return s.preInstId.empty() || passed(u, c.id, s.preInstId);
}

// The stars a checked win earns by the stage's rules.
int32_t starsOf(const InstanceData& s, const FightOutcome& o) {
    // Stars of all met rules add up, and a lost fight meets none. Take three one-star rules: pass,
    // at most 1 ally lost, within 90 seconds. A win in 80,000 ms with 2 allies lost meets the
    // first and the third (80,000 is under 90 * 1000), so it earns 2 stars.
    int32_t stars = 0;
    for (const auto& rule : s.starRuleList) {
        if (!rule) continue;
        bool met = false;
        switch (rule->type) {
            case StarRule::STAR_RULE_PASS_STAGE: met = o.win; break;
            case StarRule::STAR_RULE_ALLY_LOST: met = o.win && o.lostAllies <= rule->paramLimit; break;
            // The limit is in seconds and the measured time in milliseconds.
            case StarRule::STAR_RULE_CLEAR_TIME: met = o.win && o.fightTimeMs <= rule->paramLimit * 1000; break;
            default: break;
        }
        if (met) stars += rule->star;
    }
    return stars;
}

// Grants the stage's rewards one by one and returns those that were granted, so the client is
// shown only what the player received. Settlement and each sweep share it, and heroIds names the
// heroes that take part in the grant.
std::vector<DRewardInfoPtr> grantStageRewards(ZoneRequest& req, const InstanceData& s,
                                              const std::vector<std::string>& heroIds) {
    std::vector<DRewardInfoPtr> out;
    for (const auto& r : s.rewardList)
        if (r)
            if (auto g = grantDesignReward(req, *r, REASON, heroIds)) out.push_back(g);
    return out;
}

// --- 1009007

void onChapterInfo(ZoneRequest& req) {
    auto msg = req.as<CStorylineChapterInfoRequest>();
    auto u = req.user();
    // A refusal travels in the same message as a success, with only the code changed, so the
    // answer exists before the first check.
    auto answer = std::make_shared<SStorylineChapterInfoResp>();
    if (!msg || !u) {
        answer->code = SStorylineChapterInfoResp::ERROR_CODE_CHAPTER_NOT_FOUND;
        replyRefused(req, answer, answer->code, "no chapter request");
        return;
    }
    answer->chapterId = msg->chapterId;
    auto table = StorylineContainer::instance();
    auto chapter = table->readChapterData(msg->chapterId);
    if (!chapter) {
        answer->code = SStorylineChapterInfoResp::ERROR_CODE_CHAPTER_NOT_FOUND;
        replyRefused(req, answer, answer->code, "no chapter " + msg->chapterId);
        return;
    }
    if (!chapterOpen(*u, *table, *chapter)) {
        answer->code = SStorylineChapterInfoResp::ERROR_CODE_CHAPTER_LOCKED;
        replyRefused(req, answer, answer->code, "chapter locked");
        return;
    }
    // Must come before the counts are copied, or the client would see yesterday's.
    rollDay(req);
    // Only stages with a stored record are listed; a stage missing from the map has no count yet
    // today.
    answer->mapDailyTimes.emplace();
    if (u->storylineList)
        for (const auto& p : *u->storylineList)
            if (p && p->chapterId == chapter->id) (*answer->mapDailyTimes)[p->instId] = p->dailyTimes;
    // Starts as an empty list, so a chapter without claims is answered with an empty list and not
    // an absent one.
    answer->claimedStar = std::vector<int32_t>{};
    if (u->mapStorylineClaimedStar)
        if (auto c = u->mapStorylineClaimedStar->find(chapter->id); c != u->mapStorylineClaimedStar->end())
            answer->claimedStar = c->second;
    req.reply(answer);
}

// --- 1009001

// The guided twins (1031001, 1031003) are the same requests answered under their own numbers.
template <class Reply>
void fightStart(ZoneRequest& req) {
    auto msg = req.as<CStorylineRewardRequest>();
    auto u = req.user();
    auto answer = std::make_shared<Reply>();
    auto table = StorylineContainer::instance();
    // Each lookup gives null when the one before it failed, so testing the stage alone also covers
    // a missing request, player and chapter.
    auto chapter = msg && u ? table->readChapterData(msg->chapterId) : nullptr;
    auto s = chapter ? chapter->readInstanceData(msg->instId) : nullptr;
    if (!s || !stageOpen(*u, *table, *chapter, *s)) {
        answer->code = SStorylineRewards::ERROR_CODE_INSTANCE_DATA_NOT_EXIST;
        replyRefused(req, answer, answer->code, "no open stage");
        return;
    }
    rollDay(req);
    // Only read here: starting a fight leaves no record, and the record is made at settlement.
    auto p = progressOf(*u, chapter->id, s->id, false);
    // The first condition that applies decides the code the client gets, so the order of this
    // chain matters.
    if (u->level < s->userLv) {
        answer->code = SStorylineRewards::ERROR_CODE_USER_LEVEL_TOO_LOW;
    } else if (s->type == InstanceData::INSTANCE_TYPE_SMALL && p && p->bPass) {
        // A small stage can be retried until it is won, but not fought again afterwards.
        answer->code = SStorylineRewards::ERROR_CODE_PASS_SMALL_INSTANCE;
    } else if (s->challengeTimes >= 0 && p && p->dailyTimes >= s->challengeTimes) {
        // A negative limit means no daily cap. With a limit of 3, the fight is refused once 3 wins
        // are counted today.
        answer->code = SStorylineRewards::ERROR_CODE_TIMES_NOT_ENOUGH;
    } else if (u->energy < s->energy) {
        // Energy is only compared here; settle takes it, and only for a win.
        answer->code = SStorylineRewards::ERROR_CODE_USER_ENERGY_NOT_ENOUGH;
    }
    if (answer->code != SStorylineRewards::CODE_SUCCESS) {
        replyRefused(req, answer, answer->code, "stage " + s->id + " cannot be fought now");
        return;
    }
    // The formation is recorded now, so changing it during the fight does not change which heroes
    // are rewarded at settlement. The returned id goes to the client with the answer.
    answer->guid = ledger(req).start(u->id, FightStage{s->id, s, formationHeroIds(*u, FORMATION)}, StoryFight{chapter->id, s->id, formationHeroIds(*u, FORMATION)});
    req.reply(answer);
}

// --- 1009005

// A checked story fight's settlement: the stage's progress, and for a win its energy, stars and rewards.
template <class Reply>
std::shared_ptr<SStorylineFightFinish> settle(ZoneRequest& req, DUserInfo& u, const StoryFight& fight,
                                              const FightOutcome& outcome) {
    // Reply must derive from SStorylineFightFinish: the guided answer is filled through the same
    // fields and returned as the base type.
    auto answer = std::make_shared<Reply>();
    auto table = StorylineContainer::instance();
    auto s = table->readInstanceData(fight.chapterId, fight.instId);
    // The day can change while a fight runs. Rolling it here counts the win on the day it is
    // settled, not the day it started.
    rollDay(req);
    auto p = progressOf(u, fight.chapterId, fight.instId, true);
    req.markChanged();
    // A stage no longer found in the table is settled as not won, which also keeps the branch
    // below from using a null stage.
    answer->bWin = outcome.win && s;
    if (answer->bWin) {
        // Energy may have been spent elsewhere since the start. If it no longer suffices, the win
        // is withdrawn before any progress, star or reward is given.
        if (!req.charge(Currency::Energy, s->energy, REASON)) {
            answer->code = SStorylineFightFinish::ERROR_CODE_ENERGY_NOT_ENOUGH;
            answer->bWin = false;
        } else {
            answer->energy = s->energy;
            p->dailyTimes += 1;
            p->bPass = true;
            passStage(req, fight.chapterId, fight.instId, s->type == InstanceData::INSTANCE_TYPE_ELITE);
            const int32_t stars = starsOf(*s, outcome);
            // The record keeps the best of each value separately, and these may come from
            // different fights: 3 stars stay after a later win with 2.
            p->star = std::max(p->star, stars);
            p->minLostAllies = std::min(p->minLostAllies, outcome.lostAllies);
            p->minFightTimeLen = std::min(p->minFightTimeLen, outcome.fightTimeMs);
            // The stars of this fight, which can be fewer than the record's.
            answer->star = stars;
            answer->instRewards = grantStageRewards(req, *s, fight.heroIds);
        }
    }
    // These fields come from the stored record after the update, so they show today's count and
    // the best values. A lost fight gets them as well.
    answer->dailyTimes = p->dailyTimes;
    answer->bPass = p->bPass;
    answer->minLostAllies = p->minLostAllies;
    answer->minFightTimeLen = p->minFightTimeLen;
    return answer;
}

template <class Reply>
void fightFinish(ZoneRequest& req) {
    // The ledger handles the request itself; this feature supplies where its reply keeps the code,
    // the code for a fight that is not found, and settle as the step that turns an outcome into an
    // answer.
    ledger(req).finishRequest<CStorylineFightFinish, Reply>(
        req, &SStorylineFightFinish::code, SStorylineFightFinish::ERROR_CODE_AUTH_TASK_NOT_FOUND,
        [&](DUserInfo& u, const StoryFight& fight, const FightOutcome& outcome) {
            return settle<Reply>(req, u, fight, outcome);
        });
}

// The handler table holds plain function pointers, so each request number gets a small function
// that fixes the reply type of the shared template.
void onFightStart(ZoneRequest& req) { fightStart<SStorylineRewards>(req); }
void onGuideStart(ZoneRequest& req) { fightStart<SGuideInstanceRewardResponse>(req); }
void onFightFinish(ZoneRequest& req) { fightFinish<SStorylineFightFinish>(req); }
void onGuideFinish(ZoneRequest& req) { fightFinish<SGuideFightFinishResponse>(req); }

// --- 1009003

void onMopup(ZoneRequest& req) {
    auto msg = req.as<CStorylineMopup>();
    auto u = req.user();
    auto answer = std::make_shared<SStorylineMopup>();
    auto table = StorylineContainer::instance();
    auto chapter = msg && u ? table->readChapterData(msg->chapterId) : nullptr;
    auto s = chapter ? chapter->readInstanceData(msg->instId) : nullptr;
    if (!s || !stageOpen(*u, *table, *chapter, *s)) {
        answer->code = SStorylineMopup::ERROR_CODE_INSTANCE_DATA_NOT_FOUND;
        replyRefused(req, answer, answer->code, "no open stage");
        return;
    }
    answer->chapterId = chapter->id;
    answer->instId = s->id;
    rollDay(req);
    auto p = progressOf(*u, chapter->id, s->id, false);
    const int32_t times = msg->times;
    const int32_t tenLevel = VipContainer::instance()->getCanMopupTenTimesLevel();
    // A null privilege is allowed: it only rules out paying for sweeps with cash.
    auto privilege = VipContainer::instance()->readVipPrivilegeData(vipLevelOf(*u));
    const std::string& itemId = s->quickBattleItemId;
    const int32_t owned = itemId.empty() ? 0 : u->materials["601"][itemId];
    // Sweeps beyond the items owned are paid in cash where the VIP level allows it.
    const int32_t itemsUsed = itemId.empty() ? 0 : std::min(owned, times);
    // For 5 sweeps with 3 items owned, 3 are used and 2 remain unpaid; at 10 cash each that costs
    // 20. A stage without a sweep item needs neither items nor cash.
    const int32_t unpaid = itemId.empty() ? 0 : times - itemsUsed;
    const bool cashSweeps = privilege && privilege->canCashMopupPrice;
    // Multiplied in 64 bits, so the product is compared with the balance before it is narrowed for
    // the answer.
    const int64_t cash = cashSweeps ? int64_t(unpaid) * privilege->cashMopupPriceEveryTimes : 0;
    // The requested number has not been checked yet at this point, so a negative one is held at
    // zero energy.
    const int64_t energy = int64_t(s->energy) * std::max(times, 0);
    // The range test comes first, because the amounts above mean nothing for a number outside 1 to
    // 10.
    if (times < 1 || times > 10) {
        answer->code = SStorylineMopup::ERROR_CODE_CHANLLENGE_TIMES_NOT_ENOUGH;
    } else if (u->level < s->userLv) {
        answer->code = SStorylineMopup::ERROR_CODE_USER_LEVEL_TOO_LOW;
    } else if (s->type == InstanceData::INSTANCE_TYPE_SMALL) {
        answer->code = SStorylineMopup::ERROR_CODE_PASS_SMALL_INSTANCE;
    } else if (!p || p->star < s->quickBattleStar) {
        // The test for a missing record has to stay ahead of the daily limit check, which reads
        // the record without testing it.
        answer->code = SStorylineMopup::ERROR_CODE_STAR_NOT_ENOUGH;
    } else if (times > 1 && tenLevel != -1 && vipLevelOf(*u) < tenLevel) {
        // Despite its name, the VIP level is asked for any request of more than one sweep; -1
        // means no level is required.
        answer->code = SStorylineMopup::ERROR_CODE_VIPLEVEL_NOT_ENOUGH;
    } else if (s->challengeTimes >= 0 && p->dailyTimes + times > s->challengeTimes) {
        // The whole request must fit: with a limit of 5 and 3 used, 2 sweeps pass and 3 are
        // refused, not cut down to 2.
        answer->code = SStorylineMopup::ERROR_CODE_CHANLLENGE_TIMES_NOT_ENOUGH;
    } else if (unpaid > 0 && !cashSweeps) {
        answer->code = SStorylineMopup::ERROR_CODE_QUICK_BATTLE_ITEM_NOT_ENOUGH;
    } else if (u->cash < cash) {
        // Cash and energy are both compared before either is charged, so a shortage of one does
        // not cost the other.
        answer->code = SStorylineMopup::ERROR_CODE_NOT_CASH;
    } else if (u->energy < energy) {
        answer->code = SStorylineMopup::ERROR_CODE_ENERGY_NOT_ENOUGH;
    }
    if (answer->code != SStorylineMopup::CODE_SUCCESS) {
        replyRefused(req, answer, answer->code, "stage " + s->id + " cannot be swept now");
        return;
    }
    req.charge(Currency::Energy, energy, "STORYLINE_MOPUP");
    if (cash > 0) req.charge(Currency::Cash, cash, "STORYLINE_MOPUP");
    if (itemsUsed > 0) u->materials["601"][itemId] -= itemsUsed;
    // Sweeps count toward the same daily limit as won fights.
    p->dailyTimes += times;
    // The task counter rises by the number of sweeps, and elite stages have a counter of their
    // own.
    raiseTask(req, s->type == InstanceData::INSTANCE_TYPE_ELITE ? BonusContainer::BONUS_TYPE_HERO_INSTANCE_COUNT : BonusContainer::BONUS_TYPE_PASS_INSTANCE, times);
    req.markChanged();
    answer->rewardList.emplace();
    const auto heroIds = formationHeroIds(*u, FORMATION);
    // Rewards are granted anew for every sweep and reported in separate entries, so 5 sweeps give
    // 5 entries.
    for (int32_t i = 0; i < times; ++i) {
        auto sweep = std::make_shared<DStorylineMopupReward>();
        sweep->instRewards = grantStageRewards(req, *s, heroIds);
        answer->rewardList->push_back(sweep);
    }
    answer->consumedEnergy = static_cast<int32_t>(energy);
    answer->consumeCash = static_cast<int32_t>(cash);
    answer->consumedItemAmount = itemsUsed;
    answer->consumedItemId = itemsUsed > 0 ? itemId : std::string();
    answer->dailyTimes = p->dailyTimes;
    answer->mopUpTimes = times;
    req.reply(answer);
}

// --- 1009009

void onHeroReset(ZoneRequest& req) {
    auto msg = req.as<CStorylineHeroResetRequest>();
    auto u = req.user();
    auto answer = std::make_shared<SStorylineHeroReset>();
    auto s = msg && u ? StorylineContainer::instance()->readInstanceData(msg->chapterId, msg->instanceId) : nullptr;
    // A stage without a daily limit has nothing to reset, so it is turned away together with the
    // stages that are not elite.
    if (!s || s->type != InstanceData::INSTANCE_TYPE_ELITE || s->challengeTimes < 0) {
        answer->code = SStorylineHeroReset::CHALLENGE_NO_ZERO;
        replyRefused(req, answer, answer->code, "not an elite stage with a daily limit");
        return;
    }
    answer->chapterId = msg->chapterId;
    answer->instanceId = msg->instanceId;
    // Resets used are a daily count too, so this must run before the price and the allowance are
    // looked at.
    rollDay(req);
    auto p = progressOf(*u, msg->chapterId, msg->instanceId, true);
    auto privilege = VipContainer::instance()->readVipPrivilegeData(vipLevelOf(*u));
    auto vip = VipContainer::instance()->readVipData();
    // Without privilege data the allowance is 0, and every reset is refused.
    const int32_t allowance = privilege ? privilege->addHeroInstanceTimes : 0;
    // The VIP allowance limits the resets; past the price list's end a reset costs nothing, as the client
    // shows it.
    const bool priced = vip && vip->resetEliteCashList && p->resetTimes >= 0 &&
                        static_cast<size_t>(p->resetTimes) < vip->resetEliteCashList->size();
    // The price follows the number of resets already made today: with a list of 50 and 100, the
    // first costs 50, the second 100 and a third nothing, if the allowance reaches that far.
    const int32_t price = priced ? (*vip->resetEliteCashList)[static_cast<size_t>(p->resetTimes)] : 0;
    // A reset is refused while attempts are left. The charge is the last condition of the chain,
    // so cash is taken only after the checks that can refuse have passed, and a free reset skips
    // it.
    if (s->challengeTimes - p->dailyTimes > 0) {
        answer->code = SStorylineHeroReset::CHALLENGE_NO_ZERO;
    } else if (p->resetTimes >= allowance) {
        answer->code = SStorylineHeroReset::RESET_TIMES_MAX;
    } else if (price > 0 && !req.charge(Currency::Cash, price, "STORYLINE_ELITERESET")) {
        answer->code = SStorylineHeroReset::NO_CASH;
    }
    if (answer->code != SStorylineHeroReset::SUCCESS) {
        replyRefused(req, answer, answer->code, "reset refused");
        return;
    }
    answer->useCash = price;
    // The full number of attempts is available again, while the stars and the pass stay as they
    // were.
    p->dailyTimes = 0;
    // Moves the next reset today one step along the price list and closer to the allowance.
    p->resetTimes += 1;
    req.markChanged();
    req.reply(answer);
}

// --- 1009011

void onClaimStarRewards(ZoneRequest& req) {
    auto msg = req.as<CStorylineClaimStarRewards>();
    auto u = req.user();
    auto answer = std::make_shared<SStorylineClaimStarRewards>();
    auto chapter = msg && u ? StorylineContainer::instance()->readChapterData(msg->chapterId) : nullptr;
    if (!chapter) {
        answer->code = SStorylineClaimStarRewards::CODE_ERROR_CHAPTER_DATA_NOT_FOUND;
        replyRefused(req, answer, answer->code, "no chapter");
        return;
    }
    answer->chapterId = chapter->id;
    answer->star = msg->star;
    // The requested number must match a reward step exactly: asking for 12 when the steps are 10
    // and 20 finds nothing. Steps without rewards are passed over.
    ChapterRewardDataPtr entry;
    if (chapter->rewardList)
        for (const auto& r : *chapter->rewardList)
            if (r && r->star == msg->star && r->hasRewards()) entry = r;
    // Adds the best stars of every stage in the chapter, so repeating a stage raises the sum only
    // when it beats its record.
    int64_t stars = 0;
    if (u->storylineList)
        for (const auto& p : *u->storylineList)
            if (p && p->chapterId == chapter->id) stars += p->star;
    if (!u->mapStorylineClaimedStar) u->mapStorylineClaimedStar.emplace();
    // A reference into the stored player, so the entry added at the end is kept. A chapter without
    // claims gets an empty list here.
    auto& claimed = (*u->mapStorylineClaimedStar)[chapter->id];
    // The missing step is tested first because the last condition reads it. With a step at 15, a
    // sum of 14 is refused and 15 is enough.
    if (!entry) {
        answer->code = SStorylineClaimStarRewards::CODE_ERROR_REWARDS_NOT_FOUND;
    } else if (std::find(claimed.begin(), claimed.end(), msg->star) != claimed.end()) {
        answer->code = SStorylineClaimStarRewards::CODE_ERROR_ALREADY_CLAIMED;
    } else if (stars < entry->star) {
        answer->code = SStorylineClaimStarRewards::CODE_ERROR_STAR_NOT_ENOUGH;
    }
    if (answer->code != SStorylineClaimStarRewards::CODE_SUCCESS) {
        replyRefused(req, answer, answer->code, "claim refused");
        return;
    }
    answer->rewardList.emplace();
    // The list can be used without a test because only a step with rewards was accepted above.
    for (const auto& r : *entry->rewards)
        if (r)
            if (auto g = grantDesignReward(req, *r, REASON)) answer->rewardList->push_back(g);
    // Recording the step is what makes a second claim of it end in the refusal above.
    claimed.push_back(msg->star);
    req.markChanged();
    req.reply(answer);
}

}  // namespace

const FeatureHandlers& storylineHandlers() {
    // Built once, on the first call. No refusal function is given, since these handlers put the
    // code in their own reply message. The guided requests are listed here too, next to their
    // story counterparts.
    static const FeatureHandlers h{
        "storyline",
        {{CStorylineChapterInfoRequest::MSG_NUM, &onChapterInfo},
         {CStorylineRewardRequest::MSG_NUM, &onFightStart},
         {CStorylineFightFinish::MSG_NUM, &onFightFinish},
         {CGuideInstanceRewardRequest::MSG_NUM, &onGuideStart},
         {CGuideFightFinishRequest::MSG_NUM, &onGuideFinish},
         {CStorylineMopup::MSG_NUM, &onMopup},
         {CStorylineHeroResetRequest::MSG_NUM, &onHeroReset},
         {CStorylineClaimStarRewards::MSG_NUM, &onClaimStarRewards}},
        -1,
        nullptr,
        [] {
            // The lambda registers the table's class aliases as well as the messages of both the
            // story and the guided fights, whose handlers stand in this one table.
            StorylineContainer::registerClassAliases();
            registerStorylineMessageClasses();
            registerInstanceGuideMessageClasses();
        },
    };
    return h;
}


}  // namespace vt::zone
