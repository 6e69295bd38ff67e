// The guild module on its own: the rights table and the red dots, the three orders, the guild view record,
// the open reply's two roads, the board: its entries, its pushes and what other players' text becomes, and
// the bounty help's replies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>

#include "app/text/StringTableManager.h"
#include "core/net/NetMessageHelper.h"
#include "display/text/TextEscape.h"
#include "features/guild/IPanelGuild.h"
#include "features/guild/SocietyContainer.h"
#include "features/guild/SocietyModule.h"
#include "model/hero/HeroManager.h"
#include "model/tables/ItemContainer.h"
#include "model/user/User.h"
#include "screens/base/SharedScreens.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "screens/getbonus/CommonGetBonusContent.h"
#include "screens/getbonus/PanelCommonGetBonus.h"
#include "support/FixedReward.h"
#include "support/GuildTables.h"
#include "support/LinkHarness.h"
#include "support/ModuleFixture.h"
#include "support/ScopedInstall.h"

using namespace vt;
using namespace vt::test;

namespace {

// The guild screen as the module sees it: only which sub-screen shows, and the six sub-screens through
// getPanel (each asked key is recorded); what the sub-screens are given is kept on the screen.
struct GuildScreen : GpuDisplayBase, IPanelGuild {
    // Joins a display layer to one of the sub-screen interfaces, so the module can take it from
    // getPanel and cast it to the interface it needs. The pointer back is a plain one because the
    // screen owns its sub-screens through subs; a shared pointer would keep both alive in a ring.
    template <class I>
    struct Sub : GpuLayerDisplayBase, I {
        explicit Sub(GuildScreen* s) : screen(s) {}
        GuildScreen* screen;
    };
    // Keeps the offered list, which replaces the previous one, so an empty vector in searchList
    // can mean an empty reply as well as no reply yet.
    struct Search : Sub<IGuildSearch> {
        using Sub::Sub;
        void setSearchList(const std::vector<GuildUiDataPtr>& l) override { screen->searchList = l; }
        void refreshGuildData(const GuildUiDataPtr&) override {}
    };
    // Takes the price and drops it, since the tests here do not look at the create form.
    struct Creat : Sub<IGuildCreat> {
        using Sub::Sub;
        void needCash(int32_t) override {}
    };
    // Setting the notices replaces the board and adding one appends to it, so board holds what a
    // player would see. Redrawn bounty entries go to refreshed instead, which lets a test tell a
    // redraw from a new line.
    struct Index : Sub<IGuildIndex> {
        using Sub::Sub;
        void guildData(const GuildUiDataPtr& g) override { screen->home = g; }
        void setNoticeAry(const std::vector<GuildNoticeUiDataPtr>& l) override { screen->board = l; }
        void addNotice(const GuildNoticeUiDataPtr& e) override { screen->board.push_back(e); }
        void refreshBountyData(const GuildNoticeUiDataPtr& e) override { screen->refreshed.push_back(e); }
        void infoTipsVisible(bool v) override { screen->infoTips = v; }
    };
    // Records the member list, the application rows and the tab's dot. The remaining calls are
    // accepted without effect.
    struct Info : Sub<IGuildInfo> {
        using Sub::Sub;
        void mySelfData(const GuildMembersUiDataPtr&) override {}
        void showGuildDetail(const GuildUiDataPtr&, const std::string&) override {}
        void guildNotice(const std::string&) override {}
        void showGuildMembers(const std::vector<GuildMembersUiDataPtr>& m) override { screen->members = m; }
        void setMembersNum(int32_t, int32_t) override {}
        void showGuildApplyList(const std::optional<std::vector<GuildApplyUiDataPtr>>& l) override {
            screen->applyRows = l;
        }
        void guildApplyLevel(int32_t) override {}
        void returnGuildApplyList() override {}
        void removeApplyItem(const std::string&) override {}
        void showOtherGuildList(const std::vector<GuildUiDataPtr>&) override {}
        void applyListTipsVisible(bool v) override { screen->applyTips = v; }
        // Runs the other way from the rest: the module asks and the test answers, by setting
        // applyShown beforehand.
        bool applyListShown() const override { return screen->applyShown; }
    };
    // Nothing is recorded here; the patrol tests below look at the module's formulas, its requests
    // and the rewards it shows.
    struct Patrol : Sub<IGuildPatrol> {
        using Sub::Sub;
        void setVipLevel(int32_t, double) override {}
        void showHeroList(const std::vector<GuildTaskHeroUiDataPtr>&, const std::map<int32_t, GuildTaskHeroUiDataPtr>&) override {}
        void starTask(double, int32_t, int32_t) override {}
        void endTask(int32_t) override {}
    };
    // Stores the values in optionals, so a test can tell a call with 0 or false from no call.
    // Resetting a field before an action and finding it still empty afterwards proves that the
    // module left the view alone.
    struct Bounty : Sub<IGuildBounty> {
        using Sub::Sub;
        void showHeroList(const std::optional<std::vector<GuildBountyUiDataPtr>>& r) override { screen->bountyRows = r; }
        void lastTime(int32_t n) override { screen->postsLeft = n; }
        void inBounty(bool on) override { screen->running = on; }
        void setHeroData(const GuildBountyUiDataPtr& r) override { screen->bountyHero = r; }
        void setTaskPropNum(int32_t got, int32_t needed) override { screen->prop = {got, needed}; }
        void endTime(double ms) override { screen->end = ms; }
    };

    // The management events, which the tests raise as the information view does.
    std::vector<std::string> eventList() const override {
        // The UI root binds the names listed here to their receivers when it makes the screen. A
        // test that raises another management event would have to add its name first.
        return {SocietyModule::EVENT_LEAVE, SocietyModule::EVENT_PROMOTE, SocietyModule::EVENT_DEMOTE,
                SocietyModule::EVENT_KICK_OUT};
    }

    // Stays at -1 until showPanel is called; tests also set it back to -1 to see whether a reply
    // switches the screen.
    int32_t shown = -1;
    std::vector<GuildUiDataPtr> searchList;
    std::vector<GuildNoticeUiDataPtr> board;
    GuildUiDataPtr home;
    std::optional<bool> infoTips, applyTips;
    std::vector<GuildMembersUiDataPtr> members;
    std::optional<std::vector<GuildApplyUiDataPtr>> applyRows;
    bool applyShown = false;
    void showPanel(int32_t i) override { shown = i; }
    int32_t shownPanel() const override { return shown; }
    // Makes a sub-screen on the first request for its key and returns the same object from then
    // on. The key is noted before the lookup, so asked also holds repeated and unknown keys. An
    // unknown key gives null and leaves no entry in subs.
    std::shared_ptr<GpuLayerDisplayBase> getPanel(int32_t key) override {
        asked.push_back(key);
        if (auto it = subs.find(key); it != subs.end()) return it->second;
        std::shared_ptr<GpuLayerDisplayBase> made;
        switch (key) {
            case GUILD_PANEL_SEARCH: made = std::make_shared<Search>(this); break;
            case GUILD_PANEL_CREAT: made = std::make_shared<Creat>(this); break;
            case GUILD_PANEL_INDEX: made = std::make_shared<Index>(this); break;
            case GUILD_PANEL_INFO: made = std::make_shared<Info>(this); break;
            case GUILD_PANEL_PATROL: made = std::make_shared<Patrol>(this); break;
            case GUILD_PANEL_BOUNTY: made = std::make_shared<Bounty>(this); break;
            default: return nullptr;
        }
        return subs[key] = made;
    }

