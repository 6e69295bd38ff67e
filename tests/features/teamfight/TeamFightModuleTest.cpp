// The co-op controller's matching and result half: what starts a matching, the room pushes and the countdown
// with its local time-out, the matching codes, the ally list built at success, the cancel, and what a finished
// reply grants and shows.
#include <gtest/gtest.h>

#include "app/main/BaseModule.h"
#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/flow/IStageView.h"
#include "battle/flow/msg/FightMessageClasses.h"
#include "battle/team/CSTeamFightResultInfo.h"
#include "battle/team/TeamSyncClasses.h"
#include "battle/view/panel/BattleScreens.h"
#include "core/data/DesignInstance.h"
#include "core/net/NetMessageHelper.h"
#include "core/net/TCPLink.h"
#include "display/DisplayFixture.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/teamfight/TeamFightModule.h"
#include "frame/ConfirmModule.h"
#include "model/user/ModelLinks.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/user/UserTacticalData.h"
#include "platform/gpu/ConcreteTexture.h"
#include "platform/gpu/Image.h"
#include "screens/base/SharedScreens.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/LogCapture.h"
#include "support/ModelLinksReset.h"
#include "support/ScopedInstall.h"
#include "support/TeamFightFakes.h"
#include "support/TeamFightTables.h"

using namespace vt;
using namespace vt::test;

