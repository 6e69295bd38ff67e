#pragma once
// The launcher's scheduler: the framework's scheduler as the launcher's process holds it (the logic module keeps
// its own copy), with the launcher's rules: a failing callback is reported as an error of this class and never
// runs again, a removal needs the function, a looping callback takes no context, and the hand-over disposes of
// it.
#include <string>

#include "core/events/GlobalTimer.h"

namespace vt {

class ShellGlobalTimer {
public:
    static constexpr const char* CLASS_NAME = "vt.updater.shell.core.ShellGlobalTimer";
    static constexpr const char* TIMER_CALLBACK_ID = GlobalTimer::TIMER_CALLBACK_ID;

    static ShellGlobalTimer& instance() {
        static ShellGlobalTimer s;
        // Checked on every use: a test's reset of the framework's scheduler forgets the rules.
        if (!s.t_.usesLauncherRules()) s.t_.useLauncherRules(CLASS_NAME);
        return s;
    }

    void initialize(runtime::FrameSource* stg) { t_.initialize(stg); }
    void addCallback(const TimerFn& fn, const TimerEntry& tStruct) { t_.addCallback(fn, tStruct); }
    void addCallbackAgain(const TimerEntry& tStruct) { t_.addCallbackAgain(tStruct); }
    void removeCallback(const TimerFn& fn, const std::string& cbId = "") { t_.removeCallback(fn, cbId); }
    TimerEntry addDelayedCallback(const TimerFn& fn, int32_t delay, bool byRealTime = false,
                                  const amf::Value& param = amf::Null{}) {
        return t_.addDelayedCallback(fn, delay, byRealTime, param);
    }
    void addTimerCallback(const TimerFn& fn, int32_t interval) { t_.addTimerCallback(fn, interval); }
    bool hasCallback(const TimerFn& fn) const { return t_.hasCallback(fn); }

    // The owned forms the launcher's classes hold their entries with.
    [[nodiscard]] TimerHandle addOwnedCallback(const TimerFn& fn, const TimerEntry& tStruct) {
        return t_.addOwnedCallback(fn, tStruct);
    }
    [[nodiscard]] TimerHandle addOwnedDelayedCallback(const TimerFn& fn, int32_t delay, bool byRealTime = false,
                                                      const amf::Value& param = amf::Null{}) {
        return t_.addOwnedDelayedCallback(fn, delay, byRealTime, param);
    }
    [[nodiscard]] TimerHandle addOwnedWaitCallback(const TimerFn& fn, int32_t ms) { return t_.addOwnedWaitCallback(fn, ms); }
    [[nodiscard]] TimerHandle addOwnedTimerCallback(const TimerFn& fn, int32_t interval) {
        return t_.addOwnedTimerCallback(fn, interval);
    }

    // One-shot work that nobody cancels (as GlobalTimer::runLater).
    template <class F>
    void runLater(int32_t delay, F fn, bool byRealTime = false) {
        t_.runLater(delay, std::move(fn), byRealTime);
    }

    // Nothing scheduled runs again; entries are refused until the scheduler is attached to a stage again.
    static void dispose() { instance().t_.dispose(); }
    size_t entryCount() const { return t_.entryCount(); }

private:
    ShellGlobalTimer() : t_(GlobalTimer::instance()) {}
    GlobalTimer& t_;
};

}  // namespace vt
