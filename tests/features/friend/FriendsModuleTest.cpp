// The friends module against a link peer: the order of the friend list, the view a reply refreshes, the search
// throttle on the manual clock, the result codes' texts, the energy gift's record, and the friendly duel's
// formation, request and finish held across a re-login.
#include <gtest/gtest.h>

#include "../hero/HeroFeatureFixture.h"
#include "app/text/StringTableManager.h"
#include "core/net/NetMessageHelper.h"
#include "core/net/TCPLink.h"
#include "features/friend/FriendEvents.h"
#include "features/friend/FriendsModule.h"
#include "features/friend/IPanelFriend.h"
#include "frame/FormationLink.h"
#include "model/tables/FriendsContainer.h"
#include "platform/amf/Codec.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/LinkHarness.h"
#include "support/ScopedInstall.h"
#include "support/ZonePeer.h"

using namespace vt;
using namespace vt::test;

namespace {

// The calls log keeps the views drawn, in order, while limits, tips and row refreshes go to their
// own fields, so a test can compare the log exactly without counting them. A limit of -1 or an
// unset tip means the module hasn't reported one yet.
struct FriendScreen : GpuDisplayBase, IPanelFriend {
    std::vector<std::string> calls;
    std::vector<FriendUiDataPtr> friends, applys;
    std::optional<std::vector<AddFriendUiDataPtr>> search;
    std::vector<FriendUiDataPtr> refreshed;
    int32_t friendMax = -1, applyMax = -1;
    std::optional<bool> tip;
    void initFriendData(const std::vector<FriendUiDataPtr>& r) override { calls.push_back("friends"), friends = r; }
    void friendMaxNum(int32_t m) override { friendMax = m; }
    void initFriendApplyData(const std::vector<FriendUiDataPtr>& r) override { calls.push_back("applys"), applys = r; }
    void applyListMaxNum(int32_t m) override { applyMax = m; }
    void showSearchFriends() override { calls.push_back("showSearch"); }
    void initSearchFriendData(const std::vector<AddFriendUiDataPtr>* r) override {
        calls.push_back("search");
        // A null list is kept as an empty one, so an unset search still means that no result was
        // drawn.
        search = r ? *r : std::vector<AddFriendUiDataPtr>{};
    }
    void refreshFriendData(const FriendUiDataPtr& r) override { refreshed.push_back(r); }
    void refreshAddData(const AddFriendUiDataPtr&) override { calls.push_back("added"); }
    void setApplyTipsVisible(bool v) override { tip = v; }
};

FriendUiData row(const char* id, bool gifted, bool online, int32_t days, int32_t rank) {
    FriendUiData r;
    r.id = id;
    r.isSendEnergy = gifted;
    r.isOnLine = online;
    r.loginDay = days;
    r.pvpLevel = rank;
    return r;
}

// In each case the later rules favour the other friend or tie, so only the rule named can give the
// result: the offline, ungifted "b" goes first although "a" is online, ranked and earlier by tag.
// Rank 0 means unranked and must sort after 57, though it is the smaller number.
TEST(FriendOrderTest, TheFirstRuleThatSeparatesTwoFriendsDecides) {
    struct Case {
        const char* what;
        FriendUiData first, second;
    } cases[] = {
        {"not gifted before gifted, even offline", row("b", false, false, 9, 0), row("a", true, true, 0, 1)},
        {"online before offline", row("b", false, true, 0, 0), row("a", false, false, 0, 1)},
        {"fewer days offline", row("b", false, false, 1, 0), row("a", false, false, 3, 1)},
        {"rank 12 before 57", row("b", false, false, 3, 12), row("a", false, false, 3, 57)},
        {"ranked before unranked", row("b", false, false, 3, 57), row("a", false, false, 3, 0)},
        {"then the tag", row("a", false, false, 3, 5), row("b", false, false, 3, 5)},
    };
    for (const auto& c : cases) {
        EXPECT_LT(FriendsModule::compareFriends(c.first, c.second), 0) << c.what;
        // A sort needs the comparison to change sign when its arguments are swapped and to give 0
        // for equal friends.
        EXPECT_GT(FriendsModule::compareFriends(c.second, c.first), 0) << c.what;
    }
    EXPECT_EQ(FriendsModule::compareFriends(row("a", false, false, 3, 5), row("a", false, false, 3, 5)), 0);
}

TEST(FriendDaysTest, OneDayAndLessCountsZero) {
    // Times are in milliseconds and a day is 86,400,000. Part days are dropped, so 172,799,999 is
    // still 1, but exactly one day counts as 0 where plain division would give 1. An elapsed time
    // of -5 is a login in the future and gives 0, not a negative count.
    const int64_t now = 10'000'000'000;
    for (auto [elapsed, days] : {std::pair<int64_t, int32_t>{86'400'000, 0}, {86'400'001, 1}, {172'799'999, 1},
                                 {172'800'000, 2}, {-5, 0}})
        EXPECT_EQ(Friends::daysOffline(static_cast<double>(now - elapsed), now), days) << elapsed;
}

// Requests travel over a socket to the peer, where the tests read them, but replies are handed
// straight to the module's handlers. A test thus picks the exact reply and its moment without
// scripting the peer.
class FriendsModuleTest : public HeroFeatureFixture {
protected:
    void SetUp() override {
        HeroFeatureFixture::SetUp();
        // The table is a shared instance, so rows from an earlier test are dropped before these
        // limits go in.
        DesignInstance<FriendsContainer>::resetForTests();
        auto limits = std::make_shared<FriendsInteractData>();
        limits->friendsMax = 50;
        limits->applyMax = 20;
        FriendsContainer::instance()->mapDesignData = DesignDataMap{{"1", limits}};
        link = std::make_shared<TCPLink>();
        // The link becomes the shared one before the module is initialised, so the link pumped
        // here is the one the module sends on.
        TCPLink::resetSharedForTests(link);
        UIMain::instance()->registerPanelClass(IPanelFriend::ID, [this] { return screen = std::make_shared<FriendScreen>(); });
        module()->initialize();
        link->connect("127.0.0.1", peer.port());
        // Either end can learn of the connection first, so both are waited for.
        ASSERT_TRUE(LinkHarness::pump(*link, peer, [&] { return peer.clientConnected() && link->isConnected(); }));
    }
    void TearDown() override {
        TCPLink::resetSharedForTests();
        DesignInstance<FriendsContainer>::resetForTests();
        HeroFeatureFixture::TearDown();
    }
    static std::shared_ptr<FriendsModule> module() { return FriendsModule::instance(); }
    void raise(const MessagePtr& e) { module()->callback(e); }
    std::vector<int32_t> sent() {
        // The condition never holds, so the pump runs its full span and a message that should not
        // have been sent gets time to arrive. Clearing the frames makes each call report only what
        // was sent since the last one, which is why a test may call it just to drain.
        LinkHarness::pump(*link, peer, [] { return false; }, 20);
        std::vector<int32_t> out;
        for (const auto& f : peer.frames) out.push_back(f.msgNum);
        peer.frames.clear();
        return out;
    }
    static std::shared_ptr<DFriendInfo> info(const char* tag, bool online = false, int32_t level = 10) {
        auto i = std::make_shared<DFriendInfo>();
        i->gamerTag = tag;
        i->name = std::string("name ") + tag;
        i->level = level;
        i->online = online;
        return i;
    }
    std::string dialogText() {
        // A closed dialog can stay in the panel cache, so its text counts only while the panel has
        // a parent.
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        return d && d->parent() ? d->text() : "<none>";
    }
    void closeDialog() { UIMain::instance()->hideTop(); }

