/*
 * Computes a hero's attribute table, manages what it wears and answers attribute reads. A gear
 * change first passes the slot check, then starts a full rebuild: the owner's dragon, pets and
 * favour are gathered, the rule sums everything into a temporary table, and the result replaces
 * the old one. The owner's addition is applied as a separate step after that, because the display
 * map starts as a copy of the finished table.
 */
#include "model/hero/Hero.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/base/CoreConstant.h"
#include "core/base/Utility.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/RewardData.h"
#include "model/user/ModelLinks.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"

namespace vt {

namespace {

// Scales each present target entry by (1 + the percent entry), when the percent entry is present.
void applyPercent(AttributeSum& table, int32_t percentId, std::initializer_list<int32_t> targets) {
    // A missing percent entry leaves the targets alone, and a missing target is not created. A
    // percent of 0.25 turns 1000 into 1250.
    const double* p = table.find(percentId);
    if (!p) return;
    const double factor = 1 + *p;
    for (int32_t id : targets)
        if (double* e = table.find(id)) *e *= factor;
}

double entryOf(const AttributeMap& m, int32_t id) {
    auto it = m.find(id);
    return it == m.end() ? 0 : it->second;
}

template <class T>
T slotOf(const std::vector<T>& slots, int32_t slot) {
    return slot >= 0 && static_cast<size_t>(slot) < slots.size() ? slots[static_cast<size_t>(slot)] : nullptr;
}

template <class T>
void putInSlot(std::vector<T>& slots, int32_t slot, const T& piece) {
    // The caller must have ruled out a negative slot, which the cast would turn into a huge index.
    // Filling slot 3 of a one-entry list grows it to four, with null entries between.
    if (slots.size() <= static_cast<size_t>(slot)) slots.resize(static_cast<size_t>(slot) + 1);
    slots[static_cast<size_t>(slot)] = piece;
}
}  // namespace

HeroDataPtr Hero::heroData() const { return HeroContainer::instance()->readHeroData(dataId.value_or("")); }

HeroQualityDataPtr Hero::qualityData() const {
    auto design = heroData();
    return design ? design->readQualityData(quality()) : nullptr;
}

std::string Hero::name() const {
    auto q = qualityData();
    return q ? q->name : "";
}

// Quality is not stored: it follows from the strengthen step, so changing the step can change the
// name and quality record too.
int32_t Hero::quality() const { return HeroContainer::instance()->readQuality(strengthen); }

// Leaves the table stale on purpose, so that a fill from a record can place several pieces and
// rebuild once afterwards.
bool Hero::putTrinket(const TrinketPtr& t) {
    const int32_t slot = t ? t->type() : -1;
    if (slot < 0 || slot >= TRINKET_SLOTS) return false;
    putInSlot(trinkets, slot, t);
    return true;
}

bool Hero::putEquip(const EquipPtr& piece) {
    const int32_t slot = piece ? piece->type() : -1;
    if (slot < 0 || slot >= ARMOR_SLOTS) return false;
    putInSlot(equips, slot, piece);
    return true;
}

// A refused piece changes neither the slots nor the table.
bool Hero::addEquip(const EquipPtr& piece, const User* owner) {
    if (!putEquip(piece)) {
        Utility::error(this, "addEquip refused: no armor slot for dataId:" + (piece ? piece->dataId.value_or("") : ""));
        return false;
    }
    rebuildAttributes(owner);
    return true;
}

EquipPtr Hero::readEquip(int32_t slot) const { return slotOf(equips, slot); }

bool Hero::addTrinket(const TrinketPtr& trinket, const User* owner) {
    if (!putTrinket(trinket)) {
        Utility::error(this, "addTrinket refused: no trinket slot for dataId:" +
                                 (trinket ? trinket->dataId.value_or("") : ""));
        return false;
    }
    rebuildAttributes(owner);
    return true;
}

void Hero::removeTrinket(int32_t slot, const User* owner) {
    // The slot is emptied without shortening the list, because resetHeroByHeroInfo uses its length
    // to decide how many slots to read.
    if (slot >= 0 && static_cast<size_t>(slot) < trinkets.size()) trinkets[static_cast<size_t>(slot)] = nullptr;
    rebuildAttributes(owner);
}

TrinketPtr Hero::readTrinket(int32_t slot) const { return slotOf(trinkets, slot); }

void Hero::rebuildAttributes(const User* owner) {
    // While held, the owner's addition refresh is skipped along with the table.
    if (rebuildHeld_) return;
    if (owner && owner->rozivi) {
        auto favour = HeroContainer::instance()->readFavourAttribute(dataId.value_or(""));
        rebuildAttributes2(owner->rozivi->level, &owner->rozivi->pets, favour.get());
    } else {
        // An owner without a dragon record lands here too, so the favour bonus is left out as
        // well.
        rebuildAttributes2(-1, nullptr, nullptr);
    }
    // The astrolabe addition reads the tables of the heroes on its points, this one's included.
    if (owner) owner->refreshHeroAdditionAttributes(this);
}

void Hero::rebuildAttributes2(int32_t roziviLevel, const std::vector<UserRoziviPetPtr>* pets,
                              const HeroFavourData* favour) {
    const std::string did = dataId.value_or("");
    auto heroes = HeroContainer::instance();
    auto design = heroes->readHeroData(did);
    if (!design) {
        // Clearing keeps values from an earlier design from lingering; reads then give 0.
        attributes.clear();
        Utility::error(this, "Hero does not exist, heroDataId:" + did);
        return;
    }
    auto starData = heroes->readHeroStarData(*design, star);
    auto stepData = heroes->readHeroStrengthenData(*design, strengthen);
    if (!starData && CoreConstant::DEVELOPMENT_MODE)
        Utility::debug(this, "startData is null! dataId:" + did + " star:" + std::to_string(star));

    // Summed in place and written into the table once: a rebuild adds a dozen small maps.
    AttributeSum table;
    const double levels = static_cast<double>(level) - 1;  // the server's level, kept out of int overflow
    for (const auto& [k, base] : design->baseAttributes) {
        double starGrow = 0, starAdd = 0;
        if (starData)
            if (auto s = starData->readAttribute(k)) starGrow = s->grow, starAdd = s->add;
        const double step = stepData ? stepData->readAttribute(k) : 0;
        // This must run before the additions below, since set overwrites the entry. Base 100,
        // growth 10, star grow 0.5, level 11, star add 20 and step 30 give 100 + 10 x 1.5 x 10 +
        // 20 + 30 = 300. At level 1 the growth part is 0.
        table.set(k, base + design->readGrowupAttribute(k) * (1 + starGrow) * levels + starAdd + step);
    }
    for (const auto& e : equips)
        if (e) e->addAttributesTo(table);
    for (const auto& t : trinkets)
        if (t) t->addFinalAttributesTo(table);
    if (artifact) artifact->addAttributesTo(table);
    if (favour)
        if (const AttributeMap* bonus = favour->levelBonus(favourLevel)) table.add(*bonus);
    if (roziviLevel >= 0) {
        // The dragon rule takes its pets by reference, so a null pointer is replaced by an empty
        // list that outlives the call.
        static const std::vector<UserRoziviPetPtr> noPets;
        if (auto dragon = UserRozivi::readAttributes2(roziviLevel, pets ? *pets : noPets)) table.add(*dragon);
    }
    // Once, on the sums of everything above; the percent entries stay in the table.
    applyPercent(table, PROP_HP_PERCENT, {PROP_MAX_HP, PROP_INIT_HP});
    applyPercent(table, PROP_ATTACK_PERCENT, {PROP_ATTACK});
    applyPercent(table, PROP_ARMOR_PERCENT, {PROP_ARMOR});
    // The whole table is replaced, so values set through writeAttribute or changeAttribute do not
    // survive a rebuild.
    table.assignTo(attributes);
}

void Hero::rebuildAdditionAttributes(const User* owner) {
    if (!owner) return;
    applyAdditionAttributes(owner->astrolabe->readAllAstrolabeAttributesAddition(*owner));
}

void Hero::applyAdditionAttributes(const AttributeMap& addition) {
    // Copy-assignment reuses the maps' nodes: a refresh with the same ids allocates nothing.
    additionAttributes = addition;
    uiTotalAttributesMap = attributes;
    // Both maps are sorted by id: one walk pairs each table entry with its addition.
    auto a = additionAttributes.begin();
    for (auto& [k, v] : uiTotalAttributesMap) {
        while (a != additionAttributes.end() && a->first < k) ++a;
        // Ids found only in the addition are passed over: a table of 2:1000, 3:50 with an addition
        // of 3:5, 4:7 gives 2:1000, 3:55.
        if (a != additionAttributes.end() && a->first == k) v += a->second;
    }
}

double Hero::readAttribute(int32_t id) const { return entryOf(attributes, id); }
double Hero::readAddtionAttribute(int32_t id) const { return entryOf(additionAttributes, id); }
// Unlike the display map, this also counts an id that only the addition has.
double Hero::readTotalAttribute(int32_t id) const { return readAttribute(id) + readAddtionAttribute(id); }
void Hero::writeAttribute(int32_t id, double value) { attributes[id] = value; }
// A missing entry counts as 0. An entry of 100 with add 50 and factor 2 becomes 300.
void Hero::changeAttribute(int32_t id, double add, double factor) { attributes[id] = (readAttribute(id) + add) * factor; }

int32_t Hero::fightingNumber() const {
    const double n = readAttribute(PROP_ATTACK) * 3 / 4 + readAttribute(PROP_ARMOR) * 3 / 2 + readAttribute(PROP_MAX_HP) / 10;
    // NaN has to go first, because clamp would pass it through and converting it to an integer is
    // undefined.
    if (std::isnan(n)) return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    // Clamping before the cast keeps huge values within the int range. Attack 100, armor 50 and
    // maximum hp 1005 give 75 + 75 + 100.5, cut to 250.
    return static_cast<int32_t>(std::clamp(std::trunc(n), lo, hi));
}

}  // namespace vt
