#include "launcher/platform/oskel/OskelPlatformManager.h"

#include <nlohmann/json.hpp>

#include "PlatformFixture.h"
#include "launcher/platform/ApplicationExit.h"
#include "platform/natives/NativeViewHost.h"
#include "platform/natives/StandIns.h"
#include "support/ScopedInstall.h"

using namespace vt;

namespace {

struct OskelTest : test::PlatformFixture {
    void SetUp() override {
        PlatformFixture::SetUp();
        store["DeviceId"] = "dev-1";
        // One answer carries three ids split by commas. platfromDeviceId picks them by index, and
        // a login passes them on as DeviceId, DeviceId1 and DeviceId2.
        oskel->answers["pruv_function_get_device_id"] = amf::Value("a,b,c");
        auto user = std::make_shared<runtime::FnClassRef>("vt.user.UserManager");
        // The text only says that a player record exists; no value means that there is none. Tests
        // switch this through hasUser, since the getter reads the field at each call.
        user->getter("instance.user", [this] { return hasUser ? std::optional<std::string>("object") : std::nullopt; });
        user->getter("instance.user.id", [] { return std::optional<std::string>("u1"); });
        user->getter("instance.user.name", [] { return std::optional<std::string>("Hero"); });
        user->getter("instance.user.level", [] { return std::optional<std::string>("12"); });
        user->getter("instance.user.createTime", [] { return std::optional<std::string>("1500000001999"); });
        user->getter("instance.user.levelUpTime", [this] { return std::optional<std::string>(levelUpTime); });
        LogicAgentEntry::space().define(user);
        auto zone = std::make_shared<runtime::FnClassRef>("vt.server.zone.ZoneManager");
        zone->getter("instance.readCurrentZoneData()", [] { return std::optional<std::string>("object"); });
        zone->getter("instance.readCurrentZoneData().zoneId", [this] { return std::optional<std::string>(zoneId); });
        zone->getter("instance.readCurrentZoneData().name", [] { return std::optional<std::string>("本地一区"); });
        LogicAgentEntry::space().define(zone);
        listen(pm);
    }
    // The login SDK reports a status; the runtime delivers it.
    void sdk(const std::string& tag, const std::string& level) {
        oskel->raiseStatus(tag, level);
        ShellRuntime::tick();
    }
    OskelPlatformManager pm;
    bool hasUser = true;
    std::string levelUpTime = "NaN";
    std::string zoneId = "zone_101";
};

}  // namespace

TEST_F(OskelTest, InitStartsTheSdksOnceAndAlwaysFinishes) {
    pm.preInit();
    pm.init();
    EXPECT_EQ(oskel->names(), (std::vector<std::string>{"wq_function_init", "pruv_function_get_device_id"}));
    EXPECT_EQ(pm.platfromDeviceId(0), "a");
    EXPECT_EQ(pm.platfromDeviceId(2), "c");
    // The finished event comes out of init itself, before the SDK has reported anything, so a
    // silent SDK does not hold up the start.
    EXPECT_EQ(types(), (std::vector<std::string>{"Platform_Init_Event_Finished"}));
    // The SDK's own init success asks for its configuration and finishes once more.
    sdk("WqInit", R"({"code":0,"data":{}})");
    EXPECT_EQ(oskel->names().back(), "wq_function_init_oskel_config");
    pm.init();
    // One finished event from the first init, one from the SDK's success and one from the second
    // init.
    EXPECT_EQ(types().size(), 3u);
    const auto names = oskel->names();
    // A second init raises its event again but must not start the SDK again.
    EXPECT_EQ(std::count(names.begin(), names.end(), "wq_function_init"), 1);
    // A zero result under another tag changes nothing; a level that is no JSON neither.
    sdk("WqPay", R"({"code":0})");
    sdk("WqInit", "{broken");
    EXPECT_EQ(types().size(), 3u);
}

