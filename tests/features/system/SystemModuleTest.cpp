// The settings controller: its own check of the binding form, the bind results' texts, the road from the
// binding button to the platform layer and back to the settings, with a recording platform manager.
#include <gtest/gtest.h>

#include "app/base/Constant.h"
#include "app/main/GameMain.h"
#include "app/main/TalvLocalPlatformManager.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "features/system/ISystemPanel.h"
#include "features/system/SystemEvents.h"
#include "features/system/SystemFeatureLink.h"
#include "features/system/SystemModule.h"
#include "features/system/ui/SystemEventNames.h"
#include "features/system/ui/bind/PanelBindAccount.h"
#include "frame/ConfirmModule.h"
#include "model/tables/ProjectSettingContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "support/LogCapture.h"
#include "support/ModuleFixture.h"
#include "support/ScopedInstall.h"

using namespace vt;
using namespace vt::test;

namespace {

// Three rules must hold together: the confirmation equals the password, the password has 6 to 18
// units, and the address is shorter than 200 units and contains a name, an at sign and a run
// introduced by a dot.
TEST(SystemBindCheckTest, TheControllerCountsUnitsAndLooksForOneDottedAddress) {
    struct Case {
        std::string email, password, confirm;
        bool passes;
    };
    // Six units, the shortest password that passes, so in the address cases only the address can
    // decide the result.
    const std::string pw = "abcdef";
    const Case cases[] = {
        {"a@b.cn", pw, pw, true},
        {"a@b.cn", pw, "abcdeg", false},                   // the confirmation differs
        {"a@b.cn", "中文字", "中文字", false},               // 6 bytes for the form, 3 units here
        {"a@b.cn", "中文字中文字", "中文字中文字", true},
        {"a@b.cn", "abcde", "abcde", false},
        {"a@b.cn", std::string(18, 'x'), std::string(18, 'x'), true},
        {"a@b.cn", std::string(19, 'x'), std::string(19, 'x'), false},
        {"a@b", pw, pw, false},                            // one run after the at sign
        {"a@b-c", pw, pw, false},                          // no run introduced by a dot
        {"a@b-c.d", pw, pw, true},
        {" x a@b.cn!!", pw, pw, true},                     // what stands around the stretch is not examined
        {"@b.cn", pw, pw, false},                          // no word character before the at sign
        {"", pw, pw, false},
        {std::string(194, 'a') + "@b.cn", pw, pw, true},   // 199 units
        {std::string(195, 'a') + "@b.cn", pw, pw, false},  // 200 units
    };
    // The address and password are printed on failure, because the loop gives all the cases the
    // same source line.
    for (const auto& c : cases)
        EXPECT_EQ(SystemModule::checkBindInfo(c.email, c.password, c.confirm), c.passes) << c.email << " / " << c.password;
}

// Two reasons share the text for an existing account, and an unlisted code such as 12345 falls
// back to the same default text as the reason for other errors.
TEST(SystemBindCheckTest, EachFailureReasonHasItsText) {
    const auto& t = StringTableManager::instance();
    const std::pair<int32_t, std::string> cases[] = {
        {IPlatformManager::BIND_REASON_WRONG_PASSWD, t.BIND_ACCOUNT_FAIL_WRONG_PASSWD},
        {IPlatformManager::BIND_REASON_WRONG_ACCOUNT, t.BIND_ACCOUNT_FAIL_WRONG_ACCOUNT},
        {IPlatformManager::BIND_REASON_VERIFY_FAIL, t.BIND_ACCOUNT_FAIL_VERIFY},
        {IPlatformManager::BIND_REASON_ACCOUNT_EXIST, t.BIND_ACCOUNT_FAIL_ACCOUNT_EXIST},
        {IPlatformManager::BIND_REASON_ACCOUNT_BIND_ALREADY, t.BIND_ACCOUNT_FAIL_ACCOUNT_EXIST},
        {IPlatformManager::BIND_REASON_OTHER_ERROR, t.BIND_ACCOUNT_FAIL_DEFAULT},
        {12345, t.BIND_ACCOUNT_FAIL_DEFAULT},
    };
    for (const auto& [reason, text] : cases) EXPECT_EQ(SystemModule::bindFailText(reason), text) << reason;
    // The loop compares the function with the string table only; this line also pins one entry to
    // its literal wording.
    EXPECT_EQ(t.BIND_ACCOUNT_FAIL_ACCOUNT_EXIST, "您输入的帐户已绑定！");
}

// A platform layer that records the binding calls and answers when the test says so.
struct RecordingPlatform : TalvLocalPlatformManager {
    // No value and an empty list are different answers here, and the controller has to treat both
    // as no external platform.
    std::optional<std::vector<int32_t>> thirdParty;
    std::vector<std::pair<std::string, std::string>> binds;
    std::vector<int32_t> thirdBinds;
    int logouts = 0;
    std::optional<std::vector<int32_t>> supportLoginThridPlatform() const override { return thirdParty; }
    // Only notes the call. Nothing is answered until the test calls answer(), so the state between
    // request and result can be examined.
    void bindAccount(const std::string& a, const std::string& p) override { binds.emplace_back(a, p); }
    void bindThridPlatform(int32_t platform) override { thirdBinds.push_back(platform); }
    void logout() override { ++logouts; }
    // Plays the platform's part: the reason travels as a field of the event's object, on success
    // too, where it stays 0. The listeners have run by the time this returns, so tests check the
    // outcome on the next line.
    void answer(bool ok, int32_t reason = 0) {
        auto e = amf::makeObject();
        e->set("reason", amf::Value(reason));
        dispatch(ok ? EVENT_BIND_ACCOUNT_SUCCESS : EVENT_BIND_ACCOUNT_FAIL, amf::Value(e));
    }
};

// Stands in for the settings screen and keeps the last value of each call. The form and the
// information view share one flag, since showing one means leaving the other.
struct FakeSettings : GpuDisplayBase, ISystemPanel {
    void musicOnOrOff(bool on) override { music = on; }
    void soundOnOrOff(bool on) override { sound = on; }
    void storylineOnOrOff(bool on) override { story = on; }
    void accountBtnIsVisible(bool v) override { account = v; }
    void giftKeyBtnIsVisible(bool v) override { giftKey = v; }
    void bindAccountIsVisible(bool v) override { bind = v; }
    void showBindAccount() override { form = true; }
    void showSystemInfo() override { form = false; }
    // Everything starts false, so an expected true proves that the controller made the call.
    bool music = false, sound = false, story = false, account = false, giftKey = false, bind = false, form = false;
};

// Holds the binding state the controller reads through the link and sets after a successful bind;
// tests also set it directly to play a bound account.
struct BoundFlag : SystemFeatureLink {
    bool bound = false;
    bool isBind() override { return bound; }
    void setBind(bool b) override { bound = b; }
};

// Joins the real controller to a recording platform and a fake settings screen. Tests raise the
// screen's events and the platform's answers by hand, then look at what reached the other side.
class SystemModuleTest : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        // The settings table is static, so a gift-code switch set by one test would otherwise
        // still hold in the next.
        ProjectSettingContainer::resetForTests();
        // The factory keeps the object it makes in the fixture, which is how tests reach the same
        // platform object the game uses. It must be registered before the refresh below, which
        // creates the manager.
        GameMain::registerPlatformManagerClass(TalvLocalPlatformManager::CLASS_NAME, [this] {
            platform = std::make_shared<RecordingPlatform>();
            return platform;
        });
        Constant::CLIENT_CURRENT_PLATFORM = "talvLocal";
        GameMain::instance().refreshPlatformManager();
        // Shows that the refresh really ran the factory; the tests use this pointer without
        // checking it again.
        ASSERT_TRUE(platform);
        auto ui = UIMain::instance();
        // The assignment both stores the panel and returns it. Until a test calls showPanel(),
        // settings can still be null.
        ui->registerPanelClass(SystemModule::PANEL_SYSTEM, [this] { return settings = std::make_shared<FakeSettings>(); });
        ui->registerPanelClass(SystemModule::PANEL_BIND_ACCOUNT, [] { return std::make_shared<PanelBindAccount>(); });
        ConfirmModule::instance()->initialize();
        // Comes after the platform manager exists, because the controller starts listening for
        // bind results during initialize().
        SystemModule::instance()->initialize();
    }
    void TearDown() override {
        ProjectSettingContainer::resetForTests();
        GameMain::resetForTests();
        ModuleFixture::TearDown();
    }
    std::string dialogText() {
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        return d && d->parent() ? d->text() : "<none>";
    }
    // Hands the event straight to the controller, so no real view is needed to raise it.
    void raise(const MessagePtr& e) { SystemModule::instance()->callback(e); }
    // Sends the three texts as they are, without the form's own checks, so the controller's check
    // alone decides.
    void bindForm(const std::string& email, const std::string& pw, const std::string& confirm) {
        auto e = std::make_shared<BindAccountEvent>(SystemEventNames::BIND_ACCOUNT_BTN);
        e->email = email;
        e->password = pw;
        e->confirmPassword = confirm;
        raise(e);
    }

    std::shared_ptr<RecordingPlatform> platform;
    std::shared_ptr<FakeSettings> settings;
    std::shared_ptr<BoundFlag> flag = std::make_shared<BoundFlag>();
    // Members are built in the order they are declared, so the flag must stand above this line.
    // The link is then in place before SetUp() runs and is withdrawn before the flag is released.
    ScopedInstall<SystemFeatureLink> installed{flag};
};

}  // namespace

