#pragma once
// The artifact trial's controller, as far as the login road needs it: the fight's finish (1027004) and the
// paid revive (1027006), each held from its send until its own reply so that a re-login can send it again,
// built anew from the current fight guid and difficulty. A code reply ends the wait and keeps both. One
// instance through readModule, replaced at logout.
#include <cstdint>
#include <memory>
#include <string>

#include "app/main/BaseModule.h"
#include "core/net/HeldRequest.h"
#include "features/trial/ArtifactBattleMessages.h"

namespace vt {

class ArtifactBattleModule : public BaseModule {
public:
    static std::shared_ptr<ArtifactBattleModule> instance() { return readModule<ArtifactBattleModule>(); }

    void initNetwork() override;

    // --- state
    std::string fightGuid;
    int32_t currentDifficulty = 0;

    // The battle controller has had the fight confirmed: the finish goes out for its guid and is held.
    void onFightFinished(const std::string& guid, bool win);
    // The player pays to revive in the current fight.
    void sendRevive();
    // After a re-login: the finish, then the revive, go out again (rebuilt) unless the flushed map names its
    // number true.
    void checkReconnected(const HeldRequest::Flushed& flushedMsgs);

    const HeldRequest& pendingFinish() const { return finish_; }
    const HeldRequest& pendingRevive() const { return revive_; }

private:
    std::shared_ptr<CArtifactBattleFinishRequest> makeFinish() const;
    std::shared_ptr<CArtifactBattleReviveRequest> makeRevive() const;
    void onCodeResponse(const std::shared_ptr<SArtifactBattleCodeResponse>& msg);
    void onFinishResponse(const std::shared_ptr<SArtifactBattleFinishResponse>& msg);
    void onReviveResponse(const std::shared_ptr<SArtifactBattleReviveResponse>& msg);

    HeldRequest finish_;
    HeldRequest revive_;
};

}  // namespace vt
