#pragma once
// The arena's controller, as far as the login road needs it: the fight's settlement (1021008), kept from its
// send until its verdict (1021009) so that a re-login can send it again. A code reply ends the wait and keeps
// it. One instance through readModule, replaced at logout.
#include <memory>
#include <string>

#include "app/main/BaseModule.h"
#include "core/net/HeldRequest.h"
#include "features/arena/ArenaMessages.h"

namespace vt {

class ArenaModule : public BaseModule {
public:
    static std::shared_ptr<ArenaModule> instance() { return readModule<ArenaModule>(); }

    void initNetwork() override;

    // The battle controller has had the fight confirmed: the settlement goes out for its guid and is held.
    void onFightFinished(const std::string& guid, bool win);
    // After a re-login: the held settlement goes out again unless the flushed map names 1021008 true.
    void checkReconnected(const HeldRequest::Flushed& flushedMsgs);

    const HeldRequest& pendingFinish() const { return finish_; }
    const std::shared_ptr<SArenaInstanceFightFinish>& lastResult() const { return result_; }

private:
    void onCodeResponse(const std::shared_ptr<SArenaCodeResponse>& msg);
    void onInstanceFightFinish(const std::shared_ptr<SArenaInstanceFightFinish>& msg);

    HeldRequest finish_;
    std::shared_ptr<SArenaInstanceFightFinish> result_;
};

}  // namespace vt
