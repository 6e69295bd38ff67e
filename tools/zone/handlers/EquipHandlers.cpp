// The equipment requests (group 1005): armor strengthen and evolve; trinket wear, take-off, sell, strengthen,
// polish (and its undo) and transfer, charged from the equipment table on the stored player. Every refusal is the
// feature's code reply 1005005 and changes nothing; amounts are checked in full before anything is taken.
//
// Trinket designs name their attributes for the server only: `baseAttributes` a list of {type, value},
// `randomAttributes` the attribute types a roll may draw, `randomAttributesScope` type -> {min, max}. A new
// trinket rolls as many attributes as its quality (at most six); a polish fills its first empty row, or replaces
// one of a full trinket's six. The state before the last polish of a trinket is kept (space "equip.polish", key:
// player and trinket) until it is undone or the trinket is polished again.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>

#include "HandlerTable.h"
#include "TaskCounters.h"
#include "ZoneServer.h"
#include "features/equip/EquipMessages.h"
#include "model/items/Equip.h"
#include "model/tables/BonusContainer.h"
#include "model/tables/EquipContainer.h"
#include "model/tables/SevenDayCrazyContainer.h"
#include "platform/amf/Codec.h"

namespace vt::zone {

namespace {

using Code = SEquipCode;
constexpr int32_t TYPE_MONEY = 100, TYPE_ITEM = 601;
// Bounds both the rows rolled for a new trinket and the rows a polish may fill, so the two stay in
// step.
constexpr size_t MAX_RANDOM_ROWS = 6;
constexpr const char* POLISH_SPACE = "equip.polish";
// onWear accepts design types 0 to 3 and treats a trinket of another type as not found.
constexpr int32_t TRINKET_SLOTS = 4;

const EquipOptionsData& options() { return EquipContainer::instance()->opts(); }

// Matches on the id of the single hero, not on its design, because the equipment requests name one
// particular hero.
DHeroInfoPtr heroOf(DUserInfo& u, const std::string& id) {
    for (const auto& h : u.allHeroes)
        if (h && h->id == id) return h;
    return nullptr;
}

std::shared_ptr<TrinketData> designOf(const DTrinketInfo& t) { return EquipContainer::instance()->readTrinketData(t.dataId); }

int32_t slotOf(const DTrinketInfo& t) {
    auto d = designOf(t);
    // A trinket without a table row has slot -1. A request for slot -1 could therefore find it in
    // wornIn, and findWorn's later check of the design is what refuses it.
    return d ? d->type : -1;
}

// The trinket a hero wears in a slot type (the server keeps at most one per type).
std::shared_ptr<DTrinketInfo> wornIn(DHeroInfo& h, int32_t slot) {
    for (const auto& t : h.trinkets)
        if (t && slotOf(*t) == slot) return t;
    return nullptr;
}

std::shared_ptr<DTrinketInfo> inBag(DUserInfo& u, const std::string& id) {
    for (const auto& t : u.allTrinkets)
        if (t && t->id == id) return t;
    return nullptr;
}

void dropFromBag(DUserInfo& u, const std::string& id) {
    // The id may be a reference into the trinket being erased, so callers must hold their own
    // shared pointer to it during the call, as the handlers here do. Null entries are cleared out
    // on the way.
    std::erase_if(u.allTrinkets, [&](const auto& t) { return !t || t->id == id; });
}

// Counts one slot type only, so the bag limit in onUnload applies to each type separately.
int64_t bagCount(const DUserInfo& u, int32_t slot) {
    return std::count_if(u.allTrinkets.begin(), u.allTrinkets.end(), [&](const auto& t) { return t && slotOf(*t) == slot; });
}

int64_t owned(DUserInfo& u, const RewardData& r) {
    // Money is a field of the player. Everything else is looked up in materials, first by the type
    // written as text and then by id; a missing entry or a negative count reads as 0.
    if (r.type == TYPE_MONEY) return static_cast<int64_t>(u.money);
    auto& m = u.materials[std::to_string(r.type)];
    auto it = m.find(r.rewardDataID);
    return it == m.end() ? 0 : std::max(it->second, 0);
}

// Costs summed per (type, id), so a list that names one material twice is checked against its whole amount.
struct Costs {
    std::map<std::pair<int32_t, std::string>, int64_t> amounts;
    // The id of a money entry is dropped, so all money costs fall under one key. Two rows of the
    // same item asking for 30 and 50 become one entry of 80.
    void add(const RewardData& r, int64_t n) { amounts[{r.type, r.type == TYPE_MONEY ? "" : r.rewardDataID}] += n; }
    void add(const Costs& o) {
        for (const auto& [k, n] : o.amounts) amounts[k] += n;
    }
    // 0 when the player holds all of it, else the code of what falls short.
    int32_t shortfall(DUserInfo& u) const {
        // The map is ordered by type, then id, and the first shortage decides the code. With both
        // money (100) and an item (601) short, the player is told about the money.
        for (const auto& [k, n] : amounts) {
            RewardData r;
            r.type = k.first;
            r.rewardDataID = k.second;
            if (owned(u, r) < n) return k.first == TYPE_MONEY ? Code::CODE_FAIL_MONEY_NOT_ENOUGH : Code::CODE_FAIL_MATERIAL_NOT_ENOUGH;
        }
        return 0;
    }
    // Takes without asking, so call it only after shortfall has returned 0 for the same player,
    // with nothing spent in between. Both callers, onArmorEvolve and onTrinketStrengthen, do so.
    void take(ZoneRequest& req, DUserInfo& u, const std::string& reason) const {
        for (const auto& [k, n] : amounts) {
            if (k.first == TYPE_MONEY) {
                req.charge(Currency::Money, n, reason);
                continue;
            }
            auto& m = u.materials[std::to_string(k.first)];
            auto it = m.find(k.second);
            if (it == m.end()) continue;
            it->second = static_cast<int32_t>(std::max<int64_t>(int64_t{it->second} - n, 0));
            // An entry that reaches 0 is removed, so a used-up material looks the same as one
            // never owned.
            if (it->second == 0) m.erase(it);
        }
    }
    // Turns the sums into the form the replies carry. Amounts stay positive whether the list tells
    // of things taken (evolve, strengthen) or given back (sell).
    DRewardInfoList list() const {
        DRewardInfoList out;
        for (const auto& [k, n] : amounts) {
            auto r = std::make_shared<DRewardInfo>();
            r->type = k.first;
            r->rewardDataID = k.second;
            r->amount = static_cast<double>(n);
            out.push_back(std::move(r));
        }
        return out;
    }
};

// What strengthening a trinket of this quality from level 1 to `level` cost; none for a level without a table row.
std::optional<Costs> trinketLevelCosts(int32_t quality, int32_t fromLevel, int32_t toLevel) {
    Costs c;
    auto table = EquipContainer::instance();
    // Row l holds the price of the step from l to l + 1, so going from 1 to 4 reads rows 1, 2 and
    // 3. Equal levels read no row and give empty costs, which is different from nullopt.
    for (int32_t l = fromLevel; l < toLevel; ++l) {
        auto option = table->readTinkLevelOption(l);
        if (!option) return std::nullopt;
        for (const auto& r : option->readConsumeDatas(quality))
            if (r && r->amountMax > 0) c.add(*r, static_cast<int64_t>(r->amountMax));
    }
    return c;
}

// --- rolls

std::mt19937& rng(ZoneRequest& req) {
    // One generator serves every roll of the process. It is seeded from the server's clock at the
    // first use, and later calls carry on the same sequence.
    static std::mt19937 gen;
    static bool seeded = false;
    if (!seeded) {
        gen.seed(static_cast<uint32_t>(req.server().nowMs()));
        seeded = true;
    }
    return gen;
}

// Accepts two shapes of table data: a list of {type, value} objects, or one object whose keys are
// the types. In a list, entries without a numeric type are skipped; in an object, those without a
// numeric value.
void eachBase(const amf::Value& v, const std::function<void(int32_t, double)>& f) {
    if (v.isArray()) {
        for (const auto& e : v.asArray()->dense)
            if (e.isObject() && e.get("type").isNumber()) f(e.get("type").toInt(), e.get("value").toNumber());
    } else if (v.isObject()) {
        v.asObject()->forEach([&](std::string_view k, const amf::Value& n) {
            if (n.isNumber()) f(std::atoi(std::string(k).c_str()), n.toNumber());
        });
    }
}

// Attributes of these types are cut down to whole numbers by rollOne; all others keep their
// fraction.
bool flat(int32_t type) { return type == 2 || type == 3 || type == 4 || type == 35; }

// Draws the type first, then a value from that type's own range. Each call is independent, so one
// trinket can get the same type twice, and a type listed twice in the pool is twice as likely.
std::shared_ptr<DAttributeValueInfo> rollOne(ZoneRequest& req, const TrinketData& d) {
    std::vector<int32_t> pool;
    if (d.randomAttributes.isArray())
        for (const auto& e : d.randomAttributes.asArray()->dense)
            if (e.isNumber()) pool.push_back(e.toInt());
    // Without this return, pool.size() - 1 would wrap around to a huge index. rollTrinket leaves
    // out a row for which nullptr comes back.
    if (pool.empty()) return nullptr;
    const int32_t type = pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(rng(req))];
    const amf::Value& scope = d.randomAttributesScope.get(std::to_string(type));
    double lo = scope.get("min").toNumber(), hi = scope.get("max").toNumber(lo);
    // uniform_real_distribution requires its lower bound not to exceed the upper one, so bounds
    // given in reverse are exchanged. Equal bounds skip the draw and give that value.
    if (hi < lo) std::swap(lo, hi);
    double v = hi > lo ? std::uniform_real_distribution<double>(lo, hi)(rng(req)) : lo;
    // Rounds down, so a draw of 12.7 is stored as 12.
    if (flat(type)) v = std::floor(v);
    auto a = std::make_shared<DAttributeValueInfo>();
    a->type = type;
    a->value = v;
    return a;
}

}  // namespace

