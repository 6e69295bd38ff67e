#pragma once
// Background workers on std::thread. A worker runs one program (a function given at creation) with shared
// properties set before it starts; it talks to the main thread only through message channels (one direction
// each, first in first out, values copied across) and shared byte buffers that both threads address.
#include <any>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vt::runtime {

// One message: a value copied into the channel. Senders pass values, not pointers to shared state.
using WorkerMessage = std::any;

class MessageChannel {
public:
    void send(WorkerMessage m);
    bool messageAvailable() const;
    // Waits up to waitMs for a message without taking it; true when one is waiting.
    bool waitForMessage(int64_t waitMs);
    // The next message; with waitMs > 0 waits that long for one (negative: until one comes or the channel
    // closes). Nothing when none came or the channel is closed and empty.
    std::optional<WorkerMessage> receive(int64_t waitMs = 0);
    // Wakes every waiting receiver; later sends are dropped.
    void close();
    bool closed() const;

private:
    mutable std::mutex mu_;
    std::condition_variable cv_;
    std::deque<WorkerMessage> queue_;
    bool closed_ = false;
};

using ChannelPtr = std::shared_ptr<MessageChannel>;

// A byte buffer addressed by both threads. The protocol that uses it says who may write when; the lock only
// keeps each single access whole.
class SharedBytes {
public:
    template <class F>
    auto with(F&& f) {
        std::lock_guard<std::mutex> lock(mu_);
        return f(bytes_);
    }
    size_t length() const {
        std::lock_guard<std::mutex> lock(mu_);
        return bytes_.size();
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mu_);
        bytes_.clear();
        bytes_.shrink_to_fit();
    }

private:
    mutable std::mutex mu_;
    std::vector<uint8_t> bytes_;
};

using SharedBytesPtr = std::shared_ptr<SharedBytes>;

class Worker {
public:
    using Program = std::function<void(Worker&)>;

    explicit Worker(Program program);
    // Closes the worker's channels and waits for its program to return.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // A new channel; terminate() closes it.
    ChannelPtr createMessageChannel();
    // Shared properties: set by either side; channels and shared buffers are published this way.
    void setSharedProperty(const std::string& key, std::any value);
    std::any getSharedProperty(const std::string& key) const;

    void start();
    // Closes every channel made by this worker and joins its thread. Programs should return when a blocking
    // receive answers nothing.
    void terminate();
    bool started() const { return started_; }
    // The worker whose program runs on the calling thread, or null on any other thread.
    static Worker* current();

private:
    Program program_;
    std::thread thread_;
    bool started_ = false;
    mutable std::mutex mu_;
    std::map<std::string, std::any> props_;
    std::vector<ChannelPtr> channels_;
};

}  // namespace vt::runtime
