#include "features/trial/ArtifactBattleModule.h"

#include <vector>

#include "core/base/Utility.h"

namespace vt {

namespace {
const std::vector<int32_t> FINISH_ANSWERS{SArtifactBattleFinishResponse::MSG_NUM, SArtifactBattleCodeResponse::MSG_NUM};
const std::vector<int32_t> REVIVE_ANSWERS{SArtifactBattleReviveResponse::MSG_NUM, SArtifactBattleCodeResponse::MSG_NUM};
}  // namespace

void ArtifactBattleModule::initNetwork() {
    registerArtifactBattleMessageClasses();
    addGameNetCallback<SArtifactBattleCodeResponse>(&ArtifactBattleModule::onCodeResponse);
    addGameNetCallback<SArtifactBattleFinishResponse>(&ArtifactBattleModule::onFinishResponse);
    addGameNetCallback<SArtifactBattleReviveResponse>(&ArtifactBattleModule::onReviveResponse);
}

std::shared_ptr<CArtifactBattleFinishRequest> ArtifactBattleModule::makeFinish() const {
    auto req = std::make_shared<CArtifactBattleFinishRequest>();
    req->guid = fightGuid;
    req->difficulty = currentDifficulty;
    return req;
}

std::shared_ptr<CArtifactBattleReviveRequest> ArtifactBattleModule::makeRevive() const {
    auto req = std::make_shared<CArtifactBattleReviveRequest>();
    req->lastGuid = fightGuid;
    req->difficulty = currentDifficulty;
    return req;
}

void ArtifactBattleModule::onFightFinished(const std::string& guid, bool) {
    // The local verdict is not used: the finish reply decides.
    fightGuid = guid;
    finish_.send(makeFinish(), FINISH_ANSWERS);
}

void ArtifactBattleModule::sendRevive() { revive_.send(makeRevive(), REVIVE_ANSWERS); }

void ArtifactBattleModule::checkReconnected(const HeldRequest::Flushed& flushedMsgs) {
    if (finish_.due(flushedMsgs)) finish_.send(makeFinish(), FINISH_ANSWERS);
    if (revive_.due(flushedMsgs)) revive_.send(makeRevive(), REVIVE_ANSWERS);
}

void ArtifactBattleModule::onCodeResponse(const std::shared_ptr<SArtifactBattleCodeResponse>& msg) {
    Utility::debug(this, "artifact trial request refused, code " + std::to_string(msg->code));
}

void ArtifactBattleModule::onFinishResponse(const std::shared_ptr<SArtifactBattleFinishResponse>&) { finish_.settle(); }

void ArtifactBattleModule::onReviveResponse(const std::shared_ptr<SArtifactBattleReviveResponse>&) { revive_.settle(); }

}  // namespace vt