namespace {

// Runs the real controllers against a fake panel, with everything the co-op controller sends
// caught in the sent list. Most of the state sits in shared singletons, so SetUp and TearDown both
// reset them. SetUp ends with the screen open and a formation that is ready to match.
class TeamFightModuleTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        BaseModule::resetForTests();
        UIMain::resetForTests();
        ConfirmModule::resetForTests();
        NetMessageHelper::resetForTests();
        registerFightMessageClasses();
        registerTeamSyncClasses();
        table = teamFightTable();
        table->setInstance(table);
        link = std::make_shared<TCPLink>();
        TCPLink::resetSharedForTests(link);
        SharedScreens::install();
        BattleScreens::install();
        UIMain::instance()->setSize(1280, 720);
        // The factory keeps the fake panel for the tests, so panel is null until showPanel() at
        // the end of SetUp makes the controller ask for it.
        UIMain::instance()->registerPanelClass(IPanelTeamFight::ID, [this] { return panel = std::make_shared<FakeTeamFightPanel>(); });
        ConfirmModule::instance()->initialize();
        FightModule::instance()->initialize();
        TeamFightModule::instance()->initialize();
        // The two senders are told apart by the flag: a direct message expects no answer, while a
        // request also lists the message numbers that may answer it.
        TeamFightModule::sender().direct = [this](const NetMessagePtr& m) { sent.push_back({m, {}, false}); };
        TeamFightModule::sender().request = [this](const NetMessagePtr& m, const std::vector<int32_t>& e) {
            sent.push_back({m, e, true});
        };
        user = std::make_shared<User>();
        user->id = "me";
        // Level 10 lies between the two stages of the table: tf_low is open to this player and
        // tf_high, which opens at 50, is not.
        user->level = 10;
        UserManager::instance().user = user;
        // The formation has to exist before the screen opens, because the team shown there is read
        // from it.
        formation(true, true, true);
        module().showPanel();
    }
    void TearDown() override {
        // The senders hold lambdas that point to this fixture, so they are dropped before anything
        // else is taken down.
        TeamFightModule::sender() = {};
        FightModule::instance()->resetForTests();
        TCPLink::resetSharedForTests();
        NetMessageHelper::resetForTests();
        UserManager::instance().resetForTests();
        DesignInstance<TeamFightContainer>::resetForTests();
        test::resetModelLinks();
        ConfirmModule::resetForTests();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        DisplayFixture::TearDown();
    }
    static TeamFightModule& module() { return *TeamFightModule::instance(); }
    // The player's team-fight formation: heroes in slots 0 and 1 and a pet in pet slot 0, as asked.
    void formation(bool slot0, bool slot1, bool pet) {
        // Each call builds a new formation and puts it in place of the one before, so nothing
        // carries over between cases. Six slots are made and those not asked for stay null. Heroes
        // of earlier calls remain in allHeroes, but a hero outside the formation does not count
        // for a matching.
        auto tc = std::make_shared<UserTacticalData>();
        tc->id = TeamFightModule::TACTICAL_ID;
        tc->heroSlots.resize(6);
        for (int s : {0, 1}) {
            if (!(s == 0 ? slot0 : slot1)) continue;
            auto h = std::make_shared<Hero>();
            h->id = "own" + std::to_string(s);
            h->dataId = "h001";
            user->allHeroes[h->id] = h;
            tc->heroSlots[size_t(s)] = h;
        }
        if (pet) tc->roziviPetSlots = {std::make_shared<UserRoziviPet>(0)};
        user->setTacticalData(TeamFightModule::TACTICAL_ID, tc);
    }
    TeamFightInstUiDataPtr stage(const std::string& id) {
        // Looks among the stages the controller gave the panel, so a test clicks the same data a
        // player would. An id that is not listed gives null.
        for (const auto& s : panel->stages)
            if (s->id == id) return s;
        return nullptr;
    }
    // Goes through the click on a stage, so it needs a stage that is open, two heroes and a pet.
    void startMatching(const std::string& id = "tf_low") {
        module().onUIIntoRoom(stage(id));
        ASSERT_TRUE(module().inMatching());
    }
    // Builds a join push for room 7, leaving the join flag at the message's default. Without a
    // list, userSnapshots is left unset, which is the push that only announces the ids.
    static std::shared_ptr<STeamFightMatchingUserChange> join(std::vector<DUserTeamFightSnapshotPtr> snaps,
                                                              bool withList = true) {
        auto m = std::make_shared<STeamFightMatchingUserChange>();
        m->serviceId = "svc";
        m->roomId = 7;
        if (withList) m->userSnapshots = std::move(snaps);
        return m;
    }
    // Code 0 is a success and the failures are negative. The seat in center says who is the sync
    // center, and the 12 is the number that appears in the text for code -1.
    static std::shared_ptr<STeamFightMatchingSuccess> success(int32_t code, int32_t center = 0) {
        auto m = std::make_shared<STeamFightMatchingSuccess>();
        m->code = code;
        m->guid = "G1";
        m->instId = "tf_low";
        m->syncCenterSeat = center;
        m->quitPunishmentLeft = 12;
        return m;
    }
    // The dialog stays cached after it closes, so it counts as shown only while it has a parent.
    std::shared_ptr<PanelCommonConfirm> dialog() {
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        return d && d->parent() ? d : nullptr;
    }
    void closeDialog() { ConfirmModule::instance()->hidePanel(); }
    // Real time passes in one jump and one frame runs.
    void wait(int64_t ms) {
        // However long the jump, only one frame runs. That is enough for a timer that is due, but
        // work spread over frames, such as loading a battle, needs many short calls.
        clock->advance(ms);
        frames.raise();
    }

    struct Sent {
        NetMessagePtr msg;
        std::vector<int32_t> expected;
        bool request;
    };
    std::vector<Sent> sent;
    std::shared_ptr<TeamFightContainer> table;
    std::shared_ptr<TCPLink> link;
    std::shared_ptr<User> user;
    std::shared_ptr<FakeTeamFightPanel> panel;
};

TEST_F(TeamFightModuleTest, TheScreenListsStagesByLevelWithTheTeamAndWhatIsOpen) {
    ASSERT_TRUE(panel);
    // The stages come sorted by opening level, so index 0 is the one level 10 may enter and index
    // 1 the one that waits for 50.
    ASSERT_EQ(panel->stages.size(), 2u);
    EXPECT_EQ(panel->stages[0]->id, "tf_low");
    EXPECT_TRUE(panel->stages[0]->isOpen);
    EXPECT_EQ(panel->stages[0]->res, "pic_tf_low");
    EXPECT_EQ(panel->stages[1]->openLevel, 50);
    EXPECT_FALSE(panel->stages[1]->isOpen);
    ASSERT_TRUE(panel->team);
    EXPECT_EQ(panel->team->heroSlotAry.size(), 2u);
}

