// The artifact and rune requests (group 1023): unseal, activation, advance, re-roll and strengthen of a hero's
// artifact; rune holes, inlay, take-off, upgrade, compound and compound-all; each decided from the artifact
// table on the stored player and answered by its reply, every refusal by the error reply 1023099 with its code.
// Rolls and strengthen outcomes are drawn here (the game's random source), never on the client.
#include <algorithm>
#include <cmath>

#include "HandlerTable.h"
#include "TaskCounters.h"
#include "ZoneServer.h"
#include "core/base/GUID.h"
#include "core/base/Module.h"
#include "features/artifact/ArtifactContainer.h"
#include "features/artifact/ArtifactMessages.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/SevenDayCrazyContainer.h"
#include "platform/runtime/Random.h"

namespace vt::zone {

namespace {

using Err = SArtifactErrorResponse;
// Money and cash are counted and charged through their own fields and calls; every other cost type
// is handled as a key into the player's materials, so a new item type needs no extra branch here.
constexpr int32_t TYPE_MONEY = 100, TYPE_CASH = 200, TYPE_ITEM = 601, TYPE_RUNE = 604;

std::shared_ptr<ArtifactContainer> table() { return ArtifactContainer::getInstance(); }

// The key is the type number as decimal text, so runes sit under "604". The lookup inserts an
// empty map when the type is not there yet, which means that even counting through it can add an
// empty group to the player.
std::map<std::string, int32_t>& itemsOf(DUserInfo& u, int32_t type) { return u.materials[std::to_string(type)]; }
std::map<std::string, int32_t>& runesOf(DUserInfo& u) { return itemsOf(u, TYPE_RUNE); }

// Answers how many the player holds of one cost. For money and cash the id is ignored. Item counts
// go through find rather than an index, so asking about an item the player lacks gives 0 and
// leaves no zero entry behind.
int64_t countOf(DUserInfo& u, int32_t type, const std::string& id) {
    if (type == TYPE_MONEY) return static_cast<int64_t>(u.money);
    if (type == TYPE_CASH) return u.cash;
    auto& m = itemsOf(u, type);
    auto it = m.find(id);
    return it == m.end() ? 0 : it->second;
}

// The amount of a cost or grant row is the larger of its two bounds and never below zero: a row
// with min 3 and max 0 asks for 3, and one with both bounds negative asks for nothing. Costs are
// not rolled between the bounds. ownsAll and chargeAll both use this, so the amount checked is the
// amount charged.
int64_t needOf(const RewardData& c) { return std::max<int64_t>(0, std::max(c.amountMin, c.amountMax)); }

// Null rows count as paid, matching chargeAll, which skips them. An empty cost list is affordable
// as well, so a design without costs makes the action free.
bool ownsAll(DUserInfo& u, const RewardDataList& costs) {
    return std::all_of(costs.begin(), costs.end(),
                       [&](const auto& c) { return !c || countOf(u, c->type, c->rewardDataID) >= needOf(*c); });
}

// Removes up to n and stops at what is held, so a count cannot go negative; callers check the
// amount beforehand. An entry that reaches zero is erased, which keeps a missing id and a count of
// zero the same thing for countOf and for the whole-stock reply of onAllCompound.
void take(DUserInfo& u, const std::string& id, int32_t type, int64_t n) {
    auto& m = itemsOf(u, type);
    auto it = m.find(id);
    if (it == m.end()) return;
    it->second -= static_cast<int32_t>(std::min<int64_t>(n, it->second));
    if (it->second <= 0) m.erase(it);
}

// Adds to the stock and creates the entry if it is missing. The sum is formed in 64 bits before it
// is clamped to CAP, because adding in 32 bits could overflow before the limit was applied.
void give(DUserInfo& u, const std::string& id, int32_t type, int64_t n) {
    int32_t& have = itemsOf(u, type)[id];
    have = static_cast<int32_t>(std::min<int64_t>(int64_t{have} + n, ZoneRequest::CAP));
}

DRewardInfoPtr rewardInfo(int32_t type, const std::string& id, int64_t n) {
    auto r = std::make_shared<DRewardInfo>();
    r->type = type;
    r->rewardDataID = id;
    r->amount = static_cast<double>(n);
    return r;
}

// Takes every cost (checked before with ownsAll) and answers what was taken.
DRewardInfoList chargeAll(ZoneRequest& req, DUserInfo& u, const RewardDataList& costs, const std::string& reason) {
    // Rows that are null or cost nothing leave no entry in the result, so the list can be shorter
    // than the cost list, or empty. onUnseal tests for that before it reads the first entry.
    DRewardInfoList out;
    for (const auto& c : costs) {
        if (!c) continue;
        const int64_t n = needOf(*c);
        if (n <= 0) continue;
        if (c->type == TYPE_MONEY) req.charge(Currency::Money, n, reason);
        else if (c->type == TYPE_CASH) req.charge(Currency::Cash, n, reason);
        else take(u, c->rewardDataID, c->type, n);
        out.push_back(rewardInfo(c->type, c->rewardDataID, n));
    }
    return out;
}

// Looks a hero up by design id, not by its own instance id, and gives the first match. Null
// entries in the list are skipped, and null is returned when the player has no such hero.
DHeroInfoPtr heroOf(DUserInfo& u, const std::string& dataId) {
    for (const auto& h : u.allHeroes)
        if (h && h->dataId == dataId) return h;
    return nullptr;
}

// What the artifact handlers work on. The hero and artifact pointers are shared with the player's
// data, so writing through them changes the stored state directly. The design is the row looked up
// at the start of the request and does not follow a later change of the artifact's dataId.
struct Owned {
    DHeroInfoPtr hero;
    std::shared_ptr<DArtifactInfo> artifact;
    ArtifactDataPtr design;
};

// The activated artifact of a design id: its record names the hero, whose artifact must stand at that design.
std::optional<Owned> ownedArtifact(ZoneRequest& req, const std::string& artifactId) {
    // A filled result implies that the user exists, so handlers that got one use req.user()
    // without testing it again. On failure the refusal has already been made here, and the caller
    // must simply return without refusing a second time.
    auto u = req.user();
    auto design = table()->readArtifactData(artifactId);
    if (!u || !design) {
        req.refuse(Err::HERO_NO_ARTIFACT, "no artifact " + artifactId);
        return std::nullopt;
    }
    auto hero = heroOf(*u, design->heroId);
    if (!hero) {
        req.refuse(Err::HERO_NO_EXSIT, "hero " + design->heroId);
        return std::nullopt;
    }
    // The request has to name the rank the artifact stands at now. Once onAdvanced has moved
    // dataId to the next design, a request that still carries the previous id ends here.
    if (!hero->artifact || hero->artifact->dataId != design->id) {
        req.refuse(Err::HERO_NO_ARTIFACT, "artifact " + artifactId + " not activated");
        return std::nullopt;
    }
    return Owned{hero, hero->artifact, design};
}

// One roll per slot, each from its library: a weighted attribute, its value uniform in [min, max].
std::vector<std::shared_ptr<DAttributeValueInfo>> rollAll(const ArtifactData& design) {
    // The result has one entry per library in the design, in the same order. If a library is
    // missing, empty or yields something other than an attribute, its slot still gets a default
    // entry, so the later slots keep their positions.
    std::vector<std::shared_ptr<DAttributeValueInfo>> out;
    for (const auto& libId : design.attributeLibraryList) {
        auto lib = table()->readLibrary(libId);
        auto picked = lib && lib->artifactAttributeList ? lib->artifactAttributeList->random(1) : std::nullopt;
        auto attr = picked && !picked->empty() && (*picked)[0].isTyped()
                        ? std::dynamic_pointer_cast<ArtifactAttribute>((*picked)[0].asTyped())
                        : nullptr;
        auto r = std::make_shared<DAttributeValueInfo>();
        if (attr) {
            // The bounds are sorted first, so a row with min and max swapped still rolls within
            // its range.
            const int32_t lo = std::min(attr->min, attr->max), hi = std::max(attr->min, attr->max);
            r->type = attr->type;
            // The + 1 makes the upper bound reachable: for 10 to 14, a draw of 0.99 gives 10 +
            // floor(4.95) = 14, and a draw of 0.1 gives 10. The width is computed in double so
            // that far-apart bounds cannot overflow an int.
            r->value = lo + std::floor(runtime::Random::next() * (double(hi) - lo + 1));
            // Keeps the value inside the range even if the draw came out as exactly 1, which would
            // otherwise give hi + 1.
            r->value = std::min<double>(r->value, hi);
        }
        out.push_back(r);
    }
    return out;
}

// The hole states a design starts its holes with; holes already held keep theirs.
void fitHoles(DArtifactInfo& a, const ArtifactData& design) {
    // Starting at the current size means that holes are appended and none is rewritten or removed.
    // An artifact with 2 holes moving to a design with 4 gets the design's states for positions 2
    // and 3. A new artifact has no holes yet, so it takes all of them from the design. A null hole
    // row counts as closed.
    for (size_t i = a.runeHoleList.size(); i < design.runeHoleList.size(); ++i)
        a.runeHoleList.push_back(design.runeHoleList[i] ? design.runeHoleList[i]->state : ArtifactRuneHoleData::CLOSE);
}

// The rune id in a hole, or an empty string for no rune. The rune list may not exist yet or may be
// shorter than the hole list, and both cases, like a position out of range, read as an empty hole.
// A non-empty answer therefore proves that the list exists and pos is a valid index into it, which
// onDismantle and onUpgrade rely on when they write to the slot.
std::string inlaidAt(const DArtifactInfo& a, int32_t pos) {
    if (!a.runeList || pos < 0 || static_cast<size_t>(pos) >= a.runeList->size()) return "";
    return (*a.runeList)[static_cast<size_t>(pos)];
}

// Trades the unseal item for experience on the player. Level and cost are both checked before
// anything is taken, so a refusal leaves the player as they were.
void onUnseal(ZoneRequest& req) {
    auto u = req.user();
    const auto* unseal = table()->unseal();
    if (!u || !unseal) return req.refuse(Err::UNSEAL_NO_ENOUGH, "no unseal table");
    if (u->level < unseal->level) return req.refuse(Err::UNSEAL_LEVEL_NO_ENOUGH, "level");
    // The single cost is wrapped in a list so that it can go through the same check and charge as
    // the others. An unseal table without an item leaves the list empty and the unseal free.
    RewardDataList cost;
    if (unseal->unsealItem) cost.push_back(unseal->unsealItem);
    if (!ownsAll(*u, cost)) return req.refuse(Err::UNSEAL_NO_ENOUGH, "item");
    auto taken = chargeAll(req, *u, cost, "ARTIFACT_UNSEAL");
    // Added in 64 bits and then capped, so the total stays at CAP instead of wrapping around.
    u->unsealExp = static_cast<int32_t>(std::min<int64_t>(int64_t{u->unsealExp} + unseal->addExp, ZoneRequest::CAP));
    auto answer = std::make_shared<SArtifactUnsealResponse>();
    answer->totalExp = u->unsealExp;
    if (!taken.empty()) answer->consume = taken.front();
    req.markChanged();
    req.reply(answer);
}

// Creates the hero's artifact. The request names only the hero; which artifact it gets comes from
// the hero's own design row. A hero that already has an artifact is refused with the same code as
// one whose design has none, so activation cannot overwrite earlier progress.
void onActivation(ZoneRequest& req) {
    auto msg = req.as<CArtifactActivationRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(Err::HERO_NO_EXSIT, "no request");
    auto hero = heroOf(*u, msg->heroId);
    if (!hero) return req.refuse(Err::HERO_NO_EXSIT, "hero " + msg->heroId);
    auto heroDesign = HeroContainer::instance()->readHeroData(msg->heroId);
    auto design = heroDesign ? table()->readArtifactData(heroDesign->artifactId) : nullptr;
    if (!design || hero->artifact) return req.refuse(Err::HERO_NO_ARTIFACT, "no artifact to activate");
    auto common = table()->artifactCommonData;
    // Without an open condition in the table, cond is null, all three checks below are passed over
    // and nothing is charged. When there is one, the order of the checks decides which code the
    // player sees: strengthen, then star, then cost.
    const auto* cond = common ? common->openCondition.get() : nullptr;
    if (cond && hero->strengthen < cond->strengthenLevel) return req.refuse(Err::ACTIVATION_NO_STRENGTHEN, "strengthen");
    if (cond && hero->star < cond->starLevel) return req.refuse(Err::ACTIVATION_NO_STAR, "star");
    if (cond && !ownsAll(*u, cond->consumeList)) return req.refuse(Err::ACTIVATION_NO_ENOUGH, "cost");
    auto answer = std::make_shared<SArtifactActivationResponse>();
    answer->advancedConsumeList = cond ? chargeAll(req, *u, cond->consumeList, "ARTIFACT_ACTIVATION") : DRewardInfoList{};
    auto a = std::make_shared<DArtifactInfo>();
    // The id identifies this one artifact and stays the same when it advances, while dataId names
    // the design of its current rank and changes with it.
    a->id = GUID::createGUID();
    a->dataId = design->id;
    a->initialAttributes = rollAll(*design);
    fitHoles(*a, *design);
    hero->artifact = a;
    raiseCarnival(req, SevenDayCrazyData::ARTIFACT_ACTIVATION);
    answer->artifact = a;
    req.markChanged();
    req.reply(answer);
}

// Moves the artifact to the design its current row points to. Strengthen level, rolled attributes,
// opened holes and inlaid runes stay on the artifact; what changes is its dataId, any added holes
// and possibly the hero's leader skill.
void onAdvanced(ZoneRequest& req) {
    auto msg = req.as<CArtifactAdvancedRequest>();
    if (!msg) return req.refuse(Err::HERO_NO_ARTIFACT, "no request");
    auto owned = ownedArtifact(req, msg->artifactId);
    if (!owned) return;
    auto& [hero, a, design] = *owned;
    const auto& next = design->advancedData;
    // The target row must exist as well as the link to it. A link to an unknown design is treated
    // as the top rank, so dataId is never set to an id that the table cannot read back.
    auto after = next ? table()->readArtifactData(next->id) : nullptr;
    if (!next || !after) return req.refuse(Err::ARTIFACT_ADVANCEDLEVEL_MAX, "top rank");
    if (a->strengthenLevel < next->strengthNeedLevel) return req.refuse(Err::ARTIFACT_NO_STRENGTHENLEVEL, "artifact level");
    if (hero->strengthen < next->heroStrengthNeedLevel) return req.refuse(Err::HERO_NO_STRENGTHENLEVEL, "hero strengthen");
    if (hero->star < next->heroStarNeedLevel) return req.refuse(Err::HERO_STAR_NO_LEVEL, "hero star");
    auto u = req.user();
    if (!ownsAll(*u, next->advancedConsumeList)) return req.refuse(Err::ADVANCED_NO_ENOUGH, "cost");
    auto answer = std::make_shared<SArtifactAdvancedResponse>();
    answer->consumeRewards = chargeAll(req, *u, next->advancedConsumeList, "ARTIFACT_ADVANCED");
    DRewardInfoList runes;
    for (const auto& r : next->advancedRuneList) {
        // Rows that would grant nothing are left out of both the stock and the reply. The grant
        // goes in as runes whatever type the row itself carries.
        if (!r || r->rewardDataID.empty() || needOf(*r) <= 0) continue;
        give(*u, r->rewardDataID, TYPE_RUNE, needOf(*r));
        runes.push_back(rewardInfo(TYPE_RUNE, r->rewardDataID, needOf(*r)));
    }
    if (!runes.empty()) answer->addrunes = runes;
    a->dataId = after->id;
    // Uses the new design, since its hole list may be longer than that of the rank just left.
    fitHoles(*a, *after);
    if (!next->leaderSkillId.empty()) {
        auto s = std::make_shared<DSkillInfo>();
        // A hero that already has a leader skill keeps that skill's id and only the design behind
        // it changes; otherwise a new id is made. The skill object itself is replaced, so just
        // these two fields are set on it.
        s->id = hero->leaderSkill && !hero->leaderSkill->id.empty() ? hero->leaderSkill->id : GUID::createGUID();
        s->dataId = next->leaderSkillId;
        hero->leaderSkill = s;
        answer->leadSkillInfo = s;
    }
    answer->artifact = a;
    req.markChanged();
    req.reply(answer);
}

// Pays for a complete re-roll: all slots are drawn again from the current design, and the previous
// values are dropped with no way to keep single ones. Level, holes and runes are untouched.
void onReset(ZoneRequest& req) {
    auto msg = req.as<CArtifactResetRequest>();
    if (!msg) return req.refuse(Err::HERO_NO_ARTIFACT, "no request");
    auto owned = ownedArtifact(req, msg->artifactId);
    if (!owned) return;
    auto& [hero, a, design] = *owned;
    auto u = req.user();
    if (!ownsAll(*u, design->attributeResetList)) return req.refuse(Err::RESET_NO_ENOUGH, "cost");
    auto answer = std::make_shared<SArtifactResetResponse>();
    answer->artifactId = design->id;
    answer->resetConsumeList = chargeAll(req, *u, design->attributeResetList, "ARTIFACT_RESET_ATTRIBUTE");
    a->initialAttributes = rollAll(*design);
    answer->attributeValues = a->initialAttributes;
    req.markChanged();
    req.reply(answer);
}

void onStrengthen(ZoneRequest& req) {
    auto msg = req.as<CArtifactStrengthenRequest>();
    if (!msg) return req.refuse(Err::HERO_NO_ARTIFACT, "no request");
    auto owned = ownedArtifact(req, msg->artifactId);
    if (!owned) return;
    auto& [hero, a, design] = *owned;
    // The row is looked up by the present level and describes the step up from it: its cost, its
    // chance and its penalty. A level with no row is refused like the design's maximum, as there
    // is nothing to charge or roll with.
    auto row = table()->readStrengthen(a->strengthenLevel);
    if (a->strengthenLevel >= design->strengthenMaxLevel || !row) return req.refuse(Err::MAX_STRENGTHEN_LEVEL, "cap");
    auto u = req.user();
    // Protection, asked for where the row offers it, costs that many of the common protection item and keeps a
    // failure from lowering the level; asked for elsewhere it changes nothing.
    RewardDataList costs = row->consumeList;
    const auto& common = table()->artifactCommonData;
    const bool protect = msg->isUseProtect && row->protectLevelamount > 0 && common && !common->protectLevelId.empty();
    if (protect) {
        auto item = std::make_shared<RewardData>();
        item->type = TYPE_ITEM;
        item->rewardDataID = common->protectLevelId;
        item->amountMin = item->amountMax = row->protectLevelamount;
        costs.push_back(item);
    }
    if (!ownsAll(*u, costs)) return req.refuse(Err::STRENGTHEN_NO_ENOUGH, "cost");
    auto answer = std::make_shared<SArtifactStrengthenResponse>();
    answer->artifactId = design->id;
    // Charged before the draw, so the costs are spent whether the attempt succeeds or fails.
    answer->consumeList = chargeAll(req, *u, costs, "ARTIFACT_STRENGTHEN");
    // The ratio is a fraction of 1: at 0.3 a draw of 0.29 succeeds and a draw of 0.3 fails. A
    // ratio of 0 cannot succeed with draws that start at 0.
    answer->isSuccess = runtime::Random::next() < row->successRatio;
    const int32_t decline = protect ? 0 : row->declineLevel;
    // Success adds exactly one level. A failure subtracts the row's decline but stops at 0: with a
    // decline of 2, level 7 falls to 5 and level 1 falls to 0. With protection the decline is 0
    // and the level stays.
    a->strengthenLevel = answer->isSuccess ? a->strengthenLevel + 1 : std::max(0, a->strengthenLevel - decline);
    answer->strengthenLevel = a->strengthenLevel;
    // Reports the level after the attempt, so a failed one passes on the unchanged or lowered
    // level. The artifact's own id is used because it survives an advance.
    recordCarnivalLevel(req, SevenDayCrazyData::ARTIFACT_STRENGTHEN, a->id, a->strengthenLevel);
    req.markChanged();
    req.reply(answer);
}

void onHoleOpen(ZoneRequest& req) {
    auto msg = req.as<CRuneHoleOpenRequest>();
    if (!msg) return req.refuse(Err::HERO_NO_ARTIFACT, "no request");
    auto owned = ownedArtifact(req, msg->artifactId);
    if (!owned) return;
    auto& a = owned->artifact;
    // The range is tested before the state is read, and the negative test comes first because a
    // negative position cast to size_t would turn into a huge index. Only the CANOPEN state may be
    // paid for; closed and already opened holes are both refused, here with code 0.
    if (msg->uiPos < 0 || static_cast<size_t>(msg->uiPos) >= a->runeHoleList.size() ||
        a->runeHoleList[static_cast<size_t>(msg->uiPos)] != ArtifactRuneHoleData::CANOPEN)
        return req.refuse(0, "hole " + std::to_string(msg->uiPos) + " cannot be opened");
    // The charge is both the check and the payment, so it comes after the hole test and before the
    // state changes. A hole that cannot be opened costs nothing, and a failed payment leaves the
    // hole as it was.
    if (!req.charge(Currency::Cash, table()->runeHoleOpenCash(), "ARTIFACT_USE"))
        return req.refuse(Err::RUNEHOLE_CANNOT_OPEN, "cash");
    a->runeHoleList[static_cast<size_t>(msg->uiPos)] = ArtifactRuneHoleData::OPEN;
    auto answer = std::make_shared<SRuneHoleOpenResponse>();
    answer->uiPos = msg->uiPos;
    answer->artifactId = owned->design->id;
    req.markChanged();
    req.reply(answer);
}

// Puts a rune from the stock into an open hole and returns the rune it replaces. Every refusal
// comes before the first change to stock or holes, so a rejected inlay moves no rune.
void onInlay(ZoneRequest& req) {
    auto msg = req.as<CRuneInlayRequest>();
    if (!msg) return req.refuse(Err::HERO_NO_ARTIFACT, "no request");
    auto owned = ownedArtifact(req, msg->artifactId);
    if (!owned) return;
    auto& [hero, a, design] = *owned;
    auto u = req.user();
    auto items = ItemContainer::instance();
    auto rune = items->readItemRuneData(msg->runeId);
    // Counts loose runes only. A rune sitting in a hole has left the stock, so it cannot be inlaid
    // a second time.
    if (!rune || countOf(*u, TYPE_RUNE, msg->runeId) < 1) return req.refuse(Err::RUNE_NO_EXIT, "rune " + msg->runeId);
    if (msg->pos < 0 || static_cast<size_t>(msg->pos) >= a->runeHoleList.size() ||
        a->runeHoleList[static_cast<size_t>(msg->pos)] != ArtifactRuneHoleData::OPEN)
        return req.refuse(Err::RUNEHOLE_NO_OPEN, "hole " + std::to_string(msg->pos));
    // A hole of the common type takes any rune, and so does a position for which the design has no
    // hole row; otherwise the rune's hole type must equal the hole's.
    auto hole = design->readHole(msg->pos);
    if (hole && hole->type != ArtifactRuneHoleData::RUNEHOLE_CONMMON && rune->runeHoleType != hole->type)
        return req.refuse(Err::RUNEHOLE_NO_MATCH, "hole type");
    // One rune of a bonus kind per artifact (the rune this one replaces does not count).
    for (size_t i = 0; a->runeList && i < a->runeList->size(); ++i) {
        if (static_cast<int32_t>(i) == msg->pos) continue;
        auto other = items->readItemRuneData((*a->runeList)[i]);
        if (!other) continue;
        // Two runes clash when they share at least one attribute type, whatever the values are. A
        // rune with two kinds of bonus is refused if either of them is already present in another
        // hole.
        for (const auto& [type, v] : rune->runeAttributes)
            if (other->runeAttributes.count(type)) return req.refuse(Err::RUNE_ONLY_ONE, "bonus kind");
    }
    auto answer = std::make_shared<SRuneInlayResponse>();
    answer->pos = msg->pos;
    const std::string old = inlaidAt(*a, msg->pos);
    if (!old.empty()) {
        give(*u, old, TYPE_RUNE, 1);
        answer->addRuneData = DRewardInfoList{rewardInfo(TYPE_RUNE, old, 1)};
    }
    take(*u, msg->runeId, TYPE_RUNE, 1);
    answer->runedata = rewardInfo(TYPE_RUNE, msg->runeId, 1);
    if (!a->runeList) a->runeList.emplace();
    // The rune list grows only as far as it is needed. Inlaying at position 3 into a list of one
    // entry makes it four long, and the gap is filled with empty strings, which inlaidAt reads as
    // holes without a rune.
    if (a->runeList->size() <= static_cast<size_t>(msg->pos)) a->runeList->resize(static_cast<size_t>(msg->pos) + 1);
    (*a->runeList)[static_cast<size_t>(msg->pos)] = msg->runeId;
    req.markChanged();
    req.reply(answer);
}

// Returns an inlaid rune to the stock at no cost. The slot is cleared rather than removed, because
// the index is the hole position and erasing it would shift the runes behind it. The hole itself
// stays open.
void onDismantle(ZoneRequest& req) {
    auto msg = req.as<CRuneDismantleRequest>();
    if (!msg) return req.refuse(Err::HERO_NO_ARTIFACT, "no request");
    auto owned = ownedArtifact(req, msg->artifactId);
    if (!owned) return;
    auto& a = owned->artifact;
    const std::string rid = inlaidAt(*a, msg->pos);
    if (rid.empty()) return req.refuse(Err::RUNEHOLE_NO_RUNE, "hole " + std::to_string(msg->pos));
    give(*req.user(), rid, TYPE_RUNE, 1);
    (*a->runeList)[static_cast<size_t>(msg->pos)].clear();
    auto answer = std::make_shared<SRuneDismantleResponse>();
    answer->pos = msg->pos;
    answer->runedata = DRewardInfoList{rewardInfo(TYPE_RUNE, rid, 1)};
    req.markChanged();
    req.reply(answer);
}

void onUpgrade(ZoneRequest& req) {
    auto msg = req.as<CRuneUpgradeRequest>();
    if (!msg) return req.refuse(Err::HERO_NO_ARTIFACT, "no request");
    auto owned = ownedArtifact(req, msg->artifactId);
    if (!owned) return;
    auto& a = owned->artifact;
    // The rune named must be the one actually in the hole. The separate test for an empty id is
    // needed because inlaidAt answers an empty string for a hole without a rune, which an empty
    // request would otherwise match.
    if (msg->runeId.empty() || inlaidAt(*a, msg->uiPos) != msg->runeId)
        return req.refuse(Err::RUNEHOLE_NO_RUNE, "hole " + std::to_string(msg->uiPos));
    auto rune = ItemContainer::instance()->readItemRuneData(msg->runeId);
    if (!rune || rune->nextRuneId.empty()) return req.refuse(Err::RUNE_LEVEL_MAX, "top level");
    // The inlaid rune counts as one of those needed. If a compound takes 5, the upgrade takes 4
    // from the stock and the fifth is the one turned into the next level in its hole. A setting of
    // 1 or less needs none from the stock.
    const int64_t need = std::max(0, table()->runeParma() - 1);
    auto u = req.user();
    if (countOf(*u, TYPE_RUNE, msg->runeId) < need) return req.refuse(Err::RUNE_NO_ENOUGH, "runes");
    take(*u, msg->runeId, TYPE_RUNE, need);
    (*a->runeList)[static_cast<size_t>(msg->uiPos)] = rune->nextRuneId;
    auto answer = std::make_shared<SRuneUpgradeResponse>();
    answer->runeId = msg->runeId;
    answer->artifactId = owned->design->id;
    answer->uiPos = msg->uiPos;
    answer->removeRune = rewardInfo(TYPE_RUNE, msg->runeId, need);
    req.markChanged();
    req.reply(answer);
}

void onCompound(ZoneRequest& req) {
    auto msg = req.as<CRuneCompoundRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(Err::RUNE_NO_EXIT, "no request");
    auto rune = ItemContainer::instance()->readItemRuneData(msg->runeId);
    if (!rune) return req.refuse(Err::RUNE_NO_EXIT, "rune " + msg->runeId);
    if (rune->nextRuneId.empty()) return req.refuse(Err::RUNE_LEVEL_MAX, "top level");
    // At least one rune is used up even if the setting is 0 or negative; without that floor, runes
    // could be made from nothing.
    const int64_t need = std::max(1, table()->runeParma());
    if (countOf(*u, TYPE_RUNE, msg->runeId) < need) return req.refuse(Err::RUNE_NO_ENOUGH, "runes");
    take(*u, msg->runeId, TYPE_RUNE, need);
    give(*u, rune->nextRuneId, TYPE_RUNE, 1);
    auto answer = std::make_shared<SRuneCompoundResponse>();
    answer->runeId = msg->runeId;
    answer->consumeRune = rewardInfo(TYPE_RUNE, msg->runeId, need);
    answer->addRune = DRewardInfoList{rewardInfo(TYPE_RUNE, rune->nextRuneId, 1)};
    req.markChanged();
    req.reply(answer);
}

// Compounds every kind that can, lowest level first, until none can (or a design whose runes compound in a
// circle has gone round as many times as there are levels to climb).
void onAllCompound(ZoneRequest& req) {
    auto u = req.user();
    if (!u) return req.refuse(Err::RUNE_NO_EXIT, "no player");
    auto items = ItemContainer::instance();
    // The floor of 1 also protects the division below from a setting of 0.
    const int32_t need = std::max(1, table()->runeParma());
    auto& store = runesOf(*u);
    // Each round can carry runes at least one level further up, so a chain without a loop ends
    // well within one round per rune kind in the table.
    const size_t rounds = items->runes.size() + 1;
    for (size_t round = 0, more = 1; more && round < rounds; ++round) {
        more = 0;
        // The kinds are collected first because take and give erase and insert entries in the same
        // map, which would upset a loop running over it. Sorting the pairs puts the lowest level
        // first, and equal levels in order of id.
        std::vector<std::pair<int32_t, std::string>> kinds;
        for (const auto& [id, n] : store)
            if (auto r = items->readItemRuneData(id); r && n >= need && !r->nextRuneId.empty()) kinds.emplace_back(r->level, id);
        std::sort(kinds.begin(), kinds.end());
        for (const auto& [level, id] : kinds) {
            auto r = items->readItemRuneData(id);
            // Read again from the store, not from the collected list, as a lower kind may just
            // have added to it. With need 5, 27 of a lower rune become 5 of the next and leave 2;
            // if 6 of the next were already held, it now counts 11 and yields 2 more, leaving 1. A
            // kind that only reaches the needed count during this pass waits for the next round.
            const int32_t made = store[id] / need;
            if (made <= 0) continue;
            take(*u, id, TYPE_RUNE, int64_t{made} * need);
            give(*u, r->nextRuneId, TYPE_RUNE, made);
            more = 1;
        }
    }
    auto answer = std::make_shared<SRuneAllCompoundResponse>();
    // The reply carries the complete rune stock instead of a list of changes. It is sent even when
    // nothing could be compounded, so that case is not an error.
    answer->allRunes = store;
    req.markChanged();
    req.reply(answer);
}

NetMessagePtr artifactError(int32_t code) { return std::make_shared<SArtifactErrorResponse>(code); }

// Ties each message number to its class, for requests and replies alike, and adds the table types
// and the random box alias. A new request needs its classes here and its handler in the table
// below.
void registerClasses() {
    Module::registerMessageClass<CArtifactActivationRequest>(CArtifactActivationRequest::MSG_NUM);
    Module::registerMessageClass<SArtifactActivationResponse>(SArtifactActivationResponse::MSG_NUM);
    Module::registerMessageClass<CArtifactAdvancedRequest>(CArtifactAdvancedRequest::MSG_NUM);
    Module::registerMessageClass<SArtifactAdvancedResponse>(SArtifactAdvancedResponse::MSG_NUM);
    Module::registerMessageClass<CArtifactResetRequest>(CArtifactResetRequest::MSG_NUM);
    Module::registerMessageClass<SArtifactResetResponse>(SArtifactResetResponse::MSG_NUM);
    Module::registerMessageClass<CArtifactStrengthenRequest>(CArtifactStrengthenRequest::MSG_NUM);
    Module::registerMessageClass<SArtifactStrengthenResponse>(SArtifactStrengthenResponse::MSG_NUM);
    Module::registerMessageClass<CArtifactUnsealRequest>(CArtifactUnsealRequest::MSG_NUM);
    Module::registerMessageClass<SArtifactUnsealResponse>(SArtifactUnsealResponse::MSG_NUM);
    Module::registerMessageClass<CRuneCompoundRequest>(CRuneCompoundRequest::MSG_NUM);
    Module::registerMessageClass<SRuneCompoundResponse>(SRuneCompoundResponse::MSG_NUM);
    Module::registerMessageClass<CRuneDismantleRequest>(CRuneDismantleRequest::MSG_NUM);
    Module::registerMessageClass<SRuneDismantleResponse>(SRuneDismantleResponse::MSG_NUM);
    Module::registerMessageClass<CRuneInlayRequest>(CRuneInlayRequest::MSG_NUM);
    Module::registerMessageClass<SRuneInlayResponse>(SRuneInlayResponse::MSG_NUM);
    Module::registerMessageClass<CRuneHoleOpenRequest>(CRuneHoleOpenRequest::MSG_NUM);
    Module::registerMessageClass<SRuneHoleOpenResponse>(SRuneHoleOpenResponse::MSG_NUM);
    Module::registerMessageClass<CRuneUpgradeRequest>(CRuneUpgradeRequest::MSG_NUM);
    Module::registerMessageClass<SRuneUpgradeResponse>(SRuneUpgradeResponse::MSG_NUM);
    Module::registerMessageClass<CRuneAllCompoundRequest>(CRuneAllCompoundRequest::MSG_NUM);
    Module::registerMessageClass<SRuneAllCompoundResponse>(SRuneAllCompoundResponse::MSG_NUM);
    Module::registerMessageClass<SArtifactErrorResponse>(SArtifactErrorResponse::MSG_NUM);
    Module::registerMessageClass<DRuneInfo>(DRuneInfo::MSG_NUM);
    ArtifactContainer::registerTypes();
    RandomBox::registerClassAlias();
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. It joins each request number to its handler and names artifactError as the maker of
// the error reply for a refusal code.
const FeatureHandlers& artifactHandlers() {
    static const FeatureHandlers f{
        .name = "artifact",
        .handlers = {{CArtifactUnsealRequest::MSG_NUM, &onUnseal},
                     {CArtifactActivationRequest::MSG_NUM, &onActivation},
                     {CArtifactAdvancedRequest::MSG_NUM, &onAdvanced},
                     {CArtifactResetRequest::MSG_NUM, &onReset},
                     {CArtifactStrengthenRequest::MSG_NUM, &onStrengthen},
                     {CRuneHoleOpenRequest::MSG_NUM, &onHoleOpen},
                     {CRuneInlayRequest::MSG_NUM, &onInlay},
                     {CRuneDismantleRequest::MSG_NUM, &onDismantle},
                     {CRuneUpgradeRequest::MSG_NUM, &onUpgrade},
                     {CRuneCompoundRequest::MSG_NUM, &onCompound},
                     {CRuneAllCompoundRequest::MSG_NUM, &onAllCompound}},
        .group = 23,
        .refusal = &artifactError,
        .registerClasses = &registerClasses,
    };
    return f;
}

}  // namespace vt::zone
