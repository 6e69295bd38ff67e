/*
 * Turns the dragon and pet records into runtime objects and works out their attribute maps, screen
 * data, training count and element limits. The initByMsg methods load the state; the read methods
 * then look up the current level in the tables on each call, so no derived value is stored here.
 * Attributes are built bottom up: a pet sums its level and gems, and readAttributes2 adds such
 * sums to the dragon's own record. Loading the dragon ends with a rebuild of the current player's
 * heroes, so its fields must be filled before that call.
 */
#include "model/user/UserRozivi.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/base/Utility.h"
#include "model/hero/Skill.h"
#include "model/items/ItemManager.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/RoziviContainer.h"
#include "model/tables/SkillContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/runtime/Clock.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

namespace {

// Gives null both for an unknown pet and for a level the pet does not have, so callers need one
// check for either case.
std::shared_ptr<RoziviPetLevelData> levelOf(int32_t index, int32_t level) {
    auto pet = RoziviContainer::instance()->readPetData(index);
    return pet ? pet->readLevelData(level) : nullptr;
}

void addTo(std::map<int32_t, double>& out, const std::map<int32_t, double>& add) {
    // A key not yet in out starts at 0, so {1: 5} plus {1: 3, 2: 4} becomes {1: 8, 2: 4}.
    for (const auto& [k, v] : add) out[k] += v;
}

std::string iconOf(const std::map<std::string, std::string>& icons, const char* key) {
    auto it = icons.find(key);
    return it == icons.end() ? std::string() : it->second;
}

}  // namespace

// --- the pet

void UserRoziviPet::initByMsg(const DRoziviPetInfo& info, bool refreshHeroes) {
    index = info.index;
    gems = info.gems;
    level = info.level;
    advancedLevel = info.advancedLevel;
    skillList = info.skillList;
    elementList = info.elementList;
    // The refresh must follow the copies above, or the heroes would be rebuilt from the old level
    // and gems. A caller that loads several pets passes false and refreshes once itself.
    if (!refreshHeroes) return;
    if (const auto& user = UserManager::instance().user) user->refreshHeroAttributes();
}

std::shared_ptr<RoziviPetData> UserRoziviPet::petData() const { return RoziviContainer::instance()->readPetData(index); }

std::shared_ptr<RoziviPetLevelData> UserRoziviPet::petLevelData() const { return levelOf(index, level); }

std::string UserRoziviPet::name() const {
    auto l = petLevelData();
    return l ? l->name : std::string();
}

std::shared_ptr<Skill> UserRoziviPet::skill() const {
    auto l = petLevelData();
    if (!l) return nullptr;
    // A new Skill is built on every call, so a change made to the returned object does not reach
    // the pet or a later call.
    auto s = std::make_shared<Skill>();
    s->dataId = l->skillId;
    s->level = level;
    s->petResId = l->skillResId;
    s->description = l->skillDescription;
    return s;
}

// A pet missing from the table also counts as being at its top level, since no next level is found
// for it either.
bool UserRoziviPet::isLevelMax() const { return levelOf(index, level + 1) == nullptr; }

std::map<int32_t, double> UserRoziviPet::readGemAttributes() const {
    std::map<int32_t, double> out;
    auto levelData = levelOf(index, level);
    if (!levelData) return out;
    auto items = ItemContainer::instance();
    // The loop runs over the table's slots, not over the player's flags. With flags {true, false}
    // and three slots in the table only slot 0 counts: isGem gives false past the end of the
    // flags, and surplus flags are ignored.
    for (size_t i = 0; i < levelData->gems.size(); ++i)
        if (isGem(i))
            if (auto gem = items->readItemPetGemData(levelData->gems[i])) addTo(out, gem->readAttributes());
    return out;
}

std::map<int32_t, double> UserRoziviPet::readAttributes() const {
    auto levelData = levelOf(index, level);
    if (!levelData) return {};
    auto out = levelData->readAttributes();
    addTo(out, readGemAttributes());
    // Levels below the current one count with all their gems, whatever the flags say, because the
    // flags describe the current level only. At level 3 the sum is the attributes of level 3, its
    // inlaid gems, and the full gem sets of levels 1 and 2.
    for (int32_t l = 1; l < level; ++l)
        if (auto passed = levelOf(index, l)) addTo(out, passed->readAllGemAttributes());
    return out;
}

