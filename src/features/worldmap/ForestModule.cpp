#include "features/worldmap/ForestModule.h"

#include "core/base/Utility.h"

namespace vt {

void ForestModule::initNetwork() {
    registerForestMessageClasses();
    addGameNetCallback<SForestCodeResponse>(&ForestModule::onForestCodeResponse);
    addGameNetCallback<SForestInstanceFightFinish>(&ForestModule::onForestInstanceFightFinish);
    addGameNetCallback<SForestBossFightFinish>(&ForestModule::onForestBossFightFinish);
}

void ForestModule::resetForest() { bosses_.clear(); }

void ForestModule::addBossInfo(const DForestBossInfoPtr& info) {
    if (!info || info->id.empty()) return;
    bosses_[info->id] = info;
}

void ForestModule::addBossInfo(const amf::Value& info) {
    if (info.isNull() || info.isUndefined()) return;
    auto boss = info.as<DForestBossInfo>();
    if (!boss) {
        Utility::debug(this, "a world-map boss entry that is no boss record: skipped");
        return;
    }
    addBossInfo(boss);
}

DForestBossInfoPtr ForestModule::readForestBoss(const std::string& id) const {
    auto it = bosses_.find(id);
    return it == bosses_.end() ? nullptr : it->second;
}

void ForestModule::sendInstanceFightFinish(const std::shared_ptr<CForestInstanceFightFinish>& req) {
    cellFinish_.send(req, {SForestInstanceFightFinish::MSG_NUM, SForestCodeResponse::MSG_NUM});
}

void ForestModule::sendBossFightFinish(const std::string& guid) {
    auto req = std::make_shared<CForestBossFightFinish>();
    req->guid = guid;
    bossFinish_.send(req, {SForestBossFightFinish::MSG_NUM, SForestCodeResponse::MSG_NUM});
}

void ForestModule::checkReconnected(const HeldRequest::Flushed& flushedMsgs) {
    cellFinish_.resend(flushedMsgs);
    bossFinish_.resend(flushedMsgs);
}

// An error reply ends the wait but settles nothing: the settlement stays held for the next re-login.
void ForestModule::onForestCodeResponse(const std::shared_ptr<SForestCodeResponse>& msg) {
    lastErrorCode_ = msg->code;
    Utility::debug(this, "world-map request refused, code " + std::to_string(msg->code));
}

void ForestModule::onForestInstanceFightFinish(const std::shared_ptr<SForestInstanceFightFinish>& msg) {
    cellFinish_.settle();
    addBossInfo(msg->bossInfo);
}

void ForestModule::onForestBossFightFinish(const std::shared_ptr<SForestBossFightFinish>& msg) {
    bossFinish_.settle();
    addBossInfo(msg->bossInfo);
}

}  // namespace vt