    ZonePeer peer;
    std::shared_ptr<TCPLink> link;
    std::shared_ptr<FriendScreen> screen;
};

TEST_F(FriendsModuleTest, OpeningWithoutFriendsShowsTheAddFriendViewAndSearches) {
    module()->showPanel();
    EXPECT_EQ(sent(), std::vector<int32_t>{CFriendListRequest::MSG_NUM});
    // With no friends in the reply the module switches to the add-friend view and searches by
    // itself; the friend list isn't drawn.
    auto reply = std::make_shared<SFriendListResponse>();
    reply->applys = {info("x")};
    module()->onFriendList(reply);
    EXPECT_EQ(module()->showType(), FriendsModule::ADD_FRIENDS_TYPE);
    EXPECT_EQ(screen->calls, std::vector<std::string>{"showSearch"});
    EXPECT_EQ(sent(), std::vector<int32_t>{CFriendSearchRequest::MSG_NUM});
    EXPECT_EQ(screen->tip, true) << "an application waits";
}

TEST_F(FriendsModuleTest, OpeningWithFriendsShowsTheSortedListWithItsGiftMarks) {
    module()->showPanel();
    auto reply = std::make_shared<SFriendListResponse>();
    // The three go in as the reverse of the expected order. "gifted" is marked only through its
    // tag in energySendOut, and that mark puts it last, behind the offline "off", although it is
    // online.
    reply->friends = {info("gifted", true), info("off"), info("on", true)};
    reply->energySendOut = std::vector<std::string>{"gifted"};
    module()->onFriendList(reply);
    ASSERT_EQ(screen->friends.size(), 3u);
    EXPECT_EQ(screen->friends[0]->id, "on");
    EXPECT_EQ(screen->friends[1]->id, "off");
    EXPECT_EQ(screen->friends[2]->id, "gifted");
    EXPECT_TRUE(screen->friends[2]->isSendEnergy);
    EXPECT_EQ(screen->friendMax, 50);
    EXPECT_EQ(screen->tip, false);

    // The applications tab shows the applications in the reply's order, unsorted.
    auto apps = std::make_shared<SFriendListResponse>();
    apps->applys = {info("z"), info("a")};
    // This reply has no friends, yet unlike an opening without friends it starts no search: the
    // count at the end covers the whole test and finds one message.
    module()->onFriendList(apps);
    raise(std::make_shared<DisplayEvent>(IPanelFriend::EVENT_PANEL_FRIEND_TAB_APPLY_CLICK));
    ASSERT_EQ(screen->applys.size(), 2u);
    EXPECT_EQ(screen->applys[0]->id, "z");
    EXPECT_EQ(screen->applyMax, 20);
    EXPECT_TRUE(sent().size() == 1u) << "only the opening's list request; tabs send nothing";
}

TEST_F(FriendsModuleTest, AListPushedWhileAnotherScreenShowsSetsTheTipsAndDrawsNothing) {
    module()->showPanel();
    module()->onFriendList(std::make_shared<SFriendListResponse>());
    ASSERT_EQ(module()->showType(), FriendsModule::ADD_FRIENDS_TYPE);
    // The opening's search is drained and the call log emptied, so what follows can only come from
    // the push.
    sent();
    screen->calls.clear();
    UIMain::instance()->registerPanelClass("PanelElsewhere", [] { return std::make_shared<GpuDisplayBase>(); });
    UIMain::instance()->showPanel("PanelElsewhere");

    // Another player's application arrives as a pushed list.
    auto pushed = std::make_shared<SFriendListResponse>();
    pushed->applys = {info("x")};
    // The data and the tips follow the push even though the friends screen isn't showing; only
    // drawing and searching are held back.
    module()->onFriendList(pushed);
    EXPECT_TRUE(sent().empty()) << "no search from the add-friend view left behind";
    EXPECT_TRUE(screen->calls.empty());
    EXPECT_EQ(screen->tip, true);
    ASSERT_EQ(user->friendsList->applys.size(), 1u);

    // Back on the friends screen the next list draws again.
    clock->advance(2000);
    module()->showPanel();
    module()->onFriendList(pushed);
    EXPECT_EQ(screen->calls, std::vector<std::string>{"showSearch"});
}

TEST_F(FriendsModuleTest, SearchesWithin2000msAreRefusedWithoutMovingTheThrottle) {
    auto searchFor = [&](const char* t) {
        raise(std::make_shared<SearchFriendEvent>(IPanelFriend::EVENT_PANEL_FRIEND_SEARCH_BTN_CLICK, t));
    };
    searchFor("abc");
    ASSERT_EQ(sent(), std::vector<int32_t>{CFriendSearchRequest::MSG_NUM});
    clock->advance(1999);
    // The add-friend button shares the throttle with the typed search. At 1999 ms it is refused,
    // and the refusal must not restart the wait: 1 ms later the next search is 2000 ms after the
    // accepted one and goes out.
    raise(std::make_shared<DisplayEvent>(IPanelFriend::EVENT_PANEL_FRIEND_ADDFRIEND_BTN_CLICK));
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(dialogText(), StringTableManager::instance().getValue("FRIEND_SEARCH_TOO_FAST"));
    closeDialog();
    clock->advance(1);
    searchFor("abc");
    EXPECT_EQ(sent(), std::vector<int32_t>{CFriendSearchRequest::MSG_NUM}) << "2000 ms after the first";
}

TEST_F(FriendsModuleTest, RefuseAllWithoutApplicationsSendsNothing) {
    raise(std::make_shared<DisplayEvent>(IPanelFriend::EVENT_PANEL_FRIEND_REFUSE_ALL_APPLY_CLICK));
    EXPECT_TRUE(sent().empty());
    auto reply = std::make_shared<SFriendListResponse>();
    reply->panelType = 3;  // a screen that is none of the two: the data is kept, no view refreshed
    reply->applys = {info("x")};
    module()->onFriendList(reply);
    // The same click now sends, because an application is held, even though no view was refreshed.
    raise(std::make_shared<DisplayEvent>(IPanelFriend::EVENT_PANEL_FRIEND_REFUSE_ALL_APPLY_CLICK));
    auto frames = sent();
    EXPECT_EQ(frames, std::vector<int32_t>{CFriendRefuseApplyRequest::MSG_NUM});
}

TEST_F(FriendsModuleTest, ResultCodesShowTheirTexts) {
    // The codes 0, 2 and -42 have no text of their own here and fall back to the general error.
    struct Case {
        int32_t code;
        const char* key;
    } cases[] = {{-1, "FRIEND_STATUS_SELF_FULL"}, {-5, "FRIEND_STATUS_ADD_FRIEND_IS_SELF"},
                 {-7, "FRIEND_STATUS_ADD_FRIENDlIST__ALREADY"}, {-10, "FRIEND_COMPETITION_FIREND_TACTICAL_ERROR"},
                 {0, "UNKNOWN_ERROR"}, {2, "UNKNOWN_ERROR"}, {-42, "UNKNOWN_ERROR"}};
    for (const auto& c : cases) {
        module()->onFriendCode(std::make_shared<SFriendCode>(c.code));
        EXPECT_EQ(dialogText(), StringTableManager::instance().getValue(c.key)) << c.code;
        // Each dialog is closed before the next code, so a text can't be left over from the case
        // before.
        closeDialog();
    }
    auto added = std::make_shared<SFriendCode>(SFriendCode::APPLY_IS_SEND);
    added->addGamerTag = "t";
    module()->onFriendCode(added);
    EXPECT_EQ(dialogText(), "<none>");
}

TEST_F(FriendsModuleTest, AGiftIsRecordedOnlyWhenTheServerSaysSo) {
    auto r = std::make_shared<FriendUiData>();
    r->id = "f1";
    raise(std::make_shared<OperateFriendEvent>(IPanelFriend::EVENT_PANEL_FRIEND_SEND_ENERGY_BTN_CLICK, r));
    EXPECT_EQ(sent(), std::vector<int32_t>{CFriendsSendOutEnergy::MSG_NUM});
    auto refused = std::make_shared<SFriendsSendOutEnergyResponse>();
    // The refusal names the same friend, so a module that marked the row on any reply would fail
    // here.
    refused->result = SFriendsSendOutEnergyResponse::ALREADY_SEND;
    refused->gamerTag = "f1";
    module()->onSendEnergy(refused);
    EXPECT_FALSE(r->isSendEnergy) << "the give button stays enabled";
    EXPECT_EQ(dialogText(), StringTableManager::instance().getValue("FRIEND_ALREADY_SEND"));
    closeDialog();

    // Only the panel's factory was registered so far; fetching the panel builds the screen,
    // without which screen would be null in the checks below.
    UIMain::instance()->getPanel(IPanelFriend::ID);
    // The result is left at its default, which the module takes as success.
    auto ok = std::make_shared<SFriendsSendOutEnergyResponse>();
    ok->gamerTag = "f1";
    module()->onSendEnergy(ok);
    EXPECT_TRUE(r->isSendEnergy);
    ASSERT_EQ(screen->refreshed.size(), 1u);
    // The very row object from the click is refreshed, not a copy with the same id.
    EXPECT_EQ(screen->refreshed[0], r);
    EXPECT_EQ(user->friendsList->energySendOut, std::vector<std::string>{"f1"});
    EXPECT_EQ(user->bonusData->sendPowerTimes, 1);
    EXPECT_EQ(user->bonusData->sendPowerTotalTimes, 1);
}

TEST_F(FriendsModuleTest, AListReplyKeepsTheGiftListsItDoesNotCarry) {
    auto first = std::make_shared<SFriendListResponse>();
    first->panelType = 3;
    first->friends = {info("a")};
    first->energyReceive = std::vector<std::string>{"a", "b", "a"};
    module()->onFriendList(first);
    // This reply sets no energyReceive. The friends are replaced, here by none, but the receive
    // list of the first reply stays.
    auto second = std::make_shared<SFriendListResponse>();
    second->panelType = 3;
    module()->onFriendList(second);
    EXPECT_TRUE(user->friendsList->friends.empty());
    // One entry goes at a time: from a, b, a only the first a is removed, leaving b, a.
    user->friendsList->removeReceive("a");
    EXPECT_EQ(user->friendsList->energyReceive, (std::vector<std::string>{"b", "a"}));
}

}  // namespace