TEST_F(SystemModuleTest, OpeningSetsTheSwitchesAndWhichButtonsShow) {
    auto u = std::make_shared<User>();
    u->option->setStoryPlay(true);
    // The user has to be set before the panel opens, since opening reads the switches from the
    // user's options.
    UserManager::instance().user = u;
    SystemModule::instance()->showPanel();
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->story);
    EXPECT_TRUE(settings->giftKey) << "no table file: the gift-code switch is off";
    EXPECT_TRUE(settings->bind) << "a guest sees the binding group";
    EXPECT_FALSE(settings->account) << "the local platform has no account centre";

    // The table's field is a negative: true hides the gift-code button. Showing the panel a second
    // time must read both this and the bound flag again.
    ProjectSettingContainer::instance()->giftKeyDisable = true;
    flag->bound = true;
    SystemModule::instance()->showPanel();
    EXPECT_FALSE(settings->giftKey);
    EXPECT_FALSE(settings->bind);
}

TEST_F(SystemModuleTest, ASwitchTouchShowsTheAskedStateAtOnce) {
    UserManager::instance().user = std::make_shared<User>();
    SystemModule::instance()->showPanel();
    // One event has two effects: the screen's switch changes at once, and the user's option
    // changes with it.
    raise(std::make_shared<SystemSwitchEvent>(SystemEventNames::MUSIC_SWITCH, true));
    EXPECT_TRUE(settings->music);
    EXPECT_TRUE(UserManager::instance().user->option->musicEnabled());
    raise(std::make_shared<SystemSwitchEvent>(SystemEventNames::STORYLINE_SWITCH, false));
    EXPECT_FALSE(settings->story);
}

