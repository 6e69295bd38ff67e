// The tower's table lookups and floor overrides, the floor window around the current floor, and the module's
// handling of the fight replies (what starts a battle, what counts as a win, what a re-sent settlement grants).
#include <gtest/gtest.h>

#include "app/main/BaseModule.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/flow/msg/FightMessageClasses.h"
#include "core/data/DesignInstance.h"
#include "core/net/NetMessageHelper.h"
#include "core/net/TCPLink.h"
#include "display/DisplayFixture.h"
#include "display/base/DisplayEvent.h"
#include "features/campaign/tower/TowerModule.h"
#include "frame/ConfirmModule.h"
#include "model/user/ModelLinks.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "screens/base/SharedScreens.h"
#include "support/ModelLinksReset.h"
#include "support/ScopedInstall.h"
#include "support/TowerTables.h"

using namespace vt;
using namespace vt::test;

namespace {

// Runs the tower module together with the fight and confirm modules on a display, with a fresh
// link and a level 10 user. Replies and events are handed straight to TowerModule's callback(),
// and the results are read from the user record, the fight module or an installed link.
class TowerTest : public DisplayFixture {
protected:
    // The order matters. The shared instances are reset first so that nothing of an earlier test
    // survives, then the table, link and screens are put in place, and the modules are initialized
    // on top of these. Resetting BaseModule after an initialize() would throw that work away.
    void SetUp() override {
        DisplayFixture::SetUp();
        BaseModule::resetForTests();
        UIMain::resetForTests();
        ConfirmModule::resetForTests();
        NetMessageHelper::resetForTests();
        registerFightMessageClasses();
        table = towerTable();
        table->setInstance(table);
        link = std::make_shared<TCPLink>();
        TCPLink::resetSharedForTests(link);
        SharedScreens::install();
        UIMain::instance()->setSize(1280, 720);
        ConfirmModule::instance()->initialize();
        FightModule::instance()->initialize();
        TowerModule::instance()->initialize();
        user = std::make_shared<User>();
        user->level = 10;
        UserManager::instance().user = user;
    }
    // Takes things down roughly in reverse, with the display fixture last because the UI resets
    // come before the display they were built on goes away.
    void TearDown() override {
        FightModule::instance()->resetForTests();
        TCPLink::resetSharedForTests();
        NetMessageHelper::resetForTests();
        UserManager::instance().resetForTests();
        DesignInstance<TowerContainer>::resetForTests();
        test::resetModelLinks();
        ConfirmModule::resetForTests();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        DisplayFixture::TearDown();
    }
    // The module's current floor as a 1026002 names it.
    void current(const std::string& group, const std::string& floor) {
        // Sets the floor by way of the reply the server would send instead of writing module
        // state. The window and fight tests call it first, since the fight replies they raise name
        // no floor themselves.
        auto r = std::make_shared<SInitTowerInfoResponse>();
        r->groupId = group;
        r->instanceId = floor;
        r->showPanel = true;
        TowerModule::instance()->callback(r);
    }
    std::shared_ptr<TowerContainer> table;
    std::shared_ptr<TCPLink> link;
    std::shared_ptr<User> user;
};

TEST_F(TowerTest, LookupsTrimGroupAndMonsterIdsButNotFloorAndTriggerIds) {
    EXPECT_TRUE(table->readInstanceById(" g1 ", "f2"));
    EXPECT_FALSE(table->readInstanceById("g1", " f2"));
    EXPECT_FALSE(table->readInstanceById("g2", "f2")) << "another group's floor";
    // The table has a gap at index 8, while 9 and 10 exist and 11 lies past the end. Both kinds of
    // missing index must give null.
    EXPECT_EQ(table->readInstanceDataByIdx(7)->id, "f7");
    EXPECT_FALSE(table->readInstanceDataByIdx(8));
    EXPECT_FALSE(table->readInstanceDataByIdx(11));
    EXPECT_TRUE(table->readMonsterData(" tm "));
    EXPECT_TRUE(table->readTrigger("t1"));
    EXPECT_FALSE(table->readTrigger(" t1"));
    auto f6 = table->readInstanceDataByIdx(6);
    EXPECT_EQ(table->readGroupId(f6.get())->id, "g2");
    // The group is found by the address of the record, not by its id: the copy has the same
    // contents and still belongs to no group.
    TowerInstanceData copy = *f6;
    EXPECT_FALSE(table->readGroupId(&copy)) << "a copy is not the held record";
    TowerContainer empty;
    EXPECT_FALSE(empty.readInstanceDataByIdx(1));
    EXPECT_FALSE(empty.readInstanceById("g1", "f1"));
}

TEST_F(TowerTest, AFloorIsOneBlockWhoseTriggersAndMonstersComeFromTheTowerTable) {
    auto f1 = table->readInstanceDataByIdx(1);
    // A tower floor has a single block, so the index is ignored; even 7 gives the same block and
    // not null.
    for (int32_t i : {0, 1, 7}) EXPECT_EQ(f1->readArenaBlock(i), f1->block);
    EXPECT_EQ(f1->readArenaBlockAmount(), 1);
    auto triggers = f1->readTriggerList(0);
    ASSERT_TRUE(triggers);
    EXPECT_EQ(triggers->size(), 1u) << "ids without a trigger are skipped";
    EXPECT_TRUE(f1->readMonsterData("tm"));
    auto f2 = table->readInstanceDataByIdx(2);
    EXPECT_FALSE(f2->readTriggerList(0)) << "no trigger ids: none, not an empty list";
    f2->block->triggerIdList = {"nope"};
    EXPECT_FALSE(f2->readTriggerList(0)) << "no id has a trigger: none";
    // Without its block the floor reports 0 blocks instead of its usual 1.
    f2->block.reset();
    EXPECT_EQ(f2->readArenaBlockAmount(), 0);
}

// The window reaches four floors to each side of n and leaves out indexes the table lacks, without
// filling up from further away. For n = 5 that is 1 to 9 without the missing 8, eight rows; for n
// = 10 it is 6 to 14, of which 6, 7, 9 and 10 exist.
TEST_F(TowerTest, TheFloorWindowAroundTheCurrentFloor) {
    struct Case {
        int32_t n;
        std::vector<int32_t> floors;
    };
    const Case cases[] = {
        {1, {1, 2, 3, 4, 5}},
        {4, {1, 2, 3, 4, 5, 6, 7}},
        {5, {1, 2, 3, 4, 5, 6, 7, 9}},
        {6, {2, 3, 4, 5, 6, 7, 9, 10}},
        {10, {6, 7, 9, 10}},
    };
    current("g1", "f2");
    // With f1 finished and f2 current, the rows can be checked for both marks. The current mark
    // follows the module's floor and not the n asked for: readInstList(1) marks the second row.
    user->finishedTowerInstList["g1"] = {"f1"};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.n);
        std::vector<int32_t> got;
        for (const auto& row : TowerModule::instance()->readInstList(k.n)) got.push_back(row->towerIndex);
        EXPECT_EQ(got, k.floors);
    }
    auto rows = TowerModule::instance()->readInstList(1);
    EXPECT_TRUE(rows[0]->isPass);
    EXPECT_FALSE(rows[1]->isPass);
    EXPECT_TRUE(rows[1]->isCurChallenge);
    EXPECT_EQ(rows[1]->bonusDes, "floor 2");
}

