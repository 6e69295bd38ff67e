/*
 * Exercises the user and system modules over a test link: a case calls a module entry point, reads
 * the request frames that reach the peer, sends a reply and checks the player record, the dialog
 * text and the recording screens. The fixture puts counters in place of the home and reports
 * links, registers both panels, loads a font of five characters and connects before the case body
 * runs. Much of the state sits in singletons, so set-up clears the word table and the energy tick,
 * and tear-down clears them again. A reply takes effect after the link has queued it and some
 * frames have passed, which the fixture's reply helper takes care of.
 */
#include <gtest/gtest.h>

#include "app/main/BaseModule.h"
#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "core/base/Properties.h"
#include "core/net/NetMessageHelper.h"
#include "core/net/TCPLink.h"
#include "display/DisplayFixture.h"
#include "features/system/SystemModule.h"
#include "features/user/CreateUserEvent.h"
#include "features/user/IPanelCreateUser.h"
#include "features/user/IPanelUserInfo.h"
#include "features/user/UserChangeAvatarEvent.h"
#include "features/user/UserModule.h"
#include "features/user/UserSystemLink.h"
#include "frame/ConfirmModule.h"
#include "model/tables/SensitiveWordContainer.h"
#include "model/tables/SensitiveWordManager.h"
#include "model/tables/UserContainer.h"
#include "model/user/EnergyRegeneration.h"
#include "model/user/ModelLinks.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/wire/UserMessages.h"
#include "platform/amf/Codec.h"
#include "support/FakeAppFrame.h"
#include "support/LinkHarness.h"
#include "support/ModuleFixture.h"
#include "support/ScopedInstall.h"
#include "support/TestMessages.h"
#include "support/ZonePeer.h"

using namespace vt;
using namespace vt::test;

namespace {

// Records what the module asks of the creation screen. Names and opening calls are kept apart, so
// a test can show that the name is set before the opening starts.
struct CreateScreen : GpuDisplayBase, IPanelCreateUser {
    void setNickName(const std::string& n) override { names.push_back(n); }
    void showAni() override { ++anis; }
    std::vector<std::string> names;
    int anis = 0;
};

// Appends what it is given instead of overwriting it, so the vector sizes tell how often the
// module filled the screen.
struct InfoScreen : GpuDisplayBase, IPanelUserInfo {
    void setUserDetailInfo(const std::shared_ptr<UserInfoUiData>& i) override { infos.push_back(i); }
    void setChangeNickCost(int32_t c) override { costs.push_back(c); }
    void showUserAvatarList(const std::vector<std::shared_ptr<UserAvatarUiData>>& l) override { lists.push_back(l); }
    std::vector<std::shared_ptr<UserInfoUiData>> infos;
    std::vector<int32_t> costs;
    std::vector<std::vector<std::shared_ptr<UserAvatarUiData>>> lists;
};

// Keeps the item and the price of a coin report and drops the unnamed integer between them, so a
// check on coins says nothing about that argument.
struct CoinReports : ReportsLink {
    std::vector<std::pair<std::string, double>> coins;
    std::vector<int32_t> levels;
    int flushes = 0;
    void useCoin(const std::string& item, int32_t, double price) override { coins.emplace_back(item, price); }
    void setPlayerLevel(int32_t l) override { levels.push_back(l); }
    void flush() override { ++flushes; }
};

class UserModuleTest : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        SensitiveWordContainer::resetForTests();
        EnergyRegeneration::instance().resetForTests();
        // Holds a reference to the fixture's counter rather than a count of its own, so it must
        // not stay installed after the fixture is gone.
        struct CountedHome : UserFeatureLink {
            explicit CountedHome(int& n) : homes(n) {}
            void showHome() override { ++homes; }
            int& homes;
        };
        UserFeatureLink::install(std::make_shared<CountedHome>(homes));
        reports = std::make_shared<CoinReports>();
        ReportsLink::install(reports);

