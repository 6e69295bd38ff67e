// The link the program installs between the data model and the screens: a level gained through the player record
// and a hero granted through it open the level-up and the new-hero shows on the animation layer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/base/Constant.h"
#include "app/main/AnalyticsMangerShell.h"
#include "app/ui/UIMain.h"
#include "core/data/DesignInstance.h"
#include "display/DisplayFixture.h"
#include "frame/FrameLinks.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"
#include "model/tables/UserContainer.h"
#include "model/user/ModelLinks.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/wire/DRewardInfo.h"
#include "screens/base/SharedScreens.h"
#include "screens/getcard/PanelCommonGetCard.h"
#include "screens/userlvup/PanelUserLvup.h"
#include "support/ModelLinksReset.h"

using namespace vt;

namespace {

// Joins a player record, the shared screens and the frame's links, so that a change made to the
// record alone can be followed to the animation layer.
class FrameLinksTest : public test::DisplayFixture {
protected:
    // The base fixture comes first, as the screens need its display. The links are in place before
    // a test changes the player, because the shows open only through them.
    void SetUp() override {
        DisplayFixture::SetUp();
        SharedScreens::install();
        UIMain::instance()->setSize(1280, 720);
        FrameLinks::install();
        user = std::make_shared<User>();
        UserManager::instance().user = user;
    }
    // The player, the design tables, the links and the root are shared by the whole process, so
    // whatever stays behind would leak into the next test. The layer is emptied while the root
    // still exists, and the base fixture goes last.
    void TearDown() override {
        UIMain::instance()->hideAniLayer();
        UserManager::instance().resetForTests();
        DesignInstance<UserContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
        test::resetModelLinks();
        UIMain::resetForTests();
        DisplayFixture::TearDown();
    }
    // Names the show by the type of the layer's first child: an empty string for an empty layer,
    // "other" for a child of any other type. Further children are not looked at.
    std::string onAniLayer() {
        auto& layer = UIMain::instance()->aniLayer();
        if (layer->numChildren() == 0) return "";
        auto p = std::dynamic_pointer_cast<GpuDisplayBase>(layer->getChildAt(0));
        if (std::dynamic_pointer_cast<PanelUserLvup>(p)) return PanelUserLvup::ID;
        if (std::dynamic_pointer_cast<PanelCommonGetCard>(p)) return PanelCommonGetCard::ID;
        return "other";
    }
    std::shared_ptr<User> user;
};

}  // namespace

TEST_F(FrameLinksTest, ALevelGainedThroughThePlayerRecordOpensTheLevelUpShowWithoutTouch) {
    auto t = std::make_shared<UserContainer>();
    t->expList = {0, 100, 200, 300};
    t->energyMax = 100;
    DesignInstance<UserContainer>::take(t);
    user->level = 1;
    user->exp = 0;
    ASSERT_EQ(onAniLayer(), "");
    // This one gain crosses two levels, from 1 to 3.
    ASSERT_TRUE(user->changeExp(350));
    ASSERT_EQ(user->level, 3);
    EXPECT_EQ(onAniLayer(), PanelUserLvup::ID);
    // The level-up show leaves the layer closed to touch, while the new-hero show below opens it.
    EXPECT_FALSE(UIMain::instance()->aniLayer()->touchable());
}

namespace {
// Writes down cash spent, cash granted and the level, in the order they arrive; the remaining
// reports are accepted and dropped.
class ReportHolder : public AnalyticsMangerShell::Holder {
public:
    std::vector<std::string> calls;
    bool initialized() const override { return true; }
    void updateOnlineConfig() override {}
    void onResume() override {}
    void startLevel(const std::string&) override {}
    void finishLevel(const std::string&) override {}
    void onEvent(const std::string&) override {}
    void onKillProcess() override {}
    void useCoin(const std::string& item, int32_t num, double price) override {
        // The price is cut to a whole number, so 60.0 is written as "60".
        calls.push_back("use " + item + " " + std::to_string(num) + " " + std::to_string(int(price)));
    }
    void bonus(int32_t coin, int32_t trigger) override {
        calls.push_back("bonus " + std::to_string(coin) + " " + std::to_string(trigger));
    }
    void setPlayerLevel(int32_t level) override { calls.push_back("level " + std::to_string(level)); }
};
}  // namespace

TEST_F(FrameLinksTest, ThePlayerRecordsCashAndLevelReachTheUsageAnalytics) {
    auto holder = std::make_shared<ReportHolder>();
    AnalyticsMangerShell::resetForTests();
    // The factory must be registered before init, which looks the holder up by this class name. It
    // hands out the test's own object, so the calls can be read afterwards.
    AnalyticsMangerShell::registerHolderClass(AnalyticsMangerShell::HOLDER_CLASS, [holder] { return holder; });
    AnalyticsMangerShell::init();
    auto t = std::make_shared<UserContainer>();
    t->expList = {0, 100, 200, 300};
    t->energyMax = 100;
    DesignInstance<UserContainer>::take(t);
    user->level = 1;
    // From 0 to 100 and from 70 to 20 under "TOPUP" report nothing, whichever way the cash moves.
    // From 100 to 40 is one use of 60, 40 to 40 is no change and no report, and 40 to 70 is a
    // bonus of 30.
    user->setCash(100, std::string("TOPUP"));
    user->setCash(40, std::string("BUY_ENERGY"));
    user->setCash(40, std::string("BUY_ENERGY"));
    user->setCash(70, std::string("QUEST"));
    user->setCash(20, std::string("TOPUP"));
    ASSERT_TRUE(user->changeExp(150));
    using Calls = std::vector<std::string>;
    EXPECT_EQ(holder->calls, (Calls{"use BUY_ENERGY 1 60", "bonus 30 1", "level 2"}));
    // The fixture's teardown doesn't touch the analytics shell, so the holder is removed here.
    AnalyticsMangerShell::resetForTests();
}

TEST_F(FrameLinksTest, AHeroGrantedThroughThePlayerRecordOpensTheNewHeroShowWithTouch) {
    auto heroes = std::make_shared<HeroContainer>();
    auto design = std::make_shared<HeroData>();
    design->id = "1001";
    design->heroInstruction = "a hero of the north";
    // The map key, the design's id and the reward's data id have to agree, or the granted hero has
    // no design to show. The table is also in place before the grant.
    heroes->mapDesignData = DesignDataMap{{"1001", design}};
    DesignInstance<HeroContainer>::take(heroes);
    DRewardInfo reward;
    reward.type = Constant::ITEM_TYPE_HERO;
    reward.rewardDataID = "1001";
    reward.amount = 1;
    // The granted hero is filed in the player's heroes under this id of its own, not under the
    // design id "1001".
    reward.uuidlist = {"h1"};
    user->addReward(reward, "TEST");
    ASSERT_EQ(user->allHeroes.count("h1"), 1u);
    EXPECT_EQ(onAniLayer(), PanelCommonGetCard::ID);
    EXPECT_TRUE(UIMain::instance()->aniLayer()->touchable());
}
