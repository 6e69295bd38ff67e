// The countdowns and clocks on the manual clock: texts, colours, callbacks, pauses and the tick schedule.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "widgets/WidgetFixture.h"
#include "widgets/counters/UICountdown.h"
#include "widgets/counters/UICountdownAutoSec.h"
#include "widgets/counters/UICountdownMin.h"
#include "widgets/counters/UICountdownServerMin.h"
#include "widgets/counters/UICountdownServerSec.h"
#include "widgets/counters/UIDataTime.h"
#include "widgets/counters/UITimer.h"

using namespace vt;

namespace {
// The countdowns write into one shared text field and are given end times as offsets from T0, the
// server time set before each test. A test moves time on with second(), which advances the clock
// and lets the frame run the ticks that are due.
class CountdownTest : public test::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // Pins the server time, so an end time of T0 + n lies exactly n ms ahead when a countdown
        // starts.
        Utility::setServerTime(T0);
        txt = UITextField::create();
    }
    std::string text() const { return txt->text().value_or(""); }
    // One second of frames (the ticks are due 1000 ms after they were armed).
    void second() { frameAfter(1000); }
    // Lies 40 seconds into a clock minute, so the next whole clock minute is at T0 + 20 s.
    static constexpr double T0 = 1'600'000'000'000;
    std::shared_ptr<UITextField> txt;
};
}  // namespace

TEST_F(CountdownTest, ServerMinFormatsAndEndsOnce) {
    struct Case {
        double leftMs;
        // 3725 s is 1 h 2 min 5 s. A started second counts as whole, so 400 ms shows 00:00:01, and
        // hours grow past two digits: 360000 s is 100 h.
        const char* shown;
    } cases[] = {{3725000, "T01:02:05"}, {400, "T00:00:01"}, {0, "T00:00:00"}, {360000 * 1000.0, "T100:00:00"}};
    for (const auto& c : cases) {
        UICountdownServerMin cd(T0 + c.leftMs, txt, "T");
        cd.start();
        EXPECT_EQ(text(), c.shown) << c.leftMs;
    }
    UICountdownServerMin cd(T0 + 1500, txt, "T");
    int ends = 0;
    cd.cbCountDownEnd = Fn<void()>([&] { ++ends; });
    cd.start();
    cd.start();  // a second start leaves one tick armed
    // The countdowns of the loop above were destroyed while some still ran, so a count of one also
    // shows that destruction disarms their ticks.
    EXPECT_EQ(GlobalTimer::instance().entryCount(), 1u);
    // 1500 ms are left at the start: after one second 500 ms remain and show as 1, after two the
    // time is over. The third second would expose a repeated end.
    second();
    EXPECT_EQ(text(), "T00:00:01");
    second();
    EXPECT_EQ(text(), "T00:00:00");
    second();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(cd.running());
}

TEST_F(CountdownTest, MinuteAndHourCallbacksCountFromTheStartTime) {
    UICountdownServerMin cd(T0 + 10 * 3600 * 1000.0, txt);
    // A minute counted from here is full at T0 + 2000, while a clock minute would be full at T0 +
    // 20000; the callback within three seconds proves which one is used.
    cd.setStartTime(T0 - 58000);  // two seconds before a whole minute
    std::vector<double> mins, hours;
    cd.cbCountDownMin = Fn<void(double)>([&](double t) { mins.push_back(t - T0); });
    cd.cbCountDownHour = Fn<void(double)>([&](double t) { hours.push_back(t - T0); });
    cd.start();
    second();
    EXPECT_TRUE(mins.empty());
    second();
    second();
    ASSERT_EQ(mins.size(), 1u);  // the first tick after T + 60,000
    // Leaves open whether the tick at 2000 ms or the one at 3000 ms reports the minute.
    EXPECT_GE(mins[0], 2000);
    EXPECT_TRUE(hours.empty());
}

