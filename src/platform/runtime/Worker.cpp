/*
 * Runs a program on its own thread and passes values to and from it through locked queues. A
 * program can block in receive() until send() or close() wakes it; terminate() closes the worker's
 * channels first so that such a wait ends, then joins the thread. The worker's lock guards its
 * properties and channel list, while each channel has a lock of its own.
 */
#include "platform/runtime/Worker.h"

#include <chrono>

#include "platform/runtime/Console.h"

namespace vt::runtime {

namespace {
thread_local Worker* currentWorker = nullptr;
}

void MessageChannel::send(WorkerMessage m) {
    {
        std::lock_guard<std::mutex> lock(mu_);
        if (closed_) return;
        queue_.push_back(std::move(m));
    }
    cv_.notify_all();
}

bool MessageChannel::messageAvailable() const {
    std::lock_guard<std::mutex> lock(mu_);
    return !queue_.empty();
}

bool MessageChannel::waitForMessage(int64_t waitMs) {
    std::unique_lock<std::mutex> lock(mu_);
    cv_.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return !queue_.empty() || closed_; });
    return !queue_.empty();
}

std::optional<WorkerMessage> MessageChannel::receive(int64_t waitMs) {
    std::unique_lock<std::mutex> lock(mu_);
    // Closing ends the wait too, but messages queued before it are still handed out; nullopt comes
    // once the queue is empty. A waitMs of 0 only polls.
    auto ready = [this] { return !queue_.empty() || closed_; };
    if (waitMs < 0)
        cv_.wait(lock, ready);
    else if (waitMs > 0)
        cv_.wait_for(lock, std::chrono::milliseconds(waitMs), ready);
    if (queue_.empty()) return std::nullopt;
    WorkerMessage m = std::move(queue_.front());
    queue_.pop_front();
    return m;
}

void MessageChannel::close() {
    {
        std::lock_guard<std::mutex> lock(mu_);
        closed_ = true;
    }
    cv_.notify_all();
}

bool MessageChannel::closed() const {
    std::lock_guard<std::mutex> lock(mu_);
    return closed_;
}

Worker::Worker(Program program) : program_(std::move(program)) {}

Worker::~Worker() { terminate(); }

ChannelPtr Worker::createMessageChannel() {
    auto c = std::make_shared<MessageChannel>();
    std::lock_guard<std::mutex> lock(mu_);
    channels_.push_back(c);
    return c;
}

void Worker::setSharedProperty(const std::string& key, std::any value) {
    std::lock_guard<std::mutex> lock(mu_);
    props_[key] = std::move(value);
}

std::any Worker::getSharedProperty(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = props_.find(key);
    return it == props_.end() ? std::any() : it->second;
}

void Worker::start() {
    // started_ is never reset, so a worker runs its program at most once, even after terminate().
    if (started_) return;
    Threads::isMainThread();  // the creating thread counts as the main thread from here on
    started_ = true;
    thread_ = std::thread([this] {
        currentWorker = this;
        // An exception leaving a std::thread function would end the whole process.
        try {
            if (program_) program_(*this);
        } catch (const std::exception& e) {
            Console::write(std::string("worker stopped by an exception: ") + e.what());
        } catch (...) {
            Console::write("worker stopped by an exception");
        }
        currentWorker = nullptr;
    });
}

void Worker::terminate() {
    std::vector<ChannelPtr> channels;
    {
        std::lock_guard<std::mutex> lock(mu_);
        // Copied so that the channels are closed without holding mu_.
        channels = channels_;
    }
    for (auto& c : channels) c->close();
    // A thread cannot join itself: when the program calls terminate(), the join is left to a later
    // call from another thread.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

Worker* Worker::current() { return currentWorker; }

}  // namespace vt::runtime
