#pragma once
// The energy regeneration tick of the logged-in player: a looping real-time scheduler entry every 1000 ms that
// counts the player's energyRecTime down and grants the points that fall due, never past the energy ceiling.
// The login controller starts it after the zone login and after player creation (stopping any earlier one) and
// stops it at logout. Long gaps between ticks (the application in the background) are caught up in one tick.
#include <cstdint>
#include <optional>

#include "core/events/GlobalTimer.h"

namespace vt {

class EnergyRegeneration {
public:
    static EnergyRegeneration& instance();

    // Removes a running tick and schedules a new one, so exactly one runs.
    void start();
    void stop();
    bool running() const;
    // One tick: elapsed seconds are 1, or the whole seconds since the previous tick when more than 2000 ms went by.
    void refreshEnergyRecTime();
    // Logout: the next login's first tick counts one second, however long the pause was.
    void forgetLastTick() { lastTickMs_.reset(); }
    void resetForTests() { stop(), lastTickMs_.reset(); }

private:
    std::optional<int64_t> lastTickMs_;  // survives restarts of the tick
    TimerHandle tick_;
};

}  // namespace vt
