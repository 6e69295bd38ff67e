/*
 * Spreads image loads over a fixed set of worker agents and reports once when the last of them is
 * ready. The pool is created by init or by the first load, and the agents report back while
 * polling their messages, so the counters here are not touched from the worker threads.
 */
#include "core/thread/ThreadMain.h"

#include "core/base/CoreConstant.h"
#include "core/base/Utility.h"
#include "platform/runtime/Console.h"

namespace vt {

ThreadMain& ThreadMain::instance() {
    static ThreadMain m;
    return m;
}

void ThreadMain::init(const std::function<void()>& cb) {
    if (!runtime::Threads::isMainThread() || !CoreConstant::ENABLE_MULTI_THREAD) {
        if (cb) cb();
        return;
    }
    ThreadMain& m = instance();
    m.startCb_ = cb;
    if (m.started_) {
        if (cb) cb();
        return;
    }
    m.start();
}

void ThreadMain::start() {
    for (int i = 0; i < WORKER_NUMBER; ++i) agents_.push_back(std::make_shared<WorkerAgent>([this] { onWorkerReady(); }, i));
    started_ = true;
}

void ThreadMain::onWorkerReady() {
    if (++ready_ == WORKER_NUMBER && startCb_) {
        // The copy keeps the callable alive while it runs, even if it calls init and so replaces
        // startCb_.
        auto cb = startCb_;
        cb();
    }
}

void ThreadMain::loadImageRes(const std::string& url, const BitmapCallback& cb) {
    if (!CoreConstant::ENABLE_MULTI_THREAD) {
        Utility::debug(this, "CoreConstant.ENABLE_MULTI_THREAD == false，无法启动worker线程！");
        if (cb) cb(nullptr);
        return;
    }
    // The pool starts with its first load when nobody started it before.
    if (!started_) start();
    agents_[next_]->loadImageRes(url, cb);
    // With two agents the index goes 0, 1, 0, however much each still has queued.
    next_ = (next_ + 1) % agents_.size();
}

void ThreadMain::resetForTests() {
    agents_.clear();
    next_ = 0;
    startCb_ = nullptr;
    started_ = false;
    ready_ = 0;
}

}  // namespace vt
