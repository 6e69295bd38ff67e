// Home's hero button to a hero levelled with an experience potion, as a player does it, headless on the manual
// clock against the local zone server in this process: the hero's level and fighting number rise on the client
// and in the server's stored player alike.
#include <gtest/gtest.h>

#include "ZoneServer.h"
#include "app/ui/UIMain.h"
#include "features/hero/HeroModule.h"
#include "features/hero/ui/HeroBagContent.h"
#include "features/hero/ui/HeroInfoContent.h"
#include "features/hero/ui/HeroLevelUpContent.h"
#include "features/hero/ui/HeroStrengthenContent.h"
#include "features/hero/ui/PanelHero.h"
#include "features/home/ui/HomeContent.h"
#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/PanelHome.h"
#include "model/hero/HeroManager.h"
#include "model/user/UserManager.h"
#include "screens/quickbattle/CommonQuickBattle.h"
#include "support/RoadFixture.h"
#include "widgets/scroll/ListPanel.h"

namespace vt {
namespace {

class HeroRoadTest : public test::RoadFixture {};

TEST_F(HeroRoadTest, ANewPlayerLevelsAHeroWithAnExperiencePotionFromHome) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(program));
    // What the road's first stages leave a player with: a few levels and experience potions, held alike by
    // the server's record and the client's.
    auto& user = *UserManager::instance().user;
    account->user->level = user.level = 3;
    account->user->materials["603"]["x001"] = 3;
    user.readMaterials(603).updateMaterial("x001", 3);
    ASSERT_FALSE(account->user->allHeroes.empty());

    const auto homeShot = shot(program, "road-hero-1-home");
    home()->homeContent()->guideClickBtn(HomeKeys::HERO);
    auto screen = [&] { return panel<PanelHero>(HeroModule::PANEL_ID); };
    ASSERT_TRUE(until(program, [&] {
        auto s = screen();
        return s && onPanel(HeroModule::PANEL_ID) && s->heroContent()->built() && s->heroContent()->bagShowing() &&
               s->heroContent()->bag()->grid() && !s->heroContent()->bag()->grid()->builtRows().empty();
    })) << "no hero bag after home's hero button";
    frames(program, 20);
    const auto bagShot = shot(program, "road-hero-2-bag");
    expectDrawn(bagShot, "the hero bag");
    EXPECT_GT(difference(homeShot, bagShot), 0.2);

    auto& content = *screen()->heroContent();
    auto row = content.bag()->grid()->builtRows().front();
    tapWidget(program, *row);
    ASSERT_TRUE(until(program, [&] { return content.infoShowing(); })) << "a tap on the first hero shows no information";
    const std::string heroId = content.curHeroId();
    auto hero = user.readHero(heroId);
    ASSERT_TRUE(hero);
    const int32_t level = hero->level, fighting = hero->fightingNumber();

    content.info()->onTab(2);
    ASSERT_TRUE(until(program, [&] {
        auto up = content.levelUp();
        return up && up->list() && !up->list()->itemList().empty();
    })) << "the level-up tab lists no potion";
    // The sub-screen takes touches once its slide has ended.
    ASSERT_TRUE(until(program, [&] { return content.changeType() == -1; })) << "the level-up never stops sliding in";
    frames(program, 10);
    HeroLevelUpItem* card = nullptr;
    for (const auto& r : content.levelUp()->list()->itemList())
        if (auto* c = dynamic_cast<HeroLevelUpItem*>(r.get()); c && c->expData() && c->expData()->rewardDataID == "x001")
            card = c;
    ASSERT_TRUE(card && card->touchable());
    const auto levelUpShot = shot(program, "road-hero-3-levelup");
    expectDrawn(levelUpShot, "the level-up items");
    tapWidget(program, *card);
    ASSERT_TRUE(until(program, [&] { return user.readMaterials(603).getAmount("x001") == 2; }))
        << "the potion's use was never answered";
    frames(program, 10);

    EXPECT_GT(hero->level, level);
    EXPECT_GT(hero->fightingNumber(), fighting);
    EXPECT_EQ(content.info()->getUiData()->level, hero->level) << "the information shows the old level";
    DHeroInfoPtr stored;
    for (const auto& h : account->user->allHeroes)
        if (h && h->id == heroId) stored = h;
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->level, hero->level);
    EXPECT_EQ(stored->exp, hero->exp);
    EXPECT_EQ(account->user->materials["603"]["x001"], 2);
    auto serverHero = HeroManager::instance().createHeroByInfo(*stored, &user);
    EXPECT_EQ(serverHero->fightingNumber(), hero->fightingNumber()) << "client and server disagree on the hero";

    // The strengthen material's stages, from the design tables: the block takes the information's place.
    content.info()->onTab(3);
    ASSERT_TRUE(until(program, [&] {
        auto st = content.strengthen();
        return st && content.changeType() == -1 && !st->currentColumn().empty();
    })) << "no strengthen preview";
    frames(program, 10);
    const auto materialCard = content.strengthen()->panelBottomLayer()->localToGlobal({60 + 55, 305 + 55});
    tapAt(program, materialCard.x, materialCard.y);
    ASSERT_TRUE(until(program, [&] {
        auto block = content.quickBattle();
        return block && content.quickBattleShowing() && !content.leftSliding() && block->list() &&
               !block->list()->itemList().empty();
    })) << "a tap on the material opens no stages";
    frames(program, 10);
    // Iron ore drops in chapter 1's first stage and chapter 2's fifth (each shown with its neighbours).
    bool source = false;
    for (const auto& row : content.quickBattle()->list()->itemList())
        if (auto stage = std::dynamic_pointer_cast<QuickBattleUiData>(row->data()))
            source = source || stage->instanceId == "ins01_01" || stage->instanceId == "ins02_05";
    EXPECT_TRUE(source);
    EXPECT_FALSE(content.infoShowing());
    expectDrawn(shot(program, "road-hero-4-sources"), "the material's stages");
    content.onClickTopBack();
    ASSERT_TRUE(until(program, [&] { return content.infoShowing() && !content.leftSliding(); }))
        << "back does not bring the information back";

    // Back to the bag, back home, and the hero button opens the screen again.
    content.onClickTopBack();
    ASSERT_TRUE(until(program, [&] { return content.bagShowing() && !content.backToBagRunning(); }));
    content.onClickTopBack();
    ASSERT_TRUE(until(program, [&] { return UIMain::instance()->curPanel() == std::optional<std::string>("PanelHome"); }))
        << "the hero screen never left";
    EXPECT_FALSE(screen()) << "the UI root let the screen go";
    frames(program, 10);
    home()->homeContent()->guideClickBtn(HomeKeys::HERO);
    ASSERT_TRUE(until(program, [&] {
        auto s = screen();
        return s && UIMain::instance()->curPanel() == std::optional<std::string>(HeroModule::PANEL_ID) &&
               s->heroContent()->built() && s->heroContent()->bagShowing();
    })) << "the hero button opens no hero screen the second time";
}

}  // namespace
}  // namespace vt
