#include "core/net/NetMessageDispatcher.h"

#include <exception>

#include "core/base/CoreConstant.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"

namespace vt {

NetMessageDispatcher::NetMessageDispatcher() {
    auto entry = std::make_shared<GlobalTimerStruct>();
    entry->bLoop = true;
    entry->byRealTime = true;
    entry->interval = DISPATCH_INTERVAL;
    entry->keepAvgTime = true;
    pass_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &NetMessageDispatcher::dispatchPass), entry);
}

void NetMessageDispatcher::push(const NetMessagePtr& msg) {
    if (msg) queue_.push_back(msg);
}

template <class F>
void NetMessageDispatcher::guarded(F&& call) {
    if (!CoreConstant::CATCH_ERROR_MODE) {
        call();
        return;
    }
    Utility::guarded(this, call);
}

void NetMessageDispatcher::dispatchPass() {
    size_t n = queue_.size();
    for (size_t i = 0; i < n && !queue_.empty(); ++i) {
        NetMessagePtr msg = queue_.front();
        queue_.pop_front();
        // Looked up now, so a handler that re-registers a number changes the receiver of the later messages.
        const std::string id = msg->getId();
        ICallback* receiver = getCallback(id);
        MessageFn fn = getCallbackFunction(id);
        if (!receiver && !fn) {
            Utility::debug(this, "消息没有注册对应的回调函数， " + msg->toString());
            continue;
        }
        if (receiver) guarded([&] { receiver->callback(msg); });
        // The function is looked up again: the receiver may have replaced or removed it.
        fn = getCallbackFunction(id);
        if (fn) guarded([&] { fn(msg); });
    }
}

}  // namespace vt
