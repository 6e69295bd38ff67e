// The arena fight's settlement across a re-login, the day's challenges and the arena wins it counts, the cap of
// the free challenges, and the artifact-trial rank's start value.
#include <gtest/gtest.h>

#include "app/main/BaseModule.h"
#include "app/main/GameMain.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "core/data/DesignInstance.h"
#include "core/net/NetMessageHelper.h"
#include "features/arena/ArenaContainer.h"
#include "features/arena/ArenaModule.h"
#include "features/arena/RankModule.h"
#include "frame/FormationLink.h"
#include "model/tables/VipContainer.h"
#include "model/user/ModelLinks.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "screens/base/SharedScreens.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/ModuleFixture.h"
#include "support/PeerLink.h"
#include "support/ScopedInstall.h"

using namespace vt;
using namespace vt::test;

namespace {

// Feeds hand-made server replies to the arena's module and checks two things: the messages it sent
// and the counters on the logged-in user. The first fixture calls the module directly and counts
// messages on a peer link. The second adds a UI root and a zone peer, so the questions of paying
// can be opened, cancelled and confirmed. User, design tables and modules are shared instances, so
// a test fills them before it acts and the fixtures reset them afterwards. A settlement stays
// pending from the end of the fight until its own verdict arrives.
constexpr int32_t FINISH = CArenaInstanceFightFinish::MSG_NUM;

class ArenaModuleTest : public ::testing::Test {
protected:
    // The reset comes before instance(), so each test works on a module made after it and inherits
    // no pending settlement.
    void SetUp() override {
        BaseModule::resetForTests();
        arena = ArenaModule::instance();
        arena->initialize();
    }
    void TearDown() override {
        // The fixture lets go of its module before the shared instances are reset. The user, the
        // arena table and the installed rules are put back too, since the next test in this
        // process would otherwise read them.
        arena.reset();
        FightModule::instance()->resetForTests();
        DesignInstance<ArenaContainer>::resetForTests();
        ArenaRulesLink::install(nullptr);
        UserManager::instance().resetForTests();
        BaseModule::resetForTests();
        GameMain::resetForTests();
    }
    // The settlement went out and its wait ended without a verdict (the connection was lost).
    void finishedUnanswered() {
        arena->onFightFinished("g-arena", true);
        // seen() takes the count asked for and returns the count found, so seen(FINISH, 2) == 1
        // further down means that no second settlement went out. A failing ASSERT here leaves only
        // this helper, and the test that called it runs on.
        ASSERT_EQ(net.seen(FINISH, 1), 1u);
        NetMessageHelper::removeAllCallback();
    }

    // Built before SetUp runs, so the module already has a link to send through when it is
    // initialized.
    PeerLink net;
    std::shared_ptr<ArenaModule> arena;
};

}  // namespace

// The map passed to checkReconnected tells for a message number whether the link's queue sent it
// after the reconnect. True leaves the count at 1, false sends again and makes 2, and no map at
// all also sends again and makes 3.
TEST_F(ArenaModuleTest, TheSettlementGoesOutAgainAfterAReloginUnlessTheLinkFlushedIt) {
    finishedUnanswered();
    arena->checkReconnected(std::map<int32_t, bool>{{FINISH, true}});
    EXPECT_EQ(net.seen(FINISH, 2), 1u) << "the link's queue already sent it";
    arena->checkReconnected(std::map<int32_t, bool>{{FINISH, false}});
    EXPECT_EQ(net.seen(FINISH, 2), 2u);
    // The repeated settlement is waiting for its own reply now. Dropping that wait plays a second
    // lost connection before the next check.
    NetMessageHelper::removeAllCallback();
    arena->checkReconnected(std::nullopt);
    EXPECT_EQ(net.seen(FINISH, 3), 3u);
    auto resent = net.last<CArenaInstanceFightFinish>(FINISH);
    ASSERT_TRUE(resent);
    // The repeat must name the same fight: the guid comes from the held settlement, not from a new
    // one.
    EXPECT_EQ(resent->guid, "g-arena");
}

