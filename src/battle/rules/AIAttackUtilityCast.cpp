// Skill casting into fight records: pre-cast, cast of pending effects, activation of effects that reach their
// target later, added skills, and buff triggers (which may start added skills).
#include "battle/rules/AIAttackUtility.h"

#include "battle/flow/msg/ResultInfoSkillActivated.h"
#include "battle/flow/msg/ResultInfoSkillCasted.h"
#include "battle/rules/IBattleStage.h"
#include "core/base/Utility.h"
#include "model/tables/HeroData.h"
#include "platform/runtime/Random.h"

namespace vt {

namespace {
constexpr const char* kClass = "AIAttackUtility";

int32_t roundOf(const BattleUnit& u) { return u.battleStg ? u.battleStg->round() : 0; }

std::string attTypeOf(const BattleUnit& u) {
    auto d = u.unitHero ? u.unitHero->heroData() : nullptr;
    return d && d->attType ? *d->attType : std::string();
}

// Callers pass an index stored with a waiting effect, so both ends are checked: with 3 effects, 2
// is valid, while 3 and -1 give null. The pointer is borrowed, so the caller must keep the skill
// data alive.
const SkillEffectData* effectAt(const SkillData* d, int32_t idx) {
    if (!d || !d->effectList || idx < 0 || idx >= static_cast<int32_t>(d->effectList->size())) return nullptr;
    return (*d->effectList)[static_cast<size_t>(idx)].get();
}

std::shared_ptr<ResultInfoSkillPreCasted> newPreCast(const BattleUnit& caster, const UnitSkill& skill) {
    auto r = std::make_shared<ResultInfoSkillPreCasted>(roundOf(caster), caster.uuid);
    r->skillDataId = skill.dataId();
    r->skillLv = skill.level();
    r->isPetSkill = skill.isPetSkill;
    return r;
}

// How deep added skills are nested at the moment; the battle runs on one thread.
int32_t addedSkillDepth = 0;
}  // namespace

void AIAttackUtility::concatVector(Records& list, const Records& appendix) {
    list.insert(list.end(), appendix.begin(), appendix.end());
}

// Walks the effects in table order down one of three paths: frameActive above 0 leaves the effect
// for castSkill, frameDamage above 0 fixes its targets now and its outcome later, and otherwise it
// is worked out at once. prevIds and prevEnemy carry targets and side from one effect to the next.
// The record is made at the first effect that needs it.
AIAttackUtility::Records AIAttackUtility::preCastSkill(BattleUnit& caster, const UnitSkillPtr& skill,
                                                       const Ids& prevTargetIds, bool prevIsTargetEnemy,
                                                       BattleUnit* beacon) {
    Records out;
    if (!caster.unitHero || !skill) return out;
    UnitHero& h = *caster.unitHero;
    Records astrolabe;
    bool hasAstrolabe = false;
    // Compares pointers, so only the leader skill object itself can roll for an astrolabe skill;
    // the fresh UnitSkill built in processTriggeredSkill does not.
    if (skill == h.leaderSkill()) {
        // Drawn before the list is checked, so a leader skill uses one draw even when the list is
        // empty. With a chance of 0.3, a draw of 0.29 passes and 0.3 does not; missing hero data
        // counts as 0.
        const double r = runtime::Random::next();
        auto hd = h.heroData();
        if (r < (hd ? hd->astrolabeSkillPer : 0) && !h.astrolabeSkillList().empty()) {
            astrolabe = preCastSkill(caster, h.getAstrolabeSkill(true));
            hasAstrolabe = true;
        }
    }
    auto d = skill->skillData();
    std::shared_ptr<ResultInfoSkillPreCasted> rec;
    Records triggered;
    if (d && d->effectList) {
        Ids prevIds = prevTargetIds;
        bool prevEnemy = prevIsTargetEnemy;
        EffectInfoBasePtr prevPart;
        const int32_t level = skill->level();
        const double bx = beacon ? beacon->x() : 0;
        const double by = beacon ? beacon->y() : 0;
        for (size_t i = 0; i < d->effectList->size(); ++i) {
            const SkillEffectData* eff = (*d->effectList)[i].get();
            const auto idx = static_cast<int32_t>(i);
            // A skipped effect leaves prevIds and prevEnemy alone. At skill level 4 an lvLimit of
            // 5 is skipped; at level 5 it runs.
            if (!eff || eff->lvLimit > level) continue;
            if (eff->frameActive > 0) {
                // A beacon comes with an added skill, where an effect that waits for a cast frame
                // is logged and dropped.
                if (beacon) {
                    Utility::debugStatic(kClass, "非法！触发技能的生效帧>0, skillDataId: " + d->id + ", effIdx: " + std::to_string(idx));
                    continue;
                }
                auto part = std::make_shared<EffectInfoBase>();
                part->effIdx = idx;
                if (eff->strategy == SkillEffectData::STRATEGY_UNCHANGED) {
                    part->isTargetEnemy = prevEnemy;
                    part->targetIDs = prevIds;
                } else {
                    part->isTargetEnemy = eff->isTargetEnemy();
                }
                // With no inherited targets, one is chosen now and just its uuid is kept;
                // castSkill chooses again when the effect falls due. If none is found, the effect
                // is still recorded.
                if (!part->targetIDs || part->targetIDs->empty()) {
                    auto t = chooseTargetsByEffect(caster, *eff, prevIds, nullptr);
                    if (t && !t->empty()) part->addTargetUuid(t->front()->uuid);
                }
                if (!rec) rec = newPreCast(caster, *skill);
                rec->addDelayedEffect(part);
                prevEnemy = part->isTargetEnemy;
                prevIds = part->targetIDs;
                continue;
            }
            auto targets = chooseTargetsByEffect(caster, *eff, prevIds, beacon);
            const bool found = targets && !targets->empty();
            // The next effect must not inherit ids from an older one, so the chain is cut here.
            // The effect itself goes on and is recorded without targets.
            if (!found) {
                prevIds.reset();
                if (eff->strategy != SkillEffectData::STRATEGY_UNCHANGED) prevEnemy = eff->isTargetEnemy();
            }
            // The targets are settled now but the outcome is not: activateEffect works it out once
            // the effect falls due, from the caster's values recorded here.
            if (eff->frameDamage > 0) {
                if (!rec) rec = newPreCast(caster, *skill);
                recordDelayedTargetEffect(caster, idx, targets ? &*targets : nullptr, *rec, beacon);
                if (eff->strategy != SkillEffectData::STRATEGY_UNCHANGED) prevEnemy = eff->isTargetEnemy();
                if (found) {
                    std::vector<std::string> ids;
                    for (auto* u : *targets) ids.push_back(u->uuid);
                    prevIds = std::move(ids);
                }
            } else {
                auto part = activateSpecificEffect(caster.uuid, &h.attributes, h.hpMax(), attTypeOf(caster),
                                                   targets ? *targets : Units{}, d.get(), level, *eff, idx, prevEnemy,
                                                   prevPart.get(), triggered, bx, by);
                if (!rec) rec = newPreCast(caster, *skill);
                rec->addActivatedEffect(part);
                prevPart = part;
                prevEnemy = part->isTargetEnemy;
                prevIds = part->targetIDs;
            }
        }
    }
    concatVector(out, astrolabe);
    if (rec) {
        if (hasAstrolabe) rec->hasAstrolabeSkill = true;
        out.push_back(rec);
    }
    concatVector(out, triggered);
    return out;
}

// Handles the effects of a pending skill that fall due in this round, all in one record. Null
// means there is no pending skill; an empty list means there is one but nothing came up.
std::optional<AIAttackUtility::Records> AIAttackUtility::castSkill(BattleUnit& caster) {
    if (!caster.unitHero || !caster.unitHero->delayedAttSkill) return std::nullopt;
    UnitHero& h = *caster.unitHero;
    auto pending = h.delayedAttSkill;  // the interpreter may replace it while the records are applied later
    auto d = SkillContainer::instance()->readSkillOrBuffData(pending->skillDataId);
    EffectInfoBasePtr prevPart;
    bool prevEnemy = false;
    std::shared_ptr<DelayedAttEffect> prevPending;
    Records triggered;
    std::shared_ptr<ResultInfoSkillCasted> rec;
    const int32_t frame = roundOf(caster);
    auto newRecord = [&] {
        rec = std::make_shared<ResultInfoSkillCasted>(frame, caster.uuid);
        rec->skillDataId = pending->skillDataId;
        rec->skillLv = pending->skillLv;
        rec->isPetSkill = pending->isPetSkill;
    };
    if (pending->effList) {
        for (const auto& e : *pending->effList) {
            // An effect cast earlier adds nothing to the records but still passes its targets to
            // the next one. bCasted is only read here, not set.
            if (e->bCasted) {
                prevPending = e;
                continue;
            }
            const SkillEffectData* eff = effectAt(d.get(), e->effIdx);
            if (!eff || eff->lvLimit > pending->skillLv || !e->checkTimeOut(frame)) continue;
            auto targets = chooseTargetsByEffect(caster, *eff, prevPending ? prevPending->effTargetIDs() : std::nullopt);
            if (targets) {
                // Kept on the pending effect so that later effects can follow these targets, even
                // in a later call. shared_from_this needs each unit to be owned by a shared_ptr.
                e->effTargets.emplace();
                for (auto* u : *targets)
                    e->effTargets->push_back(std::static_pointer_cast<BattleUnit>(u->shared_from_this()));
            } else {
                e->effTargets.reset();
            }
            prevPending = e;
            if (eff->frameDamage > 0) {
                if (!rec) newRecord();
                recordDelayedTargetEffect(caster, e->effIdx, targets ? &*targets : nullptr, *rec, nullptr);
            } else {
                auto part = activateSpecificEffect(caster.uuid, &h.attributes, h.hpMax(), attTypeOf(caster),
                                                   targets ? *targets : Units{}, d.get(), pending->skillLv, *eff,
                                                   e->effIdx, prevEnemy, prevPart.get(), triggered, 0, 0);
                if (!rec) newRecord();
                rec->addActivatedEffect(part);
                prevPart = part;
                prevEnemy = part->isTargetEnemy;
            }
        }
    }
    Records out;
    if (rec) out.push_back(rec);
    concatVector(out, triggered);
    return out;
}

// Each due effect gets its own record in the attacker's name, followed by the skills it added.
// Null means nothing is waiting; an empty list means nothing was due.
std::optional<AIAttackUtility::Records> AIAttackUtility::activateEffect(BattleUnit& target) {
    if (!target.unitHero || target.unitHero->delayedTargetEffects.empty()) return std::nullopt;
    Records out;
    const int32_t frame = roundOf(target);
    const auto waiting = target.unitHero->delayedTargetEffects;
    for (const auto& e : waiting) {
        if (e->bStopped || !e->checkTimeOut(frame)) continue;
        auto d = SkillContainer::instance()->readSkillOrBuffData(e->attSkillDataId);
        const SkillEffectData* eff = effectAt(d.get(), e->attEffIdx);
        if (!eff) continue;
        Records triggered;
        // The attacker's attributes, HP and type come from the waiting effect, not from the
        // attacker, who may have changed or left since. No earlier part is passed, as each waiting
        // effect stands alone.
        auto part = activateSpecificEffect(e->attUuid, e->attAttributes.get(), e->attHp, e->attTypeId, {&target},
                                           d.get(), e->attSkillLevel, *eff, e->attEffIdx, e->attIsTargetEnemy, nullptr,
                                           triggered, e->beaconX, e->beaconY);
        part->delayedEffId = e->uuid();
        auto rec = std::make_shared<ResultInfoSkillActivated>(frame, e->attUuid);
        rec->skillDataId = e->attSkillDataId;
        rec->skillLv = e->attSkillLevel;
        rec->isPetSkill = e->attIsPetSkill;
        rec->addActivatedEffect(part);
        out.push_back(rec);
        concatVector(out, triggered);
    }
    return out;
}

// Works out one effect on its targets in a single part, whose class follows the effect's real
// type. The part is never null, so callers use it unchecked. Records of added skills go to
// triggered, so the caller can place them after its own record.
EffectInfoBasePtr AIAttackUtility::activateSpecificEffect(const std::string& attackerId, const AttributeMap* att,
                                                          double attHpMax, const std::string& attTypeId,
                                                          const Units& targets, const SkillData* skill, int32_t level,
                                                          const SkillEffectData& eff, int32_t effIdx,
                                                          bool prevIsTargetEnemy, const EffectInfoBase* prevPart,
                                                          Records& triggered, double beaconX, double beaconY) {
    const auto* buff = dynamic_cast<const BuffEffectData*>(&eff);
    std::shared_ptr<EffectInfoBuff> buffPart;
    std::shared_ptr<EffectInfoSkill> skillPart;
    EffectInfoBasePtr part;
    if (buff) part = buffPart = std::make_shared<EffectInfoBuff>();
    else part = skillPart = std::make_shared<EffectInfoSkill>();
    part->effIdx = effIdx;
    part->isTargetEnemy = eff.strategy != SkillEffectData::STRATEGY_UNCHANGED ? eff.isTargetEnemy() : prevIsTargetEnemy;
    // Counted before the main loop because each target's calculation gets the same number: with 3
    // targets, 1 of them dead, it is 2.
    int32_t living = 0;
    for (auto* t : targets)
        if (t && t->unitHero && !t->unitHero->isDead()) ++living;
    BattleUnit* attacker = nullptr;
    bool lookedUp = false;
    for (auto* t : targets) {
        if (!t) continue;
        if (!t->unitHero) {
            Utility::debugStatic(kClass, "C类消息，跳过死亡目标：" + t->uuid);
            continue;
        }
        // Listed before the buff roll, which each target takes for itself, so a target whose roll
        // fails is still in targetIDs.
        part->addTargetUuid(t->uuid);
        // Looked up once, through the stage of the first usable target. If attacker stays null, no
        // hit counts as from behind and no skill is added.
        if (!lookedUp) {
            attacker = t->battleStg ? t->battleStg->readUnit(attackerId) : nullptr;
            lookedUp = true;
        }
        if (buff) {
            if (runtime::Random::next() < buff->prob) addBuffEffect(*t, att, skill, level, *buff, *buffPart);
        } else {
            // Positive when the target faces away from the attacker: target at 300 with direction
            // 1 and attacker at 200 gives 100, from behind; direction -1 gives -100, and equal x
            // gives 0, so neither counts.
            const bool fromBehind = attacker && attacker->unitHero && !attacker->unitHero->isDead() &&
                                    attacker->unitHero->onStage && (t->x() - attacker->x()) * t->direction > 0;
            calculateSkillEffect(*t, living, attackerId, att, attHpMax, attTypeId, fromBehind, skill, level, eff,
                                 *skillPart, prevPart, beaconX, beaconY);
        }
    }
    // Buffs of these two kinds start their added skill in triggerBuffEffect, when they trigger, so
    // it must not start when they are put on.
    const bool startsOnTrigger = buff && (buff->activateType == BuffEffectData::ACTIVATE_TYPE_HP_BELOW ||
                                          buff->activateType == BuffEffectData::ACTIVATE_TYPE_INJURED);
    if (eff.addSkillId && !eff.addSkillId->empty() && !startsOnTrigger) {
        // One roll for the whole effect, not one per target. The draw comes before the attacker
        // check and is used up even without an attacker; swapping them would shift later draws.
        if (runtime::Random::next() < eff.probAddSkill && attacker)
            processTriggeredSkill(*attacker, *eff.addSkillId, level, targets, part->isTargetEnemy, triggered);
    }
    return part;
}

// Notes the caster's values as they are at launch. Null targets become an empty id list, so the
// effect index still appears in the record; a centre is added only with a beacon.
void AIAttackUtility::recordDelayedTargetEffect(BattleUnit& caster, int32_t effIdx, const Units* targets,
                                                ResultInfoSkillCasted& record, BattleUnit* beacon) {
    if (!caster.unitHero) return;
    record.attHp = caster.unitHero->hpMax();
    record.attTypeId = attTypeOf(caster);
    record.recordAttributes(caster.unitHero->attributes);
    if (targets) record.addInactivatedEffect(effIdx, *targets);
    else record.addInactivatedTargetIds(effIdx, {});
    if (beacon) record.addInactivatedCenter(effIdx, beacon->x(), beacon->y());
}

// Runs an added skill as a pre-cast by the same attacker, starting from the earlier targets, with
// the first as beacon. preCastSkill can lead back here through activateSpecificEffect, so the
// depth is counted.
void AIAttackUtility::processTriggeredSkill(BattleUnit& attacker, const std::string& skillId, int32_t level,
                                            const Units& prevTargets, bool prevIsTargetEnemy, Records& triggered) {
    // With a limit of 16, sixteen nested skills run and a seventeenth is refused.
    if (addedSkillDepth >= MAX_ADDED_SKILL_DEPTH) {
        Utility::debugStatic(kClass, "processTriggeredSkill(), 追加技能嵌套超过" + std::to_string(MAX_ADDED_SKILL_DEPTH) +
                                         "层，不再追加：" + skillId);
        return;
    }
    auto d = SkillContainer::instance()->readSkillOrBuffData(skillId);
    if (!d) {
        Utility::debugStatic(kClass, "processTriggeredSkill(), 无法获得技能数据：" + skillId);
        return;
    }
    std::vector<std::string> ids;
    for (auto* u : prevTargets)
        if (u) ids.push_back(u->uuid);
    BattleUnit* beacon = prevTargets.empty() ? nullptr : prevTargets.front();
    auto s = std::make_shared<Skill>();
    s->dataId = skillId;  // no unique id: it would take a draw from the battle's source
    s->level = level;
    auto unitSkill = std::make_shared<UnitSkill>(s, attacker.scaleFactor);
    ++addedSkillDepth;
    Records recs;
    try {
        recs = preCastSkill(attacker, unitSkill, std::move(ids), prevIsTargetEnemy, beacon);
    } catch (...) {
        // The counter outlives this call, so it must drop on an exception too; otherwise each
        // failure would lower the depth left for good.
        --addedSkillDepth;
        throw;
    }
    --addedSkillDepth;
    for (const auto& r : recs)
        if (auto p = std::dynamic_pointer_cast<ResultInfoSkillPreCasted>(r)) p->bTriggered = true;
    concatVector(triggered, recs);
}

// Makes one record for each buff that can trigger now, directly followed by the records of any
// skill it adds. Null means that no buff triggered.
std::optional<AIAttackUtility::Records> AIAttackUtility::triggerBuffEffect(BattleUnit& unit) {
    if (!unit.unitHero) return std::nullopt;
    auto& list = unit.unitHero->buffList;
    std::optional<Records> out;
    // The list does not change while the records are made (they are applied afterwards).
    for (size_t i = 0; i < list.size(); ++i) {
        const UnitBuffEffectPtr b = list[i];
        const int32_t t = b->activateType();
        if (t != BuffEffectData::ACTIVATE_TYPE_PERIODICALLY && t != BuffEffectData::ACTIVATE_TYPE_HP_BELOW &&
            t != BuffEffectData::ACTIVATE_TYPE_INJURED)
            continue;
        if (!b->canTrigger()) continue;
        const auto d = b->buffEffectData;
        // Stays 0 for a buff of neither kind below; its trigger is still recorded and may still
        // add a skill.
        double value = 0;
        if (d && d->typeChangeProp()) {
            value = calculatePropBuffValue(unit, b->skLevel, b->skillDataId, *d, false);
        } else if (d && d->typeHotDot()) {
            auto skillRecord = SkillContainer::instance()->readBuffData(b->skillDataId);
            value = calculateHotDotBuffValue(unit, b->attAttributes.get(), skillRecord.get(), b->skLevel, *d);
        }
        auto rec = std::make_shared<ResultInfoBuffTriggered>(roundOf(unit), unit.uuid);
        rec->skillDataId = b->skillDataId;
        rec->attUnitId = b->attUnitId;
        auto part = std::make_shared<EffectInfoBuff>();
        part->buffId = b->uuid();
        part->phase = EffectInfoBuff::BUFF_PHASE_TRIGGER;
        part->propValue = value;
        rec->addBuff(part);
        if (!out) out.emplace();
        out->push_back(rec);
        // The draw is taken only when the buff names a skill, and before the attacker is looked
        // up. The bearer counts as an enemy target when its group differs from the attacker's:
        // groups 1 and 2 give true, 1 and 1 false.
        if (d && d->addSkillId && !d->addSkillId->empty() && runtime::Random::next() < d->probAddSkill) {
            BattleUnit* attacker = unit.battleStg ? unit.battleStg->readUnit(b->attUnitId) : nullptr;
            if (attacker)
                processTriggeredSkill(*attacker, *d->addSkillId, b->skLevel, {&unit}, attacker->group != unit.group, *out);
        }
    }
    return out;
}

}  // namespace vt
