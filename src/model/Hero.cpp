/*
 * Computes a hero's attribute table from its design, level, star, strengthen step, worn gear,
 * artifact, favour and the owner's rozivi, and answers reads on the result. Adding a piece or
 * removing a trinket ends in rebuildAttributes, which gathers the owner's share and hands it to
 * rebuildAttributes2. The astrolabe addition stays in a map of its own beside the table, because
 * it is itself computed from heroes' tables; applyAdditionAttributes joins the two into
 * uiTotalAttributesMap.
 */
#include "model/Hero.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/CoreConstant.h"
#include "core/Utility.h"
#include "model/HeroContainer.h"
#include "model/ModelLinks.h"
#include "model/RewardData.h"
#include "model/User.h"
#include "model/UserManager.h"

namespace vt {

namespace {

// Adds a map into the table key by key (a missing entry starts from the added value).
void merge(AttributeMap& table, const AttributeMap& add) {
    for (const auto& [k, v] : add) table[k] += v;
}

// Scales each present target entry by (1 + the percent entry), when the percent entry is present.
void applyPercent(AttributeMap& table, int32_t percentId, std::initializer_list<int32_t> targets) {
    auto p = table.find(percentId);
    if (p == table.end()) return;
    // With a percent entry of 0.1 the factor is 1.1, so 200 becomes 220; targets missing from the
    // table are not created.
    const double factor = 1 + p->second;
    for (int32_t id : targets)
        if (auto e = table.find(id); e != table.end()) e->second *= factor;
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
    // The slot must not be negative. Filling slot 2 of an empty vector makes three places, with 0
    // and 1 null, so readers test for null.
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

int32_t Hero::quality() const { return HeroContainer::instance()->readQuality(strengthen); }

bool Hero::putTrinket(const TrinketPtr& t) {
    // The piece names its own slot; -1 stands for no piece and fails the range check below. The
    // table is not rebuilt here, so several pieces can be put on before one rebuild.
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

void Hero::addEquip(const EquipPtr& piece, const User* owner) {
    if (!putEquip(piece)) {
        Utility::error(this, "addEquip refused: no armor slot for dataId:" + (piece ? piece->dataId.value_or("") : ""));
        return;
    }
    rebuildAttributes(owner);
}

EquipPtr Hero::readEquip(int32_t slot) const { return slotOf(equips, slot); }

void Hero::addTrinket(const TrinketPtr& trinket, const User* owner) {
    if (!putTrinket(trinket)) {
        Utility::error(this, "addTrinket refused: no trinket slot for dataId:" +
                                 (trinket ? trinket->dataId.value_or("") : ""));
        return;
    }
    rebuildAttributes(owner);
}

void Hero::removeTrinket(int32_t slot, const User* owner) {
    // A slot that is empty or out of range is no error: the rebuild still runs.
    if (slot >= 0 && static_cast<size_t>(slot) < trinkets.size()) trinkets[static_cast<size_t>(slot)] = nullptr;
    rebuildAttributes(owner);
}

TrinketPtr Hero::readTrinket(int32_t slot) const { return slotOf(trinkets, slot); }

void Hero::rebuildAttributes(const User* owner) {
    if (owner && owner->rozivi) {
        auto favour = HeroContainer::instance()->readFavourAttribute(dataId.value_or(""));
        rebuildAttributes2(owner->rozivi->level, &owner->rozivi->pets, favour.get());
    } else {
        // A level of -1 leaves the rozivi part out; the favour bonus is left out as well.
        rebuildAttributes2(-1, nullptr, nullptr);
    }
    // The astrolabe addition reads the tables of the heroes on its points, this one's included.
    if (owner) owner->refreshHeroAdditionAttributes();
}

void Hero::rebuildAttributes2(int32_t roziviLevel, const std::vector<UserRoziviPetPtr>* pets,
                              const HeroFavourData* favour) {
    const std::string did = dataId.value_or("");
    auto heroes = HeroContainer::instance();
    auto design = heroes->readHeroData(did);
    if (!design) {
        // An unknown hero ends with an empty table, so its attributes read as 0.
        attributes.clear();
        Utility::error(this, "Hero does not exist, heroDataId:" + did);
        return;
    }
    auto starData = heroes->readHeroStarData(*design, star);
    auto stepData = heroes->readHeroStrengthenData(*design, strengthen);
    if (!starData && CoreConstant::DEVELOPMENT_MODE)
        Utility::debug(this, "startData is null! dataId:" + did + " star:" + std::to_string(star));

    AttributeMap table;
    const double levels = static_cast<double>(level) - 1;  // the server's level, kept out of int overflow
    // The design's base entries decide which ids grow: a star or step value for another id is not
    // counted.
    for (const auto& [k, base] : design->baseAttributes) {
        double starGrow = 0, starAdd = 0;
        if (starData)
            if (auto s = starData->readAttribute(k)) starGrow = s->grow, starAdd = s->add;
        const double step = stepData ? stepData->readAttribute(k) : 0;
        // With base 100, growth 10, star growth 0.5, level 11, star add 20 and step 5 this is 100
        // + 10 * 1.5 * 10 + 20 + 5 = 275. At level 1 the growth term is 0.
        table.emplace_hint(table.end(), k, base + design->readGrowupAttribute(k) * (1 + starGrow) * levels + starAdd + step);
    }
    for (const auto& e : equips)
        if (e) merge(table, e->attributes());
    for (const auto& t : trinkets)
        if (t) merge(table, t->finalAttributes());
    if (artifact) {
        merge(table, artifact->artifactAttributes());
        merge(table, artifact->runeAttributes());
    }
    if (favour)
        if (const AttributeMap* bonus = favour->levelBonus(favourLevel)) merge(table, *bonus);
    if (roziviLevel >= 0) {
        // A named empty vector lets the conditional below yield a reference in both cases, so the
        // pets are not copied there.
        static const std::vector<UserRoziviPetPtr> noPets;
        if (auto dragon = UserRozivi::readAttributes2(roziviLevel, pets ? *pets : noPets)) merge(table, *dragon);
    }
    // Once, on the sums of everything above; the percent entries stay in the table.
    applyPercent(table, PROP_HP_PERCENT, {PROP_MAX_HP, PROP_INIT_HP});
    applyPercent(table, PROP_ATTACK_PERCENT, {PROP_ATTACK});
    applyPercent(table, PROP_ARMOR_PERCENT, {PROP_ARMOR});
    attributes = std::move(table);
}

void Hero::rebuildAdditionAttributes(const User* owner) {
    if (!owner) return;
    applyAdditionAttributes(owner->astrolabe->readAllAstrolabeAttributesAddition(*owner));
}

void Hero::applyAdditionAttributes(const AttributeMap& addition) {
    additionAttributes = addition;
    uiTotalAttributesMap.clear();
    // Both maps are sorted by id: one walk pairs each table entry with its addition.
    auto a = additionAttributes.begin();
    // Ids found just in the addition get no total: a table {1:10, 3:5} with an addition {2:4, 3:1}
    // gives {1:10, 3:6}.
    for (const auto& [k, v] : attributes) {
        while (a != additionAttributes.end() && a->first < k) ++a;
        const double add = a != additionAttributes.end() && a->first == k ? a->second : 0;
        uiTotalAttributesMap.emplace_hint(uiTotalAttributesMap.end(), k, v + add);
    }
}

double Hero::readAttribute(int32_t id) const { return entryOf(attributes, id); }
double Hero::readAddtionAttribute(int32_t id) const { return entryOf(additionAttributes, id); }
// Unlike uiTotalAttributesMap, this also answers for ids found just in the addition.
double Hero::readTotalAttribute(int32_t id) const { return readAttribute(id) + readAddtionAttribute(id); }
// A direct write lasts until the next rebuild and does not refresh uiTotalAttributesMap.
void Hero::writeAttribute(int32_t id, double value) { attributes[id] = value; }
// An entry of 100 with add 20 and factor 1.5 becomes 180; a missing entry counts as 0.
void Hero::changeAttribute(int32_t id, double add, double factor) { attributes[id] = (readAttribute(id) + add) * factor; }

int32_t Hero::fightingNumber() const {
    // Attack 101, armor 51 and max HP 1005 give 75.75 + 76.5 + 100.5 = 252.75, cut to 252. The
    // astrolabe addition is not counted.
    const double n = readAttribute(PROP_ATTACK) * 3 / 4 + readAttribute(PROP_ARMOR) * 3 / 2 + readAttribute(PROP_MAX_HP) / 10;
    // NaN would pass through the clamp, and converting it, or a value outside the range, to an
    // integer is undefined.
    if (std::isnan(n)) return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(std::trunc(n), lo, hi));
}

}  // namespace vt
