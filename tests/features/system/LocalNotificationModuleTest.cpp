/*
 * Checks that local notifications are scheduled when the game goes to the background and cancelled
 * when it starts or returns. The fixture replaces the outside world: a manual clock, a fixed
 * random source, its own event dispatcher and a recording wrapper class in place of the launcher's
 * extension. A test installs the wrapper, fills the design table, calls initLocalNotify and raises
 * DEACTIVATE or ACTIVATE, then reads what the wrapper was asked. The wrapper has to be in place
 * before initLocalNotify, since without it the module adds no listeners.
 */
#include "features/system/LocalNotificationModule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/main/LocalNotificationControllerShell.h"
#include "app/main/ShellAgentEntry.h"
#include "core/base/Utility.h"
#include "platform/gpu/Event.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Random.h"
#include "support/LogCapture.h"

namespace vt::test {
namespace {

using runtime::Calendar;

// The four arguments of one notifyMsg call in their order, kept as the strings they arrive as. The
// fire time is in milliseconds of the device clock.
struct Scheduled {
    std::string fireTime;
    std::string interval;
    std::string body;
    std::string badge;
};

// The launcher's notification wrapper as the facade finds it: records what it is asked.
class NotificationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clock = runtime::Clock::installManual(Calendar::fromLocal(2026, 5, 10, 12, 0, 0));
        Utility::resetForTests();
        // RandomBox picks could otherwise vary, so the source is fixed at 0. The earlier source is
        // kept and put back in TearDown.
        oldRandom = runtime::Random::setSource([] { return 0.0; });
        events = std::make_shared<gpu::EventDispatcher>();
        LocalNotificationModule::resetForTests();
        // Gives the module the fixture's dispatcher in place of the application's, so a test can
        // raise ACTIVATE and DEACTIVATE itself. It holds a bare pointer, so `events` must live as
        // long as the module listens.
        struct OwnEvents : LocalNotificationEvents {
            explicit OwnEvents(gpu::EventDispatcher* d) : d(d) {}
            gpu::EventDispatcher* appEvents() override { return d; }
            gpu::EventDispatcher* d;
        };
        LocalNotificationEvents::install(std::make_shared<OwnEvents>(events.get()));
        LocalNotificationContainer::resetForTests();
        LocalNotificationControllerShell::resetForTests();
        ShellAgentEntry::resetForTests();
    }
    void TearDown() override {
        // The module goes first, while the dispatcher still exists, because dropping it takes its
        // listeners off that dispatcher.
        LocalNotificationModule::resetForTests();
        LocalNotificationContainer::resetForTests();
        LocalNotificationControllerShell::resetForTests();
        ShellAgentEntry::resetForTests();
        // `space` is a member and ends with the fixture, so the entry must not keep pointing at
        // it.
        ShellAgentEntry::setSpace(nullptr);
        runtime::Random::setSource(oldRandom);
        Utility::resetForTests();
        runtime::Clock::install(nullptr);
    }

    // Defines the wrapper class with the operations the controller calls and makes it findable
    // through the space. Tests that skip this call see the game without the extension.
    void installExtension() {
        auto ext = std::make_shared<runtime::FnClassRef>(LocalNotificationControllerShell::WRAPPER_CLASS);
        ext->op("subscribe", [this](const std::vector<std::string>&) { ++inits; return std::nullopt; });
        ext->op("instance.init", [](const std::vector<std::string>&) { return std::nullopt; });
        ext->op("instance.cancelAll", [this](const std::vector<std::string>&) { ++cancels; return std::nullopt; });
        ext->op("instance.notifyMsg", [this](const std::vector<std::string>& a) {
            scheduled.push_back({a.at(0), a.at(1), a.at(2), a.at(3)});
            return std::nullopt;
        });
        space.define(ext);
        ShellAgentEntry::setSpace(&space);
        // Comes after the space is set, so that nothing the controller found without the wrapper
        // carries over.
        LocalNotificationControllerShell::resetForTests();
    }