namespace {

// The formation screen as the duel opens it: what it was asked for, and its two callbacks.
struct FakeFormation : FormationLink {
    std::string tcId;
    // Both flags start as the opposite of what the duel should pass, so the checks can't succeed
    // if showPanel is never called.
    bool startShown = false, slotsEnabled = true;
    int32_t panelType = -1, recommend = -1, curr = -1;
    // Keeping the callbacks lets a test press start or leave the screen by calling them.
    StartFn start;
    ReturnFn back;
    void showPanel(const std::string& id, StartFn s, ReturnFn r, const amf::Value&, bool showStartBtn,
                   bool isSlotEnabled) override {
        tcId = id, start = std::move(s), back = std::move(r), startShown = showStartBtn, slotsEnabled = isSlotEnabled;
    }
    void setFightingInfo(int32_t r, int32_t c) override { recommend = r, curr = c; }
    void setPanelType(int32_t t) override { panelType = t; }
};

class FriendDuelTest : public FriendsModuleTest {
protected:
    void SetUp() override {
        FriendsModuleTest::SetUp();
        // The only arena rival has index 57 and a power of 4321, so a friend at rank 57 has a
        // power to compare with and one at rank 3 gets 0.
        auto rival = std::make_shared<RivalArena>();
        rival->index = 57;
        rival->fightingNumber = 4321;
        user->arena->rivals = {rival};
    }
    // The fight button of a friend of that arena rank.
    void fightButton(const char* id, int32_t rank) {
        auto r = std::make_shared<FriendUiData>();
        r->id = id;
        r->pvpLevel = rank;
        raise(std::make_shared<OperateFriendEvent>(IPanelFriend::EVENT_PANEL_FRIEND_FIGHT_BTN_CLICK, r));
    }
    // The finish went out and its wait ended without a verdict (the connection was lost).
    void finishedUnanswered() {
        module()->onFightFinished("g-duel", true);
        ASSERT_EQ(sent(), std::vector<int32_t>{CFriendCompetitionFightFinishRequest::MSG_NUM});
        // Dropping the callbacks ends the wait without an answer, which leaves the finish held for
        // a later resend.
        NetMessageHelper::removeAllCallback();
    }
    std::shared_ptr<FakeFormation> formation = std::make_shared<FakeFormation>();
    // Members are built in order of declaration, so formation must stand above this line, which
    // installs it.
    ScopedInstall<FormationLink> installed{formation};
};

}  // namespace

