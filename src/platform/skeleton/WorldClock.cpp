/*
 * Steps a list of armatures by one time value, holding them as weak pointers beside a parallel
 * list of raw ones. An armature's clock_ points back to the clock it is on, and add(), remove()
 * and the destructor keep that pointer and both lists in agreement.
 */
#include "platform/skeleton/WorldClock.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Clock.h"
#include "platform/skeleton/Armature.h"

namespace vt::skeleton {

WorldClock& WorldClock::shared() {
    static WorldClock clock;
    return clock;
}

WorldClock::~WorldClock() {
    for (Armature* a : raw_) a->clock_ = nullptr;
}

void WorldClock::add(const std::shared_ptr<Armature>& armature) {
    if (!armature || armature->isDisposed() || armature->clock_ == this) return;
    // Leaving the old clock first keeps an armature on one clock at most, so two clocks do not
    // both advance it.
    if (armature->clock_) armature->clock_->remove(armature.get());
    armature->clock_ = this;
    armatures_.push_back(armature);
    raw_.push_back(armature.get());
}

void WorldClock::remove(Armature* armature) {
    auto it = std::find(raw_.begin(), raw_.end(), armature);
    if (it == raw_.end()) return;
    size_t i = size_t(it - raw_.begin());
    raw_.erase(it);
    armatures_.erase(armatures_.begin() + long(i));
    armature->clock_ = nullptr;
}

bool WorldClock::contains(const Armature* armature) const {
    return std::find(raw_.begin(), raw_.end(), armature) != raw_.end();
}

void WorldClock::advanceTime(double seconds) {
    if (std::isnan(seconds)) return;
    if (seconds < 0) {
        int64_t now = runtime::Clock::processMs();
        // Only calls with negative seconds move lastMs_: with 1000 stored and 1016 now, the step
        // is 0.016 s.
        seconds = lastMs_ < 0 ? 0 : double(now - lastMs_) / 1000.0;
        lastMs_ = now;
    }
    seconds *= timeScale;
    if (!(seconds > 0)) return;
    // A copy: listeners may add or remove armatures while the step runs.
    std::vector<std::weak_ptr<Armature>> now = armatures_;
    for (const auto& w : now) {
        auto a = w.lock();
        // Checked again for each armature, as a listener earlier in this step may have removed or
        // destroyed it; the locked pointer keeps it alive through its own step.
        if (a && a->clock_ == this) a->advanceTime(seconds);
    }
}

}  // namespace vt::skeleton
