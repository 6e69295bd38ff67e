// The dragon and pet requests (group 1007): training, pet activation, pet level-up, gem inlay and gem synthesis,
// charged and granted from the dragon table and the item tables on the stored player; every refusal is the
// feature's code reply 1007001.
#include <algorithm>
#include <cmath>

#include "HandlerTable.h"
#include "TaskCounters.h"
#include "ZoneServer.h"
#include "core/base/Module.h"
#include "core/base/RandomBox.h"
#include "core/base/Utility.h"
#include "features/rozivi/RoziviMessages.h"
#include "model/tables/BonusContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/RoziviContainer.h"
#include "model/tables/SevenDayCrazyContainer.h"
#include "model/tables/VipContainer.h"
#include "model/user/UserRozivi.h"
#include "platform/runtime/Random.h"

namespace vt::zone {

namespace {

using Code = SRoziviCodeResponse;

// Gives the id-to-count map of one item type on the stored player; the type number serves as a
// text key. Indexing creates an empty map for a type the player has none of, so callers need no
// null test, and what they write through the reference changes the player's record itself.
std::map<std::string, int32_t>& itemsOf(DUserInfo& u, int32_t type) { return u.materials[std::to_string(type)]; }

// True when the stock covers each positive count in need. Counts of zero or less are passed over,
// so an empty need is always met. It takes nothing, which lets the handlers finish their checks
// before they call spend.
bool owns(DUserInfo& u, int32_t type, const std::map<std::string, int32_t>& need) {
    auto& have = itemsOf(u, type);
    return std::all_of(need.begin(), need.end(), [&](const auto& e) {
        auto it = have.find(e.first);
        return e.second <= 0 || (it != have.end() && it->second >= e.second);
    });
}

// Must follow a successful owns for the same type and need, because the entry that find returns is
// used directly. An id that falls to zero leaves the map: 3 held and 3 needed erases it, 5 held
// and 3 needed leaves 2.
void spend(DUserInfo& u, int32_t type, const std::map<std::string, int32_t>& need) {
    auto& have = itemsOf(u, type);
    for (const auto& [id, n] : need) {
        if (n <= 0) continue;
        auto it = have.find(id);
        it->second -= n;
        if (it->second <= 0) have.erase(it);
    }
}

// A weighted pick of a multiplier box of the options; 1 without one.
double multiplier(const amf::Value& box) {
    // An untyped value, or a typed one of another class, ends as a null pointer and so as the
    // neutral factor 1: the experience then stays unscaled.
    auto b = box.isTyped() ? std::dynamic_pointer_cast<RandomBox>(box.asTyped()) : nullptr;
    if (!b) return 1;
    auto picked = b->random(1);
    // An empty pick or one that is not a number also counts as 1, so a bad entry cannot wipe out a
    // training that was paid for.
    return picked && !picked->empty() && (*picked)[0].isNumber() ? (*picked)[0].toNumber() : 1;
}

// A pet's index is its position in the pets list. Null covers a player without a record, an index
// outside the list and a gap in it, so callers can read null as "this pet is not active".
std::shared_ptr<DRoziviPetInfo> petOf(DUserInfo& u, int32_t index) {
    if (!u.rozivi || index < 0 || static_cast<size_t>(index) >= u.rozivi->pets.size()) return nullptr;
    return u.rozivi->pets[static_cast<size_t>(index)];
}

// Null both for an unknown pet and for a level the pet's table lacks. onPetLevelup uses the second
// case, asking for level + 1, to tell that a pet is at the top.
std::shared_ptr<RoziviPetLevelData> levelOf(int32_t index, int32_t level) {
    auto d = RoziviContainer::instance()->readPetData(index);
    return d ? d->readLevelData(level) : nullptr;
}

// A player without a top-up record counts as VIP level 0.
int32_t vipLevelOf(const DUserInfo& u) { return u.topUpInfo ? u.topUpInfo->vipLevel : 0; }

// Both kinds of training only settle their price and work out gained; the level-up loop and the
// answer after them are shared. The dragon's level, experience, daily count and time are written
// after the last refusal.
void onTrain(ZoneRequest& req) {
    auto msg = req.as<CRoziviTrainRequest>();
    auto u = req.user();
    auto table = RoziviContainer::instance();
    auto options = table->options;
    if (!msg || !u || !options) return req.refuse(Code::CODE_FAIL, "no training");
    if (!u->rozivi) u->rozivi = std::make_shared<DRoziviInfo>();
    auto& d = *u->rozivi;
    if (u->level < options->openUserLevel) return req.refuse(Code::CODE_FAIL_USER_LEVEL_NO_ENOUGH, "player level");
    if (d.level >= table->readMaxLevel()) return req.refuse(Code::CODE_FAIL_ROZIVI_LEVEL_MAX, "dragon at the top");
    auto record = table->readRoziviData(d.level);
    if (!record) return req.refuse(Code::CODE_FAIL, "no dragon level " + std::to_string(d.level));
    const double now = static_cast<double>(req.server().nowMs());
    // The count is worked on in a local copy, so a refused training leaves the stored one as it
    // was.
    int32_t cashCount = d.cashTrainAmount;
    // The day's reset is applied on the next training instead of by a timer. It has to run for
    // item training too: that branch also stores the count and a new lastActionTime, and without
    // the reset here the old count would be saved with a fresh time and carried into the new day.
    if (d.lastActionTime < UserRozivi::resetPoint(now, options->resetHour)) cashCount = 0;
    auto answer = std::make_shared<SRoziviTrainResponse>();
    answer->operationType = msg->operationType;
    int64_t gained = 0;
    bool critical = false;
    if (msg->operationType == CRoziviTrainRequest::OPERATION_TYPE_ITEM) {
        // Items are checked before the money is charged and spent only after the charge succeeds,
        // so a lack of either one does not cost the player the other.
        if (!owns(*u, 601, record->itemsTrainAmount)) return req.refuse(Code::CODE_FAIL_ROZIVI_ITEM_NO_ENOUGH, "items");
        if (!req.charge(Currency::Money, record->moneyTrainAmount, "ROZIVI"))
            return req.refuse(Code::CODE_FAIL_ROZIVI_MONEY_NO_ENOUGH, "money");
        spend(*u, 601, record->itemsTrainAmount);
        for (const auto& [id, n] : record->itemsTrainAmount) {
            auto it = options->itemExps.find(id);
            // The sum is widened to 64 bits before the multiplication. Two items worth 50 and one
            // worth 100 give 200; an item without an experience entry adds 0 but is still spent.
            gained += int64_t{it == options->itemExps.end() ? 0 : it->second} * n;
        }
        // The multiplier applies to the whole sum and the fraction is dropped once: 205 at 1.5 is
        // 307.5 and gives 307.
        gained = static_cast<int64_t>(std::floor(static_cast<double>(gained) * multiplier(options->itemsTrainMultiply)));
        answer->itemType = 601;
        answer->items = record->itemsTrainAmount;
    } else if (msg->operationType == CRoziviTrainRequest::OPERATION_TYPE_CASH) {
        auto privilege = VipContainer::instance()->readVipPrivilegeData(vipLevelOf(*u));
        if (!privilege || !privilege->dragonCashCultrue) return req.refuse(Code::CODE_FAIL_ROZIVI_CASH_TRAIN_NO_OPEN, "vip");
        // The VIP level adds to the basic limit. With a limit of 5 and 3 extra, a count of 7 may
        // train once more and a count of 8 is refused.
        if (cashCount >= options->cashTrainLimit + privilege->dragonCashCultrueTimes)
            return req.refuse(Code::CODE_FAIL_ROZIVI_CASH_TRAIN_AMOUNT_FULL, "cash trainings of the day");
        if (!req.charge(Currency::Cash, record->cashTrainAmount, "ROZIVI"))
            return req.refuse(Code::CODE_FAIL_ROZIVI_CASH_NO_ENOUGH, "cash");
        // A critical cash training takes its multiplier from its own box, within the table's bounds.
        critical = options->cashTrainCritProb > 0 && runtime::Random::next() < options->cashTrainCritProb;
        // The bounds hold only for critical trainings. The lower one counts when positive; the
        // upper one counts only when it is at least 1 and not below the lower. With bounds 50 and
        // 200, a gain of 30 becomes 50 and 260 becomes 200; an upper bound of 0 leaves 260 alone.
        if (critical) {
            gained = static_cast<int64_t>(std::floor(options->cashExp * multiplier(options->cashTrainCritMultiply)));
            if (options->cashTrainCritMin > 0) gained = std::max<int64_t>(gained, options->cashTrainCritMin);
            if (options->cashTrainCritMax >= std::max(options->cashTrainCritMin, 1))
                gained = std::min<int64_t>(gained, options->cashTrainCritMax);
        } else {
            gained = static_cast<int64_t>(std::floor(options->cashExp * multiplier(options->cashTrainMultiply)));
        }
        cashCount += 1;
    } else {
        return req.refuse(Code::CODE_FAIL, "operation type " + std::to_string(msg->operationType));
    }
    const int32_t oldLevel = d.level;
    // A negative gain counts as 0, so a training can never lower the experience.
    int64_t exp = int64_t{d.exp} + std::max<int64_t>(gained, 0);
    const int32_t top = table->readMaxLevel();
    // The stored experience is the progress within the current level, and one training may pass
    // several levels. With 80 stored, 150 gained and levels that need 100 and then 120: 230 - 100
    // = 130, then 130 - 120 = 10, two levels up with 10 left. A missing record or a maxExp of zero
    // or less ends the climb, and at the top level the rest stays in exp.
    while (d.level < top) {
        auto r = table->readRoziviData(d.level);
        if (!r || r->maxExp <= 0 || exp < r->maxExp) break;
        exp -= r->maxExp;
        d.level += 1;
    }
    // The cap is applied in 64 bits, before the value is narrowed for the record.
    d.exp = static_cast<int32_t>(std::min<int64_t>(exp, ZoneRequest::CAP));
    d.cashTrainAmount = cashCount;
    d.lastActionTime = now;
    req.markChanged();
    answer->roziviLevel = d.level;
    answer->roziviExp = d.exp;
    answer->money = u->money;
    answer->cash = u->cash;
    answer->cashTrainAmount = d.cashTrainAmount;
    answer->lastActionTime = d.lastActionTime;
    answer->resultType = critical ? SRoziviTrainResponse::RESULT_TYPE_CRITICAL : SRoziviTrainResponse::RESULT_TYPE_NORMAL;
    raiseTask(req, BonusContainer::BONUS_TYPE_ROZIVI_CULTURE);
    // Read after raiseTask, so that the answer shows the counter as that call left it.
    answer->roziviCulture = taskCounters(req)->roziviCulture;
    // A new level changes every hero's bonus: the whole record goes along.
    if (d.level != oldLevel) answer->roziviInfo = u->rozivi;
    req.reply(answer);
}

// Opens one pet for the items of its activation condition. The condition and the level 1 record
// must both exist, since the first sets the price and the second the number of gem slots.
void onActivate(ZoneRequest& req) {
    auto msg = req.as<CRoziviActivateRequest>();
    auto u = req.user();
    auto options = RoziviContainer::instance()->options;
    if (!msg || !u || !options) return req.refuse(Code::CODE_FAIL, "no activation");
    if (!u->rozivi) u->rozivi = std::make_shared<DRoziviInfo>();
    auto it = options->petActivateConditions.find(std::to_string(msg->petIndex));
    auto first = levelOf(msg->petIndex, 1);
    // The upper limit on the index also bounds the list, which is resized further down to reach
    // the pet's position.
    if (msg->petIndex < 0 || msg->petIndex > 1000 || it == options->petActivateConditions.end() || !it->second || !first)
        return req.refuse(Code::CODE_FAIL_ROZIVI_PET_DATA_NO_EXIST, "pet " + std::to_string(msg->petIndex));
    if (petOf(*u, msg->petIndex)) return req.refuse(Code::CODE_FAIL, "pet already active");
    const auto& cond = *it->second;
    if (u->rozivi->level < cond.roziviLevel) return req.refuse(Code::CODE_FAIL_ROZIVI_PET_LEVEL_NOENOUGH, "dragon level");
    std::map<int32_t, std::map<std::string, int32_t>> need;
    for (const auto& r : cond.itemList)
        if (r) need[r->type][r->rewardDataID] += static_cast<int32_t>(r->amountMax);
    // All types are checked before the first is spent, so a shortage in a later type cannot leave
    // an earlier one already taken.
    for (const auto& [type, items] : need)
        if (!owns(*u, type, items)) return req.refuse(Code::CODE_FAIL_ROZIVI_ITEM_NO_ENOUGH, "activation items");
    auto answer = std::make_shared<SRoziviActivateResponse>();
    // The optional list is created even when the pet costs nothing, so the answer then carries an
    // empty list.
    answer->consumeItemList.emplace();
    for (const auto& [type, items] : need) {
        spend(*u, type, items);
        for (const auto& [id, n] : items) {
            auto cost = std::make_shared<DRewardInfo>();
            cost->type = type;
            cost->rewardDataID = id;
            cost->amount = n;
            answer->consumeItemList->push_back(cost);
        }
    }
    auto& pets = u->rozivi->pets;
    // Pets can be opened in any order. Opening index 4 first makes five entries, of which 0 to 3
    // are null until their own activation.
    if (pets.size() <= static_cast<size_t>(msg->petIndex)) pets.resize(static_cast<size_t>(msg->petIndex) + 1);
    auto pet = std::make_shared<DRoziviPetInfo>();
    pet->index = msg->petIndex;
    pet->level = 1;
    pet->gems.assign(first->gems.size(), false);
    pets[static_cast<size_t>(msg->petIndex)] = pet;
    req.markChanged();
    answer->petInfo = pets;
    req.reply(answer);
}

// Raises a pet by one level once each gem slot of its current level is filled. The current level's
// record sets the slots and the price; the next one proves that there is a higher level and gives
// the new slots.
void onPetLevelup(ZoneRequest& req) {
    auto msg = req.as<CRoziviPetLevelupRequest>();
    auto u = req.user();
    auto pet = msg && u ? petOf(*u, msg->petIndex) : nullptr;
    if (!pet) return req.refuse(Code::CODE_FAIL_ROZIVI_PET_NO_EXIST, "no pet");
    auto cur = levelOf(pet->index, pet->level);
    auto next = levelOf(pet->index, pet->level + 1);
    if (!cur) return req.refuse(Code::CODE_FAIL_ROZIVI_PET_DATA_NO_EXIST, "pet level");
    if (!next) return req.refuse(Code::CODE_FAIL_ROZIVI_PET_LEVEL_MAX, "pet at the top");
    // A flag list shorter than the table's slot list counts as having empty slots at its end.
    for (size_t i = 0; i < cur->gems.size(); ++i)
        if (i >= pet->gems.size() || !pet->gems[i]) return req.refuse(Code::CODE_FAIL_ROZIVI_PET_GEM_NO_ENOUGH, "slot empty");
    // The charge is the last step that can refuse, so money is not taken for a level-up that fails
    // on another check.
    if (!req.charge(Currency::Money, cur->levelupMoney, "ROZIVI")) return req.refuse(Code::CODE_FAIL_ROZIVI_MONEY_NO_ENOUGH, "money");
    pet->level += 1;
    recordCarnivalLevel(req, SevenDayCrazyData::ROZIVIPET_CULTURE, std::to_string(pet->index), pet->level);
    // The inlaid gems are used up by the level-up: all flags start again as empty, one for each
    // slot of the new level.
    pet->gems.assign(next->gems.size(), false);
    req.markChanged();
    auto answer = std::make_shared<SRoziviPetLevelupResponse>();
    answer->petIndex = pet->index;
    answer->petInfo = pet;
    answer->money = u->money;
    req.reply(answer);
}

// A negative gemIndex fills as many slots as the stock allows; otherwise the request names a
// single slot.
void onAddGem(ZoneRequest& req) {
    auto msg = req.as<CRoziviPetAddGemRequest>();
    auto u = req.user();
    auto pet = msg && u ? petOf(*u, msg->petIndex) : nullptr;
    if (!pet) return req.refuse(Code::CODE_FAIL_ROZIVI_PET_NO_EXIST, "no pet");
    auto level = levelOf(pet->index, pet->level);
    if (!level) return req.refuse(Code::CODE_FAIL_ROZIVI_PET_DATA_NO_EXIST, "pet level");
    // Fits the flags to the table's slots, keeping those already set, so that inlay can index both
    // lists with the same slot number.
    pet->gems.resize(level->gems.size(), false);
    auto& gems = itemsOf(*u, 602);
    auto answer = std::make_shared<SRoziviPetAddGemResponse>();
    answer->petIndex = pet->index;
    // Returns false and changes nothing when the slot is filled or the gem is not in stock. The
    // stock is looked up anew for each slot because an earlier one may have used the last gem:
    // with one gem and two slots that want it, only the first is filled.
    auto inlay = [&](size_t slot) {
        const auto& id = level->gems[slot];
        auto it = gems.find(id);
        if (pet->gems[slot] || it == gems.end() || it->second <= 0) return false;
        if (--it->second <= 0) gems.erase(it);
        pet->gems[slot] = true;
        answer->gemIndexs.push_back(static_cast<int32_t>(slot));
        answer->removeGemDataIds.push_back(id);
        return true;
    };
    // A partly filled pet is a success here; only a pass that fills no slot is refused.
    if (msg->gemIndex < 0) {
        for (size_t s = 0; s < level->gems.size(); ++s) inlay(s);
        if (answer->gemIndexs.empty()) return req.refuse(Code::CODE_FAIL_ROZIVI_PET_GEM_NO_ENOUGH, "nothing to inlay");
    } else {
        const auto slot = static_cast<size_t>(msg->gemIndex);
        if (slot >= level->gems.size()) return req.refuse(Code::CODE_FAIL_ROZIVI_PET_DATA_NO_EXIST, "slot");
        // A filled slot is tested first to get its own code, so a false from inlay below can only
        // mean that the gem is missing.
        if (pet->gems[slot]) return req.refuse(Code::CODE_FAIL_ROZIVI_PET_GEM_EXIST, "slot inlaid");
        if (!inlay(slot)) return req.refuse(Code::CODE_FAIL_ROZIVI_PET_GEM_NO_ENOUGH, "gem");
    }
    req.markChanged();
    req.reply(answer);
}

// Makes one gem out of the materials in its own design record. Materials and result share item
// type 602, so both move within the same stock map.
void onGemSynth(ZoneRequest& req) {
    auto msg = req.as<CRoziviPetGemSynthRequest>();
    auto u = req.user();
    auto gem = msg ? ItemContainer::instance()->readItemPetGemData(msg->gemDataId) : nullptr;
    if (!u || !gem || !gem->synthDataIds || gem->synthDataIds->empty())
        return req.refuse(Code::CODE_FAIL_ROZIVI_PET_GEM_SYNTH_ERROR, "no synthesis");
    if (!owns(*u, 602, *gem->synthDataIds)) return req.refuse(Code::CODE_FAIL_ROZIVI_PET_GEM_NO_ENOUGH, "materials");
    spend(*u, 602, *gem->synthDataIds);
    req.grantItem("602", gem->id, 1, "ROZIVI");
    auto answer = std::make_shared<SRoziviPetGemSynthResponse>();
    answer->gemDataId = gem->id;
    // Read after the grant, so the answer holds the total in stock and not the one gem gained.
    answer->gemAmount = itemsOf(*u, 602)[gem->id];
    answer->removeMaterials = *gem->synthDataIds;
    req.markChanged();
    req.reply(answer);
}

// Wraps a bare code in this feature's reply; the handler table below passes it on as the refusal
// hook.
NetMessagePtr roziviCode(int32_t code) { return std::make_shared<SRoziviCodeResponse>(code); }

void registerClasses() {
    Module::registerMessageClass<SRoziviCodeResponse>(SRoziviCodeResponse::MSG_NUM);
    Module::registerMessageClass<CRoziviTrainRequest>(CRoziviTrainRequest::MSG_NUM);
    Module::registerMessageClass<SRoziviTrainResponse>(SRoziviTrainResponse::MSG_NUM);
    Module::registerMessageClass<CRoziviPetAddGemRequest>(CRoziviPetAddGemRequest::MSG_NUM);
    Module::registerMessageClass<SRoziviPetAddGemResponse>(SRoziviPetAddGemResponse::MSG_NUM);
    Module::registerMessageClass<CRoziviPetLevelupRequest>(CRoziviPetLevelupRequest::MSG_NUM);
    Module::registerMessageClass<SRoziviPetLevelupResponse>(SRoziviPetLevelupResponse::MSG_NUM);
    Module::registerMessageClass<CRoziviPetGemSynthRequest>(CRoziviPetGemSynthRequest::MSG_NUM);
    Module::registerMessageClass<SRoziviPetGemSynthResponse>(SRoziviPetGemSynthResponse::MSG_NUM);
    Module::registerMessageClass<CRoziviActivateRequest>(CRoziviActivateRequest::MSG_NUM);
    Module::registerMessageClass<SRoziviActivateResponse>(SRoziviActivateResponse::MSG_NUM);
    Module::registerMessageClass<DRoziviInfo>(2007001);
    Module::registerMessageClass<DRoziviPetInfo>(2007002);
    Module::registerMessageClass<DElement>(2007003);
    // The training multipliers are weighted boxes and the cash training reads the VIP rights: without these
    // aliases the server would read neither from its tables.
    RandomBox::registerClassAlias();
    Utility::registerClassAlias<VipContainer>("vt.vip.VipContainer");
    Utility::registerClassAlias<VipPrivilegeData>("vt.vip.VipPrivilegeData");
    Utility::registerClassAlias<VipRankData>("vt.vip.VipRankData");
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const FeatureHandlers& roziviHandlers() {
    static const FeatureHandlers f{
        .name = "rozivi",
        .handlers = {{CRoziviTrainRequest::MSG_NUM, &onTrain},
                     {CRoziviActivateRequest::MSG_NUM, &onActivate},
                     {CRoziviPetLevelupRequest::MSG_NUM, &onPetLevelup},
                     {CRoziviPetAddGemRequest::MSG_NUM, &onAddGem},
                     {CRoziviPetGemSynthRequest::MSG_NUM, &onGemSynth}},
        .group = 7,
        .refusal = &roziviCode,
        .registerClasses = &registerClasses,
    };
    return f;
}

}  // namespace vt::zone