        auto ui = UIMain::instance();
        // The assignment's value is what the factory returns, so the fixture and the UI share one
        // screen object. The create and info pointers stay null until the module first has the
        // panel built, which is why tests assert on them before use.
        ui->registerPanelClass(UserModule::PANEL_CREATE_USER, [this] { return create = std::make_shared<CreateScreen>(); });
        ui->registerPanelClass(UserModule::PANEL_USER_INFO, [this] { return info = std::make_shared<InfoScreen>(); });
        ConfirmModule::instance()->initialize();
        UserModule::instance()->initialize();
        SystemModule::instance()->initialize();

        // The game font draws A, B, C, 中 and 国.
        putAtlas("ui_assets/font", "font.png", {{"65", 10, 20}, {"66", 10, 20}, {"67", 10, 20}, {"20013", 20, 20}, {"22269", 20, 20}});
        bool loaded = false;
        // The load reports through a callback that may come some frames later. The loop allows it
        // five frames, and a load that has not finished by then ends set-up before the connection
        // is made.
        UITextFieldTextureManager::instance().loadTextures(Fn<void()>([&] { loaded = true; }));
        for (int i = 0; i < 5 && !loaded; ++i) step();
        ASSERT_TRUE(loaded);
        connect();
    }
    // Takes out the user link before the base fixture goes, since the installed home counter
    // writes into this object.
    void TearDown() override {
        EnergyRegeneration::instance().resetForTests();
        UserFeatureLink::install(nullptr);
        SensitiveWordContainer::resetForTests();
        ModuleFixture::TearDown();
    }

    // Builds a new table from these words and installs it as the current instance, so the word
    // filter has a table without any design data being read.
    static void forbid(std::vector<std::string> words) {
        auto table = std::make_shared<SensitiveWordContainer>();
        table->words = std::move(words);
        table->setInstance(table);
    }
    // Frames until the peer has n frames (none is expected when n is the count already there).
    void sentUntil(size_t n) {
        ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return peer.frames.size() >= n; }));
    }
    // Settles the link and answers what the peer has seen since `from`.
    std::vector<ZonePeer::ClientFrame> sentSince(size_t from) {
        // The condition is never true, so the pump uses up its limit of 20 instead of stopping at
        // the first frame. That is what lets a test show that nothing was sent, or that exactly
        // one frame was. The result is not asserted, because running out is the expected end.
        LinkHarness::pump(*link, peer, [] { return false; }, 20);
        // The index must be a frame count taken before the action under test; frames from earlier
        // steps are then left out of the copy.
        return {peer.frames.begin() + static_cast<std::ptrdiff_t>(from), peer.frames.end()};
    }
    // A request as the server reads it.
    template <class T>
    static std::shared_ptr<T> as(const ZonePeer::ClientFrame& f) {
        // A body that does not decode records a failure and yields a default message, so callers
        // can read its fields without a null check and the test goes on.
        auto m = amf::decodeAs<T>(f.body);
        EXPECT_TRUE(m) << f.msgNum;
        return m ? m : std::make_shared<T>();
    }
    // The reply goes out as the server would write it and reaches the module through the link's dispatcher.
    void reply(const std::vector<uint8_t>& body) {
        // The queue length is taken before sending, so a message already waiting there is not
        // mistaken for this reply.
        size_t before = link->dispatcher().queued();
        peer.sendBody(body);
        ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return link->dispatcher().queued() == before + 1; }));
        // Being queued is not being handled: these three frames give the dispatcher time to hand
        // the message to the module before the caller checks anything.
        step(3);
    }
    // Lets a test send a loosely built object, with fields left out or odd values, which the typed
    // message classes would not express as easily.
    void reply(const amf::Value& v) { reply(ZonePeer::encode(v)); }
    std::shared_ptr<PanelCommonConfirm> dialog() {
        // The panel stays in the cache after it is hidden, so it counts as shown only while it has
        // a parent.
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        return d && d->parent() ? d : nullptr;
    }
    // The marker makes "no dialog" a text like the others, so case tables can hold either outcome
    // in one string column.
    std::string dialogText() { return dialog() ? dialog()->text() : "<none>"; }
    // Installs a bare player record directly, without a login or create exchange. Tests of
    // creation leave this out, because they check whether a player appears.
    std::shared_ptr<User> player(const std::string& id = "p1") {
        auto u = std::make_shared<User>();
        u->id = id;
        u->name = std::string("Old");
        UserManager::instance().user = u;
        return u;
    }
    // Hands the module the confirm event with the name in it, so the name checks and the send run
    // within this one call.
    void confirmCreate(const std::string& name) {
        UserModule::instance()->callback(std::make_shared<CreateUserEvent>(UserModule::EVENT_CONFIRM_CREATE, name));
    }

    std::shared_ptr<CoinReports> reports;
    std::shared_ptr<CreateScreen> create;
    std::shared_ptr<InfoScreen> info;
    int homes = 0;
};

