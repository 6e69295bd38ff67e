#pragma once
// The optional pool of two image-decoding workers. It is used only while CoreConstant::ENABLE_MULTI_THREAD
// is on (nothing turns it on); loads then go to the workers in turn and their bitmaps come back on the main
// thread one frame after the worker's reply.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/thread/TaskMain.h"
#include "core/thread/WorkerAgent.h"

namespace vt {

class ThreadMain {
public:
    static constexpr int WORKER_NUMBER = 2;

    static ThreadMain& instance();
    // Starts the pool (main thread, switch on); cb runs when both workers are ready, or at once when the pool
    // was already started, the switch is off or this is not the main thread.
    static void init(const std::function<void()>& cb = nullptr);
    // Decodes an image file on the next worker in turn. Switch off: cb(null) at once. Every load gets one
    // callback; a file that cannot be read or decoded gives null.
    void loadImageRes(const std::string& url, const BitmapCallback& cb);

    bool started() const { return started_; }
    WorkerAgent* agent(size_t i) const { return i < agents_.size() ? agents_[i].get() : nullptr; }
    // Tests: stops the workers and forgets the pool.
    void resetForTests();

private:
    ThreadMain() = default;
    void start();
    void onWorkerReady();

    std::vector<std::shared_ptr<WorkerAgent>> agents_;
    size_t next_ = 0;
    std::function<void()> startCb_;
    bool started_ = false;
    int ready_ = 0;
};

}  // namespace vt
