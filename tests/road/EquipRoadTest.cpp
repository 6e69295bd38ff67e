// Home's trinket button to a trinket worn and strengthened, as a player does it, headless on the manual clock
// against the local zone server in this process: the hero's attack rises on the client, and the server's stored
// player builds the same hero.
#include <gtest/gtest.h>

#include "ZoneServer.h"
#include "app/ui/UIMain.h"
#include "features/equip/EquipModule.h"
#include "features/equip/ui/EquipHeroSelect.h"
#include "features/equip/ui/PanelEquip.h"
#include "features/equip/ui/TrinketBagContent.h"
#include "features/equip/ui/TrinketContent.h"
#include "features/equip/ui/TrinketDetailContent.h"
#include "features/equip/ui/TrinketStrengthenContent.h"
#include "features/home/ui/HomeContent.h"
#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/PanelHome.h"
#include "model/hero/HeroManager.h"
#include "model/user/UserManager.h"
#include "support/RoadFixture.h"
#include "widgets/scroll/ListPanel.h"

namespace vt {
namespace {

// Takes the first hero through wearing a trinket and raising it to level 2, measuring the attack
// before and after each change. The hero and the worn trinket are held by pointer, so the waits
// and checks see the client's changes in place, while the attack is copied into plain numbers as a
// baseline. Each request is followed by a wait for its effect, because the next screen or figure
// depends on it. At the end a second hero is built from the server's record and compared with the
// client's.
class EquipRoadTest : public test::RoadFixture {};

TEST_F(EquipRoadTest, ANewPlayerWearsAndStrengthensATrinketFromHome) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(program));
    auto& user = *UserManager::instance().user;
    ASSERT_FALSE(user.readTrinkets(0).empty()) << "the starter trinkets";
    // Money for a level, held alike by the server's record and the client's.
    account->user->money = 10000;
    // The client's user is separate from the server's record, so both need the sum; the level's
    // cost is later judged against this 10000, and the two balances against each other.
    user.setMoney(10000);

    const auto homeShot = shot(program, "road-equip-1-home");
    home()->homeContent()->guideClickBtn(HomeKeys::TRINKET);
    auto screen = [&] { return panel<PanelEquip>(EquipModule::PANEL_ID); };
    // The conditions go from the panel inwards, each making the next access possible. The list
    // must hold at least one hero, as its front item is tapped next.
    ASSERT_TRUE(until(program, [&] {
        auto s = screen();
        return s && onPanel(EquipModule::PANEL_ID) && s->equipContent()->heroListShowing() &&
               s->equipContent()->heroSelect()->list() && !s->equipContent()->heroSelect()->list()->itemList().empty();
    })) << "no hero list after home's trinket button";
    frames(program, 20);
    const auto listShot = shot(program, "road-equip-2-heroes");
    expectDrawn(listShot, "the hero list");
    EXPECT_GT(difference(homeShot, listShot), 0.2);

    auto& content = *screen()->equipContent();
    tapWidget(program, *content.heroSelect()->list()->itemList().front());
    ASSERT_TRUE(until(program, [&] { return content.trinketShowing() && content.trinket()->bagShowing(); }))
        << "a tap on the first hero shows no trinket frame";
    auto& frame = *content.trinket();
    ASSERT_TRUE(until(program, [&] { return frame.bag()->list() && !frame.bag()->list()->itemList().empty(); }));
    frames(program, 10);
    const auto bagShot = shot(program, "road-equip-3-bag");
    expectDrawn(bagShot, "the trinket frame");

    // The test takes the front of heroList for the hero whose card was tapped at the front of the
    // list, then reads the user's own hero by that id.
    auto& heroView = content.heroList().front();
    auto hero = user.readHero(heroView->id);
    ASSERT_TRUE(hero);
    // Copied before the wear; index 3 is the attack, and the same index is used for every
    // comparison below.
    const double attack = hero->attributes[3];
    frame.guideClickTrinketItem(0);
    ASSERT_TRUE(until(program, [&] { return frame.bagDetailShowing(); }));
    frame.guideClickEquipTrinket();
    // Both must hold: the trinket sits in slot 0 of the hero, and the frame has gone back from the
    // detail to the bag.
    ASSERT_TRUE(until(program, [&] { return hero->readTrinket(0) != nullptr && frame.bagShowing(); })) << "the wear was never answered";
    const auto worn = hero->readTrinket(0);
    EXPECT_GT(hero->attributes[3], attack) << "the worn trinket's attack counts";
    const double wornAttack = hero->attributes[3];

    frame.detail()->press(TrinketDetailContent::STRENGTHEN);
    // Waiting for the enabled state as well keeps onStrengthen from being called before the screen
    // is ready to take it.
    ASSERT_TRUE(until(program, [&] { return frame.strengthenShowing() && frame.strengthen()->strengthenEnabled(); }))
        << "no strengthen screen";
    frames(program, 10);
    const auto strengthenShot = shot(program, "road-equip-4-strengthen");
    expectDrawn(strengthenShot, "the strengthen screen");
    frame.strengthen()->onStrengthen();
    // The trinket taken after the wear is watched itself, so the level has to change on that same
    // object for the wait to end.
    ASSERT_TRUE(until(program, [&] { return worn->level == 2; })) << "the strengthen was never answered";
    frames(program, 10);
    EXPECT_GT(hero->attributes[3], wornAttack) << "the strengthened trinket adds more";
    EXPECT_LT(user.money(), 10000);

    // Stays null if the server's record has no hero with this id, which the assertion below
    // catches before the trinkets are read.
    DHeroInfoPtr stored;
    for (const auto& h : account->user->allHeroes)
        if (h && h->id == hero->id) stored = h;
    ASSERT_TRUE(stored);
    // Exactly one trinket is expected, so a wear stored twice would fail, and index 0 is good to
    // read afterwards.
    ASSERT_EQ(stored->trinkets.size(), 1u);
    EXPECT_EQ(stored->trinkets[0]->level, 2);
    EXPECT_EQ(account->user->money, user.money());
    // The attack is computed afresh from the stored hero by HeroManager, not read from a stored
    // figure. The comparison has no tolerance, so a level or trinket that differs in effect on
    // either side shows up.
    auto serverHero = HeroManager::instance().createHeroByInfo(*stored, &user);
    EXPECT_EQ(serverHero->attributes[3], hero->attributes[3]) << "client and server disagree on the hero";
}

}  // namespace
}  // namespace vt