std::shared_ptr<RoziviPetUiData> UserRoziviPet::readUiData() const {
    auto l = petLevelData();
    if (!l) {
        Utility::debug(std::string("vt::UserRoziviPet"),
                       "readUiData, level not found! index:" + std::to_string(index) + " level:" + std::to_string(level));
        return nullptr;
    }
    auto view = std::make_shared<RoziviPetUiData>();
    view->name = l->name;
    view->description = l->description;
    view->smallResID = iconOf(l->icons, "1");
    view->commonResID = iconOf(l->icons, "2");
    view->index = index;
    view->level = level;
    view->attributes = readAttributes();
    // Creates the list that the loop below pushes into; a level without gem slots still gets an
    // empty list.
    view->gems.emplace();
    // Starts true, so a level without gem slots does not hold back canLevelup.
    bool allInlaid = true;
    for (size_t i = 0; i < l->gems.size(); ++i) {
        if (!isGem(i)) allInlaid = false;
        // A gem the item table lacks leaves its slot empty, so the later slots keep their places.
        auto g = l->gemView(i, isGem(i));
        if (!g) Utility::error(std::string("vt::UserRoziviPet"), "readUiData fail, gemData is null! gemDataId:" + l->gems[i]);
        view->gems->push_back(std::move(g));
    }
    const auto& user = UserManager::instance().user;
    // Ownership is looked up by index in the current player's list, not taken from this object.
    // Without a player or a dragon the pet shows as not yet activated.
    const bool owned = user && user->rozivi && user->rozivi->isActivate(index);
    view->activateState = owned ? RoziviPetUiData::STATE_ALREADY_ACTIVATED : RoziviPetUiData::STATE_CAN_ACTIVATE;
    if (auto d = petData()) view->activateRule = d->activateDescription;
    view->isMax = isLevelMax();
    view->canLevelup = !view->isMax && allInlaid;
    if (auto s = skill()) {
        view->skill = s->readUiData();
        view->skill->level = level;
    }
    return view;
}

// --- elements

std::shared_ptr<ItemElementData> Element::elementData() const {
    return ItemContainer::instance()->readElement(dataId.value_or(""));
}

bool Element::isMaxLevel() const {
    auto d = elementData();
    // The highest level is the last index of the experience list: with 5 entries top is 4, and an
    // element at level 4 is at its maximum. Missing data gives -1, so levels from 0 up then count
    // as maximal. The widening before the subtraction keeps an empty list at -1 instead of
    // wrapping around.
    const int64_t top = d ? static_cast<int64_t>(d->elementExpList.size()) - 1 : -1;
    return level >= top;
}

bool Element::checkRewardData(const RewardData& data) const { return dataId.value_or("") == data.rewardDataID; }

ElementPtr DElement::initMsg() const {
    auto e = std::make_shared<Element>(dataId, guid);
    e->isInlay = isInlay;
    e->level = level;
    e->totalExp = totalExp;
    return e;
}

// --- the dragon

void UserRozivi::initByMsg(const DRoziviInfo* info) {
    // A null record leaves the dragon as it was, but the heroes are still refreshed at the end.
    if (info) {
        exp = info->exp;
        level = info->level;
        cashTrainAmount_ = info->cashTrainAmount;
        lastActionTime = info->lastActionTime;
        elementSoul = info->elementSoul;
        // The old pets are dropped and the list takes the record's size, with null for each
        // inactive pet so that place and pet index stay equal. Formations share ownership of the
        // pets in their slots, so they hold the earlier objects until recordRoziviPets runs again.
        pets.assign(info->pets.size(), nullptr);
        for (size_t i = 0; i < info->pets.size(); ++i) {
            if (!info->pets[i]) continue;
            auto p = std::make_shared<UserRoziviPet>(static_cast<int32_t>(i));
            // One rebuild of the heroes below covers every pet: each gives the same result.
            p->initByMsg(*info->pets[i], false);
            // Pets are addressed by their place in the list.
            p->index = static_cast<int32_t>(i);
            pets[i] = std::move(p);
        }
    }
    if (const auto& user = UserManager::instance().user) user->refreshHeroAttributes();
}

bool UserRozivi::changeElementSoul(int32_t change) {
    // The sum is taken in 64 bits so that it cannot overflow. With a soul of 10, a change of -10
    // is accepted and leaves 0, while -11 is refused. A sum above the 32-bit maximum is cut to
    // that maximum and still returns true.
    const int64_t sum = int64_t{elementSoul} + change;
    if (sum < 0) return false;
    elementSoul = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
    return true;
}

