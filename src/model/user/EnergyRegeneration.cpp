/*
 * Counts down the seconds to the next energy point on a repeating timer and grants what is due.
 * The tick works on whichever player UserManager holds at that moment.
 */
#include "model/user/EnergyRegeneration.h"

#include <algorithm>

#include "core/events/GlobalTimer.h"
#include "model/tables/UserContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/runtime/Clock.h"

namespace vt {

EnergyRegeneration& EnergyRegeneration::instance() {
    GlobalTimer::instance();  // made first, so the scheduler outlives the tick's handle at exit
    static EnergyRegeneration e;
    return e;
}

void EnergyRegeneration::start() {
    tick_ =
        GlobalTimer::instance().addOwnedTimerCallback(TimerFn(this, &EnergyRegeneration::refreshEnergyRecTime), 1000);
}

void EnergyRegeneration::stop() { tick_.reset(); }

bool EnergyRegeneration::running() const { return tick_.pending(); }

void EnergyRegeneration::refreshEnergyRecTime() {
    const int64_t now = runtime::Clock::processMs();
    int64_t elapsed = 1;
    if (lastTickMs_ && now - *lastTickMs_ > 2000) elapsed = (now - *lastTickMs_) / 1000;
    // Stored before the player check, so time spent without a player is not caught up later.
    lastTickMs_ = now;
    const auto& user = UserManager::instance().user;
    if (!user) return;
    auto table = UserContainer::current();
    const int64_t per = table && table->timePerEnergy > 0 ? table->timePerEnergy : 250;
    int64_t rec = int64_t{user->energyRecTime} - elapsed;
    // With 250 seconds per point, a rest of -5 grants 1 point and leaves 245; -250 grants 2 and
    // leaves 250. The rest thus ends between 1 and the full period.
    if (rec <= 0) {
        const int64_t points = -rec / per + 1;
        user->changeEnergy(points, false);
        rec += points * per;
    }
    user->energyRecTime = static_cast<int32_t>(std::clamp<int64_t>(rec, INT32_MIN, INT32_MAX));
}

}  // namespace vt
