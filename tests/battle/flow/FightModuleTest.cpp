/*
 * Takes a FightModule from entering a battle to its verdict, with a manual clock, frames raised by
 * hand and a stage whose outcome the test sets. Outgoing messages land in a list through replaced
 * sender hooks, and server replies are fed in by calling the module directly. The usual path is
 * enter, cover with the loading screen, let the delay frames pass, finish the stage, send the
 * result through its final exit and answer it. Clock, timer, sender and link are shared by the
 * whole process, so the fixture puts them in place before a test and undoes them after it. A
 * second fixture enters with artifact-trial data to cover loss, revival and exit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/text/StringTableManager.h"
#include "battle/flow/FightModule.h"
#include "battle/flow/msg/FightMessageClasses.h"
#include "battle/flow/msg/ResultInfoArenaTimestamp.h"
#include "battle/flow/msg/ResultInfoReviveAllies.h"
#include "battle/flow/stage/InstanceData.h"
#include "core/events/GlobalTimer.h"
#include "platform/amf/Codec.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"
#include "support/LogCapture.h"

namespace vt {
namespace {

// A stage whose outcome the test decides.
class OutcomeStage : public BattleStage {
public:
    // While both flags are false neither side counts as wiped out. enterAndBuild sets exactly one
    // of them, so the finish check has a clear winner.
    bool enemiesDead = false;
    bool alliesDead = false;

protected:
    bool allyAllDead() const override { return alliesDead; }
    bool enemyAllDead() const override { return enemiesDead; }
};

// One captured message. request tells which sender hook took it, and expected holds the reply ids
// given with a request; it stays empty for a direct send.
struct Sent {
    NetMessagePtr msg;
    bool request;
    std::vector<int32_t> expected;
};

// The set-up builds the test's stage; the forced-quit questions are counted.
struct TestFightLink : FightFeatureLink {
    explicit TestFightLink(std::shared_ptr<OutcomeStage>& s) : stage(s) {}
    // Refers to the fixture's own pointer, so a stage built by the module shows up in the test at
    // once. The fixture must outlive the link's use, which is why TearDown uninstalls the link.
    std::shared_ptr<OutcomeStage>& stage;
    int quitAsked = 0;
    std::string quitText;
    std::vector<std::string> quitWords;  // title, confirm, cancel
    // Runs again for a later entry and replaces the fixture's stage, so a test that enters twice
    // must not hold on to the earlier pointer.
    BattleStagePtr buildStage(FightModule&) override {
        stage = std::make_shared<OutcomeStage>();
        return stage;
    }
    // Both callbacks are dropped, so nothing answers the question on its own; a test that wants
    // the quit calls onUIConfirmForceQuit itself.
    void showForceQuitConfirm(const std::string& text, const std::string& title, const std::string& confirm,
                              const std::string& cancel, std::function<void()>, std::function<void()>) override {
        ++quitAsked;
        quitText = text;
        quitWords = {title, confirm, cancel};
    }
};

class FightModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = runtime::Clock::installManual();
        // The timer is a singleton that is given a pointer to this fixture's frames. It is reset
        // here before the binding and again in TearDown while frames is still alive.
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames);
        registerFightMessageClasses();
        // sender() hands out a reference to shared state. The old hooks are saved before they are
        // overwritten, because the new ones capture this fixture and must not be called once it is
        // gone.
        oldSender = FightModule::sender();
        FightModule::sender().direct = [this](const NetMessagePtr& m) { sent.push_back({m, false, {}}); };
        FightModule::sender().request = [this](const NetMessagePtr& m, const std::vector<int32_t>& e) {
            sent.push_back({m, true, e});
        };
        link = std::make_shared<TestFightLink>(stage);
        FightFeatureLink::install(link);
        auto story = std::make_shared<InstanceData>();
        story->id = "inst_1";
        story->arenaBlocks.push_back(std::make_shared<ArenaBlock>());
        inst = story;
        fm = std::make_shared<FightModule>();
    }
    void TearDown() override {
        // The module is reset first, while the hooks, the link and the timer it works with are
        // still in place.
        fm->resetForTests();
        FightModule::sender() = oldSender;
        FightFeatureLink::install(nullptr);
        GlobalTimer::instance().resetForTests();
        runtime::Clock::install(nullptr);
    }
    void frame(int ms = 33) {
        // The clock moves before the frame is raised, so code run by the frame already reads the
        // new time.
        clock->advance(ms);
        frames.raise();
    }
    // Enters a standard battle and builds its stage; the stage then holds the given outcome.
    void enterAndBuild(const std::string& guid, bool clientWin) {
        fm->enterInstFight(guid, "tc", inst, std::nullopt, [this](const std::string& g, bool w) {
            finished.push_back({g, w});
        });
        fm->onUILoadingShowed();
        // The stage does not exist until these frames have passed. The assertion after the loop
        // leaves only this helper when it fails; the calling test goes on.
        for (int i = 0; i < FightModule::STAGE_BUILD_DELAY_FRAMES; ++i) frame();
        ASSERT_TRUE(fm->battleStg);
        // Starting the fight at the current clock means no fight time has passed when the finish
        // check runs, so the outcome comes from the two flags.
        stage->startTime = runtime::Clock::processMs();
        stage->enemiesDead = clientWin;
        stage->alliesDead = !clientWin;
        stage->checkFightFinish();
    }
    std::shared_ptr<SFightServerAuth> reply(const std::string& guid, int32_t code) {
        auto r = std::make_shared<SFightServerAuth>();
        r->guid = guid;
        r->code = code;
        return r;
    }

    std::shared_ptr<runtime::ManualClock> clock;
    runtime::ManualFrames frames{30};
    FightModule::Sender oldSender;
    std::vector<Sent> sent;
    std::vector<std::pair<std::string, bool>> finished;
    std::shared_ptr<OutcomeStage> stage;
    std::shared_ptr<TestFightLink> link;
    BaseInstanceDataPtr inst;
    std::shared_ptr<FightModule> fm;
};

// Checks both sides of the limit: one frame short of the delay there is still no stage, and the
// very next frame brings it, holding the same instance data that was entered.
TEST_F(FightModuleTest, StageIsBuiltThirtyFramesAfterTheLoadingScreenCovers) {
    fm->enterInstFight("g1", "tc", inst, std::nullopt, nullptr);
    fm->onUILoadingShowed();
    for (int i = 0; i < FightModule::STAGE_BUILD_DELAY_FRAMES - 1; ++i) frame();
    EXPECT_FALSE(fm->battleStg);
    frame();
    ASSERT_TRUE(fm->battleStg);
    EXPECT_EQ(fm->battleStg->instData(), inst);
}

// Only the first row wins. A client loss stays a loss even with code 1, a client win is overruled
// by another code, and a foreign guid loses despite code 1. Codes -4 and -1 log a failed check,
// while -2, -5 and 99 log an unknown code.
TEST_F(FightModuleTest, VerdictNeedsClientWinSameGuidAndCodeOne) {
    test::LogCapture log;
    struct Case {
        bool clientWin;
        const char* guid;
        int32_t code;
        bool win;
        const char* line;
    };
    const Case cases[] = {
        {true, "g1", 1, true, nullptr},
        {false, "g1", 1, false, nullptr},
        {true, "g1", -4, false, "战斗验证失败！code：-4"},
        {true, "g1", -1, false, "战斗验证失败！code：-1"},
        {true, "g1", -2, false, "无法识别的网络消息错误码：-2"},
        {true, "g1", -5, false, "无法识别的网络消息错误码：-5"},
        {true, "g1", 99, false, "无法识别的网络消息错误码：99"},
        {true, "other", 1, false, "验证回传消息的guid和本地记录不符，msg.guid: other，本地记录的guid: g1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clientWin << " " << c.guid << " " << c.code);
        log.clear();
        finished.clear();
        // The rows share one module and enter anew under the same guid, so the log and the
        // callback list are emptied first to count this row alone.
        enterAndBuild("g1", c.clientWin);
        fm->onNetServerAuth(reply(c.guid, c.code));
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_EQ(finished[0].first, c.guid) << "the callback gets the reply's guid";
        EXPECT_EQ(finished[0].second, c.win);
        // Rows with a null line make no claim about the log.
        if (c.line) {
            EXPECT_TRUE(log.has(c.line));
        }
    }
}

// The object is put together by hand with a guid and no code, so the 1 read back can only be the
// value the class starts with. A reply that leaves the field out therefore counts as a passed
// check.
TEST_F(FightModuleTest, ReplyWithoutCodeReadsAsSuccess) {
    auto obj = amf::makeObject("1008003");
    obj->set("guid", amf::Value(std::string("g9")));
    auto back = amf::decodeAs<SFightServerAuth>(amf::encode(amf::Value(obj)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->code, 1);
    EXPECT_EQ(back->guid, "g9");
}

// The result waits for an answer: it goes through the request hook with 1008003, the alias that
// the test above decodes as SFightServerAuth. authMsgSent then stays true until that reply
// arrives.
TEST_F(FightModuleTest, ResultGoesOutAsARequestAndItsSequenceDecodes) {
    enterAndBuild("g1", true);
    stage->finalExit();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].request);
    EXPECT_EQ(sent[0].expected, std::vector<int32_t>{1008003});
    auto msg = std::dynamic_pointer_cast<CFightResult>(sent[0].msg);
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->guid, "g1");
    EXPECT_EQ(msg->instId, "inst_1");
    EXPECT_TRUE(msg->bWin);
    EXPECT_FALSE(msg->forceQuit);
    auto records = FightSequence::unzip(msg->_zippedSequence->data, 1 << 20);
    ASSERT_EQ(records.size(), 1u);
    auto end = std::dynamic_pointer_cast<ResultInfoArenaTimestamp>(records[0]);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->type, ResultInfoArenaTimestamp::TYPE_ARENA_END);
    EXPECT_TRUE(fm->authMsgSent());
}

TEST_F(FightModuleTest, ForcedQuitSendsWithoutWaitingAndNeverResends) {
    enterAndBuild("g1", true);
    std::vector<bool> winLose;
    fm->cbWinLose([&](bool w) { winLose.push_back(w); });
    // enterAndBuild leaves the stage finished, and a quit is ignored after the end. Clearing the
    // flag and starting the heartbeat puts the fight back into its running state.
    stage->setFinished(false);
    stage->startHeartBeat(false);
    fm->onUIQuitFight();
    EXPECT_EQ(link->quitAsked, 1);
    EXPECT_EQ(link->quitText, "强制退出无法获得战斗奖励！\n请谨慎选择~~");
    EXPECT_EQ(link->quitWords, (std::vector<std::string>{"请选择", "退出", "继续"}));
    EXPECT_TRUE(stage->bPaused());
    fm->onUIConfirmForceQuit();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].request);
    auto msg = std::dynamic_pointer_cast<CFightResult>(sent[0].msg);
    ASSERT_TRUE(msg);
    EXPECT_TRUE(msg->forceQuit);
    EXPECT_TRUE(finished.empty()) << "the mode's finished callback is not called for a forced quit";
    // The enemies count as dead here, yet a forced quit still reports a loss.
    EXPECT_EQ(winLose, std::vector<bool>{false});
    // Nothing is marked as waiting for an answer, so the reconnect below, which would resend an
    // unanswered result, leaves the count at one.
    EXPECT_FALSE(fm->authMsgSent());
    fm->checkReconnected(std::nullopt);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(FightModuleTest, TheQuitQuestionSpeaksTheWordsOfTheTextTable) {
    StringTableManager& texts = StringTableManager::instance();
    const std::string savedText = texts.COMMON_BATTLE_FORCE_QUIT_TEXT, savedCancel = texts.COMMON_BATTLE_FORCE_QUIT_CANCEL;
    texts.COMMON_BATTLE_FORCE_QUIT_TEXT = "quit now?";
    texts.COMMON_BATTLE_FORCE_QUIT_CANCEL = "stay";
    enterAndBuild("g1", true);
    stage->setFinished(false);
    stage->startHeartBeat(false);
    fm->onUIQuitFight();
    // The table is a singleton, so the old words go back before the checks and later tests see
    // them whatever the outcome. Only two words were replaced; title and confirm keep theirs.
    texts.COMMON_BATTLE_FORCE_QUIT_TEXT = savedText;
    texts.COMMON_BATTLE_FORCE_QUIT_CANCEL = savedCancel;
    EXPECT_EQ(link->quitText, "quit now?");
    EXPECT_EQ(link->quitWords, (std::vector<std::string>{"请选择", "退出", "stay"}));
}

TEST_F(FightModuleTest, QuitIsIgnoredBeforeTheFightWhilePausedAndAfterTheEnd) {
    // A reference rather than a copy, so the final check sees the count after the three quit
    // attempts.
    const int& asked = link->quitAsked;
    fm->onUIQuitFight();  // no stage
    enterAndBuild("g1", true);
    fm->onUIQuitFight();  // finished
    // Makes the fight run again, so that the freeze is the one reason left for refusing the third
    // attempt.
    stage->setFinished(false);
    stage->startHeartBeat(false);
    stage->freeze();
    fm->onUIQuitFight();  // paused
    EXPECT_EQ(asked, 0);
}

// A result is resent only while it is unanswered, belongs to the current battle and did not
// already leave with the offline queue. The map with 1008002 set to true stands for that queue;
// nullopt means there is none to report, so the module sends again itself.
TEST_F(FightModuleTest, ReloginResendsOnlyTheUnansweredResultOfThisBattle) {
    enterAndBuild("g1", true);
    stage->finalExit();
    ASSERT_EQ(sent.size(), 1u);
    fm->checkReconnected(std::map<int32_t, bool>{{1008002, true}});
    EXPECT_EQ(sent.size(), 1u) << "it went out with the offline queue";
    fm->checkReconnected(std::nullopt);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<CFightResult>(sent[1].msg)->guid, "g1");
    EXPECT_EQ(std::dynamic_pointer_cast<CFightResult>(sent[1].msg)->_zippedSequence,
              std::dynamic_pointer_cast<CFightResult>(sent[0].msg)->_zippedSequence)
        << "an unchanged sequence re-uses its compressed bytes";
    fm->onNetServerAuth(reply("g1", 1));
    fm->checkReconnected(std::nullopt);
    EXPECT_EQ(sent.size(), 2u) << "answered";

    // Unanswered, then the next battle is entered: its re-login sends nothing of the old one.
    enterAndBuild("g2", true);
    stage->finalExit();
    enterAndBuild("g3", true);
    fm->checkReconnected(std::nullopt);
    // Two messages for g1 and one for g2. Entering g3 dropped the waiting g2 result, and g3 has
    // not ended through finalExit, so the reconnect has nothing to send.
    EXPECT_EQ(sent.size(), 3u);
}

TEST_F(FightModuleTest, TeamFightHandsTheMessagesOverAndWritesNothing) {
    std::vector<std::shared_ptr<CFightResult>> relayed;
    std::vector<std::shared_ptr<CFightStart>> starts;
    // Passing a hero list, even an empty one, is what makes this a team fight. Start and result
    // then go to the two callbacks instead of the sender, and the started callback receives the
    // message rather than null.
    fm->enterInstFight("g1", "tc", inst, std::nullopt, nullptr, std::vector<HeroPtr>{});
    fm->cbTeamFightFinished([&](const std::shared_ptr<CFightResult>& r) { relayed.push_back(r); });
    fm->cbFightStarted([&](const std::shared_ptr<CFightStart>& s) { starts.push_back(s); });
    fm->onUILoadingShowed();
    for (int i = 0; i < FightModule::STAGE_BUILD_DELAY_FRAMES; ++i) frame();
    fm->onFightStarted();
    stage->finalExit();
    EXPECT_TRUE(sent.empty());
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_TRUE(starts[0]);
    EXPECT_EQ(starts[0]->guid, "g1");
    EXPECT_EQ(relayed.size(), 1u);
    EXPECT_FALSE(fm->authMsgSent()) << "the team fight's end leaves no result waiting";
}

TEST_F(FightModuleTest, TutorialBattleSendsNothing) {
    enterAndBuild("g1", true);
    // Set after the entry and before the start report, so that it holds back both the start
    // message and the result.
    fm->bFirstGuideFight = true;
    fm->onFightStarted();
    stage->finalExit();
    EXPECT_TRUE(sent.empty());
}

TEST_F(FightModuleTest, StartReportGoesOutDirectlyThenTheStartedCallback) {
    enterAndBuild("g1", true);
    std::vector<std::string> order;
    fm->cbFightStarted([&](const std::shared_ptr<CFightStart>& s) {
        order.push_back(s ? "with message" : "bare");
        // Runs inside the callback, and so proves that the report was handed to the sender before
        // the callback was called. The pointer is null in an ordinary battle because the message
        // has already gone out.
        EXPECT_EQ(sent.size(), 1u);
    });
    // Moves the clock away from the time of the build, so a timestamp taken earlier than the
    // report would not match.
    clock->advance(1234);
    fm->onFightStarted();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].request);
    auto start = std::dynamic_pointer_cast<CFightStart>(sent[0].msg);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->clientTimestamp, runtime::Clock::processMs());
    EXPECT_FALSE(start->attackers) << "no allied unit: none";
    EXPECT_EQ(order, std::vector<std::string>{"bare"});
}

// The exit needs two signals, the mode's final flag and the end of the unit poses, and the second
// to arrive triggers it. The stage was lost while the mode passes true, so the value received
// shows which of the two is used.
TEST_F(FightModuleTest, ExitWaitsForBothTheFinalFlagAndThePosesInEitherOrder) {
    for (bool flagFirst : {true, false}) {
        SCOPED_TRACE(flagFirst);
        enterAndBuild("g1", false);
        std::vector<bool> winLose;
        fm->cbWinLose([&](bool w) { winLose.push_back(w); });
        if (flagFirst) {
            fm->playWinLoseAni(true);
            EXPECT_TRUE(winLose.empty());
            fm->onUnitsAniFinished();
        } else {
            fm->onUnitsAniFinished();
            EXPECT_TRUE(winLose.empty());
            fm->playWinLoseAni(true);
        }
        EXPECT_EQ(winLose, std::vector<bool>{true}) << "the mode's flag, not the stage's verdict";
        fm->onUnitsAniFinished();
        EXPECT_EQ(winLose.size(), 1u) << "the exit runs once";
    }
}

// Entering puts the factor back to 1 and empties the map, so a mode has to apply such settings
// after enterInstFight, not before.
TEST_F(FightModuleTest, SettingsBeforeTheEntryAreCleared) {
    fm->hpFactor = 3;
    fm->mapInitHp = std::map<std::string, double>{{"a", 1}};
    fm->enterInstFight("g1", "tc", inst, std::nullopt, nullptr);
    EXPECT_DOUBLE_EQ(fm->hpFactor, 1);
    EXPECT_FALSE(fm->mapInitHp);
}

// An artifact-trial stage: its loss waits for the mode.
class TrialStage : public InstanceData {
public:
    bool isArtifactStage() const override { return true; }
};

// Runs the same fixture on trial data. Here a loss does not end the battle: the mode is told and
// then chooses between reviveAllies and exitArtifactBattle.
class ArtifactLossTest : public FightModuleTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it fills inst with ordinary instance data, which is
        // replaced below before a battle is entered.
        FightModuleTest::SetUp();
        auto trial = std::make_shared<TrialStage>();
        trial->id = "trial_1";
        trial->arenaBlocks.push_back(std::make_shared<ArenaBlock>());
        inst = trial;
    }
    // Enters the trial battle, which is then lost: the loss goes to the mode's callback.
    void enterAndLose(bool timedOut = false) {
        enterAndBuild("g7", false);
        fm->cbArtifactBattleLose([this](const std::string& g, bool t) { losses.push_back({g, t}); });
        fm->cbWinLose([this](bool w) { winLose.push_back(w); });
        // Set before the call, since the loss callback passes this flag on to the mode.
        stage->bTimeout = timedOut;
        fm->callArifactBattleCbOnLose();
    }
    // Counts records of exactly this type; a derived record does not match. Null entries are
    // skipped first because typeid on a dereferenced null pointer throws.
    size_t count(const std::type_info& kind) const {
        size_t n = 0;
        for (const auto& r : stage->fightSequence().records())
            if (r && typeid(*r) == kind) ++n;
        return n;
    }
    std::vector<std::pair<std::string, bool>> losses;
    std::vector<bool> winLose;
};

TEST_F(ArtifactLossTest, TheStageKindMakesTheBattleATrialBattle) {
    enterAndBuild("g7", false);
    EXPECT_TRUE(stage->isArtifactBattle());
}

TEST_F(ArtifactLossTest, LossIsHandedToTheModeWithTheGuidAndTheTimeOut) {
    for (bool timedOut : {false, true}) {
        SCOPED_TRACE(timedOut);
        losses.clear();
        enterAndLose(timedOut);
        EXPECT_EQ(losses, (std::vector<std::pair<std::string, bool>>{{"g7", timedOut}}));
        EXPECT_TRUE(sent.empty() || !std::dynamic_pointer_cast<CFightResult>(sent.back().msg))
            << "no result goes out while the mode decides";
        fm->resetForTests();
        sent.clear();
    }
}

// A revival adds two records: the revival itself, then an arena start that carries the pair id of
// the last stop, so the pause can be matched to its resume. It also opens the way for a further
// loss, which is reported and revived like the first.
TEST_F(ArtifactLossTest, ReviveRecordsTheRevivalAndTheResumePairedWithTheLastStop) {
    enterAndLose();
    const size_t revives = count(typeid(ResultInfoReviveAllies));
    // Read before the revival, which writes further timestamps.
    const int32_t stopId = stage->lastBlockStopPairId();
    fm->reviveAllies();
    EXPECT_EQ(count(typeid(ResultInfoReviveAllies)), revives + 1);
    auto last = std::dynamic_pointer_cast<ResultInfoArenaTimestamp>(stage->fightSequence().records().back());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->type, ResultInfoArenaTimestamp::TYPE_ARENA_START);
    EXPECT_EQ(last->pairId, stopId);
    EXPECT_FALSE(last->authOnStop);
    // The fight goes on: a second loss is the mode's again, and can be revived again.
    fm->callArifactBattleCbOnLose();
    EXPECT_EQ(losses.size(), 2u);
    fm->reviveAllies();
    EXPECT_EQ(count(typeid(ResultInfoReviveAllies)), revives + 2);
}

// Revival is possible only between the reported loss and the win/lose animation. The first attempt
// comes while the fight is running, the second after playWinLoseAni; both log their line and leave
// the record count unchanged.
TEST_F(ArtifactLossTest, ReviveAtTheWrongTimeIsRefusedWithItsLine) {
    test::LogCapture log;
    enterAndBuild("g7", false);
    stage->setFinished(false);
    const size_t before = count(typeid(ResultInfoReviveAllies));
    fm->reviveAllies();
    EXPECT_TRUE(log.has("战斗还未结束，不要试图复活己方战斗单位！"));
    fm->callArifactBattleCbOnLose();
    fm->playWinLoseAni(false);
    fm->reviveAllies();
    EXPECT_TRUE(log.has("已经调用过 playWinLoseAni() 方法了，来不及复活己方单位了！"));
    EXPECT_EQ(count(typeid(ResultInfoReviveAllies)), before);
}

TEST_F(ArtifactLossTest, ExitEndsTheStoppedBattleThroughTheResultCheck) {
    enterAndLose();
    sent.clear();
    fm->exitArtifactBattle();
    ASSERT_EQ(sent.size(), 1u) << "the final exit sends the result for its check";
    auto result = std::dynamic_pointer_cast<CFightResult>(sent[0].msg);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->guid, "g7");
    fm->onNetServerAuth(reply("g7", 1));
    // Code 1 accepts the result but does not turn it into a win: the client lost, so the mode
    // hears false.
    EXPECT_EQ(finished, (std::vector<std::pair<std::string, bool>>{{"g7", false}}));
    fm->playWinLoseAni(false);
    // onUnitsAniFinished is not called by hand here; 30 frames of 33 ms, 990 ms in all, have to be
    // enough for the exit to come by itself.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(winLose, std::vector<bool>{false});
}

}  // namespace
}  // namespace vt