TEST_F(FriendDuelTest, TheFightButtonOpensTheDuelsFormationAndItsStartAsksForTheFriend) {
    fightButton("f57", 57);
    EXPECT_EQ(module()->duelFriend(), "f57");
    EXPECT_EQ(formation->tcId, "slots_freind_competition_attack");
    EXPECT_EQ(formation->panelType, 2) << "the rival's fighting power labels the comparison";
    EXPECT_TRUE(formation->startShown);
    EXPECT_FALSE(formation->slotsEnabled) << "substitute slots locked";
    EXPECT_EQ(formation->recommend, 4321) << "the arena rival at the friend's rank";
    EXPECT_EQ(formation->curr, user->readTacticalData("slots_freind_competition_attack")->fightingNumber());
    EXPECT_TRUE(sent().empty()) << "nothing is asked before the start";

    formation->start(amf::Value());
    // sent() would return only the numbers and clear the frames, but the request's body is needed
    // here.
    LinkHarness::pump(*link, peer, [] { return false; }, 20);
    ASSERT_EQ(peer.frames.size(), 1u);
    EXPECT_EQ(peer.frames[0].msgNum, CFriendCompetitionRequest::MSG_NUM);
    const auto& body = peer.frames[0].value;
    auto req = body.isTyped() ? std::dynamic_pointer_cast<CFriendCompetitionRequest>(body.asTyped()) : nullptr;
    ASSERT_TRUE(req);
    EXPECT_EQ(req->friendId, "f57");
    peer.frames.clear();

    // A refused duel only speaks; leaving the formation screen goes back to the friend list.
    NetMessageHelper::removeAllCallback();
    // The refusal comes before any fight, so there is no finish to hold.
    module()->onFriendCode(std::make_shared<SFriendCode>(SFriendCode::FRIEND_COMPETITION_FRINED_TACTICAL_ERROR));
    EXPECT_EQ(dialogText(), "好友防御阵容错误");
    EXPECT_FALSE(module()->pendingFinish().held());
    formation->back(std::nullopt);
    EXPECT_EQ(sent(), std::vector<int32_t>{CFriendListRequest::MSG_NUM});

    fightButton("f3", 3);
    EXPECT_EQ(formation->recommend, 0) << "no arena rival at that rank";
}

