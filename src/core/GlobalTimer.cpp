/*
 * Calls scheduled functions from the stage's frame event, after a number of milliseconds or of
 * frames. table_ holds the live entries by function, while scan_ lists them in scheduling order
 * for onFrame(). Removal takes an entry out of table_ and only marks it; the next onFrame() sweeps
 * it from scan_, so callbacks may add and remove entries while others run. initialize() has to
 * come before any scheduling.
 */
#include "core/GlobalTimer.h"

#include <algorithm>
#include <exception>

#include "core/Utility.h"
#include "platform/runtime/Clock.h"

namespace vt {

GlobalTimer& GlobalTimer::instance() {
    static GlobalTimer t;
    return t;
}

double GlobalTimer::frameMs() const {
    double fps = stage_ ? stage_->frameRate() : 30;
    // Written as a negation so that NaN is caught along with zero and negative rates; 30 frames
    // per second gives about 33.3 ms.
    if (!(fps > 0)) fps = 30;
    return 1000.0 / fps;
}

void GlobalTimer::initialize(runtime::FrameSource* stg) {
    if (!stg) {
        Utility::debug(this, "parameter 'stg' is null.");
        return;
    }
    // The old listener is removed first, so calling this again does not run onFrame() twice in a
    // frame.
    if (stage_) stage_->removeFrameListener(Fn<void()>(this, &GlobalTimer::onFrame));
    stage_ = stg;
    stage_->addFrameListener(Fn<void()>(this, &GlobalTimer::onFrame));
}

void GlobalTimer::addCallback(const TimerFn& fn, const TimerEntry& t) {
    if (!stage_) {
        Utility::debug(this, "请先调用GlobalTimer.instance.initialize()方法");
        return;
    }
    if (!fn) {
        Utility::debug(this, "参数fn为null，无法创建定时回调任务");
        return;
    }
    if (!t) {
        Utility::debug(this, "参数tStruct为null，无法创建定时回调任务");
        return;
    }
    // Waiting starts now: the first call comes after one full interval, not at once.
    t->lastInvokeTime = static_cast<double>(runtime::Clock::processMs());
    if (t->byRealTime) {
        // Entries are looked at once per frame, so a shorter interval could not be kept; at 30
        // frames per second, 10 ms becomes one frame.
        if (t->interval < frameMs()) t->interval = frameMs();
    } else if (t->frameInterval < 0) {
        Utility::debug(this, "试图按照frame计算延迟，但是frameInterval是负数：" + std::to_string(t->frameInterval));
        t->frameInterval = 0;
    }
    table_[fn].push_back(t);
    track(t);
    std::string id = std::to_string(serial_++);
    // The id is put into the context so that the callback can find it and cancel its own entry.
    if (!t->context.isNil() && t->idInCxt) t->context.set(TIMER_CALLBACK_ID, amf::Value(id));
    t->cbId = id;
    t->fn = fn;
}

// Puts back an entry that was scheduled before, as its function must be known. Its id, frame
// counter and last call time are kept, so waiting goes on from those values.
void GlobalTimer::addCallbackAgain(const TimerEntry& t) {
    if (!t || !t->fn) return;
    auto& list = table_[t->fn];
    if (std::find(list.begin(), list.end(), t) != list.end()) return;
    t->beDeleted = false;
    list.push_back(t);
    track(t);
}

void GlobalTimer::track(const TimerEntry& e) {
    // An entry removed and added again before the sweep is still in scan_; a second place there
    // would count its frames twice.
    if (e->inScan_) return;
    e->inScan_ = true;
    scan_.push_back(e);
}

// A function with an id removes that one entry, a function alone removes all of its entries, and
// an id alone is searched for in every list.
void GlobalTimer::removeCallback(const TimerFn& fn, const std::string& cbId) {
    if (!fn) {
        Utility::debug(this, "parameter 'fn' is null.");
        if (cbId.empty()) return;
        for (auto it = table_.begin(); it != table_.end(); ++it) {
            auto& list = it->second;
            for (auto e = list.begin(); e != list.end(); ++e)
                if ((*e)->cbId == cbId) {
                    (*e)->beDeleted = true;
                    // The erasures end the use of both iterators, hence the return straight after.
                    list.erase(e);
                    if (list.empty()) table_.erase(it);
                    return;
                }
        }
        return;
    }
    auto it = table_.find(fn);
    if (it == table_.end()) return;
    auto& list = it->second;
    if (!cbId.empty()) {
        for (auto e = list.begin(); e != list.end(); ++e)
            if ((*e)->cbId == cbId) {
                (*e)->beDeleted = true;
                list.erase(e);
                break;
            }
        if (list.empty()) table_.erase(it);
        return;
    }
    for (auto& e : list) e->beDeleted = true;
    table_.erase(it);
}

TimerEntry GlobalTimer::addDelayedCallback(const TimerFn& fn, int32_t delay, bool byRealTime, const amf::Value& param) {
    auto t = std::make_shared<GlobalTimerStruct>();
    t->byRealTime = byRealTime;
    t->context = param;
    if (byRealTime)
        t->interval = delay;
    else
        t->frameInterval = delay;
    addCallback(fn, t);
    return t;
}

void GlobalTimer::addTimerCallback(const TimerFn& fn, int32_t interval, const amf::Value& ctx) {
    auto t = std::make_shared<GlobalTimerStruct>();
    t->bLoop = true;
    // The next interval is counted from the actual call, so delays add up instead of being made
    // good.
    t->keepAvgTime = false;
    t->interval = interval;
    t->context = ctx;
    addCallback(fn, t);
}

bool GlobalTimer::hasCallback(const TimerFn& fn) const {
    auto it = table_.find(fn);
    return it != table_.end() && !it->second.empty();
}

void GlobalTimer::onFrame() {
    const double now0 = static_cast<double>(runtime::Clock::processMs());
    due_.clear();
    bool removed = false;
    for (auto& e : scan_) {
        if (e->beDeleted) {
            removed = true;
            continue;
        }
        if (e->byRealTime) {
            if (now0 - e->lastInvokeTime >= e->interval) due_.push_back(e);
        } else {
            // Counted before the test: with a frameInterval of 3 the call falls on the third scan.
            ++e->frameCounter;
            if (e->frameCounter >= e->frameInterval) due_.push_back(e);
        }
    }
    if (removed) {
        std::erase_if(scan_, [](const TimerEntry& e) {
            if (!e->beDeleted) return false;
            // Clearing the flag lets track() list the entry again later.
            e->inScan_ = false;
            return true;
        });
    }
    if (due_.empty()) return;
    const double fms = frameMs();
    // Puts both kinds on one time line: at 30 frames per second, an entry last called at 1000 with
    // a 50 ms interval is placed at 1050, before one from 1000 with 3 frames, at about 1100. Equal
    // times keep their scheduling order.
    auto estimate = [fms](const TimerEntry& e) {
        return e->byRealTime ? e->lastInvokeTime + e->interval : e->lastInvokeTime + e->frameInterval * fms;
    };
    std::stable_sort(due_.begin(), due_.end(),
                     [&](const TimerEntry& a, const TimerEntry& b) { return estimate(a) < estimate(b); });
    // Hold the list: callbacks may schedule (and so reuse due_) only from the next frame.
    std::vector<TimerEntry> run;
    run.swap(due_);
    for (auto& e : run) {
        // A callback run earlier in this frame may have removed this entry.
        if (e->beDeleted) continue;
        const double now = static_cast<double>(runtime::Clock::processMs());
        const double elapsed = now - e->lastInvokeTime;
        // A copy, so that the function survives whatever the callback does to its entry and can
        // still serve as the key in removeEntry().
        TimerFn fn = e->fn;
        try {
            if (!fn) {
                Utility::debug(this, "parameter 'fn' is null.");
                throw std::runtime_error("scheduled function is null");
            }
            fn(e->context.isNil() ? amf::Value() : e->context);
        } catch (const std::exception& ex) {
            Utility::debug(this, std::string(ex.what()) + "\r\n");
            // A callback that throws loses its entry, even a looping one; the remaining due
            // entries still run.
            e->beDeleted = true;
            removeEntry(fn, e);
            continue;
        } catch (...) {
            Utility::debug(this, std::string("unknown exception") + "\r\n");
            e->beDeleted = true;
            removeEntry(fn, e);
            continue;
        }
        if (!e->bLoop) {
            // Removal by id leaves other entries of the same function alone.
            removeCallback(e->fn, e->cbId);
        } else if (e->byRealTime) {
            // With interval 100, last call 1000 and now 1130, elapsed is 130 and keepAvgTime
            // stores 1100, making the next call due at 1200 instead of 1230.
            e->lastInvokeTime = e->keepAvgTime ? now - (elapsed - e->interval) : now;
        } else {
            e->frameCounter = 0;
            e->lastInvokeTime = now;
        }
    }
    run.clear();
    if (due_.empty()) due_.swap(run);  // keep the capacity
}

void GlobalTimer::removeEntry(const TimerFn& fn, const TimerEntry& e) {
    // Removes this very entry (by id), also when its function was dropped.
    for (auto it = table_.begin(); it != table_.end(); ++it) {
        // A null function matches every list, so the search then goes through the whole table.
        if (fn && !(it->first == fn)) continue;
        auto& list = it->second;
        auto pos = std::find(list.begin(), list.end(), e);
        if (pos != list.end()) {
            list.erase(pos);
            if (list.empty()) table_.erase(it);
            return;
        }
        if (fn) return;
    }
}

void GlobalTimer::resetForTests() {
    if (stage_) stage_->removeFrameListener(Fn<void()>(this, &GlobalTimer::onFrame));
    stage_ = nullptr;
    table_.clear();
    // Entries may outlive the reset in a caller's hands; with the flag left set, track() would
    // refuse them.
    for (auto& e : scan_) e->inScan_ = false;
    scan_.clear();
    serial_ = 1;
    due_.clear();
}

size_t GlobalTimer::entryCount() const {
    size_t n = 0;
    for (auto& [fn, list] : table_) n += list.size();
    return n;  // the table is the truth; the scan list may still hold marked entries
}

}  // namespace vt
