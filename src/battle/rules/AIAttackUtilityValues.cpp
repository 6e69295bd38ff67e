// Damage, healing and buff values.
#include "battle/rules/AIAttackUtility.h"

#include <cmath>

#include "battle/rules/IBattleStage.h"
#include "core/base/Utility.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Random.h"

namespace vt {

namespace {
using P = UnitHero;
// Tag passed to each debug message in this file.
constexpr const char* kClass = "AIAttackUtility";
// The double result of 1 - 0.99, the divisor of a buff stack whose multipliers reach -0.99.
constexpr double kFloorFactor = 0.010000000000000009;

// These three factors are linear in the skill level: A = 0.1 and B = 1 give 1.5 at level 5.
double mult(const SkillEffectData& e, int32_t l) { return e.multiFactorA * l + e.multiFactorB; }
double add(const SkillEffectData& e, int32_t l) { return e.addFactorA * l + e.addFactorB; }
// A share of the attacker's maximum HP; the callers multiply it by attHpMax to get the cap.
double limit(const SkillEffectData& e, int32_t l) { return e.multiLimitFactorA * l + e.multiLimitFactorB; }

// Reads the target's live attributes, in contrast to the attacker's, which arrive as a map. A unit
// without a hero reads as 0.
double T(const BattleUnit& u, int32_t k) { return u.unitHero ? u.unitHero->readAttribute(k) : 0; }

// A chance drawn only when positive.
bool drawPositive(double chance) { return chance > 0 && runtime::Random::next() < chance; }

std::string defTypeOf(const BattleUnit& u) {
    auto d = u.unitHero ? u.unitHero->heroData() : nullptr;
    return d && d->defType ? *d->defType : std::string();
}

// Dodge test of both damage rules; true when the target dodged (and it is recorded).
bool dodged(const BattleUnit& target, const AttributeMap* att, EffectInfoSkill& part) {
    // The hit chance is hit rate minus dodge rate: 0.95 against 0.15 gives 0.8. At 0 or below the
    // attack is dodged without a random draw.
    if (drawPositive(AIAttackUtility::readAttribute(att, P::PROP_HIT_RATE) - T(target, P::PROP_DODGE_RATE))) return false;
    part.recordDodge(target.uuid, true);
    return true;
}

// Bonus and reduction are added before multiplying: +0.3 against 0.1 gives 1.2. The result is not
// clamped, so a large reduction can make it negative; both damage rules raise the final value to 1
// afterwards. Other damage types are left unscaled.
double typeModifier(const BattleUnit& target, const AttributeMap* att, int32_t damageType) {
    if (damageType == SkillEffectData::DAMAGE_TYPE_PHYSICAL)
        return 1 + AIAttackUtility::readAttribute(att, P::PROP_DAMAGE_INCREASED_PHYSICAL) -
               T(target, P::PROP_DAMAGE_DECREASED_PHYSICAL);
    if (damageType == SkillEffectData::DAMAGE_TYPE_MAGICAL)
        return 1 + AIAttackUtility::readAttribute(att, P::PROP_DAMAGE_INCREASED_MAGICAL) -
               T(target, P::PROP_DAMAGE_DECREASED_MAGICAL);
    return 1;
}

// Stores a landed hit together with what follows from it. The value passed in must be final, since
// the reflected share is taken from it: 200 damage with 0.15 reflection records 30.
void recordHit(const BattleUnit& target, double d, const SkillEffectData& eff, EffectInfoSkill& part, double bx,
               double by) {
    part.recordDamage(target.uuid, d);
    const double reflect = T(target, P::PROP_REFLECT_DAMAGE);
    if (reflect > 0) part.recordReflectDmg(target.uuid, d * reflect);
    // Knock-back needs a positive stiff time and a non-empty box. A drawn distance of 0 means no
    // knock-back and leaves no record. The beacon's position is stored along with the distance.
    if (eff.targetStiffTime > 0 && eff.knockBackStrategy && eff.knockBackStrategy->size() >= 1) {
        auto picked = eff.knockBackStrategy->random(1);
        const int32_t dist = picked && !picked->empty() ? picked->front().toInt(0) : 0;
        if (dist != 0) part.recordKnockBack(target.uuid, dist, bx, by);
    }
}
}  // namespace

// A missing table and a missing key both read as 0, so formulas can use an attribute the attacker
// does not have without a check of their own.
double AIAttackUtility::readAttribute(const AttributeMap* table, int32_t key) {
    if (!table) return 0;
    auto it = table->find(key);
    return it == table->end() ? 0 : it->second;
}

void AIAttackUtility::calculateSkillEffect(BattleUnit& target, int32_t livingCount, const std::string& attackerId,
                                           const AttributeMap* att, double attHpMax, const std::string& attTypeId,
                                           bool fromBehind, const SkillData* skill, int32_t level,
                                           const SkillEffectData& eff, EffectInfoSkill& part,
                                           const EffectInfoBase* prevPart, double beaconX, double beaconY) {
    // Picks the rule for the effect type. The rules write their outcome into part and leave the
    // target's HP untouched.
    switch (eff.effectType) {
        case SkillEffectData::EFFECT_TYPE_DIRECT_DAMAGE:
            calculateDirectDamage(target, livingCount, attackerId, att, attTypeId, fromBehind, skill, level, eff, &part,
                                  false, beaconX, beaconY);
            return;
        case SkillEffectData::EFFECT_TYPE_PRECENT_DAMAGE:
            calculatePercentDamage(target, att, attHpMax, level, eff, part, beaconX, beaconY);
            return;
        case SkillEffectData::EFFECT_TYPE_DIRECT_HEALING:
            calculateDirectHealing(target, att, skill, level, eff, &part);
            return;
        case SkillEffectData::EFFECT_TYPE_PERCENT_HEALING:
            calculatePercentHealing(target, attHpMax, level, eff, part);
            return;
        case SkillEffectData::EFFECT_TYPE_VAMPIRE: {
            // Life steal needs the preceding effect to be a skill effect. The cast gives null both
            // for a missing part and for one of another kind, and then nothing is recorded.
            auto prev = dynamic_cast<const EffectInfoSkill*>(prevPart);
            if (!prev) {
                Utility::debugStatic(kClass, "触发了吸血，但是吸血依赖的上一个技能效果消息是null，target: " + target.tagStr() +
                                                 ", skillData: " + (skill ? skill->id : std::string()));
                return;
            }
            double sum = 0;
            if (prev->damages)
                for (const auto& [id, v] : *prev->damages) sum += v;
            // Works on the damage summed over all targets of the previous part. Hits of 100 and
            // 150 with factor 0.2 and addend 10 give 60; with attHpMax 1000 and a limit of 0.05
            // this is capped at 50.
            double v = sum * mult(eff, level) + add(eff, level);
            const double cap = attHpMax * limit(eff, level);
            if (v > cap) v = cap;
            part.recordDamage(target.uuid, v);
            return;
        }
        default:
            Utility::debugStatic(kClass, "无法识别的技能效果类型: " + std::to_string(eff.effectType) +
                                             "，effIdx: " + std::to_string(part.effIdx));
    }
}

double AIAttackUtility::calculateDirectDamage(BattleUnit& target, int32_t livingCount, const std::string& attackerId,
                                              const AttributeMap* att, const std::string& attTypeId, bool fromBehind,
                                              const SkillData* /*skill*/, int32_t level, const SkillEffectData& eff,
                                              EffectInfoSkill* part, bool buffMode, double beaconX, double beaconY) {
    // Only a direct skill hit can be dodged. Buff mode skips the roll, so a dodge is the one case
    // that returns 0; otherwise the result is at least 1.
    if (!buffMode && part && dodged(target, att, *part)) return 0;
    double d = readAttribute(att, eff.attriType) * mult(eff, level) + add(eff, level);
    // Armour is subtracted before any multiplier, so criticals and bonuses scale what is left: 650
    // minus 100 armour at 0.5 leaves 600. Chaos damage ignores armour.
    if (eff.damageType != SkillEffectData::DAMAGE_TYPE_CHAOS) d -= T(target, P::PROP_ARMOR) * eff.armorParam;
    double m = 1;
    if (drawPositive(readAttribute(att, P::PROP_CRITICAL_RATE) - T(target, P::PROP_ANTI_CRITICAL_RATE))) {
        m = 1 + readAttribute(att, P::PROP_CRITICAL_DAMAGE) - T(target, P::PROP_ANTI_CRITICAL_DAMAGE);
        // A critical hit multiplies by at least 1.2: 1 + 0.5 - 0.4 would be 1.1 and is raised.
        // Buff mode can roll a critical too, but only the returned value shows it.
        if (m < 1.2) m = 1.2;
        if (!buffMode && part) part->recordCritical(target.uuid, true);
    }
    d *= m;
    d *= typeModifier(target, att, eff.damageType);
    // Bonus against weakened targets; the HP ratio must be strictly below the threshold.
    if (eff.bonusDmgHpThreshold > 0 && target.unitHero && target.unitHero->hpRatio() < eff.bonusDmgHpThreshold)
        d *= 1 + eff.bonusDmgPercent;
    // Up to 10 living targets each take full damage. Beyond that the damage thins out: with 20
    // targets each takes half.
    if (livingCount > 10) d = d * 10 / livingCount;
    if (!buffMode) {
        // Looks up how the attack type fares against the defence type. Above 1 is recorded as 1,
        // below 1 as -1, and exactly 1 leaves no mark.
        const double s = HeroContainer::instance()->readAttDefParam(attTypeId, defTypeOf(target));
        d *= s;
        if (part && s > 1) part->recordSupress(target.uuid, 1);
        if (part && s < 1) part->recordSupress(target.uuid, -1);
        if (fromBehind) {
            // The attacker is looked up by id because it may be gone when the damage lands. Its
            // back-attack factor counts only while it is alive and on stage; the target's
            // back-defence factor applies either way.
            BattleUnit* attacker = target.battleStg ? target.battleStg->readUnit(attackerId) : nullptr;
            if (attacker && attacker->unitHero && !attacker->unitHero->isDead() && attacker->unitHero->onStage)
                d *= attacker->unitHero->readBackAttParam();
            if (target.unitHero) d *= target.unitHero->readBackDefParam();
        }
    }
    // Armour or reductions can push the value to zero or below, so the floor comes after all
    // multipliers.
    if (d < 1) d = 1;
    if (!buffMode && part) recordHit(target, d, eff, *part, beaconX, beaconY);
    return d;
}

void AIAttackUtility::calculatePercentDamage(BattleUnit& target, const AttributeMap* att, double attHpMax,
                                             int32_t level, const SkillEffectData& eff, EffectInfoSkill& part,
                                             double beaconX, double beaconY) {
    if (dodged(target, att, part)) return;
    // Based on current HP, not maximum, so repeated hits shrink as the target weakens. There is no
    // critical roll in this rule.
    double d = (target.unitHero ? target.unitHero->hp : 0) * mult(eff, level);
    d -= T(target, P::PROP_ARMOR) * eff.armorParam;
    d *= typeModifier(target, att, eff.damageType);
    // The cap is applied after armour and type modifiers, and the floor of 1 after the cap, so a
    // hit counts for 1 even when the cap is lower.
    const double cap = attHpMax * limit(eff, level);
    if (d > cap) d = cap;
    if (d < 1) d = 1;
    recordHit(target, d, eff, part, beaconX, beaconY);
}

double AIAttackUtility::calculateDirectHealing(BattleUnit& target, const AttributeMap* att, const SkillData* /*skill*/,
                                               int32_t level, const SkillEffectData& eff, EffectInfoSkill* part,
                                               bool buffMode) {
    // The amount depends only on the caster's attributes and the level; the target supplies just
    // the id for the records.
    double h = readAttribute(att, eff.attriType) * mult(eff, level) + add(eff, level);
    // Healing has its own critical chance: a base of 0.1 plus half the critical rate, so a rate of
    // 0.4 gives 0.3. The target's anti-critical values play no part, and a number is drawn on each
    // call.
    if (runtime::Random::next() < 0.1 + 0.5 * readAttribute(att, P::PROP_CRITICAL_RATE)) {
        h *= 1 + readAttribute(att, P::PROP_CRITICAL_DAMAGE);
        if (!buffMode && part) part->recordCritical(target.uuid, true);
    }
    h *= 1 + readAttribute(att, P::PROP_HEAL_FACTOR);
    if (!buffMode && part) part->recordDamage(target.uuid, h);
    return h;
}

void AIAttackUtility::calculatePercentHealing(BattleUnit& target, double attHpMax, int32_t level,
                                              const SkillEffectData& eff, EffectInfoSkill& part) {
    // A share of the target's maximum HP, capped by the caster's: 5000 at 0.1 is 500, but a caster
    // with 3000 HP and a limit of 0.1 holds it to 300. There is no random part.
    double h = (target.unitHero ? target.unitHero->hpMax() : 0) * mult(eff, level);
    const double cap = attHpMax * limit(eff, level);
    if (h > cap) h = cap;
    part.recordDamage(target.uuid, h);
}

// Fills the record for a newly applied buff: a fresh id, the start time and a value whose meaning
// depends on the buff family. The buff is not attached to the target here.
void AIAttackUtility::addBuffEffect(BattleUnit& target, const AttributeMap* att, const SkillData* skill,
                                    int32_t level, const BuffEffectData& buff, EffectInfoBuff& part) {
    part.buffId = UnitBuffEffect::nextUuid();
    part.addTime = runtime::Clock::processMs();
    const std::string skillId = skill ? skill->id : std::string();
    if (buff.typeChangeProp()) {
        // For property buffs the value is the attribute's new total, not the change.
        part.propValue = calculatePropBuffValue(target, level, skillId, buff, false);
    } else if (buff.typeHotDot()) {
        if ((buff.buffType == BuffEffectData::BUFF_TYPE_HOT || buff.buffType == BuffEffectData::BUFF_TYPE_DOT)) {
            // Plain HOT and DOT buffs carry a copy of the attacker's attributes, so later changes
            // to the map passed in do not reach the record. The copy is empty when no map is
            // given.
            part.attAttributes.emplace();
            if (att) *part.attAttributes = *att;
        }
        part.propValue = calculateHotDotBuffValue(target, att, skill, level, buff);
    } else if (buff.typeSpecial()) {
        switch (buff.buffType) {
            case BuffEffectData::BUFF_TYPE_SPECIAL_SHIELD:
                // The multiplier here starts from 1, unlike mult(): attribute 300 at level 2 with
                // A = 0.1 and B = 0.3 gives 300 * 1.5 = 450 before the flat part.
                part.propValue = readAttribute(att, buff.attriType) * (1 + level * buff.multiFactorA + buff.multiFactorB) +
                                 level * buff.addFactorA + buff.addFactorB;
                break;
            case BuffEffectData::BUFF_TYPE_SPECIAL_REFLECTION:
                part.propValue = calculatePropBuffValue(target, level, skillId, buff, false);
                break;
            case BuffEffectData::BUFF_TYPE_SPECIAL_BACK_ATTACK:
            case BuffEffectData::BUFF_TYPE_SPECIAL_BACK_DEFENSE:
                // A plain level-based number; no attribute of either side enters it.
                part.propValue = level * buff.addFactorA + buff.addFactorB;
                break;
            default:
                part.propValue = 0;
        }
    } else {
        // propValue is not assigned in this branch, though the id and time above have already been
        // set.
        Utility::debugStatic(kClass, "无法识别的buff类型" + std::to_string(buff.buffType) + "，挂buff失败！");
    }
}

// Gives the full attribute value after one buff is added or removed. The current value already
// contains the active buffs, so they are first worked out to get the base. Example: a value of 130
// with M = 0.2 and D = 10 has base 100; adding 0.3 and 5 gives 100 * 1.5 + 15 = 165.
double AIAttackUtility::calculatePropBuffValue(BattleUnit& target, int32_t level, const std::string& skillId,
                                               const BuffEffectData& buff, bool remove) {
    if (!target.unitHero) return 0;
    const UnitHero& h = *target.unitHero;
    double M = 0, D = 0;
    for (const auto& b : h.buffList) {
        if (b->buffType() != buff.buffType || !b->buffEffectData) continue;
        // Each active buff of the same type adds its factors once per activation: 0.1 with three
        // activations counts as 0.3.
        M += mult(*b->buffEffectData, level) * b->activateTimes;
        D += add(*b->buffEffectData, level) * b->activateTimes;
    }
    // The buff type doubles as the attribute key; reflection is the exception and has to be
    // mapped.
    const int32_t key = buff.buffType == BuffEffectData::BUFF_TYPE_SPECIAL_REFLECTION ? P::PROP_REFLECT_DAMAGE : buff.buffType;
    // Near M = -1 the divisor would reach zero or change sign, so from -0.99 down the fixed factor
    // replaces 1 + M. The last line of this method must use the same threshold and factor, or
    // undoing and reapplying would not cancel out.
    const double base = M > -0.99 ? (h.readAttribute(key) - D) / (1 + M) : (h.readAttribute(key) - D) / kFloorFactor;
    if (!remove) {
        auto o = h.readBuffByDataId(skillId, buff.buffType);
        if (o && o->buffEffectData && !o->buffEffectData->canOverwrite) {
            M -= mult(*o->buffEffectData, level);
            D -= add(*o->buffEffectData, level);
        }
        M += mult(buff, level);
        D += add(buff, level);
    } else {
        // removeExpiredBuff calls this while the expired buff is still in buffList, so the loop
        // above has counted it and its factors are taken off here.
        M -= mult(buff, level);
        D -= add(buff, level);
    }
    return (M > -0.99 ? base * (1 + M) : base * kFloorFactor) + D;
}

double AIAttackUtility::calculateHotDotBuffValue(BattleUnit& target, const AttributeMap* att, const SkillData* skill,
                                                 int32_t level, const BuffEffectData& buff) {
    // Number of ticks over which the total is spread: a time of 10 with an interval of 3 gives 1 +
    // 3 = 4. An interval of 0 counts as one tick and avoids a division by zero.
    const double ticks =
        buff.activeInterval == 0 ? 1 : 1 + std::trunc(buff.activeTime / buff.activeInterval);
    switch (buff.buffType) {
        case BuffEffectData::BUFF_TYPE_HOT:
            // The heal is worked out once, critical roll included, and split evenly: 400 over 4
            // ticks is 100 each. The null part and buff mode keep it from being recorded as a hit.
            return calculateDirectHealing(target, att, skill, level, buff, nullptr, true) / ticks;
        case BuffEffectData::BUFF_TYPE_DOT:
            // A living count of 1 switches off the crowd reduction, and buff mode skips dodge,
            // type match-up and back attack. The minimum of 1 applies to the total, so a single
            // tick can be smaller: 1 over 4 ticks is 0.25.
            return calculateDirectDamage(target, 1, std::string(), att, std::string(), false, skill, level, buff,
                                         nullptr, true, 0, 0) /
                   ticks;
        case BuffEffectData::BUFF_TYPE_POWER_HOT:
        case BuffEffectData::BUFF_TYPE_POWER_DOT:
        case BuffEffectData::BUFF_TYPE_COMBO_HOT:
        case BuffEffectData::BUFF_TYPE_COMBO_DOT:
        case BuffEffectData::BUFF_TYPE_RAGE_HOT:
        case BuffEffectData::BUFF_TYPE_RAGE_DOT:
        case BuffEffectData::BUFF_TYPE_THREAT_HOT:
        case BuffEffectData::BUFF_TYPE_THREAT_DOT:
            // These amounts are already per tick: a flat level-based number, not divided by ticks
            // and independent of attributes.
            return add(buff, level);
        default:
            Utility::debugStatic(kClass, "buff类型不是hot、dot，无法计算效果数值，buffType：" + std::to_string(buff.buffType));
            return 0;
    }
}

// Collects the expired buffs of a unit into a single record. It only reports them; buffList itself
// is not changed here.
std::shared_ptr<ResultInfoBuffTriggered> AIAttackUtility::removeExpiredBuff(BattleUnit& unit) {
    if (!unit.unitHero) return nullptr;
    std::shared_ptr<ResultInfoBuffTriggered> rec;
    for (const auto& b : unit.unitHero->buffList) {
        if (!b->expired()) continue;
        auto part = std::make_shared<EffectInfoBuff>();
        part->buffId = b->uuid();
        part->phase = EffectInfoBuff::BUFF_PHASE_REMOVED;
        const auto& d = b->buffEffectData;
        // Only buffs that altered an attribute need a new value, since the attribute has to be set
        // back. The other kinds are reported by id and phase alone.
        if (d && (d->typeChangeProp() || d->buffType == BuffEffectData::BUFF_TYPE_SPECIAL_REFLECTION))
            part->propValue = calculatePropBuffValue(unit, b->skLevel, b->skillDataId, *d, true);
        // The record is created at the first expired buff and carries that buff's skill id; later
        // ones only add their parts. Without a stage the round is given as 0.
        if (!rec) {
            rec = std::make_shared<ResultInfoBuffTriggered>(unit.battleStg ? unit.battleStg->round() : 0, unit.uuid);
            rec->skillDataId = b->skillDataId;
        }
        rec->addBuff(part);
    }
    // Null means that nothing had expired, so callers must check before using the result.
    return rec;
}

}  // namespace vt
