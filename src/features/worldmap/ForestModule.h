#pragma once
// The world map's controller, as far as the login road needs it: the table of known bosses, which every zone
// login of an existing player refills from its reply, and the two fight settlements (a cell fight's and a boss
// fight's), each kept from its send until the reply that settles it so that a re-login can send it again. One
// instance through readModule, replaced at logout.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "core/net/HeldRequest.h"
#include "features/worldmap/ForestMessages.h"
#include "platform/amf/Value.h"

namespace vt {

class ForestModule : public BaseModule {
public:
    static std::shared_ptr<ForestModule> instance() { return readModule<ForestModule>(); }

    void initNetwork() override;

    // --- the boss table
    void resetForest();
    // Adds or replaces the boss of the record's id; a null record, or one without an id, adds nothing.
    void addBossInfo(const DForestBossInfoPtr& info);
    // The zone login's form: an entry that is not a boss record is skipped with a log line.
    void addBossInfo(const amf::Value& info);
    DForestBossInfoPtr readForestBoss(const std::string& id) const;
    const std::map<std::string, DForestBossInfoPtr>& forestBoss() const { return bosses_; }

    // --- the settlements
    // A cell fight ended (or its monster was skipped): sends the settlement and holds it.
    void sendInstanceFightFinish(const std::shared_ptr<CForestInstanceFightFinish>& req);
    // A boss fight ended: sends its settlement for the fight's guid and holds it.
    void sendBossFightFinish(const std::string& guid);
    // After a re-login: each held settlement goes out again unless the flushed map names its number true.
    void checkReconnected(const HeldRequest::Flushed& flushedMsgs);

    const HeldRequest& pendingInstanceFinish() const { return cellFinish_; }
    const HeldRequest& pendingBossFinish() const { return bossFinish_; }
    int32_t lastErrorCode() const { return lastErrorCode_; }

private:
    void onForestCodeResponse(const std::shared_ptr<SForestCodeResponse>& msg);
    void onForestInstanceFightFinish(const std::shared_ptr<SForestInstanceFightFinish>& msg);
    void onForestBossFightFinish(const std::shared_ptr<SForestBossFightFinish>& msg);

    std::map<std::string, DForestBossInfoPtr> bosses_;
    HeldRequest cellFinish_;
    HeldRequest bossFinish_;
    int32_t lastErrorCode_ = 0;
};

}  // namespace vt
