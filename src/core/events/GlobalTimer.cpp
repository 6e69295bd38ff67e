/*
 * Runs scheduled functions from the stage's frame events. Entries are grouped by function in
 * groups_, and index_ gives each function's position there; whatever adds or removes an entry has
 * to keep the two in step, and a group that loses its last entry is dropped. Each frame, onFrame
 * picks the due entries, sorts them by due time and runs them, then removes the one-shots and
 * rearms the loops. Because picked entries are held outside the table, beDeleted is what tells the
 * running frame that one was removed meanwhile. addCallback refuses work until initialize has
 * supplied a stage.
 */
#include "core/events/GlobalTimer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "core/base/Utility.h"
#include "platform/runtime/Clock.h"

namespace vt {

GlobalTimer& GlobalTimer::instance() {
    static GlobalTimer t;
    return t;
}

double GlobalTimer::frameMs() const {
    double fps = stage_ ? stage_->frameRate() : 30;
    // Written as a negation so that NaN falls back to 30 as well as zero and negative rates; 30
    // gives 33.3 ms a frame.
    if (!(fps > 0)) fps = 30;
    return 1000.0 / fps;
}

void GlobalTimer::initialize(runtime::FrameSource* stg) {
    if (!stg) {
        Utility::debug(this, "parameter 'stg' is null.");
        return;
    }
    // Leaves the earlier stage before joining the new one, so a repeated call does not subscribe
    // the handlers twice. Entries already scheduled stay.
    if (stage_) {
        stage_->removeFrameListener(Fn<void()>(this, &GlobalTimer::onFrame));
        stage_->removeFrameEndListener(Fn<void()>(this, &GlobalTimer::runFrameEnd));
    }
    stage_ = stg;
    stage_->addFrameListener(Fn<void()>(this, &GlobalTimer::onFrame));
    stage_->addFrameEndListener(Fn<void()>(this, &GlobalTimer::runFrameEnd));
}

void GlobalTimer::EntryList::push_back(const TimerEntry& e) {
    if (!first_) first_ = e;
    else more_.push_back(e);
}

// Position 0 is first_ and position i is more_[i - 1]. Erasing 0 from A, B, C moves B into first_
// and leaves C in more_, so the order of adding survives and first_ is null only when the list is
// empty.
void GlobalTimer::EntryList::erase(size_t i) {
    if (i > 0) {
        more_.erase(more_.begin() + static_cast<std::ptrdiff_t>(i - 1));
    } else if (more_.empty()) {
        first_.reset();
    } else {
        first_ = std::move(more_.front());
        more_.erase(more_.begin());
    }
}

size_t GlobalTimer::EntryList::find(const TimerEntry& e) const {
    const size_t n = size();
    for (size_t i = 0; i < n; ++i)
        if ((*this)[i] == e) return i;
    return n;
}

GlobalTimer::Group& GlobalTimer::groupOf(const TimerFn& fn) {
    // groups_.size() is the position a new group is about to take; for a known function
    // try_emplace ignores it and returns the existing node. The reference returned holds only
    // until groups_ next changes.
    auto [it, fresh] = index_.try_emplace(fn, groups_.size());
    if (fresh) groups_.push_back(Group{&it->first, {}});
    return groups_[it->second];
}

// Fills the gap with the last group instead of shifting the rest: dropping group 1 of 4 moves
// group 3 to position 1 and points its index entry there. Positions and references into groups_
// must therefore not be kept across this call.
void GlobalTimer::dropGroup(size_t at) {
    // The group's entries die only once the table is whole again: a function may hold the last reference to an
    // object whose destructor removes its own entries.
    Group gone = std::move(groups_[at]);
    // A copy, because gone.fn points into the index node that the erase destroys. It also keeps
    // the function alive until the table is consistent.
    const TimerFn key = *gone.fn;
    index_.erase(key);
    if (at + 1 != groups_.size()) {
        groups_[at] = std::move(groups_.back());
        index_[*groups_[at].fn] = at;
    }
    groups_.pop_back();
}

void GlobalTimer::append(const TimerFn& fn, const TimerEntry& e) {
    groupOf(fn).entries.push_back(e);
    e->addOrder_ = ++addOrder_;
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
    // Waiting starts now, whatever time the entry carried before.
    t->lastInvokeTime = static_cast<double>(runtime::Clock::processMs());
    if (t->byRealTime) {
        // Nothing can run more often than once a frame, so a shorter interval is raised: at 30
        // frames a second, 10 ms becomes 1000/30 ms.
        if (t->interval < frameMs()) t->interval = frameMs();
    } else if (t->frameInterval < 0) {
        Utility::debug(this, "试图按照frame计算延迟，但是frameInterval是负数：" + std::to_string(t->frameInterval));
        t->frameInterval = 0;
    }
    append(fn, t);
    askFrameWhenDue(*t);
    // The id lets removeCallback single out one of several entries under the same function. It
    // goes into the context only when the entry asks for that and has one.
    std::string id = std::to_string(serial_++);
    if (!t->context.isNil() && t->idInCxt) t->context.set(TIMER_CALLBACK_ID, amf::Value(id));
    t->cbId = id;
    t->fn = fn;
}

// Puts an entry back without touching its id, lastInvokeTime or frameCounter. Real time went on
// while it was out: started at 5000 with an interval of 1000 and returned at 7000, it is due at
// the next frame. A frame count stood still: after 8 of 10 frames, 2 remain.
void GlobalTimer::addCallbackAgain(const TimerEntry& t) {
    if (!t || !t->fn) return;
    auto it = index_.find(t->fn);
    if (it != index_.end()) {
        const auto& list = groups_[it->second].entries;
        // Already scheduled, so a second add would make it run twice a frame.
        if (list.find(t) != list.size()) return;
    }
    // Removal set the mark, and onFrame passes over marked entries.
    t->beDeleted = false;
    append(t->fn, t);
    askFrameWhenDue(*t);
}

// Rounds up so that the requested frame does not come too early: last run 1000 plus 33.4 asks for
// 1034, since at 1033 only 33 ms would have passed and the entry would not be due.
void GlobalTimer::askFrameWhenDue(const GlobalTimerStruct& t) {
    if (t.onTime && t.byRealTime && stage_)
        stage_->wakeAt(static_cast<int64_t>(std::ceil(t.lastInvokeTime + t.interval)));
}

// With an id, takes out the one entry of fn that carries it; without one, every entry of fn. A
// null fn with an id searches all groups, except under the launcher's rules.
void GlobalTimer::removeCallback(const TimerFn& fn, const std::string& cbId) {
    auto takeOut = [this](size_t g, const std::string& id) {
        auto& list = groups_[g].entries;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->cbId == id) {
                list[i]->beDeleted = true;
                const TimerEntry keep = list[i];  // dies after the table is whole again, as in dropGroup
                list.erase(i);
                if (list.empty()) dropGroup(g);
                // Leaves the loop at once, as dropGroup may have removed or replaced the group
                // that list refers to.
                return true;
            }
        return false;
    };
    if (!fn) {
        Utility::debug(this, "parameter 'fn' is null.");
        if (cbId.empty() || !errorClass_.empty()) return;
        for (size_t g = 0; g < groups_.size(); ++g)
            if (takeOut(g, cbId)) return;
        return;
    }
    auto it = index_.find(fn);
    if (it == index_.end()) return;
    if (!cbId.empty()) {
        takeOut(it->second, cbId);
        return;
    }
    const size_t g = it->second;
    const auto& list = groups_[g].entries;
    // Marked before the group goes, so that those already picked for this frame are skipped.
    for (size_t i = 0; i < list.size(); ++i) list[i]->beDeleted = true;
    dropGroup(g);
}