TEST_F(OskelTest, ALoginCarriesTheSdksParametersAndNeverLogsTheToken) {
    pm.init();
    events.clear();
    sdk("WqLogin", R"({"code":1,"data":{"userId":"","appId":"app","channel":"chan","token":"SECRET","ext":"x"}})");
    ASSERT_EQ(types(), (std::vector<std::string>{"Platform_Login_Event_Success"}));
    const auto& e = events[0];
    // Noted while the event was being raised: the manager already counts as logged in when its
    // listeners run.
    EXPECT_TRUE(e.loginedThen);
    EXPECT_EQ(e.params.get("accountName").toString(), "chan");  // no user id: the channel is shown
    EXPECT_EQ(e.params.get("loginType").asInt(), 1);
    // This is the launcher's own stored id. The ids in platformParams below are the SDK's, from
    // its comma-separated answer.
    EXPECT_EQ(e.params.get("deviceId").toString(), "dev-1");
    const auto& p = e.params.get("platformParams");
    EXPECT_EQ(p.get("WQToken").toString(), "SECRET");
    EXPECT_EQ(p.get("WQExt").toString(), "x");
    EXPECT_EQ(p.get("WQChannel").toString(), "chan");
    EXPECT_EQ(p.get("DeviceId1").toString(), "b");
    EXPECT_FALSE(log.has("SECRET"));
    // After a successful login the manager reports back to the SDK, and this is its last call.
    EXPECT_EQ(oskel->names().back(), "pruv_function_oskel_login");
}

TEST_F(OskelTest, DeviceIdPartsThatAreMissingStayNull) {
    oskel->answers["pruv_function_get_device_id"] = amf::Value("");
    pm.init();
    sdk("WqLogin", R"({"code":1,"data":{"userId":"u","appId":"a","channel":"c","token":"t","ext":""}})");
    // An answer without ids gives null for all three, not empty texts, so the receiver can tell
    // that they are absent.
    const auto& p = events.back().params.get("platformParams");
    for (const char* k : {"DeviceId", "DeviceId1", "DeviceId2"}) EXPECT_TRUE(p.get(k).isNull()) << k;
}

TEST_F(OskelTest, ASwitchOfAccountPassesThroughALogoutAndTheNextInit) {
    pm.init();
    events.clear();
    // The game's logout listener calls init again at once.
    pm.addEventListener(PlatformLogoutEvent::EVENT_TYPE_SUCCESS, [this](const amf::Value&) {
        events.push_back({"Platform_Logout_Event_Success", amf::Value(), pm.isLogined()});
        pm.init();
    });
    sdk("WqSwitch", R"({"code":18,"data":{"userId":"u2","userAccount":"","appId":"a","channel":"c2","token":"t","ext":""}})");
    // One status sets off the whole chain. The logout is raised first, and its listener calls init
    // while the switch is still pending. That init raises the login for the new account before its
    // own finished event, which is why the login stands in the middle.
    EXPECT_EQ(types(), (std::vector<std::string>{"Platform_Logout_Event_Success", "Platform_Login_Event_Success",
                                                 "Platform_Init_Event_Finished"}));
    // The name comes from the switch status, so its data outlived the logout and the init in
    // between.
    EXPECT_EQ(events[1].params.get("accountName").toString(), "c2");
    // The pending switch is used up by that one init.
    EXPECT_FALSE(pm.switchAccountEvent());
    // oskelLogin for the new account, then roleLogout after everything the logout set off.
    auto n = oskel->names();
    EXPECT_EQ(std::vector<std::string>(n.end() - 2, n.end()),
              (std::vector<std::string>{"pruv_function_oskel_login", "pruv_function_role_logout"}));
    // A logout from the SDK clears the flag.
    sdk("WqLogout", R"({"code":4})");
    EXPECT_FALSE(pm.isLogined());
}

TEST_F(OskelTest, ZoneIdDigitsAreReadFromTheEnd) {
    // A character at the end that is no digit gives an empty result, as the "a" in "zone_1a" does.
    // A space in front of the digits does not end the reading and stays in the result, so "z 12"
    // gives " 12".
    const std::pair<const char*, const char*> cases[] = {
        {"zone_101", "101"}, {"101", "101"}, {"zone_1a", ""}, {"", ""}, {"zone 1 2", "1"}, {"z 12", " 12"}};
    for (auto [id, expected] : cases) EXPECT_EQ(OskelPlatformManager::zoneIdDigits(id), expected) << id;
}

