/*
 * Drives the base platform manager directly and reads what it raised from the fixture's events,
 * covering default answers, login state, payments and start-up. The later tests come from the
 * game's side instead, finding classes by their string names and calling them with string
 * arguments. The last two follow calls through the notification and toolkit wrappers down to a
 * scripted native context, including how two builds of those wrappers differ.
 */
#include "launcher/platform/AnalyticsManager.h"
#include "launcher/platform/BasePlatformManager.h"

#include "PlatformFixture.h"

using namespace vt;

namespace {
struct BaseManagerTest : test::PlatformFixture {
    // Constructed with the fixture object, so before SetUp has run: anything that needs the fake
    // classes has to wait for init. It is destroyed before the fixture's events vector, which its
    // listeners write to.
    BasePlatformManager pm;
};
}  // namespace

TEST_F(BaseManagerTest, EveryDefaultAnswerIsHarmless) {
    EXPECT_FALSE(pm.changeZone("zone_101"));
    EXPECT_FALSE(pm.showLoginVisitorButton());
    EXPECT_TRUE(pm.showLoginAccountButton());
    EXPECT_TRUE(pm.showSystemAccountButton());
    EXPECT_EQ(pm.supportLoginThridPlatform(), std::nullopt);
    EXPECT_TRUE(pm.supportSharePlatform().empty());
    EXPECT_EQ(pm.getSplashScreen(), std::nullopt);
    EXPECT_FALSE(pm.isLogined());
    // The operations no platform stands behind only write a debug line and raise nothing.
    listen(pm);
    pm.showGameBar();
    pm.hideGameBar();
    // An empty bill is enough, since the default pay is expected to raise neither a success nor a
    // failure.
    pm.pay(std::make_shared<PlatformTopUpBillInfo>());
    pm.showPlatformCenterView();
    pm.showPlatformLoginView();
    pm.loginThridPlatform(2);
    pm.bindThridPlatform(2);
    pm.share(2, "n", "c", "d", "p", "l");
    pm.loginByVisitor();
    pm.loginByAccount();
    pm.accountRegist(std::nullopt);
    pm.logout();
    // Has meaning because listen ran before the calls; an event raised earlier would not have been
    // recorded.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.has("does not implement"));
    EXPECT_TRUE(log.has("not supported"));
}

TEST_F(BaseManagerTest, ALoginIsRaisedWithTheTokenAndTheDeviceIdAfterTheFlagIsSet) {
    // Has to be stored before init, which looks the id up; the login event below then carries
    // "dev-9".
    store["DeviceId"] = "dev-9";
    pm.init();  // asks the device identity: the stored id
    listen(pm);
    pm.platformLoginSuccess("acc", "Name", "tok");
    ASSERT_EQ(types(), (std::vector<std::string>{"Platform_Login_Event_Success"}));
    // A reference into the events vector, good only until the next event is pushed and may move
    // the storage. All its uses therefore come before the failed login below.
    const auto& e = events[0];
    EXPECT_TRUE(e.loginedThen);  // the listener that sends the zone login sees the login
    EXPECT_EQ(e.params.get("accountId").toString(), "acc");
    EXPECT_EQ(e.params.get("accountName").toString(), "Name");
    EXPECT_EQ(e.params.get("deviceId").toString(), "dev-9");
    EXPECT_EQ(e.params.get("platformParams").get("PlatformKey_token").toString(), "tok");
    // A substring search over the captured log, so a line with the word "token" would fail it as
    // well as the token value itself.
    EXPECT_FALSE(log.has("tok"));

    // The manager is still logged in from the step above, so this also shows that a failed login
    // drops the flag.
    pm.platformLoginFail("acc", PlatformLoginEvent::REASON_TYPE_ACCOUNT_NOT_EXIST);
    EXPECT_EQ(events.back().type, "Platform_Login_Event_Fail");
    EXPECT_EQ(events.back().params.get("reason").asInt(), -6);
    EXPECT_FALSE(pm.isLogined());

    pm.platformLoginSuccess("acc", "Name", "tok");
    // The false return does not mean nothing happened: the login flag is cleared all the same,
    // which is why the next step logs in again.
    EXPECT_FALSE(pm.exit());  // the game asks itself
    EXPECT_FALSE(pm.isLogined());
    pm.platformLoginSuccess("acc", "Name", "tok");
    pm.platformLogoutSuccess();
    EXPECT_EQ(events.back().type, "Platform_Logout_Event_Success");
    // The reverse of the login order: the flag is already down when the logout listeners run.
    EXPECT_FALSE(events.back().loginedThen);
}