TEST_F(SystemModuleTest, TheBindingButtonLeadsToTheFormOrTheChooser) {
    UserManager::instance().user = std::make_shared<User>();
    SystemModule::instance()->showPanel();
    // Runs once with no list at all and once with an empty one.
    for (auto list : {std::optional<std::vector<int32_t>>{}, std::optional<std::vector<int32_t>>{std::vector<int32_t>{}}}) {
        platform->thirdParty = list;
        // Cleared on each pass, so the form opened by the first pass cannot answer for the second.
        settings->form = false;
        raise(std::make_shared<DisplayEvent>(SystemEventNames::BIND_ACCOUNT));
        EXPECT_TRUE(settings->form) << "no external platform: straight to the form";
    }
    // Any listed id opens the chooser, whose external choice always binds platform 2.
    platform->thirdParty = std::vector<int32_t>{5};
    settings->form = false;
    raise(std::make_shared<DisplayEvent>(SystemEventNames::BIND_ACCOUNT));
    EXPECT_FALSE(settings->form);
    auto chooser = std::dynamic_pointer_cast<PanelBindAccount>(UIMain::instance()->cachedPanel(SystemModule::PANEL_BIND_ACCOUNT));
    ASSERT_TRUE(chooser);
    // The chooser's buttons are pressed on the real panel, so this covers the whole way from its
    // event through the controller to the platform.
    chooser->chooser()->pressFacebook();
    EXPECT_EQ(platform->thirdBinds, std::vector<int32_t>{2});
    // The other choice ends at the same form that opens directly when no external platform is
    // listed.
    chooser->chooser()->pressNewAccount();
    EXPECT_TRUE(settings->form);
}