TEST_F(OskelTest, RoleDataAndPaymentsReadThePlayerAndTheZone) {
    pm.init();
    auto data = nlohmann::json::parse(*pm.readExtendData());
    EXPECT_EQ(data["roleId"], "u1");
    // The getter gives the level as text, but the data carries it as a JSON number.
    EXPECT_EQ(data["roleLevel"], 12);
    EXPECT_EQ(data["zoneId"], "101");
    EXPECT_EQ(data["zoneName"], "本地一区");
    // Milliseconds become whole seconds by cutting: 1500000001999 gives 1500000001, where rounding
    // would give 1500000002.
    EXPECT_EQ(data["roleCTime"], 1500000001);
    EXPECT_EQ(data["roleLevelMTime"], 1500000001);  // no level-up yet: the creation time
    // The player's values are read anew for each call, so the change shows at once in the next
    // data.
    levelUpTime = "1600000000500";
    EXPECT_EQ(nlohmann::json::parse(*pm.readExtendData())["roleLevelMTime"], 1600000000);

    pm.userLevelChangeResponse(11, 12);
    EXPECT_EQ(oskel->calls().back().first, "wq_function_oskel_submit_extend_data");
    EXPECT_EQ(oskel->calls().back().second[0].toString(), "upgradeRole");
    hasUser = false;
    const size_t before = oskel->calls().size();
    pm.userLevelChangeResponse(12, 13);  // no player record: nothing is sent
    EXPECT_EQ(oskel->calls().size(), before);
    EXPECT_TRUE(log.has("readExtendData fail! user is null!"));

    hasUser = true;
    auto bill = std::make_shared<PlatformTopUpBillInfo>();
    bill->price = 6;
    bill->billTitle = "60 cash";
    bill->dataId = "p60";
    bill->payInfo = "extra";
    pm.pay(bill);
    const auto& pay = oskel->calls().back();
    ASSERT_EQ(pay.first, "wq_function_pay");
    // The SDK takes a payment as ten values by position, so a value added or moved would shift the
    // meaning of those after it.
    ASSERT_EQ(pay.second.size(), 10u);
    EXPECT_EQ(pay.second[0].asDouble(), 6);
    EXPECT_EQ(pay.second[1].toString(), "60 cash");
    EXPECT_EQ(pay.second[4].toString(), "Hero");
    EXPECT_EQ(pay.second[6].toString(), "RuvuDoda");
    // Here the level goes out as text, unlike in the role data, and the zone after it as its
    // digits only.
    EXPECT_EQ(pay.second[7].toString(), "12");
    EXPECT_EQ(pay.second[8].toString(), "101");
    EXPECT_EQ(pay.second[9].toString(), "extra");
}

TEST_F(OskelTest, ExitOpensTheSdksDialogAndItsSuccessEndsTheProgram) {
    pm.init();
    bool ended = false;
    struct Ending : ApplicationExit {
        bool* ended;
        explicit Ending(bool* e) : ended(e) {}
        void exitApplication() override { *ended = true; }
    };
    // Replaces the ending of the program by a flag while this object lives. The flag is declared
    // earlier, so it outlives the pointer kept to it.
    test::ScopedInstall<ApplicationExit> ending(std::make_shared<Ending>(&ended));
    // True means that the SDK took over the question. The program goes on until the SDK reports
    // WqExit with code 7.
    EXPECT_TRUE(pm.exit());
    EXPECT_EQ(oskel->names().back(), "wq_function_exit_game");
    EXPECT_FALSE(ended);
    sdk("WqExit", R"({"code":7})");
    EXPECT_TRUE(ended);
}

TEST_F(OskelTest, AnSdkWithoutAnExitDialogLetsTheGameAsk) {
    pm.init();
    sdk("WqLogin", R"({"code":1,"data":{"userId":"u","appId":"a","channel":"c","token":"t","ext":""}})");
    ASSERT_TRUE(pm.isLogined());
    bool ended = false;
    struct Ending : ApplicationExit {
        bool* ended;
        explicit Ending(bool* e) : ended(e) {}
        void exitApplication() override { *ended = true; }
    };
    test::ScopedInstall<ApplicationExit> ending(std::make_shared<Ending>(&ended));
    // An explicit false is how the SDK says that it has no dialog. The test before this one sets
    // no answer, and there exit returns true.
    oskel->answers["wq_function_exit_game"] = amf::Value(false);
    EXPECT_FALSE(pm.exit());
    EXPECT_EQ(oskel->names().back(), "wq_function_exit_game");
    // Time passes so that an ending put off to a later frame would show as well.
    advance(1000);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(pm.isLogined()) << "the exit question leaves the login alone";
}