// delay counts milliseconds by real time and frame events otherwise. The entry is returned even
// when addCallback refused it.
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

// Releases the handle at once; letting it die instead would cancel the timer just added.
void GlobalTimer::addTimerCallback(const TimerFn& fn, int32_t interval, const amf::Value& ctx) {
    (void)addOwnedTimerCallback(fn, interval, ctx).release();
}

TimerHandle GlobalTimer::addOwnedCallback(const TimerFn& fn, const TimerEntry& tStruct) {
    addCallback(fn, tStruct);
    return TimerHandle(fn, tStruct);
}

TimerHandle GlobalTimer::addOwnedDelayedCallback(const TimerFn& fn, int32_t delay, bool byRealTime,
                                                 const amf::Value& param) {
    return TimerHandle(fn, addDelayedCallback(fn, delay, byRealTime, param));
}

TimerHandle GlobalTimer::addOwnedWaitCallback(const TimerFn& fn, int32_t ms, const amf::Value& param) {
    auto t = std::make_shared<GlobalTimerStruct>();
    t->interval = ms;
    // Must be set before addCallback, which is where the stage is asked for a frame at the due
    // time.
    t->onTime = true;
    t->context = param;
    addCallback(fn, t);
    return TimerHandle(fn, t);
}

TimerHandle GlobalTimer::addOwnedTimerCallback(const TimerFn& fn, int32_t interval, const amf::Value& ctx) {
    auto t = std::make_shared<GlobalTimerStruct>();
    t->bLoop = true;
    // Each period then counts from the actual run, so delays are not made up later.
    t->keepAvgTime = false;
    t->interval = interval;
    t->context = ctx;
    addCallback(fn, t);
    return TimerHandle(fn, t);
}

