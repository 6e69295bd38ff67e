#pragma once
// The broadcast tips: each pushed tip is filled with its names and queued on the player record within limits
// that favour high-priority tips (below 10 waiting every tip is queued, from 10 to 19 only priority 2, from 20
// none), and a 3000 ms tick feeds the queue to the home screen's marquee, one tip a tick; off the home screen
// the tick drops a tip instead. The tick runs from the first queued push until it finds the queue empty.
// One instance for the whole run: a logout keeps it, a login only runs its initialisation again.
#include <cstdint>
#include <memory>

#include "app/main/BaseModule.h"
#include "core/base/Installed.h"
#include "core/events/GlobalTimer.h"
#include "features/fameTips/FameTipsMessages.h"

namespace vt {

// The home screen's refresh, which moves the first tip into the marquee when it shows it; installed by the
// program (by default nothing is shown, and the tip stays queued).
class FameTipsFeatureLink : public Installed<FameTipsFeatureLink> {
public:
    virtual void refreshHome() {}
};

class FameTipsModule : public BaseModule {
public:
    static constexpr size_t FAME_TIPS_LENGTH_MIN = 10, FAME_TIPS_LENGTH_MAX = 20;
    static constexpr int32_t PRIORITY_VALUE = 2;
    static constexpr int32_t TICK_MS = 3000;
    // A tip is one line of the marquee: a longer one is cut (other players' names are inside it).
    static constexpr size_t TIP_MAX_CHARS = 120;

    static const std::shared_ptr<FameTipsModule>& instance();
    static void resetForTests();

    void initDesignData() override;
    void initNetwork() override;

    void showFameTips(const std::shared_ptr<SFameTipsResponse>& msg);
    void timerCallBack();
    bool ticking() const { return static_cast<bool>(tick_); }

private:
    TimerHandle tick_;
};

}  // namespace vt
