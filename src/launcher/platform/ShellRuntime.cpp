/*
 * Keeps one-shot timers in a map by id and runs the due ones from tick(), which then pumps the
 * native extensions. Nothing fires between ticks.
 */
#include "launcher/platform/ShellRuntime.h"

#include <algorithm>
#include <vector>

#include "platform/natives/NativeExtension.h"
#include "platform/runtime/Clock.h"

namespace vt {

namespace {
struct Timer {
    int64_t due;
    std::function<void()> fn;
};
std::map<ShellRuntime::TimerId, Timer>& timers() {
    static std::map<ShellRuntime::TimerId, Timer> t;
    return t;
}
ShellRuntime::TimerId& nextId() {
    static ShellRuntime::TimerId n = 1;
    return n;
}
}  // namespace

ShellRuntime::TimerId ShellRuntime::setTimeout(int64_t delayMs, std::function<void()> fn) {
    const TimerId id = nextId()++;
    timers()[id] = Timer{runtime::Clock::processMs() + delayMs, std::move(fn)};
    return id;
}

void ShellRuntime::clearTimeout(TimerId id) { timers().erase(id); }

void ShellRuntime::tick() {
    const int64_t now = runtime::Clock::processMs();
    // Due ids are collected before any callback runs, so callbacks may set or clear timers. One
    // set now waits for a later tick, even with delay 0. Equal due times run in order of id.
    std::vector<std::pair<int64_t, TimerId>> due;
    for (auto& [id, t] : timers())
        if (t.due <= now) due.emplace_back(t.due, id);
    std::sort(due.begin(), due.end());
    for (auto& [when, id] : due) {
        auto it = timers().find(id);
        if (it == timers().end()) continue;  // cleared by an earlier one
        // Moved out and erased first, so the timer no longer counts as pending while its callback
        // runs.
        auto fn = std::move(it->second.fn);
        timers().erase(it);
        fn();
    }
    natives::Extensions::pump();
}

size_t ShellRuntime::pendingTimers() { return timers().size(); }

void ShellRuntime::resetForTests() {
    timers().clear();
    nextId() = 1;
}

}  // namespace vt