// Two reply types reach the same callback. SArenaCodeResponse with code -5 leaves the settlement
// held, while SArenaInstanceFightFinish releases it and becomes the last result. The closing
// reconnect then finds nothing to repeat, so the count stays at 1.
TEST_F(ArenaModuleTest, ACodeReplyKeepsTheSettlementAndTheVerdictEndsIt) {
    finishedUnanswered();
    auto refused = std::make_shared<SArenaCodeResponse>();
    refused->code = -5;
    arena->callback(refused);
    EXPECT_TRUE(arena->pendingFinish().held());
    auto verdict = std::make_shared<SArenaInstanceFightFinish>();
    verdict->bWin = true;
    arena->callback(verdict);
    EXPECT_FALSE(arena->pendingFinish().held());
    EXPECT_EQ(arena->lastResult(), verdict);
    arena->checkReconnected(std::nullopt);
    EXPECT_EQ(net.seen(FINISH, 2), 1u);
}

// The count starts at 4, the win makes it 5 and the loss leaves it at 5. onFightFinished gets the
// same arguments in both rounds, so the difference can come only from the verdict's bWin.
TEST_F(ArenaModuleTest, AWonSettlementCountsTowardsTheArenaWinsTaskAndALostOneDoesNot) {
    auto user = std::make_shared<User>();
    user->bonusData->jjcSuccessTimes = 4;
    UserManager::instance().user = user;
    for (const bool win : {true, false}) {
        // A verdict ends the pending settlement, so the second round needs a fight end of its own.
        arena->onFightFinished("g-arena", true);
        auto verdict = std::make_shared<SArenaInstanceFightFinish>();
        verdict->bWin = win;
        arena->callback(verdict);
        EXPECT_EQ(user->bonusData->jjcSuccessTimes, 5) << (win ? "a win counts" : "a loss counts nothing");
    }
}

// A verdict with an error code still ends the settlement and counts as no win, but it must not
// wipe the best position, the current one or the rivals. The rivals go in as 40, 38 and are
// expected back as 38, 40, because rivalList orders them by rank.
TEST_F(ArenaModuleTest, ARefusedVerdictLeavesTheArenaStateTheScreenIsFilledFromWhole) {
    auto held = std::make_shared<DUserArenaInfo>();
    held->currIndex = 42;
    held->minIndex = 17;
    held->challengeRemainCount = 3;
    for (int32_t index : {40, 38}) {
        auto r = std::make_shared<DRivalArenaInfo>();
        r->userId = "rival-" + std::to_string(index);
        r->index = index;
        held->rivals.push_back(r);
    }
    auto user = std::make_shared<User>();
    user->arena->initByMsgUserArena(*held);
    UserManager::instance().user = user;
    // Reads the user's arena at each call, so the same lambda shows the list as it stands after
    // each refusal.
    auto ranks = [&] {
        std::vector<int32_t> out;
        for (const auto& r : ArenaModule::rivalList(*user->arena)) out.push_back(r->rank);
        return out;
    };
    // Refused without a state, and refused with the player's state as the server holds it (one challenge spent).
    auto stated = std::make_shared<DUserArenaInfo>(*held);
    // Only the copy drops to 2. The user was filled from the 3, so a 2 seen later must come from
    // the refusal's own state.
    stated->challengeRemainCount = 2;
    // The refusal without a state has to come first. After the one that carries a state the user
    // holds 2, and the 3 expected for the empty case could no longer be met.
    for (const auto& carried : {std::shared_ptr<DUserArenaInfo>{}, stated}) {
        SCOPED_TRACE(carried ? "the refusal carries the state" : "the refusal carries none");
        arena->onFightFinished("g-arena", true);
        auto refused = std::make_shared<SArenaInstanceFightFinish>();
        refused->code = SArenaInstanceFightFinish::ERROR_CODE_ENERGY_NOT_ENOUGH;
        refused->arena = carried;
        arena->callback(refused);
        EXPECT_FALSE(arena->pendingFinish().held());
        EXPECT_FALSE(arena->lastWin());
        EXPECT_EQ(user->arena->currIndex, 42);
        EXPECT_EQ(user->arena->minIndex, 17);
        EXPECT_EQ(ranks(), (std::vector<int32_t>{38, 40}));
        EXPECT_EQ(user->arena->challengeRemainCount, carried ? 2 : 3);
    }
}

