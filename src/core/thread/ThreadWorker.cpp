/*
 * Runs a message loop on a worker thread that turns load requests into decoded pixels. A request
 * becomes a queued task, the head task is decoded into one shared buffer, and a reply code with
 * the task's parameters tells the main side to fetch the pixels. The head stays in the queue until
 * the main side acknowledges it, so the buffer is not overwritten while it is still being read.
 */
#include "core/thread/ThreadWorker.h"

#include <any>

#include "core/base/Utility.h"
#include "core/thread/WorkerMessages.h"
#include "platform/image/ImageDecoder.h"
#include "platform/runtime/Console.h"

namespace vt {

namespace {
constexpr int64_t PAYLOAD_WAIT_MS = 5000;  // the payload follows its code at once
}

void ThreadWorker::run(runtime::Worker& worker) {
    ThreadWorker w(worker);
    try {
        // Both channels must already be shared properties when the thread starts; a missing or
        // wrongly typed one throws here and ends the worker before it reports ready.
        w.in_ = std::any_cast<runtime::ChannelPtr>(worker.getSharedProperty(MAIN_TO_WORKER));
        w.out_ = std::any_cast<runtime::ChannelPtr>(worker.getSharedProperty(WORKER_TO_MAIN));
    } catch (const std::exception& e) {
        runtime::Console::write(std::string("[------Worker------]vt::ThreadWorker: no channels: ") + e.what());
        return;
    }
    w.out_->send(WorkerMessages::TO_MAIN_SYS_WORKER_READY);
    w.loop();
}

void ThreadWorker::log(const std::string& text) const {
    // The worker keeps its own development flag and has no log listeners of its own.
    if (!developmentMode_) return;
    runtime::Console::write("[------Worker------]vt::ThreadWorker: [" + std::to_string(index_) + "]\t" + text);
}

void ThreadWorker::loop() {
    // Waits without a time limit; an empty result ends the loop and with it the worker's program.
    // Payloads are taken inside onMessage, so a value that is not an int32_t here is out of step
    // and is skipped.
    while (auto m = in_->receive(-1)) {
        const int32_t* code = std::any_cast<int32_t>(&*m);
        if (!code) {
            log("known worker message type: (not a code)");
            continue;
        }
        onMessage(*code);
    }
}

void ThreadWorker::onMessage(int32_t code) {
    switch (code) {
        case WorkerMessages::TO_WORKER_SYS_DEVELOPMENT_MODE: {
            auto p = in_->receive(PAYLOAD_WAIT_MS);
            // The pointer form of any_cast gives null for another type, so a missing or wrong
            // payload leaves the flag as it was.
            if (p && std::any_cast<bool>(&*p)) developmentMode_ = std::any_cast<bool>(*p);
            log("-------------------Hello Worker!--------------------");
            break;
        }
        case WorkerMessages::TO_WORKER_SYS_SET_INDEX: {
            auto p = in_->receive(PAYLOAD_WAIT_MS);
            if (p && std::any_cast<int32_t>(&*p)) index_ = std::any_cast<int32_t>(*p);
            break;
        }
        case WorkerMessages::TO_WORKER_RESMANAGER_LOAD_IMAGE: {
            auto p = in_->receive(PAYLOAD_WAIT_MS);
            TaskWorker t;
            t.type = TaskWorker::TASK_TYPE_LOAD_IMAGE_RES;
            // Without usable parameters the task is still queued and answered. Its reply then has
            // no uuid, which the main side treats as a failed load for its head task.
            if (p && std::any_cast<TaskParams>(&*p)) t.param = std::any_cast<TaskParams>(*p);
            if (!queue_.empty())
                log("出问题了！ThreadWorker的内部队列长度不应该超过1，因为ThreadMain已经做了队列缓冲。");
            queue_.push_back(std::move(t));
            startHead();
            break;
        }
        // Ends the head task: the pixels have been taken, so the buffer may be emptied and the
        // next decode may fill it.
        case WorkerMessages::TO_WORKER_RESMANAGER_IMAGE_ACQUIRED:
            if (bytes_) bytes_->clear();
            if (queue_.empty()) {
                log("移除加载队列队首元素出错，队列长度为 " + std::to_string(queue_.size()));
            } else {
                queue_.pop_front();
            }
            startHead();
            break;
        default:
            log("known worker message type: " + std::to_string(code));
    }
}

// The started flag makes this harmless to call at any time: a task that is decoded but not yet
// acknowledged stays at the head and is not decoded again.
void ThreadWorker::startHead() {
    if (queue_.empty() || queue_.front().started) return;
    TaskWorker& t = queue_.front();
    t.started = true;
    if (t.type != TaskWorker::TASK_TYPE_LOAD_IMAGE_RES) {
        log("无法识别的TaskWorker类型：" + std::to_string(t.type));
        queue_.pop_front();
        startHead();
        return;
    }
    decode(t);
}

void ThreadWorker::decode(TaskWorker& task) {
    std::string url;
    if (auto it = task.param.find("url"); it != task.param.end())
        if (auto s = std::get_if<std::string>(&it->second)) url = *s;
    log("加载：" + url);
    image::BitmapPtr bmp;
    std::string error;
    auto file = Utility::loadFile(url);
    auto bytes = file && !file->directory ? file->read() : std::nullopt;
    if (bytes)
        bmp = image::ImageDecoder::decode(*bytes, &error);
    else
        error = "cannot read the file";
    // A file that cannot be found, read or decoded answers 0 × 0: the main side then delivers no bitmap.
    if (!bmp) log("无法加载：" + url + " " + error);
    // The size is added to the request's own parameters, so the uuid travels back with it. The
    // cast matters, because the main side reads these values as int64_t and takes another type for
    // 0.
    task.param["w"] = int64_t(bmp ? bmp->width : 0);
    task.param["h"] = int64_t(bmp ? bmp->height : 0);
    // Created once and published before the first reply, since the main side looks the buffer up
    // when it handles that reply. Later images reuse the same object.
    if (!bytes_) {
        bytes_ = std::make_shared<runtime::SharedBytes>();
        worker_.setSharedProperty(IMAGE_PROP_KEY, bytes_);
    }
    bytes_->with([&](std::vector<uint8_t>& b) {
        if (bmp)
            b = std::move(bmp->pixels);
        else
            b.clear();
    });
    bmp.reset();
    // Sent only after the buffer is filled. The code and its parameters must stay next to each
    // other on the channel.
    out_->send(WorkerMessages::TO_MAIN_RESMANAGER_IMAGE_LOADED);
    out_->send(task.param);
}

}  // namespace vt
