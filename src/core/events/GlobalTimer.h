#pragma once
// The game logic's clock: attached to the display's per-frame event, it calls scheduled functions once or
// repeatedly, after an amount of real time (process clock) or a number of frame events.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/events/GlobalTimerStruct.h"
#include "platform/runtime/FrameSource.h"

namespace vt {

// Owns one scheduled entry: destroying or resetting the handle takes that very entry out of the scheduler
// (as removeCallback does, so it does not run later in the frame event either). Move-only. The normal form of
// scheduled work: a handle member for each entry that lives as long as its object or its start/stop span
// (reset at stop, assigned anew at start), so destructors and dispose list nothing to cancel.
class TimerHandle {
public:
    TimerHandle() = default;
    TimerHandle(TimerHandle&& o) noexcept;
    TimerHandle& operator=(TimerHandle&& o) noexcept;
    TimerHandle(const TimerHandle&) = delete;
    TimerHandle& operator=(const TimerHandle&) = delete;
    ~TimerHandle() { reset(); }

    void reset();
    // Gives the entry up without removing it (the handle is empty afterwards).
    TimerEntry release();
    // The entry (also when the scheduler refused it or it has run and gone).
    const TimerEntry& entry() const { return entry_; }
    explicit operator bool() const { return entry_ != nullptr; }
    // The entry is still in the scheduler (a one-shot that has run, or a removed entry, is not).
    bool pending() const;

private:
    friend class GlobalTimer;
    TimerHandle(TimerFn fn, TimerEntry e) : fn_(std::move(fn)), entry_(std::move(e)) {}
    TimerFn fn_;
    TimerEntry entry_;
};

class GlobalTimer {
public:
    static constexpr const char* TIMER_CALLBACK_ID = "timer_callback_id";

    static GlobalTimer& instance();

    void initialize(runtime::FrameSource* stg);
    // The raw forms below leave the entry to its owner to cancel by hand (removeCallback with the same function):
    // avoid them and hold the entry with the owned forms further down, or, for one-shot work nobody cancels,
    // use runLater.
    void addCallback(const TimerFn& fn, const TimerEntry& tStruct);
    void addCallbackAgain(const TimerEntry& tStruct);
    void removeCallback(const TimerFn& fn, const std::string& cbId = "");
    TimerEntry addDelayedCallback(const TimerFn& fn, int32_t delay, bool byRealTime = false,
                                  const amf::Value& param = amf::Null{});
    void addTimerCallback(const TimerFn& fn, int32_t interval, const amf::Value& ctx = amf::Null{});
    bool hasCallback(const TimerFn& fn) const;
    // This very entry is scheduled under fn.
    bool holds(const TimerFn& fn, const TimerEntry& e) const;
    // Runs fn once when the frame's work is done (at the stage's frame end, after the scheduled entries and
    // every other frame listener): at the end of the frame under way, or, asked between frames or from such
    // an end, at the end of the next. For answers that are ready now but must not run inside the call that
    // asked (the image loader's deliveries): they come in the frame that asked instead of the next one.
    // False (and nothing scheduled) while there is no stage.
    bool runAtFrameEnd(const TimerFn& fn);

    // The same three adds, giving the handle that owns the entry.
    [[nodiscard]] TimerHandle addOwnedCallback(const TimerFn& fn, const TimerEntry& tStruct);
    [[nodiscard]] TimerHandle addOwnedDelayedCallback(const TimerFn& fn, int32_t delay, bool byRealTime = false,
                                                      const amf::Value& param = amf::Null{});
    [[nodiscard]] TimerHandle addOwnedTimerCallback(const TimerFn& fn, int32_t interval,
                                                    const amf::Value& ctx = amf::Null{});
    // A one-shot after `ms` of real time that ends a wait the player sees (a splash, a least showing time): the
    // display runs a frame when it is due, so the wait lasts what it says instead of up to a frame more.
    [[nodiscard]] TimerHandle addOwnedWaitCallback(const TimerFn& fn, int32_t ms, const amf::Value& param = amf::Null{});
    // addCallbackAgain, owned: an entry taken out (a pause) goes back with its own timing.
    [[nodiscard]] TimerHandle addOwnedCallbackAgain(const TimerEntry& tStruct);

