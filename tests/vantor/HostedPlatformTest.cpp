// The program as the launcher hosts it: the game's platform manager is the launcher's publisher manager, made by
// class name as the loaded module makes it, on this machine's stand-in SDK. The back key asks the game's own exit
// question (the stand-in has no exit dialog), and a top-up tapped on the screen is paid by the stand-in's
// sandbox store and credited by the local zone server on loopback.
#include <gtest/gtest.h>

#include "app/base/Constant.h"
#include "app/main/BaseModule.h"
#include "app/main/GameMain.h"
#include "app/main/ShellAgentEntry.h"
#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "core/data/DesignInstance.h"
#include "core/events/GlobalTimer.h"
#include "features/topup/TopUpModule.h"
#include "frame/ConfirmModule.h"
#include "launcher/core/LogicAgentEntry.h"
#include "launcher/ext/OskelExt.h"
#include "launcher/platform/AnalyticsManager.h"
#include "launcher/platform/ShellRuntime.h"
#include "launcher/platform/oskel/OskelPlatformManager.h"
#include "model/tables/ProjectSettingContainer.h"
#include "model/tables/TopUpContainer.h"
#include "model/tables/VipContainer.h"
#include "model/user/User.h"
#include "platform/gpu/Event.h"
#include "platform/natives/NativeExtension.h"
#include "platform/natives/NativeViewHost.h"
#include "platform/natives/StandIns.h"
#include "platform/overlay/Event.h"
#include "platform/runtime/Clock.h"
#include "screens/base/SharedScreens.h"
#include "screens/confirm/Panel2dConfirm.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/LinkedZoneFixture.h"
#include "support/LogCapture.h"
#include "support/ScopedInstall.h"
#include "support/TempRoots.h"
#include "support/TopUpZoneFixture.h"
#include "vantor/LogicClasses.h"
#include "vantor/Program.h"

using namespace vt;

namespace {

// The launcher's side as it stands when it hands over: its classes in the one class space, the platform key
// "oskel", the stand-in extensions. Everything goes back when the test ends.
struct HostedPlatform {
    // The reset also covers both agent entries, so it has to come before the shell takes over the
    // space of LogicAgentEntry and before the platform classes are defined.
    HostedPlatform() {
        reset();
        ShellAgentEntry::setSpace(&LogicAgentEntry::space());
        definePlatformClasses();
        Constant::CLIENT_CURRENT_PLATFORM = "oskel";
    }
    // The platform key and the manager registration are process-wide and outside reset(), so they
    // are put back by hand: the key returns to "talvLocal", and the publisher's class name is
    // registered with null so that a later test does not get this manager.
    ~HostedPlatform() {
        reset();
        Constant::CLIENT_CURRENT_PLATFORM = "talvLocal";
        GameMain::registerPlatformManagerClass(OskelPlatformManager::CLASS_NAME, nullptr);
    }
    // Run at both ends, so a test does not depend on what an earlier one left in these singletons.
    static void reset() {
        WqPlatformController::resetForTests();
        WqExt::resetForTests();
        OskelExt::resetForTests();
        ShellRuntime::resetForTests();
        natives::Extensions::resetForTests();
        natives::NativeViewHost::install(nullptr);
        ShellAgentEntry::resetForTests();
        LogicAgentEntry::resetForTests();
    }
    // Gives the names of the SDK functions called so far, without their arguments. The list keeps
    // the order of the context's calls, so the tests read back() as the newest call.
    static std::vector<std::string> sdkCalls() {
        std::vector<std::string> out;
        for (const auto& [fn, args] : OskelExt::instance().context()->calls()) out.push_back(fn);
        return out;
    }
};

// The panel cache can still hold the dialog after it has closed, so being cached is not enough:
// without a parent it counts as closed and null comes back. Null also means that it was never
// made.
std::shared_ptr<PanelCommonConfirm> openDialog() {
    auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel(ConfirmModule::PANEL_ID));
    return d && d->parent() ? d : nullptr;
}

}  // namespace

