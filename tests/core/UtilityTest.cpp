/*
 * Checks the general helpers of Utility: logging and guarded calls, files, text, server time,
 * random numbers, maps, throttling and formatting. Most helpers depend on something global, so a
 * test first installs a replacement, such as a manual clock, a fixed random source, a captured log
 * or temporary folders, then calls the helper and puts the global back. The clock tests also reset
 * Utility, because its server time is kept relative to the device clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/base/Utility.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Random.h"
#include "support/LogCapture.h"
#include "support/TempRoots.h"
#include "support/ZoneGuard.h"

using namespace vt;

namespace game::hero {
// Lies in a nested namespace so that the logged name shows the notation: outer namespaces are
// joined by dots, with "::" only before the class.
struct Sample {};
}  // namespace game::hero
using game::hero::Sample;

namespace {
using test::ZoneGuard;
}  // namespace

// Outside development mode a debug call neither writes a line nor raises its event. In development
// mode it does both, and a line from another thread gets the worker prefix. The event carries the
// bare message without the class name.
TEST(UtilityLog, DebugOnlyInDevelopmentModeWithWorkerPrefix) {
    Sample s;
    {
        test::LogCapture off(false);
        int events = 0;
        UtilityListener l = [&](const UtilityEvent&) { ++events; };
        Utility::addEventListener(UtilityEvent::DEBUG, l);
        Utility::debug(&s, "quiet");
        EXPECT_TRUE(off.lines.empty());
        EXPECT_EQ(events, 0);
        // The listener refers to a local counter, so it must be removed before that counter goes
        // out of scope.
        Utility::removeEventListener(UtilityEvent::DEBUG, l);
    }
    test::LogCapture log;
    std::string eventMsg;
    UtilityListener l = [&](const UtilityEvent& e) { eventMsg = e.msg; };
    Utility::addEventListener(UtilityEvent::DEBUG, l);
    Utility::debug(&s, "hello");
    EXPECT_EQ(log.lines.back(), "game.hero::Sample: hello");
    EXPECT_EQ(eventMsg, "hello");
    // The join comes before the check: it makes sure the line has been written, and the thread
    // refers to locals of this test.
    std::thread([&] { Utility::debug(std::string("vt.core::Worker"), "from worker"); }).join();
    EXPECT_EQ(log.lines.back(), "[------Worker------]vt.core::Worker: from worker");
    std::thread([&] { Utility::error(std::string("X"), "bad"); }).join();
    EXPECT_EQ(log.lines.back(), "[ERROR]X: bad");  // never prefixed
    Utility::debugStatic("Cls", "m");
    EXPECT_EQ(log.lines.back(), "Cls:m");
    Utility::removeEventListener(UtilityEvent::DEBUG, l);
}

TEST(UtilityLog, ErrorAlwaysWritesAndRaisesItsEvent) {
    test::LogCapture log(false);
    // Starts with a value so that the empty trace checked below can only come from the event.
    std::optional<std::string> trace = "x";
    UtilityListener l = [&](const UtilityEvent& e) { trace = e.stackTrace; };
    Utility::addEventListener(UtilityEvent::ERROR, l);
    Utility::error(std::string("vt::A"), "oops");
    EXPECT_EQ(log.lines.back(), "[ERROR]vt::A: oops");
    EXPECT_FALSE(trace);
    // A stack trace goes on a new line of the log text, while the event passes it separately from
    // the message.
    Utility::error(std::string("vt::A"), "oops", std::string("at f()"));
    EXPECT_EQ(log.lines.back(), "[ERROR]vt::A: oops\nat f()");
    EXPECT_EQ(*trace, "at f()");
    Utility::removeEventListener(UtilityEvent::ERROR, l);
}

TEST(UtilityLog, QualifiedNameAndByteArray) {
    EXPECT_EQ(Utility::qualifiedClassName(typeid(vt::FileRef)), "vt::FileRef");
    EXPECT_EQ(Utility::qualifiedClassName(typeid(vt::runtime::ManualClock)), "vt.runtime::ManualClock");
    test::LogCapture log(false);
    // Bytes are printed as signed numbers after their count: 255 becomes -1 and 128 becomes -128.
    std::vector<uint8_t> b{1, 255, 128, 0};
    Utility::printByteArray(&b);
    EXPECT_EQ(log.lines.back(), "4 [1,-1,-128,0]");
    Utility::printByteArray(nullptr);
    EXPECT_EQ(log.lines.back(), "null");
}

// A single file is looked up in storage first and then in the install folder. A folder listing
// covers the install folder alone unless the second argument is true; then storage entries are
// added and replace those of the same name. That turns a and b into a, b and c, with a now from
// storage.
TEST(UtilityFiles, StorageBeforeInstallAndSubFiles) {
    test::TempRoots roots;
    roots.putInstall("cfg/a.json", "install");
    roots.putStorage("cfg/a.json", "storage");
    roots.putInstall("cfg/b.json", "b");
    roots.putStorage("cfg/c.json", "c");
    auto f = Utility::loadFile(std::string("cfg/a.json"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->root, runtime::Root::Storage);
    EXPECT_FALSE(Utility::loadFile(std::nullopt));
    EXPECT_FALSE(Utility::loadFile(std::string("cfg/none")));
    EXPECT_EQ(*Utility::readJsonString("cfg/b.json"), "b");
    {
        // The capture lives only in this block, around the one call whose log line is of interest.
        test::LogCapture log;
        EXPECT_FALSE(Utility::readJsonString("cfg/none.json"));
        EXPECT_TRUE(log.has("vt::Utility: 指定的文件不存在，无法读取json对象，cfg/none.json"));
    }
    auto installOnly = Utility::readAllSubFiles("cfg");
    EXPECT_EQ(installOnly.size(), 2u);
    EXPECT_EQ(installOnly.at("a.json").root, runtime::Root::Install);
    auto both = Utility::readAllSubFiles("cfg", true);
    EXPECT_EQ(both.size(), 3u);
    EXPECT_EQ(both.at("a.json").root, runtime::Root::Storage);
    EXPECT_TRUE(Utility::readAllSubFiles("nothing").empty());
    // There is no application.xml yet, so this is the built-in fallback name. The file is read
    // anew at each call, which lets the lines below swap its content and ask again.
    EXPECT_EQ(Utility::readAppName(), "RuvuDoda");
    roots.putInstall("application.xml", "<application><id>x</id><name>Vantor</name></application>");
    EXPECT_EQ(Utility::readAppName(), "Vantor");
    // A nested "name" (of a file type) before the top-level one is not the application's name.
    roots.putInstall("application.xml",
                     "<application xmlns=\"urn:app\"><fileTypes><fileType><name>doc</name></fileType></fileTypes>"
                     "<name>Vantor</name></application>");
    EXPECT_EQ(Utility::readAppName(), "Vantor");
    roots.putInstall("application.xml", "<application><fileType><name>doc</name></fileType></application>");
    EXPECT_EQ(Utility::readAppName(), "RuvuDoda");
    // Broken XML gives the fallback too, not an exception or the half-read name.
    roots.putInstall("application.xml", "<application><name>broken");
    EXPECT_EQ(Utility::readAppName(), "RuvuDoda");
}

TEST(UtilityText, TrimLengthEmail) {
    EXPECT_EQ(Utility::trim("  a b \t\n"), "a b");
    EXPECT_EQ(Utility::trim(""), "");
    // A character outside ASCII counts as two and an ASCII one as one: 2 + 2 + 1 = 5. The UTF-8
    // byte count would be 7.
    EXPECT_EQ(Utility::getStringLength("中文1"), 5);
    EXPECT_EQ(Utility::getStringLength("abc"), 3);
    struct Case { const char* email; bool ok; };
    for (Case c : {Case{"a.b@c.de", true}, Case{"a_b-1@x.y.z", true}, Case{"a@b", false}, Case{"a..b@c.d", false},
                   Case{"@c.d", false}, Case{"a@c..d", false}, Case{"a b@c.d", false},
                   Case{"a@b.c@d.e", false}, Case{".a@b.c", false}, Case{"a.@b.c", false}, Case{"a@b.c.", false},
                   Case{"a@.b.c", false}, Case{"", false}}) {
        EXPECT_EQ(Utility::checkEmail(c.email), c.ok) << c.email;
    }
    // A long typed or pasted text is answered, not a stack overflow.
    const std::string longPart(300000, 'a');
    // 300000 letters without an @ are refused; the next two lines put the same length before and
    // after the @ of a valid address.
    EXPECT_FALSE(Utility::checkEmail(longPart));
    EXPECT_TRUE(Utility::checkEmail(longPart + "@b.c"));
    EXPECT_TRUE(Utility::checkEmail("x@" + longPart + ".c"));
}

// Setting the server time fixes its distance to the device clock, here 400000 - 1000000 = -600000
// ms. From then on the server time moves with the device: 1500 ms later it is 401500.
TEST(UtilityClock, ServerTimeOffsetAndRemaining) {
    auto clock = runtime::Clock::installManual(1'000'000);
    Utility::resetForTests();
    Utility::setServerTime(400'000);
    EXPECT_EQ(Utility::getServerTime(), 400'000);
    Utility::setServerTime(0);  // ignored
    for (double bad : {-5.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        Utility::setServerTime(bad);  // ignored too: a damaged time would make every server time unusable
        EXPECT_EQ(Utility::getServerTime(), 400'000) << bad;
    }
    clock->advance(1500);
    EXPECT_EQ(Utility::getServerTime(), 401'500);
    // The end is the start time plus the preset seconds: 400000 + 10 * 1000 - 401500 leaves 8500
    // ms, rounded up to 9 s.
    EXPECT_EQ(Utility::getRemainingSecond(400'000, 10), 9);   // 8.5 s left, counted up
    EXPECT_EQ(Utility::getRemainingSecond(400'000, 1), -0);   // -0.5 s rounds up to 0
    // Rounded up twice: 98.5 s become 99 s, and 99 / 60 = 1.65 becomes 2 minutes.
    EXPECT_EQ(Utility::getRemainingMinute(400'000, 100), 2);  // 99 s -> 2 minutes
    Utility::resetForTests();
    runtime::Clock::install(nullptr);
}

// Results beyond the 32-bit range stick at its ends and NaN gives 0. Minutes follow from the
// clamped seconds: 2147483647 / 60 is about 35791394.1, rounded up to 35791395. On the negative
// side rounding up goes towards zero and gives -35791394.
TEST(UtilityClock, RemainingTimeOfAFarOrDamagedRecordIsClampedToTheIntRange) {
    auto clock = runtime::Clock::installManual(1'000'000);
    Utility::resetForTests();
    const int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    struct Case { double time, presetSecond; int32_t seconds, minutes; };
    for (Case c : {Case{1e300, 0, hi, 35'791'395}, Case{0, 1e10, hi, 35'791'395}, Case{-1e300, 0, lo, -35'791'394},
                   Case{std::nan(""), 10, 0, 0}}) {
        EXPECT_EQ(Utility::getRemainingSecond(c.time, c.presetSecond), c.seconds) << c.time << " " << c.presetSecond;
        EXPECT_EQ(Utility::getRemainingMinute(c.time, c.presetSecond), c.minutes) << c.time << " " << c.presetSecond;
    }
    Utility::resetForTests();
    runtime::Clock::install(nullptr);
}

// Asks whether a time of day has come round since a given moment. At 03:00 the point 05:00 is
// still ahead today, so yesterday's 05:00 is used: one millisecond before it counts as passed
// since, the exact moment doesn't.
TEST(UtilityClock, DayTimePointTestsYesterdayWhenLaterToday) {
    ZoneGuard tz("Asia/Shanghai");
    int64_t now = runtime::Calendar::fromLocal(2016, 4, 10, 3, 0, 0);  // 03:00 local
    auto clock = runtime::Clock::installManual(now);
    Utility::resetForTests();
    double yesterday5 = static_cast<double>(runtime::Calendar::fromLocal(2016, 4, 9, 5, 0, 0));
    EXPECT_TRUE(Utility::checkDayTimePoint(yesterday5 - 1, 5, 0, 0));   // point 05:00 is later today: yesterday's
    EXPECT_FALSE(Utility::checkDayTimePoint(yesterday5, 5, 0, 0));      // strict
    EXPECT_TRUE(Utility::checkDayTimePoint(now - 7200'000.0, 2, 0, 0)); // 02:00 today passed since 01:00
    // Half an hour back is 02:30, after today's 02:00, so the point hasn't come round since.
    EXPECT_FALSE(Utility::checkDayTimePoint(now - 1800'000.0, 2, 0, 0));
    runtime::Clock::install(nullptr);
}

TEST(UtilityClock, DayTimePointFollowsTheServersDayWhenTheDeviceIsADayOff) {
    ZoneGuard tz("Asia/Shanghai");
    // Month 4 counts from 0 and means May. The device stands on the 10th and the server on the
    // 11th, both at 10:00, so only the day differs.
    const int64_t device = runtime::Calendar::fromLocal(2016, 4, 10, 10, 0, 0);
    auto clock = runtime::Clock::installManual(device);
    Utility::resetForTests();
    const double server = static_cast<double>(runtime::Calendar::fromLocal(2016, 4, 11, 10, 0, 0));
    Utility::setServerTime(server);
    // Last reset at the server's 08:00: its 09:00 has passed since, whatever day the device shows.
    EXPECT_TRUE(Utility::checkDayTimePoint(server - 7200'000.0, 9, 0, 0));
    // From 09:30 on, the server's 09:00 hasn't come round again.
    EXPECT_FALSE(Utility::checkDayTimePoint(server - 1800'000.0, 9, 0, 0));
    Utility::resetForTests();
    runtime::Clock::install(nullptr);
}

// A draw between 0 and 1 is spread over the whole range with both ends included: for 1 to 3 the
// draws 0.0, 0.5 and 0.999999 give 1, 2 and 3.
TEST(UtilityRandom, BoundsAndArray) {
    auto old = runtime::Random::setSource(runtime::sequenceSource({0.0, 0.5, 0.999999}));
    EXPECT_EQ(Utility::randomInt(1, 3), 1);
    EXPECT_EQ(Utility::randomInt(1, 3), 2);
    EXPECT_EQ(Utility::randomInt(1, 3), 3);
    // The order of calls matters, as each takes one value and the sequence starts over after the
    // third. This call uses up the 0.0, so the next one gets 0.5 and returns 10 + 0.5 * 10 = 15.
    EXPECT_EQ(Utility::randomInt(0, 0), 0);
    EXPECT_DOUBLE_EQ(Utility::randomNumber(10, 20), 15);
    runtime::Random::setSource(old);
    // Back on the former source, 300 draws must hit all three values and nothing outside them.
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(Utility::randomInt(1, 3));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    // An empty list gives no element, so the result must be tested before it is dereferenced.
    EXPECT_FALSE(Utility::randomArray(std::vector<int>{}));
    EXPECT_EQ(*Utility::randomArray(std::vector<int>{7}), 7);
}

// The number of values in such a range doesn't fit 32 bits. From lowest to highest it is
// 4294967296; a draw of 0.75 gives 3221225472, and less 2147483648 that is 1073741824. The last
// case lands exactly on the upper end and must not go past it.
TEST(UtilityRandom, ASpanWiderThanTheIntRangeStaysWithinItsBounds) {
    struct Case { double r; int32_t min, max, want; };
    const int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    for (Case c : {Case{0.999999, -2'000'000'000, 2'000'000'000, 1'999'996'000}, Case{0.0, lo, hi, lo},
                   Case{0.75, lo, hi, 1'073'741'824}, Case{0.9999999999, lo, hi, hi}}) {
        // The draw is copied into the source, so it doesn't depend on the loop variable.
        auto old = runtime::Random::setSource([r = c.r] { return r; });
        EXPECT_EQ(Utility::randomInt(c.min, c.max), c.want) << c.r;
        runtime::Random::setSource(old);
    }
}

TEST(UtilityRecords, MergeCountsAndDevice) {
    std::map<int32_t, amf::Value> src{{1, amf::Value(5)}, {2, amf::Value("x")}};
    std::map<int32_t, amf::Value> dest{{1, amf::Value(2.5)}, {2, amf::Value(3)}, {3, amf::Value("skip")}, {4, amf::Value(1)}};
    // The first map is changed in place and the second is only added to it: 5 + 2.5 = 7.5 under
    // key 1. A value that isn't a number adds nothing, so key 3 is never created and key 4 is
    // taken over as it is.
    Utility::mergeHashMapIntegerNumber(src, dest);
    EXPECT_DOUBLE_EQ(src[1].toNumber(), 7.5);
    EXPECT_EQ(src[2].toNumber(), 3);  // src held no number: dest alone
    // Uses count() because src[3] would insert the key and make the length below 4.
    EXPECT_FALSE(src.count(3));
    EXPECT_EQ(src[4].toNumber(), 1);
    EXPECT_EQ(Utility::getHashMapLength(src), 3);
    std::string saved = Utility::runtimeVersion;
    // The platform is told from the start of this text, a static field, so the former value is put
    // back afterwards.
    Utility::runtimeVersion = "AND 32,0,0";
    EXPECT_TRUE(Utility::isAndroid());
    EXPECT_FALSE(Utility::isIOS());
    Utility::runtimeVersion = saved;
}

// Fixed and added members of an object both count, as do the two elements of an array plus its
// named entry. A dictionary counts its entries whatever the type of their keys, and a value that
// isn't a map has length 0.
TEST(UtilityRecords, HashMapLengthOfEveryKindOfMap) {
    auto obj = amf::makeObject();
    obj->addSealed("a", amf::Value(1));
    obj->set("b", amf::Value(2));
    auto arr = amf::makeArray({amf::Value(1), amf::Value(2)});
    arr->set("k", amf::Value(3));
    auto dict = std::make_shared<amf::Dictionary>();
    dict->entries.emplace_back(amf::Value(1), amf::Value("x"));
    dict->entries.emplace_back(amf::Value("y"), amf::Value(2));
    dict->entries.emplace_back(amf::Value(amf::makeObject()), amf::Value(3));
    struct Case { const char* what; amf::Value map; int32_t keys; };
    for (const Case& c : {Case{"object", amf::Value(obj), 2}, Case{"array", amf::Value(arr), 3},
                          Case{"dictionary", amf::Value(dict), 3}, Case{"not a map", amf::Value(5), 0}}) {
        EXPECT_EQ(Utility::getHashMapLength(c.map), c.keys) << c.what;
    }
}

TEST(UtilityThrottle, CheckTimeoutPassesTwiceThenWaits) {
    auto clock = runtime::Clock::installManual();
    // Moves the clock well past 500 ms, as the second call below measures from the stored 0.
    clock->advance(10'000);
    std::unordered_map<std::string, int64_t> p;
    EXPECT_TRUE(Utility::checkTimeout(p, "k", 500));
    EXPECT_TRUE(Utility::checkTimeout(p, "k", 500));  // the first use stored 0
    // The second call stored the present time, so the wait starts there: 499 ms later is still too
    // early, and 500 ms is enough.
    EXPECT_FALSE(Utility::checkTimeout(p, "k", 500));
    clock->advance(499);
    EXPECT_FALSE(Utility::checkTimeout(p, "k", 500));
    clock->advance(1);
    EXPECT_TRUE(Utility::checkTimeout(p, "k", 500));
    test::LogCapture log;
    // Start and end work as a pair: the end line reports the time since the start, here the 42 ms
    // the clock was moved.
    Utility::beginTimeTracker();
    clock->advance(42);
    Utility::endTimeTracker("load");
    EXPECT_EQ(log.lines.back(), ":【load】的时间间隙:42");
    runtime::Clock::install(nullptr);
}

TEST(UtilityFormat, TimeStringsAndNoCacheAddresses) {
    ZoneGuard tz("Asia/Shanghai");
    // The calendar counts months from 0, so 2 is printed as 3 for March. Month and day are written
    // without padding, hour and minute with two digits.
    EXPECT_EQ(Utility::getTimeStrFromDate(Date(runtime::Calendar::fromLocal(2015, 2, 7, 9, 5))), "2015/3/7 09:05");
    EXPECT_EQ(Utility::getTimeStrFromDate(Date(runtime::Calendar::fromLocal(2015, 11, 25, 23, 40))), "2015/12/25 23:40");
    test::LogCapture log;
    // The third argument is put after the question mark as it is. Without it the address ends in a
    // bare "?", and with true in the second place a random number is added instead.
    EXPECT_EQ(Utility::createURLRequestNoCache("http://h/v", false, "12"), "http://h/v?12");
    EXPECT_EQ(log.lines.back(), "Utility:createURLRequestNoCache, url:http://h/v?12");
    EXPECT_EQ(Utility::createURLRequestNoCache("http://h/v"), "http://h/v?");
    auto old = runtime::Random::setSource([] { return 0.25; });
    EXPECT_EQ(Utility::createURLRequestNoCache("u", true), "u?0.25");
    runtime::Random::setSource(old);
}

// Blanks around the number are ignored, and an empty or blank text is 0. Anything left over after
// the number, as in "12px" or "1 2", makes the whole text no number; it isn't cut to the 12 or the
// 1.
TEST(UtilityText, ParseNumberReadsTheWholeTrimmedText) {
    struct Case {
        const char* text;
        std::optional<double> want;
    } cases[] = {
        {"12", 12.0},   {" -3.5\t", -3.5}, {"1e3", 1000.0}, {"", 0.0},  {"  \n", 0.0},
        {"12px", {}},   {"1 2", {}},       {"abc", {}},     {".", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Utility::parseNumber(c.text), c.want) << '"' << c.text << '"';
}

// The guard turns whatever the work throws into one error line of its owner and says whether the work ran through.
TEST(UtilityLog, GuardedWorkLogsWhatItThrows) {
    // Not derived from std::exception, so it has no text that could be logged.
    struct Odd {};
    // The separator is written only between two texts: prefix "step" and error "disk" give "step:
    // disk", and if either is missing the other stands alone. With neither, the line says "unknown
    // exception".
    struct Case {
        std::function<void()> work;
        std::string prefix, separator;
        bool ran;
        std::string line;  // empty: no line
    } cases[] = {
        {[] {}, "step", ": ", true, ""},
        {[] { throw std::runtime_error("disk"); }, "step", ": ", false, "[ERROR]vt::A: step: disk"},
        {[] { throw std::runtime_error("disk"); }, "模块 x 初始化失败", "：", false, "[ERROR]vt::A: 模块 x 初始化失败：disk"},
        {[] { throw std::runtime_error("disk"); }, "", ": ", false, "[ERROR]vt::A: disk"},
        {[] { throw Odd{}; }, "step", ": ", false, "[ERROR]vt::A: step"},
        {[] { throw Odd{}; }, "", ": ", false, "[ERROR]vt::A: unknown exception"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that its lines hold only what this case wrote and can be
        // compared as a whole.
        test::LogCapture log;
        EXPECT_EQ(Utility::guarded(std::string("vt::A"), c.work, c.prefix, c.separator), c.ran) << c.line;
        if (c.line.empty()) EXPECT_TRUE(log.lines.empty());
        else EXPECT_EQ(log.lines, std::vector<std::string>{c.line});
    }
    test::LogCapture log;
    // Here the exception's text goes on a line of its own below the message, like a stack trace.
    // An exception without text leaves just the message.
    EXPECT_FALSE(Utility::guardedWithTrace(std::string("vt::A"), [] { throw std::runtime_error("at f()"); }, "fail!"));
    EXPECT_FALSE(Utility::guardedWithTrace(std::string("vt::A"), [] { throw Odd{}; }, "fail!"));
    EXPECT_TRUE(Utility::guardedWithTrace(std::string("vt::A"), [] {}, "fail!"));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"[ERROR]vt::A: fail!\nat f()", "[ERROR]vt::A: fail!"}));
}
