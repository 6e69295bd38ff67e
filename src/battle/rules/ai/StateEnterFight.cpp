/*
 * Casts a unit's opening skills once and then passes control on to targeting. Later entries are
 * told apart by firstTime and cast nothing. For a right-side monster the switch comes from a timer
 * callback, which has to look up the controller and stage again because the battle may have ended
 * in between.
 */
#include "battle/rules/ai/StateEnterFight.h"

#include "battle/rules/AIAttackUtility.h"
#include "battle/rules/BattleUnit.h"
#include "battle/rules/IBattleStage.h"
#include "battle/rules/ai/AIStateController.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"

namespace vt {

namespace {
// Missing skill data counts as a no, so an id the container cannot resolve is skipped.
bool notAlwaysActive(const SkillDataPtr& d) { return d && !d->alwaysActive; }
}  // namespace

void StateEnterFight::enter() {
    BaseState::enter();
    BattleUnit* u = unit();
    IBattleStage* stg = battleStg();
    // Leaving here keeps firstTime set, so the next entry with a hero still does the opening
    // casts.
    if (!u || !u->unitHero) return;
    UnitHero& h = *u->unitHero;
    if (!firstTime) {
        const int32_t slot = h.tcSlotsIdx();
        const bool phantom = slot == UnitHero::PHANTOM_UNIT_BATTLE_INDEX || slot == UnitHero::PHANTOM_ENEMY_UNIT_BATTLE_INDEX;
        control()->changeState(phantom ? AI_STATE_IDLE : AI_STATE_TARGETING);
        return;
    }
    if (stg) {
        const auto ids = u->group == BattleUnit::UNIT_GROUP_LEFT ? stg->readAllyInstSkillIds() : stg->readEnemyInstSkillIds();
        for (const auto& id : ids) {
            if (!notAlwaysActive(SkillContainer::instance()->readSkillOrBuffData(id))) continue;
            // Stage skills come as bare ids, so each gets a temporary skill object before it can
            // be pre-cast like the hero's own.
            auto s = std::make_shared<Skill>();
            s->dataId = id;
            auto us = std::make_shared<UnitSkill>(s, u->scaleFactor);
            stg->interpretFightResultInfos(AIAttackUtility::preCastSkill(*u, us));
        }
        for (const auto& s : h.passiveSkillList())
            if (notAlwaysActive(s->skillData())) stg->interpretFightResultInfos(AIAttackUtility::preCastSkill(*u, s));
        if (h.roziviPetSkill && notAlwaysActive(h.roziviPetSkill->skillData()))
            stg->interpretFightResultInfos(AIAttackUtility::preCastSkill(*u, h.roziviPetSkill));
    }
    if (u->group == BattleUnit::UNIT_GROUP_RIGHT && h.isMonster()) {
        firstTargeting_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &StateEnterFight::onFirstTargeting),
                                                                          DELAY_ENTER_FIGHT, true);
    } else {
        control()->changeState(AI_STATE_TARGETING);
    }
    firstTime = false;
}

void StateEnterFight::onFirstTargeting(const amf::Value&) {
    IBattleStage* stg = battleStg();
    if (!control() || !stg) {
        Utility::debug(this, "试图切换状态，但是control和battleStg拿不到，可能是战斗已经结束了！");
        return;
    }
    // With the camera frozen the monster goes to idle, and this callback arranges no further
    // attempt.
    control()->changeState(stg->freezeCamera() ? AI_STATE_IDLE : AI_STATE_TARGETING);
}

}  // namespace vt