// Four back keys are pressed in turn: the first opens the question, the second closes it, the
// third opens it for a cancel and the fourth for an OK. Only the last may request the quit.
TEST(HostedPlatform, TheBackKeyAsksTheGamesOwnQuestionAndOnlyItsOkQuits) {
    test::TempRoots roots;
    auto clock = runtime::Clock::installManual();
    test::LogCapture cap;
    HostedPlatform hosted;
    // Takes the place of the real start flow and merely counts, so the test can tell when start-up
    // has reached its hand-over without running what would follow.
    struct CountedStart : GpuMainStartLink {
        int handOvers = 0;
        void handOver() override { ++handOvers; }
    };
    auto start = std::make_shared<CountedStart>();
    test::ScopedInstall<GpuMainStartLink> startFlow(start);
    {
        // The program lives in this inner scope so that it is destroyed before the singletons and
        // the clock are reset at the end of the test.
        ProgramOptions o;
        o.headless = true;
        o.watchWindow = false;
        Program program(o);
        defineLogicClasses(LogicAgentEntry::space());  // as the loaded module does once it is made
        // The manual clock moves only here, by 33 ms, matching the 0.033 s given to step(). The
        // shell runtime is ticked after the step, because the SDK's answers come in through it.
        auto frame = [&] {
            clock->advance(33);
            program.step(0.033);
            ShellRuntime::tick();
        };
        // Start-up gets at most ten frames. The loop stops at the first hand-over, and the
        // assertion then fails for none as well as for more than one.
        for (int i = 0; i < 10 && start->handOvers == 0; ++i) frame();
        ASSERT_EQ(start->handOvers, 1);
        ASSERT_TRUE(std::dynamic_pointer_cast<OskelPlatformManager>(GameMain::instance().platformManager()))
            << "the publisher's manager, made by its class name";
        auto& ui = UIMain::instance();
        ui->setCurPanel(std::string("PanelHome"));
        auto& stage = program.engine().stage();
        // The key enters through the stage, as a real one would. The frame after it lets the
        // platform's answer arrive, so the checks that follow a back() see its result.
        auto back = [&] {
            gpu::KeyboardEvent key(gpu::KeyboardEvent::KEY_DOWN, gpu::KeyboardEvent::BACK);
            stage.dispatchEvent(key);
            frame();
        };
        back();
        EXPECT_EQ(HostedPlatform::sdkCalls().back(), "wq_function_exit_game") << "the platform is asked first";
        ASSERT_TRUE(openDialog()) << "the game's own question opens";
        EXPECT_EQ(openDialog()->parent(), ui->logoutLayer().get());
        EXPECT_EQ(openDialog()->text(), StringTableManager::instance().getValue("APP_EXIT_CONFIRM_TIPS"));
        // Thirty frames move the clock by 990 ms, so a quit that was merely delayed by a few
        // frames would show here.
        for (int i = 0; i < 30; ++i) frame();
        EXPECT_FALSE(program.engine().quitRequested()) << "nothing quits while the question stands";
        back();
        EXPECT_FALSE(openDialog()) << "a second back key closes it";
        back();
        ASSERT_TRUE(openDialog());
        openDialog()->onClickCancel();
        frame();
        EXPECT_FALSE(program.engine().quitRequested());
        // A dialog left standing would turn the next back key into a close instead of a new
        // question, so the cancel must leave no panel showing.
        EXPECT_FALSE(GpuMain::gpuInst()->root()->existPanelShowed());
        back();
        ASSERT_TRUE(openDialog()) << "after a cancel the next back key asks again";
        openDialog()->onClickOk();
        // Read with no frame in between: OK has to request the quit within the click itself.
        EXPECT_TRUE(program.engine().quitRequested()) << "OK quits";
    }
    GameMain::resetForTests();
    BaseModule::resetForTests();
    GlobalTimer::instance().resetForTests();
    runtime::Clock::install(nullptr);
}

