/*
 * Keeps one mutex-guarded queue of callbacks, filled by post and emptied by runPending.
 */
#include "platform/overlay/Tasks.h"

#include <deque>
#include <mutex>

namespace vt::overlay {

namespace {
std::mutex mutex;
std::deque<std::function<void()>> queue;
}  // namespace

void Tasks::post(std::function<void()> task) {
    if (!task) return;
    std::lock_guard lock(mutex);
    queue.push_back(std::move(task));
}

size_t Tasks::runPending() {
    std::deque<std::function<void()>> now;
    {
        std::lock_guard lock(mutex);
        now.swap(queue);
    }
    // Run outside the lock: a task that posts would otherwise lock the same non-recursive mutex
    // again.
    for (auto& t : now) t();
    return now.size();
}

size_t Tasks::pending() {
    std::lock_guard lock(mutex);
    return queue.size();
}

void Tasks::clear() {
    std::lock_guard lock(mutex);
    queue.clear();
}

}  // namespace vt::overlay
