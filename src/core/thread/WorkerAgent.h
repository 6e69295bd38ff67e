#pragma once
// The main side of one image worker: its thread, its two channels, its shared pixel buffer and its queue of
// tasks, of which only the head is with the worker.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "core/thread/TaskMain.h"
#include "core/thread/TaskParams.h"
#include "platform/runtime/Worker.h"

namespace vt {

class WorkerAgent : public std::enable_shared_from_this<WorkerAgent> {
public:
    // program: what the worker thread runs (the image worker; tests stand in a scripted peer).
    WorkerAgent(std::function<void()> cbInited, int32_t idx, runtime::Worker::Program program = {});
    ~WorkerAgent();
    void loadImageRes(const std::string& url, const BitmapCallback& cb);

    // Reads the worker's messages (from the frame).
    void pollMessages();
    // Tests: wait up to ms for a message from the worker.
    bool waitForMessage(int64_t ms);
    // Codes sent to the worker, in order (tests follow the protocol with it).
    const std::vector<int32_t>& sentCodes() const { return sent_; }
    size_t queued() const { return queue_.size(); }

private:
    void send(int32_t code);
    void sendHead();
    void onLoaded(TaskParams p);
    void complete(const std::shared_ptr<TaskMain>& task);

    std::unique_ptr<runtime::Worker> worker_;
    runtime::ChannelPtr toWorker_, toMain_;
    runtime::SharedBytesPtr bytes_;
    int32_t index_;
    std::function<void()> cbInited_;
    std::deque<std::shared_ptr<TaskMain>> queue_;
    std::vector<int32_t> sent_;
    TimerHandle poll_;  // reads the worker's messages once per frame, as long as the agent lives
};

}  // namespace vt