// The account centre the settings screen offers: the stand-in SDK's own view, drawn by the game over its
// screens as the classic overlay's dialog, showing the account; its close control closes it and the SDK
// answers that the centre was left.
TEST(HostedPlatform, TheAccountCentreShowsTheAccountOverTheGameUntilItsCloseControl) {
    test::TempRoots roots;
    auto clock = runtime::Clock::installManual();
    test::LogCapture cap;
    HostedPlatform hosted;
    struct CountedStart : GpuMainStartLink {
        int handOvers = 0;
        void handOver() override { ++handOvers; }
    };
    // The same counting start as in the back key test, installed before the program is made.
    auto start = std::make_shared<CountedStart>();
    test::ScopedInstall<GpuMainStartLink> startFlow(start);
    {
        ProgramOptions o;
        o.headless = true;
        o.watchWindow = false;
        Program program(o);
        auto frame = [&] {
            clock->advance(33);
            program.step(0.033);
            ShellRuntime::tick();
        };
        defineLogicClasses(LogicAgentEntry::space());
        for (int i = 0; i < 10 && start->handOvers == 0; ++i) frame();
        ASSERT_EQ(start->handOvers, 1);
        auto pm = GameMain::instance().platformManager();
        ASSERT_TRUE(std::dynamic_pointer_cast<OskelPlatformManager>(pm));
        EXPECT_TRUE(pm->showSystemAccountButton()) << "the settings screen offers the account centre";
        // The login comes before the centre is opened, and the frame lets its answer arrive, so
        // the dialog is checked for a player who is logged in.
        pm->loginByAccount();
        frame();
        std::vector<std::string> left;
        // Keeps the payload of the "WqEnterUserCenter" events and ignores other codes. The
        // listener holds the vector by reference, so it must stay alive while events can still be
        // sent.
        OskelExt::instance().addStatusListener([&](const natives::StatusEvent& e) {
            if (e.code == "WqEnterUserCenter") left.push_back(e.level);
        });

        pm->showPlatformCenterView();
        auto& dialog = Panel2dConfirm::instance();
        ASSERT_TRUE(dialog.shown());
        auto& body = *dialog.dialog()->confirm();
        // The account is "local_" followed by the first 12 characters of the machine id: an id of
        // "0123456789abcdef" would show as "local_0123456789ab". A shorter id would be used whole.
        EXPECT_NE(body.txt()->text().find("账号：local_" + natives::machineId().substr(0, 12)), std::string::npos)
            << body.txt()->text();
        // Neither time nor ticks may close the centre or produce the leaving answer; both have to
        // wait for the close control.
        for (int i = 0; i < 5; ++i) frame();
        EXPECT_TRUE(dialog.shown()) << "the centre stays until it is closed";
        EXPECT_TRUE(left.empty());
        ASSERT_TRUE(body.confirmButton()->visible());
        // A click on the overlay's button is a press followed by a release, so both events are
        // sent, in that order.
        overlay::Event down(overlay::Event::MOUSE_DOWN), up(overlay::Event::MOUSE_UP);
        body.confirmButton()->dispatchEvent(down);
        body.confirmButton()->dispatchEvent(up);
        EXPECT_FALSE(dialog.shown());
        // The dialog is already gone, but the SDK's answer is counted only after a frame, since it
        // travels through the runtime's tick.
        frame();
        ASSERT_EQ(left.size(), 1u);
        // The answer is matched as text: other fields may stand around the code, but a space
        // inside this piece would make the check fail.
        EXPECT_NE(left[0].find("\"code\":22"), std::string::npos) << left[0];
    }
    Panel2dConfirm::resetForTests();
    GameMain::resetForTests();
    BaseModule::resetForTests();
    GlobalTimer::instance().resetForTests();
    runtime::Clock::install(nullptr);
}

namespace {

// Makes one cash product. The name is built from the amount, so 60 gives "60钻石".
std::shared_ptr<TopUpData> product(const std::string& id, double price, int32_t giveCash) {
    auto p = std::make_shared<TopUpData>();
    p->id = id;
    p->type = TopUpData::CASH_TYPE;
    p->name = std::to_string(giveCash) + "钻石";
    p->unit = "¥";
    p->price = price;
    p->giveCash = giveCash;
    p->firstSaleCount = 1;
    return p;
}

// Each key repeats the id of its product. "cash60" costs 6 and gives 60 cash; "free" would give 10
// if it were ever paid.
std::shared_ptr<TopUpContainer> topUpTable() {
    auto t = std::make_shared<TopUpContainer>();
    // "free" has no price: a store refuses to take it.
    t->mapDesignData = DesignDataMap{{"cash60", product("cash60", 6, 60)}, {"free", product("free", 0, 10)}};
    t->chatList = {"a"};
    return t;
}

// VIP 1 at 60 cumulative cash, VIP 2 at 300.
std::shared_ptr<VipContainer> vipTable() {
    auto t = std::make_shared<VipContainer>();
    auto data = std::make_shared<VipData>();
    data->id = "1";
    data->maxLevel = 2;
    // The privilege map is optional and has to be created before the loop below writes into it.
    data->vipPrivilegeData.emplace();
    // Indexed by level, so it needs maxLevel + 1 entries. A first purchase of 60 meets need[1]
    // exactly and stays under need[2], which makes the player VIP 1.
    const int32_t need[] = {0, 60, 300};
    for (int32_t lv = 0; lv <= 2; ++lv) {
        auto d = std::make_shared<VipPrivilegeData>();
        d->level = lv;
        d->name = "VIP" + std::to_string(lv);
        d->totalCash = need[lv];
        (*data->vipPrivilegeData)[lv] = d;
    }
    t->mapDesignData = DesignDataMap{{"1", data}};
    return t;
}

// Runs a purchase from the tap to the server's record, with the publisher's manager as the
// platform and a zone server that uses the two tables above.
class HostedTopUpTest : public test::TopUpZoneFixture {
protected:
    void SetUp() override {
        // The linked-zone setup is called by name, so that the hosted platform and the logic
        // classes are in place before startTopUpZone runs.
        LinkedZoneFixture::SetUp();
        hosted = std::make_unique<HostedPlatform>();
        defineLogicClasses(LogicAgentEntry::space());
        startTopUpZone("hosted-topup", topUpTable(), vipTable());
        // The cast gives null for any other manager, and the assertion then ends the setup before
        // init() is called through it.
        platform = std::dynamic_pointer_cast<OskelPlatformManager>(GameMain::instance().platformManager());
        ASSERT_TRUE(platform);
        platform->init();  // the start-up flow starts the platform once the resources are in
        TopUpModule::instance()->initialize();
        // A fatal assertion inside a helper returns only from that helper; this wrapper makes a
        // failed login end the setup too.
        ASSERT_NO_FATAL_FAILURE(logInPayer());
    }
    void TearDown() override {
        // The test's hold on the manager goes first, then the zone and the program. The hosted
        // platform goes last, because its destructor resets the singletons that the rest may still
        // use while shutting down.
        platform.reset();
        TopUpZoneFixture::TearDown();
        hosted.reset();
    }
    // The launcher's share of the event loop: the SDK's answers arrive here.
    void beside() override { ShellRuntime::tick(); }
    // The clock is moved by the guard time first, so the tap cannot be taken for a repeat of an
    // earlier one.
    void tap(const std::string& id) {
        clock->advance(TopUpModule::TAP_GUARD_MS);
        TopUpModule::instance()->onClickInpourItem(row(id));
    }