// Only builds the trinket: the caller chooses the id, which must be unique for the player, and
// puts the result in the bag. Returns nullptr when the table has no such design. It stands outside
// the unnamed namespace so that other files can call it.
std::shared_ptr<DTrinketInfo> rollTrinket(ZoneRequest& req, const std::string& dataId, const std::string& id) {
    auto d = EquipContainer::instance()->readTrinketData(dataId);
    if (!d) return nullptr;
    auto t = std::make_shared<DTrinketInfo>();
    t->id = id;
    t->dataId = dataId;
    // Level 1 is also where onSell starts counting strengthen costs, so a trinket sold as rolled
    // gives none back.
    t->level = 1;
    eachBase(d->baseAttributes, [&](int32_t k, double v) { t->baseAttributes[k] = v; });
    // Quality is held between 0 and the row limit: -1 gives no rows, 4 gives four, 9 gives six.
    // The max comes before the cast because a negative number would turn into a huge size.
    const size_t rows = std::min<size_t>(static_cast<size_t>(std::max(d->quality, 0)), MAX_RANDOM_ROWS);
    for (size_t i = 0; i < rows; ++i)
        if (auto a = rollOne(req, *d)) t->randomAttributes.push_back(std::move(a));
    return t;
}

void grantStarterTrinkets(ZoneRequest& req, DUserInfo& u) {
    for (const auto& dataId : req.server().options().starterTrinkets) {
        // The number follows the size of the bag: for a player with id p7 and an empty bag the ids
        // are p7_t1, p7_t2 and so on. A design missing from the table adds nothing to the bag and
        // so uses up no number.
        auto t = rollTrinket(req, dataId, u.id + "_t" + std::to_string(u.allTrinkets.size() + 1));
        if (t) u.allTrinkets.push_back(std::move(t));
        else req.server().log("starter trinket " + dataId + " is not in the equipment table: skipped");
    }
}

