/*
 * Turns reward designs into grants on the requesting player, and builds the rivals and hero
 * figures that fights need from stored player records. grantDesignReward picks the grant by reward
 * type and hands whole heroes to grantHero, which changes the user's record itself. ownerOf
 * rebuilds a full User from a record, and fightingPowerOf sums over the heroes of that User.
 */
#include "StageFights.h"

#include <algorithm>

#include "StarterHero.h"
#include "ZoneServer.h"
#include "model/hero/HeroManager.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"
#include "model/user/UserRozivi.h"
#include "model/user/UserTacticalData.h"

namespace vt::zone {

namespace {

std::string newHeroId(const DUserInfo& u) {
    // Counting starts after the current number of heroes and goes on past ids in use: with only
    // _h1 and _h3 left, the first try is _h3, which is taken, so the new hero gets _h4.
    size_t n = u.allHeroes.size() + 1;
    for (;;) {
        std::string id = u.id + "_h" + std::to_string(n++);
        if (std::none_of(u.allHeroes.begin(), u.allHeroes.end(), [&](const DHeroInfoPtr& h) { return h && h->id == id; }))
            return id;
    }
}

// A whole hero as the client grants it: one already owned arrives as its star fragments, a new one joins the
// bag as a starter does and its record goes with the answer, filed under its unique id.
DRewardInfoPtr grantHero(ZoneRequest& req, const RewardData& r, const std::string& reason) {
    auto u = req.user();
    auto heroes = HeroContainer::instance();
    auto design = u && heroes ? heroes->readHeroData(r.rewardDataID) : nullptr;
    if (!design) return nullptr;
    auto info = std::make_shared<DRewardInfo>();
    info->type = 400;
    info->rewardDataID = r.rewardDataID;
    info->amount = 1;
    info->params = r.params;
    // The star the hero comes at, so that client and server turn a hero already owned into the same fragments.
    if (!info->params.count("1")) info->params["1"] = amf::Value(design->initStart);
    const bool owned = std::any_of(u->allHeroes.begin(), u->allHeroes.end(),
                                   [&](const DHeroInfoPtr& h) { return h && h->dataId == r.rewardDataID; });
    // The fragments are granted as type 401, but the returned info still names the whole hero
    // (type 400, amount 1) and carries no hero record.
    if (owned) {
        const int32_t fragments = heroes->readStarFragment(r.rewardDataID, info->readStar());
        req.grantItem("401", r.rewardDataID, fragments, reason);
        return info;
    }
    auto hero = starterHero(*design, newHeroId(*u));
    u->allHeroes.push_back(hero);
    // The hero was pushed straight into the user's list, which tells the request nothing, so the
    // change is marked here.
    req.markChanged();
    req.server().log("#" + std::to_string(req.session().connection) + " granted hero " + r.rewardDataID + " as " +
                     hero->id + " for " + (reason.empty() ? "UNKNOW" : reason));
    info->uuidlist = {hero->id};
    info->datas[hero->id] = amf::Value(std::static_pointer_cast<amf::Typed>(hero));
    return info;
}

}  // namespace

// The code goes only into the log line here; a caller that wants the client to see it sets it in
// the answer first, as SettlementLedger::finishRequest does.
void replyRefused(ZoneRequest& req, const NetMessagePtr& answer, int32_t code, const std::string& why) {
    req.server().log("#" + std::to_string(req.session().connection) + " refused " + std::to_string(req.msgNum()) +
                     " with " + std::to_string(code) + ": " + why);
    req.markRefused();
    req.reply(answer);
}

DRewardInfoPtr grantDesignReward(ZoneRequest& req, const RewardData& r, const std::string& reason,
                                 const std::vector<std::string>& heroIds) {
    // A whole hero branches off before the amount check, so it is granted even when both amounts
    // are 0.
    if (r.type == 400) return grantHero(req, r, reason);
    // No amount is drawn at random: a range of 5 to 10 grants 10. Null is returned, and nothing
    // granted, when the larger bound is not positive, the type is unknown, or an item has no
    // design id.
    const int64_t amount = std::max(r.amountMin, r.amountMax);
    if (amount <= 0) return nullptr;
    switch (r.type) {
        case 100: req.grant(Currency::Money, amount, reason); break;
        case 200: req.grant(Currency::Cash, amount, reason); break;
        case 1: req.grant(Currency::Exp, amount, reason); break;
        case 2: req.grantHeroExp(heroIds, amount, reason); break;
        case 300: req.grant(Currency::Energy, amount, reason); break;
        default:
            // Items (favour gifts, 608, among them), and hero fragments counted under the hero's design id.
            if (((r.type >= 601 && r.type <= 608) || r.type == 401) && !r.rewardDataID.empty())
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

FightStage rivalStage(std::string instId, BaseInstanceDataPtr design, const DUserTacticalDetailInfo& rival,
                      double hpFactor) {
    FightStage stage;
    stage.instId = std::move(instId);
    stage.design = std::move(design);
    stage.hpFactor = hpFactor;
    // The rival's heroes come from the slots that initByMsgDetailInfo fills. Empty slots are
    // skipped, so an index in stage.rivals is not a slot number: heroes in slots 0 and 2 become
    // rivals 0 and 1.
    UserTacticalData built;
    built.initByMsgDetailInfo(rival);
    for (const auto& h : built.heroSlots)
        if (h) stage.rivals.push_back(h);
    return stage;
}

// Lowers hps in place and returns what was really taken, not what was dealt. No entry is brought
// below 1: 100 hp with 150 damage ends at 1 and counts 99, while 30 damage leaves 70 and counts
// 30. Entries already at 1 or less stay as they are, and damage under a key that hps lacks is
// ignored.
double takeLostFightDamage(std::map<std::string, amf::Value>& hps, const std::map<std::string, double>& damages) {
    double taken = 0;
    for (auto& [key, v] : hps) {
        const double hp = v.toNumber();
        auto it = damages.find(key);
        // Written so that a NaN anywhere takes nothing.
        if (it == damages.end() || !(it->second > 0) || !(hp > 1)) continue;
        const double after = std::max(1.0, hp - it->second);
        taken += hp - after;
        v = amf::Value(after);
    }
    return taken;
}

std::shared_ptr<User> ownerOf(const DUserInfo& info) {
    auto owner = std::make_shared<User>();
    owner->id = info.id;
    owner->rozivi = std::make_shared<UserRozivi>();
    owner->rozivi->initByMsg(info.rozivi.get());
    // The batch is a local that lives until the return, so it spans both the creation of the
    // heroes and the astrolabe's attribute refresh below.
    User::HeroRefreshBatch batch(*owner);
    for (const auto& h : info.allHeroes) {
        if (!h) continue;
        auto hero = HeroManager::instance().createHeroByInfo(*h, owner.get());
        // Heroes are keyed by id, so of two records with the same id the later one stays.
        owner->allHeroes[hero->id] = std::move(hero);
    }
    // This comes after the loop so that the refresh finds the heroes already in the owner.
    if (info.astrolabeInfo) {
        owner->astrolabe->initByMsg(info.astrolabeInfo.get());
        owner->refreshHeroAdditionAttributes();
    }
    return owner;
}

int32_t fightingPowerOf(const DUserInfo& info) {
    auto owner = ownerOf(info);
    std::vector<int64_t> all;
    for (const auto& [id, h] : owner->allHeroes)
        if (h) all.push_back(h->fightingNumber());
    // Sorting through reverse iterators puts the strongest first, and only the first six count:
    // powers 70, 60, 50, 40, 30, 20 and 10 give 270. With fewer heroes all are summed, and with
    // none the result is 0.
    std::sort(all.rbegin(), all.rend());
    int64_t sum = 0;
    for (size_t i = 0; i < all.size() && i < 6; ++i) sum += all[i];
    // The sum is kept in 64 bits and clamped before the cast, so a huge total becomes
    // 2,000,000,000 instead of wrapping in int32_t.
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, 2'000'000'000));
}

}  // namespace vt::zone
