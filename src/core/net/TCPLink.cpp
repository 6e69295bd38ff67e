#include "core/net/TCPLink.h"

#include <algorithm>

#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "core/net/AMFSerializer.h"
#include "core/net/BaseCodec.h"
#include "core/net/LinkSettings.h"
#include "platform/amf/ClassRegistry.h"

namespace vt {

namespace {
std::shared_ptr<TCPLink>& sharedSlot() {
    static std::shared_ptr<TCPLink> link;
    return link;
}

int32_t getInt(const uint8_t* p) {
    return static_cast<int32_t>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]);
}

// The text of a decoded value that is not a message, for the log line.
std::string describe(const amf::Value& v) {
    switch (v.type()) {
        case amf::Type::Object: {
            const std::string_view name = v.asObject()->className();
            return "[object " + std::string(name.empty() ? "Object" : name) + "]";
        }
        case amf::Type::Typed: return "[object " + Utility::qualifiedClassName(v.asTyped().get()) + "]";
        case amf::Type::Undefined: return "undefined";
        case amf::Type::Null: return "null";
        case amf::Type::String: return v.toString();
        case amf::Type::Int: return std::to_string(v.asInt());
        case amf::Type::Array: return "[array]";
        default: return "[value]";
    }
}

std::string msgNumMember(const amf::Value& v) {
    const amf::Value& m = v.get("msgNum");
    if (m.isInt()) return std::to_string(m.asInt());
    if (m.isDouble()) return std::to_string(m.toInt());
    return "undefined";
}
}  // namespace

TCPLink::TCPLink() { _dispatcher = std::make_unique<NetMessageDispatcher>(); }

TCPLink::~TCPLink() = default;

TCPLink& TCPLink::shared() {
    if (!sharedSlot()) sharedSlot() = std::make_shared<TCPLink>();
    return *sharedSlot();
}

bool TCPLink::hasShared() { return sharedSlot() != nullptr; }

void TCPLink::resetSharedForTests(std::shared_ptr<TCPLink> link) { sharedSlot() = std::move(link); }

void TCPLink::connect(const std::string& ip, int32_t port) {
    if (!socket_) {
        socket_ = std::make_unique<SimpleSecureSocket>();
        socket_->setTimeout(CONNECT_TIMEOUT);
        socket_->addEventListener(net::EventType::Connect, LinkEventFn(this, &TCPLink::onConnected));
        socket_->addEventListener(net::EventType::Close, LinkEventFn(this, &TCPLink::onClosed));
        socket_->addEventListener(net::EventType::IOError, LinkEventFn(this, &TCPLink::onError));
        socket_->addEventListener(net::EventType::SecurityError, LinkEventFn(this, &TCPLink::onError));
        socket_->addEventListener(net::EventType::SocketData, LinkEventFn(this, &TCPLink::onReceiveData));
        // Polled on every frame.
        auto e = std::make_shared<GlobalTimerStruct>();
        e->bLoop = true;
        e->byRealTime = false;
        e->frameInterval = 0;
        poll_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &TCPLink::pollSocket), e);
    }
    if (socket_->connected()) {
        Utility::debug(this, "Socket already connnected!");
        return;
    }
    if (pending_) {
        Utility::debug(this, "Do not invoke connect() multiple times!");
        return;
    }
    socket_->connect(ip, port);
    pending_ = true;
    serverIP_ = ip;
    serverPort_ = port;
}

void TCPLink::disconnect() {
    if (!isConnected() || closed_) {
        Utility::debug(this, "断开连接无效，连接尚未建立！");
        return;
    }
    // A close made here raises no close event: no closed callbacks, no reconnection.
    socket_->close();
    closed_ = true;
}

void TCPLink::sendMsg(const NetMessagePtr& msg) {
    if (!msg) {
        Utility::debug(this, "msg is null.");
        return;
    }
    if (!isConnected()) {
        queue_.push_back(msg);
        reconnect();
        return;
    }
    msg->getId();
    amf::ByteArrayPtr body = _codec->encode(_serializer->serialize(amf::Value(std::static_pointer_cast<amf::Typed>(msg))));
    socket_->writeInt(static_cast<int32_t>(body->data.size()));
    socket_->writeBytes(body->data);
    socket_->flush();
}

std::optional<std::set<int32_t>> TCPLink::flushMsgs() {
    if (queue_.empty()) return std::nullopt;
    std::set<int32_t> flushed;
    size_t n = queue_.size();
    for (size_t i = 0; i < n && !queue_.empty(); ++i) {
        NetMessagePtr msg = queue_.front();
        queue_.pop_front();
        sendMsg(msg);
        flushed.insert(msg->msgNum);
    }
    return flushed;
}

void TCPLink::reconnect() {
    // One series at a time: while an attempt is scheduled or a connection is pending, the failure of that
    // connection decides what comes next, so a further request (another send while offline) adds nothing.
    if (attemptScheduled_ || pending_) return;
    if (counter_ >= MAX_RECONNECT_TIME) {
        Utility::debug(this, "发生致命错误！无法连接服务器，重试次数已用尽。");
        return;
    }
    Utility::debug(this, "正在试图重新连接服务器");
    int32_t delay = counter_ == 0 ? 0 : RECONNECT_INTERVAL;
    reconnect_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &TCPLink::onReconnectDue), delay, true);
    attemptScheduled_ = true;
    ++counter_;
}

