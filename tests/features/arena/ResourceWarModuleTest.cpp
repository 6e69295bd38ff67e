// The bread tick and the bread cap, and when a zone login starts the tick.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "app/main/BaseModule.h"
#include "app/main/GameMain.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/data/DesignInstance.h"
#include "features/arena/ResourceWarContainer.h"
#include "features/arena/ResourceWarMessages.h"
#include "features/arena/ResourceWarModule.h"
#include "frame/FormationLink.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/amf/Codec.h"
#include "screens/base/SharedScreens.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/LinkHarness.h"
#include "support/ModuleFixture.h"
#include "support/ScopedInstall.h"

using namespace vt;
using namespace vt::test;

namespace {

// Fixture for the bread rules, with round numbers to calculate from: a cap of 10 and 300 seconds
// per bread. The module is used without initialize(). Most tests call the tick or a handler
// directly, and the login test lets the harness clock drive the timer.
class ResourceWarModuleTest : public ::testing::Test {
protected:
    // Old module instances go before instance() makes a new one. The user is installed in the
    // manager because the module works on the current user, and the tests check the same object.
    void SetUp() override {
        BaseModule::resetForTests();
        auto o = ResourceWarContainer::instance()->resourceWarData;
        o->openLevel = 20;
        o->breadMax = 10;
        o->timePerBread = 300;
        user = std::make_shared<User>();
        UserManager::instance().user = user;
        war = ResourceWarModule::instance();
    }
    void TearDown() override {
        war.reset();
        BaseModule::resetForTests();
        GameMain::resetForTests();
        UserManager::instance().resetForTests();
        DesignInstance<ResourceWarContainer>::resetForTests();
    }
    // Sets the two values a tick works on: the stock of bread and the seconds until the next one
    // falls due.
    void state(int32_t bread, double recTime) {
        user->resourceWar->bread = bread;
        user->resourceWar->breadRecTime = recTime;
    }

    // Holds the clock that the tests move by hand. As the first member it is destroyed after the
    // module that runs on it.
    LinkHarness h;
    std::shared_ptr<User> user;
    std::shared_ptr<ResourceWarModule> war;
};

}  // namespace