double UserRozivi::resetPoint(double now, int32_t resetHour) {
    // The date is the server clock's, so a device clock set to another day cannot move the reset.
    const auto day = runtime::Calendar::local(static_cast<int64_t>(now));
    double point = static_cast<double>(runtime::Calendar::fromLocal(day.year, day.month, day.day, resetHour));
    // With a reset hour of 5, a call at 03:00 finds today's 05:00 still ahead and takes
    // yesterday's 05:00; a call at 06:00 keeps today's.
    if (point > now)
        point = static_cast<double>(runtime::Calendar::fromLocal(day.year, day.month, day.day - 1, resetHour));
    return point;
}

void UserRozivi::checkCashTrainReset() {
    // NaN is the initial value and means that no training time is known, so the count is left
    // alone.
    if (std::isnan(lastActionTime)) return;
    auto options = RoziviContainer::instance()->options;
    const double now = Utility::getServerTime();
    // resetPoint converts the time to an integer, which is undefined for NaN or infinity.
    if (!std::isfinite(now)) return;
    const double point = resetPoint(now, options ? options->resetHour : 0);
    // Both comparisons are strict. With the reset at 05:00, a training at 04:00 is cleared by a
    // call at 06:00, while one at exactly 05:00 is kept. lastActionTime is not moved here, so the
    // count goes back to 0 on each access until the caller stores a time at or after the reset
    // point.
    if (lastActionTime < point && point < now) cashTrainAmount_ = 0;
}

int32_t UserRozivi::cashTrainAmount() {
    checkCashTrainReset();
    return cashTrainAmount_;
}

void UserRozivi::setCashTrainAmount(int32_t v) {
    checkCashTrainReset();
    cashTrainAmount_ = v;
}

std::shared_ptr<RoziviData> UserRozivi::roziviData() const { return RoziviContainer::instance()->readRoziviData(level); }

bool UserRozivi::isLevelMax() const { return level >= RoziviContainer::instance()->readMaxLevel(); }

bool UserRozivi::isActivate(int32_t index) const {
    // The range tests come first because they guard the access to the list; a negative index, one
    // past the end and an inactive pet all give false.
    return index >= 0 && static_cast<size_t>(index) < pets.size() && pets[static_cast<size_t>(index)] != nullptr;
}

int32_t UserRozivi::getPetAmoutOverLevel(int32_t lv) const {
    // Pets exactly at lv count too: levels 3, 5 and 7 with lv 5 give 2. Inactive entries are
    // skipped.
    return static_cast<int32_t>(std::count_if(pets.begin(), pets.end(), [&](const auto& p) { return p && p->level >= lv; }));
}

std::optional<std::map<int32_t, double>> UserRozivi::readUiAttributes(int32_t lv) const {
    return readAttributes2(lv > 0 ? lv : level, {});
}

RoziviUiDataPtr UserRozivi::readUiData() const {
    auto view = std::make_shared<RoziviUiData>();
    auto record = roziviData();
    if (record) {
        view->name = record->name;
        view->curLv = record->showLevel;
        view->curLvMaxExp = record->maxExp;
        // This is the value in the level's table record, not the player's own count in
        // cashTrainAmount_.
        view->cashTrainAmount = record->cashTrainAmount;
        view->commonResId = record->commonResId;
        view->animationResId = record->animationResId;
    }
    view->curAttributes = readUiAttributes();
    view->isMax = isLevelMax();
    // Holds the whole bonus of the next level, not the difference from the current one; it stays
    // unset at the top level.
    if (!view->isMax) view->nextAddAttributes = readUiAttributes(level + 1);
    view->curExp = exp;
    return view;
}

std::shared_ptr<RewardUiData> UserRozivi::readItemTrainData() const {
    auto record = roziviData();
    if (!record || record->itemsTrainAmount.empty()) return nullptr;
    // The names are references into the record, which the local shared pointer keeps alive until
    // the return.
    const auto& [dataId, amount] = *record->itemsTrainAmount.begin();
    const auto& user = UserManager::instance().user;
    const double owned = user ? user->readMaterials(601).getAmount(dataId) : 0;
    return ItemManager::instance().readRewardUiData(601, dataId, owned, amount);
}

std::optional<std::map<int32_t, double>> UserRozivi::readAttributes2(int32_t lv, const std::vector<UserRoziviPetPtr>& list) {
    auto record = RoziviContainer::instance()->readRoziviData(lv);
    if (!record) {
        Utility::debug(std::string("vt::UserRozivi"), "readAttributes error, level not found! level:" + std::to_string(lv));
        // No value means that the level is unknown, which callers can tell apart from a known
        // level with an empty map.
        return std::nullopt;
    }
    // Works on a copy, so adding the pets does not alter the shared table record.
    std::map<int32_t, double> out = record->attributes;
    for (const auto& pet : list)
        if (pet) addTo(out, pet->readAttributes());
    return out;
}

}  // namespace vt