    std::map<int32_t, std::shared_ptr<GpuLayerDisplayBase>> subs;
    std::vector<int32_t> asked;
    std::vector<GuildNoticeUiDataPtr> refreshed;
    // A null list passed to showHeroList looks the same here as no call, so a test that finds this
    // empty learns that no rows were given, not that the method was left uncalled.
    std::optional<std::vector<GuildBountyUiDataPtr>> bountyRows;
    std::optional<int32_t> postsLeft;
    std::optional<bool> running;
    GuildBountyUiDataPtr bountyHero;
    std::optional<std::pair<int32_t, int32_t>> prop;
    std::optional<double> end;
};

// Stands in for the home screen and remembers the last value it was told. The optional is empty
// until the first call, which is how a test sees that the dot was left untouched.
struct HomeDot : GuildFeatureLink {
    std::optional<bool> dot;
    void setHomeGuildTips(bool v) override { dot = v; }
};

// The id is made from the arguments: guild(1, 2, 0) gets "g1_2_0". Two calls with the same numbers
// therefore give two records with one id, and isAppliedtoJoin does not enter it.
DSocietyInfoPtr guild(int32_t level, int32_t members, double created, bool applied = false) {
    auto g = std::make_shared<DSocietyInfo>();
    g->id = "g" + std::to_string(level) + "_" + std::to_string(members) + "_" + std::to_string(int64_t(created));
    g->societyLevel = level;
    g->memberNum = members;
    g->createSocietyTime = created;
    g->isAppliedtoJoin = applied;
    return g;
}

// The name is the id with an n in front, so "p2" is called np2. The position is the number looked
// up in the rights table that SetUp fills.
DUserSocietyInfoPtr memberOf(const std::string& id, int32_t position, int32_t level = 1) {
    auto m = std::make_shared<DUserSocietyInfo>();
    m->userId = id;
    m->userName = "n" + id;
    m->position = position;
    m->userLevel = level;
    return m;
}

// Sets the real module against the recording screen above, with a small guild table and the player
// "p1". Tests call the module's reply handlers directly or write its fields, and then read what
// arrived on the screen.
class SocietyModuleTest : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        // The chat line's clock time depends on the local zone. tzset makes the C library take up
        // the new value; without it the time check would depend on the machine.
        setenv("TZ", "UTC", 1);
        tzset();
        // The table is a singleton, so it is made afresh here and dropped again in TearDown; a
        // test can therefore clear or change it freely.
        DesignInstance<SocietyContainer>::resetForTests();
        auto table = SocietyContainer::instance();
        auto basic = std::make_shared<SocietyBasicData>();
        // The contribution each of the first three levels calls for. Their running sums, 100, 300
        // and 700, are what the view record test counts with.
        basic->expList = {100, 200, 400};
        basic->maxMemberNum = 30;
        table->mapDesignData = DesignDataMap{{"basic", basic}};
        // The key is the kind of right written as text, the list holds the positions that have it:
        // right 3 belongs to positions 0 and 1, right 2 also to position 2. Kinds without a key
        // belong to nobody.
        table->societyPermissionData = {{"2", {0, 1, 2}}, {"3", {0, 1}}};
        user = std::make_shared<User>();
        user->id = "p1";
        // The test of the board records compares against this very name to see when the player is
        // addressed as 您, so the two texts have to stay the same.
        user->name = "我自己";
        UserManager::instance().user = user;
        // The factory keeps what it makes, so screen is the object the UI root works with. It
        // stays null until something asks for the panel, which is why tests call getPanel or
        // onGuildScreen before they read it.
        UIMain::instance()->registerPanelClass(IPanelGuild::ID, [this] { return screen = std::make_shared<GuildScreen>(); });
        module = SocietyModule::instance();
        // Comes last, when the table, the player and the screen class the module works with are in
        // place.
        module->initialize();
    }
    void TearDown() override {
        // The module goes before the table it reads and before the UI root that the base class
        // takes down.
        module.reset();
        DesignInstance<SocietyContainer>::resetForTests();
        ModuleFixture::TearDown();
    }
    // The guild screen is the current screen.
    void onGuildScreen() {
        UIMain::instance()->showPanel(IPanelGuild::ID, true);
        // Shown by hand because this screen loads nothing. The assertion after it matters, since
        // several replies are handled differently when the guild screen is not the current one.
        screen->show();  // its content would call it once loaded
        ASSERT_EQ(UIMain::instance()->curPanel(), std::optional<std::string>(IPanelGuild::ID));
    }
    // Puts the player into a guild by writing the module's fields, without a reply. The player's
    // own record is "p1", found by user id, and comes second, so code that took the first member
    // would see position 0 of "p2" instead. The applications are blank records, since just their
    // number counts here.
    void inGuild(int32_t myPosition, size_t applications) {
        auto g = guild(1, 2, 0);
        g->memberInfos = {memberOf("p2", 0), memberOf("p1", myPosition)};
        module->mySocietyInfoData = g;
        module->applyList.clear();
        for (size_t i = 0; i < applications; ++i) module->applyList.push_back(std::make_shared<DAppliedToJoinData>());
    }

    std::shared_ptr<User> user;
    std::shared_ptr<GuildScreen> screen;
    std::shared_ptr<SocietyModule> module;
};

}  // namespace

// Checks both sides of the limit for two rights, then positions outside the range. A position such
// as -1 or 7 has to come out as having no right, without a failed lookup.
TEST_F(SocietyModuleTest, APositionHoldsARightOnlyWhereTheTableSaysSo) {
    struct Case {
        int32_t position, type;
        bool holds;
    };
    const std::vector<Case> cases = {
        {0, 3, true}, {1, 3, true}, {2, 3, false}, {3, 3, false},  // applications
        {2, 2, true}, {3, 2, false},                               // members
        {0, 4, false}, {0, 1, false},                              // rights the table lacks
        {-1, 3, false}, {7, 2, false},
    };
    for (const auto& k : cases)
        EXPECT_EQ(module->checkPermission(k.position, k.type), k.holds) << k.position << " x " << k.type;
    // Empties the table in place. The module must then refuse even position 0, so missing data
    // never grants anything.
    SocietyContainer::instance()->societyPermissionData.clear();
    EXPECT_FALSE(module->checkPermission(0, 3)) << "a table without rights grants none";
}