// The store's answers to the bill being paid: only the sandbox store's count, and only for that bill.
TEST_F(OskelTest, OnlyTheSandboxStoresAnswerForTheBillReportsOrRefusesIt) {
    std::vector<std::vector<std::string>> reports;
    auto game = std::make_shared<runtime::FnClassRef>(OskelPlatformManager::SANDBOX_REPORT_CLASS);
    game->op(OskelPlatformManager::SANDBOX_REPORT_OP, [&](const std::vector<std::string>& a) {
        reports.push_back(a);
        return std::optional<std::string>("true");
    });
    LogicAgentEntry::space().define(game);
    pm.init();
    struct Case {
        const char* tag;
        const char* level;
        bool reported;
        std::optional<int32_t> failCode;  // the payment-failed event's code
    };
    // The sixth case is the one that gets reported, and the code 10 cases before it each miss
    // something: the sandbox mark, the bill's product, the right tag, or a mark that is a real
    // JSON true and not the text "yes". Codes 11 and 12 with the mark refuse the bill instead.
    const Case cases[] = {
        {"WqPay", R"({"code":10,"data":{"productId":"cash60"}})", false, {}},  // a real store: its server credits
        {"WqPay", R"({"code":11,"data":{"productId":"cash60","msg":"no"}})", false, {}},
        {"WqPay", R"({"code":10,"data":{"productId":"other","sandbox":true}})", false, {}},
        {"WqInit", R"({"code":10,"data":{"productId":"cash60","sandbox":true}})", false, {}},
        {"WqPay", R"({"code":10,"data":{"productId":"cash60","sandbox":"yes"}})", false, {}},
        {"WqPay", R"({"code":10,"data":{"productId":"cash60","sandbox":true}})", true, {}},
        {"WqPay", R"({"code":11,"data":{"productId":"cash60","sandbox":true,"msg":"价格无效"}})", false, 11},
        {"WqPay", R"({"code":12,"data":{"productId":"cash60","sandbox":true}})", false, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.level);
        reports.clear();
        events.clear();
        auto bill = std::make_shared<PlatformTopUpBillInfo>();
        bill->price = 6;
        bill->dataId = "cash60";
        bill->orderId = "O7";
        bill->billNo = "B7";
        bill->rechargeType = "sandbox";
        bill->signData = "sig";
        pm.pay(bill);
        sdk(c.tag, c.level);
        if (c.reported) {
            ASSERT_EQ(reports.size(), 1u);
            // The order is orderId, billNo, rechargeType, dataId and signData. The store's answer
            // names only the product; the other values come from the bill the manager kept.
            EXPECT_EQ(reports[0], (std::vector<std::string>{"O7", "B7", "sandbox", "cash60", "sig"}));
            EXPECT_FALSE(pm.payingBill()) << "a bill is reported once";
            sdk(c.tag, c.level);
            EXPECT_EQ(reports.size(), 1u) << "a repeated answer reports nothing more";
        } else {
            EXPECT_TRUE(reports.empty());
        }
        if (c.failCode) {
            ASSERT_EQ(types(), (std::vector<std::string>{"Platform_Payment_Event_Fail"}));
            // The store's own code is handed on to the game, so 11 and 12 stay apart.
            EXPECT_EQ(events[0].params.get("code").toInt(), *c.failCode);
            // A refusal also ends the payment: the manager lets go of the bill, just as it does
            // after a report.
            EXPECT_FALSE(pm.payingBill());
        } else {
            EXPECT_TRUE(types().empty());
        }
    }
}

