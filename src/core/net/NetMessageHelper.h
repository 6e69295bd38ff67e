#pragma once
// Sends a request that names the reply numbers that end it. While it waits the UI ignores touches, a busy
// spinner shows after a short delay, and a watchdog ends the wait after 18,000 ms by closing the connection and
// offering a reconnection. The feature's own receiver of each reply stays on the link; one shared watcher sees
// each reply after it has been handled, and ends the waits for it.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "core/net/Message.h"
#include "core/net/NetMessage.h"
#include "platform/net/TcpSocket.h"

namespace vt {

class NetMessageHelper : public ICallback, public std::enable_shared_from_this<NetMessageHelper> {
public:
    static constexpr int32_t SPINNER_DELAY = 150;
    static constexpr int32_t WATCHDOG_DELAY = 18000;

    NetMessageHelper() = default;
    ~NetMessageHelper() override;

    // With no expected number the message is only handed to the link.
    static void sendMsg(const NetMessagePtr& msg, const std::vector<int32_t>& expected = {});
    static std::shared_ptr<NetMessageHelper> startConnectWatchDog(std::shared_ptr<NetMessageHelper> helper = nullptr,
                                                                  int32_t delay = SPINNER_DELAY);
    static void removeConnectWatchDog(const std::shared_ptr<NetMessageHelper>& helper, bool hideDlg = true,
                                      bool manual = true);
    // Ends every wait.
    static void removeAllCallback();

    // The shared watcher's entry point (called by the dispatcher after the reply's receiver).
    void callback(const MessagePtr& msg) override;

    // --- state, for tests
    static NetMessageHelper& sharedReceiver();
    static size_t waitingCount(int32_t msgNum);
    // Whether any request still waits for one of its replies.
    static bool anyWaiting();
    bool hasWatchdog() const { return static_cast<bool>(watchdog_); }
    bool hasSpinnerEntry() const { return static_cast<bool>(spinner_); }
    const std::vector<int32_t>& expected() const { return expected_; }
    // Forgets every table (tests run each case from a clean process state).
    static void resetForTests();

private:
    using Waiting = std::map<int32_t, std::vector<std::shared_ptr<NetMessageHelper>>>;
    static Waiting& waiting();
    // Ends the requests waiting for num and, one step further, those waiting for their other numbers.
    static void release(int32_t num);
    // Offline with the reconnection tries spent and none under way: only the player's answer to the failure
    // dialog reconnects.
    static bool linkGaveUp();
    static void releaseList(int32_t num, const std::vector<std::shared_ptr<NetMessageHelper>>& list);

    void onSpinnerDue();
    void onWatchdogDue();
    void onLinkGaveUp(const net::SocketEvent& e);
    void cancelEntries();
    void cancelWatchdog();
    // Objects whose watchdog is armed: one that closes the connection disarms the others, whose replies
    // can no longer come on it.
    static std::set<NetMessageHelper*>& armed();

    std::vector<int32_t> expected_;
    // Last, so they are cancelled first: the spinner shown after the delay, and the watchdog that closes a
    // connection whose replies do not come.
    TimerHandle spinner_;
    TimerHandle watchdog_;
};

}  // namespace vt