TEST_F(TeamFightModuleTest, AMatchingStartsOnlyForAnOpenStageAndAFullFormation) {
    struct Case {
        const char* name;
        const char* stage;
        bool slot0, slot1, pet;
        std::string text;  // the dialog's text; empty: none
        bool sends;
    };
    StringTableManager& t = StringTableManager::instance();
    // The ready case stands last because it leaves a matching running, and the refused cases
    // expect none. Heroes are checked before the pet, and a stage that is not open is refused
    // without a dialog.
    const Case cases[] = {
        {"stage above the player's level", "tf_high", true, true, true, "", false},
        {"hero only in slot 1", "tf_low", false, true, true, t.getValue("TEAM_FIGHT_TACTICAL_NOT_ENOUGH_HERO"), false},
        {"hero only in slot 0", "tf_low", true, false, true, t.getValue("TEAM_FIGHT_TACTICAL_NOT_ENOUGH_HERO"), false},
        {"no hero", "tf_low", false, false, true, t.getValue("TEAM_FIGHT_TACTICAL_NOT_ENOUGH_HERO"), false},
        {"two heroes, no pet", "tf_low", true, true, false, t.getValue("TEAM_FIGHT_TACTICAL_NO_PET"), false},
        {"ready", "tf_low", true, true, true, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        formation(c.slot0, c.slot1, c.pet);
        module().onUIIntoRoom(stage(c.stage));
        EXPECT_EQ(dialog() ? dialog()->text() : "", c.text);
        // A dialog left open would be read as the answer to the next case.
        closeDialog();
        EXPECT_EQ(module().inMatching(), c.sends);
        ASSERT_EQ(sent.size(), c.sends ? 1u : 0u);
        if (!c.sends) continue;
        auto m = std::dynamic_pointer_cast<CTeamFightRandomMatch>(sent[0].msg);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->instId, "tf_low");
        EXPECT_TRUE(sent[0].request);
        EXPECT_EQ(sent[0].expected, (std::vector<int32_t>{1038011, 1038002}));
    }
    EXPECT_EQ(t.getValue("TEAM_FIGHT_ALERT_MATCHING_TIMEOUT"), "配桌超时！");
}