// The machine's own stand-in SDK: no exit dialog, and a sandbox store that pays a priced bill at once.
TEST_F(OskelTest, TheLocalSdkAsksNoExitQuestionAndItsSandboxPaysAPricedBill) {
    natives::Extensions::install(natives::OSKEL_EXTENSION, [](const std::string&) { return natives::makeOskelStandIn(); });
    // Drops the extension object made from the recording SDK, so that the next use creates one
    // from the factory just installed.
    OskelExt::resetForTests();
    std::vector<std::vector<std::string>> reports;
    auto game = std::make_shared<runtime::FnClassRef>(OskelPlatformManager::SANDBOX_REPORT_CLASS);
    game->op(OskelPlatformManager::SANDBOX_REPORT_OP, [&](const std::vector<std::string>& a) {
        reports.push_back(a);
        return std::optional<std::string>("true");
    });
    LogicAgentEntry::space().define(game);
    pm.init();
    advance(33);  // the SDK's own init answer
    // Removes the events of the start, so that whatever exit raised would stand alone in the list.
    events.clear();
    EXPECT_FALSE(pm.exit());
    advance(100);
    EXPECT_TRUE(events.empty());

    auto bill = std::make_shared<PlatformTopUpBillInfo>();
    bill->price = 6;
    bill->billTitle = "60钻石";
    bill->dataId = "cash60";
    bill->orderId = "O1";
    bill->billNo = "B1";
    bill->rechargeType = "sandbox";
    pm.pay(bill);
    EXPECT_TRUE(reports.empty()) << "the store answers later, as a store does";
    advance(33);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0][1], "B1");
    // A bill with no price is refused, and the game is told why.
    auto unpriced = std::make_shared<PlatformTopUpBillInfo>(*bill);
    // Changed on a copy, so that the bill already paid keeps its price.
    unpriced->price = 0;
    pm.pay(unpriced);
    advance(33);
    // The count stays at the one report of the priced bill; the refusal comes as an event instead.
    EXPECT_EQ(reports.size(), 1u);
    ASSERT_EQ(types(), (std::vector<std::string>{"Platform_Payment_Event_Fail"}));
    EXPECT_EQ(events[0].params.get("code").toInt(), 11);
    EXPECT_FALSE(events[0].params.get("msg").toString().empty());
}

// The machine's own stand-in SDK shows its user centre where a view can show over the game: the account logged
// in until its close control answers that it was left. The manager offers the account button whatever the SDK
// says of its centre.
TEST_F(OskelTest, TheLocalSdksUserCentreShowsTheAccountWhereAViewCanShowAndAnswersWhenClosed) {
    // Records what the centre shows and keeps the callback for closing it, so the test can play
    // the player and choose the moment.
    struct Views : natives::NativeViewHost {
        bool screen = true;
        std::vector<std::pair<std::string, std::string>> shown;
        std::function<void()> close;
        bool canShow() const override { return screen; }
        void show(const std::string& text, const std::string& label, std::function<void()> onClosed) override {
            shown.push_back({text, label});
            close = std::move(onClosed);
        }
    };
    natives::Extensions::install(natives::OSKEL_EXTENSION, [](const std::string&) { return natives::makeOskelStandIn(); });
    OskelExt::resetForTests();
    natives::NativeViewHost::install(nullptr);
    std::vector<std::string> left;  // the user-centre answers of the SDK
    OskelExt::instance().addStatusListener([&](const natives::StatusEvent& e) {
        // dump gives the code as JSON text, so the number 22 is compared as "22".
        if (e.code == "WqEnterUserCenter") left.push_back(nlohmann::json::parse(e.level).at("code").dump());
    });
    EXPECT_TRUE(pm.showSystemAccountButton()) << "the SDK is not asked";
    pm.showPlatformCenterView();
    advance(33);
    EXPECT_EQ(left, std::vector<std::string>{"22"}) << "with nothing to show the centre closes at once";

    // The extension is not created again after this, so the SDK must look for a view host when the
    // centre opens, not when it starts.
    auto views = std::make_shared<Views>();
    natives::NativeViewHost::install(views);

    pm.init();
    pm.loginByAccount();
    advance(33);
    ASSERT_TRUE(pm.isLogined());
    // Removes the answer of the centre that closed at once, so that the next one counted belongs
    // to the view.
    left.clear();
    pm.showPlatformCenterView();
    ASSERT_EQ(views->shown.size(), 1u);
    // The account is "local_" with the first 12 characters of the machine's id, and may stand
    // anywhere in the text shown.
    EXPECT_NE(views->shown[0].first.find("账号：local_" + natives::machineId().substr(0, 12)), std::string::npos)
        << views->shown[0].first;
    EXPECT_EQ(views->shown[0].second, "关闭");
    advance(100);
    EXPECT_TRUE(left.empty()) << "the centre stays until the player closes it";
    views->close();
    advance(33);
    EXPECT_EQ(left, std::vector<std::string>{"22"});
    // Calls the same callback a second time, as a repeated press on the control would.
    views->close();
    advance(33);
    EXPECT_EQ(left.size(), 1u) << "one close, one answer";

    // Logged out, the centre says so.
    pm.logout();
    advance(33);
    // Opened after the frame that lets the logout take effect, so the text is built for a player
    // who is logged out.
    pm.showPlatformCenterView();
    ASSERT_EQ(views->shown.size(), 2u);
    EXPECT_EQ(views->shown[1].first.find("账号："), std::string::npos);
}