    // Fire-and-forget, for one-shot work that nobody cancels: fn runs once after `delay` frames (or, by real
    // time, milliseconds). It captures values only (copies, answers to hand on, shared holds), never a bare
    // object pointer.
    template <class F>
    void runLater(int32_t delay, F fn, bool byRealTime = false) {
        static_assert(std::is_invocable_v<F&>, "runLater takes a function of no arguments");
        addDelayedCallback(TimerFn([fn = std::move(fn)]() mutable { fn(); }), delay, byRealTime);
    }
    // The same for work on one object: it runs only if the object is still alive then, and receives it for the
    // length of the call, so the function captures nothing of it and keeps nothing alive.
    template <class T, class F>
    void runLater(std::weak_ptr<T> owner, int32_t delay, F fn, bool byRealTime = false) {
        static_assert(std::is_invocable_v<F&, T&>, "runLater with an owner takes a function of the owner");
        runLater(delay, [owner = std::move(owner), fn = std::move(fn)]() mutable {
            if (auto o = owner.lock()) fn(*o);
        }, byRealTime);
    }
    template <class T, class F>
    void runLater(const std::shared_ptr<T>& owner, int32_t delay, F fn, bool byRealTime = false) {
        runLater(std::weak_ptr<T>(owner), delay, std::move(fn), byRealTime);
    }

    // The frame handler (subscribed to the stage's per-frame event).
    void onFrame();

    // The launcher's own build of the scheduler (its state is the launcher's, apart from the game module's): a
    // callback that fails is reported as an error of `className` (always written, and shown by the launcher's
    // development panel), and a removal without a function removes nothing, also when an entry id is given.
    void useLauncherRules(const std::string& className);
    bool usesLauncherRules() const { return !errorClass_.empty(); }
    // Leaves the frames and drops every entry (none runs again, also not later in the frame under way) and the
    // stage; serial ids go on. Until initialize is called again every entry is refused.
    void dispose();

    // Tests: forget the stage, every entry, the launcher's rules and the serial counter.
    void resetForTests();
    size_t entryCount() const;

private:
    friend class TimerHandle;
    GlobalTimer() = default;
    // A handle in an object that outlives the scheduler at exit (another static) then only lets its entry go.
    ~GlobalTimer() { gone_ = true; }
    static inline bool gone_ = false;
    void askFrameWhenDue(const GlobalTimerStruct& t);
    double frameMs() const;
    void runFrameEnd();
    // A function's entries in the order they were added. The first is held inline: most functions have one,
    // and a frame then reads it without a further hop through memory.
    class EntryList {
    public:
        bool empty() const { return !first_; }
        size_t size() const { return first_ ? 1 + more_.size() : 0; }
        const TimerEntry& operator[](size_t i) const { return i == 0 ? first_ : more_[i - 1]; }
        template <class F>
        void forEach(F&& f) const {
            if (!first_) return;
            f(first_);
            for (const auto& e : more_) f(e);
        }
        void push_back(const TimerEntry& e);
        void erase(size_t i);
        // The position of this very entry, or size().
        size_t find(const TimerEntry& e) const;

    private:
        TimerEntry first_;
        std::vector<TimerEntry> more_;
    };
    struct Group {
        const TimerFn* fn;  // the key of its index node (nodes stay put), keeping the array small to walk
        EntryList entries;
    };
    Group& groupOf(const TimerFn& fn);
    void dropGroup(size_t at);
    void append(const TimerFn& fn, const TimerEntry& e);
    // Takes this very entry out (marked); with a null fn it is searched in every group.
    bool removeEntry(const TimerFn& fn, const TimerEntry& e);

    runtime::FrameSource* stage_ = nullptr;
    // The one owner of every scheduled entry, grouped by function in a dense array that a frame walks
    // straight through; the index only says where each function's group lies.
    std::vector<Group> groups_;
    std::unordered_map<TimerFn, size_t, TimerFn::Hash> index_;
    static inline int64_t serial_ = 1;
    uint64_t addOrder_ = 0;  // breaks ties of the due order: earlier (re)added first
    std::vector<TimerEntry> due_;  // reused between frames
    std::vector<TimerFn> frameEnd_;
    std::string errorClass_;  // the launcher's rules when set
};

}  // namespace vt
