// The armor screen's material sources and sweeps as the program wires them: the item-source guidance of the
// campaign lists the stages that drop the material, a sweep goes to the local zone server, and its answer
// redraws the screen's source list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "core/data/DesignInstance.h"
#include "features/campaign/guide/InstanceGuideModule.h"
#include "features/campaign/storyline/StorylineModule.h"
#include "features/equip/EquipEvents.h"
#include "features/equip/EquipModule.h"
#include "features/equip/IPanelEquip.h"
#include "frame/ConfirmModule.h"
#include "model/tables/ItemContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "screens/base/SharedScreens.h"
#include "support/LinkedZoneFixture.h"
#include "support/StoryTables.h"
#include "vantor/ModuleTable.h"

using namespace vt;
using namespace vt::test;

namespace {

// The armor screen as far as the sources go: every list it was handed.
struct ArmorScreen : GpuDisplayBase, IPanelEquip {
    // Holds one entry per showQuickBattle call, in call order, so the size counts the draws: index
    // 0 is the list from opening the sources, index 1 the redraw after the sweep.
    std::vector<std::vector<QuickBattleUiDataPtr>> sourceLists;
    void showHeroSelectList(const std::vector<HeroView>&, int32_t) override {}
    void showHeroData(const HeroView&, int32_t) override {}
    void refreshHero(const HeroView&, int32_t, int32_t) override {}
    void showArmorStrengthen(const HeroView&, const EquipStrengthenUiDataPtr&, int32_t) override {}
    void showArmorEvolve(const HeroView&, const EquipEvolveUiDataPtr&, int32_t) override {}
    void armorDevelopSuccess() override {}
    void showQuickBattle(const std::vector<QuickBattleUiDataPtr>& stages) override { sourceLists.push_back(stages); }
    void setVIPTenQuickBattleIsOpen(bool, int32_t) override {}
    std::string curHeroId() const override { return ""; }
    int32_t curArmorType() const override { return 0; }
    void refreshEquipEvolveMaterial(const std::vector<RewardUiDataPtr>&) override {}
    void setTrinketLevelOpen(int32_t, int32_t, bool) override {}
    void showTrinketsBag(const std::vector<TrinketUiDataPtr>&, int32_t, int32_t) override {}
    void refreshTrinketsBag(const std::vector<TrinketUiDataPtr>&, int32_t, int32_t) override {}
    void showTrinketStrengthen() override {}
    void trinketStrengthenNextData(const TrinketUiDataPtr&) override {}
    void trinketStrengthenItemNum(const RewardUiDataPtr&) override {}
    void trinketOneStrengthenItem(const RewardUiDataPtr&) override {}
    void trinketFiveStrengthenItem(const RewardUiDataPtr&) override {}
    void strengthenSuccess(const TrinketUiDataPtr&) override {}
    void showTrinketPolish(double) override {}
    void showPolishSuccess(int32_t, double) override {}
    void showTrinketPolishRecoverSuccess() override {}
    void transferNeedMoney(int32_t) override {}
    void transferSuccess() override {}
};

// Puts a client and a zone server in one process and keeps a handle on each side: stored is the
// server's record of the player, user is the client's model built from it. A test can then compare
// the two after a request has made its round trip.
class EquipGuideTest : public LinkedZoneFixture {
protected:
    void SetUp() override {
        LinkedZoneFixture::SetUp();
        StorylineContainer::registerClassAliases();
        registerStorylineMessageClasses();
        // The ore drops from chapter 1's first stage only; the second source names no stage.
        auto ore = std::make_shared<ItemNormalData>();
        ore->id = "ore";
        ore->name = "ore";
        // Both sources use the stage id s1 and differ only in the chapter. A lookup that matched
        // on the stage id alone would list two sources instead of one.
        for (const auto& [chapter, stage] : {std::pair{"cha01", "s1"}, std::pair{"cha09", "s1"}}) {
            auto source = std::make_shared<ItemSource>();
            source->chapterId = chapter;
            source->instanceId = stage;
            ore->outputSource.push_back(source);
        }
        // Replaces the whole item table, so ore is the only item known until TearDown resets the
        // container.
        ItemContainer::instance()->mapDesignData = DesignDataMap{{"ore", ore}};
        startZone("equip", "StorylineContainer", storyTable());

        SharedScreens::install();
        moduleTable();
        auto ui = UIMain::instance();
        ui->setSize(1280, 720);
        // The factory keeps the panel it returns in screen as well, which gives the test access to
        // what the module draws. If the panel were created again, screen would move to the new one
        // and its sourceLists would start empty.
        ui->registerPanelClass(EquipModule::PANEL_ID, [this] { return screen = std::make_shared<ArmorScreen>(); });
        makeLink();
        ConfirmModule::instance()->initialize();
        StorylineModule::instance()->initialize();
        InstanceGuideModule::instance()->initialize();
        EquipModule::instance()->initialize();
        // A fatal assertion inside the helper returns only from the helper. The macro makes SetUp
        // stop here too, before the store lookup below dereferences a player who never logged in.
        ASSERT_NO_FATAL_FAILURE(logInNewPlayer("equip", "铁匠"));
        // Stage 1 won with three stars, and two sweep tickets.
        stored = server->store().find("equip")->user;
        auto progress = std::make_shared<DUserStorylineInfo>();
        progress->chapterId = "cha01";
        progress->instId = "s1";
        progress->bPass = true;
        progress->star = 3;
        stored->storylineList = std::vector<std::shared_ptr<DUserStorylineInfo>>{progress};
        stored->materials["601"]["i014"] = 2;
        // The client's user is built only after the progress and tickets are in stored, so both
        // sides start from the same three stars and two tickets.
        user = std::make_shared<User>();
        user->initByMsg(*stored);
        UserManager::instance().user = user;
    }
    // The links, tables and current design data are shared by the whole process, so they are
    // cleared here to keep them from reaching the next test. The base fixture is torn down last,
    // mirroring SetUp, where it comes first.
    void TearDown() override {
        EquipFeatureLink::install(nullptr);
        StorylineFeatureLink::install(nullptr);
        InstanceGuideFeatureLink::install(nullptr);
        DesignInstance<StorylineContainer>::resetForTests();
        DesignInstance<ItemContainer>::resetForTests();
        StorylineTables::install(nullptr);
        LinkedZoneFixture::TearDown();
    }
    // Calls the module's callback directly, so whatever the module does synchronously is done when
    // this returns; the server's answer still needs pump.
    void raise(const MessagePtr& e) { EquipModule::instance()->callback(e); }