void TCPLink::onReconnectDue() {
    attemptScheduled_ = false;
    connect(serverIP_, serverPort_);
}

Binding TCPLink::bindTo(std::vector<LinkEventFn>& list, const LinkEventFn& fc) {
    if (!fc) return {};
    addOnce(list, fc);
    return anchor_.bind([&list, fc] { removeFrom(list, fc); });
}

void TCPLink::addOnce(std::vector<LinkEventFn>& list, const LinkEventFn& fc) {
    if (!fc) return;
    if (std::find(list.begin(), list.end(), fc) == list.end()) list.push_back(fc);
}

void TCPLink::removeFrom(std::vector<LinkEventFn>& list, const LinkEventFn& fc) {
    auto it = std::find(list.begin(), list.end(), fc);
    if (it != list.end()) list.erase(it);
}

void TCPLink::callAll(const std::vector<LinkEventFn>& list, const net::SocketEvent& e) {
    // A copy: a callback may add or remove callbacks. Each runs in a guard of its own, so one that fails
    // neither stops the others nor unwinds into the socket's event handling.
    std::vector<LinkEventFn> copy = list;
    for (const auto& f : copy) {
        if (!f) continue;
        Utility::guarded(std::string("vt::TCPLink"), [&] { f(e); });
    }
}

void TCPLink::poll(int waitMs) {
    if (socket_) socket_->poll(waitMs);
}

void TCPLink::pollSocket() {
    // The scheduler drops an entry that throws; this one must keep running for the life of the link.
    Utility::guarded(this, [this] { poll(0); });
}

void TCPLink::onConnected(const net::SocketEvent& e) {
    Utility::debug(this, "Socket connected.");
    if (!_serializer) _serializer = std::make_unique<AMFSerializer>();
    if (!_codec) _codec = std::make_shared<BaseCodec>();
    inbound_.clear();
    inPos_ = 0;
    received_ = 0;
    pending_ = false;
    counter_ = 0;
    closed_ = false;
    // Connected by a direct connect while an attempt waited: the attempt is no longer wanted.
    if (attemptScheduled_) {
        reconnect_.reset();
        attemptScheduled_ = false;
    }
    callAll(cbConnecteds, e);
}

void TCPLink::onError(const net::SocketEvent& e) {
    Utility::debug(this, "Socket Error: " + e.text);
    pending_ = false;
    if (counter_ >= MAX_RECONNECT_TIME) callAll(cbErrors, e);
    else reconnect();
}

void TCPLink::onClosed(const net::SocketEvent& e) {
    Utility::debug(this, "socket closed.");
    pending_ = false;
    closed_ = true;
    callAll(cbCloseds, e);
}

void TCPLink::breakConnection(const std::string& why) {
    Utility::debug(this, "Socket Error: " + why);
    inbound_.clear();
    inPos_ = 0;
    socket_->close();
    onClosed({net::EventType::Close, why, 0});
}

void TCPLink::onReceiveData(const net::SocketEvent&) {
    received_ += static_cast<int64_t>(socket_->readBytes(inbound_));
    const int32_t limit = LinkSettings::current().maxFrameLength;
    // Unread bytes start at inPos_. A length is judged as soon as its 4 bytes are there, so a bad one closes at
    // once; a valid one waits until more than its 4 bytes are there, and for the whole body.
    while (inbound_.size() - inPos_ >= 4) {
        int32_t len = getInt(inbound_.data() + inPos_);
        if (len < 0 || len > limit) {
            breakConnection("server frame length " + std::to_string(len) + " outside 0.." + std::to_string(limit));
            return;
        }
        const size_t unread = inbound_.size() - inPos_;
        if (unread == 4 || static_cast<size_t>(len) > unread - 4) break;
        const uint8_t* body = inbound_.data() + inPos_ + 4;
        inPos_ += 4 + static_cast<size_t>(len);
        receiveBody(body, static_cast<size_t>(len));
    }
    if (inPos_ > 0) {
        inbound_.erase(inbound_.begin(), inbound_.begin() + static_cast<std::ptrdiff_t>(inPos_));
        inPos_ = 0;
    }
}

void TCPLink::receiveBody(const uint8_t* body, size_t len) {
    amf::Value v;
    try {
        auto bytes = std::make_shared<amf::ByteArray>();
        bytes->data.assign(body, body + len);
        v = _serializer->deserialize(_codec->decode(bytes));
    } catch (const std::exception& ex) {
        Utility::debug(this, std::string("onReceiveData error! body of ") + std::to_string(len) +
                                 " bytes does not decode: " + ex.what());
        return;
    }
    NetMessagePtr msg = v.as<NetMessage>();
    if (!msg) {
        Utility::debug(this, "onReceiveData error! message isn't NetMessage:" + describe(v) + " msgNum:" + msgNumMember(v));
        return;
    }
    // Dispatched under the number the class is registered with, whatever id or msgNum the bytes carried, so a
    // frame can only reach the handler written for its class.
    const NetMessage& received = *msg;
    const amf::ClassInfo* info = amf::ClassRegistry::instance().findType(typeid(received));
    if (!info || info->number < 0) {
        Utility::debug(this, "onReceiveData error! message class is not registered under a number: " + msg->toString());
        return;
    }
    msg->renumber(info->number);
    _dispatcher->push(msg);
}

}  // namespace vt