TEST_F(SocietyModuleTest, TheThreeDotsShowForAPositionThatHandlesApplicationsWhileSomeWait) {
    // Installed for the length of this test; the scoped holder takes the link away again when the
    // test ends.
    auto home = std::make_shared<HomeDot>();
    ScopedInstall<GuildFeatureLink> installed(home);
    // Creates the screen without making it the current one. The two sub-screen dots need an
    // existing screen to land on, and this shows that they do not need it to be shown.
    UIMain::instance()->getPanel(IPanelGuild::ID);
    struct Case {
        int32_t position;
        size_t waiting;
        bool dot;
    };
    // Positions 2 and 3 have applications waiting but lack the right, and position 0 has the right
    // but nothing waiting. The dot needs both, so all three stay dark.
    for (const auto& k : std::vector<Case>{{0, 1, true}, {1, 3, true}, {2, 1, false}, {3, 1, false}, {0, 0, false}}) {
        inGuild(k.position, k.waiting);
        module->refreshHomeBtnTips();
        module->refreshIndexPanelTips();
        module->refreshInfoPanelTips();
        EXPECT_EQ(home->dot, k.dot) << k.position << "/" << k.waiting;
        EXPECT_EQ(screen->infoTips, k.dot);
        EXPECT_EQ(screen->applyTips, k.dot);
    }
    inGuild(0, 1);
    // Leaves the guild without a record for "p1", so the player's position cannot be found. The
    // home dot is then told false, not skipped.
    module->mySocietyInfoData->memberInfos = {memberOf("p2", 0)};
    module->refreshHomeBtnTips();
    EXPECT_EQ(home->dot, false) << "no own record: hidden";
    // Clears the last answer, so a value found afterwards could only come from a new call.
    home->dot.reset();
    module->mySocietyInfoData.reset();
    module->refreshHomeBtnTips();
    EXPECT_FALSE(home->dot.has_value()) << "in no guild the home dot is left as it was";
}

// The cases follow the order of the rules: each pair differs in one point while the points ranked
// before it are equal, so a case fails when its own rule does. In the first one a guild of level 5
// still precedes one of level 1, because the application outranks the level.
TEST_F(SocietyModuleTest, TheOfferedListPutsAppliedFirstThenLowerLevelFewerLevelsMoreMembersNewer) {
    struct Case {
        const char* what;
        DSocietyInfoPtr first, second;
    };
    // Adds members to the record without touching memberNum, so the sum of levels differs while
    // the member count stays equal.
    auto levels = [](DSocietyInfoPtr g, std::vector<int32_t> ls) {
        for (int32_t l : ls) g->memberInfos.push_back(memberOf("m", 3, l));
        return g;
    };
    const std::vector<Case> cases = {
        {"applied first", guild(5, 1, 0, true), guild(1, 1, 0)},
        {"lower level", guild(1, 1, 0), guild(2, 1, 0)},
        {"smaller level sum", levels(guild(1, 1, 0), {3}), levels(guild(1, 1, 0), {4})},
        {"more members", guild(1, 5, 0), guild(1, 4, 0)},
        {"newer", guild(1, 4, 20), guild(1, 4, 10)},
    };
    for (const auto& k : cases) {
        EXPECT_TRUE(SocietyModule::societyListCompareFunction(k.first, k.second)) << k.what;
        // The reversed pair must give false. A comparison that said yes both ways would break the
        // sort it is meant for.
        EXPECT_FALSE(SocietyModule::societyListCompareFunction(k.second, k.first)) << k.what;
    }
    // Equal records must not precede one another: std::sort requires a strict order, and a
    // comparison that is true for equal elements is undefined behaviour there.
    EXPECT_FALSE(SocietyModule::societyListCompareFunction(guild(1, 4, 10), guild(1, 4, 10))) << "equal";
}

// The application flag works the other way round than in the offered list: here a guild already
// applied to goes last, even at level 1 against level 9.
TEST_F(SocietyModuleTest, SearchResultsPutUnappliedFirstAndCompareContributionAsText) {
    auto view = [](bool applied, int32_t level, std::string contribution, int32_t cur, double created) {
        auto v = std::make_shared<GuildUiData>();
        v->isApply = applied;
        v->level = level;
        v->guildCurContribution = std::move(contribution);
        v->guildMembersMaxNum = 30;
        v->guildMembersCurNum = cur;
        v->createSocietyTime = created;
        return v;
    };
    EXPECT_TRUE(SocietyModule::societyUiCompareFunction(view(false, 9, "0", 1, 0), view(true, 1, "0", 1, 0)));
    // The contribution is held as a string and compared character by character; '1' comes before
    // '9', so "100" precedes "99". Turning the field into a number would reverse this pair.
    EXPECT_TRUE(SocietyModule::societyUiCompareFunction(view(false, 1, "100", 1, 0), view(false, 1, "99", 1, 0)))
        << "text order: 100 before 99";
    // 29 of 30 places taken leaves 1 free, 10 of 30 leaves 20, so the fuller guild comes first.
    EXPECT_TRUE(SocietyModule::societyUiCompareFunction(view(false, 1, "5", 29, 0), view(false, 1, "5", 10, 0)))
        << "fewer free places first";
    EXPECT_TRUE(SocietyModule::societyUiCompareFunction(view(false, 1, "5", 1, 9), view(false, 1, "5", 1, 3)));
}

// The stored contribution is a total, while the view shows the part earned within the level. At
// level 3 the first two levels took 100 + 200, so 350 shows as 50 of 400.
TEST_F(SocietyModuleTest, TheViewRecordShowsTheContributionOfTheCurrentLevel) {
    struct Case {
        int32_t level, contribute;
        const char* cur;
        const char* max;
    };
    // The table ends after three levels. Level 4 still subtracts all three, 800 - 700 = 100, but
    // has no next goal and shows a dash. Level 5 lies beyond that, and its total of 900 is shown
    // without any subtraction.
    const std::vector<Case> cases = {
        {3, 350, "50", "400"}, {1, 40, "40", "100"}, {4, 800, "100", "—"}, {5, 900, "900", "—"},
    };
    for (const auto& k : cases) {
        auto g = guild(k.level, 1, 0);
        g->contribute = k.contribute;
        auto v = SocietyModule::readSoicetyUiData(g);
        EXPECT_EQ(v->guildCurContribution, k.cur) << k.level;
        EXPECT_EQ(v->guildMaxContribution, k.max) << k.level;
        EXPECT_EQ(v->guildMembersMaxNum, 30);
    }
    // No guild gives no record, so callers have to expect a null result.
    EXPECT_FALSE(SocietyModule::readSoicetyUiData(nullptr));
}

