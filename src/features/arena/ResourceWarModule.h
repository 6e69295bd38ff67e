#pragma once
// The resource war's controller, as far as the login road needs it: the bread tick. Bread, the raid stamina,
// regenerates on the client one per timePerBread seconds up to breadMax while the player is logged in; the
// server's value replaces the client's at every reply that carries the player's state. One instance through
// readModule, replaced at logout.
#include <cstdint>
#include <memory>
#include <optional>

#include "app/main/BaseModule.h"
#include "core/events/GlobalTimer.h"

namespace vt {

class ResourceWarModule : public BaseModule {
public:
    static std::shared_ptr<ResourceWarModule> instance() { return readModule<ResourceWarModule>(); }

    void initDesignData() override;

    // A zone login with a player record: the bread tick restarts when the player has reached the war's opening
    // level, and is left as it is below it.
    void onZoneLogin(int32_t playerLevel);
    // A looping real-time tick every 1000 ms (no catch-up ticks); one at a time.
    void addBreadTimer();
    void removeBreadTimer();
    bool breadTimerRunning() const { return tick_.pending(); }
    // One tick: the step is 1 s, or the whole seconds since the previous tick when more than 2000 ms went by.
    void refreshBreadRecTime();
    // Changes the player's bread; without canExceedMax a gain stops at breadMax (bread already above it stays).
    void changeBread(int64_t amount, bool canExceedMax = true);

private:
    std::optional<int64_t> lastBreadRefreshTime_;
    TimerHandle tick_;
};

}  // namespace vt