TEST_F(ArenaModuleTest, EachChallengeGrantCountsTowardsTheDaysChallengesAndARefusedOneDoesNot) {
    auto stage = std::make_shared<ArenaInstanceData>();
    stage->id = "arena_1";
    // The grant below names its stage by id, so the table holds a stage under that same id.
    ArenaContainer::instance()->mapDesignData = DesignDataMap{{"arena_1", stage}};
    auto user = std::make_shared<User>();
    user->bonusData->jjcTimes = 2;
    UserManager::instance().user = user;
    auto refused = std::make_shared<SArenaCodeResponse>();
    refused->code = -5;
    arena->callback(refused);
    EXPECT_EQ(user->bonusData->jjcTimes, 2) << "a refused challenge counts nothing";
    // The loop values are the totals expected after each grant: 2 + 1 = 3, then 3 + 1 = 4. They
    // also give the two fights different guids.
    for (const int32_t after : {3, 4}) {
        auto grant = std::make_shared<SArenaInstanceRewardResponse>();
        grant->instanceId = "arena_1";
        grant->guid = "g-" + std::to_string(after);
        grant->remainCash = 100;
        arena->callback(grant);
        EXPECT_EQ(user->bonusData->jjcTimes, after) << "the grant that starts the fight counts one challenge";
    }
    EXPECT_EQ(user->bonusData->jjcSuccessTimes, 0) << "a challenge is not a win";
    // remainCash is the balance itself and not a gain: two grants of 100 leave 100, not 200.
    EXPECT_EQ(user->cash(), 100);
}

TEST_F(ArenaModuleTest, NoArtifactRankIsKnownBeforeALogin) {
    // No reply has been fed to the module, so -1 is its start value and stands for a rank not yet
    // known.
    EXPECT_EQ(RankModule::instance()->artifactBattleRank, -1);
}

TEST_F(ArenaModuleTest, AGainThatMayNotGoOverTheFreeChallengesStopsAtTheTablesAmount) {
    auto table = std::make_shared<ArenaContainer>();
    table->options = std::make_shared<ArenaOptions>();
    table->options->freeChallengeAmount = 5;
    // changeChallengeRemainCount gets no table as an argument. The amount of 5 reaches it through
    // the shared instance, which this call replaces until TearDown resets it.
    DesignInstance<ArenaContainer>::take(table);
    // The return value tells only whether the change was allowed, not whether the count moved: 5 +
    // 1 without overtop is accepted and stays at 5, while 0 - 1 is refused with false.
    struct Case {
        int32_t before, count;
        bool overtop, accepted;
        int32_t after;
    };
    const Case cases[] = {
        {4, 3, false, true, 5},    // capped at the free amount
        {2, 2, false, true, 4},    // below it: in full
        {5, 1, false, true, 5},    // at it: nothing more
        {7, 1, false, true, 7},    // above it (bought): kept
        {4, 3, true, true, 7},     // a granted reward goes over it
        {0, -1, false, false, 0},  // never below 0
        {3, -2, false, true, 1},
    };
    for (const auto& c : cases) {
        // A new record for each case, so no count carries over from the row before.
        UserArena a;
        a.challengeRemainCount = c.before;
        EXPECT_EQ(a.changeChallengeRemainCount(c.count, c.overtop), c.accepted) << c.before << " + " << c.count;
        EXPECT_EQ(a.challengeRemainCount, c.after) << c.before << " + " << c.count << (c.overtop ? " overtop" : "");
    }
}

