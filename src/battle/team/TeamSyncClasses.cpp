/*
 * Links the co-op fight's message and record classes to their type constants, in one function that
 * keeps no state of its own. Each line gives the class as template argument and the constant as
 * ordinary argument, so the two have to be kept matching by hand.
 */
#include "battle/team/TeamSyncClasses.h"

#include "battle/team/CSTeamFightResultInfo.h"
#include "battle/team/CSTeamSyncChatMsg.h"
#include "battle/team/DTeamSyncChooseSkill.h"
#include "battle/team/DTeamSyncComboPtChange.h"
#include "battle/team/DTeamSyncHpChange.h"
#include "battle/team/DTeamSyncLockTarget.h"
#include "battle/team/DTeamSyncManualMove.h"
#include "battle/team/DTeamSyncPowerChange.h"
#include "battle/team/DTeamSyncRageChange.h"
#include "battle/team/TeamFightRoomMessages.h"
#include "core/base/Module.h"
#include "core/net/MessageType.h"

namespace vt {

void registerTeamSyncClasses() {
    // The seven sync records come first, followed by the result info and the chat message, each
    // declared in a header of its own.
    Module::registerMessageClass<DTeamSyncLockTarget>(MessageType::D_TEAM_SYNC_LOCK_TARGET);
    Module::registerMessageClass<DTeamSyncManualMove>(MessageType::D_TEAM_SYNC_MANUAL_MOVE);
    Module::registerMessageClass<DTeamSyncChooseSkill>(MessageType::D_TEAM_SYNC_CHOOSE_SKILL);
    Module::registerMessageClass<DTeamSyncHpChange>(MessageType::D_TEAM_SYNC_HP_CHANGE);
    Module::registerMessageClass<DTeamSyncPowerChange>(MessageType::D_TEAM_SYNC_POWER_CHANGE);
    Module::registerMessageClass<DTeamSyncRageChange>(MessageType::D_TEAM_SYNC_RAGE_CHANGE);
    Module::registerMessageClass<DTeamSyncComboPtChange>(MessageType::D_TEAM_SYNC_COMBO_PT_CHANGE);
    Module::registerMessageClass<CSTeamFightResultInfo>(MessageType::CS_TEAM_FIGHT_RESULT_INFO);
    Module::registerMessageClass<CSTeamSyncChatMsg>(MessageType::CS_TEAM_SYNC_CHAT_MSG);
    // From here on come the classes of TeamFightRoomMessages.h. Its twelve Msg classes have one
    // line each, and a class added there needs its line here as well. TeamFightRoomRequest has
    // none, because it is a base without a type number.
    Module::registerMessageClass<CTeamFightRandomMatch>(MessageType::C_TEAM_FIGHT_RANDOM_MATCH);
    Module::registerMessageClass<STeamFightMatchingSuccess>(MessageType::S_TEAM_FIGHT_MATCHING_SUCCESS);
    Module::registerMessageClass<STeamFightMatchingTimeout>(MessageType::S_TEAM_FIGHT_MATCHING_TIMEOUT);
    Module::registerMessageClass<CTeamFightStageReady>(MessageType::C_TEAM_FIGHT_STAGE_READY);
    Module::registerMessageClass<STeamFightStageReady>(MessageType::S_TEAM_FIGHT_STAGE_READY);
    Module::registerMessageClass<CTeamFightInitUnits>(MessageType::C_TEAM_FIGHT_INIT_UNITS);
    Module::registerMessageClass<STeamFightMatchingUserChange>(MessageType::S_TEAM_FIGHT_MATCHING_USER_CHANGE);
    Module::registerMessageClass<CTeamFightMatchingCancel>(MessageType::C_TEAM_FIGHT_MATCHING_CANCEL);
    Module::registerMessageClass<STeamFightChangeSyncCenter>(MessageType::S_TEAM_FIGHT_CHANGE_SYNC_CENTER);
    Module::registerMessageClass<CTeamFightFinished>(MessageType::C_TEAM_FIGHT_FINISHED);
    Module::registerMessageClass<STeamFightFinished>(MessageType::S_TEAM_FIGHT_FINISHED);
    Module::registerMessageClass<STeamFightForceQuit>(MessageType::S_TEAM_FIGHT_FORCE_QUIT);
    // This is a record, not a Msg: it travels inside STeamFightMatchingUserChange::userSnapshots
    // and is registered under a type of its own.
    Module::registerMessageClass<DUserTeamFightSnapshot>(MessageType::D_TEAM_USER_FIGHT_SNAPSHOT);
}

}  // namespace vt
