/*
 * Drives one image worker from the main thread. Loads wait in a queue whose head alone is sent
 * out; a frame timer polls for the reply, and one frame later the pixels are taken from the shared
 * buffer, the callback runs and the worker is told to go on. The head leaves the queue only at
 * that last step, which keeps a single request in flight.
 */
#include "core/thread/WorkerAgent.h"

#include <any>

#include "core/base/CoreConstant.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "core/thread/ThreadWorker.h"
#include "core/thread/WorkerMessages.h"

namespace vt {

namespace {
constexpr int64_t PAYLOAD_WAIT_MS = 5000;  // the payload follows its code at once
}

WorkerAgent::WorkerAgent(std::function<void()> cbInited, int32_t idx, runtime::Worker::Program program)
    : index_(idx), cbInited_(std::move(cbInited)) {
    // Without a program of its own the agent runs the image worker. The channels are published
    // before start(), because the worker looks them up as its first action.
    worker_ = std::make_unique<runtime::Worker>(program ? std::move(program) : runtime::Worker::Program(&ThreadWorker::run));
    toWorker_ = worker_->createMessageChannel();
    toMain_ = worker_->createMessageChannel();
    worker_->setSharedProperty(ThreadWorker::MAIN_TO_WORKER, toWorker_);
    worker_->setSharedProperty(ThreadWorker::WORKER_TO_MAIN, toMain_);
    // The worker's messages are read on the main thread, once per frame.
    poll_ = GlobalTimer::instance().addOwnedTimerCallback(TimerFn::keyed(this, 0x1116, [this] { pollMessages(); }), 0);
    worker_->start();
}

WorkerAgent::~WorkerAgent() {
    // The timer's callback holds a plain this pointer, so it must not outlive the agent.
    poll_.reset();  // before the worker goes
    worker_->terminate();
}

// Records codes only; payloads go straight to toWorker_ and do not show up in sent_.
void WorkerAgent::send(int32_t code) {
    sent_.push_back(code);
    toWorker_->send(code);
}

bool WorkerAgent::waitForMessage(int64_t ms) { return toMain_->waitForMessage(ms); }

void WorkerAgent::pollMessages() {
    while (auto m = toMain_->receive(0)) {
        const int32_t* code = std::any_cast<int32_t>(&*m);
        if (!code) continue;
        switch (*code) {
            case WorkerMessages::TO_MAIN_SYS_WORKER_READY:
                send(WorkerMessages::TO_WORKER_SYS_DEVELOPMENT_MODE);
                // The worker accepts a payload only in the exact type it expects, here a bool and
                // below an int32_t. Both settings go out before cbInited_ runs, so they precede
                // loads which that callback makes.
                toWorker_->send(CoreConstant::DEVELOPMENT_MODE);
                send(WorkerMessages::TO_WORKER_SYS_SET_INDEX);
                toWorker_->send(index_);
                if (cbInited_) cbInited_();
                break;
            case WorkerMessages::TO_MAIN_RESMANAGER_IMAGE_LOADED: {
                auto p = toMain_->receive(PAYLOAD_WAIT_MS);
                const TaskParams* params = p ? std::any_cast<TaskParams>(&*p) : nullptr;
                // A payload that is late or of another type becomes an empty parameter set, which
                // onLoaded handles as a mismatch.
                onLoaded(params ? *params : TaskParams{});
                break;
            }
            default:
                Utility::debug(this, "无法识别的worker message type: " + std::to_string(*code));
        }
    }
}

void WorkerAgent::loadImageRes(const std::string& url, const BitmapCallback& cb) {
    auto t = std::make_shared<TaskMain>();
    t->putValue("url", url);
    t->cb = cb;
    queue_.push_back(t);
    // A size of 1 means nothing was in flight. With loads A and B made in a row, A is sent at once
    // and B waits until complete() has finished A.
    if (queue_.size() == 1) sendHead();
}

void WorkerAgent::sendHead() {
    send(WorkerMessages::TO_WORKER_RESMANAGER_LOAD_IMAGE);
    toWorker_->send(*queue_.front()->param);
}

void WorkerAgent::onLoaded(TaskParams p) {
    // Stays -1 when the reply has no uuid, so that the comparison with the head task fails.
    int64_t received = -1;
    if (auto it = p.find(TaskMain::UUID_KEY); it != p.end())
        if (auto v = std::get_if<int64_t>(&it->second)) received = *v;
    if (queue_.empty() || queue_.front()->uuid != received) {
        Utility::debug(this, "严重错误！多线程加载任务错位！队首uuid:" +
                                 (queue_.empty() ? std::string("null") : std::to_string(queue_.front()->uuid)) +
                                 "，worker回传uuid:" + std::to_string(received));
        if (queue_.empty()) return;
        // The worker has one task at a time, so this reply ends the head task (its parameters were lost on
        // the way): the head is answered without pixels and the queue goes on, instead of waiting forever.
    } else {
        queue_.front()->param = std::move(p);
    }
    // The head is captured but stays queued for the extra frame, so a load made meanwhile sees a
    // non-empty queue and is not sent early. The weak pointer keeps the delayed call from
    // extending the agent's life.
    auto head = queue_.front();
    GlobalTimer::instance().runLater(weak_from_this(), 1, [head](WorkerAgent& a) { a.complete(head); });
}

void WorkerAgent::complete(const std::shared_ptr<TaskMain>& task) {
    // The worker publishes its buffer with its first reply and keeps using it, so one lookup is
    // enough.
    if (!bytes_) {
        auto prop = worker_->getSharedProperty(ThreadWorker::IMAGE_PROP_KEY);
        if (auto b = std::any_cast<runtime::SharedBytesPtr>(&prop)) bytes_ = *b;
    }
    auto num = [&](const char* key) -> int64_t {
        auto v = task->getValue(key);
        auto n = v ? std::get_if<int64_t>(&*v) : nullptr;
        return n ? *n : 0;
    };
    int64_t w = num("w"), h = num("h");
    image::BitmapPtr bmp;
    if (bytes_) {
        bytes_->with([&](std::vector<uint8_t>& b) {
            // Four bytes per pixel: a 100 × 50 image needs exactly 20000 bytes. A 0 × 0 reply or
            // any other length leaves the bitmap null, and the buffer is emptied in either case.
            if (w > 0 && h > 0 && b.size() == static_cast<size_t>(w * h * 4)) {
                bmp = std::make_shared<image::Bitmap>();
                bmp->width = static_cast<int32_t>(w);
                bmp->height = static_cast<int32_t>(h);
                bmp->pixels = std::move(b);
            }
            b.clear();
        });
    }
    BitmapCallback cb = task->cb;
    // The task is still at the head here. A load made by the callback therefore only joins the
    // queue and is sent by the last line of this method.
    if (cb) Utility::guarded(this, [&] { cb(bmp); }, "image callback failed");
    task->dispose();
    if (!queue_.empty() && queue_.front() == task) queue_.pop_front();
    // Must precede the next request: the worker drops its head on this code, and would otherwise
    // hold two tasks at once.
    send(WorkerMessages::TO_WORKER_RESMANAGER_IMAGE_ACQUIRED);
    if (!queue_.empty()) sendHead();
}

}  // namespace vt
