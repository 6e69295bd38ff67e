/*
 * Registers the start report, the result, the server's answer and the unit record under their
 * MessageType ids, and leaves the record classes to registerFightRecordClasses.
 */
#include "battle/flow/msg/FightMessageClasses.h"

#include "battle/flow/msg/CFightResult.h"
#include "battle/flow/msg/CFightStart.h"
#include "battle/flow/msg/FightRecordClasses.h"
#include "battle/flow/msg/SFightServerAuth.h"
#include "core/base/Module.h"
#include "core/net/MessageType.h"

namespace vt {

void registerFightMessageClasses() {
    Module::registerMessageClass<CFightStart>(MessageType::C_FIGHT_START);
    Module::registerMessageClass<CFightResult>(MessageType::C_FIGHT_RESULT);
    Module::registerMessageClass<SFightServerAuth>(MessageType::S_FIGHT_AUTH_FINISHED);
    registerFightRecordClasses();
    // Goes with CFightStart, whose attackers list holds objects of this class.
    Module::registerMessageClass<DBattleUnitInfo>(MessageType::D_FIGHT_BATTLE_UNIT_INFO);
}

}  // namespace vt