// The expected order is d, a, e, c, b. d is offline and goes first in spite of its level, a leads
// by position 0, e has the highest level among the rest, and c and b differ only in admission,
// where 9 comes before 0.
TEST_F(SocietyModuleTest, MembersSortOfflineFirstThenPositionLevelAndLatestAdmission) {
    auto m = [](const char* id, bool on, int32_t pos, int32_t level, double at) {
        auto v = memberOf(id, pos, level);
        v->isOnLine = on;
        v->agreeAddTime = at;
        return v;
    };
    std::vector<DUserSocietyInfoPtr> list = {m("a", true, 0, 1, 0), m("b", true, 3, 50, 0), m("c", true, 3, 50, 9),
                                             m("d", false, 3, 1, 0), m("e", true, 3, 60, 0)};
    SocietyModule::sortMembers(list);
    std::string order;
    for (const auto& x : list) order += x->userId;
    EXPECT_EQ(order, "daecb");
}

// Starts from a player who was in a guild, so that the reply has something to clear: both the
// guild record and the stored id must go, or later replies would be handled as if the membership
// still held.
TEST_F(SocietyModuleTest, AnOpenReplyInNoGuildShowsTheOrderedListAndForgetsTheGuild) {
    inGuild(0, 0);
    module->mySocietyId = "old";
    auto reply = std::make_shared<SInitSocietyListResponse>();
    reply->societyList = {guild(2, 1, 0), guild(1, 1, 0)};
    reply->userExitTime = 1234;
    module->showSocietyPanelResponse(reply);
    EXPECT_FALSE(module->mySocietyInfoData);
    EXPECT_FALSE(module->mySocietyId);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->shown, IPanelGuild::GUILD_PANEL_SEARCH);
    ASSERT_EQ(screen->searchList.size(), 2u);
    // The reply had level 2 first; finding level 1 in front shows that the module sorts before it
    // hands the list over.
    EXPECT_EQ(screen->searchList[0]->level, 1);
    EXPECT_EQ(user->exitTime, 1234);
    // A default reply has an empty list. It must still reach the screen and replace the two rows,
    // not leave them standing.
    module->showSocietyPanelResponse(std::make_shared<SInitSocietyListResponse>());
    EXPECT_TRUE(screen->searchList.empty());
}

// System records and chat lines come in two separate lists and are merged by their sending time:
// 5000 and 1000 from one, 3000 from the other, giving 1000, 3000, 5000 on the board.
TEST_F(SocietyModuleTest, AnOpenReplyInAGuildBuildsTheBoardOldestFirstAndKeepsMembersWhenNoneCome) {
    auto mine = guild(1, 2, 0);
    mine->memberInfos = {memberOf("p1", 0), memberOf("p2", 3)};
    auto reply = std::make_shared<SInitSocietyListResponse>();
    reply->isJoinedSociety = true;
    reply->societyList = {mine};
    auto chat = std::make_shared<DSocietyChatInfo>();
    chat->content = "晚上好";
    chat->sendTime = 3000;
    auto record = std::make_shared<DUserSocietyMessageInfo>();
    record->constantType = SocietyMessageContants::WELCOME_JOIN_SOCIETY;
    record->words = "np2";
    record->sendTime = 5000;
    // Copies the record itself, not the pointer; otherwise setting the earlier time would change
    // both entries.
    auto early = std::make_shared<DUserSocietyMessageInfo>(*record);
    early->sendTime = 1000;
    // Given newest first on purpose, so the order on the board can only come from sorting.
    reply->sysMessagelist = {record, early};
    reply->chatList = {chat};
    module->showSocietyPanelResponse(reply);
    EXPECT_EQ(module->mySocietyId, std::optional<std::string>(mine->id));
    EXPECT_EQ(module->mySocietyInfoData->memberInfos.size(), 2u);
    ASSERT_EQ(screen->board.size(), 3u);
    EXPECT_EQ(screen->board[0]->sendTime(), 1000);
    EXPECT_EQ(screen->board[1]->sendTime(), 3000);
    EXPECT_EQ(screen->board[2]->sendTime(), 5000);
    EXPECT_EQ(screen->shown, IPanelGuild::GUILD_PANEL_INDEX);
}

// Kinds 6, 9 and 13 speak about a member's position and address the player as 您 when the name is
// the player's own. Kinds 4 and 5 keep the name even then, and kind 6 keeps it for somebody else.
TEST_F(SocietyModuleTest, RecordsNameThePlayerAsYouOnlyWhereTheTextIsAboutAPosition) {
    struct Case {
        int32_t kind;
        std::string words;
        bool you;
    };
    const std::vector<Case> cases = {{6, "我自己", true},  {9, "我自己", true}, {13, "我自己", true},
                                     {4, "我自己", false}, {5, "我自己", false}, {6, "别人", false}};
    for (const auto& k : cases) {
        DUserSocietyMessageInfo r;
        r.constantType = k.kind;
        r.words = k.words;
        const std::string s = module->readSystemContent(r);
        EXPECT_EQ(s.find("您") != std::string::npos, k.you) << k.kind << " " << s;
    }
    DUserSocietyMessageInfo boss;
    boss.constantType = SocietyMessageContants::FOREST_FIND_BOSS;
    // This kind yields an empty text here, so the caller gets a string it can test and no
    // half-filled sentence.
    EXPECT_EQ(module->readSystemContent(boss), "");
}

// Names and chat lines come from other players and end up in a text that understands tags and
// replacement tokens. The module escapes them, so they are shown as typed and cannot format the
// board or pull in a value.
TEST_F(SocietyModuleTest, OtherPlayersTextIsInertInTheBoardsMarkupAndTokens) {
    DUserSocietyMessageInfo r;
    r.constantType = SocietyMessageContants::LEAVE_SOCIETY;
    r.words = "</b><red>{x}";
    const std::string s = module->readSystemContent(r);
    // Looks for the escaped form inside the longer sentence, since the record's own wording
    // surrounds the name.
    EXPECT_NE(s.find(TextEscape::escape(r.words)), std::string::npos) << s;
    EXPECT_EQ(s.find("<red>"), std::string::npos);

    auto line = std::make_shared<DSocietyChatInfo>();
    line->senderName = "<b>x";
    line->content = "[cash]<red>hi</red>$num";
    line->senderId = "p9";
    // 9 hours and 5 minutes after midnight, in milliseconds. With the zone set to UTC this reads
    // 9:05: the hour has no leading zero, the minutes have one.
    line->sendTime = (9 * 3600 + 5 * 60) * 1000.0;
    auto v = module->readChatUiData(line);
    EXPECT_EQ(v->chatStr, TextEscape::escape(line->content));
    EXPECT_EQ(v->userName, TextEscape::escape(line->senderName));
    EXPECT_EQ(v->timeStr, "9:05");
    EXPECT_FALSE(v->isYourself);
    line->content = std::string(150, 'a');
    // Measured after unescaping, so characters that the escaping may add do not count towards the
    // 100 that are left of 150.
    EXPECT_EQ(TextEscape::unescape(module->readChatUiData(line)->chatStr).size(), 100u) << "the chat limit";
}

