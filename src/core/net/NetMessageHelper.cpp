#include "core/net/NetMessageHelper.h"

#include <algorithm>

#include "core/base/AppFrame.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "core/net/TCPLink.h"

namespace vt {

namespace {
const char* kClass = "vt::NetMessageHelper";
}

NetMessageHelper::~NetMessageHelper() { cancelEntries(); }

NetMessageHelper& NetMessageHelper::sharedReceiver() {
    static NetMessageHelper receiver;
    return receiver;
}

NetMessageHelper::Waiting& NetMessageHelper::waiting() {
    static Waiting w;
    return w;
}

std::set<NetMessageHelper*>& NetMessageHelper::armed() {
    // Never destroyed: helpers still waiting at exit leave it from their destructors.
    static auto* a = new std::set<NetMessageHelper*>;
    return *a;
}

size_t NetMessageHelper::waitingCount(int32_t msgNum) {
    auto it = waiting().find(msgNum);
    return it == waiting().end() ? 0 : it->second.size();
}

bool NetMessageHelper::anyWaiting() {
    const auto& w = waiting();
    return std::any_of(w.begin(), w.end(), [](const auto& e) { return !e.second.empty(); });
}

void NetMessageHelper::resetForTests() { waiting().clear(); }

void NetMessageHelper::sendMsg(const NetMessagePtr& msg, const std::vector<int32_t>& expected) {
    TCPLink& link = TCPLink::shared();
    if (expected.empty()) {
        link.sendMsg(msg);
        return;
    }
    // A request made offline has no watchdog; should the link give up reconnecting, the connection-failure
    // dialog comes up, and the touch block must not outlast it: the waits end then.
    link.addErrorCallback(LinkEventFn(&sharedReceiver(), &NetMessageHelper::onLinkGaveUp));
    auto helper = std::make_shared<NetMessageHelper>();
    for (int32_t n : expected) {
        // Only a number someone receives is watched; one watched before stays watched. A number nobody
        // receives is only logged when it comes, and the request ends through another of its numbers.
        if (link.getCallback(n)) link.watchReplies(n, &sharedReceiver());
        waiting()[n].push_back(helper);
        helper->expected_.push_back(n);
    }
    link.sendMsg(msg);
    startConnectWatchDog(helper, SPINNER_DELAY);
}

std::shared_ptr<NetMessageHelper> NetMessageHelper::startConnectWatchDog(std::shared_ptr<NetMessageHelper> helper,
                                                                        int32_t delay) {
    Utility::debugStatic(kClass, "启动连接模式框系列定时器...");
    if (!helper) helper = std::make_shared<NetMessageHelper>();
    // An object started again keeps one spinner entry and one watchdog: the earlier ones would otherwise run
    // unseen, and an orphaned watchdog closes the connection in the middle of a later wait.
    helper->cancelEntries();
    if (linkGaveUp()) {
        // The link has spent its reconnection tries and its failure dialog is up: a spinner or a touch block now
        // would cover that dialog, the only way back to the server. The request waits in the link's queue for
        // the player's reconnection; its reply still ends the wait.
        Utility::debugStatic(kClass, "网络重连次数已用尽，等待玩家重新连接，不挡住ui事件");
        return helper;
    }
    GlobalTimer& timer = GlobalTimer::instance();
    if (delay > 0) {
        helper->spinner_ =
            timer.addOwnedDelayedCallback(TimerFn(helper.get(), &NetMessageHelper::onSpinnerDue), delay, true);
    } else {
        AppFrame::get().showLoading();
    }
    if (!TCPLink::shared().isConnected()) {
        Utility::debugStatic(kClass, "网络连接已经断开，连接中模式框的超时计时器不用启动了");
    } else {
        helper->watchdog_ =
            timer.addOwnedDelayedCallback(TimerFn(helper.get(), &NetMessageHelper::onWatchdogDue), WATCHDOG_DELAY, true);
        armed().insert(helper.get());
    }
    AppFrame::get().setTouchable(false);
    Utility::debugStatic(kClass, "挡住了ui事件");
    return helper;
}

bool NetMessageHelper::linkGaveUp() {
    if (!TCPLink::hasShared()) return false;
    const TCPLink& link = TCPLink::shared();
    return !link.isConnected() && !link.isAttemptScheduled() && !link.isPending() &&
           link.reconnectCounter() >= TCPLink::MAX_RECONNECT_TIME;
}

void NetMessageHelper::cancelEntries() {
    spinner_.reset();
    cancelWatchdog();
}

void NetMessageHelper::cancelWatchdog() {
    armed().erase(this);
    watchdog_.reset();
}

void NetMessageHelper::removeConnectWatchDog(const std::shared_ptr<NetMessageHelper>& helper, bool hideDlg,
                                             bool manual) {
    Utility::debugStatic(kClass, std::string("移除连接模式框系列定时器，手动移除:") + (manual ? "true" : "false"));
    if (!helper) {
        Utility::debugStatic(kClass, "helper为null，无法清除网络连接定时器");
        return;
    }
    helper->spinner_.reset();
    if (hideDlg) AppFrame::get().hideLoading();
    helper->cancelWatchdog();
    if (!manual) {
        AppFrame::get().setTouchable(true);
        Utility::debugStatic(kClass, "恢复了ui事件");
    }
}

void NetMessageHelper::onSpinnerDue() {
    // The entry has run and is gone.
    spinner_.release();
    AppFrame::get().showLoading();
}

void NetMessageHelper::onWatchdogDue() {
    watchdog_.release();
    armed().erase(this);
    // Held for the length of the call: nothing below may drop the last reference while this runs.
    std::shared_ptr<NetMessageHelper> self;
    try {
        self = shared_from_this();
    } catch (const std::bad_weak_ptr&) {
    }
    removeConnectWatchDog(self, true, false);
    TCPLink::shared().disconnect();
    // Every other wait was on the connection just closed: its watchdog would otherwise close the next
    // connection, which the player's reconnection brings, and offer the dialog again. Those requests stay
    // listed; a reply that comes after the reconnection still releases them.
    auto others = armed();
    for (NetMessageHelper* h : others) h->cancelWatchdog();
    AppFrame& app = AppFrame::get();
    app.showConfirm(app.text("NETWORK_CANNOT_CONNECT"), [] {
        AppFrame::get().showLoading();
        TCPLink::shared().reconnect();
    });
}

void NetMessageHelper::onLinkGaveUp(const net::SocketEvent&) {
    if (!waiting().empty()) removeAllCallback();
}

void NetMessageHelper::releaseList(int32_t num, const std::vector<std::shared_ptr<NetMessageHelper>>& list) {
    for (const auto& r : list) {
        removeConnectWatchDog(r, true, false);
        for (int32_t m : r->expected_) {
            if (m == num) continue;
            auto it = waiting().find(m);
            if (it == waiting().end()) continue;
            auto others = std::move(it->second);
            waiting().erase(it);
            for (const auto& r2 : others) removeConnectWatchDog(r2, true, false);
        }
    }
}

void NetMessageHelper::release(int32_t num) {
    auto it = waiting().find(num);
    if (it == waiting().end()) return;
    std::vector<std::shared_ptr<NetMessageHelper>> list = it->second;
    releaseList(num, list);
    waiting().erase(num);
}

void NetMessageHelper::removeAllCallback() {
    Waiting all = waiting();
    for (const auto& [num, list] : all) {
        // A list dropped by an earlier number's second step was ended there already.
        if (!waiting().count(num)) continue;
        releaseList(num, list);
    }
    waiting().clear();
}

void NetMessageHelper::callback(const MessagePtr& m) {
    auto msg = std::dynamic_pointer_cast<NetMessage>(m);
    if (!msg) {
        Utility::debug(this, "网络消息为null");
        return;
    }
    const int32_t num = msg->msgNum;
    if (!TCPLink::shared().getCallback(num))
        Utility::debug(this, "收到了消息：" + std::to_string(num) + "，但是找不到处理器，什么路子啊?！");
    release(num);
}

}  // namespace vt
