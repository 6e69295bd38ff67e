// The result screens of the world map's fights as the module brings them up: the banner, the record handed
// over and where the screen's back leads, with the world-map screen stood in by a recorder.
#include <gtest/gtest.h>

#include <array>

#include "app/main/BaseModule.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/view/panel/BattleScreens.h"
#include "battle/view/result/FightResultUiData.h"
#include "battle/view/result/PanelFightResult.h"
#include "core/data/DesignInstance.h"
#include "display/DisplayFixture.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/worldmap/ForestContainer.h"
#include "features/worldmap/ForestModule.h"
#include "features/worldmap/IPanelForest.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "screens/base/SharedScreens.h"

using namespace vt;
using namespace vt::test;

namespace {

// The world-map screen as the module drives it; only the cost drop is recorded.
class RecordingForestPanel : public GpuDisplayBase, public IPanelForest {
public:
    void initRes(const std::vector<std::string>&) override {}
    void loadForestTextures() override {}
    void showSubPanel(int32_t) override {}
    void setActionPoint(int32_t, int32_t) override {}
    void showForestDamage(const ForestBossUiDataPtr&, const ForestBossBonusUiDataPtr&,
                          const std::vector<ForestBossDamageUiDataPtr>&) override {}
    void showForestMap(const std::vector<ForestMapUiDataPtr>&) override {}
    void bossBtnNum(int32_t) override {}
    void bossBonusBtnNum(int32_t) override {}
    void setMap(int32_t, int32_t) override {}
    void setForestSearch(const ForestEntranceUiDataPtr&) override {}
    void searchNeedActionPoint(int32_t) override {}
    void setSearchItemState(int32_t, int32_t, int32_t, bool) override {}
    void setSearchItemEvent(int32_t, int32_t, int32_t, const RewardUiDataPtr&) override {}
    void showEventAmount(int32_t, int32_t, int32_t) override {}
    void vipShowEnabled(bool) override {}
    void setBossData(const ForestBossUiDataPtr&, bool) override {}
    void guildHelpBtnIsVisible(bool) override {}
    void reduceActionPoint(int32_t cost, int32_t x, int32_t y) override { drops.push_back({cost, x, y}); }
    void showForestBossList(const std::vector<ForestBossUiDataPtr>&) override {}
    void showForestBossBonus(const std::vector<ForestBossBonusUiDataPtr>&) override {}
    void refreshForestBossBonusItem(const ForestBossBonusUiDataPtr&) override {}

    std::vector<std::array<int32_t, 3>> drops;
};

class ForestResultTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        BaseModule::resetForTests();
        UIMain::resetForTests();
        SharedScreens::install();
        BattleScreens::install();
        UIMain::instance()->setSize(1280, 720);
        UIMain::instance()->registerPanelClass(IPanelForest::ID, [this] { return forestPanel = std::make_shared<RecordingForestPanel>(); });
        UIMain::instance()->getPanel(IPanelForest::ID);
        FightModule::instance()->initialize();
        forest = ForestModule::instance();
        forest->initialize();
        user = std::make_shared<User>();
        user->id = "me";
        UserManager::instance().user = user;
    }
    void TearDown() override {
        forest.reset();
        forestPanel.reset();
        FightModule::instance()->resetForTests();
        DesignInstance<ForestContainer>::resetForTests();
        FightResultUiData::resetForTests();
        UserManager::instance().resetForTests();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        DisplayFixture::TearDown();
    }
    PanelFightResult* result() const {
        return dynamic_cast<PanelFightResult*>(UIMain::instance()->cachedPanel(PanelFightResult::ID).get());
    }
    static DRewardInfoPtr money(double amount) {
        auto r = std::make_shared<DRewardInfo>();
        r->type = 100;
        r->amount = amount;
        return r;
    }

    std::shared_ptr<ForestModule> forest;
    std::shared_ptr<RecordingForestPanel> forestPanel;
    std::shared_ptr<User> user;
};

}  // namespace

// A privileged skip has no battle, so its result screen comes at once; it follows the same rule as a fought
// cell: a loss without rewards leads back to the world map, a reply with rewards back to the grid, where the
// fought cell's cost drop plays.
TEST_F(ForestResultTest, APrivilegedSkipsResultLeadsBackByTheSameRuleAsAFoughtCell) {
    struct Case {
        const char* what;
        bool win, rewards;
        bool costDrop;
    } cases[] = {
        {"lost, nothing", false, false, false},
        {"lost with rewards", false, true, true},
        {"won with rewards", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        forestPanel->drops.clear();
        auto reply = std::make_shared<SForestInstanceFightFinish>();
        reply->bWin = c.win;
        reply->isVip = true;
        reply->x = 4;
        reply->y = 2;
        if (c.rewards) reply->instRewards = std::vector<DRewardInfoPtr>{money(50)};
        forest->callback(reply);
        auto* r = result();
        ASSERT_TRUE(r) << "the result screen came at once";
        EXPECT_EQ(r->resultContent()->isWin(), c.win);
        EXPECT_EQ(r->resultContent()->data() != nullptr, c.win) << "the record is handed over on a win only";
        r->guideBack();
        EXPECT_EQ(!forestPanel->drops.empty(), c.costDrop);
        if (c.costDrop) {
            EXPECT_EQ(forestPanel->drops.back()[1], 4);
            EXPECT_EQ(forestPanel->drops.back()[2], 2);
        }
    }
}

// After a lost boss fight the screen is handed no record: none is shown, whatever it held before.
TEST_F(ForestResultTest, ALostBossFightHandsTheResultScreenNoRecord) {
    auto reply = std::make_shared<SForestBossFightFinish>();
    reply->bWin = false;
    forest->callback(reply);
    ASSERT_FALSE(forest->resultUIData());
    auto screen = std::dynamic_pointer_cast<PanelFightResult>(UIMain::instance()->getPanel(PanelFightResult::ID));
    ASSERT_TRUE(screen);
    screen->initData(std::make_shared<FightResultUiData>());  // an earlier fight's
    forest->bossWinLose();
    ASSERT_EQ(result(), screen.get());
    EXPECT_FALSE(screen->resultContent()->isWin());
    EXPECT_FALSE(screen->resultContent()->data());
}