TEST_F(CountdownTest, HourMinuteCountdownRoundsMinutesUpAndTurnsRed) {
    // 3725 s is 62 min 5 s, which rounds up to 63 min, 01:03. The colour turns between 541 s,
    // shown as ten minutes, and 540 s, exactly nine.
    struct Case {
        int left;
        const char* shown;
        bool red;
    } cases[] = {{3725, "01:03", false}, {3599, "01:00", false}, {7199, "02:00", false}, {59, "00:01", true},
                 {540, "00:09", true},   {541, "00:10", false}};
    for (const auto& c : cases) {
        UICountdown cd(T0 + c.left * 1000.0, txt);
        cd.isChangeTextColor = true;
        cd.start();
        EXPECT_EQ(text(), c.shown) << c.left;
        // The field is shared by the cases, so 541 after the red 540 also checks that the colour
        // is taken back.
        EXPECT_EQ(txt->color() == ColorUtil::red(), c.red) << c.left;
    }
}

TEST_F(CountdownTest, SecondsCountdownHidesAtTheEndAndOnStop) {
    UICountdownServerSec cd(T0 + 5000, txt);
    int ends = 0;
    cd.cbCountDownEnd = Fn<void()>([&] { ++ends; });
    cd.start();
    EXPECT_EQ(text(), "5" + StringTableManager::instance().UI_TIME_SEC);
    EXPECT_TRUE(txt->visible());
    // Stopping early counts as an end: the text is hidden and the end callback runs at once.
    cd.stop();
    EXPECT_FALSE(txt->visible());
    EXPECT_EQ(ends, 1);
    // A new end time sets a stopped countdown going again without start(), and it ends a second
    // time two seconds later.
    cd.setEndTime(T0 + 2000);
    EXPECT_TRUE(txt->visible());
    second();
    second();
    EXPECT_FALSE(txt->visible());
    EXPECT_EQ(ends, 2);
}

TEST_F(CountdownTest, LocalCountdownPausesAndPairsEachResumeWithItsPause) {
    UICountdownMin cd(125, txt, "P");
    int ends = 0;
    cd.cbCountDownEnd = Fn<void()>([&] { ++ends; });
    cd.start();
    EXPECT_EQ(text(), "P02:05");
    second();
    EXPECT_EQ(text(), "P02:04");
    cd.resume();  // without a pause: nothing, and no second tick
    // Pauses do not add up: the single resume below undoes both.
    cd.pause();
    cd.pause();
    // Three seconds pass while paused and are not deducted. 124 are left, so 123 ticks after the
    // resume show 00:01 and one more ends it.
    clock->advance(3000);
    frames.raise();
    EXPECT_EQ(text(), "P02:04");
    cd.resume();
    for (int i = 0; i < 123; ++i) second();
    EXPECT_EQ(text(), "P00:01");
    EXPECT_EQ(ends, 0);
    second();
    EXPECT_EQ(text(), "P00:00");
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(GlobalTimer::instance().entryCount(), 0u);
}

TEST_F(CountdownTest, DigitCountdownPlacesItsNumberByAlignment) {
    // The 3 is narrower than the other digits, so "30" is 30 wide and "29" is 40: the number has
    // to be placed anew when its text changes.
    putAtlas("ui/n", "n.png", {{"n3", 10, 10}, {"n0", 20, 10}, {"n2", 20, 10}, {"n9", 20, 10}});
    TextureMapPtr map;
    loadFolder("ui/n", &map);
    auto c = std::make_shared<GpuContentDisplayBase>();
    c->setMapPanelToAtlas(map);
    auto num = UIAutoNumber::create(c.get());
    num->initRes("n");
    num->dis = 0;
    UICountdownAutoSec cd(30, num, 12, 70, UICountdownAutoSec::TEXT_ALIGN_CENTER);
    cd.start();
    EXPECT_DOUBLE_EQ(num->width(), 30);
    // Centred in 70 from 12 on: 12 + (70 - 30) / 2 = 32. The tick to "29" moves it to 12 + 15 =
    // 27.
    EXPECT_DOUBLE_EQ(num->x(), 32);
    second();
    EXPECT_EQ(num->row()->numChildren(), 2);  // "29"
    EXPECT_DOUBLE_EQ(num->x(), 12 + int((70 - 40) / 2));
}