    // Held by pointer so that SetUp and TearDown can choose exactly when the launcher's side comes
    // and goes.
    std::unique_ptr<HostedPlatform> hosted;
    std::shared_ptr<OskelPlatformManager> platform;
};

}  // namespace

TEST_F(HostedTopUpTest, ATappedProductIsPaidInTheSandboxAndCreditedWithItsVipLevel) {
    tap("cash60");
    // The kept credit is the last step to arrive, after the SDK's payment and the server's order,
    // so waiting for it covers the whole road. A timeout prints the server's lines.
    ASSERT_TRUE(pump([] { return TopUpModule::instance()->keptCredit() != nullptr; })) << serverLines();
    const auto calls = HostedPlatform::sdkCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "wq_function_pay"), calls.end()) << "the SDK took the bill";
    ASSERT_TRUE(openDialog());
    EXPECT_EQ(openDialog()->text(), StringTableManager::replaceString2(text("TOPUP_SUCCESS"), "{cash}", "60"));
    // The payer starts with 50 cash, and 50 + 60 = 110.
    EXPECT_EQ(stored->cash, 110) << "the server credited the order";
    ASSERT_TRUE(stored->topUpInfo);
    EXPECT_EQ(stored->topUpInfo->totalTopUpCash, 60);
    EXPECT_EQ(stored->topUpInfo->vipLevel, 1);
    EXPECT_EQ(server->store().find("payer")->user->topUpInfo->vipLevel, 1) << "and stored it";
    // The server's record was checked with the dialog still open; the client's own player is
    // checked after the OK.
    openDialog()->onClickOk();
    EXPECT_EQ(user->cash(), 110);
    ASSERT_TRUE(user->topUpData);
    EXPECT_EQ(user->topUpData->vipLevel, 1);
    EXPECT_TRUE(user->topUpData->firstTopUpRecords.count("cash60"));
}

TEST_F(HostedTopUpTest, ABillTheStoreRefusesSaysWhyAndCreditsNothing) {
    tap("free");
    // No credit will come for this bill, so the wait is for the dialog.
    ASSERT_TRUE(pump([] { return openDialog() != nullptr; })) << serverLines();
    EXPECT_NE(openDialog()->text().find("11"), std::string::npos) << openDialog()->text();
    // The bare code would be 2 characters long, so more than 3 shows that some text comes with it.
    EXPECT_GT(openDialog()->text().size(), 3u) << "the store's reason beside its code";
    // The condition never holds, so the pump runs to its limit of 20. That gives a late credit the
    // chance to arrive before the checks that there is none.
    pump([] { return false; }, 20);
    EXPECT_EQ(stored->cash, 50);
    EXPECT_EQ(serverLines().find("credited"), std::string::npos);
    EXPECT_FALSE(TopUpModule::instance()->keptCredit());
}
