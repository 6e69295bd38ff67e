/*
 * Drives the analytics facade against a holder that writes each forwarded call down as a short
 * string, so that whole call sequences can be compared. The fixture registers the holder under the
 * facade's class name, init picks it up, and later reports end up in its list. The facade keeps
 * its state in statics, so it is reset before and after each test.
 */
#include "app/main/AnalyticsMangerShell.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/gpu/Event.h"
#include "support/LogCapture.h"

using namespace vt;

namespace {

class RecordingHolder : public AnalyticsMangerShell::Holder {
public:
    bool started = true;
    std::vector<std::string> calls;
    bool initialized() const override { return started; }
    std::string info = R"({"device":"tablet"})";
    std::string deviceInfo() const override {
        // Clearing info is how a test makes this call fail.
        if (info.empty()) throw std::runtime_error("sdk gone");
        return info;
    }
    void updateOnlineConfig() override { calls.push_back("config"); }
    void onResume() override { calls.push_back("resume"); }
    void onPause() override { calls.push_back("pause"); }
    void startLevel(const std::string& l) override { calls.push_back("start " + l); }
    void finishLevel(const std::string& l) override { calls.push_back("finish " + l); }
    void onEvent(const std::string& id) override {
        // Throws before anything is recorded, so a failed report leaves no trace in calls.
        if (id == "bad") throw std::runtime_error("sdk gone");
        calls.push_back("event " + id);
    }
    void onKillProcess() override { calls.push_back("kill"); }
    // Only the item and the source are written down; the other arguments go unchecked.
    void payForItem(double, const std::string& item, int32_t, double, int32_t source) override {
        calls.push_back("item " + item + " " + std::to_string(source));
    }
};

struct AnalyticsFacadeTest : ::testing::Test {
    void SetUp() override {
        AnalyticsMangerShell::resetForTests();
        // The factory hands out the fixture's own holder, so a test can change it before init and
        // read its calls afterwards.
        AnalyticsMangerShell::registerHolderClass(AnalyticsMangerShell::HOLDER_CLASS, [this] { return holder; });
    }
    void TearDown() override { AnalyticsMangerShell::resetForTests(); }
    std::shared_ptr<RecordingHolder> holder = std::make_shared<RecordingHolder>();
    test::LogCapture log;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(AnalyticsFacadeTest, PausesAndResumesAlternateWhateverComes) {
    AnalyticsMangerShell::init();
    EXPECT_EQ(holder->calls, (Calls{"config", "resume"}));
    holder->calls.clear();
    // init has already resumed. The first pause therefore passes and the second is dropped, resume
    // passes, throttle counts as a pause, other adds nothing, and of the last two resumes only the
    // first gets through.
    for (const char* s : {"pause", "pause", "resume", "throttle", "other", "resume", "resume"})
        AnalyticsMangerShell::onThrottle(s);
    EXPECT_EQ(holder->calls, (Calls{"pause", "resume", "pause", "resume"}));
}

TEST_F(AnalyticsFacadeTest, StartingWritesTheSdksDeviceInformationAndGoesOnWhenItFails) {
    AnalyticsMangerShell::init();
    EXPECT_TRUE(log.has(R"(device info: {"device":"tablet"})"));
    // The reset forgets the registration as well, so the holder is registered again before the
    // second init.
    AnalyticsMangerShell::resetForTests();
    AnalyticsMangerShell::registerHolderClass(AnalyticsMangerShell::HOLDER_CLASS, [this] { return holder; });
    holder->info.clear();
    holder->calls.clear();
    AnalyticsMangerShell::init();
    EXPECT_TRUE(log.has("device info failed: sdk gone"));
    EXPECT_EQ(holder->calls, (Calls{"config", "resume"}));
}

TEST_F(AnalyticsFacadeTest, AFailingReportIsLoggedAndTheGameGoesOn) {
    AnalyticsMangerShell::init();
    EXPECT_NO_THROW(AnalyticsMangerShell::onEvent("bad"));
    EXPECT_TRUE(log.has("onEvent failed: sdk gone"));
    AnalyticsMangerShell::payForItem(30, "VIP", 1, 300, AnalyticsMangerShell::PAY_SOURCE_OTHER);
    // 99 is the value of PAY_SOURCE_OTHER, passed through unchanged.
    EXPECT_EQ(holder->calls.back(), "item VIP 99");
}

TEST_F(AnalyticsFacadeTest, WithoutAStartedSdkEveryReportIsSilent) {
    // The holder is found but says that it is not initialized, so even the config and resume calls
    // that init otherwise makes must be missing.
    holder->started = false;
    AnalyticsMangerShell::init();
    AnalyticsMangerShell::onThrottle("pause");
    AnalyticsMangerShell::startLevel("logo");
    AnalyticsMangerShell::onKillProcess();
    EXPECT_TRUE(holder->calls.empty());
    // No launcher at all (the game started by itself): the same.
    AnalyticsMangerShell::resetForTests();
    AnalyticsMangerShell::init();
    AnalyticsMangerShell::startLevel("logo");
    EXPECT_EQ(AnalyticsMangerShell::state(), 0);
}

TEST_F(AnalyticsFacadeTest, TheApplicationsThrottleEventsReachTheSdkOnceStarted) {
    auto app = std::make_shared<gpu::EventDispatcher>();
    auto raise = [&](const char* state) {
        gpu::ThrottleEvent e(state);
        app->dispatchEvent(e);
    };
    AnalyticsMangerShell::init(app.get());
    AnalyticsMangerShell::init(app.get());  // a second start listens no more than once
    EXPECT_EQ(AnalyticsMangerShell::throttleSource(), app.get());
    // Drops the config and resume calls of init, so that only what the events cause is compared.
    holder->calls.clear();
    for (const char* s : {gpu::ThrottleEvent::PAUSE, gpu::ThrottleEvent::RESUME, gpu::ThrottleEvent::THROTTLED})
        raise(s);
    EXPECT_EQ(holder->calls, (Calls{"pause", "resume", "pause"}));
    EXPECT_TRUE(log.has("throttle: throttle"));
}

TEST_F(AnalyticsFacadeTest, WithoutAStartedSdkTheThrottleEventsAreNotFollowed) {
    holder->started = false;
    auto app = std::make_shared<gpu::EventDispatcher>();
    AnalyticsMangerShell::init(app.get());
    // Neither a listener nor a remembered source may stay behind when the SDK has not started.
    EXPECT_FALSE(app->hasEventListener(gpu::Event::THROTTLE));
    EXPECT_EQ(AnalyticsMangerShell::throttleSource(), nullptr);
}