TEST_F(FriendDuelTest, TheFinishIsSentAgainAfterAReloginUntilItsVerdictComes) {
    finishedUnanswered();
    constexpr int32_t FINISH = CFriendCompetitionFightFinishRequest::MSG_NUM;
    // The flag says whether the link's own queue already sent the message. With true a second send
    // would be a duplicate; with false the module has to send the finish itself.
    module()->checkReconnected(std::map<int32_t, bool>{{FINISH, true}});
    EXPECT_TRUE(sent().empty()) << "the link's queue already sent it";
    module()->checkReconnected(std::map<int32_t, bool>{{FINISH, false}});
    EXPECT_EQ(sent(), std::vector<int32_t>{FINISH});
    NetMessageHelper::removeAllCallback();

    auto verdict = std::make_shared<SFriendCompetitionFightFinishResponse>();
    verdict->bWin = true;
    module()->onCompetitionFinish(verdict);
    EXPECT_TRUE(module()->lastWin()) << "the server's verdict decides";
    EXPECT_FALSE(module()->pendingFinish().held());
    module()->checkReconnected(std::nullopt);
    EXPECT_TRUE(sent().empty()) << "nothing is held after the verdict";
}

TEST_F(FriendDuelTest, AFinishAnsweredWithACodeEndsTheDuelAsALossAndKeepsNothing) {
    finishedUnanswered();
    // A won duel first sets lastWin to true, so the false below must come from the code and isn't
    // just the starting value.
    auto won = std::make_shared<SFriendCompetitionFightFinishResponse>();
    won->bWin = true;
    module()->onCompetitionFinish(won);
    finishedUnanswered();
    // The code arrives in place of a verdict and ends the duel: nothing stays held, so the
    // reconnect check below has nothing to resend.
    module()->onFriendCode(std::make_shared<SFriendCode>(SFriendCode::STATUS_NORMAL));
    EXPECT_EQ(dialogText(), StringTableManager::instance().getValue("UNKNOWN_ERROR"));
    EXPECT_FALSE(module()->lastWin());
    EXPECT_FALSE(module()->pendingFinish().held());
    module()->checkReconnected(std::nullopt);
    EXPECT_TRUE(sent().empty());
}
