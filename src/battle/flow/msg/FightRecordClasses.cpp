/*
 * Registers a MessageType alias for the fight records and for the effect parts nested in them, so
 * that a sequence mixing both is written and read as typed objects. The call belongs before the
 * first fight sequence is encoded or decoded.
 */
#include "battle/flow/msg/FightRecordClasses.h"

#include "battle/flow/msg/EffectInfoBuff.h"
#include "battle/flow/msg/EffectInfoSkill.h"
#include "battle/flow/msg/ResultInfoArenaTimestamp.h"
#include "battle/flow/msg/ResultInfoBuffTriggered.h"
#include "battle/flow/msg/ResultInfoKillMonster.h"
#include "battle/flow/msg/ResultInfoMove.h"
#include "battle/flow/msg/ResultInfoNewMonster.h"
#include "battle/flow/msg/ResultInfoReviveAllies.h"
#include "battle/flow/msg/ResultInfoSkillFakeCasted.h"
#include "battle/flow/msg/ResultInfoSkillPreCasted.h"
#include "core/base/Module.h"
#include "core/net/MessageType.h"

namespace vt {

void registerFightRecordClasses() {
    Module::registerMessageClass<ResultInfoBuffTriggered>(MessageType::D_FIGHT_RESULT_INFO_BUFF_TRIGGERED);
    // The start record derives from the cast record, and that from the activated record, yet each
    // has an alias of its own, which keeps the three apart on the wire.
    Module::registerMessageClass<ResultInfoSkillPreCasted>(MessageType::D_FIGHT_RESULT_INFO_SKILL_PRE_CASTED);
    Module::registerMessageClass<ResultInfoSkillCasted>(MessageType::D_FIGHT_RESULT_INFO_SKILL_CASTED);
    Module::registerMessageClass<ResultInfoSkillActivated>(MessageType::D_FIGHT_RESULT_INFO_SKILL_ACTIVATED);
    Module::registerMessageClass<ResultInfoMove>(MessageType::D_FIGHT_RESULT_INFO_MOVE);
    Module::registerMessageClass<ResultInfoNewMonster>(MessageType::D_FIGHT_RESULT_INFO_NEW_MONSTER);
    Module::registerMessageClass<ResultInfoSkillFakeCasted>(MessageType::D_FIGHT_RESULT_INFO_SKILL_FAKE_CASTED);
    Module::registerMessageClass<ResultInfoReviveAllies>(MessageType::D_FIGHT_RESULT_INFO_REVIVE_ALLIES);
    Module::registerMessageClass<ResultInfoKillMonster>(MessageType::D_FIGHT_RESULT_INFO_KILL_MONSTER);
    Module::registerMessageClass<ResultInfoArenaTimestamp>(MessageType::D_FIGHT_RESULT_INFO_ARENA_TIMESTAMP);
    // The base part is registered as well because it also travels by itself: delayedEffects can
    // hold plain parts for effects whose targets are chosen later.
    Module::registerMessageClass<EffectInfoBase>(MessageType::D_FIGHT_EFFECT_INFO_BASE);
    Module::registerMessageClass<EffectInfoBuff>(MessageType::D_FIGHT_EFFECT_INFO_BUFF);
    Module::registerMessageClass<EffectInfoSkill>(MessageType::D_FIGHT_EFFECT_INFO_SKILL);
}

}  // namespace vt
