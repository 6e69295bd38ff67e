#pragma once
// The socket side of the zone server's connections: reading, the key handshake, cutting and checking frames,
// decoding each request, and writing the reply bytes the loop hands over. A shard owns some of the connections,
// in an epoll set of its own. With a thread it runs beside the loop, which then only runs the handlers, hands
// changes to the store and encodes replies; without one the loop steps it within its own poll (tests that step
// the server and its clients from one thread).
//
// Life cycle: constructed by the server (a thread starts when threaded), handed sockets by adopt(); the loop
// posts bytes and closes, which a threaded shard takes up at the loop's flush(); what the shard has to say (a
// request, a connection it closed, a log line) goes to the inbox the loop drains. The destructor stops the
// thread and closes every socket; kill() resets them instead.
//
// Each connection has one request out at a time: its next frame is cut only once the loop has answered the last
// one (send() with endsRequest), so replies leave in the order of their requests, and a client that sends far
// ahead is held by its own socket's buffer (input beyond one frame of the maximum and one read is not read).
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/net/LinkSettings.h"
#include "platform/amf/Value.h"

namespace vt::zone {

// What a shard tells the loop.
struct IoEvent {
    enum class Kind : uint8_t { Request, Closed, Log };
    Kind kind = Kind::Log;
    int connection = 0;
    int32_t msgNum = -1;  // Request: the message's number
    amf::Value value;     // Request: the decoded body
    std::string text;     // Closed: why; Log: the line
    // Request: when its frame's last bytes were read, and when it was decoded (WaitStats::nowUs()).
    int64_t arrivedUs = 0, decodedUs = 0;
};

// The events of every shard, in the order each shard put them; drained by the loop. Its descriptor is readable
// while events wait, for the loop's poll.
class IoInbox {
public:
    IoInbox();
    ~IoInbox();
    IoInbox(const IoInbox&) = delete;
    IoInbox& operator=(const IoInbox&) = delete;

    // Appends a shard's events of one pass (taking them), waking the loop when the inbox was empty.
    void put(std::vector<IoEvent>& events);
    std::vector<IoEvent> take();
    bool hasNews() const { return news_.load(std::memory_order_acquire); }
    int wakeFd() const { return wake_; }

private:
    std::mutex m_;
    std::vector<IoEvent> events_;
    std::atomic<bool> news_{false};
    int wake_ = -1;
};

struct IoLimits {
    LinkSettings::KeyMapping keyMapping = LinkSettings::defaultKeyMapping();
    int32_t maxFrameLength = LinkSettings::DEFAULT_MAX_FRAME_LENGTH;
    // Unsent bytes beyond this close the connection (a client that does not read).
    size_t maxOutputBytes = 8u << 20;
};

class IoShard {
public:
    IoShard(const IoLimits& limits, IoInbox& inbox, bool threaded);
    ~IoShard();
    IoShard(const IoShard&) = delete;
    IoShard& operator=(const IoShard&) = delete;

    // The loop's calls. Without a thread each is done at once; with one they wait for flush().
    void adopt(int connection, int fd);
    // Whole frames for the connection; endsRequest: its request is answered (with these bytes, or with none).
    void send(int connection, std::vector<uint8_t> bytes, bool endsRequest);
    // Closes the connection's socket (the loop has let it go; nothing is reported back).
    void close(int connection);
    // Hands what was posted since the last flush to the thread, waking it when it sleeps.
    void flush();

    // Without a thread: one pass over the sockets that are ready (the loop's poll found pollFd() readable).
    void step();
    // The shard's epoll set (readable while a socket is ready), for the loop's own set; without a thread only.
    int pollFd() const { return epoll_; }
    // Returns once the commands flushed so far are done and what the sockets held by then is read (with a
    // thread: waits for one pass of it). For a test's settle(): a step of its clients is answered in one step.
    void sync();
    // The process is killed: every socket is reset, nothing more is read or written, the thread is stopped.
    void kill();

private:
    struct Link;
    struct Command {
        enum class Kind : uint8_t { Adopt, Send, Close };
        Kind kind;
        int connection;
        int fd = -1;
        bool endsRequest = false;
        std::vector<uint8_t> bytes;
    };
    void run();
    void apply(Command& c);
    // One pass over the ready sockets, waiting at most waitMs.
    void pass(int waitMs);
    void readFrom(Link& l);
    // Both false once the connection is let go.
    bool cut(Link& l);
    bool flushOut(Link& l);
    void rearm(Link& l);
    // The shard lets the connection go and tells the loop why.
    void drop(Link& l, const std::string& why);
    void log(const std::string& line);
    size_t inputLimit() const;
    void publish();

    const IoLimits limits_;
    IoInbox& inbox_;
    const bool threaded_;
    int epoll_ = -1;
    int wake_ = -1;  // the thread's: posted commands
    std::unordered_map<int, std::unique_ptr<Link>> links_;
    std::vector<IoEvent> events_;  // of the running pass, for the inbox
    std::vector<Command> posted_;  // the loop's, since its last flush

    std::mutex m_;
    std::condition_variable synced_;
    std::vector<Command> queue_;  // flushed, not yet taken by the thread
    bool asleep_ = false;         // the thread waits for its sockets or a wake
    bool stopping_ = false;
    uint64_t syncWanted_ = 0, syncDone_ = 0;
    std::thread thread_;
};

}  // namespace vt::zone
