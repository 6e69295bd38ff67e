// The GM console's commands on the world map, the arena and the energy purchase, as the program links them:
// a typed line goes out as the feature's own request, and "forest status" reads the player and the boss table.
#include <gtest/gtest.h>

#include <iomanip>
#include <memory>
#include <sstream>
#include <string>

#include "core/data/DesignInstance.h"
#include "features/purchase/PurchaseModule.h"
#include "features/system/debug/DebugFeatureLink.h"
#include "features/system/debug/DebugModule.h"
#include "features/worldmap/ForestContainer.h"
#include "features/worldmap/ForestMessages.h"
#include "features/worldmap/ForestModule.h"
#include "model/user/User.h"
#include "support/LogCapture.h"
#include "support/ModuleFixture.h"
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
}