// The module reaches each sub-screen through the screen's getPanel with its own key, and a reply lands in its
// sub-screen while another one shows: a chat push on the patrol lands on the home's board, the bounty reply
// on the bounty sub-screen before any switch.
TEST_F(SocietyModuleTest, RepliesReachTheirSubScreenThroughGetPanelAlsoWhileAnotherShows) {
    // The screen switched to the patrol stays there throughout; the point is that the receiver of
    // a reply depends on the key and not on what is showing.
    inGuild(0, 0);
    onGuildScreen();
    screen->showPanel(IPanelGuild::GUILD_PANEL_PATROL);
    // Opening the screen may have asked for sub-screens already. Clearing the record leaves just
    // the keys the push asks for.
    screen->asked.clear();
    auto push = std::make_shared<SSocietyMessageBoardReceive>();
    push->chatInfo = std::make_shared<DSocietyChatInfo>();
    push->chatInfo->content = "嗨";
    module->boardResponse(push);
    EXPECT_EQ(screen->asked, std::vector<int32_t>{IPanelGuild::GUILD_PANEL_INDEX});
    ASSERT_EQ(screen->board.size(), 1u) << "the home not shown still takes the line";
    EXPECT_EQ(screen->shown, IPanelGuild::GUILD_PANEL_PATROL) << "a push switches nothing";

    screen->asked.clear();
    module->refreshIndexPanelTips();
    // This loop passes on an empty record too, so the check after it is needed to show that the
    // module asked at all.
    for (const int32_t key : screen->asked) EXPECT_EQ(key, IPanelGuild::GUILD_PANEL_INDEX);
    EXPECT_FALSE(screen->asked.empty());
    screen->asked.clear();
    module->refreshInfoPanelTips();
    for (const int32_t key : screen->asked) EXPECT_EQ(key, IPanelGuild::GUILD_PANEL_INFO);
    EXPECT_FALSE(screen->asked.empty());
}

// Sends one push object through several situations and changes it between them, so the order of
// the steps matters: first away from the guild screen, then on it with a chat line, then with the
// system record alone.
TEST_F(SocietyModuleTest, ABoardPushShowsOneEntryAndOnlyOnTheGuildScreen) {
    inGuild(0, 0);
    // Set apart from the two member records in the list, so a change by one can be seen and is
    // known to come from the count itself.
    module->mySocietyInfoData->memberNum = 5;
    auto left = std::make_shared<SSocietyMessageBoardReceive>();
    left->systemMessageInfo = std::make_shared<DUserSocietyMessageInfo>();
    left->systemMessageInfo->constantType = SocietyMessageContants::LEAVE_SOCIETY;
    left->appliedToJoinDataList = std::vector<DAppliedToJoinDataPtr>{std::make_shared<DAppliedToJoinData>()};
    module->boardResponse(left);
    EXPECT_EQ(module->applyList.size(), 1u) << "applications are taken on any screen";
    EXPECT_EQ(module->mySocietyInfoData->memberNum, 5) << "off the guild screen nothing else changes";

    onGuildScreen();
    // Emptied by the test after the screen came up, so the size of one below counts this push
    // alone.
    screen->board.clear();
    left->chatInfo = std::make_shared<DSocietyChatInfo>();
    left->chatInfo->content = "嗨";
    module->boardResponse(left);
    ASSERT_EQ(screen->board.size(), 1u) << "a chat line wins over the record";
    EXPECT_TRUE(std::dynamic_pointer_cast<GuildChatUiData>(screen->board[0]));
    // The leave record is still in the push, but the chat line took its place, so the member count
    // is not lowered.
    EXPECT_EQ(module->mySocietyInfoData->memberNum, 5);
    left->chatInfo.reset();
    module->boardResponse(left);
    // With the chat line gone the same record is now handled, and one member leaving makes 5 into
    // 4.
    EXPECT_EQ(module->mySocietyInfoData->memberNum, 4);
    auto counts = std::make_shared<SSocietyMessageBoardReceive>();
    module->boardResponse(counts);
    // A default push carries -1 for the contribution. Taken literally, it would overwrite the
    // guild's value with a negative number; the module treats it as no news.
    EXPECT_EQ(module->mySocietyInfoData->contribute, 0) << "contribution -1 is absent";
    counts->societyContribution = 70;
    counts->societyLevel = 2;
    module->boardResponse(counts);
    EXPECT_EQ(module->mySocietyInfoData->contribute, 70);
    EXPECT_EQ(module->mySocietyInfoData->societyLevel, 2);
}

// The position 0 given here holds right 3, so waiting applications may light the dots. The two
// applicants come in rising level, and the view gets them in falling level, 9 before 3.
TEST_F(SocietyModuleTest, PushedApplicationsRedrawTheShownApplicationListAndTheDots) {
    inGuild(0, 0);
    onGuildScreen();
    // Tells the module that the application tab is open, which decides whether the rows are
    // redrawn.
    screen->applyShown = true;
    auto applicant = [](const char* id, int32_t level) {
        auto a = std::make_shared<DAppliedToJoinData>();
        a->userId = id;
        a->userLevel = level;
        return a;
    };
    auto pushed = std::make_shared<SSocietyMessageBoardReceive>();
    pushed->appliedToJoinDataList = std::vector<DAppliedToJoinDataPtr>{applicant("low", 3), applicant("high", 9)};
    module->boardResponse(pushed);
    ASSERT_TRUE(screen->applyRows);
    ASSERT_EQ(screen->applyRows->size(), 2u);
    EXPECT_EQ(screen->applyRows->at(0)->id, "high") << "in applicant order, as the list reply shows them";
    EXPECT_EQ(screen->infoTips, true);
    EXPECT_EQ(screen->applyTips, true);

    // With another tab shown the rows wait for the tab; the dots still follow.
    screen->applyShown = false;
    // Empties the list inside the optional but keeps the optional filled. That is a message in
    // itself, no applications left, and differs from a push that does not mention them.
    pushed->appliedToJoinDataList->clear();
    module->boardResponse(pushed);
    // The view keeps its two old rows, as it was not told anything, while the module's own list is
    // already empty and turns the dots off.
    EXPECT_EQ(screen->applyRows->size(), 2u);
    EXPECT_EQ(screen->infoTips, false);
    EXPECT_EQ(screen->applyTips, false);
}

