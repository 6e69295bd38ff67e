#pragma once
// The worker side of the image-decoding pool: the program each worker thread runs. It takes its two channels
// from its shared properties, decodes the image of its head task into its shared pixel buffer and waits for
// the main side to take the pixels before starting the next.
#include <deque>
#include <string>

#include "core/thread/TaskWorker.h"
#include "platform/runtime/Worker.h"

namespace vt {

class ThreadWorker {
public:
    static constexpr const char* IMAGE_PROP_KEY = "imageBytes";
    static constexpr const char* MAIN_TO_WORKER = "mainToWorker";
    static constexpr const char* WORKER_TO_MAIN = "workerToMain";

    // The worker's program: runs until its channels close.
    static void run(runtime::Worker& worker);

private:
    explicit ThreadWorker(runtime::Worker& w) : worker_(w) {}
    void loop();
    void onMessage(int32_t code);
    void startHead();
    void decode(TaskWorker& task);
    void log(const std::string& text) const;

    runtime::Worker& worker_;
    runtime::ChannelPtr in_, out_;
    runtime::SharedBytesPtr bytes_;
    int32_t index_ = -1;
    bool developmentMode_ = false;
    std::deque<TaskWorker> queue_;
};

}  // namespace vt
