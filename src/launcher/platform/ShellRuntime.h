#pragma once
// The launcher's share of the event loop once the game runs: runtime timers (one-shot, on the process clock)
// and the native extensions' status events. The launcher's own frames drive it until the hand-over, the game
// module's frames after it (it calls the class "vt.updater.shell.ShellRuntime", operation "tick", each frame).
#include <cstdint>
#include <functional>
#include <map>

namespace vt {

class ShellRuntime {
public:
    static constexpr const char* CLASS_NAME = "vt.updater.shell.ShellRuntime";
    using TimerId = uint32_t;

    // Runs fn once, delayMs after now, from a later tick. Ids start at 1.
    static TimerId setTimeout(int64_t delayMs, std::function<void()> fn);
    static void clearTimeout(TimerId id);
    // Runs the due timers in order of their due time, then delivers the queued status events.
    static void tick();
    static size_t pendingTimers();
    static void resetForTests();
};

}  // namespace vt
