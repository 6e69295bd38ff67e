// Controls that must answer a tap, tapped where a player taps them: in the default 960 x 640 window, by the
// window's own mouse events (press, five frames, release) that the program turns into touches as `make run`
// does. A new player with the tutorial off, headless on the manual clock against the local zone server in this
// process.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "ZoneServer.h"
#include "app/ui/UIMain.h"
#include "display/classic/UI2DTextField.h"
#include "features/activity/hub/PanelActivity.h"
#include "features/guild/ui/GuildSearch.h"
#include "features/guild/ui/PanelGuild.h"
#include "features/home/AnimatedFigure.h"
#include "features/home/ui/HomeContent.h"
#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/HomeShowMultiLayer.h"
#include "features/home/ui/HomeTop.h"
#include "features/home/ui/PanelHome.h"
#include "features/store/IPanelCommonShop.h"
#include "features/store/StoreModule.h"
#include "features/system/giftkey/GiftKeyModule.h"
#include "features/system/giftkey/PanelGiftKey.h"
#include "features/system/ui/PanelSystem.h"
#include "features/system/ui/SystemInfo.h"
#include "features/user/PanelUserInfo.h"
#include "model/user/UserManager.h"
#include "screens/getbonus/CommonGetBonusAnimation.h"
#include "screens/getbonus/CommonGetBonusContent.h"
#include "screens/getbonus/PanelCommonGetBonus.h"
#include "support/MouseRoadFixture.h"
#include "support/RoadFixture.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/scroll/ListPanel.h"

namespace vt {
namespace {

using gpu::Rectangle;

class PlayerRepliesRoadTest : public test::MouseRoadFixture {
protected:
    static bool loading() {
        const auto& l = UIMain::instance()->loadingLayer();
        return l->numChildren() > 0 && l->visible();
    }
    void reachTown(Program& p) {
        ASSERT_TRUE(until(p, [&] { return onPanel(PanelHome::ID) && home() && content().homeScene(); }));
        ASSERT_TRUE(until(p, [&] { return content().touchable() && !content().clickPending(); }));
        frames(p, 30);
    }
    // From home, through the hero sub-menu's system button and the player-information screen's settings tab,
    // to the settings' information view.
    std::shared_ptr<PanelSystem> openSettings(Program& p) {
        auto& c = content();
        const gpu::DisplayObject* hero = c.heldFigure() ? static_cast<const gpu::DisplayObject*>(c.heldFigure().get())
                                                        : c.heldPicture().get();
        EXPECT_TRUE(hero) << "the player's figure on home";
        if (!hero) return nullptr;
        clickOn(p, *hero);
        EXPECT_TRUE(until(p, [&] { return c.systemButton() && c.systemButton()->visible() && c.touchable(); }));
        frames(p, 10);
        clickOn(p, *c.systemButton());
        std::shared_ptr<PanelUserInfo> info;
        EXPECT_TRUE(until(p, [&] {
            info = panel<PanelUserInfo>(PanelUserInfo::ID);
            return onPanel(PanelUserInfo::ID) && info && info->infoContent()->tabs() && !loading();
        }));
        if (!info || !info->infoContent()->tabs()) return nullptr;
        frames(p, 30);
        auto tabs = info->infoContent()->tabs();
        if (tabs->cbClickTab) tabs->cbClickTab(1);
        std::shared_ptr<PanelSystem> settings;
        EXPECT_TRUE(until(p, [&] {
            settings = panel<PanelSystem>(PanelSystem::ID);
            return onPanel(PanelSystem::ID) && settings && settings->systemContent()->tabs();
        }));
        frames(p, 30);
        return settings;
    }
    void newPlayer(Program& p, int32_t level = 30) {
        ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(p));
        account->user->level = UserManager::instance().user->level = level;
        server->store().save(account);
    }
};

// The extra shop's pane: its 前往 opens the shop screen on the activity's shop.
TEST_F(PlayerRepliesRoadTest, TheExtraShopPanesGoButtonOpensItsShop) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(newPlayer(program));
    ASSERT_NO_FATAL_FAILURE(reachTown(program));
    auto control = content().topBar()->button(HomeKeys::ACTIVITY);
    ASSERT_TRUE(control && control->stage());
    ASSERT_NO_FATAL_FAILURE(clickOn(program, *control));
    ASSERT_TRUE(until(program, [&] {
        auto hub = panel<PanelActivity>(IPanelActivity::ID);
        return hub && onPanel(IPanelActivity::ID) && hub->activityContent()->built() && !loading();
    }));
    frames(program, 30);
    auto hub = panel<PanelActivity>(IPanelActivity::ID);
    bool found = false;
    // The column builds a tab once it scrolls into view: scroll through it so that every tab is built.
    if (auto* column = hub->activityContent()->tabList()) {
        column->setY(-1e6);
        column->setY(0);
    }
    for (auto* tab : hub->activityContent()->tabRows()) {
        hub->activityContent()->onTabClick(tab);
        frames(program, 30);
        if (hub->activityContent()->shownKind() == IPanelActivity::ACTIVITY_TYPE_OPEN_SHOP) {
            found = true;
            break;
        }
    }
    ASSERT_TRUE(found) << "no extra shop pane";
    auto* pane = dynamic_cast<ActivityPane*>(hub->pane(IPanelActivity::ACTIVITY_TYPE_OPEN_SHOP));
    ASSERT_TRUE(pane && pane->headerButton() && pane->headerButton()->caption());
    EXPECT_EQ(pane->headerButton()->caption()->text(), std::optional<std::string>("前往"));
    ASSERT_NO_FATAL_FAILURE(clickOn(program, *pane->headerButton()->commonSkin()));
    ASSERT_TRUE(until(program, [&] { return onPanel(IPanelCommonShop::ID); })) << "前往 opened no shop";
    EXPECT_EQ(StoreModule::instance()->showShopId(), "limit_shop_001");
    // The server fills the shop while its activity runs: the screen shows goods.
    ASSERT_TRUE(until(program, [&] {
        auto* u = UserManager::instance().user.get();
        auto state = u ? u->readUserShopData("limit_shop_001") : nullptr;
        return state && !state->dataList.empty();
    })) << "the server gave the activity shop no goods";
    frames(program, 30);
    expectDrawn(shot(program, "road-replies-1-limit-shop"), "the extra shop");
}