TEST_F(TeamFightModuleTest, JoinPushesOpenTheRoomOnceAndEachReArmsTheCountdownAndTheLocalTimeout) {
    startMatching();
    // A push without a list stores the room and service ids, which a cancel needs later, but opens
    // no room and starts neither the countdown nor the time-out.
    module().callback(join({}, false));
    EXPECT_EQ(module().roomId(), 7);
    EXPECT_EQ(module().serviceId(), "svc");
    EXPECT_EQ(panel->roomsOpened, 0) << "ids only: no room view";
    EXPECT_TRUE(panel->countdowns.empty());
    EXPECT_FALSE(module().timeoutArmed());

    module().callback(join({teamSnapshot("me", 1)}));
    EXPECT_EQ(panel->roomsOpened, 1);
    EXPECT_EQ(panel->roomStage->id, "tf_low");
    // The panel counts down from 15 while the controller's own limit is 17 seconds, so the number
    // on screen runs out two seconds before the matching is given up.
    EXPECT_EQ(panel->countdowns, std::vector<int32_t>{15});
    ASSERT_EQ(panel->members.size(), 1u);
    EXPECT_TRUE(panel->members[0]->isCurUser);
    EXPECT_EQ(panel->members[0]->heroSlotAry.size(), 2u);

    wait(10'000);
    module().callback(join({teamSnapshot("other", 0)}));
    EXPECT_EQ(panel->roomsOpened, 1) << "only the first join opens the room view";
    EXPECT_EQ(panel->countdowns, (std::vector<int32_t>{15, 15}));
    EXPECT_FALSE(panel->members[1]->isCurUser);
    EXPECT_EQ(panel->members[1]->userName, "name other");

    // This is 26.9 seconds after the first join but 16.9 after the second. The matching could not
    // still be running unless the second join had started the 17 seconds again; the 100 ms that
    // follow complete them.
    wait(16'900);
    EXPECT_TRUE(module().inMatching()) << "17 s count from the last join";
    wait(100);
    EXPECT_FALSE(module().inMatching());
    EXPECT_EQ(panel->view, "list");
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->text(), "配桌超时！");
    closeDialog();
    sent.clear();
    // The matching has already ended, so this call meets the guard and returns without opening the
    // dialog a second time.
    module().onMatchingTimeout();
    EXPECT_FALSE(dialog()) << "a time-out with no matching does nothing";
    EXPECT_TRUE(sent.empty()) << "no cancel goes to the server";
}

TEST_F(TeamFightModuleTest, PushesWithoutAMatchingAreDroppedAndACancelThenSendsNothing) {
    LogCapture log;
    // No matching was started, so both pushes are dropped whole: no room opens and no guid is
    // kept. The cancel that follows has nothing to cancel and only writes to the log.
    module().callback(join({teamSnapshot("me", 0)}));
    module().callback(success(0));
    EXPECT_EQ(panel->roomsOpened, 0);
    EXPECT_TRUE(module().guid().empty());
    module().onUIRoomBack();
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(log.has("不在配桌等待状态，玩家变化的消息没有处理！！！"));
    EXPECT_TRUE(log.has("不在配桌等待状态，配桌成功消息没有处理！！！"));
    EXPECT_TRUE(log.has("不在配桌中，为什么收到了取消配桌的消息？？？？"));
}

TEST_F(TeamFightModuleTest, ALeavePushFreesTheSeatsItNamesAndSkipsEmptyOnes) {
    startMatching();
    module().callback(join({teamSnapshot("me", 0), teamSnapshot("a", 1), teamSnapshot("b", 2)}));
    auto leave = std::make_shared<STeamFightMatchingUserChange>();
    leave->join = false;
    // The first 2 frees the seat of b and the second finds it empty; nobody sits at 5 or -1. So b
    // is removed from the panel once. The seats are not moved up afterwards: a is still found at
    // index 1.
    leave->leaveUserIdxs = std::vector<int32_t>{2, 2, 5, -1};
    module().callback(leave);
    EXPECT_EQ(panel->removed, std::vector<std::string>{"b"});
    EXPECT_FALSE(module().roomUserList()[2]);
    EXPECT_TRUE(module().roomUserList()[1]);
}

TEST_F(TeamFightModuleTest, MatchingCodesShowTheirTextsAndEveryFailureEndsTheMatching) {
    StringTableManager& t = StringTableManager::instance();
    struct Case {
        int32_t code;
        std::string text, title;
    };
    // Code -1 puts the 12 of the reply into its text. Codes -5 and -6 show the same texts as the
    // checks made before a matching, with no title. Code -4 and the unknown -77 open no dialog,
    // yet they end the matching like the others.
    const Case cases[] = {
        {-1, "由于最近一次强退记录，您在12分钟之后才能进行组队~", "冷却中~"},
        {-2, t.getValue("TEAM_FIGHT_ERROR_INSTANCE_NOT_FOUND"), "出错了~"},
        {-3, "你的等级太低了，亲  ~~", "出错了~"},
        {-4, "", ""},
        {-5, t.getValue("TEAM_FIGHT_TACTICAL_NOT_ENOUGH_HERO"), ""},
        {-6, t.getValue("TEAM_FIGHT_TACTICAL_NO_PET"), ""},
        {-77, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        startMatching();
        module().callback(join({teamSnapshot("me", 0)}));
        module().callback(success(c.code));
        EXPECT_EQ(dialog() ? dialog()->text() : "", c.text);
        EXPECT_EQ(dialog() ? dialog()->title() : "", c.title);
        closeDialog();
        EXPECT_FALSE(module().inMatching());
        EXPECT_FALSE(module().timeoutArmed());
        EXPECT_EQ(panel->view, "list");
        // A failed matching must leave no battle entry pending, as a success would.
        EXPECT_FALSE(module().entering());
    }
}

TEST_F(TeamFightModuleTest, SuccessBuildsTheAlliesInSeatOrderAndEntersTheBattleTwoSecondsLater) {
    startMatching();
    // Joins arrive out of seat order; a robot sits in seat 2.
    module().callback(join({teamSnapshot("bot", 2, true, 3)}));
    module().callback(join({teamSnapshot("me", 1, false, 3), teamSnapshot("p0", 0)}));
    // The sync center is seat 1, where this player sits, so isSyncCenter() holds for this client.
    module().callback(success(0, 1));
    // The matching and its time-out end as soon as the success arrives, not when the battle
    // starts. Otherwise the time-out could still fire during the two seconds of waiting.
    EXPECT_FALSE(module().inMatching());
    EXPECT_FALSE(module().timeoutArmed());
    EXPECT_TRUE(module().isSyncCenter());
    struct Want {
        std::string id;
        int32_t slot, seat;
        bool member, robot;
    };
    // The order follows the seats 0, 1, 2 and not the order of the joins. This player's heroes
    // take the slots 2, 0, -2, while each other member's take -3, -1, 1. Two members can therefore
    // share a slot number, as p0_a and bot_a do, and only the seat tells them apart.
    const Want want[] = {
        {"p0_a", -3, 0, true, false}, {"p0_b", -1, 0, true, false},
        {"me_a", 2, 1, false, false}, {"me_b", 0, 1, false, false}, {"me_c", -2, 1, false, false},
        {"bot_a", -3, 2, true, true}, {"bot_b", -1, 2, true, true},   {"bot_c", 1, 2, true, true},
    };
    const auto& allies = module().allies();
    ASSERT_EQ(allies.size(), std::size(want));
    for (size_t i = 0; i < allies.size(); ++i) {
        SCOPED_TRACE(want[i].id);
        EXPECT_EQ(allies[i]->id, want[i].id);
        EXPECT_EQ(allies[i]->battleIdx, want[i].slot);
        EXPECT_EQ(allies[i]->battleTeamSeat, want[i].seat);
        EXPECT_EQ(allies[i]->isTeamMember, want[i].member);
        EXPECT_EQ(allies[i]->isRobot, want[i].robot);
    }
    // The two heroes of seat 0 come first, so index 2 is this player's first hero. It must be a
    // different object from the one in the player's own collection.
    EXPECT_NE(allies[2], user->allHeroes["own0"]) << "the battle fights with the snapshot's heroes";
    // The battle's formation is stored under an id of its own, beside the one the player has set
    // up. It holds the very same hero objects as the ally list.
    auto temp = user->readTacticalData(TeamFightModule::TACTICAL_TEMP_ID);
    ASSERT_TRUE(temp);
    EXPECT_EQ(temp->slot(2), allies[2]) << "the first hero is the captain's slot";
    EXPECT_EQ(temp->slot(0), allies[3]);

    auto fight = FightModule::instance();
    // Stops 10 ms short of the two seconds to show that the battle has not been entered yet; the
    // next wait reaches exactly 2000 ms.
    wait(1990);
    EXPECT_TRUE(fight->currGuid().empty());
    wait(10);
    EXPECT_EQ(fight->currGuid(), "G1");
    EXPECT_TRUE(fight->isTeamFight());
    EXPECT_EQ(fight->instData()->id, "tf_low");
    // The battle gets the address of this controller's relay, not a copy, so both sides work with
    // one object.
    EXPECT_EQ(fight->teamRelay(), &module().relay());
    EXPECT_EQ(fight->currTcId(), TeamFightModule::TACTICAL_TEMP_ID);
}

TEST_F(TeamFightModuleTest, CancelSendsTheRoomIdAndStopsTheTimeout) {
    startMatching();
    module().callback(join({teamSnapshot("me", 0)}));
    // Drops the request that started the matching, so that the first entry below is the cancel.
    sent.clear();
    module().onUIRoomBack();
    ASSERT_EQ(sent.size(), 1u);
    auto m = std::dynamic_pointer_cast<CTeamFightMatchingCancel>(sent[0].msg);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->roomId, 7);
    EXPECT_EQ(m->serviceId.value_or(""), "svc");
    EXPECT_FALSE(sent[0].request);
    EXPECT_FALSE(module().inMatching());
    EXPECT_FALSE(module().timeoutArmed());
    // Longer than the 17 seconds of the time-out the join had armed, so one that was still alive
    // would have opened its dialog by now.
    wait(20'000);
    EXPECT_FALSE(dialog()) << "the cancelled matching never times out";
}

TEST_F(TeamFightModuleTest, AFinishedReplyGrantsAndCountsOnlyAnAcceptedFirstReport) {
    struct Case {
        const char* name;
        bool bWin;
        int32_t code;
        int32_t checkCode;
        bool reSent;
        bool rewards;
        double money;     // the player's money after the reply
        int32_t times;    // the success count after it
        bool resultData;  // the result screen gets the win's record
        bool hasRewards;
    };
    // Money and count change only when the fight is won, both codes accept it and the reply is not
    // a repeat. A repeated reply still gives the result screen its record and rewards to show, but
    // adds nothing to the player. A win without rewards raises the count and has its record, with
    // hasRewards() false.
    const Case cases[] = {
        {"accepted win", true, 0, 1, false, true, 100, 3, true, true},
        {"win of a room the server lost", true, -2, 1, false, true, 0, 0, false, false},
        {"win its check refused", true, 0, 5, false, true, 0, 0, false, false},
        {"repeated reply", true, 0, 1, true, true, 0, 0, true, true},
        {"loss", false, 0, 1, false, true, 0, 0, false, false},
        {"win without rewards", true, 0, 1, false, false, 0, 3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from zero, so 100 money and a count of 3 can only come from the reply
        // of that case.
        user->setMoney(0);
        user->bonusData->teamFightSuccessTimes = 0;
        auto r = std::make_shared<STeamFightFinished>();
        r->bWin = c.bWin;
        r->code = c.code;
        r->reSent = c.reSent;
        r->fightMsg = std::make_shared<SFightServerAuth>();
        // This verdict on the fight is separate from the code of the reply itself: in the refused
        // case the reply has code 0 and only this one is 5.
        r->fightMsg->code = c.checkCode;
        r->teamFightSuccessTimes = 3;
        if (c.rewards) {
            auto money = std::make_shared<DRewardInfo>();
            money->type = 100;
            money->amount = 100;
            r->instRewards = std::vector<DRewardInfoPtr>{money};
        }
        module().callback(r);
        EXPECT_EQ(user->money(), c.money);
        EXPECT_EQ(user->bonusData->teamFightSuccessTimes, c.times);
        // The controller lives on through all the cases, so the record of a won case has to be
        // gone after a later reply that earns none. The second case checks this right after the
        // first.
        EXPECT_EQ(static_cast<bool>(module().uiFightResultData()), c.resultData);
        EXPECT_EQ(module().hasRewards(), c.hasRewards);
        // The room is emptied whatever the outcome, the refused and lost fights included.
        EXPECT_TRUE(module().roomUserList().empty());
    }
}

TEST_F(TeamFightModuleTest, AWinWithoutRewardsSkipsTheResultScreenAndALossShowsIt) {
    // No finished reply has come in, so there are no rewards to show and a win leads straight back
    // to the list. A loss opens the result screen even so.
    module().onWinLose(true);
    EXPECT_FALSE(UIMain::instance()->cachedPanel("PanelFightResult")) << "no result screen";
    EXPECT_EQ(panel->view, "list");
    module().onWinLose(false);
    auto result = UIMain::instance()->cachedPanel("PanelFightResult");
    ASSERT_TRUE(result);
}

// A headless battle view that has a bust portrait for one hero only.
class PortraitView : public IStageView {
public:
    PortraitView(std::string heroId, gpu::ImagePtr p) : heroId_(std::move(heroId)), portrait_(std::move(p)) {}
    gpu::ImagePtr readHeroPortrait(const std::string& heroId) const override {
        // The null for any other hero is what the second result row is checked against.
        return heroId == heroId_ ? portrait_ : nullptr;
    }

private:
    std::string heroId_;
    gpu::ImagePtr portrait_;
};

// The won fight's result rows are this player's formation heroes, each with its portrait from the battle (the
// server's snapshot of this player names the same heroes the formation holds).
TEST_F(TeamFightModuleTest, AWonFightsResultRowsCarryTheHeroesBattlePortraits) {
    // Replaces the formation from SetUp, whose heroes are own0 and own1. The result rows look up
    // portraits by hero id, so the formation must use the ids of the snapshot, me_a and me_b.
    auto tc = std::make_shared<UserTacticalData>();
    tc->id = TeamFightModule::TACTICAL_ID;
    for (const char* id : {"me_a", "me_b"}) {
        auto h = std::make_shared<Hero>();
        h->id = id;
        h->dataId = "h001";
        user->allHeroes[h->id] = h;
        tc->heroSlots.push_back(h);
    }
    tc->roziviPetSlots = {std::make_shared<UserRoziviPet>(0)};
    user->setTacticalData(TeamFightModule::TACTICAL_ID, tc);
    auto portrait = gpu::Image::create(std::make_shared<gpu::ConcreteTexture>(4, 4));
    // Gives the fight a stage view that knows the portrait of me_a alone. It has to be installed
    // before the battle is created, and the scoped install takes it out again when the test ends.
    struct Portraits : FightFeatureLink {
        gpu::ImagePtr portrait;
        std::shared_ptr<IStageView> makeStageView() override {
            return std::make_shared<PortraitView>("me_a", portrait);
        }
    };
    auto views = std::make_shared<Portraits>();
    views->portrait = portrait;
    ScopedInstall<FightFeatureLink> installed(views);

    startMatching();
    module().callback(join({teamSnapshot("me", 0), teamSnapshot("p1", 1), teamSnapshot("bot", 2, true)}));
    module().callback(success(0));
    wait(2000);
    auto fight = FightModule::instance();
    ASSERT_EQ(fight->currGuid(), "G1");
    // Tells the fight that the loading screen is up, which the test has to do itself as nothing is
    // drawn. The battle is then made over several frames, so up to 60 of 33 ms are run until
    // battleStg is set.
    fight->onUILoadingShowed();
    for (int i = 0; i < 60 && !fight->battleStg; ++i) wait(33);
    ASSERT_TRUE(fight->battleStg) << "no battle";

    auto r = std::make_shared<STeamFightFinished>();
    r->bWin = true;
    // The reply has no rewards, but an accepted win is enough for the record the rows are read
    // from.
    r->fightMsg = std::make_shared<SFightServerAuth>();
    r->fightMsg->code = SFightServerAuth::CODE_SUCCESS;
    module().callback(r);
    auto shown = module().uiFightResultData();
    ASSERT_TRUE(shown && shown->slotHeros());
    const auto& rows = *shown->slotHeros();
    // Only this player's two heroes get rows, although the battle also held those of p1 and the
    // robot.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->hero->id, "me_a");
    EXPECT_EQ(rows[0]->res, portrait) << "the first hero's portrait from the battle";
    EXPECT_EQ(rows[1]->res, nullptr) << "a hero the battle has no portrait for";
}

}  // namespace
