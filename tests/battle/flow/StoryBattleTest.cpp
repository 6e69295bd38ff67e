/*
 * Drives story battles through the fight controller, from entering an instance to dropping the
 * stage. A test enters a fight, reports the loading screen as shown and steps frames on a manual
 * clock; the controller builds the stage a few frames later and the battle runs by itself.
 * Outgoing messages are collected in a list, and the test plays the server by handing in the
 * reply. The remaining tests watch the battle panel, the lifetime of the stage's view, the freed
 * memory and the tutorial fight. Much of this state is global, so the fixture restores it after
 * each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/flow/IPanelBattle.h"
#include "battle/flow/IStageView.h"
#include "battle/flow/msg/CFightResult.h"
#include "battle/flow/msg/CFightStart.h"
#include "battle/flow/msg/FightMessageClasses.h"
#include "battle/flow/msg/ResultInfoNewMonster.h"
#include "battle/flow/msg/SFightServerAuth.h"
#include "battle/view/info/FightInfoUiData.h"
#include "display/panel/GpuDisplayBase.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "support/BattleFlowFixture.h"
#include "support/FreedHeap.h"
#include "support/LogCapture.h"
#include "support/ScopedInstall.h"

namespace vt {
namespace {

using P = UnitHero;

// A story stage of one block driven through the controller: the player's formation against two spawned
// monsters, every frame stepped on the manual clock, the messages recorded instead of sent.
class StoryBattleTest : public test::BattleFlowTest {
protected:
    void SetUp() override {
        BattleFlowTest::SetUp();
        // The controller builds its own stage, so the one the base fixture made is dropped first.
        battle.reset();
        IStageView::install(nullptr);
        registerFightMessageClasses();
        // The sender is shared by the whole program. The replacements below capture this fixture,
        // so TearDown() must put the old one back before the fixture is gone.
        oldSender = FightModule::sender();
        FightModule::sender().direct = [this](const NetMessagePtr& m) { sent.push_back(m); };
        FightModule::sender().request = [this](const NetMessagePtr& m, const std::vector<int32_t>&) {
            sent.push_back(m);
        };

        // Without a skill that reaches and hurts, the allies would never win. The range of 200
        // also decides where they stop walking.
        auto hit = skillDesign("hit");
        hit->rangeRect = std::make_shared<MRect>(0, -40, 200, 80);
        auto e = std::make_shared<SkillEffectData>();
        e->damageRange = std::make_shared<MRect>(0, -40, 200, 80);
        e->addFactorB = 100;
        hit->effectList->push_back(e);

        monsterDesign("m1", "monsterHero");
        heroDesign("monsterHero")->baseAttributes = {{P::PROP_HP_INIT, 150}, {P::PROP_HP_MAX, 150}};
        block->initLocations = {std::make_shared<MPoint>(100, 50), std::make_shared<MPoint>(100, 160),
                                std::make_shared<MPoint>(100, 270)};
        auto p = std::make_shared<Portal>();
        p->id = "p0";
        p->condition = std::make_shared<PortalCondition>();
        p->condition->type = PortalCondition::TYPE_NONE;
        // The monsters appear at x 700 or beyond while the allies start at 100, so the allies have
        // to walk before they can hit.
        p->location = std::make_shared<MRect>(700, 120, 100, 60);
        auto s = std::make_shared<PortalSubject>();
        s->id = "s0";
        s->objId = "m1";
        // One entry with two units gives the ids "0_0_0_0" and "0_0_0_1", which differ in the last
        // part.
        s->amount = 2;
        p->refreshList.push_back(s);
        block->portalList.push_back(p);

        auto user = std::make_shared<User>();
        user->id = "p1";
        auto tc = std::make_shared<UserTacticalData>();
        for (int i = 0; i < 2; ++i) {
            auto h = fighter("allyHero", 2000, {{P::PROP_HIT_RATE, 1}, {P::PROP_ATTACK, 10}});
            h->id = "ally" + std::to_string(i);
            // The allies take places 0 and 2. The null pushed after each keeps the slot list in
            // step: ally0, null, ally1, null.
            h->battleIdx = i * 2;
            h->defaultSkill = skill("hit");
            tc->heroSlots.push_back(h);
            tc->heroSlots.push_back(nullptr);
        }
        user->setTacticalData("tc", tc);
        UserManager::instance().user = user;
        fm = std::make_shared<FightModule>();
    }
    void TearDown() override {
        // The controller lets go of its battle first, while the sender, the player record and the
        // base fixture it may use are still in place.
        fm->resetForTests();
        // Asking for the instance could create it, so the reset is made only if a test has used
        // the UI.
        if (UIMain::exists()) UIMain::resetForTests();
        FightModule::sender() = oldSender;
        FightFeatureLink::install(nullptr);
        UserManager::instance().resetForTests();
        BattleFlowTest::TearDown();
    }
    template <class M>
    std::shared_ptr<M> lastSent() const {
        // Searches from the newest message back, so a repeated kind gives its latest one, and null
        // means that none was sent.
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (auto m = std::dynamic_pointer_cast<M>(*it)) return m;
        return nullptr;
    }
    // Steps display frames until the result leaves or the limit is reached.
    void fightUntilResult(int maxFrames) {
        // The limit ends the loop if no result is ever sent. The caller has to check for the
        // result itself.
        for (int i = 0; i < maxFrames && !lastSent<CFightResult>(); ++i) step(1, false);
    }

    FightModule::Sender oldSender;
    std::vector<NetMessagePtr> sent;
    std::shared_ptr<FightModule> fm;
};

TEST_F(StoryBattleTest, FormationBeatsTheSpawnedMonstersAndTheCheckedWinReachesTheMode) {
    std::vector<std::pair<std::string, bool>> finished;
    std::vector<bool> winLose;
    // The callback given here belongs to the game mode. It waits for the server's reply, not for
    // the end of the fighting.
    fm->enterInstFight("g1", "tc", inst, std::nullopt,
                       [&](const std::string& guid, bool win) { finished.push_back({guid, win}); });
    fm->cbWinLose([&](bool win) { winLose.push_back(win); });
    // Entering only prepares the fight. The stage is built after the loading screen reports that
    // it is showing.
    fm->onUILoadingShowed();
    // 30 * 120 is 3600 frames, two minutes of battle at 30 frames per second.
    fightUntilResult(30 * 120);

    auto start = lastSent<CFightStart>();
    ASSERT_TRUE(start) << "the fight start leaves when the first block's fight begins";
    EXPECT_EQ(start->guid, "g1");
    auto result = lastSent<CFightResult>();
    ASSERT_TRUE(result) << "the battle did not end within two minutes";
    EXPECT_EQ(result->guid, "g1");
    EXPECT_EQ(result->instId, "inst");
    EXPECT_TRUE(result->bWin);
    EXPECT_FALSE(result->forceQuit);
    // The result is out and its reply still pending. The flag falls once the reply arrives, as
    // checked further down.
    EXPECT_TRUE(fm->authMsgSent());

    int spawns = 0;
    // Phantoms are recorded as new monsters too and are left out, so the count covers the portal's
    // two units.
    for (const auto& r : fm->battleStg->fightSequence().records())
        if (auto n = std::dynamic_pointer_cast<ResultInfoNewMonster>(r); n && !n->isPhantom) ++spawns;
    EXPECT_EQ(spawns, 2);
    for (const char* id : {"0_0_0_0", "0_0_0_1"}) {
        // A beaten monster may already be off the stage or still be there as a dead unit. Both are
        // fine.
        BattleUnit* m = fm->battleStg->readUnit(id);
        EXPECT_TRUE(!m || m->unitHero->isDead()) << id << " still stands";
    }
    for (const char* id : {"ally0", "ally1"}) {
        BattleUnit* a = fm->battleStg->readUnit(id);
        ASSERT_TRUE(a);
        // With a reach of 200 and monsters from x 700 on, an ally can stop around 500. The bounds
        // 300 and 700 leave room on both sides.
        EXPECT_LT(a->x(), 700) << id << " walked up to the monsters and stopped in range";
        EXPECT_GT(a->x(), 300);
    }

    // The statistics rows: the allies only, with the largest damage shared by every row.
    fm->onUIStatistics();
    const auto& rows = fm->statisticsRows();
    ASSERT_EQ(rows.size(), 2u);
    int64_t most = 0;
    for (const auto& r : rows) {
        ASSERT_TRUE(r->hero);
        EXPECT_TRUE(r->hero->id == "ally0" || r->hero->id == "ally1") << r->hero->id;
        most = std::max(most, r->curDamage);
    }
    EXPECT_GT(most, 0);
    // Every row carries the same maximum, so each can show its damage as a share of it.
    for (const auto& r : rows) EXPECT_EQ(r->maxDamage, most);

    // The reply names the same fight as the start message. Its success code lets the win reach the
    // mode, exactly once.
    auto reply = std::make_shared<SFightServerAuth>();
    reply->guid = "g1";
    reply->code = SFightServerAuth::CODE_SUCCESS;
    fm->onNetServerAuth(reply);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], (std::pair<std::string, bool>{"g1", true}));
    EXPECT_FALSE(fm->authMsgSent());

    // The mode's own finish request answered: the winners' poses end, then the mode shows its result screen.
    fm->playWinLoseAni(true);
    // The poses need some frames to end. The loop stops at the callback or after 60 frames, and
    // the comparison below fails if it never came.
    for (int i = 0; i < 60 && winLose.empty(); ++i) step(1, false);
    EXPECT_EQ(winLose, std::vector<bool>{true});
    ASSERT_TRUE(fm->battleStg) << "the stage stays for the result screen";
    fm->onUIFightResultHide();
    EXPECT_FALSE(fm->battleStg);
}

// The battle screen as a panel that records the hero cards it is handed.
class CardsHud : public GpuDisplayBase, public IPanelBattle {
public:
    std::vector<std::vector<BattleHeroUiData>> handed;
    void initHeros(const std::vector<BattleHeroUiData>& cards) override { handed.push_back(cards); }
};

TEST_F(StoryBattleTest, TheHudsFirstShowingMakesItAndHandsItOneCardPerLead) {
    auto hud = std::make_shared<CardsHud>();
    // The factory hands out this one panel, so the test can look into the object the UI shows.
    UIMain::instance()->registerPanelClass(FightModule::PANEL_BATTLE, [hud] { return hud; });
    ASSERT_FALSE(UIMain::instance()->cachedPanel(FightModule::PANEL_BATTLE)) << "the HUD exists before the battle";
    fm->enterInstFight("g1", "tc", inst, std::nullopt, nullptr);
    fm->onUILoadingShowed();
    // Stops at the first hand-over or after 300 frames. The panel is made along the way, when the
    // battle first shows it.
    for (int i = 0; i < 30 * 10 && hud->handed.empty(); ++i) step(1, false);
    ASSERT_EQ(hud->handed.size(), 1u) << "the first showing handed the HUD no cards";
    ASSERT_EQ(hud->handed[0].size(), 2u);
    // A card without a hero compares as an empty id, so the test fails with a message and does not
    // crash.
    EXPECT_EQ(hud->handed[0][0].hero ? hud->handed[0][0].hero->id : "", "ally0");
    EXPECT_EQ(hud->handed[0][1].hero ? hud->handed[0][1].hero->id : "", "ally1");
    fightUntilResult(30 * 120);
    // The rest of the battle is played to its end to catch a second hand-over.
    EXPECT_EQ(hud->handed.size(), 1u) << "later showings hand the cards again";
}

// A presentation that records what the controller does with it.
class RecordingView : public IStageView {
public:
    // Held weakly, so the record does not keep the stage alive after the controller has dropped
    // it.
    std::weak_ptr<BattleStage> attached;
    int disposed = 0;
    std::set<std::string> units;
    void attachStage(const std::shared_ptr<BattleStage>& s) override { attached = s; }
    void dispose() override { ++disposed; }
    void addUnit(BattleUnit& u) override {
        // Units can be added before they take the stage. These are not counted, so the set names
        // the ones really standing there.
        if (u.unitHero && u.unitHero->onStage) units.insert(u.uuid);
        IStageView::addUnit(u);
    }
};

TEST_F(StoryBattleTest, EachBattleGetsAFreshPresentationThatLeavesWithItsStage) {
    struct Views : FightFeatureLink {
        std::vector<std::shared_ptr<RecordingView>> made;
        // Makes a new view per request and keeps all of them, so the test can still examine a view
        // after its battle is gone.
        std::shared_ptr<IStageView> makeStageView() override {
            made.push_back(std::make_shared<RecordingView>());
            return made.back();
        }
    };
    auto link = std::make_shared<Views>();
    test::ScopedInstall<FightFeatureLink> installed(link);
    const auto& views = link->made;
    fm->enterInstFight("g1", "tc", inst, std::nullopt, nullptr);
    fm->onUILoadingShowed();
    // Steps exactly the frames the controller waits between the loading screen and building the
    // stage. The view is made along with it.
    step(FightModule::STAGE_BUILD_DELAY_FRAMES, false);
    ASSERT_EQ(views.size(), 1u);
    ASSERT_TRUE(fm->battleStg);
    EXPECT_EQ(views[0]->attached.lock(), fm->battleStg);
    EXPECT_EQ(&IStageView::get(), views[0].get()) << "the stage loads through it";
    // The two allies and the two monsters make four. Not all need arrive in the same frame, so the
    // loop gives them up to 60.
    for (int i = 0; i < 60 && views[0]->units.size() < 4; ++i) step(1, false);
    EXPECT_EQ(views[0]->units, (std::set<std::string>{"0_0_0_0", "0_0_0_1", "ally0", "ally1"}));

    // The next battle's loading screen drops the old stage with its presentation.
    fm->enterInstFight("g2", "tc", inst, std::nullopt, nullptr);
    fm->onUILoadingShowed();
    EXPECT_EQ(views[0]->disposed, 1);
    // The old view must be both disposed and uninstalled. Otherwise the second battle's requests
    // would still reach it.
    EXPECT_NE(&IStageView::get(), views[0].get());
    step(FightModule::STAGE_BUILD_DELAY_FRAMES, false);
    ASSERT_EQ(views.size(), 2u);
    // Hiding the result screen is the other way a stage goes, and its view has to leave in the
    // same manner.
    fm->onUIFightResultHide();
    EXPECT_EQ(views[1]->disposed, 1);
    EXPECT_NE(&IStageView::get(), views[1].get());
}

// A module let go in the middle of a battle (the program closing) takes its view along: left installed, the view
// went with the process's statics, after the singletons its disposal reaches.
TEST_F(StoryBattleTest, AModuleLetGoInTheMiddleOfABattleTakesItsPresentationAlong) {
    struct Views : FightFeatureLink {
        std::shared_ptr<RecordingView> made;
        std::shared_ptr<IStageView> makeStageView() override { return made = std::make_shared<RecordingView>(); }
    };
    auto link = std::make_shared<Views>();
    test::ScopedInstall<FightFeatureLink> installed(link);
    fm->enterInstFight("g1", "tc", inst, std::nullopt, nullptr);
    fm->onUILoadingShowed();
    step(FightModule::STAGE_BUILD_DELAY_FRAMES, false);
    ASSERT_TRUE(link->made);
    ASSERT_EQ(&IStageView::get(), link->made.get());
    // The weak pointer watches the view without holding it. The link's own reference is given up
    // next, so it cannot keep the view alive.
    std::weak_ptr<IStageView> view = link->made;
    link->made.reset();
    fm.reset();
    EXPECT_TRUE(view.expired()) << "the view outlived its module";
    EXPECT_FALSE(IStageView::installed());
    // TearDown() calls into the module, so there has to be one again.
    fm = std::make_shared<FightModule>();  // for the tear-down
}

// The battle's art and units are freed with its stage; the heap then hands back what it keeps free, or the next
// fight's blocks land between the holes and the resident memory grows with every fight.
TEST_F(StoryBattleTest, TheResultScreensHideHandsTheBattlesFreedMemoryBack) {
    if (!test::FreedHeap::measurable()) GTEST_SKIP() << "the sanitizer's heap is not glibc's";
    fm->enterInstFight("g1", "tc", inst, std::nullopt, nullptr);
    fm->onUILoadingShowed();
    step(FightModule::STAGE_BUILD_DELAY_FRAMES, false);
    ASSERT_TRUE(fm->battleStg);
    // Freed blocks are set up before the measurement, so the amount that can be given back does
    // not depend on what this small battle happened to free.
    test::FreedHeap holes(32);  // what the battle freed as it went
    const int64_t before = test::FreedHeap::residentBytes();
    fm->onUIFightResultHide();
    EXPECT_FALSE(fm->battleStg);
    // 24 << 20 is 24 MiB. The resident size has to fall by more than that, which freeing the stage
    // without returning memory to the system would not do.
    EXPECT_LT(test::FreedHeap::residentBytes(), before - (24 << 20));
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

TEST_F(StoryBattleTest, GuideFightTakesTheTutorialsMonstersAndSendsNothing) {
    test::LogCapture log;
    monsterDesign("guideAlly", "allyHero");
    struct Guide : FightFeatureLink {
        BaseInstanceDataPtr inst;
        // Two monster ids are paired with places 2 and 0. The second id has no design, so it is
        // logged and skipped, and one ally remains, on place 2.
        std::optional<GuideFight> guideFight() override { return GuideFight{inst, {"guideAlly", "missing"}, {2, 0}}; }
    };
    auto link = std::make_shared<Guide>();
    link->inst = inst;
    test::ScopedInstall<FightFeatureLink> installed(link);
    int finished = 0;
    // A tutorial fight has no id and its finish is always reported here as not won, so the
    // callback gets an empty text and false.
    fm->enterGuideFight([&](const std::string& guid, bool win) {
        ++finished;
        EXPECT_EQ(guid, "");
        EXPECT_FALSE(win);
    });
    EXPECT_TRUE(log.has("找不到怪物数据：missing"));
    ASSERT_EQ(fm->allies().size(), 1u);
    EXPECT_EQ(fm->allies()[0]->battleIdx, 2);
    auto tc = UserManager::instance().user->readTacticalData(FightModule::TACTICAL_SLOTS_GUIDE);
    ASSERT_TRUE(tc);
    ASSERT_GT(tc->heroSlots.size(), 2u);
    EXPECT_EQ(tc->heroSlots[2], fm->allies()[0]) << "the ally stands in the tutorial formation";
    fm->onUILoadingShowed();
    // Waits until the stage exists and its fight is running. The stage is missing for the first
    // frames, hence the check before the call.
    for (int i = 0; i < 120 && !(fm->battleStg && fm->battleStg->heartBeatRunning()); ++i) step(1, false);
    ASSERT_TRUE(fm->battleStg);
    EXPECT_TRUE(fm->battleStg->heartBeatRunning());
    EXPECT_EQ(fm->battleStg->readUnit(fm->allies()[0]->id + "_phantom"), nullptr) << "no phantoms in the tutorial";
    // The end is reported directly and the fight is not played out. What matters is what the
    // controller does with it.
    fm->onFightFinished();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(sent.empty()) << "neither the start nor the result goes to the server";
    fm->playWinLoseAni(true);
    // Stands in for the end of the poses. In a tutorial this drops the stage at once, without a
    // result screen to wait for.
    fm->onUnitsAniFinished();
    EXPECT_FALSE(fm->battleStg) << "the tutorial's exit drops the stage";
    // The test still holds the old formation, so its address cannot be reused by a new one and the
    // comparison is reliable.
    EXPECT_NE(UserManager::instance().user->readTacticalData(FightModule::TACTICAL_SLOTS_GUIDE), tc)
        << "the tutorial formation is taken off the player record";
}

}  // namespace
}  // namespace vt