TEST_F(CountdownTest, ElapsedTimerReadsTheClockAndReportsEachPeriod) {
    UITimer t(T0 - 3725 * 1000.0, T0 + 100000, txt);
    t.start();
    EXPECT_EQ(text(), "01 :02 :05");
    EXPECT_EQ(UITimer::format(-5), "59");  // hours -1 and seconds -5 are left out

    UITimer slow(T0, T0 + 2000 * 1000.0, txt, 600);
    int refreshes = 0;
    slow.cbRefresh = Fn<void()>([&] { ++refreshes; });
    slow.start();
    // The end lies at 2000 s, so the timer is still running after these 1322 s. Tick 590 falls at
    // 600.03 s and tick 1180 at 1200.06 s, which gives the two refreshes after the first.
    for (int i = 0; i < 1300; ++i) frameAfter(1017);  // each tick a little late
    // 1300 ticks of 1017 ms: the clock says 1322 s, where counted ticks would say 1300.
    EXPECT_EQ(slow.count(), 1322);
    EXPECT_EQ(refreshes, 3);  // 0, 600 and 1200
}

TEST_F(CountdownTest, ClockShowsLocalHoursAndMinutes) {
    struct Case {
        int h, m;
        const char* shown;
    } cases[] = {{9, 5, "09:05"}, {21, 40, "21:40"}};
    for (const auto& c : cases) {
        // The time is built from local fields, so the expected text does not depend on the
        // machine's time zone.
        clock->setDeviceMs(runtime::Calendar::fromLocal(2026, 0, 10, c.h, c.m));
        UIDataTime d(txt);
        d.start();
        EXPECT_EQ(text(), c.shown);
        d.stop();
    }
}

// The end callback may drop the countdown's owner (a screen closing on its timeout): nothing of the countdown
// may be touched after it, and no tick stays armed.
TEST_F(CountdownTest, EndCallbackMayDestroyTheCountdown) {
    auto c = std::make_shared<GpuContentDisplayBase>();
    auto num = UIAutoNumber::create(c.get());
    struct Case {
        const char* name;
        std::function<void(std::function<void()>)> make;  // builds one that ends after a second, end callback given
    };
    // Owned outside the cases so that the end callback can destroy a countdown while that
    // countdown is calling it.
    std::unique_ptr<UICountdownServerMin> serverMin;
    std::unique_ptr<UICountdownServerSec> serverSec;
    std::unique_ptr<UICountdownMin> localMin;
    std::unique_ptr<UICountdownAutoSec> autoSec;
    const Case cases[] = {
        {"server min", [&](std::function<void()> end) {
             serverMin = std::make_unique<UICountdownServerMin>(T0 + 1000, txt);
             serverMin->cbCountDownEnd = Fn<void()>(end);
             serverMin->start();
         }},
        {"server sec", [&](std::function<void()> end) {
             serverSec = std::make_unique<UICountdownServerSec>(T0 + 1000, txt);
             serverSec->cbCountDownEnd = Fn<void()>(end);
             serverSec->start();
         }},
        {"local min", [&](std::function<void()> end) {
             localMin = std::make_unique<UICountdownMin>(1, txt);
             localMin->cbCountDownEnd = Fn<void()>(end);
             localMin->start();
         }},
        {"digits", [&](std::function<void()> end) {
             autoSec = std::make_unique<UICountdownAutoSec>(1, num, 0, 100);
             autoSec->cbCountDownEnd = Fn<void()>(end);
             autoSec->start();
         }},
    };
    // The end callback is held by the countdown it destroys: after the drop it touches nothing of its own.
    const std::function<void()> dropAll = [&] {
        // Clears all four without asking which one is running; resetting an empty pointer does
        // nothing.
        serverMin.reset();
        serverSec.reset();
        localMin.reset();
        autoSec.reset();
    };
    for (const auto& c : cases) {
        int ends = 0;
        // The count goes up before the drop, because the drop destroys the stored callback
        // together with its captures.
        c.make([&ends, &dropAll] {
            ++ends;
            dropAll();
        });
        EXPECT_EQ(GlobalTimer::instance().entryCount(), 1u) << c.name;
        second();
        // The first second ends the countdown; this one would run a tick that was left armed, or a
        // second end.
        second();
        EXPECT_EQ(ends, 1) << c.name;
        EXPECT_EQ(GlobalTimer::instance().entryCount(), 0u) << c.name;
        // The two seconds have moved the server time past T0 + 1000, so without this the next case
        // would start already over.
        Utility::setServerTime(T0);
    }
}