namespace {

// --- armor

struct WornPiece {
    DUserInfoPtr u;
    DHeroInfoPtr h;
    std::shared_ptr<DEquipInfo> piece;
    std::shared_ptr<EquipData> design;
};

// The player's hero and the piece it wears in the slot type; refused (false) when one is missing.
bool findPiece(ZoneRequest& req, const std::string& heroId, int32_t slot, WornPiece& out) {
    out.u = req.user();
    // The refusal has already been sent when false comes back, so the caller must simply return;
    // another refuse or reply would answer the request twice. findWorn and findMaterial work the
    // same way.
    if (!out.u) return req.refuse(Code::CODE_FAIL, "no player"), false;
    out.h = heroOf(*out.u, heroId);
    if (!out.h) return req.refuse(Code::CODE_FAIL_HERO_NOT_EXIST, "hero " + heroId), false;
    auto table = EquipContainer::instance();
    for (const auto& p : out.h->equips) {
        auto d = p ? table->readEquipData(p->dataId) : nullptr;
        // A piece that is null or has no table row is passed over, so an unknown design reads as
        // an empty slot.
        if (d && d->type == slot) {
            out.piece = p;
            out.design = d;
            return true;
        }
    }
    return req.refuse(Code::CODE_FAIL_EQUIP_NOT_EXIST, "armor slot " + std::to_string(slot)), false;
}

int32_t pieceLevel(const DEquipInfo& p, const EquipData& d) {
    // The design brings a starting level and strengthening adds to it: a start of 10 with 5 steps
    // is level 15. The sum is made in 64 bits and capped, so it cannot overflow.
    return static_cast<int32_t>(std::min<int64_t>(int64_t{d.strengthenLevelInit} + p.strengthenCount, INT32_MAX));
}

void onArmorStrengthen(ZoneRequest& req) {
    auto msg = req.as<CEquipStrengthenRequest>();
    if (!msg) return req.refuse(Code::CODE_FAIL, "no request");
    WornPiece w;
    if (!findPiece(req, msg->heroId, msg->equipType, w)) return;
    auto table = EquipContainer::instance();
    const int32_t cap = equipStrengthenCap(w.h->level, w.design->strengthenMultiple);
    if (pieceLevel(*w.piece, *w.design) >= cap) return req.refuse(Code::CODE_FAIL_EQUIP_STRENGTHEN_LEVEL_FULL, "at the hero's cap");
    int64_t spent = 0;
    int32_t steps = 0;
    // The first step is always tried; more follow only with autoStrengthen. With 250 money and
    // steps costing 100, 120 and 140, two are taken for 220, as the remaining 30 do not cover the
    // third.
    while (pieceLevel(*w.piece, *w.design) < cap && (steps == 0 || msg->autoStrengthen)) {
        const int64_t cost = table->readStrengthenCost(pieceLevel(*w.piece, *w.design));
        // Money is not touched inside the loop, so what is already spent must be subtracted here.
        // A cost of 0 or less ends the loop, so no step is ever free.
        if (cost <= 0 || static_cast<int64_t>(w.u->money) - spent < cost) break;
        spent += cost;
        // Raised inside the loop because pieceLevel reads it: the next round's cap test and cost
        // depend on the new level.
        ++w.piece->strengthenCount;
        ++steps;
    }
    if (steps == 0) return req.refuse(Code::CODE_FAIL_MONEY_NOT_ENOUGH, "money for the step");
    // One charge for all steps together. The loop has already checked that the player's money
    // covers the sum.
    req.charge(Currency::Money, spent, "EQUIP_STRENGTHEN");
    raiseTask(req, BonusContainer::BONUS_TYPE_EQUIP_STRENGTHEN, steps);
    recordCarnivalLevel(req, SevenDayCrazyData::EQUIP_STRENGTHEN, w.h->id + "_" + std::to_string(msg->equipType), pieceLevel(*w.piece, *w.design));
    const int32_t times = taskCounters(req)->euqipStrengthenTimes;
    auto answer = std::make_shared<SEquipStrengthenResponse>();
    answer->heroId = w.h->id;
    answer->equip = w.piece;
    answer->costMoney = static_cast<double>(spent);
    answer->euqipStrengthenTimes = times;
    req.reply(answer);
}

void onArmorEvolve(ZoneRequest& req) {
    auto msg = req.as<CEquipEvolveRequest>();
    if (!msg) return req.refuse(Code::CODE_FAIL, "no request");
    WornPiece w;
    if (!findPiece(req, msg->heroId, msg->equipType, w)) return;
    auto next = EquipContainer::instance()->readEquipData(w.design->evolveDataId);
    // The last stage of a piece names no successor or one the table does not know; both end here,
    // before any cost is looked at.
    if (w.design->evolveDataId.empty() || !next) return req.refuse(Code::CODE_FAIL_EQUIP_NOT_MATCH, "no evolution");
    if (w.h->level < w.design->evolveLimitHeroLevel) return req.refuse(Code::CODE_FAIL_HERO_LEVEL_NOT_ENOUGH, "hero level");
    Costs costs;
    if (w.design->evolveMaterial)
        for (const auto& m : *w.design->evolveMaterial)
            if (m && m->amountMax > 0) costs.add(*m, static_cast<int64_t>(m->amountMax));
    // The whole list is checked before take runs, so a player short of one material loses none of
    // the others.
    if (int32_t c = costs.shortfall(*w.u)) return req.refuse(c, "evolve materials");
    costs.take(req, *w.u, "EQUIP_EVOLVE");
    // The piece stays the same object and only its design changes. strengthenCount is kept, so the
    // level is now the new design's starting level plus the steps already bought.
    w.piece->dataId = next->id;
    req.markChanged();
    auto answer = std::make_shared<SEquipEvolveResponse>();
    answer->heroId = w.h->id;
    answer->equip = w.piece;
    answer->removelist = costs.list();
    req.reply(answer);
}

// --- trinkets

struct WornTrinket {
    DUserInfoPtr u;
    DHeroInfoPtr h;
    std::shared_ptr<DTrinketInfo> t;
    std::shared_ptr<TrinketData> design;
};

// The hero and the trinket it wears in the slot type, which must be the one named (when a name is given).
bool findWorn(ZoneRequest& req, const std::string& heroId, int32_t slot, const std::string& trinketId, WornTrinket& out) {
    out.u = req.user();
    if (!out.u) return req.refuse(Code::CODE_FAIL, "no player"), false;
    out.h = heroOf(*out.u, heroId);
    if (!out.h) return req.refuse(Code::CODE_FAIL_HERO_NOT_EXIST, "hero " + heroId), false;
    out.t = wornIn(*out.h, slot);
    if (!out.t) return req.refuse(Code::CODE_FAIL_TRINKET_NOT_EXIST, "nothing worn in " + std::to_string(slot)), false;
    // An empty id accepts whatever is worn in the slot. A given id guards against a request made
    // for a trinket that has since been replaced.
    if (!trinketId.empty() && out.t->id != trinketId)
        return req.refuse(Code::CODE_FAIL_TRINKET_NOT_MATCH, "worn is not " + trinketId), false;
    out.design = designOf(*out.t);
    if (!out.design) return req.refuse(Code::CODE_FAIL_TRINKET_NOT_EXIST, "design " + out.t->dataId), false;
    return true;
}

// A bag trinket of the same slot type as the worn one, other than it.
std::shared_ptr<DTrinketInfo> findMaterial(ZoneRequest& req, const WornTrinket& w, const std::string& id) {
    auto m = inBag(*w.u, id);
    // The material is looked up in the bag alone, and the pointer comparison keeps a trinket from
    // being used as material for itself.
    if (!m || m == w.t) return req.refuse(Code::CODE_FAIL_TRINKET_NOT_EXIST, "bag trinket " + id), nullptr;
    if (slotOf(*m) != w.design->type) return req.refuse(Code::CODE_FAIL_TRINKET_NOT_MATCH, "slot of " + id), nullptr;
    return m;
}

void onWear(ZoneRequest& req) {
    auto msg = req.as<CTrinketWearRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(Code::CODE_FAIL, "no request");
    auto h = heroOf(*u, msg->heroId);
    if (!h) return req.refuse(Code::CODE_FAIL_HERO_NOT_EXIST, "hero " + msg->heroId);
    auto t = inBag(*u, msg->trinketId);
    auto d = t ? designOf(*t) : nullptr;
    // A null design covers two cases, no such trinket in the bag and a trinket without a table
    // row; both get the same code.
    if (!d || d->type < 0 || d->type >= TRINKET_SLOTS) return req.refuse(Code::CODE_FAIL_TRINKET_NOT_EXIST, "bag trinket " + msg->trinketId);
    // Two different levels are asked for: the player's level opens the slot, and the hero's level
    // must reach what the design demands.
    if (u->level < EquipContainer::instance()->readTinkLevelLimit(d->type))
        return req.refuse(Code::CODE_FAIL_USER_LEVEL_NOT_ENOUGH, "slot not open");
    if (h->level < d->limitWearLevel) return req.refuse(Code::CODE_FAIL_TRINKETLEVEL_NOT_MATCH, "hero level");
    // From here on nothing refuses. The local pointer t keeps the trinket alive between leaving
    // the bag and joining the hero.
    dropFromBag(*u, t->id);
    // The trinket worn before goes back to the bag. One of the type has just left it, so the count
    // for that type does not grow and no check for a full bag is needed.
    if (auto old = wornIn(*h, d->type)) {
        std::erase(h->trinkets, old);
        u->allTrinkets.push_back(old);
    }
    h->trinkets.push_back(t);
    req.markChanged();
    auto answer = std::make_shared<STrinketWearResponse>();
    answer->heroId = h->id;
    answer->trinketId = t->id;
    req.reply(answer);
}

void onUnload(ZoneRequest& req) {
    auto msg = req.as<CTrinketUnloadRequest>();
    if (!msg) return req.refuse(Code::CODE_FAIL, "no request");
    WornTrinket w;
    if (!findWorn(req, msg->heroId, msg->type, msg->trinketId, w)) return;
    // Taking off adds one to the bag, so there must be room first: with a limit of 100, a player
    // holding 100 of this type is refused and one holding 99 is not.
    if (bagCount(*w.u, msg->type) >= options().trinketMaxAmount) return req.refuse(Code::CODE_FAIL, "bag full");
    std::erase(w.h->trinkets, w.t);
    w.u->allTrinkets.push_back(w.t);
    req.markChanged();
    auto answer = std::make_shared<STrinketUnloadResponse>();
    answer->heroId = w.h->id;
    answer->trinketId = w.t->id;
    answer->type = msg->type;
    req.reply(answer);
}

void onSell(ZoneRequest& req) {
    auto msg = req.as<CTrinketSellRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(Code::CODE_FAIL, "no request");
    std::vector<std::shared_ptr<DTrinketInfo>> sold;
    // A named trinket takes precedence, and the quality list is then ignored. Either way only
    // trinkets with a design enter the list, because the price loop below reads the design without
    // testing it.
    if (msg->trinketId) {
        auto t = inBag(*u, *msg->trinketId);
        if (!t || !designOf(*t)) return req.refuse(Code::CODE_FAIL_TRINKET_NOT_EXIST, "bag trinket " + *msg->trinketId);
        sold.push_back(t);
    } else if (msg->qualityList) {
        // As the auto-sell screen counts: never-strengthened trinkets of the chosen qualities.
        for (const auto& t : u->allTrinkets) {
            auto d = t ? designOf(*t) : nullptr;
            if (d && d->type == msg->type && t->level <= 1 &&
                std::find(msg->qualityList->begin(), msg->qualityList->end(), d->quality) != msg->qualityList->end())
                sold.push_back(t);
        }
    }
    if (sold.empty()) return req.refuse(Code::CODE_FAIL_TRINKET_NOT_EXIST, "nothing to sell");
    int64_t leaves = 0;
    Costs back;
    // Works on the collected list, not on the bag, because dropFromBag changes allTrinkets and
    // would break a loop running over it.
    for (const auto& t : sold) {
        auto d = designOf(*t);
        leaves += std::max(d->sellPrice, 0);
        // Adds up what the levels cost: a trinket at level 3 gives back rows 1 and 2, one at level
        // 1 nothing.
        if (auto spent = trinketLevelCosts(d->quality, 1, t->level)) back.add(*spent);
        dropFromBag(*u, t->id);
    }
    auto answer = std::make_shared<STrinketSellResponse>();
    for (const auto& t : sold) answer->sellTrinketList.push_back(t->id);
    // A single sale reports the slot type of the trinket itself, whatever type the request named.
    // The pointers in sold still hold the trinkets, though they have left the bag.
    answer->type = msg->trinketId ? slotOf(*sold.front()) : msg->type;
    const std::string& leaf = options().leafDataId;
    if (leaves > 0 && !leaf.empty()) {
        RewardData r;
        r.type = TYPE_ITEM;
        r.rewardDataID = leaf;
        // Leaves go into the same sums as the refund, so if strengthening used the same item the
        // two merge: 20 returned and 8 from the sale are granted and listed as one entry of 28.
        back.add(r, leaves);
    }
    // The strengthen costs come back in full, with the leaves of the sale.
    for (const auto& [k, n] : back.amounts) {
        if (k.first == TYPE_MONEY) req.grant(Currency::Money, n, "TRINKET_DECOMPOSE");
        else req.grantItem(std::to_string(k.first), k.second, n, "TRINKET_DECOMPOSE");
    }
    // Built from the very sums that were granted, so the client is shown what the player received.
    answer->rewardInfos = back.list();
    req.markChanged();
    req.reply(answer);
}

void onTrinketStrengthen(ZoneRequest& req) {
    auto msg = req.as<CTrinketStrengthenRequest>();
    if (!msg) return req.refuse(Code::CODE_FAIL, "no request");
    // Only single steps and steps of five are accepted, which also rules out zero and negative
    // numbers before the loop uses them.
    if (msg->upLevels != 1 && msg->upLevels != 5) return req.refuse(Code::CODE_FAIL, "levels " + std::to_string(msg->upLevels));
    WornTrinket w;
    if (!findWorn(req, msg->heroId, msg->type, msg->trinketId, w)) return;
    const auto& o = options();
    // Tests the wear level of the design, not the trinket's present level: designs below the
    // threshold can never be strengthened.
    if (w.design->limitWearLevel < o.trinketCanStrengthenLevel)
        return req.refuse(Code::CODE_FAIL_TRINKET_STRENGTHEN_LIMITWEARLEVEL, "wear level");
    if (w.t->level >= o.trinketStrengthenLevel) return req.refuse(Code::CODE_FAIL_TRINKET_STRENGTHEN_MAX, "at the top");
    // A trinket may stand at most one level above the player.
    const int32_t top = static_cast<int32_t>(std::min<int64_t>(int64_t{w.u->level} + 1, o.trinketStrengthenLevel));
    if (w.t->level >= top) return req.refuse(Code::CODE_FAIL_USER_LEVEL_NOT_ENOUGH, "player level");
    Costs total;
    int32_t level = w.t->level;
    int32_t code = 0;
    // Takes as many of the asked levels as can be paid. If five are asked and three are
    // affordable, three are taken and the request succeeds.
    while (level < top && level - w.t->level < msg->upLevels) {
        auto step = trinketLevelCosts(w.design->quality, level, level + 1);
        // A step without a price counts as no step, just like a missing row, so a gap in the table
        // cannot give levels away.
        if (!step || step->amounts.empty()) {
            code = Code::CODE_FAIL_TRINKET_STRENGTHEN_NOLEVEL;
            break;
        }
        // A trial sum: since nothing is taken until the loop ends, each step must be checked
        // together with those before it. With 50 of a material and steps of 30, the first passes
        // and the second fails at 60, leaving total at 30.
        Costs with = total;
        with.add(*step);
        if ((code = with.shortfall(*w.u)) != 0) break;
        total = with;
        ++level;
    }
    // The code of the step that failed is reported only when no level was gained; after a partial
    // success it is dropped.
    if (level == w.t->level) return req.refuse(code ? code : Code::CODE_FAIL_TRINKET_STRENGTHEN, "no level taken");
    total.take(req, *w.u, "TRINKET_STRENGTHEN");
    w.t->level = level;
    req.markChanged();
    auto answer = std::make_shared<STrinketStrengthenResponse>();
    answer->heroId = w.h->id;
    answer->trinketId = w.t->id;
    answer->type = msg->type;
    answer->level = level;
    answer->consumeList = total.list();
    req.reply(answer);
}

// The polish, its undo and the transfer must all build the key here, or a kept state would not be
// found or cleared. The player's id is part of it because trinket ids are looked up within one
// player.
std::string polishKey(const DUserInfo& u, const std::string& trinketId) { return u.id + "/" + trinketId; }

void onPolish(ZoneRequest& req) {
    auto msg = req.as<CTrinketPolishRequest>();
    if (!msg) return req.refuse(Code::CODE_FAIL, "no request");
    WornTrinket w;
    if (!findWorn(req, msg->heroId, msg->type, msg->trinketId, w)) return;
    auto m = findMaterial(req, w, msg->materialId);
    if (!m) return;
    // The polish screen offers the first empty row while the trinket has one, so an index one past the rolled
    // attributes fills that row; a full trinket has one of its rows replaced.
    const size_t rolled = w.t->randomAttributes.size();
    // With 3 attributes the indexes 0 to 3 are allowed and 3 adds a row; with 6 only 0 to 5 are,
    // each replacing one.
    const size_t slots = rolled < MAX_RANDOM_ROWS ? rolled + 1 : rolled;
    if (msg->attributeIndex < 0 || static_cast<size_t>(msg->attributeIndex) >= slots)
        return req.refuse(Code::CODE_FAIL, "attribute index " + std::to_string(msg->attributeIndex));
    // The draw below needs at least one row to choose from, since size() - 1 of an empty list
    // would wrap around.
    if (m->randomAttributes.empty()) return req.refuse(Code::CODE_FAIL_TRINKET_NOT_MATCH, "material has no attribute");
    // The charge comes after every other check because it takes the money at once; no refusal may
    // follow a successful one.
    if (!req.charge(Currency::Money, std::max(w.design->polishCostMoney, 0), "TRINKET_POLISH"))
        return req.refuse(Code::CODE_FAIL_MONEY_NOT_ENOUGH, "money");
    // Must run before the attributes change. The list is stored as encoded bytes, so later edits
    // do not reach it, and it overwrites the state of an earlier polish, so only one step can be
    // undone.
    req.server().store().putState(POLISH_SPACE, polishKey(*w.u, w.t->id), amf::encodeAs(w.t->randomAttributes));
    // The server picks which of the material's attributes moves over, and rightIndex in the reply
    // tells the client which one it was.
    const size_t right = std::uniform_int_distribution<size_t>(0, m->randomAttributes.size() - 1)(rng(req));
    // A copy, so that the worn trinket does not share the attribute object with the material.
    auto moved = std::make_shared<DAttributeValueInfo>(*m->randomAttributes[right]);
    if (static_cast<size_t>(msg->attributeIndex) == rolled) w.t->randomAttributes.push_back(moved);
    else w.t->randomAttributes[static_cast<size_t>(msg->attributeIndex)] = moved;
    dropFromBag(*w.u, m->id);
    // The material is used up, so a state kept from a polish of its own has nothing left to
    // restore.
    req.server().store().putState(POLISH_SPACE, polishKey(*w.u, m->id), std::nullopt);
    raiseTask(req, BonusContainer::BONUS_TYPE_EQUIP_REFINED);
    req.markChanged();
    auto answer = std::make_shared<STrinketPolishResponse>();
    answer->heroId = w.h->id;
    answer->removeTrinketId = m->id;
    answer->trinket = w.t;
    answer->rightIndex = static_cast<int32_t>(right);
    answer->money = w.u->money;
    req.reply(answer);
}

// Undoes only the attributes: the material trinket and the polish money are not given back, and
// the undo itself costs cash.
void onPolishRevert(ZoneRequest& req) {
    auto msg = req.as<CTrinketPolishRevertRequest>();
    if (!msg) return req.refuse(Code::CODE_FAIL, "no request");
    WornTrinket w;
    if (!findWorn(req, msg->heroId, msg->type, msg->trinketId, w)) return;
    const auto key = polishKey(*w.u, w.t->id);
    const std::vector<uint8_t>* kept = req.server().store().state(POLISH_SPACE, key);
    std::vector<std::shared_ptr<DAttributeValueInfo>> before;
    // Decoding comes before the charge, so a state that cannot be read is refused like a missing
    // one and costs nothing.
    try {
        if (kept) before = amf::decodeAs<std::vector<std::shared_ptr<DAttributeValueInfo>>>(*kept);
    } catch (const std::exception&) {
        kept = nullptr;
    }
    // Whether a state exists decides, not what it holds: a trinket that had no attributes before
    // its polish rightly goes back to an empty list.
    if (!kept) return req.refuse(Code::CODE_FAIL, "no polish to undo");
    if (!req.charge(Currency::Cash, std::max(options().trinketPolishRevertCash, 0), "TRINKET_POLISH_REVERT"))
        return req.refuse(Code::CODE_FAIL_CASH_NOT_ENOUGH, "cash");
    // Null rows are removed because onPolish dereferences the rows of a material, and this trinket
    // may become one later.
    std::erase(before, nullptr);
    w.t->randomAttributes = std::move(before);
    // Clearing the state makes the undo work once; a second request finds nothing kept and is
    // refused.
    req.server().store().putState(POLISH_SPACE, key, std::nullopt);
    req.markChanged();
    auto answer = std::make_shared<STrinketPolishRevertResponse>();
    answer->heroId = w.h->id;
    answer->trinket = w.t;
    answer->cash = w.u->cash;
    req.reply(answer);
}

void onTransfer(ZoneRequest& req) {
    auto msg = req.as<CTrinketTransferRequest>();
    if (!msg) return req.refuse(Code::CODE_FAIL, "no request");
    WornTrinket w;
    if (!findWorn(req, msg->heroId, msg->type, msg->trinketId, w)) return;
    auto m = findMaterial(req, w, msg->materialId);
    if (!m) return;
    auto md = designOf(*m);
    // The price is set by the material's design, whereas a polish is priced by the worn trinket's.
    // A negative table value counts as free.
    if (!req.charge(Currency::Money, std::max(md->transferCostMoney, 0), "TRINKET_TRANSFER"))
        return req.refuse(Code::CODE_FAIL_MONEY_NOT_ENOUGH, "money");
    // The whole lists change places, so with 2 rows worn and 5 in the bag the worn trinket ends
    // with 5. Ids, levels and base attributes stay where they are, and the material remains in the
    // bag.
    std::swap(w.t->randomAttributes, m->randomAttributes);
    // A polish of either side can no longer be undone: its attributes moved.
    req.server().store().putState(POLISH_SPACE, polishKey(*w.u, w.t->id), std::nullopt);
    req.server().store().putState(POLISH_SPACE, polishKey(*w.u, m->id), std::nullopt);
    req.markChanged();
    auto answer = std::make_shared<STrinketTransferResponse>();
    answer->heroId = w.h->id;
    answer->trinket = w.t;
    // Both trinkets are sent back, since both have changed.
    answer->material = m;
    answer->money = w.u->money;
    req.reply(answer);
}

// Turns a code into the group's reply message. It is handed to the table as the refusal function,
// and the codes the handlers pass to req.refuse are of this type.
NetMessagePtr equipCode(int32_t code) { return std::make_shared<SEquipCode>(code); }

}  // namespace

// Built once on the first call and kept for the life of the program. A new trinket or armor
// request needs its handler listed here, as the handlers themselves are not visible outside this
// file.
const FeatureHandlers& equipHandlers() {
    static const FeatureHandlers f{
        .name = "equip",
        .handlers = {{CEquipStrengthenRequest::MSG_NUM, &onArmorStrengthen},
                     {CEquipEvolveRequest::MSG_NUM, &onArmorEvolve},
                     {CTrinketWearRequest::MSG_NUM, &onWear},
                     {CTrinketUnloadRequest::MSG_NUM, &onUnload},
                     {CTrinketSellRequest::MSG_NUM, &onSell},
                     {CTrinketStrengthenRequest::MSG_NUM, &onTrinketStrengthen},
                     {CTrinketPolishRequest::MSG_NUM, &onPolish},
                     {CTrinketPolishRevertRequest::MSG_NUM, &onPolishRevert},
                     {CTrinketTransferRequest::MSG_NUM, &onTransfer}},
        .group = 5,
        .refusal = &equipCode,
        .registerClasses = &registerEquipMessages,
    };
    return f;
}

}  // namespace vt::zone