// The two refusals differ in cause: this text is for an empty name or a forbidden word, the next
// one for a character the font cannot draw.
const std::string& invalidText() { return StringTableManager::instance().CHANGE_NAME_ERROR_NOT_VALID; }
const std::string& glyphText() { return StringTableManager::instance().CHANGE_NAME_ERROR_NOT_VALID_STR; }

}  // namespace

TEST_F(UserModuleTest, CreateNameChecksRunGlyphsFirstThenEmptinessAndForbiddenWords) {
    // Both forbidden words consist of characters the test font draws. "ABC" therefore passes the
    // glyph test and is refused for the BC in it, whereas a word with an undrawable letter would
    // be stopped one check earlier and prove nothing about the filter.
    forbid({"BC", "中国"});
    struct Case {
        std::string name;
        std::string dialog;  // "<none>" when the request goes out
    };
    const std::vector<Case> cases = {
        {"", invalidText()},              // empty: the word text, not the glyph text
        {"AB", "<none>"},
        {"CB", "<none>"},                 // a forbidden word reversed is no forbidden word
        {"ABC", invalidText()},
        {"A中国", invalidText()},
        {"Ab", glyphText()},              // lower case b is not in the font
        {"xBC", glyphText()},             // glyph test first, even with a forbidden word
        {"A\xF0\x9F\x98\x80", glyphText()},  // a character of two 16-bit units the font lacks
        {"B C", glyphText()},             // the blank is not in the font either
        // Past the name field's length the confirm refuses nothing more: the field limits typing, the server
        // the name.
        {"AAAAAAAAAAAAA", "<none>"},
        {"中中中中中中中", "<none>"},
    };
    for (const auto& c : cases) {
        // Without this the dialog of the case before would still be up and be read as this case's
        // result.
        ConfirmModule::instance()->hidePanel();
        size_t before = peer.frames.size();
        confirmCreate(c.name);
        auto sent = sentSince(before);
        EXPECT_EQ(dialogText(), c.dialog) << c.name;
        if (c.dialog == "<none>") {
            ASSERT_EQ(sent.size(), 1u) << c.name;
            EXPECT_EQ(sent[0].msgNum, CUserCreateRequest::MSG_NUM);
            EXPECT_EQ(as<CUserCreateRequest>(sent[0])->name, c.name);
            EXPECT_EQ(NetMessageHelper::waitingCount(SUserCreateResponse::MSG_NUM), 1u) << "the create request waits";
            // No reply is sent here, so the wait is dropped by hand; otherwise it would still be
            // registered when a later case expects exactly one.
            NetMessageHelper::removeAllCallback();
        } else {
            EXPECT_TRUE(sent.empty()) << c.name;
        }
    }
}