TEST_F(SystemModuleTest, ABindingRunsFromTheFormToThePlatformAndBack) {
    UserManager::instance().user = std::make_shared<User>();
    SystemModule::instance()->showPanel();
    raise(std::make_shared<DisplayEvent>(SystemEventNames::BIND_ACCOUNT));
    ASSERT_TRUE(settings->form);
    const auto& t = StringTableManager::instance();

    bindForm("a@b.cn", "中文字", "中文字");
    EXPECT_TRUE(platform->binds.empty()) << "three units are too short for the controller";
    // A refusal by the controller uses the wrong-account text even when, as here, the password is
    // what failed.
    EXPECT_EQ(dialogText(), t.BIND_ACCOUNT_FAIL_WRONG_ACCOUNT);
    EXPECT_TRUE(settings->form) << "the form stays";

    bindForm("a@b.cn", "secret1", "secret1");
    ASSERT_EQ(platform->binds.size(), 1u);
    EXPECT_EQ(platform->binds[0], (std::pair<std::string, std::string>("a@b.cn", "secret1")));

    // The platform reports an account that is already bound, and the dialog shows the text for an
    // existing account, as in the table of reasons above.
    platform->answer(false, IPlatformManager::BIND_REASON_ACCOUNT_BIND_ALREADY);
    EXPECT_EQ(dialogText(), t.BIND_ACCOUNT_FAIL_ACCOUNT_EXIST);
    EXPECT_TRUE(settings->form) << "a failure leaves the form for another try";
    EXPECT_FALSE(flag->bound);

    // The test answers again without a new request; the controller acts on the result event
    // itself.
    platform->answer(true);
    EXPECT_TRUE(flag->bound);
    EXPECT_EQ(dialogText(), t.BIND_ACCOUNT_SUCCESS);
    EXPECT_FALSE(settings->form) << "back to the information view";
    EXPECT_FALSE(settings->bind) << "without the binding group";

    // Once bound, a form sent again does not reach the platform.
    bindForm("a@b.cn", "secret1", "secret1");
    EXPECT_EQ(platform->binds.size(), 1u);
}

TEST_F(SystemModuleTest, CancelKeepsTheBindingGroupAndReLoginAsksThePlatform) {
    UserManager::instance().user = std::make_shared<User>();
    SystemModule::instance()->showPanel();
    // Opens the form first, so the false expected after the cancel is a real change.
    raise(std::make_shared<DisplayEvent>(SystemEventNames::BIND_ACCOUNT));
    raise(std::make_shared<DisplayEvent>(SystemEventNames::BIND_ACCOUNT_CANCEL_BTN));
    EXPECT_FALSE(settings->form);
    // Cancelling returns to the information view without touching the binding state, so a guest
    // can start again.
    EXPECT_TRUE(settings->bind);
    raise(std::make_shared<DisplayEvent>(SystemEventNames::RESIGN_BTN));
    EXPECT_EQ(platform->logouts, 1);
}

TEST_F(SystemModuleTest, ADiscardedInstanceNoLongerHearsBindResults) {
    UserManager::instance().user = std::make_shared<User>();
    // The modules are first cleared and then released, so the old controller is gone before the
    // platform answers.
    BaseModule::clearAllModule();
    BaseModule::releaseRetired();
    platform->answer(true);
    EXPECT_FALSE(flag->bound) << "the old instance is gone and no new one listens yet";
    // The same platform object answers before and after this line; the new controller's
    // initialize() is the only difference.
    SystemModule::instance()->initialize();
    platform->answer(true);
    EXPECT_TRUE(flag->bound);
}

TEST_F(SystemModuleTest, WithoutAPlatformLayerNoBindResultIsHeardAndALineSaysWhy) {
    UserManager::instance().user = std::make_shared<User>();
    GameMain::resetForTests();
    // The key is a static value, so it is kept here and put back at the end of the test.
    const std::string platformKey = Constant::CLIENT_CURRENT_PLATFORM;
    Constant::CLIENT_CURRENT_PLATFORM = "no-such-platform";  // no class for it: no platform layer
    ASSERT_EQ(GameMain::instance().platformManager(), nullptr);
    BaseModule::clearAllModule();
    BaseModule::releaseRetired();
    // The capture has to start before initialize(), which writes the line looked for.
    LogCapture log;
    SystemModule::instance()->initialize();
    EXPECT_TRUE(log.has("PlatformBindAccountEvent Class not found!"));
    // Address and password both pass the controller's check, so a missing dialog means the form
    // was accepted and not refused.
    bindForm("a_b@x.com", "secret1", "secret1");  // reaches no platform, and nothing breaks
    EXPECT_EQ(dialogText(), "<none>");
    Constant::CLIENT_CURRENT_PLATFORM = platformKey;
}
