// The hero development requests (group 1006): experience items, strengthen, star-up, summon from fragments,
// omnipotent-fragment conversion and reborn, charged from the hero and item tables on the stored player; every
// refusal is the feature's code reply 1006001. Replies carry absolute counts, as the client replaces its own.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "Growth.h"
#include "HandlerTable.h"
#include "StarterHero.h"
#include "TaskCounters.h"
#include "ZoneServer.h"
#include "features/hero/HeroMessages.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/SevenDayCrazyContainer.h"

namespace vt::zone {

namespace {

using Code = SHeroCodeResponse;
// The type numbers of the design tables' rewards. Written as decimal text they are also the keys
// of the player's materials; money is the exception here, being checked against the balance
// u.money instead.
constexpr int32_t TYPE_MONEY = 100, TYPE_FRAGMENT = 401, TYPE_ITEM = 601, TYPE_EXP_ITEM = 603;
// The most items one add-experience request may use: the client's largest tier.
constexpr int32_t MAX_EXP_ITEMS = 20;

// Looks the type up with operator[], so asking for a type the player has no entry for adds an
// empty one, even when only counting. The reference points into the stored player, and writes
// through it change what the player owns.
std::map<std::string, int32_t>& itemsOf(DUserInfo& u, int32_t type) { return u.materials[std::to_string(type)]; }

int32_t countOf(DUserInfo& u, int32_t type, const std::string& id) {
    auto& m = itemsOf(u, type);
    auto it = m.find(id);
    // A missing entry and a negative stored count both read as 0, so callers can compare the
    // result with a cost directly.
    return it == m.end() ? 0 : std::max(it->second, 0);
}

// Does not report a shortage: a missing entry is left alone and a short one stops at zero. Callers
// therefore compare countOf with the cost before they take.
void take(DUserInfo& u, int32_t type, const std::string& id, int64_t n) {
    auto& m = itemsOf(u, type);
    auto it = m.find(id);
    if (it == m.end()) return;
    // The subtraction runs in 64 bits and is held at zero before it is narrowed: 5 held less 8
    // gives 0, not -3. An entry that reaches zero is then erased, so the bag keeps no empty
    // stacks.
    it->second = static_cast<int32_t>(std::max<int64_t>(int64_t{it->second} - n, 0));
    if (it->second == 0) m.erase(it);
}

// Finds by the hero's own id, not its design's. The returned pointer shares the stored hero, so a
// change made through it changes the player's record; null means the player has no such hero.
DHeroInfoPtr heroOf(DUserInfo& u, const std::string& id) {
    for (const auto& h : u.allHeroes)
        if (h && h->id == id) return h;
    return nullptr;
}

// Finds by design id, which is how the summon learns that the player already has this hero.
DHeroInfoPtr heroByDataId(DUserInfo& u, const std::string& dataId) {
    for (const auto& h : u.allHeroes)
        if (h && h->dataId == dataId) return h;
    return nullptr;
}

// Skills as the design opens them at the hero's step and star: kept where the hero already has that skill (its
// level and id stay), new ones with fresh ids.
void rebuildSkills(DHeroInfo& h, const HeroData& design) {
    // The old skills are gathered first because the fields below are overwritten one by one. A
    // skill may move from one list to another and still be found here with its level and id.
    std::vector<DSkillInfoPtr> had;
    auto keep = [&](const DSkillInfoPtr& s) {
        if (s) had.push_back(s);
    };
    keep(h.defaultSkill);
    keep(h.leaderSkill);
    for (const auto* list : {&h.spSkillList, &h.manualSkillList, &h.passiveSkillList})
        if (*list)
            for (const auto& s : **list) keep(s);
    // Numbering starts at the count of old skills: with three kept, the first new id ends in _s3.
    // The counter moves on with each new skill, so two made in the same call never share an id.
    size_t fresh = had.size();
    auto skill = [&](const std::string& dataId) {
        for (const auto& s : had)
            if (s->dataId == dataId) return s;
        auto s = std::make_shared<DSkillInfo>();
        // The count alone does not prove an id free, since the old skills may be numbered with
        // gaps. If _s3 is already held by one of them, the loop goes on to _s4.
        do {
            s->id = h.id + "_s" + std::to_string(fresh++);
        } while (std::any_of(had.begin(), had.end(), [&](const DSkillInfoPtr& o) { return o->id == s->id; }));
        s->dataId = dataId;
        s->level = 1;
        return s;
    };
    auto list = [&](const std::vector<std::string>& ids) {
        std::vector<DSkillInfoPtr> out;
        for (const auto& id : ids) out.push_back(skill(id));
        return out;
    };
    // The design is read at the hero's present step and star, so callers must set both before
    // calling. An old skill the design does not list there is dropped along with its level, and
    // returns at level 1 if a later step opens it again.
    auto d = design.readDefaultSkillDataId(h.strengthen, h.star);
    h.defaultSkill = d ? skill(*d) : nullptr;
    auto l = design.readLeaderSkillDataId(h.strengthen, h.star);
    h.leaderSkill = l ? skill(*l) : nullptr;
    h.spSkillList = list(design.readSpSkillDataIds(h.strengthen, h.star));
    h.manualSkillList = list(design.readManualSkillDataIds(h.strengthen, h.star));
    h.passiveSkillList = list(design.readPassiveSkillDataIds(h.strengthen, h.star));
}

// The level a hero may not pass: the player's level plus the table's allowance.
int64_t levelCap(const DUserInfo& u) {
    auto t = HeroContainer::instance();
    // With a player at level 30 and an allowance of 5 the cap is 35; without the table's options
    // it is the player's level itself.
    return int64_t{u.level} + (t && t->options ? t->options->levelMaxAdd : 0);
}

// No item can raise the hero further: at the cap (or the table's last level) with a full bar.
bool expBlocked(const DHeroInfo& h, const DUserInfo& u) {
    auto t = HeroContainer::instance();
    // A negative value is taken as no entry for that level. Without one for the current level the
    // hero counts as blocked, and without one for the next level the current level is the last.
    const int32_t need = t->readLevelExp(h.level);
    const bool noNext = h.level >= levelCap(u) || t->readLevelExp(h.level + 1) < 0;
    // Reaching the cap is not enough, the bar must be full too. At the cap with a need of 1000, a
    // hero with 999 experience still takes an item and one with 1000 does not.
    return need < 0 || (noNext && h.exp >= need);
}

void onAddExp(ZoneRequest& req) {
    auto msg = req.as<CHeroAddExpRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(Code::CODE_FAIL, "no request");
    auto h = heroOf(*u, msg->heroId);
    if (!h) return req.refuse(Code::CODE_FAIL_HERO_NOT_EXIST, "hero " + msg->heroId);
    auto& designs = ItemContainer::instance()->heroExps;
    auto design = designs.count(msg->itemDataId) ? designs.at(msg->itemDataId) : nullptr;
    if (!design || design->addExp <= 0) return req.refuse(Code::CODE_FAIL_DATA_NOT_EXIST, "item " + msg->itemDataId);
    if (msg->itemAmount <= 0 || msg->itemAmount > MAX_EXP_ITEMS)
        return req.refuse(Code::CODE_FAIL, "item amount " + std::to_string(msg->itemAmount));
    if (countOf(*u, TYPE_EXP_ITEM, msg->itemDataId) <= 0) return req.refuse(Code::CODE_FAIL_MATERIALS_NOT_ENOUGH, "none owned");
    // With this check passed, the amount is positive, an item is owned and the hero can grow, so
    // the loop below spends at least one item.
    if (expBlocked(*h, *u)) return req.refuse(Code::CODE_FAIL_HERO_LEVEL_FULL, "hero at the player's cap");
    // One item at a time, so that none is spent once the hero can take no more.
    int32_t used = 0;
    // All three limits are tested again before each item, because both the stack and the hero
    // change in the loop. A request for 20 with 7 owned uses at most 7.
    while (used < msg->itemAmount && countOf(*u, TYPE_EXP_ITEM, msg->itemDataId) > 0 && !expBlocked(*h, *u)) {
        addHeroExp(*h, u->level, design->addExp);
        take(*u, TYPE_EXP_ITEM, msg->itemDataId, 1);
        ++used;
    }
    req.markChanged();
    auto answer = std::make_shared<SHeroAddExpResponse>();
    answer->heroId = h->id;
    answer->exp = h->exp;
    answer->level = h->level;
    answer->itemDataId = msg->itemDataId;
    answer->itemAmount = countOf(*u, TYPE_EXP_ITEM, msg->itemDataId);
    // Tells the client that a further item of this kind cannot be used: either the stack is gone
    // or the hero is blocked.
    answer->stop = answer->itemAmount <= 0 || expBlocked(*h, *u);
    req.server().log("#" + std::to_string(req.session().connection) + " hero " + h->id + " used " +
                     std::to_string(used) + " " + msg->itemDataId + ", level " + std::to_string(h->level));
    req.reply(answer);
}

// The player's hero that a request names, with its design; the request is refused when any is missing.
struct OwnedHero {
    DUserInfoPtr u;
    DHeroInfoPtr h;
    HeroDataPtr design;
};

// Sends the refusal itself, so a caller that gets nullopt must simply return; refusing again would
// answer the request twice.
template <class M>
std::optional<OwnedHero> ownedHero(ZoneRequest& req) {
    auto msg = req.as<M>();
    auto u = req.user();
    if (!msg || !u) {
        req.refuse(Code::CODE_FAIL, "no request");
        return std::nullopt;
    }
    auto h = heroOf(*u, msg->heroId);
    if (!h) {
        req.refuse(Code::CODE_FAIL_HERO_NOT_EXIST, "hero " + msg->heroId);
        return std::nullopt;
    }
    // The design is found by the hero's dataId; the id in the request only names the player's own
    // copy.
    auto design = HeroContainer::instance()->readHeroData(h->dataId);
    if (!design) {
        req.refuse(Code::CODE_FAIL_DATA_NOT_EXIST, "design " + h->dataId);
        return std::nullopt;
    }
    return OwnedHero{u, h, design};
}

bool ownsCosts(DUserInfo& u, const std::vector<std::shared_ptr<RewardData>>& costs) {
    for (const auto& c : costs) {
        if (!c) continue;
        // A cost given as a range counts at its larger end: 3 to 5 means 5. onStrengthen works out
        // its charge the same way, and the two must stay alike or the check and the payment would
        // differ.
        const int64_t n = std::max(c->amountMin, c->amountMax);
        if (c->type == TYPE_MONEY ? u.money < static_cast<double>(n) : countOf(u, c->type, c->rewardDataID) < n)
            return false;
    }
    return true;
}

void onStrengthen(ZoneRequest& req) {
    auto owned = ownedHero<CHeroStrengthenUpRequest>(req);
    if (!owned) return;
    auto& [u, h, design] = *owned;
    auto table = HeroContainer::instance();
    // The row of the current step holds the price and level limit for leaving it: going from step
    // 2 to 3 is paid from row 2.
    auto r = table->readHeroStrengthenData(*design, h->strengthen);
    // The next step needs a row of its own as well as room below the maximum. With a maximum of
    // 10, a hero at step 9 rises only if row 10 exists. The test of r also guards its use below.
    if (h->strengthen >= design->maxStrengthen || !r || !table->readHeroStrengthenData(*design, h->strengthen + 1))
        return req.refuse(Code::CODE_FAIL_HERO_STRENGTHEN_FULL, "step " + std::to_string(h->strengthen));
    if (h->level < r->limitHeroLevel) return req.refuse(Code::CODE_FAIL_HERO_LEVEL_NOT_ENOUGH, "level");
    if (!ownsCosts(*u, r->consumeMaterials)) return req.refuse(Code::CODE_FAIL_MATERIALS_NOT_ENOUGH, "materials");
    auto answer = std::make_shared<SHeroStrengthenUpResponse>();
    for (const auto& c : r->consumeMaterials) {
        if (!c) continue;
        const int64_t n = std::max(c->amountMin, c->amountMax);
        // An entry that costs nothing is neither charged nor listed in the answer.
        if (n <= 0) continue;
        if (c->type == TYPE_MONEY) req.charge(Currency::Money, n, "HERO_STRENGTHEN_UP");
        else take(*u, c->type, c->rewardDataID, n);
        auto info = std::make_shared<DRewardInfo>();
        info->type = c->type;
        info->rewardDataID = c->rewardDataID;
        info->amount = static_cast<double>(n);
        answer->consumeRewardInfos.push_back(info);
    }
    // Raised before rebuildSkills, which reads the step from the hero; the other way round the
    // hero would keep the skills of the step it just left.
    h->strengthen += 1;
    raiseCarnival(req, SevenDayCrazyData::HERO_STRENGTHEN);
    rebuildSkills(*h, *design);
    req.markChanged();
    answer->hero = h;
    req.reply(answer);
}

void onStarUp(ZoneRequest& req) {
    auto owned = ownedHero<CHeroStarUpRequest>(req);
    if (!owned) return;
    auto& [u, h, design] = *owned;
    auto table = HeroContainer::instance();
    auto s = table->readHeroStarData(*design, h->star);
    // The same rule as for strengthening: the row of the present star holds the price, and the row
    // of the next star must exist.
    if (h->star >= design->maxStart || !s || !table->readHeroStarData(*design, h->star + 1))
        return req.refuse(Code::CODE_FAIL_HERO_STAR_FULL, "star " + std::to_string(h->star));
    if (h->level < s->limitHeroLevel) return req.refuse(Code::CODE_FAIL_HERO_LEVEL_NOT_ENOUGH, "level");
    if (countOf(*u, TYPE_FRAGMENT, h->dataId) < s->fragmentAmount)
        return req.refuse(Code::CODE_FAIL_MATERIALS_NOT_ENOUGH, "fragments");
    // The money is the last condition and the only one that moves something, so it comes after all
    // other checks and before the fragments are taken. A failed charge then leaves the fragments
    // in the bag. A negative price counts as zero.
    if (!req.charge(Currency::Money, std::max(s->money, 0), "HERO_STAR_UP")) return req.refuse(Code::CODE_FAIL, "money");
    take(*u, TYPE_FRAGMENT, h->dataId, s->fragmentAmount);
    h->star += 1;
    rebuildSkills(*h, *design);
    req.markChanged();
    auto answer = std::make_shared<SHeroStarUpResponse>();
    answer->hero = h;
    answer->fragmentAmount = countOf(*u, TYPE_FRAGMENT, h->dataId);
    answer->currMoney = u->money;
    req.reply(answer);
}

void onExchangeFragment(ZoneRequest& req) {
    auto msg = req.as<CHeroExchangeFragmentRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(Code::CODE_FAIL, "no request");
    auto table = HeroContainer::instance();
    auto design = table->readHeroData(msg->heroDataId);
    auto f = table->readfragments(msg->heroDataId);
    if (!design || !f) return req.refuse(Code::CODE_FAIL_DATA_NOT_EXIST, "design " + msg->heroDataId);
    // A player holds one hero of a design, so fragments of an owned hero cannot summon it again.
    if (heroByDataId(*u, msg->heroDataId)) return req.refuse(Code::CODE_FAIL_HERO_EXIST, "owned");
    if (countOf(*u, TYPE_FRAGMENT, msg->heroDataId) < f->amount)
        return req.refuse(Code::CODE_FAIL_MATERIALS_NOT_ENOUGH, "fragments");
    take(*u, TYPE_FRAGMENT, msg->heroDataId, f->amount);
    std::string id;
    // The first try is one past the number of heroes: with four, the id ends in _h5. The list's
    // size does not prove that number unused, so the loop goes on until no hero has the id.
    size_t n = u->allHeroes.size() + 1;
    do {
        id = u->id + "_h" + std::to_string(n++);
    } while (heroOf(*u, id));
    auto h = starterHero(*design, id);
    // The fragment record sets the growth the hero arrives with, within bounds: level at least 1,
    // step at least 0, and never a star below the one starterHero gave. The skills are rebuilt
    // afterwards, as they depend on star and step.
    h->level = std::max(f->heroLevel, 1);
    h->star = std::max(f->heroStar, h->star);
    h->strengthen = std::max(f->heroStrengthen, 0);
    rebuildSkills(*h, *design);
    u->allHeroes.push_back(h);
    req.markChanged();
    auto answer = std::make_shared<SHeroExchangeFragmentResponse>();
    answer->hero = h;
    answer->fragmentAmount = countOf(*u, TYPE_FRAGMENT, msg->heroDataId);
    req.reply(answer);
}

void onOmnipotentFragment(ZoneRequest& req) {
    auto msg = req.as<CHeroOmnipotentFragmentRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(Code::CODE_FAIL, "no request");
    if (msg->count != 1 && msg->count != 10) return req.refuse(Code::CODE_FAIL, "count " + std::to_string(msg->count));
    auto h = heroOf(*u, msg->heroId);
    if (!h) return req.refuse(Code::CODE_FAIL_HERO_NOT_EXIST, "hero " + msg->heroId);
    auto table = HeroContainer::instance();
    auto f = table->readfragments(h->dataId);
    // Missing options leave the id empty, which the next check refuses together with a hero that
    // has no conversion rate.
    const std::string o = table->options ? table->options->omnipotentFragmentId : "";
    if (!f || f->omnipotentTransform <= 0 || o.empty()) return req.refuse(Code::CODE_FAIL_DATA_NOT_EXIST, "no conversion");
    // The rate is the price of one fragment: at a rate of 3, a count of 10 costs 30 items and
    // yields 10 fragments. The product is 64 bits wide so that a large rate cannot overflow before
    // the comparison.
    const int64_t need = int64_t{f->omnipotentTransform} * msg->count;
    if (countOf(*u, TYPE_ITEM, o) < need) return req.refuse(Code::CODE_FAIL_OMNIPOTENTFRAGMENT_NOT_ENOUGH, "omnipotent");
    take(*u, TYPE_ITEM, o, need);
    req.grantItem(std::to_string(TYPE_FRAGMENT), h->dataId, msg->count, "OMNIPOTENT_TRANSFORM");
    auto answer = std::make_shared<SHeroOmnipotentFragmentResponse>();
    // The narrowing loses nothing, since need was found to be no more than a 32-bit count.
    answer->consumeCount = static_cast<int32_t>(need);
    answer->heroId = h->id;
    auto got = std::make_shared<DRewardInfo>();
    got->type = TYPE_FRAGMENT;
    got->rewardDataID = h->dataId;
    got->amount = msg->count;
    answer->addrewards.push_back(got);
    req.reply(answer);
}

// What the hero's growth cost, given back: strengthen materials and money of every step taken, fragments and
// money of every star raised, and its experience as experience items (largest first; a remainder below the
// smallest item is lost).
std::vector<DRewardInfoPtr> rebornReturns(const DHeroInfo& h, const HeroData& design) {
    auto table = HeroContainer::instance();
    // Keyed by type and id, so the same material from several steps adds up to one reward. Money
    // goes under the one id "money", which joins the strengthen and star costs.
    std::map<std::pair<int32_t, std::string>, int64_t> back;
    // Row n paid for the step from n to n + 1, so a hero at step 3 gets back rows 0, 1 and 2.
    for (int32_t step = 0; step < h.strengthen; ++step)
        if (auto r = table->readHeroStrengthenData(design, step))
            for (const auto& c : r->consumeMaterials)
                if (c) back[{c->type, c->type == TYPE_MONEY ? "money" : c->rewardDataID}] += std::max(c->amountMin, c->amountMax);
    // The star the design starts with was not paid for. From a start of 2, a hero at star 4 gets
    // back rows 2 and 3.
    for (int32_t star = std::max(design.initStart, 1); star < h.star; ++star)
        if (auto s = table->readHeroStarData(design, star)) {
            back[{TYPE_FRAGMENT, h.dataId}] += s->fragmentAmount;
            back[{TYPE_MONEY, "money"}] += s->money;
        }
    // The hero's own experience is only the part within its level, so the full bars of the levels
    // below are added. At level 3 with 50, over bars of 100 and 200, the total is 350.
    int64_t exp = h.exp;
    for (int32_t lv = 1; lv < h.level; ++lv) exp += std::max(table->readLevelExp(lv), 0);
    std::vector<std::shared_ptr<ItemHeroExpData>> items;
    // Items that give no experience are left out, which also keeps the divisions below from
    // dividing by zero.
    for (const auto& [id, d] : ItemContainer::instance()->heroExps)
        if (d && d->addExp > 0) items.push_back(d);
    // Largest first keeps the number of items small. With items of 300, 100 and 20, a total of 350
    // gives one of 300, none of 100 and two of 20, and the last 10 is lost.
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a->addExp > b->addExp; });
    for (const auto& d : items) {
        if (exp / d->addExp > 0) back[{TYPE_EXP_ITEM, d->id}] += exp / d->addExp;
        exp %= d->addExp;
    }
    std::vector<DRewardInfoPtr> out;
    for (const auto& [key, n] : back) {
        if (n <= 0) continue;
        auto r = std::make_shared<DRewardInfo>();
        r->type = key.first;
        r->rewardDataID = key.second;
        r->amount = static_cast<double>(n);
        out.push_back(r);
    }
    return out;
}