namespace {
// The formation screen as the arena opens it: what it was asked, and its two callbacks.
struct HeldFormation : FormationLink {
    // One log for both calls, so comparing the whole vector checks their order as well as their
    // content.
    std::vector<std::string> calls;
    // Kept instead of run: a test calls it to play the panel's start or save button.
    StartFn start;
    ReturnFn back;
    void showPanel(const std::string& tcId, StartFn s, ReturnFn r, const amf::Value&, bool showStartBtn,
                   bool isSlotEnabled) override {
        // With no start button the text ends in " save", and " subs" follows only when the slots
        // are enabled. The expected string below, with \" save\" at its end, therefore proves that
        // both flags were false.
        calls.push_back("open " + tcId + (showStartBtn ? " start" : " save") + (isSlotEnabled ? " subs" : ""));
        start = std::move(s);
        back = std::move(r);
    }
    void setSaveOnCancel(bool save) override { calls.push_back(save ? "back saves" : "back stores nothing"); }
};
}  // namespace

// The defence team: its save button stores it and the arena then asks for its data again, whose reply gives touch
// back and shows the new fighting numbers (the save leaves touch blocked for its callback); backing out stores
// nothing.
TEST_F(ArenaModuleTest, TheDefenceTeamsSaveAsksForTheArenaAgainAndItsBackStoresNothing) {
    auto user = std::make_shared<User>();
    UserManager::instance().user = user;
    auto formation = std::make_shared<HeldFormation>();
    // Must be in place before the tap, because the module reaches the formation screen through the
    // installed link. The local pointer keeps access to the recorded calls.
    ScopedInstall<FormationLink> installed(formation);
    arena->onClickArenaTactical();
    EXPECT_EQ(formation->calls, (std::vector<std::string>{"open " + std::string(ArenaModule::TACTICAL_SLOTS_ARENA_DEFEND) + " save",
                                                          "back stores nothing"}));
    // Stops the test when no callback was handed over, as the next line calls it.
    ASSERT_TRUE(formation->start);
    formation->start(amf::Value());
    EXPECT_EQ(net.seen(CArenaGetDataRequest::MSG_NUM, 1), 1u) << "the save leads back to the arena";
}

namespace {
// The arena's questions of paying, in the confirm dialog on a UI root, against a zone peer.
class ArenaQuestionTest : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        SharedScreens::install();
        ConfirmModule::instance()->initialize();
        // Both tables are emptied before they are filled, so the prices below are the only ones in
        // force: 5 free challenges, then 2 bought ones at 20 cash.
        DesignInstance<ArenaContainer>::resetForTests();
        DesignInstance<VipContainer>::resetForTests();
        auto o = std::make_shared<ArenaOptions>();
        o->freeChallengeAmount = 5;
        o->cashChallengeCost = 20;
        o->cashChallengeAmount = 2;
        ArenaContainer::instance()->options = o;
        auto vip = std::make_shared<VipData>();
        vip->vipPrivilegeData.emplace();
        // Level 1 stands above level 0, so a player at level 0 is not at the top, which the case
        // of spent buys relies on.
        for (int32_t level : {0, 1}) (*vip->vipPrivilegeData)[level] = std::make_shared<VipPrivilegeData>();
        VipContainer::instance()->mapDesignData = DesignDataMap{{"vip", vip}};
        user = std::make_shared<User>();
        UserManager::instance().user = user;
        arena = ArenaModule::instance();
        arena->initialize();
        // Last, so that tables, user and module are ready before the peer link is used.
        connect();
    }
    void TearDown() override {
        arena.reset();
        DesignInstance<VipContainer>::resetForTests();
        DesignInstance<ArenaContainer>::resetForTests();
        ArenaRulesLink::install(nullptr);
        ModuleFixture::TearDown();
    }
    // The panel cache can still return a dialog that was closed, so being cached does not mean
    // being shown. Only one with a parent counts; otherwise the result is null.
    std::shared_ptr<PanelCommonConfirm> dialog() {
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        return d && d->parent() ? d : nullptr;
    }
    std::vector<int32_t> sentSince(size_t from) {
        // The condition is never true, so the pump runs to its limit of 20 instead of stopping
        // early. That gives an unwanted message time to arrive, which makes an empty result mean
        // something.
        LinkHarness::pump(*link, peer, [] { return false; }, 20);
        std::vector<int32_t> out;
        for (size_t i = from; i < peer.frames.size(); ++i) out.push_back(peer.frames[i].msgNum);
        return out;
    }

    std::shared_ptr<User> user;
    std::shared_ptr<ArenaModule> arena;
};
}  // namespace

