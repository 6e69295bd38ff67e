/*
 * Works out, for the units of a fight, an upper figure for one hit or heal of each, and which
 * skills and buffs each can set off. UnitFigures::of reduces a hero to attributes, attack type and
 * skill levels, which addUnit and addSkill collect by unit id. seal then follows the skills
 * through the effects they add, sums the buffs of all units into shared totals and computes each
 * unit's figure from them. It adds to those totals without clearing them, so it belongs once,
 * after the last unit. casts and maxHit answer from what seal stored.
 */
#include "HitBounds.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "battle/rules/UnitHero.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"
#include "model/tables/RoziviContainer.h"
#include "model/user/UserRozivi.h"

namespace vt::zone {

namespace {

using P = UnitHero;

// A buff whose stacking no design field bounds counts this often.
constexpr double UNBOUNDED_STACKS = 10;

// The factors of a skill effect at a level, as the battle's rule computes them.
double mult(const SkillEffectData& e, int32_t l) { return e.multiFactorA * l + e.multiFactorB; }
double add(const SkillEffectData& e, int32_t l) { return e.addFactorA * l + e.addFactorB; }
double limit(const SkillEffectData& e, int32_t l) { return e.multiLimitFactorA * l + e.multiLimitFactorB; }
// Negative, infinite and NaN values become 0, so a buff that weakens does not lower a bound.
double positive(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

// Skills and buffs share one id space here; a skill wins when both have the id.
SkillDataPtr skillOrBuff(const std::string& id) {
    auto skills = SkillContainer::instance();
    if (auto s = skills->readSkillData(id)) return s;
    return skills->readBuffData(id);
}

// How many of one buff can stand on a unit at once: each activation of an attribute buff adds its factor
// again, and a buff that may overwrite itself stacks with every cast while the earlier ones last.
double stacks(const BuffEffectData& b, const SkillData& skill) {
    double activations = 1;
    if (b.expireType == BuffEffectData::EXPIRE_TYPE_ACTIVATE_TIMES) {
        activations = std::max(1, b.expireTimes);
    } else if (b.activateType == BuffEffectData::ACTIVATE_TYPE_PERIODICALLY) {
        // The extra 1 is the activation at the start: 10 of active time at an interval of 3 gives
        // 1 + 3 = 4.
        activations = b.activeInterval > 0 && b.activeTime > 0 ? 1 + std::trunc(b.activeTime / b.activeInterval)
                                                               : UNBOUNDED_STACKS;
    } else if (b.activateType != BuffEffectData::ACTIVATE_TYPE_INSTANTLY) {
        activations = b.activateCD > 0 && b.activeTime > 0 ? 1 + std::trunc(b.activeTime / b.activateCD)
                                                           : UNBOUNDED_STACKS;
    }
    double casts = 1;
    if (b.canOverwrite)
        casts = skill.attackCD > 0 && b.activeTime > 0 ? 1 + std::trunc(b.activeTime / skill.attackCD) : UNBOUNDED_STACKS;
    // Every activation of every overlapping cast is taken to stand at once: 4 activations and 3
    // casts count as 12.
    return activations * casts;
}

}  // namespace

UnitFiguresPtr UnitFigures::of(const Hero& hero, double hpFactor) {
    auto u = std::make_shared<UnitFigures>();
    for (const auto& [id, own] : hero.attributes) {
        (void)own;
        double v = hero.readTotalAttribute(id);
        // Both hit point attributes are scaled, so bounds taken as a share of the maximum follow
        // the factor too.
        if (id == P::PROP_HP_INIT || id == P::PROP_HP_MAX) v *= hpFactor;
        u->attributes[id] = v;
    }
    auto design = hero.heroData();
    u->attType = design && design->attType ? *design->attType : std::string();
    auto take = [&](const SkillPtr& s) {
        if (!s || !s->dataId) return;
        // A new entry starts at 0 and is raised to at least 1; a skill found in several lists
        // keeps its highest level.
        int32_t& level = u->skills[*s->dataId];
        level = std::max({level, 1, s->level});
    };
    for (const auto& s : hero.readAllSkills()) take(s);
    for (const auto& s : hero.manualSkillList) take(s);
    for (const auto& s : hero.astrolabeSkillList) take(s);
    // The pet a line-up gives the hero casts under the hero's id.
    if (hero.roziviPet)
        if (auto pet = RoziviContainer::instance()->readPetData(hero.roziviPet->index))
            if (auto lv = pet->readLevelData(hero.roziviPet->level)) {
                int32_t& level = u->skills[lv->skillId];
                level = std::max({level, 1, hero.roziviPet->level});
            }
    return u;
}

// An id already present is replaced whole, along with skills added to it, so addSkill has to come
// after addUnit.
void HitBounds::addUnit(const std::string& unitId, const UnitFigures& figures) {
    Unit u;
    u.figures.attributes = figures.attributes;
    u.figures.attType = figures.attType;
    u.figures.skills = figures.skills;
    units_[unitId] = std::move(u);
}

// An unknown unit is ignored, and a level already held is raised but not lowered.
void HitBounds::addSkill(const std::string& unitId, const std::string& skillId, int32_t level) {
    auto it = units_.find(unitId);
    if (it == units_.end()) return;
    int32_t& l = it->second.figures.skills[skillId];
    l = std::max({l, 1, level});
}

// Walks from the unit's own skills to whatever their effects add, each added one taking the level
// of the skill that led to it: a skill of level 4 adds its buff at level 4.
std::vector<std::pair<SkillDataPtr, int32_t>> HitBounds::reachable(const Unit& u, std::set<std::string>* ids) const {
    std::vector<std::pair<SkillDataPtr, int32_t>> out;
    std::set<std::pair<std::string, int32_t>> seen;
    std::vector<std::pair<std::string, int32_t>> unvisited(u.figures.skills.begin(), u.figures.skills.end());
    while (!unvisited.empty()) {
        auto next = unvisited.back();
        unvisited.pop_back();
        // Skills may add each other in a circle; a pair of id and level is expanded once, which
        // ends the walk. The same id at two levels is kept at both.
        if (!seen.insert(next).second) continue;
        SkillDataPtr d = skillOrBuff(next.first);
        if (!d) continue;
        if (ids) ids->insert(next.first);
        out.emplace_back(d, next.second);
        if (d->effectList)
            for (const auto& e : *d->effectList)
                if (e && e->addSkillId && !e->addSkillId->empty()) unvisited.emplace_back(*e->addSkillId, next.second);
    }
    return out;
}

// The unit's own value raised by the summed buff factors, then the flat sums: 1000 with a factor
// of 0.5 and 200 flat gives 1700. An attribute the unit lacks still gets the flat part.
double HitBounds::attribute(const Unit& u, int32_t id) const {
    auto it = u.figures.attributes.find(id);
    const double own = it == u.figures.attributes.end() ? 0 : it->second;
    auto m = buffMult_.find(id);
    auto a = buffAdd_.find(id);
    return positive(own) * (1 + (m == buffMult_.end() ? 0 : m->second)) + (a == buffAdd_.end() ? 0 : a->second);
}

void HitBounds::seal() {
    // What the buffs of every unit could add to any unit's attributes, and to a hit from behind.
    std::vector<std::vector<std::pair<SkillDataPtr, int32_t>>> skillsOf;
    // The key is the effect object and the level, so one buff reached at levels 3 and 5 counts for
    // both. skillsOf holds the designs, which keeps these pointers valid.
    std::set<std::pair<const SkillEffectData*, int32_t>> counted;
    double backAttack = 1, backDefence = 1;
    for (auto& [id, u] : units_) {
        (void)id;
        u.casts.clear();
        // Kept for the second pass, which cannot begin until all buffs are summed, because any
        // unit's buff may raise any other unit.
        skillsOf.push_back(reachable(u, &u.casts));
        for (const auto& [d, level] : skillsOf.back()) {
            if (!d->effectList) continue;
            for (const auto& e : *d->effectList) {
                auto b = std::dynamic_pointer_cast<BuffEffectData>(e);
                // The same buff of the same skill replaces itself on a target, whoever casts it.
                if (!b || !counted.insert({b.get(), level}).second) continue;
                const double n = stacks(*b, *d);
                if (b->typeChangeProp()) {
                    buffMult_[b->buffType] += positive(mult(*b, level)) * n;
                    buffAdd_[b->buffType] += positive(add(*b, level)) * n;
                } else if (b->buffType == BuffEffectData::BUFF_TYPE_SPECIAL_REFLECTION) {
                    buffMult_[P::PROP_REFLECT_DAMAGE] += positive(mult(*b, level)) * n;
                    buffAdd_[P::PROP_REFLECT_DAMAGE] += positive(add(*b, level)) * n;
                } else if (b->buffType == BuffEffectData::BUFF_TYPE_SPECIAL_BACK_ATTACK) {
                    // Different buffs multiply: 0.2 standing once and 0.1 standing twice give 1.2
                    // * 1.2 = 1.44.
                    backAttack *= 1 + positive(add(*b, level)) * n;
                } else if (b->buffType == BuffEffectData::BUFF_TYPE_SPECIAL_BACK_DEFENSE) {
                    backDefence *= 1 + positive(add(*b, level)) * n;
                }
            }
        }
    }
    // The base factor of a hit from behind, raised by every back-attack and back-defence buff.
    backFactor_ = 1.25 * backAttack * backDefence;

    auto heroes = HeroContainer::instance();
    // Steps through skillsOf in step with units_, which is not changed between the two passes, so
    // both follow the same order.
    size_t k = 0;
    maxReflect_ = 0;
    for (auto& [id, u] : units_) {
        (void)id;
        maxReflect_ = std::max(maxReflect_, attribute(u, P::PROP_REFLECT_DAMAGE));
        // The target is not known here, so the best factor against any defence type is taken, and
        // at least 1.
        double attDef = 1;
        if (heroes->mapAttDef)
            for (const auto& [def, row] : *heroes->mapAttDef) {
                (void)row;
                attDef = std::max(attDef, heroes->readAttDefParam(u.figures.attType, def));
            }
        // A critical hit is assumed, with a factor of no less than 1.2.
        const double critical = std::max(1.2, 1 + attribute(u, P::PROP_CRITICAL_DAMAGE));
        // The larger of the physical and magical increase stands for both, as the effect's damage
        // type is not looked at.
        const double typed = 1 + std::max(attribute(u, P::PROP_DAMAGE_INCREASED_PHYSICAL),
                                          attribute(u, P::PROP_DAMAGE_INCREASED_MAGICAL));
        const double hpMax = attribute(u, P::PROP_HP_MAX);
        double best = 0;
        for (const auto& [d, level] : skillsOf[k++]) {
            if (!d->effectList) continue;
            for (const auto& e : *d->effectList) {
                if (!e) continue;
                int32_t kind = e->effectType;
                // Damage and healing over time: each activation is a share of the hit or heal the rule computes.
                if (auto b = std::dynamic_pointer_cast<BuffEffectData>(e)) {
                    if (b->buffType == BuffEffectData::BUFF_TYPE_DOT) kind = SkillEffectData::EFFECT_TYPE_DIRECT_DAMAGE;
                    else if (b->buffType == BuffEffectData::BUFF_TYPE_HOT) kind = SkillEffectData::EFFECT_TYPE_DIRECT_HEALING;
                    else continue;
                }
                // A skill's level is a positive whole number up to the unit's own, so a factor linear in the
                // level is largest at one end.
                const double m = std::max(positive(mult(*e, 1)), positive(mult(*e, level)));
                const double a = std::max(positive(add(*e, 1)), positive(add(*e, level)));
                const double cap = std::max(positive(limit(*e, 1)), positive(limit(*e, level)));
                double v = 0;
                switch (kind) {
                    case SkillEffectData::EFFECT_TYPE_DIRECT_DAMAGE:
                        // An attribute of 1000 with m = 1.5 and a = 200 gives 1700; a critical
                        // factor of 1.2 and a back factor of 1.25 make it 2550 when the others are
                        // 1. The threshold bonus is counted whenever the design has one, as if the
                        // target were always within it.
                        v = (attribute(u, e->attriType) * m + a) * critical * typed *
                            (e->bonusDmgHpThreshold > 0 ? 1 + positive(e->bonusDmgPercent) : 1) * attDef * backFactor_;
                        break;
                    case SkillEffectData::EFFECT_TYPE_PRECENT_DAMAGE:
                        // Bounded by the effect's limit as a share of the unit's own buffed
                        // maximum hit points.
                        v = hpMax * cap;
                        break;
                    case SkillEffectData::EFFECT_TYPE_DIRECT_HEALING:
                        // Heals compete for the same maximum as damage, but take neither the
                        // defence type nor the back factor.
                        v = (attribute(u, e->attriType) * m + a) * (1 + attribute(u, P::PROP_CRITICAL_DAMAGE)) *
                            (1 + attribute(u, P::PROP_HEAL_FACTOR));
                        break;
                    case SkillEffectData::EFFECT_TYPE_PERCENT_HEALING:
                    case SkillEffectData::EFFECT_TYPE_VAMPIRE:
                        v = hpMax * cap;
                        break;
                    default:
                        // Goes on to the next effect, past the floor of 1 below, so effects that
                        // neither hit nor heal leave the bound alone.
                        continue;
                }
                // The rule never records a hit below 1.
                best = std::max(best, std::max(1.0, v));
            }
        }
        // Stays 0 for a unit without a hitting or healing effect.
        u.maxHit = best;
    }
}

// Covers skills and buffs reached through other skills as well as the unit's own; the set is
// filled by seal.
bool HitBounds::casts(const std::string& unitId, const std::string& skillId) const {
    auto it = units_.find(unitId);
    return it != units_.end() && it->second.casts.count(skillId) > 0;
}

// No value means an unknown unit, which differs from a known one whose bound is 0.
std::optional<double> HitBounds::maxHit(const std::string& unitId) const {
    auto it = units_.find(unitId);
    if (it == units_.end()) return std::nullopt;
    return it->second.maxHit;
}

}  // namespace vt::zone