    // Points at the record in the server's store, so the test reads the effect of a sweep here
    // without fetching it again.
    DUserInfoPtr stored;
    std::shared_ptr<User> user;
    // Null until the module first has the panel created, hence the ASSERT_TRUE before its first
    // use.
    std::shared_ptr<ArmorScreen> screen;
};

TEST_F(EquipGuideTest, TheArmorScreenListsTheDropStagesAndASweepIsAnsweredAndRedrawsThem) {
    auto material = std::make_shared<RewardUiData>();
    material->rewardDataID = "ore";
    auto sources = std::make_shared<ArmorQuickBattleEvent>(EquipModule::EVENT_QUICK_BATTLE);
    sources->itemData = material;
    sources->equipUiData = std::make_shared<EquipUiData>();
    raise(sources);
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->sourceLists.size(), 1u);
    ASSERT_EQ(screen->sourceLists[0].size(), 1u) << "only the stage that exists is a source";
    // Copies the pointer rather than binding a reference, because the redraw appends to
    // sourceLists and may reallocate it.
    const auto stage = screen->sourceLists[0][0];
    EXPECT_EQ(stage->chapterId, "cha01");
    EXPECT_EQ(stage->instanceId, "s1");
    EXPECT_EQ(stage->star, 3);
    EXPECT_TRUE(stage->isOpen);

    // Taken before the sweep so that the check below measures the cost and does not depend on the
    // energy a new player starts with.
    const int32_t energy = stored->energy;
    auto sweep = std::make_shared<QuickBattleEvent>(EquipModule::EVENT_QUICK_BATTLE_FIGHT);
    // Sends back the very entry the screen was given, as a click on that source would.
    sweep->battleData = stage;
    sweep->materialData = material;
    sweep->type = QuickBattleEvent::TYPE_QUICK_BATTLE;
    raise(sweep);
    // Checked before pumping: the guide type has to be set while the request is raised, not when
    // the answer arrives.
    EXPECT_EQ(InstanceGuideModule::instance()->guideType, EquipModule::GUIDE_TYPE_EQUIP);
    // The first list came from opening the sources, so a size of 2 means exactly one redraw.
    // Asserting it also guards the access to index 1 below.
    ASSERT_TRUE(pump([&] { return screen->sourceLists.size() == 2; })) << "the sweep's answer did not redraw the sources\n"
                                                                       << serverLines();
    EXPECT_EQ(stored->materials["601"]["i014"], 1) << "the server spent no ticket";
    // One sweep of this stage costs 6 energy, so a player with 60 would be left with 54.
    EXPECT_EQ(stored->energy, energy - 6);
    // The server's record alone would not show that the answer reached the client; this checks
    // that its own model took over the new energy.
    EXPECT_EQ(user->energy(), stored->energy);
    ASSERT_EQ(screen->sourceLists[1].size(), 1u);
    EXPECT_EQ(screen->sourceLists[1][0]->instanceId, "s1");
}

}  // namespace