TEST_F(UserModuleTest, ARandomNameIsShownAsDrawnAndTheConfirmSendsItWholeHoweverLong) {
    // The name field shows the table's draw as it is; the confirm tests its glyphs and words only.
    auto table = std::make_shared<UserContainer>();
    // With a single entry the draw can have one result, which makes the random name predictable.
    // It is fifteen letters long but uses just A, so neither the font nor the word test stands in
    // its way.
    table->firstNameStr = std::vector<std::string>{"AAAAAAAAAAAAAAA"};
    table->setInstance(table);
    const std::string drawn = UserManager::instance().readRandomName();
    EXPECT_EQ(drawn, "AAAAAAAAAAAAAAA");
    size_t before = peer.frames.size();
    confirmCreate(drawn);
    auto sent = sentSince(before);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(as<CUserCreateRequest>(sent[0])->name, drawn);
    EXPECT_EQ(dialogText(), "<none>");
    NetMessageHelper::removeAllCallback();
    // The name table is a shared instance that the fixture does not reset, so the test removes it
    // itself.
    DesignInstance<UserContainer>::resetForTests();
}

TEST_F(UserModuleTest, WordFilterIsCaseSensitiveTakesTheFirstListedWordAndPassesWithoutItsTable) {
    // The check returns the word it found, or nothing when the text passes. The first call has to
    // come before forbid, while the table cleared in set-up is still absent.
    auto& filter = SensitiveWordManager::instance();
    EXPECT_FALSE(filter.checkSensitiveWord("anything")) << "no table read yet";
    forbid({"bad", "Evil", "中国"});
    // Evil stands earlier in the text, but bad stands earlier in the list, and it is the list
    // order that decides which word is returned.
    EXPECT_EQ(filter.checkSensitiveWord("so Evil and bad"), std::optional<std::string>("bad"));
    EXPECT_FALSE(filter.checkSensitiveWord("BAD evil"));
    // A blank inside a word is not skipped, so "b ad" does not match bad.
    EXPECT_FALSE(filter.checkSensitiveWord("b ad"));
    EXPECT_EQ(filter.checkSensitiveWord("我爱中国"), std::optional<std::string>("中国"));
    forbid({""});
    EXPECT_EQ(filter.checkSensitiveWord("AB"), std::optional<std::string>("")) << "an empty word refuses every name";
}

TEST_F(UserModuleTest, CreateReplyInstallsThePlayerOpensHomeAndKeepsOneEnergyTick) {
    // Opens the creation screen first, as a player without an account would see it, so the reply
    // arrives in the state it is meant for.
    UserModule::instance()->createNewUser();
    ASSERT_TRUE(create);
    EnergyRegeneration::instance().start();  // a tick of an earlier login still runs
    SUserCreateResponse r;
    r.state = SUserCreateResponse::STATE_SUCCESS;
    r.user = std::make_shared<DUserInfo>();
    r.user->id = "new-1";
    r.user->name = "AB";
    r.user->level = 3;
    r.regenEnergyTime = 40;
    // Encodes the typed message to the bytes a server would send, so the decoding of the nested
    // player record is tested along with the handler.
    reply(amf::encodeAs(std::make_shared<SUserCreateResponse>(r)));
    auto user = UserManager::instance().user;
    ASSERT_TRUE(user);
    EXPECT_EQ(user->id, "new-1");
    EXPECT_EQ(Properties::instance().accountId, std::optional<std::string>("new-1"));
    EXPECT_EQ(homes, 1);
    EXPECT_EQ(reports->levels, (std::vector<int32_t>{3}));
    EXPECT_EQ(reports->flushes, 1);
    EXPECT_TRUE(EnergyRegeneration::instance().running());
    // One second later the countdown went down by one: a single tick runs.
    const int32_t recTime = user->energyRecTime;
    EXPECT_LE(recTime, 40);
    for (int i = 0; i < 31; ++i) step();
    EXPECT_EQ(user->energyRecTime, recTime - 1);
}

