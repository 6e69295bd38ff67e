/*
 * Turns battle records into changes on the units and into what the player sees. interpret picks a
 * handler by record type; handlers find units by id through the stage's arena, change their
 * UnitHero and drive actions and AI states through IUnitControl. A skill runs in steps: the
 * pre-cast record leaves a pending skill on the caster, cast records queue delayed effects on the
 * targets, and activated records apply the damage, healing or buffs and clear the queue. Amounts
 * come ready in the records, so nothing is rolled here except the place of a miss mark. Units can
 * vanish while a record is applied, which is why ids are looked up again.
 */
#include "battle/flow/BattleInterpreter.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "battle/flow/BattleArena.h"
#include "battle/flow/BattleStage.h"
#include "battle/flow/IUnitControl.h"
#include "battle/flow/msg/ResultInfoArenaTimestamp.h"
#include "battle/flow/msg/ResultInfoBuffTriggered.h"
#include "battle/flow/msg/ResultInfoKillMonster.h"
#include "battle/flow/msg/ResultInfoMove.h"
#include "battle/flow/msg/ResultInfoNewMonster.h"
#include "battle/flow/msg/ResultInfoReviveAllies.h"
#include "battle/flow/msg/ResultInfoSkillFakeCasted.h"
#include "battle/flow/msg/ResultInfoSkillPreCasted.h"
#include "battle/rules/BattleUnit.h"
#include "battle/rules/DelayedAttSkill.h"
#include "battle/rules/UnitBuffEffect.h"
#include "battle/rules/ai/AIStateController.h"
#include "core/base/Utility.h"
#include "model/hero/Skill.h"
#include "platform/runtime/Random.h"

