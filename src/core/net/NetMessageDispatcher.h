#pragma once
// Holds the messages the link decoded and delivers them from the scheduler every 50 ms, oldest first, to the
// receiver and the plain function registered under each message's id. Nothing is delivered from inside a
// socket event.
#include <deque>
#include <memory>

#include "core/events/EventDispatcher.h"
#include "core/events/GlobalTimer.h"
#include "core/net/NetMessage.h"

namespace vt {

class NetMessageDispatcher : public EventDispatcher {
public:
    static constexpr int32_t DISPATCH_INTERVAL = 50;

    // Schedules the pass; the scheduler must already be attached to the frame event.
    NetMessageDispatcher();
    ~NetMessageDispatcher() override = default;
    NetMessageDispatcher(const NetMessageDispatcher&) = delete;
    NetMessageDispatcher& operator=(const NetMessageDispatcher&) = delete;

    void push(const NetMessagePtr& msg);
    size_t queued() const { return queue_.size(); }

    // One pass: delivers exactly the messages queued when it begins; what handlers push waits for the next.
    void dispatchPass();

private:
    template <class F>
    void guarded(F&& call);

    std::deque<NetMessagePtr> queue_;
    TimerHandle pass_;  // the 50 ms pass, as long as the dispatcher lives
};

}  // namespace vt