TEST_F(UserModuleTest, RefusedCreationLeavesTheCreateScreenAndNoPlayer) {
    UserModule::instance()->createNewUser();
    // The bare 7 goes in beside the two named failures to show that another state is refused in
    // the same way.
    for (int32_t state : {SUserCreateResponse::STATE_FAIL, SUserCreateResponse::STATE_FAIL_USER_EXIST, 7}) {
        reply(serverObject("1003002", 1003002, {{"state", amf::Value(state)}}));
        EXPECT_FALSE(UserManager::instance().user) << state;
        EXPECT_EQ(homes, 0);
        EXPECT_EQ(dialogText(), "<none>") << "no text for a refused creation";
    }
    // A success that carries no player record cannot be installed.
    reply(serverObject("1003002", 1003002, {{"state", amf::Value(1)}}));
    EXPECT_FALSE(UserManager::instance().user);
    EXPECT_EQ(homes, 0);
    EXPECT_EQ(UIMain::instance()->cachedPanel(UserModule::PANEL_CREATE_USER), create) << "the create screen stays";
}

TEST_F(UserModuleTest, CreateScreenGetsARandomNameAndItsOpeningOnceItsTexturesArrive) {
    putAtlas(UserModule::CREATE_USER_TEXTURES, "user.png", {{"bg", 4, 4}});
    UserModule::instance()->createNewUser();
    ASSERT_TRUE(create);
    // The name is set at once, while the opening is still at zero: it waits for the atlas, which
    // arrives during the frames stepped below.
    EXPECT_EQ(create->names.size(), 1u);
    EXPECT_EQ(create->anis, 0);
    step(5);
    EXPECT_EQ(create->anis, 1);
    UserModule::instance()->callback(std::make_shared<DisplayEvent>(UserModule::EVENT_RANDOM_NAME));
    // Just the count is checked, since the name itself is drawn at random.
    EXPECT_EQ(create->names.size(), 2u);
}

TEST_F(UserModuleTest, RenameRepliesChangeNameCountAndCashOrShowTheFailText) {
    auto user = player();
    // The starting balance matters further down: the successful reply brings it to 300, and the
    // difference, 500 - 300 = 200, is the price expected in the coin report.
    user->setCash(500, std::string("TOPUP"));
    forbid({"BC"});
    size_t before = peer.frames.size();
    UserModule::instance()->onClickChangeName("ABC");
    EXPECT_EQ(dialogText(), invalidText());
    UserModule::instance()->onClickChangeName("");
    // Covers both attempts above, the one with the forbidden BC and the empty one: neither may put
    // a frame on the link.
    EXPECT_TRUE(sentSince(before).empty());
    ConfirmModule::instance()->hidePanel();
    UserModule::instance()->onClickChangeName("xy");  // no glyph test for a rename
    auto sent = sentSince(before);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].msgNum, CUserChangeNameRequest::MSG_NUM);
    EXPECT_EQ(as<CUserChangeNameRequest>(sent[0])->newName, "xy");

    // The refused reply carries the new name as well, so the unchanged "Old" shows that the status
    // decides before the name is taken over.
    reply(serverObject("1003004", 1003004, {{"status", amf::Value(1)}, {"newName", amf::Value(std::string("xy"))}}));
    EXPECT_EQ(dialogText(), StringTableManager::instance().CHANGE_NAME_FAIL);
    EXPECT_EQ(user->name, std::optional<std::string>("Old"));
    EXPECT_EQ(user->cash(), 500);

    ConfirmModule::instance()->hidePanel();
    // Status 0 means success here. The rename count of 2 and the balance of 300 appear nowhere but
    // in this reply, so the player record must have taken them from it.
    reply(serverObject("1003004", 1003004,
                       {{"status", amf::Value(0)}, {"newName", amf::Value(std::string("xy"))},
                        {"userCash", amf::Value(300)}, {"usedChangeTime", amf::Value(2)}}));
    EXPECT_EQ(dialogText(), "<none>");
    EXPECT_EQ(user->name, std::optional<std::string>("xy"));
    EXPECT_EQ(user->changeNameTime, 2);
    EXPECT_EQ(user->cash(), 300);
    ASSERT_EQ(reports->coins.size(), 1u);
    EXPECT_EQ(reports->coins[0], (std::pair<std::string, double>("CHANGE_NAME", 200)));
}