TEST_F(TowerTest, OnlyStatusZeroStartsTheFloorsBattle) {
    current("g1", "f2");
    auto fight = FightModule::instance();
    for (int32_t status : {3, 7, -1}) {
        auto r = std::make_shared<STowerInstanceRewardResponse>();
        r->status = status;
        // Each refused reply carries a guid as well, so an empty currGuid() shows that the status
        // stopped the battle and not a missing guid.
        r->guid = "g" + std::to_string(status);
        TowerModule::instance()->callback(r);
        EXPECT_TRUE(fight->currGuid().empty()) << "status " << status;
    }
    // The status keeps its default, the zero of the test's name. The floor comes from current(),
    // as the reply has no field set for it.
    auto ok = std::make_shared<STowerInstanceRewardResponse>();
    ok->guid = "go";
    TowerModule::instance()->callback(ok);
    EXPECT_EQ(fight->currGuid(), "go");
    EXPECT_EQ(fight->instData()->id, "f2");
}

// The two replies that must change nothing come first, while the record is still empty. All three
// carry the same reward of 100, so a final balance of 100 means that exactly one of them was
// granted.
TEST_F(TowerTest, SettlementStatusAndReSentDecideWhatAWinRecordsAndGrants) {
    current("g1", "f2");
    auto reward = std::make_shared<DRewardInfo>();
    reward->type = 100;
    reward->amount = 100;
    auto reply = [&](int32_t status, bool win, bool reSent) {
        auto r = std::make_shared<STowerFightFinish>();
        r->status = status;
        r->bWin = win;
        r->reSent = reSent;
        r->instRewards = std::vector<DRewardInfoPtr>{reward};
        TowerModule::instance()->callback(r);
    };
    reply(STowerFightFinish::ENERGY_NOT_ENOUGH, true, false);
    EXPECT_TRUE(user->finishedTowerInstList["g1"].empty()) << "a failed settlement is no win";
    EXPECT_EQ(user->money(), 0);
    reply(STowerFightFinish::SUCCESS, true, true);
    EXPECT_TRUE(user->finishedTowerInstList["g1"].empty()) << "a re-sent win records nothing again";
    EXPECT_EQ(user->money(), 0);
    reply(STowerFightFinish::SUCCESS, true, false);
    EXPECT_EQ(user->finishedTowerInstList["g1"], std::vector<std::string>{"f2"});
    EXPECT_EQ(user->money(), 100);
}

TEST_F(TowerTest, TheShopButtonOpensTheTowersOwnStore) {
    // Stands in for the feature that owns the stores and notes the ids it is asked to open. It is
    // installed before the event is raised, because the module reaches the store through this
    // link.
    struct Shop : TowerFeatureLink {
        std::vector<std::string> opened;
        void showStore(const std::string& storeId) override { opened.push_back(storeId); }
    };
    auto shop = std::make_shared<Shop>();
    ScopedInstall<TowerFeatureLink> installed(shop);
    TowerModule::instance()->callback(std::make_shared<DisplayEvent>(IPanelTower::EVENT_PANEL_TOWER_SHOP_CLICK));
    EXPECT_EQ(shop->opened, std::vector<std::string>{"tower_store"});
}

}  // namespace
