#pragma once
// TCP client socket on a POSIX non-blocking socket. Nothing runs on its own: the frame loop (or a test) calls
// poll(), which completes a pending connection or times it out, sends buffered output, reads the bytes that
// arrived and raises the events, all on the calling thread. Events are never raised from inside connect(),
// close() or the write operations.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Fn.h"

namespace vt::net {

enum class EventType {
    Connect,        // the connection is established
    Close,          // the peer (or the network) ended the connection; never raised for close()
    IOError,        // the connection failed, timed out or broke
    SecurityError,  // the address is refused by policy (a port outside 1..65535)
    SocketData,     // bytes arrived and can be read
};

struct SocketEvent {
    EventType type = EventType::Connect;
    std::string text;         // what happened, for log lines
    size_t bytesLoaded = 0;   // SocketData: how many bytes this event brought
};

using SocketListener = Fn<void(const SocketEvent&)>;

// Using the socket against its state (writing before a connection, reading past the available bytes).
class SocketError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TcpSocket {
public:
    TcpSocket();
    virtual ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Milliseconds a connection may take before it fails with IOError (process clock).
    int32_t timeout() const { return timeoutMs_; }
    void setTimeout(int32_t ms) { timeoutMs_ = ms; }

    bool connected() const { return state_ == State::Connected; }
    bool connecting() const { return state_ == State::Connecting; }

    // Starts a connection (an open or pending one is closed first, silently). The outcome arrives from poll().
    virtual void connect(const std::string& host, int32_t port);
    // Closes the connection and drops unread and unsent bytes; raises no event.
    virtual void close();

    // Listeners are called in the order they were added; one Fn is held once per event type.
    virtual void addEventListener(EventType type, const SocketListener& fn);
    virtual void removeEventListener(EventType type, const SocketListener& fn);

    // --- reading: the bytes that have arrived and were not read yet
    size_t bytesAvailable() const { return in_.size() - inPos_; }
    // Appends every available byte to dst; returns how many.
    size_t readBytes(std::vector<uint8_t>& dst);
    // Copies n bytes into dst; SocketError when fewer are available.
    void readBytes(uint8_t* dst, size_t n);
    int32_t readInt();  // big-endian

    // --- writing: buffered until flush(); SocketError unless connected
    virtual void writeInt(int32_t value);  // big-endian
    // `length` bytes of `bytes` from `offset`; length 0 means everything from offset to the end.
    virtual void writeBytes(std::span<const uint8_t> bytes, size_t offset = 0, size_t length = 0);
    // Hands the buffered bytes to the network; what the network cannot take at once is sent by later polls.
    virtual void flush();
    // Bytes written but not yet taken by the network (flushed or not).
    size_t pendingOutput() const { return out_.size() - outPos_; }

    // Moves the socket on, waiting up to waitMs for network activity (0: never blocks), and raises its events.
    void poll(int waitMs = 0);

protected:
    // Appends to the output buffer without the connected check of the public writes (derived sockets
    // override the public ones and still need the plain stream).
    void appendOutput(const uint8_t* p, size_t n);
    void sendOutput();

private:
    enum class State { Idle, Connecting, Connected };

    void raise(const SocketEvent& e);
    void fail(EventType type, const std::string& text);  // closes and raises
    void closeFd();
    void pollConnecting(short revents);
    void pollConnected(short revents);
    void compactInput();

    int fd_ = -1;
    uint64_t generation_ = 0;  // counts closes, so a poll notices a listener that closed the socket
    State state_ = State::Idle;
    int32_t timeoutMs_ = 20000;
    int64_t deadline_ = 0;
    std::string peer_;  // "host:port", for event texts

    // Bytes grown without a value are left unset, so the buffer can grow by a chunk before each recv without
    // zero-filling what recv is about to overwrite.
    template <class T>
    struct UnsetAllocator : std::allocator<T> {
        template <class U>
        void construct(U* p) noexcept {
            ::new (static_cast<void*>(p)) U;
        }
        template <class U, class... A>
        void construct(U* p, A&&... a) {
            ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
        }
    };
    std::vector<uint8_t, UnsetAllocator<uint8_t>> in_;
    size_t inPos_ = 0;
    std::vector<uint8_t> out_;
    size_t outPos_ = 0;
    size_t committed_ = 0;  // end of the flushed bytes: polls send up to here, never unflushed writes

    // An event decided outside poll() (a refused address), raised by the next poll().
    bool hasDeferred_ = false;
    SocketEvent deferred_;

    struct Entry {
        EventType type;
        SocketListener fn;
    };
    std::vector<Entry> listeners_;
};

}  // namespace vt::net
