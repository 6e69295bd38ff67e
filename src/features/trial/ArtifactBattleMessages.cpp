/*
 * Ties the number of each trial message, and of three player records, to its class. The message
 * numbers come from the classes themselves through MSG_NUM, so the header stays the one place
 * where they are set.
 */
#include "features/trial/ArtifactBattleMessages.h"

#include "core/base/Module.h"

namespace vt {

// Called by ArtifactBattleModule::initNetwork before it adds its reply handlers. A message class
// added to the header needs a line here as well, since declaring it registers nothing.
void registerArtifactBattleMessageClasses() {
    Module::registerMessageClass<SArtifactBattleCodeResponse>(SArtifactBattleCodeResponse::MSG_NUM);
    Module::registerMessageClass<CArtifactBattleRewardRequest>(CArtifactBattleRewardRequest::MSG_NUM);
    Module::registerMessageClass<SArtifactBattleRewardResponse>(SArtifactBattleRewardResponse::MSG_NUM);
    Module::registerMessageClass<CArtifactBattleFinishRequest>(CArtifactBattleFinishRequest::MSG_NUM);
    Module::registerMessageClass<SArtifactBattleFinishResponse>(SArtifactBattleFinishResponse::MSG_NUM);
    Module::registerMessageClass<CArtifactBattleReviveRequest>(CArtifactBattleReviveRequest::MSG_NUM);
    Module::registerMessageClass<SArtifactBattleReviveResponse>(SArtifactBattleReviveResponse::MSG_NUM);
    Module::registerMessageClass<CArtifactBattleMopUpRequest>(CArtifactBattleMopUpRequest::MSG_NUM);
    Module::registerMessageClass<SArtifactBattleMopUpResponse>(SArtifactBattleMopUpResponse::MSG_NUM);
    Module::registerMessageClass<CArtifactBattleMopUpRewardRequest>(CArtifactBattleMopUpRewardRequest::MSG_NUM);
    Module::registerMessageClass<SArtifactBattleMopUpRewardResponse>(SArtifactBattleMopUpRewardResponse::MSG_NUM);
    Module::registerMessageClass<CArtifactBattleResetBonusRequest>(CArtifactBattleResetBonusRequest::MSG_NUM);
    Module::registerMessageClass<SArtifactBattleResetBonusResponse>(SArtifactBattleResetBonusResponse::MSG_NUM);
    Module::registerMessageClass<CArtifactBattleFightAmountBuyRequest>(CArtifactBattleFightAmountBuyRequest::MSG_NUM);
    Module::registerMessageClass<SArtifactBattleFightAmountBuyResponse>(SArtifactBattleFightAmountBuyResponse::MSG_NUM);
    Module::registerMessageClass<CArtifactBattleRewardAmountBuyRequest>(CArtifactBattleRewardAmountBuyRequest::MSG_NUM);
    Module::registerMessageClass<SArtifactBattleRewardAmountBuyResponse>(SArtifactBattleRewardAmountBuyResponse::MSG_NUM);
    // These are records, not messages with a MSG_NUM, so their numbers are written out. The first
    // one travels as battleInfo inside the finish reply.
    Module::registerMessageClass<DUserArtifactBattleInfo>(2027001);
    Module::registerMessageClass<DUserEntranceInfo>(2027002);
    Module::registerMessageClass<DUserDifficultyInfo>(2027003);
}

}  // namespace vt