TEST_F(UserModuleTest, AvatarChoiceIsSentAndOnlyASuccessfulReplyChangesTheIcon) {
    auto user = player();
    user->userIcon = std::string("h1");
    // Opens the information screen through the module, which fills it once; the later count of 2
    // is measured against this first fill.
    UserModule::instance()->showPanel();
    ASSERT_TRUE(info);
    ASSERT_EQ(info->infos.size(), 1u);
    UserModule::instance()->callback(std::make_shared<DisplayEvent>(UserModule::EVENT_CHANGE_AVATAR));
    EXPECT_EQ(info->lists.size(), 1u);

    // Taken after the avatar list was opened, so a frame sent before the choice would not be
    // counted.
    size_t before = peer.frames.size();
    UserModule::instance()->callback(
        std::make_shared<UserChangeAvatarEvent>(UserModule::EVENT_CONFIRM_AVATAR, "h7"));
    auto sent = sentSince(before);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].msgNum, CUserChangeIconRequest::MSG_NUM);
    EXPECT_EQ(as<CUserChangeIconRequest>(sent[0])->iconDataId, "h7");

    // Status 1 is a refusal although the icon id is present; neither the player's icon nor the
    // screen may change.
    reply(serverObject("1003006", 1003006, {{"icon", amf::Value(std::string("h7"))}, {"status", amf::Value(1)}}));
    EXPECT_EQ(user->userIcon, std::optional<std::string>("h1"));
    EXPECT_EQ(info->infos.size(), 1u);
    EXPECT_EQ(dialogText(), "<none>") << "a refused avatar change is silent";
    reply(serverObject("1003006", 1003006, {{"icon", amf::Value(std::string("h7"))}, {"status", amf::Value(0)}}));
    EXPECT_EQ(user->userIcon, std::optional<std::string>("h7"));
    EXPECT_EQ(info->infos.size(), 2u) << "the information screen is filled again";
}

TEST_F(UserModuleTest, EverySwitchSendsAllThreeOptionsWithoutWaiting) {
    auto user = player();
    size_t before = peer.frames.size();
    // One music switch and two story switches give three requests, even though the last one
    // returns story play to where it began.
    SystemModule::instance()->switchMusic(true);
    SystemModule::instance()->switchStoryPlay(true);
    SystemModule::instance()->switchStoryPlay(false);
    auto sent = sentSince(before);
    ASSERT_EQ(sent.size(), 3u);
    struct Want { bool story, music, sound; };
    // A row holds the full option set after the switch of the same position. Music stays true
    // through both story switches, so a request that carried just the changed option, or reset the
    // others, would not match.
    const Want want[] = {{false, true, false}, {true, true, false}, {false, true, false}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sent[i].msgNum, CUserOptionRequest::MSG_NUM);
        // This copies the shared pointer, so the option outlives the decoded message, which is a
        // temporary gone at the end of the line.
        auto o = as<CUserOptionRequest>(sent[i])->option;
        ASSERT_TRUE(o) << i;
        EXPECT_EQ(o->storyPlay, want[i].story) << i;
        EXPECT_EQ(o->musicEnabled, want[i].music) << i;
        EXPECT_EQ(o->soundEnabled, want[i].sound) << i;
    }
    EXPECT_TRUE(frame->touchable) << "no wait for the options answer";
    EXPECT_EQ(NetMessageHelper::waitingCount(SUserOptionResponse::MSG_NUM), 0u);
    // The answer carries nothing and changes nothing.
    reply(serverObject("1003008", 1003008));
    // The switch had already changed the local record, and the empty answer must not set it back.
    EXPECT_TRUE(user->option->musicEnabled());
}

