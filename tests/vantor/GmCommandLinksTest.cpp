// The GM console's commands on the world map, the arena, the energy purchase, the tutorial and the artifact
// trial, as the program links them: a typed line goes out as the feature's own request, "forest status" reads
// the player and the boss table, "guide" sets the tutorial switch (stored only when asked) and "artifactbattle
// fight" runs the trial's start checks up to its formation screen.
#include <gtest/gtest.h>

#include <iomanip>
#include <memory>
#include <sstream>
#include <string>

#include "core/base/Properties.h"
#include "core/data/DesignInstance.h"
#include "features/purchase/PurchaseModule.h"
#include "features/system/debug/DebugFeatureLink.h"
#include "features/system/debug/DebugModule.h"
#include "features/trial/ArtifactBattleContainer.h"
#include "features/trial/ArtifactBattleModule.h"
#include "features/tutorial/GuideModule.h"
#include "features/worldmap/ForestContainer.h"
#include "features/worldmap/ForestMessages.h"
#include "features/worldmap/ForestModule.h"
#include "frame/FormationLink.h"
#include "model/tables/ProjectSettingContainer.h"
#include "model/user/User.h"
#include "support/LogCapture.h"
#include "support/ModuleFixture.h"
#include "support/ScopedInstall.h"
#include "support/TempRoots.h"
#include "vantor/ModuleTable.h"

using namespace vt;

namespace {

class GmCommandLinksTest : public test::ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        moduleTable();
        user = std::make_shared<User>();
        UserManager::instance().user = user;
        // Their message classes are written by their aliases once the modules have registered them.
        ForestModule::instance()->initialize();
        PurchaseModule::instance()->initialize();
        connect();
    }
    void TearDown() override {
        DesignInstance<ForestContainer>::resetForTests();
        DebugFeatureLink::install(nullptr);
        ModuleFixture::TearDown();
    }
    // The number of the last request the line sent, -1 when it sent none.
    int32_t sentBy(const std::string& line) {
        NetMessageHelper::resetForTests();
        const size_t before = peer.frames.size();
        DebugModule::instance()->doGmCommand(line);
        test::LinkHarness::pump(*link, peer, [&] { return peer.frames.size() > before; }, 20);
        return peer.frames.size() > before ? peer.frames.back().msgNum : -1;
    }
    std::shared_ptr<User> user;
};

}  // namespace

TEST_F(GmCommandLinksTest, ALineGoesOutAsTheFeaturesOwnRequest) {
    struct Case {
        std::string line;
        int32_t sent;
    };
    const Case cases[] = {
        {"energy buyEnergy", CPurchaseEnergyRequest::MSG_NUM},
        {"energy buy", -1},  // only the exact sub-word buys
        {"forest buyAP", CForestActionPointBuyRequest::MSG_NUM},
        {"forest buyap", -1},
        {"forest enter f1", CForestEnterRequest::MSG_NUM},
        // The boss request at once: no action-point check, no formation screen.
        {"forest boss b1", CForestBossRewardRequest::MSG_NUM},
    };
    for (const auto& c : cases) EXPECT_EQ(sentBy(c.line), c.sent) << c.line;
}

TEST_F(GmCommandLinksTest, ForestStatusNamesThePointsTheCashAndEveryBoss) {
    ForestContainer::instance()->options->bossEscapeTime = 3600;  // the boss is still there
    // Points regenerate every minute, and an hour has gone since the last credit: the status shows the stock
    // as stored all the same, and the read credits nothing.
    ForestContainer::instance()->options->actionPointResumeTime = 60;
    ForestContainer::instance()->options->actionPointMax = 100;
    user->forest->lastResumeTime = Utility::getServerTime() - 3'600'000;
    user->forest->setActionPoint(12);
    user->setCash(345, "TEST");
    auto boss = std::make_shared<DForestBossInfo>();
    boss->id = "b7";
    boss->instanceId = "i3";
    boss->createTime = Utility::getServerTime();
    ForestModule::instance()->addBossInfo(boss);
    test::LogCapture log;
    DebugModule::instance()->doGmCommand("forest status");
    std::ostringstream created;
    created << std::setprecision(15) << boss->createTime;
    EXPECT_TRUE(log.has("\n==forest status==\nActiionPoint:12\nCash:345\nboss:b7/i3/" + created.str() + ", "));
    EXPECT_EQ(user->forest->storedActionPoint(), 12);
}

