#include "features/trial/ArtifactBattleMessages.h"

#include "core/base/Module.h"

namespace vt {

void registerArtifactBattleMessageClasses() {
    Module::registerMessageClass<SArtifactBattleCodeResponse>(SArtifactBattleCodeResponse::MSG_NUM);
    Module::registerMessageClass<CArtifactBattleFinishRequest>(CArtifactBattleFinishRequest::MSG_NUM);
    Module::registerMessageClass<SArtifactBattleFinishResponse>(SArtifactBattleFinishResponse::MSG_NUM);
    Module::registerMessageClass<CArtifactBattleReviveRequest>(CArtifactBattleReviveRequest::MSG_NUM);
    Module::registerMessageClass<SArtifactBattleReviveResponse>(SArtifactBattleReviveResponse::MSG_NUM);
}

}  // namespace vt