TEST_F(SocietyModuleTest, PatrolTimesAndQuickFinishPricesFollowTheirFormulas) {
    struct Cost {
        int32_t unit;
        double remainingMs;
        int32_t cost;
    };
    // The rows fit unit x (1 + minutes / 10), cut to a whole number: 5 x 3.5 = 17.5 gives 17 and
    // 10 x 2.5 gives 25. With no time left one unit is still charged, and a unit of 0 costs
    // nothing however long the rest.
    for (const auto& k : std::vector<Cost>{{5, 25 * 60'000.0, 17}, {10, 15 * 60'000.0, 25}, {7, 0, 7}, {0, 3e6, 0}})
        EXPECT_EQ(SocietyModule::quickTaskCost(k.unit, k.remainingMs), k.cost) << k.unit << " " << k.remainingMs;
    // A reduction of 0.15 takes 15 percent off: 90 x 0.85 = 76.5 minutes.
    EXPECT_DOUBLE_EQ(SocietyModule::reducedDuration(90, 0.15), 76.5);
    // The start is in milliseconds and the duration in minutes, so 76.5 minutes add 4,590,000 to
    // the 1000 of the start.
    EXPECT_DOUBLE_EQ(SocietyModule::patrolEnd(1000, 90, 0.15), 1000 + 76.5 * 60'000);
}

// The patrol's end is fixed at 100, so a now of 10 lies before it and 200 after it. A start time
// of 0 means that the hero was never sent and outweighs both flags.
TEST_F(SocietyModuleTest, APatrolRecordsStateComesFromItsFlagsAndTheDeviceClock) {
    using T = GuildTaskHeroUiData;
    struct Case {
        const char* what;
        double begin;
        bool can, got;
        double now;
        int32_t state;
    };
    const std::vector<Case> cases = {
        {"never sent, whatever the flags", 0, true, true, 10, T::GUILD_PANEL_PATROL_EMPTY},
        {"running", 5, false, false, 10, T::GUILD_PANEL_PATROL_IN_TASK},
        {"over on the device clock, no flag yet", 5, false, false, 200, T::GUILD_PANEL_PATROL_EMPTY},
        {"reward waiting", 5, true, false, 200, T::GUILD_PANEL_PATROL_RECEIVE_BONUS},
        {"collected", 5, true, true, 200, T::GUILD_PANEL_PATROL_COMPLETED_TASK},
        {"collected flag alone", 5, false, true, 10, T::GUILD_PANEL_PATROL_EMPTY},
    };
    // The record is built anew for each case, so no flag is left over from the one before.
    for (const auto& k : cases) {
        DSocietyPatrolInitMsgInfo r;
        r.beginTime = k.begin;
        r.canGetReward = k.can;
        r.isGetReward = k.got;
        EXPECT_EQ(SocietyModule::patrolState(r, 100, k.now), k.state) << k.what;
    }
}

// Leading units that are zero are left out, while later ones are kept: 45,500 ms give 45秒, but a
// full hour gives 1时0分0秒. Fractions of a second are dropped, and a negative rest reads as 0秒. In
// the wrapping case 4,294,972,296 less 2^32 leaves 5000 ms.
TEST(SocietyBountyTextTest, TheCoolDownLeftCountsWholeUnitsOfA32BitCount) {
    const std::pair<double, const char*> cases[] = {
        {3'723'000, "1时2分3秒"}, {3'600'000, "1时0分0秒"}, {125'000, "2分5秒"}, {45'500, "45秒"},
        {7'384'000, "2时3分4秒"}, {60'000, "1分0秒"},     {999, "0秒"},        {500, "0秒"},
        {-5'000, "0秒"},          {4'294'972'296.0, "5秒"},  // past 2^32 the count wraps
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(SocietyModule::getCDTime(ms), text) << ms;
}

namespace {

// The bounty with the dialogs and the link: help task "t1" asks for 5 of item i001 and pays the poster 300
// money; the player owns hero "d1" and 3 of i001.
class SocietyBountyTest : public SocietyModuleTest {
protected:
    // Runs after the base class, because it adds to the guild table and to the player that were
    // made there. The connection is opened last, so that a test starts with a peer that notes the
    // requests sent to it.
    void SetUp() override {
        SocietyModuleTest::SetUp();
        SharedScreens::install();
        ConfirmModule::instance()->initialize();
        DesignInstance<ItemContainer>::resetForTests();
        auto items = ItemContainer::instance();
        auto item = std::make_shared<ItemNormalData>();
        item->id = "i001";
        item->name = "铁矿石";
        items->mapDesignData = DesignDataMap{{"i001", item}};
        // The key t1 of this task is what the replies refer to; a bounty's needed count and
        // rewards are looked up through it and are not part of the reply that lists the heroes.
        SocietyContainer::instance()->taskRandomList = {{"1", helpTaskBox(helpTask("t1", 5, 300))}};
        SocietyContainer::instance()->helpData = std::make_shared<SocietyHelpData>();
        // The length of a bounty. With the start of 1000 used below, the end is 1000 + 2 x
        // 3,600,000 = 7,201,000.
        SocietyContainer::instance()->helpData->bountyHours = 2;
        auto hero = HeroManager::instance().createHero("d1", "h1", 1, 1, 0, user.get());
        user->allHeroes[hero->id] = hero;
        // Starts the player with 3 of the item; the later tests count from here, down to 1 after
        // giving 2 and up to 5 after receiving 2.
        user->readMaterials(601).updateMaterial("i001", 3);
        connect();
    }
    void TearDown() override {
        DesignInstance<ItemContainer>::resetForTests();
        SocietyModuleTest::TearDown();
    }
    // A running bounty as the server describes it: who posted it, when it began and how many items
    // have come in. The amount of 5 matches the task in the table, and received is the part a test
    // varies.
    static DUserHelpTaskInfoPtr bounty(const std::string& poster, int32_t received) {
        auto t = std::make_shared<DUserHelpTaskInfo>();
        t->taskId = "t1";
        t->rData = fixedReward(601, "i001", 5);
        t->ownCount = received;
        t->beginTime = 1000;
        t->userId = poster;
        t->userName = "n" + poster;
        return t;
    }
    std::string dialogText() {
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        return d && d->parent() ? d->text() : "<none>";
    }
    // Takes the dialog off the screen without pressing either button, so no request results.
    // Without this, a case that should show no dialog would still find the text of the one before.
    void closeDialog() {
        if (auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm")))
            d->removeFromParent();
    }
    // Gives the link time to deliver before it looks. The condition never becomes true, so the
    // pump runs to its limit instead of stopping at the first frame; that is needed to say that
    // nothing was sent. The caller notes the number of frames before the action.
    std::vector<int32_t> sentSince(size_t from) {
        LinkHarness::pump(*link, peer, [] { return false; }, 20);
        std::vector<int32_t> out;
        for (size_t i = from; i < peer.frames.size(); ++i) out.push_back(peer.frames[i].msgNum);
        return out;
    }
};

}  // namespace

TEST_F(SocietyBountyTest, AShowReplyBuildsARowPerHeroAndOneWithoutAListShowsTheRowsAgain) {
    // Makes the screen but does not switch to it, so the change to the bounty view below can only
    // come from the reply.
    UIMain::instance()->getPanel(IPanelGuild::ID);
    auto first = std::make_shared<SSocietyShowHelpResponse>();
    // Maps a hero's data id to the id of its help task. The empty key is there to be skipped: two
    // entries go in and one row comes out.
    first->showTask = std::map<std::string, amf::Value>{{"", amf::Value("t1")}, {"d1", amf::Value("t1")}};
    module->initHelpHeroResponse(first);
    EXPECT_EQ(screen->shown, IPanelGuild::GUILD_PANEL_BOUNTY);
    ASSERT_TRUE(screen->bountyRows);
    ASSERT_EQ(screen->bountyRows->size(), 1u) << "the empty key names no hero";
    const auto row = screen->bountyRows->front();
    ASSERT_TRUE(row->hero && row->needPropData && row->bonusAry);
    EXPECT_EQ(row->hero->dataId, "d1");
    EXPECT_EQ(row->needPropData->designAmount, 5);
    ASSERT_EQ(row->bonusAry->size(), 1u);
    EXPECT_EQ(row->bonusAry->front()->designAmount, 300);
    // The first reply has no posts used and leaves 1; the second reports one used and leaves 0.
    EXPECT_EQ(screen->postsLeft, 1);
    EXPECT_EQ(screen->running, false) << "no running bounty: the request view";

    // This reply has no hero list at all, which differs from an empty one: the module falls back
    // on the rows it kept, and the comparison below checks for the very same object.
    auto again = std::make_shared<SSocietyShowHelpResponse>();
    again->userHelpRequestTimes = 1;
    again->taskInfo = bounty("p1", 2);
    module->initHelpHeroResponse(again);
    ASSERT_TRUE(screen->bountyRows);
    ASSERT_EQ(screen->bountyRows->size(), 1u);
    EXPECT_EQ(screen->bountyRows->front(), row) << "the rows of the reply before";
    EXPECT_EQ(screen->postsLeft, 0);
    EXPECT_EQ(screen->running, true);
    // Two items received from the running bounty, five needed according to the task.
    EXPECT_EQ(screen->prop, (std::pair<int32_t, int32_t>{2, 5}));
    EXPECT_EQ(screen->end, 1000 + 2 * 3'600'000) << "the countdown runs to the bounty's end, not its start";

    // Clears what the earlier replies left on the screen, so that the failed one can be judged by
    // what it adds.
    screen->bountyRows.reset();
    screen->shown = -1;
    auto failed = std::make_shared<SSocietyShowHelpResponse>();
    failed->status = SSocietyShowHelpResponse::FAIL;
    failed->showTask = std::map<std::string, amf::Value>{};
    module->initHelpHeroResponse(failed);
    EXPECT_EQ(screen->shown, IPanelGuild::GUILD_PANEL_BOUNTY) << "the screen shows whatever the status";
    EXPECT_FALSE(screen->bountyRows) << "and nothing else happens";
    // The failed reply carries an empty list, which must not replace the row the module holds; the
    // next reply without a list would otherwise have nothing to show.
    ASSERT_TRUE(module->bountyUiList);
    EXPECT_EQ(module->bountyUiList->size(), 1u);
}

TEST_F(SocietyBountyTest, APostShowsTheRunningBountyAndAsksForTheGuildHomeWhileRefusalsOnlySpeak) {
    UIMain::instance()->getPanel(IPanelGuild::ID);
    size_t before = peer.frames.size();
    // A default status stands for success here, as the refusals further down set theirs
    // explicitly.
    auto posted = std::make_shared<SSocietyReleaseHelpResponse>();
    posted->userTask = bounty("p1", 0);
    module->onClickHelpResponse(posted);
    EXPECT_EQ(screen->running, true);
    ASSERT_TRUE(screen->bountyHero);
    // The post reply does not say which hero was asked for, so the view gets a row object without
    // a hero. The view's own tests check that it can draw one.
    EXPECT_FALSE(screen->bountyHero->hero) << "an empty row";
    EXPECT_EQ(screen->prop, (std::pair<int32_t, int32_t>{0, 5}));
    EXPECT_EQ(screen->end, 1000 + 2 * 3'600'000);
    // Exactly one request goes out, the one for the guild's opening data, which brings the home
    // view up to date with the new bounty.
    EXPECT_EQ(sentSince(before), std::vector<int32_t>{CInitSocietyListRequest::MSG_NUM});
    EXPECT_EQ(dialogText(), "<none>");

    struct Case {
        int32_t status;
        double coolDown;
        const char* text;
    };
    const Case cases[] = {
        {SSocietyReleaseHelpResponse::IS_NEW_MEMBER, 0, "新成员不能发起援助"},
        {SSocietyReleaseHelpResponse::TIME_NOT_ENOUGH, 7'384'000, "悬赏CD中,剩余时间: 2时3分4秒"},
        {SSocietyReleaseHelpResponse::TASK_NOT_OVER, 0, "任务没有完成，不能发起新援助"},
        {SSocietyReleaseHelpResponse::COUNT_MAX, 0, "援助道具已满"},
        {SSocietyReleaseHelpResponse::FAIL, 0, "<none>"},
    };
    // The refusals still carry a task, to show that the status decides and not the presence of
    // data. The cool-down time is used by one status alone, and FAIL shows no text at all.
    for (const auto& c : cases) {
        // Reset on each round, so a running view found afterwards would have to come from this
        // refusal.
        screen->running.reset();
        before = peer.frames.size();
        auto refused = std::make_shared<SSocietyReleaseHelpResponse>();
        refused->status = c.status;
        refused->cDReleaseTime = c.coolDown;
        refused->userTask = bounty("p1", 0);
        module->onClickHelpResponse(refused);
        EXPECT_EQ(dialogText(), c.text) << c.status;
        EXPECT_FALSE(screen->running) << c.status;
        EXPECT_TRUE(sentSince(before).empty()) << c.status;
        closeDialog();
    }
}

TEST_F(SocietyBountyTest, AHelpCountsOneItemMoreWhateverTheAmountAndRedrawsTheEntry) {
    inGuild(3, 0);
    // The bounty of "p2" on the activity list already has one item. Replies are matched to it by
    // the poster's user id.
    module->activityHelpList = std::vector<DUserHelpTaskInfoPtr>{bounty("p2", 1)};
    UIMain::instance()->getPanel(IPanelGuild::ID);

    auto refused = std::make_shared<SSocietyHelpOtherResponse>();
    refused->status = SSocietyHelpOtherResponse::CAN_NOT_HELP_MYSELF;
    refused->requestUserId = "p2";
    module->helpOtherResponse(refused);
    EXPECT_EQ(dialogText(), "不能援助自己");
    // The refusal names the same poster, so the entry could be found; it stays at 1 because the
    // status is looked at first.
    EXPECT_EQ(module->readActivityHelpInfo("p2")->ownCount, 1) << "a refusal changes nothing";
    EXPECT_TRUE(screen->refreshed.empty());
    closeDialog();

    auto helped = std::make_shared<SSocietyHelpOtherResponse>();
    helped->requestUserId = "p2";
    helped->consumeRewardInfo = std::make_shared<DRewardInfo>();
    helped->consumeRewardInfo->type = 601;
    helped->consumeRewardInfo->rewardDataID = "i001";
    // Two items leave the player's stock although the count rises by one, so the test can tell the
    // amount taken from the number of helps.
    helped->consumeRewardInfo->amount = 2;
    auto pay = std::make_shared<DRewardInfo>();
    pay->type = 100;
    pay->rewardDataID = "money";
    pay->amount = 120;
    helped->helpReward = {pay};
    // Says how often each player has helped, by user id; the entry takes it over, which the check
    // on readHelpTimes confirms.
    helped->helpRecord = {{"p1", amf::Value(1)}};
    helped->societyLevel = 2;
    helped->societyContribution = 150;
    // Remembered beforehand, so the check covers the 120 paid and not the player's starting
    // balance.
    const double money = user->money();
    module->helpOtherResponse(helped);
    auto held = module->readActivityHelpInfo("p2");
    EXPECT_EQ(held->ownCount, 2) << "one more, though two were taken";
    EXPECT_EQ(held->readHelpTimes("p1"), 1);
    EXPECT_EQ(user->readMaterials(601).getAmount("i001"), 1);
    EXPECT_EQ(user->money(), money + 120);
    EXPECT_EQ(module->mySocietyInfoData->societyLevel, 2);
    EXPECT_EQ(module->mySocietyInfoData->contribute, 150);
    ASSERT_EQ(screen->refreshed.size(), 1u);
    auto entry = std::dynamic_pointer_cast<GuildActivityBountyUiData>(screen->refreshed[0]);
    ASSERT_TRUE(entry && entry->requestData);
    EXPECT_EQ(entry->userId, "p2");
    EXPECT_EQ(entry->requestData->curAmount, 2) << "the rebuilt entry shows the new count";
    // What the player still owns after giving: 3 - 2 = 1. The entry must be built after the item
    // was taken off, or it would show 3.
    EXPECT_EQ(entry->ownHaveNum, 1);
}

TEST_F(SocietyBountyTest, AClaimedPatrolShowsEveryRewardItPaysMoneyIncluded) {
    inGuild(3, 0);
    UIMain::instance()->getPanel(IPanelGuild::ID);
    auto claimed = std::make_shared<SSocietyPatrolRewardResponse>();
    auto pay = std::make_shared<DRewardInfo>();
    pay->type = 100;
    pay->rewardDataID = "money";
    pay->amount = 2000;
    auto ore = std::make_shared<DRewardInfo>();
    ore->type = 601;
    ore->rewardDataID = "i001";
    ore->amount = 2;
    claimed->rewardInfo = {pay, ore};
    // The same 2000 appears here and as the money reward. The balance ends at 2000, so the amount
    // is not counted twice.
    claimed->userMoney = 2000;
    const size_t before = peer.frames.size();
    module->patrolGetRewardResponse(claimed);
    EXPECT_EQ(user->money(), 2000);
    EXPECT_EQ(user->readMaterials(601).getAmount("i001"), 5);
    EXPECT_EQ(sentSince(before), std::vector<int32_t>{CSocietyPatrolInitRequest::MSG_NUM}) << "the list is asked again";
    auto bonus = std::dynamic_pointer_cast<PanelCommonGetBonus>(UIMain::instance()->cachedPanel(PanelCommonGetBonus::ID));
    ASSERT_TRUE(bonus && bonus->parent()) << "the get-bonus show is on the top layer";
    // Reads the list that the show is still to play through, so the test needs no frames and no
    // animation.
    const auto& shown = bonus->bonusContent()->pendingList();
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->size(), 2u) << "one card per reward, in reply order";
    EXPECT_EQ((*shown)[0]->type, 100);
    EXPECT_EQ((*shown)[0]->designAmount, 2000);
    EXPECT_EQ((*shown)[1]->rewardDataID, "i001");
    EXPECT_EQ((*shown)[1]->designAmount, 2);
}

// Each question of the members' management and of leaving offers 确定 and 取消: the cancel closes the dialog and
// sends nothing, the confirm sends the request.
TEST_F(SocietyBountyTest, EveryManagementQuestionHasACancelThatSendsNothing) {
    // The UI root connects the screen's listed events to the module when it makes the screen, so
    // raising one on it takes the same way as a press in the real view.
    auto guild = UIMain::instance()->getPanel(IPanelGuild::ID);
    ASSERT_TRUE(guild);
    auto raise = [&](const MessagePtr& e) { guild->invokeCallback(e); };
    // The dialogs need a member with a name and a position, and the requests need the id. All
    // three member cases share this record, which is safe because no server reply arrives to
    // change it.
    auto member = std::make_shared<GuildMembersUiData>();
    member->userData = std::make_shared<UserInfoUiData>();
    member->userData->id = "m2";
    member->userData->nickName = "阿二";
    member->guildPost = GuildMembersUiData::GUILD_ELDERS;
    struct Case {
        const char* what;
        std::function<void()> ask;
        int32_t request;
    } cases[] = {
        {"leave", [&] { raise(std::make_shared<DisplayEvent>(SocietyModule::EVENT_LEAVE)); }, CExitSocietyRequest::MSG_NUM},
        {"promote", [&] { raise(std::make_shared<GuildMemberEvent>(SocietyModule::EVENT_PROMOTE, member)); },
         CPromotionsRequest::MSG_NUM},
        {"demote", [&] { raise(std::make_shared<GuildMemberEvent>(SocietyModule::EVENT_DEMOTE, member)); },
         CDemotionRequest::MSG_NUM},
        {"remove", [&] { raise(std::make_shared<GuildMemberEvent>(SocietyModule::EVENT_KICK_OUT, member)); },
         CKickOutOfSocietyRequest::MSG_NUM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.ask();
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        ASSERT_TRUE(d && d->parent()) << "no question";
        EXPECT_TRUE(d->showsOk());
        ASSERT_TRUE(d->showsCancel()) << "no way to say no";
        EXPECT_EQ(d->cancelText(), StringTableManager::instance().UI_CANCEL_BTN_TXT);
        // Counted after the question is open, so the check covers the button and nothing that
        // asking might have sent.
        size_t before = peer.frames.size();
        d->onClickCancel();
        EXPECT_EQ(dialogText(), "<none>") << "the cancel closes the question";
        EXPECT_TRUE(sentSince(before).empty()) << "and sends nothing";
        // The cancel must leave the module able to ask again; a question that stayed marked as
        // open would fail here.
        c.ask();
        before = peer.frames.size();
        d->onClickOk();
        EXPECT_EQ(sentSince(before), std::vector<int32_t>{c.request});
        // The peer does not answer, so the callbacks registered for the reply would stay behind.
        // They are dropped here, and the dialog is taken off, so the next case starts clean.
        NetMessageHelper::removeAllCallback();
        closeDialog();
    }
}
