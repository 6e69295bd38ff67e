#pragma once
// The client's one connection to the zone server. It connects with a time-out, retries a failed connection in
// one series at a time (at most three attempts, 2000 ms apart, then the error callbacks once; a send during a
// series only queues), queues messages sent while offline until the login code flushes them, seals each
// message into a client frame, cuts the server's stream into frames, decodes each into the class registered for
// its number and hands it to the dispatcher, which delivers it on its next 50 ms pass. The socket is polled
// from the frame loop by a scheduler entry of the link's own.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "core/events/GlobalTimer.h"
#include "core/net/Link.h"
#include "core/net/NetMessage.h"
#include "core/net/SimpleSecureSocket.h"

namespace vt {

using LinkEventFn = Fn<void(const net::SocketEvent&)>;

class TCPLink final : public Link {
public:
    static constexpr int32_t RECONNECT_INTERVAL = 2000;
    static constexpr int32_t MAX_RECONNECT_TIME = 3;
    static constexpr int32_t CONNECT_TIMEOUT = 4000;

    // Must be created after GlobalTimer::initialize: its dispatcher schedules itself at construction.
    TCPLink();
    ~TCPLink() override;
    TCPLink(const TCPLink&) = delete;
    TCPLink& operator=(const TCPLink&) = delete;

    // The one link of the process (GameMain.link), created on first use and kept.
    static TCPLink& shared();
    // Whether the process's link has been created (it is not made by asking).
    static bool hasShared();
    // Tests: replaces the process's link (null: the next shared() creates a fresh one).
    static void resetSharedForTests(std::shared_ptr<TCPLink> link = nullptr);

    bool isConnected() const { return socket_ && socket_->connected(); }
    void connect(const std::string& ip, int32_t port);
    void disconnect();
    void sendMsg(const NetMessagePtr& msg);
    // The numbers of the messages flushed from the offline queue; nullopt when it was empty.
    std::optional<std::set<int32_t>> flushMsgs();
    void clearMsgQueue() { queue_.clear(); }
    void reconnect();
    void resetCounter() { counter_ = 0; }

    // The receiver of a number as an owned binding: dropped, it leaves the link, unless another receiver has
    // taken the number since.
    [[nodiscard]] Binding bindCallback(int32_t msgNum, ICallback* cb) { return _dispatcher->bindCallback(msgNum, cb); }
    ICallback* getCallback(int32_t msgNum) const { return _dispatcher->getCallback(msgNum); }
    void addCallbackFunction(int32_t msgNum, const MessageFn& cb) { _dispatcher->registerCallbackFunction(msgNum, cb); }
    // The watcher of a number sees each of its messages after the receiver has handled it (the request sender,
    // which outlives the link, learns so that a reply came).
    void watchReplies(int32_t msgNum, ICallback* watcher) { _dispatcher->watch(msgNum, watcher); }

    // The connection's events as owned bindings: dropped, the function leaves its list.
    [[nodiscard]] Binding bindConnected(const LinkEventFn& fc) { return bindTo(cbConnecteds, fc); }
    [[nodiscard]] Binding bindClosed(const LinkEventFn& fc) { return bindTo(cbCloseds, fc); }
    [[nodiscard]] Binding bindError(const LinkEventFn& fc) { return bindTo(cbErrors, fc); }
    // The raw forms: for receivers that outlive the link (the request sender's own) and tests.
    void addConnectedCallback(const LinkEventFn& fc) { addOnce(cbConnecteds, fc); }
    void addClosedCallback(const LinkEventFn& fc) { addOnce(cbCloseds, fc); }
    void addErrorCallback(const LinkEventFn& fc) { addOnce(cbErrors, fc); }
    void removeConnectedCallback(const LinkEventFn& fc) { removeFrom(cbConnecteds, fc); }
    void removeClosedCallback(const LinkEventFn& fc) { removeFrom(cbCloseds, fc); }
    void removeErrorCallback(const LinkEventFn& fc) { removeFrom(cbErrors, fc); }

    const std::string& serverIP() const { return serverIP_; }
    int32_t serverPort() const { return serverPort_; }

    // Moves the socket on (the frame entry calls it with 0); tests may wait up to waitMs for the network.
    void poll(int waitMs = 0);

    // --- state, for tests and diagnostics
    int32_t reconnectCounter() const { return counter_; }
    // An attempt of the current reconnection series is scheduled and not yet due.
    bool isAttemptScheduled() const { return attemptScheduled_; }
    size_t queuedCount() const { return queue_.size(); }
    bool isPending() const { return pending_; }
    bool isClosed() const { return closed_; }
    // Bytes received on the current connection, and received but not yet cut into frames.
    int64_t bytesReceived() const { return received_; }
    size_t bytesBuffered() const { return inbound_.size() - inPos_; }
    NetMessageDispatcher& dispatcher() { return *_dispatcher; }
    SimpleSecureSocket* socket() { return socket_.get(); }

private:
    // Reached through the add and remove operations only, which keep each function once.
    std::vector<LinkEventFn> cbConnecteds, cbCloseds, cbErrors;

    static void addOnce(std::vector<LinkEventFn>& list, const LinkEventFn& fc);
    static void removeFrom(std::vector<LinkEventFn>& list, const LinkEventFn& fc);
    static void callAll(const std::vector<LinkEventFn>& list, const net::SocketEvent& e);
    Binding bindTo(std::vector<LinkEventFn>& list, const LinkEventFn& fc);
    BindingAnchor anchor_;  // the bindings of the receivers and of the event lists

    void onConnected(const net::SocketEvent& e);
    void onError(const net::SocketEvent& e);
    void onClosed(const net::SocketEvent& e);
    void onReceiveData(const net::SocketEvent& e);
    void onReconnectDue();
    void pollSocket();
    // Decodes one server frame body and queues it for dispatch; anything wrong is logged and the frame dropped.
    void receiveBody(const uint8_t* body, size_t len);
    // A stream that can no longer be cut into frames: closed as the network would have closed it.
    void breakConnection(const std::string& why);

    std::unique_ptr<SimpleSecureSocket> socket_;
    TimerHandle poll_;       // the socket's poll on every frame, from the first connect to the link's end
    TimerHandle reconnect_;  // the reconnection attempt waiting for its delay
    int32_t counter_ = 0;
    bool attemptScheduled_ = false;
    std::string serverIP_;
    int32_t serverPort_ = 0;
    std::deque<NetMessagePtr> queue_;
    bool pending_ = false;
    bool closed_ = false;
    std::vector<uint8_t> inbound_;
    size_t inPos_ = 0;
    int64_t received_ = 0;
};

}  // namespace vt