    // Builds a record whose only text is "text " plus its id, so the body of a scheduled
    // notification tells which record it came from.
    static std::shared_ptr<LocalNotificationData> delayed(const std::string& id, int32_t minutes,
                                                          std::optional<std::string> begin = std::nullopt,
                                                          std::optional<std::string> end = std::nullopt,
                                                          int32_t interval = 0) {
        auto d = std::make_shared<LocalNotificationData>();
        d->id = id;
        d->delayFireTime = minutes;
        d->delayBeginTime = std::move(begin);
        d->delayEndTime = std::move(end);
        d->intervalType = interval;
        d->showContent = std::make_shared<RandomBox>();
        d->showContent->insert(amf::Value("text " + id), 1);
        return d;
    }
    // Starts from a delayed record with delay 0 and adds a fixed time. The default year "*" leaves
    // the year open, while a past year such as "2000" gives a schedule with no next start.
    static std::shared_ptr<LocalNotificationData> fixed(const std::string& id, const char* hour, const char* minute,
                                                        int32_t interval, const char* year = "*") {
        auto d = delayed(id, 0, std::nullopt, std::nullopt, interval);
        d->fixedTime = std::make_shared<TimeRange>();
        d->fixedTime->year = year;
        d->fixedTime->hour = hour;
        d->fixedTime->minute = minute;
        return d;
    }
    void table(const std::vector<std::shared_ptr<LocalNotificationData>>& records) {
        auto t = std::make_shared<LocalNotificationContainer>();
        t->mapDesignData.emplace();
        for (const auto& r : records) (*t->mapDesignData)[r->id] = r;
        ASSERT_TRUE(t->setInstance(t));
    }
    void raise(const char* type) {
        gpu::Event e(type);
        events->dispatchEvent(e);
    }
    // The bodies in the order they were scheduled, which lets a test check order and omissions in
    // one comparison.
    std::vector<std::string> bodies() const {
        std::vector<std::string> out;
        for (const auto& s : scheduled) out.push_back(s.body);
        return out;
    }

    std::shared_ptr<runtime::ManualClock> clock;
    runtime::Random::Source oldRandom;
    std::shared_ptr<gpu::EventDispatcher> events;
    runtime::ClassSpace space;
    int inits = 0, cancels = 0;
    std::vector<Scheduled> scheduled;
};

TEST_F(NotificationFixture, WithoutTheExtensionNothingIsSubscribedScheduledOrCancelled) {
    table({delayed("1", 30)});
    auto m = LocalNotificationModule::instance();
    m->initLocalNotify();
    EXPECT_FALSE(m->initSuccess);
    EXPECT_FALSE(events->hasEventListener(gpu::Event::ACTIVATE));
    EXPECT_FALSE(events->hasEventListener(gpu::Event::DEACTIVATE));
    raise(gpu::Event::DEACTIVATE);
    EXPECT_TRUE(scheduled.empty());
}

TEST_F(NotificationFixture, StartCancelsLeftoversAndTheHandlersFollowTheApplicationOnceEach) {
    installExtension();
    table({delayed("1", 30)});
    auto m = LocalNotificationModule::instance();
    m->initLocalNotify();
    EXPECT_TRUE(m->initSuccess);
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(scheduled.empty()) << "nothing is pending while the game is in the foreground";

    m->initLocalNotify();  // a second start of the login road
    // The second start cancels again but must not add its listeners twice. If it did, the single
    // DEACTIVATE below would reach the handler twice.
    EXPECT_EQ(cancels, 2);
    raise(gpu::Event::DEACTIVATE);
    ASSERT_EQ(scheduled.size(), 1u) << "the deactivate handler ran once";
    // 30 minutes are 30 x 60,000 = 1,800,000 ms, so from 12:00 this fires at 12:30.
    EXPECT_EQ(scheduled[0].fireTime, std::to_string(clock->deviceMs() + 30 * 60000));
    EXPECT_EQ(scheduled[0].interval, "0");
    EXPECT_EQ(scheduled[0].body, "text 1");
    EXPECT_EQ(scheduled[0].badge, "1");
    raise(gpu::Event::ACTIVATE);
    EXPECT_EQ(cancels, 3) << "the activate handler ran once";

    // Each move to the background schedules anew from the device clock.
    clock->advance(5 * 60000);
    raise(gpu::Event::DEACTIVATE);
    // The recording wrapper counts cancels but removes nothing, so the first entry is still there
    // and the new one is at index 1. Its time is 12:05 plus 30 minutes, 12:35.
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[1].fireTime, std::to_string(clock->deviceMs() + 30 * 60000));
}