TEST_F(GmCommandLinksTest, GuideSetsTheTutorialSwitchAndStoresItOnlyWhenAsked) {
    test::TempRoots roots;  // the settings store is written
    Properties::resetForTests();
    ProjectSettingContainer::instance()->guideDisable = false;
    struct Case {
        std::string line;
        bool off;
        std::optional<std::string> stored;
    };
    const Case cases[] = {
        {"guide offSave", true, "offsave"},  // lower case, still holding "off" and "save"
        {"guide auto", false, std::nullopt},  // the project switch decides again; the stored choice goes
        {"guide OFF", true, std::nullopt},    // for this run only
        {"guide onSave", false, "onsave"},
        {"guide on", false, std::nullopt},
    };
    for (const auto& c : cases) {
        test::LogCapture log;
        DebugModule::instance()->doGmCommand(c.line);
        EXPECT_EQ(GuideModule::guideDisable(), c.off) << c.line;
        const auto kept = Properties::instance().getProperty(GuideModule::STATE_KEY);
        EXPECT_EQ(kept.isString() ? std::optional<std::string>(kept.asString()) : std::nullopt, c.stored) << c.line;
        EXPECT_TRUE(log.has("change guide to " + c.line.substr(6))) << c.line;
        EXPECT_FALSE(log.has("not in this build")) << c.line;
    }
    GuideModule::resetSwitchForTests();
    Properties::resetForTests();
    ProjectSettingContainer::resetForTests();
}

namespace {

struct RecordingFormation : FormationLink {
    void showPanel(const std::string& tcId, StartFn cbStart, ReturnFn, const amf::Value&, bool, bool) override {
        shown.push_back(tcId);
        start = std::move(cbStart);
    }
    std::vector<std::string> shown;
    StartFn start;
};

}  // namespace

TEST_F(GmCommandLinksTest, ArtifactBattleFightRunsTheTrialsChecksUpToItsFormation) {
    auto table = std::make_shared<ArtifactBattleContainer>();
    table->options = std::make_shared<ArtifactBattleOptions>();
    table->options->openLevelLimit = 10;
    auto chapter = std::make_shared<ArtifactBattleData>();
    chapter->id = "c1";
    table->mapDesignData = DesignDataMap{{"c1", chapter}};
    table->setInstance(table);
    auto trial = ArtifactBattleModule::instance();
    trial->initialize();
    auto formation = std::make_shared<RecordingFormation>();
    test::ScopedInstall<FormationLink> installed{formation};
    struct Case {
        std::string line;
        int32_t level;
        bool opens;
    };
    const Case cases[] = {
        {"artifactbattle fight c1 1", 10, true},
        {"artifactbattle fight", 10, false},       // no chapter word: no chapter, not the current one
        {"artifactbattle fight c1 1", 9, false},   // below the trial's level
        {"artifactbattle fight c1 2", 10, false},  // a difficulty not open yet
        {"artifactbattle fight c9 1", 10, false},  // no such chapter
        {"artifactbattle Fight c1 1", 10, false},  // only the exact sub-word fights
    };
    for (const auto& c : cases) {
        user->level = c.level;
        formation->shown.clear();
        test::LogCapture log;
        DebugModule::instance()->doGmCommand(c.line);
        EXPECT_EQ(formation->shown.size(), c.opens ? 1u : 0u) << c.line;
        EXPECT_FALSE(log.has("not in this build")) << c.line;
        ConfirmModule::resetForTests();
    }
    EXPECT_EQ(trial->currentEntranceId, "c1");
    EXPECT_EQ(trial->currentDifficulty, 1);
    // The formation's start asks the server for the fight of that chapter and difficulty.
    NetMessageHelper::resetForTests();
    const size_t before = peer.frames.size();
    formation->start(amf::Value{});
    test::LinkHarness::pump(*link, peer, [&] { return peer.frames.size() > before; }, 20);
    ASSERT_GT(peer.frames.size(), before);
    EXPECT_EQ(peer.frames.back().msgNum, CArtifactBattleRewardRequest::MSG_NUM);
    DesignInstance<ArtifactBattleContainer>::resetForTests();
}
