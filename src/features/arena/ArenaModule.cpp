#include "features/arena/ArenaModule.h"

#include "core/base/Utility.h"

namespace vt {

void ArenaModule::initNetwork() {
    registerArenaMessageClasses();
    addGameNetCallback<SArenaCodeResponse>(&ArenaModule::onCodeResponse);
    addGameNetCallback<SArenaInstanceFightFinish>(&ArenaModule::onInstanceFightFinish);
}

void ArenaModule::onFightFinished(const std::string& guid, bool) {
    // The local verdict is not used: the server's settlement decides.
    auto req = std::make_shared<CArenaInstanceFightFinish>();
    req->guid = guid;
    finish_.send(req, {SArenaInstanceFightFinish::MSG_NUM, SArenaCodeResponse::MSG_NUM});
}

void ArenaModule::checkReconnected(const HeldRequest::Flushed& flushedMsgs) { finish_.resend(flushedMsgs); }

void ArenaModule::onCodeResponse(const std::shared_ptr<SArenaCodeResponse>& msg) {
    Utility::debug(this, "arena request refused, code " + std::to_string(msg->code));
}

void ArenaModule::onInstanceFightFinish(const std::shared_ptr<SArenaInstanceFightFinish>& msg) {
    finish_.settle();
    result_ = msg;
}

}  // namespace vt