TEST_F(UserModuleTest, DialogPushEndsPendingWaitsAndShowsTipsWithItsTitle) {
    player();
    // A rename is used because, unlike the option switches, it registers a wait that the push can
    // end.
    UserModule::instance()->onClickChangeName("AB");
    EXPECT_EQ(NetMessageHelper::waitingCount(SUserChangeNameResponse::MSG_NUM), 1u);
    // The push has a different message number from the rename reply, yet it must release the
    // rename's wait and give touch input back.
    reply(serverObject("1003009", 1003009, {{"tips", amf::Value(std::string("维护中"))}, {"title", amf::Value(std::string("通知"))}}));
    EXPECT_EQ(NetMessageHelper::waitingCount(SUserChangeNameResponse::MSG_NUM), 0u);
    EXPECT_TRUE(frame->touchable);
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->text(), "维护中");
    EXPECT_EQ(dialog()->title(), "通知");
    EXPECT_TRUE(dialog()->showsOk());
    EXPECT_FALSE(dialog()->showsCancel());

    ConfirmModule::instance()->hidePanel();
    reply(serverObject("1003009", 1003009, {{"tips", amf::Value(std::string("only tips"))}}));
    ASSERT_TRUE(dialog());
    // A push without a title still opens the dialog; just the title is left out.
    EXPECT_FALSE(dialog()->showsTitle());

    ConfirmModule::instance()->hidePanel();
    // The first push cleared the earlier wait, so a new rename is needed to show that a push
    // without tips ends one too.
    UserModule::instance()->onClickChangeName("AB");
    reply(serverObject("1003009", 1003009, {{"title", amf::Value(std::string("t"))}}));
    EXPECT_EQ(dialogText(), "<none>") << "no tips, no dialog";
    EXPECT_EQ(NetMessageHelper::waitingCount(SUserChangeNameResponse::MSG_NUM), 0u) << "but the wait ended";
}

TEST_F(UserModuleTest, ModuleMakesThePlayerRecordTypesReadable) {
    // The test registers nothing itself, so these aliases must be known once the fixture has
    // initialised the modules. The numeric ones have the same form as the names given to
    // serverObject in the tests above.
    for (const char* alias : {"vt.user.UserContainer", "vt.battle.UserFightCommonData", "2003001", "2003002",
                              "2003003", "2003004", "1003001", "1003002", "1003003", "1003004", "1003005", "1003006",
                              "1003009", "1003007", "1003008"})
        EXPECT_TRUE(amf::ClassRegistry::instance().find(alias)) << alias;
}

TEST_F(UserModuleTest, SystemAndLanguageTabsOpenOnlyThroughTheInstalledLink) {
    struct HeardTabs : UserSystemLink {
        std::vector<std::string> opened;
        void showSystemPanel() override { opened.push_back("system"); }
        void showLanguagePanel() override { opened.push_back("language"); }
    };
    // Has to run before the link is installed below, because from there on the link stays in place
    // until the test ends.
    UserModule::instance()->callback(std::make_shared<DisplayEvent>(UserModule::EVENT_SYSTEM_TAB));  // no link: nothing
    auto heard = std::make_shared<HeardTabs>();
    vt::test::ScopedInstall<UserSystemLink> installed(heard);
    UserModule::instance()->callback(std::make_shared<DisplayEvent>(UserModule::EVENT_LANGUAGE_TAB));
    UserModule::instance()->callback(std::make_shared<DisplayEvent>(UserModule::EVENT_SYSTEM_TAB));
    // The order follows the two calls above, and the single "system" shows that the earlier event
    // was dropped, not kept for the link.
    EXPECT_EQ(heard->opened, (std::vector<std::string>{"language", "system"}));
}