TEST_F(BaseManagerTest, InitFinishAndPaymentsCarryTheirCodes) {
    listen(pm);
    pm.onInitFinish();
    pm.platformPaymentSuccess(0, "done");
    pm.platformPaymentFail(7, "refused");
    ASSERT_EQ(types(), (std::vector<std::string>{"Platform_Init_Event_Finished", "Platform_Payment_Event_Success",
                                                 "Platform_Payment_Event_Fail"}));
    // onInitFinish takes no code, yet its event carries 0. Events are indexed in raise order, so 2
    // is the failed payment with code 7.
    EXPECT_EQ(events[0].params.get("code").asInt(), 0);
    EXPECT_EQ(events[2].params.get("code").asInt(), 7);
    EXPECT_EQ(events[2].params.get("msg").toString(), "refused");
}

TEST_F(BaseManagerTest, TheGameFindsTheEventConstantsAndTheBillByName) {
    // SetUp defines just the settings store and the id maker, so the event classes looked up below
    // become findable through init.
    pm.init();
    auto login = LogicAgentEntry::getClazz("vt.updater.shell.platform.PlatformLoginEvent");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->get("EVENT_TYPE_SUCCESS"), "Platform_Login_Event_Success");
    // Constants read by name come back as text, hence "-9" here where the event params hold an
    // integer.
    EXPECT_EQ(login->get("REASON_TYPE_ACCOUNT_BIND_ALREADY_FACEBOOK"), "-9");
    auto regist = LogicAgentEntry::getClazz("vt.updater.shell.platform.PlatformRegistEvent");
    // The login event uses -6 for an account that does not exist, so a reason code can be read
    // only together with its event type.
    EXPECT_EQ(regist->get("REASON_TYPE_ACCOUNT_EXIST"), "-6");
    EXPECT_EQ(regist->get("REASON_TYPE_CANNOT_CONNECT"), std::nullopt);  // a login reason only
    auto bill = std::static_pointer_cast<PlatformTopUpBillInfo>(
        LogicAgentEntry::getObject("vt.updater.logic.platform.PlatformTopUpBillInfo"));
    // The cast above is unchecked; this proves that an object was made, not that it has the right
    // type.
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->notifyUri, "");
}