// A code the server takes: the dialog gives way to the rewards-obtained show of what the code granted.
TEST_F(PlayerRepliesRoadTest, AValidGiftCodeShowsWhatItGranted) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(newPlayer(program));
    ASSERT_NO_FATAL_FAILURE(reachTown(program));
    auto settings = openSettings(program);
    ASSERT_TRUE(settings);
    auto giftButton = std::dynamic_pointer_cast<UISimpleButton>(settings->systemContent()->info()->button(SystemInfo::GIFT_KEY));
    ASSERT_TRUE(giftButton && giftButton->skinLayer());
    ASSERT_NO_FATAL_FAILURE(clickOn(program, *giftButton->skinLayer()));
    std::shared_ptr<PanelGiftKey> dialog;
    ASSERT_TRUE(until(program, [&] {
        dialog = panel<PanelGiftKey>(PanelGiftKey::ID);
        return dialog && dialog->giftKeyContent()->info() && dialog->giftKeyContent()->info()->field();
    }));
    frames(program, 30);
    auto info = dialog->giftKeyContent()->info();
    info->field()->setText("VANTOR2026");
    info->edited();
    const double cashBefore = UserManager::instance().user->cash();
    ASSERT_NO_FATAL_FAILURE(clickOn(program, *info->confirmButton()->commonSkin()));
    ASSERT_TRUE(until(program, [&] { return UserManager::instance().user->cash() > cashBefore; })) << "no grant";
    std::shared_ptr<PanelCommonGetBonus> bonus;
    ASSERT_TRUE(until(program, [&] {
        bonus = panel<PanelCommonGetBonus>(PanelCommonGetBonus::ID);
        return bonus && bonus->bonusContent()->sequence() && !bonus->bonusContent()->sequence()->cards().empty();
    }, 60)) << "the grant shows nothing";
    auto sequence = bonus->bonusContent()->sequence();
    EXPECT_EQ(sequence->cards().size(), 2u) << "cash and money";
    // Each card that reaches the head raises its line of what was obtained, which stays to be read.
    ASSERT_TRUE(until(program, [&] { return sequence->lines()->numChildren() == 2; }, 90)) << "no lines of the grant";
    int shown = 0;
    while (sequence->lines()->numChildren() > 0 && shown < 300) {
        frame(program);
        ++shown;
        if (shown == 20) expectDrawn(shot(program, "road-replies-2-gift-code"), "the rewards of the code");
    }
    EXPECT_GE(shown, 45) << "the lines of the grant vanish before they can be read";
}

// A player outside a guild opens the guild screen on the join view; on a server without guilds the list it
// shows says that none was found, and a search for a name no guild has says so again.
TEST_F(PlayerRepliesRoadTest, AGuildListWithoutGuildsSaysSo) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(newPlayer(program));
    ASSERT_NO_FATAL_FAILURE(reachTown(program));
    auto control = content().homeScene()->holderOf(HomeKeys::SOCIETY);
    ASSERT_TRUE(control && control->stage());
    ASSERT_NO_FATAL_FAILURE(clickOn(program, *control));
    std::shared_ptr<PanelGuild> screen;
    ASSERT_TRUE(until(program, [&] {
        screen = panel<PanelGuild>(PanelGuild::ID);
        return onPanel(PanelGuild::ID) && screen && screen->guildContent()->hasPanel(IPanelGuild::GUILD_PANEL_SEARCH) &&
               screen->guildContent()->search().drawn() && !loading();
    }));
    frames(program, 60);
    auto& search = screen->guildContent()->search();
    EXPECT_TRUE(search.searchList().empty()) << "the server has no guild";
    EXPECT_TRUE(search.noneShown()) << "an empty guild list says nothing";
    expectDrawn(shot(program, "road-replies-3-guild-list-none"), "the join view");
    ASSERT_TRUE(search.field());
    search.field()->setText("nosuchguild");
    search.pressSearch();
    frames(program, 30);
    EXPECT_TRUE(search.noneShown()) << "a search that finds no guild says nothing";
}

}  // namespace
}  // namespace vt