TEST_F(NotificationFixture, ADroppedModuleLeavesNoListenerBehind) {
    installExtension();
    LocalNotificationModule::instance()->initLocalNotify();
    ASSERT_TRUE(events->hasEventListener(gpu::Event::DEACTIVATE));
    LocalNotificationModule::resetForTests();
    EXPECT_FALSE(events->hasEventListener(gpu::Event::ACTIVATE));
    EXPECT_FALSE(events->hasEventListener(gpu::Event::DEACTIVATE));
}

// Needs no fixture, because delayedFireTime is given the record and the current time and reads no
// clock.
TEST(LocalNotificationDelay, TheDailyWindowMovesTheFireTime) {
    struct Case {
        int hour, minute;
        std::optional<std::string> begin, end;
        int64_t expect;  // 0: the plain delay
        const char* what;
    };
    const auto at = [](int day, int h, int m) { return Calendar::fromLocal(2026, 5, day, h, m, 0); };
    // Each record has a delay of 30 minutes, and it is the resulting time that is compared with
    // the window. 21:50 leads to 22:20, past the end, and moves to 08:00 the next day. 7:00 leads
    // to 7:30 and moves to 08:00 the same day. 21:30 leads to exactly 22:00, which still counts as
    // inside.
    const Case cases[] = {
        {21, 50, "08:00:00", "22:00:00", at(11, 8, 0), "after the window: the next day's begin"},
        {7, 0, "08:00:00", "22:00:00", at(10, 8, 0), "before the window: today's begin"},
        {12, 0, "08:00:00", "22:00:00", 0, "inside the window: the delay stands"},
        {21, 30, "08:00:00", "22:00:00", 0, "ends exactly at the window's end"},
        {21, 50, "08:00:00", std::nullopt, 0, "one window text only: no window"},
        {21, 50, "", "22:00:00", 0, "an empty window text: no window"},
        {21, 50, "8h", "22:00:00", 0, "not a time of day: no window"},
        {21, 50, "08:00", "22:00:00", 0, "two numbers: no window"},
        {21, 50, "08:00:00", "25:00:00", 0, "an hour past the day: no window"},
    };
    for (const auto& c : cases) {
        LocalNotificationData d;
        d.delayFireTime = 30;
        d.delayBeginTime = c.begin;
        d.delayEndTime = c.end;
        const int64_t now = at(10, c.hour, c.minute);
        const int64_t expect = c.expect ? c.expect : now + 30 * 60000;
        EXPECT_EQ(LocalNotificationModule::delayedFireTime(d, now), expect) << c.what;
    }
}

TEST_F(NotificationFixture, RepeatingRecordsComeFirstAndWinASharedFireTime) {
    installExtension();
    // Walked in id order: a, b, c, d. The repeating ones (b, d) go first, in reverse: d, b; then a, c.
    table({delayed("a", 10), delayed("b", 20, std::nullopt, std::nullopt, 3), delayed("c", 20),
           delayed("d", 30, std::nullopt, std::nullopt, 2)});
    LocalNotificationModule::instance()->initLocalNotify();
    raise(gpu::Event::DEACTIVATE);
    // From 12:00 the records fall due at 12:10 (a), 12:20 (b and c) and 12:30 (d). The order here
    // is that of scheduling, not of firing, and b holds 12:20 because it was taken before c.
    EXPECT_EQ(bodies(), (std::vector<std::string>{"text d", "text b", "text a"}))
        << "the one-shot c shares b's fire time and is left out";
    EXPECT_EQ(scheduled[1].interval, "3");
}