TEST_F(BaseManagerTest, TheGamesNotificationFacadeReachesTheWrapperByName) {
    definePlatformClasses();
    auto note = std::make_shared<test::ScriptedContext>();
    natives::Extensions::install(natives::NOTIFICATION_EXTENSION, [note](const std::string&) { return note; });
    // The wrapper is a process-wide instance that the fixture's reset does not cover, so this test
    // clears it before use and again at the end.
    LocalNotificationExt::instance().resetForTests();
    auto wrapper = LogicAgentEntry::getClazz("com.kestova.ext.localnotification.LocalNotificationExt");
    ASSERT_TRUE(wrapper);
    // Before init the wrapper has no context: a call raises to the caller.
    EXPECT_THROW(wrapper->call("instance.cancelAll", {}), std::runtime_error);
    wrapper->call("instance.init", {});
    // All arguments cross as text. The time stays text on the native side, being too large for a
    // 32-bit integer, while "3" and "1" arrive as integers.
    wrapper->call("instance.notifyMsg", {"1500000000000", "3", "体力已满", "1"});
    wrapper->call("instance.cancelAll", {});
    // Two entries only: the cancelAll that threw before init never reached the context, and init
    // itself records no call.
    ASSERT_EQ(note->names(), (std::vector<std::string>{"notifyMsg", "cancelAll"}));
    const auto& args = note->calls()[0].second;
    EXPECT_EQ(args[0].toString(), "1500000000000");
    EXPECT_EQ(args[1].asInt(), 3);
    EXPECT_EQ(args[2].toString(), "体力已满");
    EXPECT_EQ(args[3].asInt(), 1);
    // A device without the extension: init raises to the caller.
    LocalNotificationExt::instance().resetForTests();
    // A null factory stands for a device without the extension. The reset just before makes init
    // ask for a context again instead of keeping the earlier one.
    natives::Extensions::install(natives::NOTIFICATION_EXTENSION, nullptr);
    EXPECT_THROW(wrapper->call("instance.init", {}), NativeExtensionMissing);
    LocalNotificationExt::instance().resetForTests();
}

TEST_F(BaseManagerTest, TheTwoBuildsOfTheToolkitAndNotificationWrappersDifferOnlyWhereTheyShould) {
    // One row per build: how many arguments notifyMsg passes on, which toolkit calls reach the
    // native side, how many status events the listener hears, and whether dispose releases the
    // context.
    struct Case {
        ExtBuild build;
        size_t notifyArgs;
        std::vector<std::string> toolkitCalls;
        size_t statusHeard;
        bool disposed;
    };
    const Case cases[] = {
        {ExtBuild::Second, 4, {"gameReboot"}, 1, true},
        {ExtBuild::First, 3, {}, 0, false},
    };
    for (const auto& c : cases) {
        const char* name = c.build == ExtBuild::First ? "first build" : "second build";
        auto note = std::make_shared<test::ScriptedContext>();
        natives::Extensions::install(natives::NOTIFICATION_EXTENSION, [note](const std::string&) { return note; });
        // Built locally with an explicit build, so the shared instance is not touched.
        LocalNotificationExt notes(c.build);
        notes.init();
        // Both builds get the same four values; the second passes on all four and the first passes
        // on three.
        notes.notifyMsg("1500000000000", LocalNotificationExt::INTERVAL_TYPE_DAY, "体力已满", 1);
        // Stops the test here if nothing was recorded, since the next line indexes the first call.
        ASSERT_EQ(note->calls().size(), 1u) << name;
        EXPECT_EQ(note->calls()[0].second.size(), c.notifyArgs) << name;

        auto kit = std::make_shared<test::ScriptedContext>();
        natives::Extensions::install(natives::TOOLKIT_EXTENSION, [kit](const std::string&) { return kit; });
        TalvToolkitController toolkit(c.build);
        size_t heard = 0;
        toolkit.addStatusListener([&](const natives::StatusEvent&) { ++heard; });
        // Both builds must report support, so the missing reboot call of the first build is not
        // caused by a missing extension.
        ASSERT_TRUE(toolkit.platformSupport()) << name;
        toolkit.gameReboot(100);
        EXPECT_EQ(kit->names(), c.toolkitCalls) << name;
        // Raised on the context directly, so it does not depend on the reboot call having gone
        // through. The first build's count of 0 thus shows that it does not pass the status on to
        // its listener.
        kit->raiseStatus("gameReboot", "ok");
        natives::Extensions::pump();
        EXPECT_EQ(heard, c.statusHeard) << name;
        toolkit.dispose();
        EXPECT_EQ(kit->disposed(), c.disposed) << name;
    }
    natives::Extensions::install(natives::NOTIFICATION_EXTENSION, nullptr);
    natives::Extensions::install(natives::TOOLKIT_EXTENSION, nullptr);
}