// Each question that would spend cash (a bought challenge, the cooldown's skip, the top-up offer when the cash
// falls short, the top-up offer when no buys are left) offers 取消 beside its confirm, and the cancel closes it
// and sends nothing; the confirm of a bought challenge sends the challenge with the player's consent to pay.
TEST_F(ArenaQuestionTest, EveryQuestionOfPayingCanBeAnsweredNo) {
    auto formation = std::make_shared<HeldFormation>();
    ScopedInstall<FormationLink> installed(formation);
    auto rival = std::make_shared<ArenaUserUiData>();
    // The card's rank is what the request must carry as rivalIndex, checked at the end of the
    // loop.
    rival->rank = 7;
    // No row has a free challenge left. With 0 of 2 bought, 100 cash covers the price of 20 and 5
    // does not; with 2 of 2 bought, cash no longer matters. A confirmSends of 0 marks a question
    // whose confirm is not tried here.
    struct Case {
        const char* what;
        int32_t remain, bought, cash;
        bool tapOnly;  // the question comes at the tap on the card, before any formation
        int32_t confirmSends;
    } cases[] = {
        {"a bought challenge", 0, 0, 100, false, CArenaInstanceRewardRequest::MSG_NUM},
        {"cash short of the price", 0, 0, 5, false, 0},
        {"no buys left below the top VIP level", 0, 2, 100, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user->arena->challengeRemainCount = c.remain;
        user->arena->challengeBuyCount = c.bought;
        user->setCash(c.cash, std::nullopt);
        auto ask = [&] {
            // Cleared first, so a callback found afterwards belongs to this tap and not to an
            // earlier case.
            formation->start = nullptr;
            arena->onClickArenaChallenge(rival);
            if (!c.tapOnly) {
                ASSERT_TRUE(formation->start) << "the card opens the attack formation";
                formation->start(amf::Value());
            }
        };
        ask();
        auto d = dialog();
        ASSERT_TRUE(d) << "no question";
        EXPECT_TRUE(d->showsOk());
        ASSERT_TRUE(d->showsCancel()) << "no way to say no";
        EXPECT_EQ(d->cancelText(), "取消");
        // Taken while the question is open, so only what the cancel itself sends is counted.
        size_t before = peer.frames.size();
        d->onClickCancel();
        EXPECT_FALSE(dialog()) << "the cancel closes the question";
        EXPECT_TRUE(sentSince(before).empty()) << "and sends nothing";
        if (!c.confirmSends) continue;
        // The cancel closed the question, so it has to be raised a second time before its confirm
        // can be tried.
        ask();
        ASSERT_TRUE(d = dialog());
        before = peer.frames.size();
        d->onClickOk();
        EXPECT_EQ(sentSince(before), std::vector<int32_t>{c.confirmSends});
        auto sent = amf::decodeAs<CArenaInstanceRewardRequest>(peer.frames.back().body);
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->rivalIndex, 7);
        EXPECT_TRUE(sent->useCash);
        // The request just sent is still waiting for its reply, and that wait must not reach into
        // the next case.
        NetMessageHelper::removeAllCallback();
    }
}
