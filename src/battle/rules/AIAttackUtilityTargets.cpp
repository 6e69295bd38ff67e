// Skill choice, target choice, ranges, threat and move records.
#include "battle/rules/AIAttackUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/flow/msg/ResultInfoMove.h"
#include "battle/rules/IBattleStage.h"
#include "core/base/RandomBox.h"
#include "core/base/Utility.h"
#include "model/tables/HeroData.h"
#include "platform/runtime/IntCut.h"
#include "platform/runtime/Random.h"

namespace vt {

namespace {
// Tag passed to each debug message in this file.
constexpr const char* kClass = "AIAttackUtility";
using Units = AIAttackUtility::Units;
using UnitList = std::vector<std::shared_ptr<BattleUnit>>;

// The list is a function-local static because ownSide and opponents return by reference; a
// temporary here would dangle as soon as they returned.
const UnitList& noUnits() {
    static const UnitList none;
    return none;
}
// The side is relative to the unit: a left-group unit gets allies(), a unit of another group gets
// enemies(). Without a stage the list is empty, so the loops over it simply find nobody.
const UnitList& ownSide(const BattleUnit& u) {
    if (!u.battleStg) return noUnits();
    return u.group == BattleUnit::UNIT_GROUP_LEFT ? u.battleStg->allies() : u.battleStg->enemies();
}
// Mirror of ownSide, with the same empty result when the unit has no stage. Keep the two in step,
// or a unit could target its own side.
const UnitList& opponents(const BattleUnit& u) {
    if (!u.battleStg) return noUnits();
    return u.group == BattleUnit::UNIT_GROUP_LEFT ? u.battleStg->enemies() : u.battleStg->allies();
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: a right edge
// at 100 against a left edge at 100 gives false.
bool overlaps(const MRect& a, const MRect& b) {
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

// A unit without a hero counts as non-combat and would pass as a range unit. The target filters
// run before this test and drop such units first.
bool isCombat(const BattleUnit& u) { return u.unitHero && u.unitHero->isCombatUnit(); }

// Absolute points, not a ratio: a hero at 300 of 1000 has lost 700 and ranks above one at 10 of
// 500, who has lost 490.
double hpLost(const BattleUnit& u) { return u.unitHero ? u.unitHero->hpMax() - u.unitHero->hp : 0; }

// Own-side filter: alive, on stage, no ghost, no allied non-player unit.
bool ownOk(const BattleUnit& u) {
    // The hero test has to stay first, since the other tests read through that pointer.
    return u.unitHero && !u.unitHero->isDead() && u.unitHero->onStage && !u.unitHero->isGhost && !u.unitHero->isAllyNpc();
}

// Entries sorted largest key first; equal keys keep the list's order.
template <class Key>
std::vector<BattleUnit*> sortedDesc(const UnitList& l, Key key) {
    // The raw pointers are borrowed from the shared_ptrs in the list, so the result must not be
    // kept beyond the life of those units.
    std::vector<BattleUnit*> v;
    v.reserve(l.size());
    for (const auto& u : l)
        if (u) v.push_back(u.get());
    // Strict greater-than keeps this a valid ordering, and the stable sort makes target choice
    // repeatable when several units share a key.
    std::stable_sort(v.begin(), v.end(), [&](const BattleUnit* a, const BattleUnit* b) { return key(*a) > key(*b); });
    return v;
}

// Up to n entries passing the test, read from the start or the end.
template <class Test>
Units takeUpTo(const std::vector<BattleUnit*>& v, int32_t n, bool fromEnd, Test ok) {
    Units out;
    // Entries that fail the test do not use up the quota. With n = 2 and A, B, C where B fails,
    // the result is A, C, or C, A when read from the end. An n of 0 or less gives an empty list.
    for (size_t i = 0; i < v.size() && static_cast<int32_t>(out.size()) < n; ++i) {
        // Reading from the end also reverses ties: among equal keys, the unit listed last is taken
        // first.
        BattleUnit* u = fromEnd ? v[v.size() - 1 - i] : v[i];
        if (ok(*u)) out.push_back(u);
    }
    return out;
}

// A distance list read from its start (furthest first) or end (nearest first): at least one entry.
Units takeByDistance(std::vector<std::pair<BattleUnit*, double>> entries, int32_t n, bool nearest) {
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    Units out;
    // The clamp to 1 comes before the cast, because a negative n would turn into a huge size_t.
    // The min keeps an empty list empty, so "at least one" holds only when there are entries.
    const size_t take = std::min(entries.size(), static_cast<size_t>(std::max(n, 1)));
    for (size_t i = 0; i < take; ++i) out.push_back(nearest ? entries[entries.size() - 1 - i].first : entries[i].first);
    return out;
}

// n picks of equal weight among the units (the box's own rules: one draw for one, none for all).
std::optional<Units> randomPick(const Units& from, int32_t n) {
    RandomBox box;
    // The box holds positions in the list rather than pointers; the loop below maps the drawn
    // positions back to units.
    for (size_t i = 0; i < from.size(); ++i) box.insert(amf::Value(static_cast<int32_t>(i)), 1);
    auto picked = box.random(n);
    // The missing result is passed on so that the caller decides: the enemy choice then falls back
    // to its beacon, while the ally choice returns it unchanged.
    if (!picked) return std::nullopt;
    Units out;
    for (const auto& v : *picked) {
        const int32_t i = v.toInt(-1);
        // A position outside the list is dropped rather than read.
        if (i >= 0 && i < static_cast<int32_t>(from.size())) out.push_back(from[static_cast<size_t>(i)]);
    }
    return out;
}
}  // namespace

// --- skill choice

void AIAttackUtility::chooseSkill(BattleUnit& unit) {
    // Candidates are tried in a fixed order: leader skill, manual skills, sp skills, default
    // skill. The first that qualifies ends up in currSkill, and a later group is looked at only
    // while nothing has been picked.
    if (!unit.unitHero) return;
    UnitHero& h = *unit.unitHero;
    IBattleStage* stg = unit.battleStg;
    const bool ally = unit.group == BattleUnit::UNIT_GROUP_LEFT;
    UnitSkillPtr pick;
    // Silence bypasses the whole order below, including the checkUnarmed test, and goes straight
    // to the default skill.
    if (h.checkSilence()) {
        pick = h.defaultSkill();
    } else {
        const UnitSkillPtr& leader = h.leaderSkill();
        auto ld = leader->skillData();
        // The order of the tests matters: ld and stg are proven non-null before the rage
        // comparison reads them. Rage is a pool per side, so the left group is measured against
        // totalRage and the other against enemyTotalRage; having exactly the required amount is
        // enough.
        if (h.onStage && ld && !leader->isCDing() && stg && stg->isTopPriorityForRage(unit) &&
            (ally ? stg->totalRage() : stg->enemyTotalRage()) >= ld->rageConsumed) {
            auto cond = SkillContainer::instance()->readSkillCondition(leader->dataId());
            if (verifySkillCastCondition(unit, cond.get())) {
                // A left-group unit takes its leader skill by itself only in auto fight or as an
                // allied NPC. Otherwise neither the pick nor the rage index changes, and the
                // search goes on to the manual skills.
                if (!ally || stg->bAutoFight() || h.isAllyNpc()) {
                    pick = leader;
                    stg->increaseRageIdx(ally, unit);
                }
            } else {
                // When the cast condition fails, the index still advances although nothing was
                // picked. Unlike the branch above, this also happens for the left group outside
                // auto fight.
                stg->increaseRageIdx(ally, unit);
            }
        }
        if (!pick) {
            // List order is priority: the first skill that is off cooldown and affordable wins,
            // and power equal to the cost is enough.
            for (const auto& s : h.manualSkillList()) {
                auto d = s->skillData();
                if (d && !s->isCDing() && d->powerConsumed <= h.power) {
                    pick = s;
                    break;
                }
            }
        }
        const auto& sp = h.spSkillList();
        if (!pick && !sp.empty()) {
            const size_t n = sp.size();
            // The max stops a negative index from becoming a huge size_t, and the modulo wraps an
            // index past the end: index 7 with 3 skills starts at 1. The non-empty check above
            // keeps n from being 0 here.
            const size_t start = static_cast<size_t>(std::max(h.currAutoSkillIdx, 0)) % n;
            for (size_t i = 0; i < n; ++i) {
                const auto& s = sp[(start + i) % n];
                // Only cooldown makes the search move on. The first skill off cooldown ends it,
                // affordable or not: if that skill needs 3 combo points and the hero has 2, later
                // sp skills are not tried and the default skill is next in line.
                if (s->isCDing()) continue;
                auto d = s->skillData();
                if (d && h.comboPt >= d->comboPtConsumed) pick = s;
                break;
            }
        }
        // An unarmed hero with no other usable skill gets no pick at all.
        if (!pick && !h.checkUnarmed()) pick = h.defaultSkill();
    }
    if (pick) pick->bAutoChose = true;
    // Assigned even when pick is null, so a choice from an earlier call does not linger. Code that
    // reads currSkill afterwards has to expect null.
    h.currSkill = pick;
}

// A null condition means there is nothing to check and passes. Both sides are taken relative to
// the unit, so the same condition works for either group.
bool AIAttackUtility::verifySkillCastCondition(BattleUnit& unit, const SkillCastCondition* c) {
    if (!c) return true;
    if (c->type == SkillCastCondition::TYPE_SINGLE_ALLY_HP_BELOW) {
        // One matching unit is enough, and the caster counts too when it is in the list. The limit
        // is inclusive: with param1 at 0.3, a unit at exactly 0.3 satisfies it.
        for (const auto& u : ownSide(unit))
            if (u && u->unitHero && u->unitHero->onStage && u->unitHero->hpRatio() <= c->param1) return true;
        return false;
    }
    if (c->type == SkillCastCondition::TYPE_ENEMY_AMOUNT_ABOVE) {
        int32_t n = 0;
        for (const auto& u : opponents(unit))
            if (u && u->unitHero && u->unitHero->onStage) ++n;
        // Equality passes: with param1 = 3, three opponents on stage are enough.
        return n >= c->param1;
    }
    // An unknown type fails the check, so in chooseSkill the leader skill is not picked and the
    // rage index moves on.
    Utility::debugStatic(kClass, "无法识别的技能释放条件类型：" + std::to_string(c->type));
    return false;
}

// --- target choice

std::optional<Units> AIAttackUtility::chooseTargetsByEffect(BattleUnit& attacker, const SkillEffectData& eff,
                                                            const Ids& prevTargetIds, BattleUnit* beacon) {
    // Reuses the targets of an earlier effect. Each id is looked up on the stage again, and units
    // that are no longer there or off stage are dropped. Nullopt means that no choice could be
    // made at all, while an empty list means that nobody qualified.
    if (eff.strategy == SkillEffectData::STRATEGY_UNCHANGED) {
        if (!prevTargetIds || !attacker.battleStg) return std::nullopt;
        Units out;
        for (const auto& id : *prevTargetIds) {
            BattleUnit* u = attacker.battleStg->readUnit(id);
            if (u && u->unitHero && u->unitHero->onStage) out.push_back(u);
        }
        return out;
    }
    // The beacon matters only for enemy targets; ally strategies measure from the attacker.
    if (eff.isTargetEnemy()) return chooseEnemyTargets(attacker, eff, beacon);
    return chooseAllyTargets(attacker, eff);
}

std::optional<Units> AIAttackUtility::chooseEnemyTargets(BattleUnit& attacker, const SkillEffectData& eff,
                                                         BattleUnit* beaconIn) {
    // The beacon is the point the damage range is placed around. An effect that refers to the
    // attacker uses the attacker; otherwise the unit passed in is used, and failing that the
    // attacker's current threat target.
    BattleUnit* beacon = eff.damageRef == SkillEffectData::DAMAGE_REFERENCE_TYPE_ATTACKER ? &attacker : beaconIn;
    if (!beacon && attacker.unitHero) beacon = attacker.unitHero->currThreatTarget();
    if (!beacon) return std::nullopt;
    if (!eff.damageRange) {
        Utility::debugStatic(kClass, "没有伤害范围，attacker:" + attacker.tagStr());
        return std::nullopt;
    }
    // Only the horizontal offset and width follow the attacker's scale. With a scale of 1.5, x 20
    // and width 200 become 30 and 300, while y and height stay as configured.
    const MRect range(eff.damageRange->x * attacker.scaleFactor, eff.damageRange->y,
                      eff.damageRange->width * attacker.scaleFactor, eff.damageRange->height);
    const bool laneFree = !attacker.battleStg || attacker.battleStg->canChangeLine();
    // The range is rebuilt for each candidate and turned towards it, so one effect reaches both
    // sides of the beacon. With a beacon at 500 and a range of 0 to 200, a unit at 400 is tested
    // against 300 to 500 and a unit at 600 against 500 to 700.
    auto F = [&](const BattleUnit& u) {
        if (!u.unitHero || !u.unitHero->onStage || u.unitHero->isGhost || u.dieOut()) return false;
        if (!laneFree && u.line != beacon->line) return false;
        return overlaps(calculateRange(*beacon, &u, range, true), u.refRect());
    };
    const UnitList& opp = opponents(attacker);
    const int32_t n = eff.targetAmount;
    Units out;
    switch (eff.strategy) {
        case SkillEffectData::STRATEGY_ENEMY_RANDOM: {
            // A beacon other than the attacker is a guaranteed target. It is kept out of the pool
            // to avoid a duplicate, takes one of the n places and skips the filter: n = 3 gives
            // two random units plus the beacon.
            const bool beaconIsOther = beacon != &attacker;
            Units pool;
            for (const auto& u : opp)
                if (u && F(*u) && !(beaconIsOther && u.get() == beacon)) pool.push_back(u.get());
            auto picked = randomPick(pool, beaconIsOther ? n - 1 : n);
            if (picked) out = std::move(*picked);
            if (beaconIsOther) out.push_back(beacon);
            return out;
        }
        case SkillEffectData::STRATEGY_ENEMY_ALL_COMBAT_UNITS:
        case SkillEffectData::STRATEGY_ENEMY_ALL_RANGE_UNITS:
        case SkillEffectData::STRATEGY_ENEMY_ALL:
            // These three strategies take everyone in range and ignore targetAmount.
            for (const auto& u : opp) {
                if (!u || !F(*u)) continue;
                if (eff.strategy == SkillEffectData::STRATEGY_ENEMY_ALL_COMBAT_UNITS && !isCombat(*u)) continue;
                if (eff.strategy == SkillEffectData::STRATEGY_ENEMY_ALL_RANGE_UNITS && isCombat(*u)) continue;
                out.push_back(u.get());
            }
            return out;
        case SkillEffectData::STRATEGY_ENEMY_HP_LOST_MOST:
        case SkillEffectData::STRATEGY_ENEMY_HP_LOST_LEAST:
            // The whole side is sorted first and filtered while reading, so units out of range are
            // passed over without costing a place.
            return takeUpTo(sortedDesc(opp, hpLost), n, eff.strategy == SkillEffectData::STRATEGY_ENEMY_HP_LOST_LEAST, F);
        case SkillEffectData::STRATEGY_ENEMY_POWER_MOST:
            return takeUpTo(sortedDesc(opp, [](const BattleUnit& u) { return u.unitHero ? u.unitHero->power : 0; }), n,
                            false, F);
        case SkillEffectData::STRATEGY_ENEMY_NEAREST:
        case SkillEffectData::STRATEGY_ENEMY_FURTHEST: {
            // Distance is |dx| + |dy|, not a straight line: 30 across and 40 down counts as 70.
            std::vector<std::pair<BattleUnit*, double>> entries;
            for (const auto& u : opp)
                if (u && u.get() != beacon && F(*u))
                    entries.emplace_back(u.get(), std::abs(beacon->x() - u->x()) + std::abs(beacon->y() - u->y()));
            // Entered last with distance 0, the beacon comes first for the nearest strategy, even
            // against another unit at distance 0, and last for the furthest one. It is not put
            // through the filter.
            if (beacon != &attacker) entries.emplace_back(beacon, 0);
            return takeByDistance(std::move(entries), n, eff.strategy == SkillEffectData::STRATEGY_ENEMY_NEAREST);
        }
        case SkillEffectData::STRATEGY_ENEMY_CURR_THREAT_TARGET: {
            BattleUnit* t = attacker.unitHero ? attacker.unitHero->currThreatTarget() : nullptr;
            // At most one target, and it still has to pass the range and lane test around the
            // beacon, which may be a different unit.
            if (t && F(*t)) out.push_back(t);
            return out;
        }
        default:
            Utility::debugStatic(kClass, "不能识别的攻击策略: " + std::to_string(eff.strategy) + ", 目标敌方");
            return std::nullopt;
    }
}

// There is no range or lane test here: ally strategies consider the whole own side, wherever the
// units stand.
std::optional<Units> AIAttackUtility::chooseAllyTargets(BattleUnit& attacker, const SkillEffectData& eff) {
    const UnitList& own = ownSide(attacker);
    const int32_t n = eff.targetAmount;
    Units out;
    auto G = [](const BattleUnit& u) { return ownOk(u); };
    switch (eff.strategy) {
        case SkillEffectData::STRATEGY_ALLY_RANDOM: {
            Units pool;
            for (const auto& u : own)
                if (u && G(*u)) pool.push_back(u.get());
            return randomPick(pool, n);
        }
        case SkillEffectData::STRATEGY_ALLY_ALL_COMBAT_UNITS:
        case SkillEffectData::STRATEGY_ALLY_ALL_RANGE_UNITS:
        case SkillEffectData::STRATEGY_ALLY_ALL:
        case SkillEffectData::STRATEGY_ALL_CHOSEN_PROFESSION:
            for (const auto& u : own) {
                if (!u || !G(*u)) continue;
                if (eff.strategy == SkillEffectData::STRATEGY_ALLY_ALL_COMBAT_UNITS && !isCombat(*u)) continue;
                if (eff.strategy == SkillEffectData::STRATEGY_ALLY_ALL_RANGE_UNITS && isCombat(*u)) continue;
                // The profession comes from the hero's table row, so a unit without a row cannot
                // match and is skipped.
                if (eff.strategy == SkillEffectData::STRATEGY_ALL_CHOSEN_PROFESSION) {
                    auto d = u->unitHero->heroData();
                    if (!d || d->profession != eff.stgTargetProfession) continue;
                }
                out.push_back(u.get());
            }
            return out;
        // No filter applies, so the attacker is returned whatever its state.
        case SkillEffectData::STRATEGY_ALLY_SELF:
            out.push_back(&attacker);
            return out;
        case SkillEffectData::STRATEGY_ALLY_ALL_BUT_SELF:
            for (const auto& u : own) {
                // This strategy does respect targetAmount: it stops after n units, taken in list
                // order.
                if (static_cast<int32_t>(out.size()) >= n) break;
                if (u && u.get() != &attacker && G(*u)) out.push_back(u.get());
            }
            return out;
        case SkillEffectData::STRATEGY_ALLY_HP_LOST_MOST:
            return takeUpTo(sortedDesc(own, hpLost), n, false, G);
        case SkillEffectData::STRATEGY_ALLY_POWER_MOST:
        case SkillEffectData::STRATEGY_ALLY_POWER_LEAST: {
            auto sorted = sortedDesc(own, [](const BattleUnit& u) { return u.unitHero ? u.unitHero->power : 0; });
            const bool fromEnd = eff.strategy == SkillEffectData::STRATEGY_ALLY_POWER_LEAST;
            // Units already at their maximum power are skipped for both strategies, so the effect
            // goes to those who can still gain from it.
            out = takeUpTo(sorted, n, fromEnd, [](const BattleUnit& u) {
                return ownOk(u) && u.unitHero->power < u.unitHero->readAttribute(UnitHero::PROP_POWER_MAX);
            });
            // If nobody can gain power, one unit is drawn at random from the whole side. Up to ten
            // draws look for one on stage, and the tenth is kept even if it fails, so last is set
            // whenever this block runs.
            if (out.empty() && !sorted.empty()) {
                BattleUnit* last = nullptr;
                for (int32_t tries = 0; tries < 10; ++tries) {
                    last = sorted[static_cast<size_t>(Utility::randomInt(0, static_cast<int32_t>(sorted.size()) - 1))];
                    if (last->unitHero && last->unitHero->onStage) break;
                }
                out.push_back(last);
            }
            return out;
        }
        case SkillEffectData::STRATEGY_ALLY_NEAREST:
        case SkillEffectData::STRATEGY_ALLY_FURTHEST: {
            std::vector<std::pair<BattleUnit*, double>> entries;
            // The attacker is left out; at distance 0 it would otherwise always be the nearest
            // unit.
            for (const auto& u : own)
                if (u && u.get() != &attacker && G(*u))
                    entries.emplace_back(u.get(), std::abs(attacker.x() - u->x()) + std::abs(attacker.y() - u->y()));
            if (entries.empty()) return out;
            return takeByDistance(std::move(entries), n, eff.strategy == SkillEffectData::STRATEGY_ALLY_NEAREST);
        }
        default:
            Utility::debugStatic(kClass, "不能识别的攻击策略: " + std::to_string(eff.strategy) + ", 目标己方");
            return std::nullopt;
    }
}

// Three-way result for descending order: -1 puts a first, 0 is a tie. It must not be passed to
// std::sort as a predicate, because -1 and 1 both convert to true.
int32_t AIAttackUtility::sortHpLostDesc(const BattleUnit& a, const BattleUnit& b) {
    const double x = hpLost(a), y = hpLost(b);
    return x > y ? -1 : (x == y ? 0 : 1);
}

// Same convention as sortHpLostDesc; a unit without a hero counts as power 0.
int32_t AIAttackUtility::sortPowerDesc(const BattleUnit& a, const BattleUnit& b) {
    const int32_t x = a.unitHero ? a.unitHero->power : 0, y = b.unitHero ? b.unitHero->power : 0;
    return x > y ? -1 : (x == y ? 0 : 1);
}

// --- ranges

MRect AIAttackUtility::calculateRange(const BattleUnit& beacon, const BattleUnit* target, const MRect& range,
                                      bool considerTarget) {
    // The range is an offset from the beacon's position, written for a unit facing right. The
    // result is in the same coordinates as refRect, ready for overlaps.
    const double bx = beacon.x(), by = beacon.y();
    double x0 = bx + range.left(), x1 = bx + range.right();
    // A reversed range is logged and then put in order, so the caller still gets a usable
    // rectangle with a non-negative width.
    if (x0 > x1) {
        Utility::debugStatic(kClass, "战斗单元的技能范围有问题，x方向上最小值大于最大值，rangeXMin: " + std::to_string(x0) +
                                         ", rangeXMax: " + std::to_string(x1) + ", " + beacon.tagStr() + ", " +
                                         (target ? target->tagStr() : std::string()));
        std::swap(x0, x1);
    }
    double y0 = by + range.top(), y1 = by + range.bottom();
    if (y0 > y1) {
        Utility::debugStatic(kClass, "战斗单元的技能范围有问题，y方向上最小值大于最大值，rangeYMin: " + std::to_string(y0) +
                                         ", rangeYMax: " + std::to_string(y1));
        std::swap(y0, y1);
    }
    // There are two ways to pick the side: towards the target when considerTarget is set,
    // otherwise along the beacon's facing. With considerTarget and no target, or one at the same
    // x, the range stays on the right.
    const bool mirror = considerTarget ? (target && target->x() < bx) : beacon.direction == BattleUnit::DIRECTION_LEFT;
    if (mirror) {
        // Reflection around the beacon's x swaps the roles of the ends, so the low end comes from
        // the old high one: with bx = 500, the span 520 to 700 becomes 300 to 480. The y span is
        // left alone.
        const double m0 = 2 * bx - x1, m1 = 2 * bx - x0;
        x0 = m0;
        x1 = m1;
    }
    return MRect(x0, y0, x1 - x0, y1 - y0);
}

// Uses the beacon's facing, so a target behind it can be out of range however close it is. Lanes
// are not compared here.
bool AIAttackUtility::inRange3Line(const BattleUnit& beacon, const BattleUnit* target, const MRect& range) {
    if (!target || !target->unitHero || !target->unitHero->onStage) return false;
    return overlaps(calculateRange(beacon, target, range, false), target->refRect());
}

// Movement is needed when the target lies outside the range in front of the attacker, or when a
// flee roll succeeds. Without a target the answer is false.
bool AIAttackUtility::needMove3Line(BattleUnit& attacker, const BattleUnit* target, const MRect& range, bool flee) {
    if (!target) return false;
    if (!overlaps(calculateRange(attacker, target, range, false), target->refRect())) return true;
    // The number is drawn before the conditions are known, even when flee is false. Moving the
    // draw into the test below would shift the random sequence for later draws.
    const double r = runtime::Random::next();
    if (!attacker.unitHero) return false;
    UnitHero& h = *attacker.unitHero;
    auto hd = h.heroData();
    // Only non-combat units that are not linked to their current threat target may flee. A missing
    // table row counts as a chance of 0.
    if (!h.isCombatUnit() && flee && !h.checkLinked(h.currThreatTarget()) && r < (hd ? hd->fleeProb : 0)) {
        Utility::debugStatic(kClass, attacker.tagStr() + "触发了逃跑逻辑，被迫移动！");
        return true;
    }
    return false;
}

// --- threat

double AIAttackUtility::calculateThreat3Line(const BattleUnit* beacon, const BattleUnit* target) {
    // The smallest positive double stands for "no score". It lies just above zero, so a real score
    // can be lower when the distance part turns negative.
    if (!beacon || !target || !beacon->unitHero || !target->unitHero) return std::numeric_limits<double>::denorm_min();
    double s = target->unitHero->threat();
    if (beacon->line == target->line && beacon->line > 0) s += 2000;
    // Given once, either when the beacon is linked to this target or when the target is not linked
    // to its own threat target.
    if (beacon->unitHero->checkLinked(target) || !target->unitHero->checkLinked(target->unitHero->currThreatTarget()))
        s += 75;
    const double dx = beacon->x() - target->x(), dy = beacon->y() - target->y();
    // Distance part: 140 at no distance, 112 at 300, 70 at 750, 0 at 1500, and negative beyond
    // that.
    s += 140 - 140 * std::sqrt(dx * dx + dy * dy) / 1500;
    return s;
}

// Scores the opponents and stores the best one as the hero's threat target, which target choice
// and the flee test read later. If no candidate qualifies, the old target is kept.
void AIAttackUtility::locateTopThreat3Line(BattleUnit& unit) {
    if (!unit.unitHero) return;
    const bool laneFree = !unit.battleStg || unit.battleStg->canChangeLine();
    BattleUnit* best = nullptr;
    double bestScore = std::numeric_limits<double>::denorm_min();
    for (const auto& c : opponents(unit)) {
        if (!c || !c->unitHero) continue;
        const UnitHero& h = *c->unitHero;
        if (h.isDead() || !h.onStage || h.untraceable() || h.isGhost) continue;
        if (!laneFree && c->line != unit.line) continue;
        const double s = calculateThreat3Line(&unit, c.get());
        // The first candidate is accepted whatever its score, which matters when scores are
        // negative. After that only a strictly higher score wins, so ties go to the unit listed
        // first.
        if (!best || s > bestScore) {
            best = c.get();
            bestScore = s;
        }
    }
    if (!best) return;
    BattleUnit* current = unit.unitHero->currThreatTarget();
    if (best == current) return;
    // The current target is scored again with present positions and stays on a tie, so two equal
    // opponents do not make the unit switch back and forth.
    if (current && calculateThreat3Line(&unit, current) >= bestScore) {
        Utility::debugStatic(kClass, unit.tagStr() + "没有切换仇恨目标：" + current->tagStr());
        return;
    }
    unit.unitHero->currThreatTargetId = best->uuid;
}

// --- moves

void AIAttackUtility::sendMoveMsg(BattleUnit& unit, int32_t moveType, int32_t aiState, bool bStand, double destX,
                                  double destY) {
    // Nothing is moved here: the request is packed into a record stamped with the current round
    // and handed to the stage to carry out. Without a stage the call does nothing.
    if (!unit.battleStg) return;
    auto rec = std::make_shared<ResultInfoMove>(unit.battleStg->round(), unit.uuid);
    rec->type = moveType;
    rec->destX = destX;
    rec->destY = destY;
    rec->aiState = aiState;
    rec->bStand = bStand;
    unit.battleStg->interpretFightResultInfo(rec);
}

}  // namespace vt
