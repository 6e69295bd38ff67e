/*
 * Schedules the table's notifications when the application is deactivated and cancels them when it
 * is activated again. initLocalNotify has to succeed first, as it subscribes both handlers. From
 * then on a deactivation walks the table in registAllNotification, and registNotification draws a
 * text, works out a fire time and hands both to the shell. The records of one walk share a list of
 * used times, so their order decides which of two clashing records is kept.
 */
#include "features/system/LocalNotificationModule.h"

#include <algorithm>
#include <charconv>
#include <deque>

#include "app/main/LocalNotificationControllerShell.h"
#include "app/ui/GpuInstance.h"
#include "app/ui/GpuMain.h"
#include "core/base/Utility.h"
#include "platform/runtime/Clock.h"

namespace vt {

namespace {
std::shared_ptr<LocalNotificationModule>& slot() {
    static std::shared_ptr<LocalNotificationModule> s;
    return s;
}
}  // namespace

// Null while there is no GPU instance; initLocalNotify then leaves without subscribing, though
// initSuccess is already true.
gpu::EventDispatcher* LocalNotificationEvents::appEvents() {
    auto* inst = GpuMain::gpuInst();
    return inst ? &inst->stage() : nullptr;
}

const std::shared_ptr<LocalNotificationModule>& LocalNotificationModule::instance() {
    auto& s = slot();
    if (!s) s = std::make_shared<LocalNotificationModule>();
    return s;
}

void LocalNotificationModule::resetForTests() {
    slot().reset();
    LocalNotificationEvents::install(nullptr);
}

// Goes through the weak pointer because the raw subscribed_ cannot tell whether its dispatcher
// still exists. The listeners carry this object's address, so one left on a living dispatcher
// would call into a destroyed module.
LocalNotificationModule::~LocalNotificationModule() {
    // The stage outlives the module in the program; a test's dispatcher may not.
    if (auto life = subscribedLife_.lock()) {
        life->removeEventListener(gpu::Event::ACTIVATE, gpu::Listener(this, &LocalNotificationModule::onActivate));
        life->removeEventListener(gpu::Event::DEACTIVATE, gpu::Listener(this, &LocalNotificationModule::onDeactivate));
    }
}

void LocalNotificationModule::initDesignData() { LocalNotificationContainer::registerClassAliases(); }

void LocalNotificationModule::initLocalNotify() {
    auto& shell = LocalNotificationControllerShell::instance();
    initSuccess = shell.init();
    if (!initSuccess) return;
    // Comes before the dispatcher check, so leftovers of an earlier run are cancelled even when
    // there is nothing to subscribe to.
    shell.cancelAll();
    gpu::EventDispatcher* events = LocalNotificationEvents::get().appEvents();
    if (!events) return;
    // Adding the same (object, method) listener again keeps one.
    events->addEventListener(gpu::Event::ACTIVATE, gpu::Listener(this, &LocalNotificationModule::onActivate));
    events->addEventListener(gpu::Event::DEACTIVATE, gpu::Listener(this, &LocalNotificationModule::onDeactivate));
    if (events != subscribed_) {
        subscribed_ = events;
        subscribedLife_ = events->weak_from_this();
    }
}

void LocalNotificationModule::onActivate(gpu::Event&) { LocalNotificationControllerShell::instance().cancelAll(); }

void LocalNotificationModule::onDeactivate(gpu::Event&) { registAllNotification(); }

void LocalNotificationModule::registAllNotification() {
    auto table = LocalNotificationContainer::instance();
    if (!table || !table->mapDesignData) return;
    // Repeating records go to the front (so they come first, in reverse walk order), one-shot ones to the
    // back: a repeating notification wins a fire time it shares with a one-shot one.
    std::deque<std::shared_ptr<LocalNotificationData>> work;
    for (const auto& [id, record] : *table->mapDesignData) {
        auto data = std::dynamic_pointer_cast<LocalNotificationData>(record);
        if (!data) continue;
        // With A repeating, B one-shot and C repeating in walk order, the queue becomes C, A, B.
        if (data->intervalType > 0) work.push_front(data);
        else work.push_back(data);
    }
    // Lives for this one walk: times taken at an earlier deactivation do not block the same times
    // now.
    std::vector<int64_t> used;
    for (const auto& data : work) registNotification(*data, used);
}

// Each part must be a whole non-negative number: "08:30:00" gives 8, 30, 0 and "8:5:0" passes too.
// "08:30" fails for want of a second colon, "08:30:" for its empty last part, and "24:00:00" in
// the range check at the end.
std::optional<std::array<int, 3>> LocalNotificationModule::parseDayTime(const std::string& text) {
    std::array<int, 3> out{};
    size_t pos = 0;
    for (size_t i = 0; i < 3; ++i) {
        const size_t end = i < 2 ? text.find(':', pos) : text.size();
        if (end == std::string::npos || end == pos) return std::nullopt;
        const char* first = text.data() + pos;
        const char* last = text.data() + end;
        auto [p, ec] = std::from_chars(first, last, out[i]);
        // from_chars stops at the first character that is no digit, so p != last turns away parts
        // such as "8x" or a third part with a further colon in it.
        if (ec != std::errc() || p != last || out[i] < 0) return std::nullopt;
        pos = end + 1;
    }
    if (out[0] > 23 || out[1] > 59 || out[2] > 59) return std::nullopt;
    return out;
}

int64_t LocalNotificationModule::delayedFireTime(const LocalNotificationData& data, int64_t now) {
    // The delay is widened before multiplying; in 32 bits, anything above 35791 minutes would
    // overflow.
    int64_t fire = now + static_cast<int64_t>(data.delayFireTime) * 60000;
    if (!data.delayBeginTime || !data.delayEndTime || data.delayBeginTime->empty() || data.delayEndTime->empty())
        return fire;
    auto b = parseDayTime(*data.delayBeginTime);
    auto e = parseDayTime(*data.delayEndTime);
    if (!b || !e) {
        // A window that is not a time of day cannot move the fire time; the delay alone counts.
        Utility::debug(std::string("vt.localNotification.LocalNotificationModule"),
                       "window is not hh:mm:ss, ignored: " + data.toString());
        return fire;
    }
    // Both ends are taken on the local day of now and count as inside the window. With 08:00:00 to
    // 22:00:00 and a delay of 30, leaving at 06:00 gives 06:30, moved up to 08:00 today; leaving
    // at 21:50 gives 22:20, moved to 08:00 tomorrow.
    const runtime::LocalTime today = runtime::Calendar::local(now);
    const int64_t begin = runtime::Calendar::fromLocal(today.year, today.month, today.day, (*b)[0], (*b)[1], (*b)[2]);
    const int64_t end = runtime::Calendar::fromLocal(today.year, today.month, today.day, (*e)[0], (*e)[1], (*e)[2]);
    if (fire < begin) return begin;
    if (fire > end) return runtime::Calendar::fromLocal(today.year, today.month, today.day + 1, (*b)[0], (*b)[1], (*b)[2]);
    return fire;
}

void LocalNotificationModule::registNotification(const LocalNotificationData& data, std::vector<int64_t>& used) {
    Utility::debug(this, "registEnergyNotification, notification:" + data.toString());
    // The text is settled before the fire time, so a record without words never takes a time that
    // a later record could use.
    std::string text;
    if (data.showContent) {
        auto drawn = data.showContent->random(1);
        if (drawn && !drawn->empty() && drawn->front().isString()) text = std::string(drawn->front().asString());
    }
    if (text.empty()) {
        // A notification without words would show an empty banner: leave it out.
        Utility::debug(this, "no text to show, skipped: " + data.toString());
        return;
    }
    int64_t fire = 0;
    if (data.fixedTime) {
        auto next = data.fixedTime->readNextFireTime();
        if (!next) {
            Utility::debug(this, "fireTime is null! DataTime:" + data.fixedTime->toString());
            return;
        }
        const auto ms = static_cast<int64_t>(next->getTime());
        // Rounds down to the full second, for times before 1970 as well: 1500 becomes 1000 and
        // -1500 becomes -2000. A plain ms % 1000 would be negative there and round up.
        fire = ms - ((ms % 1000) + 1000) % 1000;
    } else {
        fire = delayedFireTime(data, runtime::Clock::deviceMs());
    }
    // The first record in the queue keeps the time; a later one is dropped, not shifted.
    if (std::find(used.begin(), used.end(), fire) != used.end()) return;
    used.push_back(fire);
    LocalNotificationControllerShell::instance().notify(std::to_string(fire), data.intervalType, text, 1);
}

}  // namespace vt