TEST_F(NotificationFixture, TwoOneShotsMovedToTheSameWindowBeginKeepOnlyTheFirst) {
    installExtension();
    // From 21:00 the delays end at 22:30 and 23:00, both past the window, so both records move to
    // 08:00 on the 11th. Record a is walked first and takes that time, and b finds it used.
    clock->setDeviceMs(Calendar::fromLocal(2026, 5, 10, 21, 0, 0));
    table({delayed("a", 90, "08:00:00", "22:00:00"), delayed("b", 120, "08:00:00", "22:00:00")});
    LocalNotificationModule::instance()->initLocalNotify();
    raise(gpu::Event::DEACTIVATE);
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].body, "text a");
    EXPECT_EQ(scheduled[0].fireTime, std::to_string(Calendar::fromLocal(2026, 5, 11, 8, 0, 0)));
}

TEST_F(NotificationFixture, FixedSchedulesFireOnAWholeSecondAndOneWithoutANextStartIsSkipped) {
    installExtension();
    LogCapture log;
    // The extra 456 ms would show up in a fire time worked out from the current time. The fixed
    // schedule must come out at 18:00:00.000 all the same.
    clock->setDeviceMs(Calendar::fromLocal(2026, 5, 10, 12, 30, 0) + 456);
    table({fixed("a", "18", "0", 3), fixed("b", "9", "0", 0, "2000"), delayed("c", 15)});
    LocalNotificationModule::instance()->initLocalNotify();
    raise(gpu::Event::DEACTIVATE);
    // Record b has no next start and is passed over without ending the walk, so c is still
    // scheduled. Record a comes first because it repeats.
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].fireTime, std::to_string(Calendar::fromLocal(2026, 5, 10, 18, 0, 0)));
    EXPECT_EQ(scheduled[0].fireTime.substr(scheduled[0].fireTime.size() - 3), "000");
    EXPECT_EQ(scheduled[1].body, "text c");
    EXPECT_TRUE(log.has("fireTime is null! DataTime:TimeRange [year=2000"));
    EXPECT_TRUE(log.has("registEnergyNotification, notification:LocalNotificationData[delayFireTime:15 "
                        "delayBeginTime:null delayEndTime:null fixedTime:null intervalType:0]"));
}

TEST_F(NotificationFixture, RecordsWithoutTextAreLeftOutAndAnUnreadTableSchedulesNothing) {
    installExtension();
    auto m = LocalNotificationModule::instance();
    m->initLocalNotify();
    raise(gpu::Event::DEACTIVATE);  // no table read yet
    EXPECT_TRUE(scheduled.empty());

    auto none = delayed("a", 10);
    // The three records lack a text in different ways: no box at all, a box with nothing in it,
    // and a box whose entry is a number and not a string.
    none->showContent.reset();
    auto empty = delayed("b", 20);
    empty->showContent = std::make_shared<RandomBox>();
    auto number = delayed("c", 30);
    number->showContent = std::make_shared<RandomBox>();
    number->showContent->insert(amf::Value(7), 1);
    // "d" comes last in id order, so its being scheduled shows that the three before it are
    // skipped one by one and do not stop the walk.
    table({none, empty, number, delayed("d", 40)});
    // The module is not started again here: the table is looked up at each move to the background,
    // so one installed after the start is still used.
    raise(gpu::Event::DEACTIVATE);
    EXPECT_EQ(bodies(), (std::vector<std::string>{"text d"}));
}

}  // namespace
}  // namespace vt::test
