/*
 * Queues incoming messages and drains them from a looping timer entry, trying three tables keyed
 * by message number. The receiver and watcher tables hold plain pointers, so whoever registers
 * must stay alive while listed. A receiver leaves through its binding; watchers and functions can
 * only be replaced.
 */
#include "core/net/NetMessageDispatcher.h"

#include <exception>

#include "core/base/CoreConstant.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"

namespace vt {

namespace {
template <class V>
V lookup(const std::unordered_map<int32_t, V>& table, int32_t key) {
    // A number not in the table gives V{}, a null pointer or an empty function, and find adds no
    // entry.
    auto it = table.find(key);
    return it == table.end() ? V{} : it->second;
}
}  // namespace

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

Binding NetMessageDispatcher::bindCallback(int32_t msgNum, ICallback* cb) {
    if (!cb) {
        Utility::debug(this, "待注册的回调接口为null，注册失败");
        return {};
    }
    receivers_[msgNum] = cb;
    // If A and then B bind number 7, dropping A's binding leaves B in place. If A binds twice,
    // dropping either binding removes the entry.
    return anchor_.bind([this, msgNum, cb] {
        auto it = receivers_.find(msgNum);
        if (it != receivers_.end() && it->second == cb) receivers_.erase(it);
    });
}

ICallback* NetMessageDispatcher::getCallback(int32_t msgNum) const { return lookup(receivers_, msgNum); }

void NetMessageDispatcher::registerCallbackFunction(int32_t msgNum, const MessageFn& fc) {
    if (!fc) {
        Utility::debug(this, "待注册的回调函数为null，注册失败");
        return;
    }
    Utility::debug(this, "添加了回调函数！！！" + std::to_string(msgNum));
    functions_[msgNum] = fc;
}

MessageFn NetMessageDispatcher::getCallbackFunction(int32_t msgNum) const { return lookup(functions_, msgNum); }

void NetMessageDispatcher::watch(int32_t msgNum, ICallback* watcher) {
    if (watcher) watchers_[msgNum] = watcher;
}

ICallback* NetMessageDispatcher::getWatcher(int32_t msgNum) const { return lookup(watchers_, msgNum); }

std::vector<std::pair<int32_t, ICallback*>> NetMessageDispatcher::callbacks() const {
    return {receivers_.begin(), receivers_.end()};
}

template <class F>
bool NetMessageDispatcher::guarded(F&& call) {
    // With catching off, an exception leaves the pass; messages still queued wait for a later one.
    if (!CoreConstant::CATCH_ERROR_MODE) {
        call();
        return true;
    }
    // Set only after the call returns, so it stays false when the call raised.
    bool done = false;
    Utility::guarded(this, [&] {
        call();
        done = true;
    });
    return done;
}

void NetMessageDispatcher::dispatchPass() {
    size_t n = queue_.size();
    // With 3 queued and a handler pushing 2, this pass stops after 3. The empty check covers a
    // handler that runs a pass itself and drains the queue.
    for (size_t i = 0; i < n && !queue_.empty(); ++i) {
        NetMessagePtr msg = queue_.front();
        // Popped before any handler runs, so a message whose handler raises is not delivered
        // again.
        queue_.pop_front();
        const int32_t num = msg->msgNum;
        // Each is looked up when its turn comes: a handler that re-registers a number changes who gets the
        // rest of this message and the later ones.
        ICallback* receiver = getCallback(num);
        if (!receiver && !getWatcher(num) && !getCallbackFunction(num)) {
            Utility::debug(this, "消息没有注册对应的回调函数， " + msg->toString());
            continue;
        }
        // A receiver that failed leaves the wait for its reply to the watchdog: the watcher is not told.
        const bool handled = !receiver || guarded([&] { receiver->callback(msg); });
        if (ICallback* watcher = getWatcher(num); watcher && handled) guarded([&] { watcher->callback(msg); });
        // Runs even when the receiver failed; only the watcher depends on that result.
        if (MessageFn fn = getCallbackFunction(num)) guarded([&] { fn(msg); });
    }
}

}  // namespace vt