TimerHandle GlobalTimer::addOwnedCallbackAgain(const TimerEntry& tStruct) {
    if (!tStruct || !tStruct->fn) return {};
    addCallbackAgain(tStruct);
    return TimerHandle(tStruct->fn, tStruct);
}

bool GlobalTimer::hasCallback(const TimerFn& fn) const {
    auto it = index_.find(fn);
    return it != index_.end() && !groups_[it->second].entries.empty();
}

bool GlobalTimer::holds(const TimerFn& fn, const TimerEntry& e) const {
    auto it = index_.find(fn);
    if (it == index_.end()) return false;
    const auto& list = groups_[it->second].entries;
    return list.find(e) != list.size();
}

bool GlobalTimer::runAtFrameEnd(const TimerFn& fn) {
    if (!stage_ || !fn) return false;
    frameEnd_.push_back(fn);
    return true;
}

void GlobalTimer::runFrameEnd() {
    if (frameEnd_.empty()) return;
    // Those added while these run wait for the next frame's end.
    auto ends = std::move(frameEnd_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before functions
    // add to it.
    frameEnd_.clear();
    for (auto& fn : ends) {
        // Caught one by one, so that a failing function does not keep the rest from running.
        try {
            fn(amf::Value());
        } catch (const std::exception& ex) {
            Utility::debug(this, std::string(ex.what()) + "\r\n");
        } catch (...) {
            Utility::debug(this, "unknown exception\r\n");
        }
    }
}

void GlobalTimer::onFrame() {
    const double now0 = static_cast<double>(runtime::Clock::processMs());
    due_.clear();
    auto visit = [this, now0](const TimerEntry& e) {
        if (e->beDeleted) return;
        if (e->byRealTime) {
            if (now0 - e->lastInvokeTime >= e->interval) due_.push_back(e);
        } else {
            ++e->frameCounter;
            if (e->frameCounter >= e->frameInterval) due_.push_back(e);
        }
    };
    // Only picks and counts; no callback runs during this walk, so groups_ cannot change under it.
    for (const auto& g : groups_) g.entries.forEach(visit);
    if (due_.empty()) return;
    const double fms = frameMs();
    // Puts both kinds on one time scale. At 30 frames a second, an entry last run at 1000 and
    // waiting 3 frames counts as due at 1100, after a real-time one due at 1050.
    auto estimate = [fms](const TimerEntry& e) {
        return e->byRealTime ? e->lastInvokeTime + e->interval : e->lastInvokeTime + e->frameInterval * fms;
    };
    std::sort(due_.begin(), due_.end(), [&](const TimerEntry& a, const TimerEntry& b) {
        const double ea = estimate(a), eb = estimate(b);
        // Equal times go by order of adding, which the group order does not show because dropGroup
        // moves groups about.
        return ea < eb || (ea == eb && a->addOrder_ < b->addOrder_);
    });
    // Hold the list: callbacks may schedule (and so reuse due_) only from the next frame.
    std::vector<TimerEntry> run;
    run.swap(due_);
    for (auto& e : run) {
        // A callback earlier in this run may have removed it.
        if (e->beDeleted) continue;
        // Read anew for each entry, since the callbacks before it took time.
        const double now = static_cast<double>(runtime::Clock::processMs());
        const double elapsed = now - e->lastInvokeTime;
        // A copy, so the function outlives its own call even if the callback makes the entry lose
        // it.
        TimerFn fn = e->fn;
        // Only a disposed entry has lost its function (a null one is refused when added).
        bool failed = true;
        std::string message;
        if (!fn) {
            Utility::debug(this, "parameter 'fn' is null.");
            message = "scheduled function is null";
        } else {
            try {
                fn(e->context.isNil() ? amf::Value() : e->context);
                failed = false;
            } catch (const std::exception& ex) {
                message = ex.what();
            } catch (...) {
                message = "unknown exception";
            }
        }
        if (failed) {
            if (errorClass_.empty()) Utility::debug(this, message + "\r\n");
            else Utility::error(errorClass_, message);
            e->beDeleted = true;
            // A failed entry is not tried again, even a looping one.
            removeEntry(fn, e);
            continue;
        }
        if (!e->bLoop) {
            // Removed only after its call, so during the call hasCallback still finds the function
            // and addCallbackAgain on this entry does nothing.
            removeCallback(e->fn, e->cbId);
        } else if (e->byRealTime) {
            // With keepAvgTime the schedule keeps its grid: last run 1000, interval 100, run at
            // 1130 gives 1130 - (130 - 100) = 1100, so the next is due at 1200. Without it the
            // next is due at 1230. After a long stall the grid form runs once a frame until it has
            // caught up.
            e->lastInvokeTime = e->keepAvgTime ? now - (elapsed - e->interval) : now;
        } else {
            e->frameCounter = 0;
            e->lastInvokeTime = now;
        }
    }
    run.clear();
    if (due_.empty()) due_.swap(run);  // keep the capacity
}

// Matches the entry itself, not its id, and leaves setting beDeleted to the caller. The caller
// must hold its own reference to the entry, as the table's may be the last other one.
bool GlobalTimer::removeEntry(const TimerFn& fn, const TimerEntry& e) {
    auto takeOut = [&](size_t g) {
        auto& list = groups_[g].entries;
        const size_t pos = list.find(e);
        if (pos == list.size()) return false;
        list.erase(pos);
        if (list.empty()) dropGroup(g);
        return true;
    };
    if (fn) {
        auto it = index_.find(fn);
        return it != index_.end() && takeOut(it->second);
    }
    for (size_t g = 0; g < groups_.size(); ++g)
        if (takeOut(g)) return true;
    return false;
}

void GlobalTimer::resetForTests() {
    if (stage_) {
        stage_->removeFrameListener(Fn<void()>(this, &GlobalTimer::onFrame));
        stage_->removeFrameEndListener(Fn<void()>(this, &GlobalTimer::runFrameEnd));
    }
    stage_ = nullptr;
    // The functions die only once the table is empty: one may hold the last reference to an object whose
    // destructor removes its own entries, which must not reach a table half cleared.
    auto groups = std::move(groups_);
    auto index = std::move(index_);
    auto due = std::move(due_);
    auto ends = std::move(frameEnd_);
    frameEnd_.clear();
    groups_.clear();
    index_.clear();
    due_.clear();
    serial_ = 1;
    addOrder_ = 0;
    errorClass_.clear();
}

void GlobalTimer::useLauncherRules(const std::string& className) { errorClass_ = className; }

void GlobalTimer::dispose() {
    // Entries already picked for the frame under way (dispose may be called from one of them) check this mark.
    for (const auto& g : groups_) g.entries.forEach([](const TimerEntry& e) { e->beDeleted = true; });
    // Kept across the reset so that an id handed out earlier cannot match an entry added later.
    const int64_t serial = serial_;
    const std::string rules = errorClass_;
    resetForTests();
    serial_ = serial;
    errorClass_ = rules;
}

size_t GlobalTimer::entryCount() const {
    size_t n = 0;
    for (const auto& g : groups_) n += g.entries.size();
    return n;
}

TimerHandle::TimerHandle(TimerHandle&& o) noexcept : fn_(std::move(o.fn_)), entry_(std::move(o.entry_)) {
    o.entry_.reset();
}

// In an assignment from an add, the new entry is scheduled before the old one is taken out.
// Removal by entry rather than by function keeps the new one in place when both share a function.
TimerHandle& TimerHandle::operator=(TimerHandle&& o) noexcept {
    if (this != &o) {
        reset();
        fn_ = std::move(o.fn_);
        entry_ = std::move(o.entry_);
        o.entry_.reset();
    }
    return *this;
}

void TimerHandle::reset() {
    if (!entry_) return;
    // The scheduler is already destroyed at exit, so instance() must not be used any more.
    if (GlobalTimer::gone_) {
        entry_.reset();
        fn_ = nullptr;
        return;
    }
    // The function it was added under: the entry's own may have been dropped by dispose.
    if (GlobalTimer::instance().removeEntry(fn_ ? fn_ : entry_->fn, entry_)) entry_->beDeleted = true;
    entry_.reset();
    fn_ = nullptr;
}

bool TimerHandle::pending() const {
    // A one-shot still counts as pending while its own callback runs.
    return entry_ && !GlobalTimer::gone_ && GlobalTimer::instance().holds(fn_ ? fn_ : entry_->fn, entry_);
}

TimerEntry TimerHandle::release() {
    fn_ = nullptr;
    // Moving leaves entry_ null, so the handle's destructor has nothing to remove.
    return std::move(entry_);
}

}  // namespace vt