void onReborn(ZoneRequest& req) {
    auto owned = ownedHero<CHeroRebornRequest>(req);
    if (!owned) return;
    auto& [u, h, design] = *owned;
    auto table = HeroContainer::instance();
    if (h->level <= 1 && h->star == design->initStart && h->strengthen <= 0 && !h->artifact)
        return req.refuse(Code::CODE_FAIL_HERO_DO_NOT_NEED_REBORN, "initial state");
    // The price follows the quality of the step the hero has now: 50 cash at quality 0, 200 at
    // quality 3. It has to be read before the step is reset.
    const int64_t cost = 50 + 50 * int64_t{table->readQuality(h->strengthen)};
    if (!req.charge(Currency::Cash, cost, "HERO_REBORN")) return req.refuse(Code::CODE_FAIL_CASH_NOT_ENOUGH, "cash");
    // Worked out before the reset below, as it reads the level, experience, star and step that are
    // about to be cleared.
    auto returns = rebornReturns(*h, *design);
    for (const auto& r : returns) {
        if (r->type == TYPE_MONEY) req.grant(Currency::Money, static_cast<int64_t>(r->amount), "HERO_REBORN");
        else req.grantItem(std::to_string(r->type), r->rewardDataID, static_cast<int64_t>(r->amount), "HERO_REBORN");
    }
    h->level = 1;
    h->exp = 0;
    // The same floor of 1 as in rebornReturns, so the hero lands on the star from which the refund
    // was counted.
    h->star = std::max(design->initStart, 1);
    h->strengthen = 0;
    rebuildSkills(*h, *design);
    req.markChanged();
    auto answer = std::make_shared<SHeroRebornResponse>();
    answer->heroInfo = h;
    answer->currCash = u->cash;
    answer->addRewards = returns;
    req.reply(answer);
}

NetMessagePtr heroCode(int32_t code) { return std::make_shared<SHeroCodeResponse>(code); }

}  // namespace

// The table is built on the first call and shared by later ones. A new request of this feature
// needs its message number and handler added here.
const FeatureHandlers& heroHandlers() {
    static const FeatureHandlers f{
        .name = "hero",
        .handlers = {{CHeroAddExpRequest::MSG_NUM, &onAddExp},
                     {CHeroStrengthenUpRequest::MSG_NUM, &onStrengthen},
                     {CHeroStarUpRequest::MSG_NUM, &onStarUp},
                     {CHeroExchangeFragmentRequest::MSG_NUM, &onExchangeFragment},
                     {CHeroOmnipotentFragmentRequest::MSG_NUM, &onOmnipotentFragment},
                     {CHeroRebornRequest::MSG_NUM, &onReborn}},
        .group = 6,
        .refusal = &heroCode,
        .registerClasses = &registerHeroMessages,
    };
    return f;
}

}  // namespace vt::zone
