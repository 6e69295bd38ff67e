#include "features/arena/ResourceWarModule.h"

#include <algorithm>
#include <cmath>

#include "core/base/Utility.h"
#include "features/arena/ResourceWarContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/user/UserResourceWar.h"
#include "platform/runtime/Clock.h"

namespace vt {

namespace {
UserResourceWar* war() {
    const auto& user = UserManager::instance().user;
    return user && user->resourceWar ? user->resourceWar.get() : nullptr;
}
std::shared_ptr<ResourceWarData> options() { return ResourceWarContainer::instance()->resourceWarData; }
}  // namespace

void ResourceWarModule::initDesignData() { ResourceWarContainer::registerClassAliases(); }

void ResourceWarModule::onZoneLogin(int32_t playerLevel) {
    auto o = options();
    if (!o || playerLevel < o->openLevel) return;
    removeBreadTimer();
    addBreadTimer();
}

void ResourceWarModule::addBreadTimer() {
    tick_ = GlobalTimer::instance().addOwnedTimerCallback(TimerFn(this, &ResourceWarModule::refreshBreadRecTime), 1000);
}

void ResourceWarModule::removeBreadTimer() { tick_.reset(); }

void ResourceWarModule::refreshBreadRecTime() {
    const int64_t now = runtime::Clock::processMs();
    int64_t step = 1;
    if (lastBreadRefreshTime_ && now - *lastBreadRefreshTime_ > 2000) step = (now - *lastBreadRefreshTime_) / 1000;
    lastBreadRefreshTime_ = now;
    UserResourceWar* w = war();
    if (!w) return;
    w->breadRecTime -= static_cast<double>(step);
    if (w->breadRecTime > 0) return;
    auto o = options();
    const int32_t per = o ? o->timePerBread : 0;
    if (per <= 0) {
        // Without a regeneration time in the design data nothing falls due; the countdown rests at 0 instead of
        // dividing by zero.
        w->breadRecTime = 0;
        return;
    }
    const double n = std::floor(-w->breadRecTime / per) + 1;
    changeBread(static_cast<int64_t>(std::min(n, 2.0e9)), false);
    w->breadRecTime += n * per;
}

void ResourceWarModule::changeBread(int64_t amount, bool canExceedMax) {
    UserResourceWar* w = war();
    if (!w) return;
    auto o = options();
    const int64_t max = o ? o->breadMax : 0;
    const int64_t bread = w->bread;
    int64_t next = bread + amount;
    if (!canExceedMax && next > max) {
        if (bread > max) next = amount > 0 ? bread : next;
        else next = max;
    } else if (next < 0) {
        next = 0;
    }
    w->bread = static_cast<int32_t>(std::min<int64_t>(next, UserResourceWar::MAX_BREAD));
}

}  // namespace vt
