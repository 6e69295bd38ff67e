#pragma once
// Holds the messages the link decoded and delivers them from the scheduler every 50 ms, oldest first. Each
// number has at most one receiver, one watcher and one plain function, looked up by the number itself; a
// message goes to its receiver, then (when the receiver did not fail) to its watcher, then to its function.
// The watcher is the request sender: it learns that a reply came without standing in front of the receiver.
// Nothing is delivered from inside a socket event.
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/events/Binding.h"
#include "core/events/EventDispatcher.h"
#include "core/events/GlobalTimer.h"
#include "core/net/NetMessage.h"

namespace vt {

class NetMessageDispatcher {
public:
    static constexpr int32_t DISPATCH_INTERVAL = 50;

    // Schedules the pass; the scheduler must already be attached to the frame event.
    NetMessageDispatcher();
    ~NetMessageDispatcher() = default;
    NetMessageDispatcher(const NetMessageDispatcher&) = delete;
    NetMessageDispatcher& operator=(const NetMessageDispatcher&) = delete;

    void push(const NetMessagePtr& msg);
    size_t queued() const { return queue_.size(); }

    // One pass: delivers exactly the messages queued when it begins; what handlers push waits for the next.
    void dispatchPass();

    // The receiver of a number, replacing any earlier one. Dropped, the binding takes it out if the number
    // still names it (a later registration by another receiver stays).
    [[nodiscard]] Binding bindCallback(int32_t msgNum, ICallback* cb);
    ICallback* getCallback(int32_t msgNum) const;
    void registerCallbackFunction(int32_t msgNum, const MessageFn& fc);
    MessageFn getCallbackFunction(int32_t msgNum) const;
    // The watcher of a number, for the life of the dispatcher: for a watcher that outlives it.
    void watch(int32_t msgNum, ICallback* watcher);
    ICallback* getWatcher(int32_t msgNum) const;
    // Every (number, receiver) entry, for diagnostics and tests.
    std::vector<std::pair<int32_t, ICallback*>> callbacks() const;

private:
    // False when the call raised (reported as an error of the dispatcher).
    template <class F>
    bool guarded(F&& call);

    std::deque<NetMessagePtr> queue_;
    std::unordered_map<int32_t, ICallback*> receivers_;
    std::unordered_map<int32_t, ICallback*> watchers_;
    std::unordered_map<int32_t, MessageFn> functions_;
    BindingAnchor anchor_;
    TimerHandle pass_;  // the 50 ms pass, as long as the dispatcher lives
};

}  // namespace vt