TEST_F(ResourceWarModuleTest, EachTickCountsTheBreadDownAndGrantsWhatFellDueUpToTheCap) {
    struct Case {
        const char* what;
        int32_t timePerBread;
        int32_t bread;
        double recTime;
        // With a gap, the loop runs one tick beforehand so that the module has a time to measure
        // from.
        std::optional<int> gapMs;  // since a previous tick; none: the first tick
        int32_t breadAfter;
        double recAfter;
    };
    // 10.4 s count as ten: 2 - 10 = -8, so one bread falls due and -8 + 300 = 292 remain. 1000 s
    // give 2 - 1000 = -998, which takes four breads to get back above zero: -998 + 1200 = 202. At
    // 9 bread just one of those four fits under the cap, yet the countdown still ends at 202. With
    // no regeneration time 1 - 1 = 0 stays 0.
    const Case cases[] = {
        {"first tick: one second", 300, 0, 5, std::nullopt, 0, 4},
        {"a gap of 2000 ms still counts one second", 300, 0, 5, 2000, 0, 4},
        {"10.4 s: ten seconds, one bread", 300, 0, 2, 10'400, 1, 292},
        {"a long pause grants every bread due at once", 300, 0, 2, 1'000'000, 4, 202},
        {"full: the bread due is lost to the cap", 300, 10, 1, std::nullopt, 10, 300},
        {"above the cap bread stays", 300, 12, 1, std::nullopt, 12, 300},
        {"the cap stops a grant", 300, 9, 2, 1'000'000, 10, 202},
        {"no regeneration time: no division, the countdown rests", 0, 3, 1, std::nullopt, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new module has no previous tick, so the first-tick cases really are first ticks. The
        // design container is not reset here, which keeps the cap of 10 while the time per bread
        // is set per case.
        BaseModule::resetForTests();
        war = ResourceWarModule::instance();
        ResourceWarContainer::instance()->resourceWarData->timePerBread = c.timePerBread;
        if (c.gapMs) {
            // This tick exists to give the module its last tick time. Its effect on bread and
            // countdown is overwritten below, so the measured tick starts from exactly the values
            // in the table.
            state(c.bread, c.recTime + 1);  // the previous tick takes its second
            war->refreshBreadRecTime();
            state(c.bread, c.recTime);
            // The clock moves between the two ticks, so the whole gap falls to the measured one.
            h.clock->advance(*c.gapMs);
        } else {
            state(c.bread, c.recTime);
        }
        war->refreshBreadRecTime();
        EXPECT_EQ(user->resourceWar->bread, c.breadAfter);
        EXPECT_DOUBLE_EQ(user->resourceWar->breadRecTime, c.recAfter);
    }
}

TEST_F(ResourceWarModuleTest, ChangeBreadKeepsTheCapOnlyWhenAskedAndNeverGoesBelowZero) {
    struct Case {
        int32_t bread;
        int64_t amount;
        bool canExceedMax;
        int32_t after;
    };
    // Capped, 5 + 9 stops at 10, but a stock of 12 that is already above the cap is neither raised
    // nor cut to 10, and 12 - 1 gives 11. Uncapped, 5 + 9 is 14. 2 - 5 ends at 0 either way. Even
    // uncapped there is a ceiling: 1,999,999,999 + 5 becomes 2,000,000,000, which still fits the
    // 32-bit stock.
    const Case cases[] = {
        {5, 3, false, 8},   {5, 9, false, 10}, {12, 3, false, 12}, {12, -1, false, 11},
        {5, 9, true, 14},   {2, -5, true, 0},  {2, -5, false, 0},  {1'999'999'999, 5, true, 2'000'000'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bread << " + " << c.amount << (c.canExceedMax ? " uncapped" : " capped"));
        state(c.bread, 100);
        war->changeBread(c.amount, c.canExceedMax);
        EXPECT_EQ(user->resourceWar->bread, c.after);
    }
}

TEST_F(ResourceWarModuleTest, AZoneLoginStartsOneTickFromTheOpeningLevelOn) {
    state(0, 3);
    // One level below the opening level of 20, so no timer may start. Level 20 itself is enough.
    war->onZoneLogin(19);
    EXPECT_FALSE(war->breadTimerRunning());
    war->onZoneLogin(20);
    war->onZoneLogin(25);  // a re-login restarts it: still one tick
    ASSERT_TRUE(war->breadTimerRunning());
    // Enough frames for one tick: 3 goes to 2. Had the second login added a timer beside the
    // first, the countdown would have lost two seconds.
    h.stepFrames(31);  // a little over a second
    EXPECT_DOUBLE_EQ(user->resourceWar->breadRecTime, 2);
    war->removeBreadTimer();
    // About two more seconds pass without a timer, and the countdown must stand still.
    h.stepFrames(60);
    EXPECT_DOUBLE_EQ(user->resourceWar->breadRecTime, 2) << "logout took the tick away";
}

TEST_F(ResourceWarModuleTest, TheSampleTableReadsTypedWithTheWarsOptions) {
    war->initDesignData();
    // Opened in binary mode because the table is encoded data, which a text mode could alter on
    // some platforms.
    std::ifstream in(std::string(VT_ASSETS_DIR) + "/data_bin/ResourceWarContainer", std::ios::binary);
    ASSERT_TRUE(in) << "the content build writes the table";
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto table = amf::decodeAs<ResourceWarContainer>(bytes);
    ASSERT_TRUE(table);
    // The decoded table replaces the shared container, so the options are fetched afterwards.
    // TearDown resets the container again.
    ASSERT_TRUE(table->setInstance(table));
    auto o = ResourceWarContainer::instance()->resourceWarData;
    ASSERT_TRUE(o);
    // Bounds are checked here, not exact values, so the game's numbers can be tuned without
    // touching this test. A time per bread of 0 would stop regeneration.
    EXPECT_GT(o->openLevel, 1) << "a new player does not start with the war open";
    EXPECT_GT(o->breadMax, 0);
    EXPECT_GT(o->timePerBread, 0);
}

// An upgrade reply names no money: the player pays the price of the level his point leaves, once.
TEST_F(ResourceWarModuleTest, AnUpgradeTakesThePriceOfTheLevelLeftFromThePlayersMoney) {
    auto point = std::make_shared<ResourcePointData>();
    point->id = "p1";
    for (int32_t l = 1; l <= 3; ++l) {
        auto level = std::make_shared<ResourcePointLevelData>();
        level->level = l;
        // Prices of 20,000, 40,000 and 60,000 differ by level, so the remaining money shows which
        // level was charged.
        level->upgradeMoney = 20'000 * l;
        point->levelData[std::to_string(l)] = level;
    }
    ResourceWarContainer::instance()->mapDesignData.emplace();
    (*ResourceWarContainer::instance()->mapDesignData)["p1"] = point;
    user->setMoney(50'000);
    user->resourceWar->pointLevel = 1;
    auto up = std::make_shared<SResourcePointUpgradeResponse>();
    up->level = 2;
    // Going from 1 to 2 costs level 1's 20,000, leaving 30,000. Charging the level reached would
    // leave 10,000.
    war->pointUpResponse(up);
    EXPECT_EQ(user->money(), 30'000) << "level 1's price";
    EXPECT_EQ(user->resourceWar->pointLevel, 2);
    // The point already stands at level 2, so a repeated reply changes nothing and a duplicate
    // cannot charge the player again.
    war->pointUpResponse(up);
    EXPECT_EQ(user->money(), 30'000) << "the same level again is no second upgrade";
}

namespace {
// The formation screen as the war opens it: what it was asked to open and the back button's saving, in order.
struct RecordedFormation : FormationLink {
    std::vector<std::string> calls;
    // Start and return callbacks are ignored, so nothing goes on from here as if the player had
    // pressed a button.
    void showPanel(const std::string& tcId, StartFn, ReturnFn, const amf::Value&, bool showStartBtn, bool isSlotEnabled) override {
        calls.push_back("open " + tcId + (showStartBtn ? " start" : " save") + (isSlotEnabled ? " subs" : ""));
    }
    void setSaveOnCancel(bool save) override { calls.push_back(save ? "back saves" : "back stores nothing"); }
};
}  // namespace

TEST_F(ResourceWarModuleTest, ADefenceTeamOpensWithASaveButtonAndItsBackButtonStoresNothing) {
    auto formation = std::make_shared<RecordedFormation>();
    // Installs the recorder as the formation link for the length of this test's scope.
    ScopedInstall<FormationLink> installed(formation);
    war->onClickTacticalResRob(1);
    ASSERT_EQ(formation->calls.size(), 2u);
    // Searching backwards from position 0 can match just at the start, so this says that the text
    // begins with "open ".
    EXPECT_EQ(formation->calls[0].rfind("open ", 0), 0u);
    EXPECT_NE(formation->calls[0].find(" save"), std::string::npos);
    EXPECT_EQ(formation->calls[0].find(" subs"), std::string::npos);
    EXPECT_EQ(formation->calls[1], "back stores nothing") << "set after the screen opens, which resets it";
    formation->calls.clear();
    // Teams are numbered 0 to 2, so 3 is out of range and no screen opens.
    war->onClickTacticalResRob(3);
    EXPECT_TRUE(formation->calls.empty()) << "there are three defence teams";
}

// The attack formation opens with its start button and without substitutes, and leaving it stores nothing: the
// raid's line-up is made afresh at every opening and goes to the server only with the fight.
TEST_F(ResourceWarModuleTest, TheAttackFormationOpensWithItsStartButtonAndItsBackStoresNothing) {
    auto formation = std::make_shared<RecordedFormation>();
    ScopedInstall<FormationLink> installed(formation);
    // One bread keeps the click from ending in the purchase offer, and a fight count of 0 stands
    // for a raid without a fight so far.
    user->resourceWar->bread = 1;
    user->resourceWar->fightCount = 0;
    war->onClickFight(2);
    // The whole list is compared, which also rules out the " subs" mark and any extra call.
    EXPECT_EQ(formation->calls, (std::vector<std::string>{"open " + std::string(ResourceWarModule::TACTICAL_SLOTS_RESOURCEWAR_ATTACK) + " start",
                                                          "back stores nothing"}));
}

namespace {
// The war's questions, in the confirm dialog on a UI root, against a zone peer.
class ResourceWarQuestionTest : public ModuleFixture {
protected:
    // The base fixture comes first, then the screens and the confirm module that the questions
    // need. The connection is made last, when the module is already initialized.
    void SetUp() override {
        ModuleFixture::SetUp();
        SharedScreens::install();
        ConfirmModule::instance()->initialize();
        DesignInstance<ResourceWarContainer>::resetForTests();
        user = std::make_shared<User>();
        UserManager::instance().user = user;
        war = ResourceWarModule::instance();
        war->initialize();
        connect();
    }
    // Reverse order: the module and its design data go before the base fixture takes down what
    // they ran on.
    void TearDown() override {
        war.reset();
        DesignInstance<ResourceWarContainer>::resetForTests();
        ModuleFixture::TearDown();
    }
    // A closed dialog stays in the panel cache, so being found there does not mean it is open. It
    // counts as shown when it has a parent.
    std::shared_ptr<PanelCommonConfirm> dialog() {
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        return d && d->parent() ? d : nullptr;
    }
    std::vector<std::shared_ptr<CResourceWarSearchTargetRequest>> searchesSince(size_t from) {
        // The condition is never met, so the pump runs to its limit instead of stopping early.
        // That gives an unwanted request the chance to arrive, which the check for no requests
        // depends on.
        LinkHarness::pump(*link, peer, [] { return false; }, 20);
        std::vector<std::shared_ptr<CResourceWarSearchTargetRequest>> out;
        // Starts at the frame count taken before the click, and skips frames with other message
        // numbers.
        for (size_t i = from; i < peer.frames.size(); ++i)
            if (peer.frames[i].msgNum == CResourceWarSearchTargetRequest::MSG_NUM)
                out.push_back(amf::decodeAs<CResourceWarSearchTargetRequest>(peer.frames[i].body));
        return out;
    }

    std::shared_ptr<User> user;
    std::shared_ptr<ResourceWarModule> war;
};
}  // namespace

// With a target held, a change of target and a fight back from a defence report ask first; 取消 keeps the target
// and sends nothing, 确定 searches (the fight back with the raider's id alone).
TEST_F(ResourceWarQuestionTest, GivingUpTheHeldTargetCanBeAnsweredNo) {
    auto held = std::make_shared<SResourceWarSearchTargetResponse>();
    held->resourceWarInfo = std::make_shared<DUserResourceWarInfo>();
    held->resourceWarInfo->userId = "foe";
    held->ownResourceWarInfo = std::make_shared<DUserResourceWarInfo>();
    // The questions appear because a target is held. Without one, the same click on a defence
    // report sends its search directly.
    war->searchTargetResponse(held);
    ASSERT_TRUE(war->targetResourceWar());
    NetMessageHelper::removeAllCallback();
    auto row = std::make_shared<ResRobReportsUiData>();
    row->userInfo = std::make_shared<UserInfoUiData>();
    row->userInfo->userId = "raider";
    row->userInfo->id = "rep-7";
    struct Case {
        const char* what;
        std::function<void()> ask;
        // The target the search must name after a yes: none for a change of target, the raider for
        // the fight back.
        std::optional<std::string> targetId;
    } cases[] = {
        {"change of target", [&] { war->onClickChangeTarget(); }, std::nullopt},
        {"fight back", [&] { war->onClickReportsDefenseBackFight(row); }, "raider"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.ask();
        auto d = dialog();
        ASSERT_TRUE(d) << "no question";
        EXPECT_EQ(d->text(), StringTableManager::instance().getValue("RESOURCEWAR_HAVE_TARGET"));
        ASSERT_TRUE(d->showsCancel()) << "no way to say no";
        EXPECT_EQ(d->cancelText(), "取消");
        // Taken just before the click, so that frames from earlier steps are not counted as an
        // answer to it.
        size_t before = peer.frames.size();
        d->onClickCancel();
        EXPECT_FALSE(dialog()) << "the cancel closes the question";
        EXPECT_TRUE(searchesSince(before).empty()) << "and sends nothing";
        EXPECT_TRUE(war->targetResourceWar()) << "the target is kept";
        // The cancel closed the question, so it has to be asked again to try the other answer.
        c.ask();
        ASSERT_TRUE(d = dialog());
        before = peer.frames.size();
        d->onClickOk();
        // The peer does not answer this search, so the old target is still held when the second
        // case asks its question.
        auto sent = searchesSince(before);
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_TRUE(sent[0]);
        EXPECT_EQ(sent[0]->targetId, c.targetId);
        // The row has a report id, rep-7, but after the question it is left out. The direct fight
        // back, with no target held, does send it.
        EXPECT_FALSE(sent[0]->reportId);
        // The unanswered search leaves a callback waiting. It is removed so that the next case
        // starts without it.
        NetMessageHelper::removeAllCallback();
    }
}