namespace vt {

namespace {
// These numbers are compared with currAIState and with the aiState carried in move records, so
// they have to stay in step with both.
constexpr int32_t AI_STATE_DISABLED = 2;
constexpr int32_t AI_STATE_ATTACK = 3;
constexpr int32_t AI_STATE_TARGETING = 4;
constexpr int32_t AI_STATE_MANUAL_MOVE = 6;
constexpr int32_t AI_STATE_MOVE_TO_LEADER = 7;

std::string describe(const ResultInfo& r) {
    std::string alias = r.amfAlias();
    return (alias.empty() ? Utility::qualifiedClassName(typeid(r)) : "[" + alias + "]") + " frame " +
           std::to_string(r.initFrame) + (r.unitId ? " unit " + *r.unitId : std::string());
}

// Null when the data is missing or the index is out of range; callers skip the effect's work or
// fall back to defaults.
std::shared_ptr<SkillEffectData> effectAt(const SkillDataPtr& data, int32_t idx) {
    if (!data || !data->effectList || idx < 0 || static_cast<size_t>(idx) >= data->effectList->size()) return nullptr;
    return (*data->effectList)[static_cast<size_t>(idx)];
}

// Gives the astrolabe skill's id only when the action is "00"; otherwise the result is empty.
std::string dummyActionOf(const SkillData& d) {
    return d.resActionId && *d.resActionId == "00" && d.astrolabeSkillId ? *d.astrolabeSkillId : std::string();
}
}  // namespace

// Null for a missing id, stage or arena as well as for an unknown unit, so each handler needs just
// one test before it goes on.
BattleUnit* BattleInterpreter::unit(const std::optional<std::string>& id) const {
    if (!id || !stage_ || !stage_->arena()) return nullptr;
    return stage_->arena()->readUnit(*id);
}

void BattleInterpreter::interpret(const ResultInfoPtr& record) {
    if (!record || !stage_) return;
    const auto& held = *record;
    // Compares the exact type. The pre-cast record is also a cast record, and that one an
    // activated record, so a test that accepts derived types would send them to the wrong handler
    // unless ordered with care.
    const std::type_info& t = typeid(held);
    if (t == typeid(ResultInfoSkillPreCasted)) interpretPreSkill(static_cast<const ResultInfoSkillPreCasted&>(*record));
    else if (t == typeid(ResultInfoSkillCasted)) interpretSkill(static_cast<const ResultInfoSkillCasted&>(*record));
    else if (t == typeid(ResultInfoSkillActivated))
        interpretActivatedSkill(static_cast<const ResultInfoSkillActivated&>(*record));
    else if (t == typeid(ResultInfoSkillFakeCasted))
        interpretSkillFake(static_cast<const ResultInfoSkillFakeCasted&>(*record));
    else if (t == typeid(ResultInfoBuffTriggered))
        interpretBuffTriggered(static_cast<const ResultInfoBuffTriggered&>(*record));
    else if (t == typeid(ResultInfoMove)) interpretMove(static_cast<const ResultInfoMove&>(*record));
    else if (t == typeid(ResultInfoNewMonster)) return;  // the stage placed the unit before making the record
    else if (t == typeid(ResultInfoReviveAllies)) stage_->reviveAlliesAndFight();
    else if (t == typeid(ResultInfoKillMonster)) interpretKillMonster(static_cast<const ResultInfoKillMonster&>(*record));
    else if (t == typeid(ResultInfoArenaTimestamp))
        interpretArenaTimestamp(static_cast<const ResultInfoArenaTimestamp&>(*record));
    else Utility::debug(this, "无法识别的战斗序列信息：" + describe(*record));
}

// --- skills

SkillDataPtr BattleInterpreter::readSkillData(const ResultInfoSkillActivated& r, BattleUnit* caster) const {
    // The caster's own skill comes first; the shared container answers when the caster is gone or
    // does not carry the skill.
    SkillDataPtr data;
    if (caster && caster->unitHero && r.skillDataId)
        if (UnitSkillPtr own = caster->unitHero->readUnitSkill(*r.skillDataId)) data = own->skillData();
    if (!data) data = SkillContainer::instance()->readSkillOrBuffData(r.skillDataId);
    if (!data) Utility::debug(this, "无法获得攻击技能数据：" + r.skillDataId.value_or(""));
    return data;
}

// Starts the skill, lists its delayed effects as pending, applies the parts that take effect at
// once, then turns the caster and plays the action. The caster's state is settled before the
// display part, which needs the skill data.
void BattleInterpreter::interpretPreSkill(const ResultInfoSkillPreCasted& r) {
    BattleUnit* caster = unit(r.unitId);
    if (!caster || !caster->unitHero) return;
    UnitHero& hero = *caster->unitHero;
    IUnitControl& units = IUnitControl::get();
    UnitSkillPtr entry = r.skillDataId ? hero.readUnitSkill(*r.skillDataId) : nullptr;
    // A skill the hero does not own is wrapped in a temporary entry built from the record, so
    // castSkill runs the same way for both.
    if (!entry) {
        auto s = std::make_shared<Skill>();
        s->dataId = r.skillDataId;
        s->level = r.skillLv;
        entry = std::make_shared<UnitSkill>(s, caster->scaleFactor);
    }
    hero.castSkill(entry, r.bTriggered);

    auto pending = std::make_shared<DelayedAttSkill>();
    pending->skillDataId = r.skillDataId.value_or("");
    pending->skillLv = r.skillLv;
    pending->isPetSkill = r.isPetSkill;
    SkillDataPtr data = readSkillData(r, caster);
    // Facing goes to the first enemy target of a delayed effect, then to the first enemy hit at
    // once; a threat target among those shown overrides both below.
    BattleUnit* facing = nullptr;
    std::vector<BattleUnit*> shown;
    // Keeps each unit once, in the order met, even when several effects hit it.
    auto join = [&](BattleUnit* u) {
        if (std::find(shown.begin(), shown.end(), u) == shown.end()) shown.push_back(u);
    };
    if (r.delayedEffects) {
        for (const EffectInfoBasePtr& part : *r.delayedEffects) {
            if (!part) continue;
            auto eff = effectAt(data, part->effIdx);
            auto e = std::make_shared<DelayedAttEffect>(r.initFrame, eff ? eff->frameActive : 0);
            e->effIdx = part->effIdx;
            pending->addEffect(e);
            for (const std::string& id : part->targets()) {
                BattleUnit* u = unit(id);
                if (!u) continue;
                join(u);
                if (!facing && eff && eff->isTargetEnemy()) facing = u;
            }
        }
    }
    // The pending skill is handed over directly because the hero does not hold it yet. Effects
    // cast within this same record are marked on it right away.
    for (BattleUnit* u : processCastedSkill(r, pending.get())) {
        if (!facing) facing = u;
        join(u);
    }
    for (BattleUnit* u : processActivatedEffects(r, pending.get(), true)) {
        if (!facing) facing = u;
        join(u);
    }
    // A triggered skill runs beside the caster's current one, so it must not replace the pending
    // skill or change the facing.
    if (!r.bTriggered) {
        pending->sortEffList();
        // The previous pending skill goes even when this one has no delayed effects; otherwise its
        // unfinished effects would stay with the caster.
        hero.removeDelayedSkill();
        if (r.delayedEffects) hero.delayedAttSkill = pending;
        // If the record has already cast every delayed effect, the new pending skill is dropped
        // again at once.
        checkAndRemoveDelayedAttEffect(*caster);
        if (BattleUnit* threat = hero.currThreatTarget())
            if (std::find(shown.begin(), shown.end(), threat) != shown.end()) facing = threat;
        if (facing) units.turnTo(*caster, facing->x());
    }
    if (!data) return;
    // Only astrolabe and leader skills of the left side get the cut-in. A team fight never freezes
    // for them.
    const bool freezing = (hero.isAstrolabeSkill(entry) || entry == hero.leaderSkill()) &&
                          caster->group == BattleUnit::UNIT_GROUP_LEFT && !stage_->isTeamFight();
    const std::string act = data->resActionId.value_or("");
    if (freezing) {
        stage_->freeze();
        std::vector<std::string> ids;
        for (BattleUnit* u : shown) ids.push_back(u->uuid);
        // Ids are captured instead of pointers, because units may be gone when the cut-in ends.
        // The interpreter itself is captured by pointer and has to outlive it.
        stage_->showLeaderSkillCutIn(*caster, [this, id = caster->uuid, act, ids] { onAniLeaderSkillFinished(id, act, ids); });
    } else {
        units.setDummyActionId(*caster, dummyActionOf(*data));
        units.playAction(*caster, act, shown);
    }
    if (data->characterVoice && !data->characterVoice->empty()) stage_->playSound("fight/" + *data->characterVoice);
}

void BattleInterpreter::onAniLeaderSkillFinished(const std::string& attackerId, const std::string& act,
                                                 const std::vector<std::string>& allTargets) {
    if (!stage_) return;
    // Comes before the caster is looked up, so the stage runs on even if the caster has vanished
    // during the cut-in.
    stage_->defreeze();
    BattleUnit* caster = unit(attackerId);
    if (!caster) return;
    std::vector<BattleUnit*> targets;
    for (const std::string& id : allTargets)
        if (BattleUnit* u = unit(id)) targets.push_back(u);
    IUnitControl::get().playAction(*caster, act, targets);
}

void BattleInterpreter::interpretSkill(const ResultInfoSkillCasted& r) {
    BattleUnit* caster = unit(r.unitId);
    if (!caster || !caster->unitHero) return;
    // Null when no skill is pending; the helpers then apply their effects without marking
    // anything.
    DelayedAttSkill* pending = caster->unitHero->delayedAttSkill.get();
    processCastedSkill(r, pending);
    processActivatedEffects(r, pending, true);
    checkAndRemoveDelayedAttEffect(*caster);
}

// Only the results on the targets are applied, since the caster's side was played at the cast. The
// queued entries are removed last, once their effect has landed.
void BattleInterpreter::interpretActivatedSkill(const ResultInfoSkillActivated& r) {
    processActivatedEffects(r, nullptr, false);
    removeDelayedTargetEffect(r);
}

// A feint: the effect is marked as cast without damage to anyone, so that the pending skill can
// still complete.
void BattleInterpreter::interpretSkillFake(const ResultInfoSkillFakeCasted& r) {
    BattleUnit* u = unit(r.unitId);
    if (!u || !u->unitHero || u->unitHero->isDead()) return;
    IUnitControl::get().beatTheDead(*u, {});
    if (DelayedAttSkill* pending = u->unitHero->delayedAttSkill.get())
        if (auto e = pending->readEffect(r.effIdx)) e->bCasted = true;
    checkAndRemoveDelayedAttEffect(*u);
    Utility::debug(this, u->tagStr() + "解析佯攻消息ResultInfoSkillFakeCasted");
}

// Queues one delayed effect per target and changes no hit points. The returned enemies can contain
// a unit more than once when several effects target it; interpretPreSkill filters that.
std::vector<BattleUnit*> BattleInterpreter::processCastedSkill(const ResultInfoSkillCasted& r, DelayedAttSkill* pending) {
    std::vector<BattleUnit*> enemies;
    BattleUnit* caster = unit(r.unitId);
    if (!r.inactivatedEffectTargets || !caster) return enemies;
    SkillDataPtr data = readSkillData(r, caster);
    if (!data) return enemies;
    IUnitControl& units = IUnitControl::get();
    const std::string act = data->resActionId.value_or("");
    // One map is shared by all effects queued from this record, so a change through one of them
    // would show in the others.
    auto attrs = r.attAttributes ? std::make_shared<AttributeMap>(r.attAttributes->begin(), r.attAttributes->end())
                                 : std::shared_ptr<AttributeMap>();
    for (const auto& [effIdx, ids] : *r.inactivatedEffectTargets) {
        auto eff = effectAt(data, effIdx);
        if (!eff) continue;
        auto markDone = [&, effIdx = effIdx] {  // a copy: clang 14 cannot capture a structured binding
            if (pending)
                if (auto e = pending->readEffect(effIdx)) e->bCasted = true;
        };
        // An effect that found no target still plays on the caster and still counts as cast;
        // without the mark the pending skill would never finish.
        if (!ids || ids->empty()) {
            units.setDummyActionId(*caster, dummyActionOf(*data));
            units.playActiveFrameEffects(*caster, {}, eff->effGroupId, !eff->effMultiple, act);
            markDone();
            continue;
        }
        std::vector<BattleUnit*> targets;
        for (const std::string& id : *ids) {
            BattleUnit* target = unit(id);
            if (!target || !target->unitHero) continue;
            // Holds the attacker's values as they stood in the record rather than a pointer to the
            // caster, so later changes to the caster do not alter them.
            auto d = std::make_shared<DelayedTargetEffect>(r.initFrame, eff->frameDamage);
            d->attUuid = caster->uuid;
            d->attHp = r.attHp;
            d->attTypeId = r.attTypeId.value_or("");
            d->attAttributes = attrs;
            d->attIsTargetEnemy = eff->isTargetEnemy();
            d->attSkillDataId = r.skillDataId.value_or("");
            d->attSkillLevel = r.skillLv;
            d->attIsPetSkill = r.isPetSkill;
            d->attEffIdx = effIdx;
            d->beaconX = r.readCenterX(effIdx);
            d->beaconY = r.readCenterY(effIdx);
            target->unitHero->delayedTargetEffects.push_back(d);
            targets.push_back(target);
            // Targets of friendly effects are queued as well but left out of the result, so they
            // do not attract the caster's facing.
            if (eff->isTargetEnemy()) enemies.push_back(target);
        }
        markDone();
        if (caster->unitHero) caster->unitHero->castSkillEffect(*eff);
        units.setDummyActionId(*caster, dummyActionOf(*data));
        units.playActiveFrameEffects(*caster, targets, eff->effGroupId, !eff->effMultiple, act);
    }
    units.playAttackerShake(*caster);
    return enemies;
}

// Applies the parts in record order and returns the enemy targets. withCasterPart is false for
// effects that land later, when the caster's animation and shake have already been shown.
std::vector<BattleUnit*> BattleInterpreter::processActivatedEffects(const ResultInfoSkillActivated& r,
                                                                   DelayedAttSkill* pending, bool withCasterPart) {
    std::vector<BattleUnit*> enemies;
    if (!r.activatedEffects) return enemies;
    BattleUnit* caster = unit(r.unitId);
    SkillDataPtr data = readSkillData(r, caster);
    if (!data) return enemies;
    IUnitControl& units = IUnitControl::get();
    const std::string act = data->resActionId.value_or("");
    const std::string casterId = r.unitId.value_or("");
    for (const EffectInfoBasePtr& part : *r.activatedEffects) {
        if (!part) continue;
        auto eff = effectAt(data, part->effIdx);
        if (!eff) continue;
        std::vector<BattleUnit*> targets;
        for (const std::string& id : part->targets()) {
            BattleUnit* target = unit(id);
            if (!target) continue;
            // The kind of the part decides the path. If a buff part meets effect data that is not
            // a buff, the cast gives null and calculateBuffEffect ignores it.
            if (auto buffPart = std::dynamic_pointer_cast<EffectInfoBuff>(part)) {
                calculateBuffEffect(*buffPart, std::dynamic_pointer_cast<BuffEffectData>(eff), r.skillLv,
                                    r.skillDataId.value_or(""), casterId, *target, r.isPetSkill);
            } else if (auto skillPart = std::dynamic_pointer_cast<EffectInfoSkill>(part)) {
                calculateSkillEffect(r, caster, *target, *eff, *skillPart);
                // The caster may have died of reflection meanwhile.
                caster = unit(r.unitId);
                if (!eff->isHealing()) hitTarget(caster, *target, *eff, *skillPart, r.initFrame, act);
            }
            if (eff->isTargetEnemy()) enemies.push_back(target);
            targets.push_back(target);
        }
        if (pending)
            if (auto e = pending->readEffect(part->effIdx)) e->bCasted = true;
        // Looked up again for each part. If the caster is gone, only its display is skipped, and
        // later parts still reach their targets.
        caster = unit(r.unitId);
        if (!caster) continue;
        if (withCasterPart) {
            units.setDummyActionId(*caster, dummyActionOf(*data));
            units.playActiveFrameEffects(*caster, targets, eff->effGroupId, !eff->effMultiple, act);
            if (caster->unitHero) caster->unitHero->castSkillEffect(*eff);
        }
        units.beatTheDead(*caster, part->targets());
        // Effects with effMultiple set play their damage frames here; the flag passed to
        // playActiveFrameEffects is the reverse of it.
        if (eff->effMultiple) {
            units.setDummyActionId(*caster, dummyActionOf(*data));
            units.playDmgFrameEffects(*caster, targets, eff->effGroupId, act);
        }
    }
    if (caster && withCasterPart) units.playAttackerShake(*caster);
    return enemies;
}

void BattleInterpreter::calculateSkillEffect(const ResultInfoSkillActivated& r, BattleUnit* caster, BattleUnit& target,
                                             const SkillEffectData& eff, const EffectInfoSkill& part) {
    if (!target.unitHero) return;
    const std::string& id = target.uuid;
    // A dodge ends the whole calculation for this target, reflection included. The miss mark is
    // scattered sideways so that several do not overlap exactly: a random value of 0.75 shifts it
    // by 5.
    if (part.readDodge(id)) {
        const double x = target.x() + (runtime::Random::next() - 0.5) * 20;
        IUnitControl::get().showMiss(target, x, target.y() - 0.6 * target.height());
        return;
    }
    const double amount = part.readDamage(id);
    const bool critical = part.readCritical(id);
    const int32_t supress = part.readSupress(id);
    const double reflect = part.readReflectDmg(id);
    const std::string casterId = r.unitId.value_or("");
    if (eff.isHealing()) {
        target.unitHero->changeHp(amount, true, critical);
        stage_->recordUnitHealing(casterId, amount);
    } else {
        target.unitHero->changeHp(-amount, true, critical, supress);
        // A caster who is gone is passed as null, which still pays the rage for the death but
        // gives no power. The statistics below use the id and count the damage anyway.
        calculateWhenUnitDead(caster ? &casterId : nullptr, target);
        stage_->recordUnitDamage(casterId, amount);
    }
    // Reflected damage makes the target the attacker: it is credited with the amount and, if it
    // survived the hit itself, with the power for killing the caster.
    if (reflect > 0 && caster && caster->unitHero) {
        caster->unitHero->changeHp(-reflect, true, false);
        calculateWhenUnitDead(&target.uuid, *caster);
        stage_->recordUnitDamage(target.uuid, reflect);
    }
}

void BattleInterpreter::calculateWhenUnitDead(const std::string* killerId, BattleUnit& u) {
    // Pays only for a unit that is dead but not yet marked so; once markDeadCalled is set, further
    // hits on the body bring nothing.
    if (!u.unitHero || !u.unitHero->isDead() || u.markDeadCalled) return;
    const HeroDataPtr data = u.unitHero->heroData();
    const int32_t rage = data ? data->deathRage : 0;
    const bool ally = u.group == BattleUnit::UNIT_GROUP_LEFT;
    // The flag names the side that receives the rage, true being the allies. Outside a team fight
    // it goes to the side opposite the dead unit: an enemy worth 20 gives the allies 20. In a team
    // fight the allies gain it only when the killer is one of the player's own heroes.
    if (!stage_->isTeamFight()) {
        stage_->changeRage(rage, !ally);
    } else if (ally) {
        stage_->changeRage(rage, false);
    } else if (killerId && stage_->arena() && stage_->arena()->checkIsSelfHero(*killerId)) {
        stage_->changeRage(rage, true);
    }
    if (!killerId) return;
    BattleUnit* killer = unit(*killerId);
    // Power goes to the killer alone, and only while it lives, so two units that kill each other
    // in one exchange do not both gain.
    if (killer && killer->unitHero && !killer->unitHero->isDead() && data) killer->unitHero->changePower(data->deathPower);
}

void BattleInterpreter::hitTarget(BattleUnit* caster, BattleUnit& target, const SkillEffectData& eff,
                                  const EffectInfoSkill& part, int32_t frame, const std::string& act) {
    if (target.dieOut() || !target.unitHero) return;
    IUnitControl& units = IUnitControl::get();
    const double cx = part.readKnockBackCenterX(target.uuid);
    const double cy = part.readKnockBackCenterY(target.uuid);
    // Pushes away from the caster: caster at 100 and target at 300 give 1, so a kick speed of 5
    // moves the target by +5. Without a caster the push goes against the target's own direction.
    const int32_t dir = caster ? (caster->x() < target.x() ? 1 : -1) : -target.direction;
    auto turn = [&] {
        // A centre of 0 stands for none given, and the target then turns to the caster.
        if (cx != 0) units.turnTo(target, cx);
        else if (caster) units.turnTo(target, caster->x());
    };
    // A dead target only plays the blow; stiffness, shake and hit effect are for the living.
    if (target.unitHero->isDead()) {
        turn();
        units.playActionBeHit(target, false, 0, dir * eff.kickSpeedX, eff.kickSpeedY);
        return;
    }
    units.playTargetShake(target);
    if (!caster || !units.hasTargetEffect(*caster, eff.effGroupId, act)) units.playHitFx(target);
    bool stiffened = false;
    const bool resist = target.unitHero->checkBuffByType(BuffEffectData::BUFF_TYPE_SPECIAL_STIFF_RESIST);
    const std::string action = units.currAction(target);
    if (eff.targetStiffTime > 0 && !resist) {
        target.unitHero->recordHitStiff(frame, eff.targetStiffTime);
        const int32_t state = units.currAIState(target);
        // An ally that is walking or choosing a target keeps going: the stiff time is recorded,
        // but its AI state is not interrupted.
        const bool movingAlly = target.group == BattleUnit::UNIT_GROUP_LEFT &&
                                (state == AI_STATE_MANUAL_MOVE || state == AI_STATE_TARGETING);
        if (action != "29" && action != "11" && !movingAlly) {
            units.changeAIState(target, AI_STATE_DISABLED);
            stiffened = true;
        }
    }
    // Read again because the stiffening above may have just changed the state. A unit caught in
    // its attack can pass the test below for that reason, while one that was not stiffened keeps
    // attacking.
    const int32_t state = units.currAIState(target);
    const bool knockBack = &target != caster && state != AI_STATE_ATTACK && state != AI_STATE_TARGETING &&
                           state != AI_STATE_MANUAL_MOVE && state != AI_STATE_MOVE_TO_LEADER && !resist &&
                           action != "29" && action != "11";
    const int32_t dist = part.readKnockBackDist(target.uuid);
    if (!stiffened && !knockBack) return;
    // Monsters on the right turn at every blow that moves or stiffens them, other units only when
    // the record carries a knock-back distance.
    if ((target.group == BattleUnit::UNIT_GROUP_RIGHT && target.unitHero->isMonster()) || dist != 0) turn();
    // The last two arguments change meaning with the flag: the knock-back centre when a distance
    // is given, the kick speeds when not.
    if (dist != 0) units.playActionBeHit(target, true, dist, cx, cy);
    else units.playActionBeHit(target, false, 0, dir * eff.kickSpeedX, eff.kickSpeedY);
}

void BattleInterpreter::checkAndRemoveDelayedAttEffect(BattleUnit& u) {
    if (!u.unitHero || !u.unitHero->delayedAttSkill) return;
    const auto& list = u.unitHero->delayedAttSkill->effList;
    // An empty list does not count as finished, so a skill without listed effects stays until the
    // next cast replaces it.
    if (list && !list->empty() && u.unitHero->delayedAttSkill->allCasted()) u.unitHero->removeDelayedSkill();
}

void BattleInterpreter::removeDelayedTargetEffect(const ResultInfoSkillActivated& r) {
    if (!r.activatedEffects) return;
    for (const EffectInfoBasePtr& part : *r.activatedEffects) {
        // A negative id means the part did not come from a queued effect, so there is nothing to
        // remove.
        if (!part || part->delayedEffId < 0) continue;
        for (const std::string& id : part->targets())
            if (BattleUnit* u = unit(id))
                if (u->unitHero) u->unitHero->removeDelayedTargetEff(part->delayedEffId);
    }
}

// --- buffs

std::shared_ptr<UnitBuffEffect> BattleInterpreter::makeBuff(const EffectInfoBuff& part,
                                                            const std::shared_ptr<BuffEffectData>& data,
                                                            int32_t skillLv, const std::string& skillId,
                                                            const std::string& casterId, BattleUnit& target,
                                                            bool isPetSkill) {
    // Only builds the buff. It is not on the target until addBuff, which lets the callers still
    // refuse it.
    auto b = std::make_shared<UnitBuffEffect>(part.addTime, part.buffId, &target);
    b->skLevel = skillLv;
    b->skillDataId = skillId;
    b->attUnitId = casterId;
    b->buffEffectData = data;
    b->attIsPetSkill = isPetSkill;
    // Comes last, after the level and the effect data have been filled in.
    b->initActivateTimes();
    return b;
}

void BattleInterpreter::triggerBuff(const EffectInfoBuff& part, BattleUnit& target) {
    UnitBuffEffectPtr b = target.unitHero ? target.unitHero->readBuff(part.buffId) : nullptr;
    if (!b) return;
    ++b->activateTimes;
    // The pet effect shows on the one who cast the buff, not on its carrier, and is left out if
    // that unit is gone.
    if (b->attIsPetSkill)
        if (BattleUnit* caster = unit(b->attUnitId)) IUnitControl::get().playPetEffect(*caster);
}

void BattleInterpreter::calculateBuffEffect(const EffectInfoBuff& part, const std::shared_ptr<BuffEffectData>& data,
                                            int32_t skillLv, const std::string& skillId, const std::string& casterId,
                                            BattleUnit& target, bool isPetSkill) {
    if (!data || !target.unitHero) return;
    if (part.phase < 1 || part.phase > 3) return;
    UnitBuffEffectPtr buff;
    // Only the added phase creates a buff. The other two need one already carried, so a record for
    // a buff that was refused earlier ends here without effect.
    if (part.phase == EffectInfoBuff::BUFF_PHASE_ADDED) {
        buff = makeBuff(part, data, skillLv, skillId, casterId, target, isPetSkill);
    } else {
        buff = target.unitHero->readBuff(part.buffId);
        if (!buff) return;
    }
    if (data->typeChangeProp()) calculatePropBuffEffect(part, data, target, buff);
    else if (data->typeHotDot()) calculateHotDotBuffEffect(part, data, casterId, target, buff);
    else if (data->typeSpecial()) calculateSpecialBuffEffect(part, data, target, buff);
    else Utility::debug(this, "解析buff消息出错，无法识别的buff类型：" + std::to_string(data->buffType));
}

void BattleInterpreter::calculatePropBuffEffect(const EffectInfoBuff& part, const std::shared_ptr<BuffEffectData>& data,
                                                BattleUnit& target, const UnitBuffEffectPtr& buff) {
    UnitHero& h = *target.unitHero;
    if (part.phase == EffectInfoBuff::BUFF_PHASE_ADDED) {
        target.addBuff(buff);
        // A buff with no activation yet is attached without touching the attribute; its value
        // arrives with a later trigger record.
        if (buff->activateTimes == 0) return;
    } else if (part.phase == EffectInfoBuff::BUFF_PHASE_TRIGGER) {
        triggerBuff(part, target);
    } else {
        // Removal passes false here, where the other kinds pass true: the buff is still disposed,
        // but by the last line of this method, after the attribute has been written.
        target.removeBuff(buff->uuid(), false);
    }
    // The new total of the attribute, not a difference, and this holds on removal too, where the
    // record brings the value to return to.
    const double v = part.propValue;
    switch (data->buffType) {
        case BuffEffectData::BUFF_TYPE_PROP_HP_MAX: {
            const double old = h.hpMax();
            h.changeHpMax(v - old);
            // A raised maximum also fills the gained part: from 1000 to 1200 adds 200 hit points.
            // A lowered one passes 0, so the drop itself is not charged as damage. The power and
            // combo cases follow the same pattern.
            h.changeHp(v > old ? v - old : 0);
            break;
        }
        case BuffEffectData::BUFF_TYPE_PROP_POWER_MAX: {
            const double old = h.readAttribute(UnitHero::PROP_POWER_MAX);
            h.writeAttribute(UnitHero::PROP_POWER_MAX, v);
            h.changePower(v > old ? static_cast<int32_t>(v - old) : 0);
            break;
        }
        case BuffEffectData::BUFF_TYPE_PROP_COMBO_PT_MAX: {
            // The old maximum is cut to a whole number before comparing: from 3.7 to 5 adds 2
            // points, not 1.
            const double old = std::trunc(h.readAttribute(UnitHero::PROP_COMBO_PT_MAX));
            h.writeAttribute(UnitHero::PROP_COMBO_PT_MAX, v);
            h.changeComboPt(v > old ? static_cast<int32_t>(v - old) : 0);
            break;
        }
        // For the remaining kinds the buff type is itself the attribute's key, so the two number
        // ranges must stay aligned.
        default: h.writeAttribute(data->buffType, v);
    }
    if (part.phase == EffectInfoBuff::BUFF_PHASE_REMOVED) buff->dispose();
}

void BattleInterpreter::calculateHotDotBuffEffect(const EffectInfoBuff& part,
                                                  const std::shared_ptr<BuffEffectData>& data,
                                                  const std::string& casterId, BattleUnit& target,
                                                  const UnitBuffEffectPtr& buff) {
    UnitHero& h = *target.unitHero;
    bool acts = false;
    if (part.phase == EffectInfoBuff::BUFF_PHASE_ADDED) {
        if (part.attAttributes)
            buff->attAttributes = std::make_shared<AttributeMap>(part.attAttributes->begin(), part.attAttributes->end());
        target.addBuff(buff);
        // A buff that starts with an activation takes its first tick in the same record that adds
        // it.
        acts = buff->activateTimes > 0;
    } else if (part.phase == EffectInfoBuff::BUFF_PHASE_TRIGGER) {
        triggerBuff(part, target);
        acts = true;
    } else {
        // Removal brings no tick, so acts stays false and the method ends below.
        target.removeBuff(buff->uuid(), true);
    }
    if (!acts) return;
    const double v = part.propValue;
    // Points for power, combo, rage and threat are whole, with the fraction dropped toward zero:
    // 12.7 counts as 12. Hit points use the full value.
    const int32_t whole = static_cast<int32_t>(std::trunc(v));
    switch (data->buffType) {
        case BuffEffectData::BUFF_TYPE_HOT:
            h.changeHp(v, true, false);
            stage_->recordUnitHealing(casterId, v);
            break;
        case BuffEffectData::BUFF_TYPE_DOT:
            h.changeHp(-v, true, false);
            calculateWhenUnitDead(&casterId, target);
            stage_->recordUnitDamage(casterId, v);
            break;
        case BuffEffectData::BUFF_TYPE_POWER_HOT: h.changePower(whole); break;
        case BuffEffectData::BUFF_TYPE_POWER_DOT: h.changePower(-whole); break;
        case BuffEffectData::BUFF_TYPE_COMBO_HOT: h.changeComboPt(whole); break;
        case BuffEffectData::BUFF_TYPE_COMBO_DOT: h.changeComboPt(-whole); break;
        case BuffEffectData::BUFF_TYPE_RAGE_HOT:
        case BuffEffectData::BUFF_TYPE_RAGE_DOT: {
            const bool ally = target.group == BattleUnit::UNIT_GROUP_LEFT;
            // In a team fight a team member's rage buff leaves the allies' common rage alone.
            if (stage_->isTeamFight() && ally && h.isTeamMember()) break;
            stage_->changeRage(data->buffType == BuffEffectData::BUFF_TYPE_RAGE_HOT ? whole : -whole, ally);
            break;
        }
        case BuffEffectData::BUFF_TYPE_THREAT_HOT: h.changeThreat(whole); break;
        case BuffEffectData::BUFF_TYPE_THREAT_DOT: h.changeThreat(-whole); break;
        default: Utility::debug(this, "无法识别的 hot、dot，buffType：" + std::to_string(data->buffType));
    }
}

void BattleInterpreter::calculateSpecialBuffEffect(const EffectInfoBuff& part,
                                                   const std::shared_ptr<BuffEffectData>& data, BattleUnit& target,
                                                   const UnitBuffEffectPtr& buff) {
    UnitHero& h = *target.unitHero;
    IUnitControl& units = IUnitControl::get();
    if (part.phase == EffectInfoBuff::BUFF_PHASE_TRIGGER) {
        triggerBuff(part, target);
        return;
    }
    if (part.phase == EffectInfoBuff::BUFF_PHASE_REMOVED) {
        target.removeBuff(buff->uuid(), true);
        // Reflection is the one special buff that wrote an attribute when added, so it alone has
        // to write one back when removed.
        if (data->buffType == BuffEffectData::BUFF_TYPE_SPECIAL_REFLECTION)
            h.writeAttribute(UnitHero::PROP_REFLECT_DAMAGE, part.propValue);
        return;
    }
    buff->propValue = part.propValue;
    // Read before the new buff is attached, so the test sees only what the target carried
    // beforehand.
    const bool solid = h.checkBuffByType(BuffEffectData::BUFF_TYPE_SPECIAL_SOLID);
    switch (data->buffType) {
        case BuffEffectData::BUFF_TYPE_SPECIAL_STUNNING:
            if (solid) {
                Utility::debug(this, target.tagStr() + "身上有稳固buff，因此没有中眩晕");
                // Leaves before addBuff, so a refused stun is never carried and its later removal
                // record finds nothing to undo.
                return;
            }
            units.changeAIState(target, AI_STATE_DISABLED);
            target.addBuff(buff);
            // A target that is being struck away finishes that action first; the stun still holds
            // through the AI state and the buff.
            if (!units.isCurrActionStrikingOut(target)) units.playAction(target, "03", {});
            return;
        case BuffEffectData::BUFF_TYPE_SPECIAL_SILIENCE:
        case BuffEffectData::BUFF_TYPE_SPECIAL_UNARMED: {
            const bool silence = data->buffType == BuffEffectData::BUFF_TYPE_SPECIAL_SILIENCE;
            if (solid) {
                Utility::debug(this, target.tagStr() + (silence ? "身上有稳固buff，因此没有中沉默" : "身上有稳固buff，因此没有中缴械"));
                return;
            }
            // Silence breaks off a skill that is not the normal attack, and disarming breaks off
            // only the normal one. A silenced unit in a normal attack therefore carries on.
            if (units.currAIState(target) == AI_STATE_ATTACK && h.isCurrSkillNormal() != silence) {
                units.changeAIState(target, AI_STATE_DISABLED);
                h.clearAttackCDAndStiff();
            }
            target.addBuff(buff);
            return;
        }
        case BuffEffectData::BUFF_TYPE_SPECIAL_SOLID:
            Utility::debug(this, target.tagStr() + "中了霸体buff，清除可能存在的眩晕、沉默、缴械、放逐");
            // Cleared before the new buff is attached. The numbers are buff types and must follow
            // the BuffEffectData constants.
            for (int32_t t : {301, 302, 303, 304}) h.removeBuffByType(t);
            target.addBuff(buff);
            return;
        case BuffEffectData::BUFF_TYPE_SPECIAL_REFLECTION:
            h.writeAttribute(UnitHero::PROP_REFLECT_DAMAGE, part.propValue);
            target.addBuff(buff);
            return;
        default: target.addBuff(buff);
    }
}

void BattleInterpreter::interpretBuffTriggered(const ResultInfoBuffTriggered& r) {
    BattleUnit* u = unit(r.unitId);
    if (!u || !u->unitHero || !r.buffList) return;
    for (const auto& part : *r.buffList) {
        if (!part) continue;
        // The skill's data, level and id are read from the carried buff below; a buff being added
        // has none to read yet, so it has to come with a skill record.
        if (part->phase == EffectInfoBuff::BUFF_PHASE_ADDED) {
            Utility::debug(this, "挂buff的消息不应该用 ResultInfoBuffTriggered，处理被跳过");
            continue;
        }
        UnitBuffEffectPtr carried = u->unitHero->readBuff(part->buffId);
        if (!carried) {
            Utility::debug(this, "处理被跳过，" + u->tagStr() + "身上找不到buff效果，skillDataId:" +
                                     r.skillDataId.value_or("") + ", buffEffectIdx:" + std::to_string(part->effIdx));
            continue;
        }
        // Copies: removing the buff releases what it holds while the effect is still being applied.
        const std::shared_ptr<BuffEffectData> data = carried->buffEffectData;
        const std::string skillId = carried->skillDataId;
        calculateBuffEffect(*part, data, carried->skLevel, skillId, r.attUnitId.value_or(""), *u,
                            carried->attIsPetSkill);
    }
}

// --- moves, kills, clock

void BattleInterpreter::interpretMove(const ResultInfoMove& r) {
    BattleUnit* u = unit(r.unitId);
    if (!u) return;
    IUnitControl& units = IUnitControl::get();
    switch (r.type) {
        case ResultInfoMove::TYPE_START_MOVING:
            // Only these three states issue walks. A start from any other state is logged and the
            // unit stays where it is. Without an AI controller the unit still walks, but nobody is
            // told of its arrival.
            if (r.aiState == AI_STATE_TARGETING || r.aiState == AI_STATE_MANUAL_MOVE || r.aiState == AI_STATE_MOVE_TO_LEADER) {
                // The issuing state hears the arrival and each step; it lives as long as the unit (and its walk).
                BaseState* state = u->aiControl ? u->aiControl->getState(r.aiState) : nullptr;
                units.moveTo(*u, r.destX, r.destY, state ? IUnitControl::Arrival([state] { state->onMoveStopped(); }) : nullptr,
                             state ? IUnitControl::Arrival([state] { state->onMoving(); }) : nullptr);
            } else
                Utility::debug(this, u->tagStr() + "，从未知ai状态发送的移动开始消息！aiState = " + std::to_string(r.aiState));
            break;
        case ResultInfoMove::TYPE_STOP_MOVING: units.stopMoving(*u, r.bStand); break;
        case ResultInfoMove::TYPE_MOVE_TO_NEW_DESTINATION: units.moveToNewDestination(*u, r.destX, r.destY); break;
        default: Utility::debug(this, "无法识别的移动类型：" + std::to_string(r.type));
    }
}

void BattleInterpreter::interpretKillMonster(const ResultInfoKillMonster& r) {
    // Ends in the arena's killUnit, which takes the hit points but leaves the unit in its lists.
    if (stage_->arena() && r.unitId) stage_->arena()->killUnit(*r.unitId);
}

// The interface clock and the stage timer are switched together so they do not drift apart; the
// first is skipped when there is no controller. The end record changes neither.
void BattleInterpreter::interpretArenaTimestamp(const ResultInfoArenaTimestamp& r) {
    IFightController* c = stage_->controller();
    switch (r.type) {
        case ResultInfoArenaTimestamp::TYPE_ARENA_START:
            if (c) c->uiTimerResume();
            stage_->stopTimer(false);
            break;
        case ResultInfoArenaTimestamp::TYPE_ARENA_STOP:
            if (c) c->uiTimerPause();
            stage_->stopTimer(true);
            break;
        case ResultInfoArenaTimestamp::TYPE_ARENA_END: break;
        default: Utility::debug(this, "无法识别的ResultInfoArenaTimestamp类型：" + std::to_string(r.type));
    }
}

}  // namespace vt
