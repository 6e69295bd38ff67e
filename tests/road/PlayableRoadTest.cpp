// The first minutes of the game as a player plays them, headless at 1280 x 720 on the manual clock, against the
// local zone server in this process (test::RoadFixture). Every step is a touch at a control's position on the
// stage; each stop is saved to road-screenshots/ and checked by its pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "ZoneServer.h"
#include "app/main/TalvLocalPlatformManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "battle/flow/BattleArena.h"
#include "battle/flow/FightModule.h"
#include "battle/rules/BattleUnit.h"
#include "battle/rules/UnitHero.h"
#include "battle/view/BattleStageView.h"
#include "battle/view/info/FightInfoContent.h"
#include "battle/view/panel/BattleBottom.h"
#include "battle/view/panel/BattleBottom.h"
#include "battle/view/panel/BattleContent.h"
#include "battle/view/panel/BattleContent.h"
#include "battle/view/panel/BattleHero.h"
#include "battle/view/panel/PanelBattle.h"
#include "battle/view/result/FightResultContent.h"
#include "battle/view/result/FightResultHeroMultiLayerMc.h"
#include "battle/view/result/FightResultMultiLayerMc.h"
#include "battle/view/result/PanelFightResult.h"
#include "battle/view/result/ResultContent.h"
#include "core/net/NetMessageHelper.h"
#include "core/net/TCPLink.h"
#include "display/classic/UI2DTextField.h"
#include "display/texture/TextureManager.h"
#include "features/arena/ResourceWarModule.h"
#include "features/arena/ui/PanelResRob.h"
#include "features/arena/ui/ResRobPoints.h"
#include "features/arena/ui/ResRobReports.h"
#include "features/arena/ui/ResRobResult.h"
#include "features/campaign/battlelist/ActivityBattleListContent.h"
#include "features/campaign/battlelist/ActivityChapterListContent.h"
#include "features/campaign/battlelist/ActivityInstanceListContent.h"
#include "features/campaign/battlelist/BattleListContent.h"
#include "features/campaign/battlelist/ChapterListContent.h"
#include "features/campaign/battlelist/InstanceInfoContent.h"
#include "features/campaign/battlelist/PanelActivityBattleList.h"
#include "features/campaign/battlelist/PanelBattleList.h"
#include "features/campaign/tower/PanelTower.h"
#include "features/campaign/tower/TowerModule.h"
#include "features/formation/PanelTactical.h"
#include "features/formation/TacticalCommonSlotInfo.h"
#include "features/formation/TacticalInfo.h"
#include "features/friend/FriendMessages.h"
#include "features/friend/FriendsModule.h"
#include "features/friend/ui/FriendApplyListContent.h"
#include "features/friend/ui/FriendListContent.h"
#include "features/friend/ui/MyFriendContent.h"
#include "features/friend/ui/PanelFriend.h"
#include "features/home/AnimatedFigure.h"
#include "features/home/ui/HomeContent.h"
#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/HomeMoney.h"
#include "features/home/ui/HomeShowMultiLayer.h"
#include "features/home/ui/HomeTop.h"
#include "features/home/ui/HomeTopBtn.h"
#include "features/home/ui/HomeUserBorder.h"
#include "features/home/ui/PanelHome.h"
#include "features/login/LoginModule.h"
#include "features/login/PanelCover.h"
#include "features/login/ServerContainer.h"
#include "features/login/ZoneData.h"
#include "features/rozivi/PanelRozivi.h"
#include "features/startup/LogoModule.h"
#include "features/task/IPanelBonus.h"
#include "features/task/ui/BonusItem.h"
#include "features/task/ui/PanelBonus.h"
#include "features/user/create/CreateUserMultiLayerMc.h"
#include "features/user/create/PanelCreateUser.h"
#include "model/user/BonusCounters.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/gpu/TouchProcessor.h"
#include "platform/image/ImageDecoder.h"
#include "platform/runtime/Clock.h"
#include "platform/sound/RecordingBackend.h"
#include "platform/sound/Sound.h"
#include "screens/background/Background.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "screens/top/PanelTop.h"
#include "screens/top/TopContent.h"
#include "support/DrawnPictures.h"
#include "support/LayerBox.h"
#include "support/LogCapture.h"
#include "support/RoadFixture.h"
#include "support/RoadState.h"
#include "support/ScreenLayout.h"
#include "support/TempRoots.h"
#include "support/ZoneFixture.h"
#include "vantor/Program.h"
#include "vantor/Shell.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/counters/UIPctLine.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

namespace vt {
namespace {

class PlayableRoadTest : public test::RoadFixture {
protected:
    // The battle stop: the battle's own scene with its units lies on the lowest layer under the HUD, nothing of
    // home or of the start-up is left above it, and the pixels show the scene's picture and a unit figure.
    void expectBattleScene(Program& p, const image::Bitmap& homeShot, const image::Bitmap& battleShot) {
        auto* view = dynamic_cast<BattleStageView*>(&IStageView::get());
        ASSERT_TRUE(view && view->scene()) << "no battle scene";
        const auto& scene = view->scene();
        EXPECT_EQ(scene->parent(), GpuMain::layer0().get());
        EXPECT_EQ(GpuMain::layer1()->numChildren(), 0) << "the start-up movie still lies above the battle";
        EXPECT_EQ(GpuMain::layerUIBg()->numChildren(), 0) << "home's background still lies above the battle";
        auto& ui = *UIMain::instance();
        EXPECT_TRUE(ui.homePanelLayer()->numChildren() == 0 || !ui.homePanelLayer()->visible());
        auto hud = std::dynamic_pointer_cast<PanelBattle>(ui.cachedPanel(PanelBattle::ID));
        ASSERT_TRUE(hud && hud->stage());
        ASSERT_TRUE(hud->battleContent()->bottom());
        EXPECT_FALSE(hud->battleContent()->bottom()->cards().empty()) << "the HUD shows no hero card";
        // Each card shows its hero's own icon from the shared hero icon atlas, not the default portrait.
        const auto icons = hud->battleContent()->iconMap(BattleContent::HERO_ICONS);
        ASSERT_TRUE(icons) << "the hero icons never reached the HUD";
        for (const auto& card : hud->battleContent()->bottom()->cards()) {
            const auto& name = card->uiData()->hero->smallResID;
            ASSERT_TRUE(icons->count(name)) << "the sample hero icons lack " << name;
            ASSERT_TRUE(card->heroPortrait()) << name;
            EXPECT_EQ(card->heroPortrait()->texture(), TextureManager::instance().getTexture(icons->at(name), name))
                << "card of " << name << " does not show the hero's icon";
        }
        std::shared_ptr<BattleUnit> unit;
        for (int i = 0; i < scene->unitLayer()->numChildren() && !unit; ++i) {
            auto u = std::dynamic_pointer_cast<BattleUnit>(scene->unitLayer()->getChildAt(i));
            if (!u) continue;
            const auto r = u->getBounds(nullptr);
            if (r.width > 8 && r.height > 8 && r.x >= 0 && r.y >= 0 && r.x + r.width <= W && r.y + r.height <= H) unit = u;
        }
        ASSERT_TRUE(unit) << "no unit figure on the screen";

        // Drawn again without the scene, the screen is black but for the HUD: what the shot shows is the scene.
        auto& renderer = p.engine().renderer();
        auto redraw = [&] {
            renderer.renderStage(p.engine().stage());
            return renderer.readBackBuffer();
        };
        scene->setVisible(false);
        const auto bare = redraw();
        scene->setVisible(true);
        EXPECT_GT(difference(bare, battleShot), 0.5) << "the battle shot is not the battle's scene";
        EXPECT_GT(difference(homeShot, battleShot), 0.3) << "the battle shot still shows home";
        // Drawn without the units, the unit's box changes: its figure is in the shot.
        EXPECT_GT(shareDrawnBy(p, *scene->unitLayer(), unit->getBounds(nullptr), battleShot), 0.15)
            << "the unit's figure is not drawn";
    }
    // Home after the battle: the battle's view and scene are gone from the lowest layer, the town's background is
    // back on its layer, and the picture is home's again.
    void expectHomeAfterBattle(const image::Bitmap& homeShot, const image::Bitmap& homeAfterShot) {
        EXPECT_EQ(GpuMain::layer0()->numChildren(), 0) << "the battle's scene is still on the stage";
        EXPECT_EQ(dynamic_cast<BattleStageView*>(&IStageView::get()), nullptr) << "the battle's view is still installed";
        ASSERT_TRUE(Background::instance());
        EXPECT_EQ(Background::instance()->parent(), GpuMain::layerUIBg().get()) << "home's background is not shown";
        expectDrawn(homeAfterShot, "home after the battle");
        EXPECT_LT(difference(homeShot, homeAfterShot), 0.1) << "home after the battle does not look like home";
    }
    // The first wave's banner plays over the scene: shot once it has faded in, and drawn by its pixels.
    void expectWaveBanner(Program& p) {
        auto* view = dynamic_cast<BattleStageView*>(&IStageView::get());
        ASSERT_TRUE(view && view->scene()) << "no battle scene";
        const auto& top = view->scene()->layerFixedTop();
        ASSERT_TRUE(until(p, [&] { return top->numChildren() > 0; }, 30 * 10)) << "no wave banner";
        frames(p, 36);
        ASSERT_GT(top->numChildren(), 0) << "the wave banner left early";
        const auto bannerShot = shot(p, "road-8-battle-banner");
        EXPECT_GT(shareDrawnBy(p, *top, boxOfChildren(*top), bannerShot), 0.05) << "the wave banner is not drawn";
    }
    // The battle with damage numbers: frames until a hit's number stands over the scene (bounded).
    void reachDamageNumbers(Program& p) {
        auto* view = dynamic_cast<BattleStageView*>(&IStageView::get());
        ASSERT_TRUE(view && view->scene()) << "no battle scene";
        const auto& numbers = view->scene()->dmgNumLayer();
        ASSERT_TRUE(until(p, [&] { return numbers->numChildren() > 0; }, 30 * 30))
            << "no damage number within 30 s of fighting";
        frames(p, 3);
    }
    // The numbers are in the shot: drawn again without them, the pixels inside their box change.
    void expectDamageNumbers(Program& p, const image::Bitmap& battleShot) {
        auto* view = dynamic_cast<BattleStageView*>(&IStageView::get());
        ASSERT_TRUE(view && view->scene());
        const auto& numbers = view->scene()->dmgNumLayer();
        ASSERT_GT(numbers->numChildren(), 0) << "the damage numbers went before the shot";
        const auto box = numbers->getBounds(nullptr);
        ASSERT_GT(box.width * box.height, 0);
        auto& renderer = p.engine().renderer();
        numbers->setVisible(false);
        renderer.renderStage(p.engine().stage());
        const auto bare = renderer.readBackBuffer();
        numbers->setVisible(true);
        renderer.renderStage(p.engine().stage());
        size_t changed = 0, all = 0;
        for (int32_t y = std::max(0, int32_t(box.y)); y < std::min(H, int32_t(box.y + box.height)); ++y)
            for (int32_t x = std::max(0, int32_t(box.x)); x < std::min(W, int32_t(box.x + box.width)); ++x, ++all) {
                const uint32_t a = battleShot.pixel(x, y), b = bare.pixel(x, y);
                int d = 0;
                for (int sh = 8; sh <= 24; sh += 8) d += std::abs(int((a >> sh) & 0xFF) - int((b >> sh) & 0xFF));
                if (d > 60) ++changed;
            }
        ASSERT_GT(all, 0u) << "the damage numbers stand off the screen";
        // Glyphs fill only part of their box, and less while they fade or when numbers stand apart: a number's
        // worth of changed pixels says they are drawn.
        EXPECT_GE(changed, 40u) << "the damage numbers are not drawn (" << changed << " of " << all << " pixels)";
    }
    std::shared_ptr<PanelBattleList> battleList() { return panel<PanelBattleList>(PanelBattleList::ID); }
    // The battle building of the town opens the battle list on the chapter tiles.
    void openBattleList(Program& p) {
        auto building = home()->homeContent()->homeScene()->holderOf(HomeKeys::BATTLE);
        ASSERT_TRUE(building);
        tap(p, *building);
        ASSERT_TRUE(until(p, [&] {
            auto b = battleList();
            return b && onPanel(PanelBattleList::ID) && b->listContent() && b->listContent()->built() &&
                   b->listContent()->chapterViewShown() && !b->listContent()->chapterList()->flyingIn() &&
                   b->listContent()->chapterList()->listAttached();
        })) << "no chapter tiles after the battle building";
        frames(p, 20);
    }
    // Chapter 1's tile hands over to its stages, with stage 1's detail.
    void openChapterOne(Program& p) {
        auto& content = *battleList()->listContent();
        const auto& tiles = content.chapterList()->list()->itemList();
        ASSERT_FALSE(tiles.empty());
        tapWidget(p, *tiles.front());
        ASSERT_TRUE(until(p, [&] { return content.stageViewShown() && content.instanceInfo()->shown(); }))
            << "no stage view after chapter 1's tile";
        frames(p, 20);
        EXPECT_EQ(content.instanceInfo()->shown()->index, 1);
    }
    // Pixels of the top bar that the shown panel draws over: the top bar lies below the panel, so a title or a
    // line placed over its blocks hides them. Each state is drawn on the same frame.
    size_t topBarCovered(Program& p, gpu::DisplayObject& screenPanel) {
        auto top = UIMain::instance()->getPanel("PanelTop");
        auto draw = [&](bool topShown, bool panelShown) {
            top->setVisible(topShown);
            screenPanel.setVisible(panelShown);
            p.engine().renderer().renderStage(p.engine().stage());
            return p.engine().renderer().readBackBuffer();
        };
        const auto neither = draw(false, false), topAlone = draw(true, false), both = draw(true, true);
        return test::shots::coveredPixels(neither, topAlone, both);
    }
    std::shared_ptr<PanelTactical> tactical() { return panel<PanelTactical>(PanelTactical::ID); }
    // The stage's fight button opens the formation screen.
    void openFormation(Program& p) {
        auto start = battleList()->listContent()->instanceInfo()->startButton();
        ASSERT_TRUE(start && start->visible());
        tap(p, *start->skinLayer());
        ASSERT_TRUE(until(p, [&] { return tactical() && onPanel(PanelTactical::ID); })) << "no formation screen";
        frames(p, 30);
    }
    // The hero band's page dots and number stand between the list's box and the slot area's, touching neither
    // box's edge band (the frame's outline, arrow strip and border line), and the cards stand above the list
    // box's bottom band.
    void expectDotsClearOfTheFrames() {
        auto info = tactical()->tacticalContent()->infoBlock();
        ASSERT_TRUE(info && info->heroScroll() && info->listFrame() && info->areaFrame());
        const auto dots = info->heroScroll()->dotsSprite()->getBounds(nullptr);
        ASSERT_GT(dots.height, 0) << "no page dots under the hero band";
        const double scale = H / 720.0;
        const auto band = [&](const gpu::Rectangle& f, bool top) {
            // The top edge: outline and border line, 12 deep; the bottom: arrow strip to outline, 16.
            return top ? std::pair{f.y, f.y + 12 * scale} : std::pair{f.y + f.height - 16 * scale, f.y + f.height};
        };
        const auto crosses = [](const gpu::Rectangle& r, std::pair<double, double> b) {
            return r.y < b.second && r.y + r.height > b.first;
        };
        const std::pair<const char*, std::shared_ptr<GpuLayerDisplayBase>> frames[] = {
            {"the list's box", info->listFrame()}, {"the slot area's box", info->areaFrame()}};
        for (const auto& [name, frame] : frames) {
            const auto f = test::road::boxOf(*frame);
            for (bool top : {true, false})
                EXPECT_FALSE(crosses(dots, band(f, top)))
                    << "the page dots at " << dots.y << ".." << dots.y + dots.height << " touch the "
                    << (top ? "top" : "bottom") << " edge of " << name << " at " << f.y << ".." << f.y + f.height;
        }
        const auto list = test::road::boxOf(*info->listFrame());
        // What a card shows (its selection frame is hidden until it is chosen).
        const auto shown = [](const GpuLayerDisplayBase& card) {
            double y0 = 1e9, y1 = -1e9;
            for (int i = 0; i < GpuLayerDisplayBase::LayerCount; ++i) {
                const auto& l = card.layer(static_cast<GpuLayerDisplayBase::Layer>(i));
                if (!l || !l->stage()) continue;
                for (const auto& p : test::drawnPictures(*l)) y0 = std::min(y0, p.box.y), y1 = std::max(y1, p.box.y + p.box.height);
            }
            return gpu::Rectangle{0, y0, 1, y1 - y0};
        };
        // A card's faint background is 163 high on the list's 156 pitch: it may reach 2 px into the band.
        const auto foot = std::pair{band(list, false).first + 2 * scale, band(list, false).second};
        for (const auto& card : info->heroListView()->itemList())
            EXPECT_FALSE(crosses(shown(*card), foot))
                << "a hero card showing " << shown(*card).y << ".." << shown(*card).y + shown(*card).height << " stands on the foot of the list box at "
                << test::layout::str(list);
    }
    // Every hero card in turn goes to the next free lead slot (the captain's first); the start button sends the
    // formation and the fight begins.
    void startWithEveryHero(Program& p) {
        auto info = tactical()->tacticalContent()->infoBlock();
        ASSERT_TRUE(info && info->heroListView());
        const auto cards = info->heroListView()->itemList();
        ASSERT_EQ(cards.size(), 3u) << "the new player does not own the three starter heroes";
        for (const auto& card : cards) {
            tap(p, *card->panelBottomLayer());
            frames(p, 10);
        }
        ASSERT_TRUE(info->commonArea() && info->commonArea()->starBtn());
        tap(p, *info->commonArea()->starBtn()->skinLayer());
        auto fm = FightModule::instance();
        ASSERT_TRUE(until(p, [&] { return fm->isFighting(); }, 600)) << "no battle after the formation's start";
        EXPECT_EQ(fm->allies().size(), 3u) << "not every hero went into the formation";
    }
    std::shared_ptr<PanelBattle> battlePanel() { return panel<PanelBattle>(PanelBattle::ID); }
    void reachBattleScreen(Program& p) {
        ASSERT_TRUE(until(p, [&] { return battlePanel() && onPanel(PanelBattle::ID); }, 900)) << "no battle screen";
    }
    // One leader skill by hand: the skill button of a hero card that shows it ready, tapped where it stands. The
    // battle's log names each leader skill it starts.
    void useLeaderSkill(Program& p, const test::LogCapture& log) {
        auto bottom = battlePanel()->battleContent()->bottom();
        ASSERT_TRUE(bottom);
        BattleHero* card = nullptr;
        ASSERT_TRUE(until(p, [&] {
            for (const auto& c : bottom->cards())
                if (c->skillAreaOn() && c->uiData() && c->uiData()->hero) card = c.get();
            return card != nullptr;
        }, 300)) << "no hero card showed its leader skill ready";
        const std::string heroId = card->uiData()->hero->id;
        const auto started = [&] {
            for (const auto& l : log.lines)
                if (l.find(heroId) != std::string::npos && l.find("释放了大招") != std::string::npos) return true;
            return false;
        };
        ASSERT_FALSE(started());
        tap(p, *card->skillArea());
        ASSERT_TRUE(until(p, started, 60)) << "the tap on " << heroId << "'s skill button started no leader skill";
    }
    std::shared_ptr<PanelFightResult> result() { return panel<PanelFightResult>(PanelFightResult::ID); }
    // The battle runs to its result screen, which shows the win.
    void winToResult(Program& p) {
        ASSERT_TRUE(until(p, [&] { return result() && onPanel(PanelFightResult::ID); }, 30 * 200))
            << "the battle never ended on its result screen";
        frames(p, 90);
        EXPECT_TRUE(result()->resultContent()->isWin()) << "the starter heroes lost chapter 1 stage 1";
        EXPECT_FALSE(FightModule::instance()->lastFightTimeout());
    }
    // The won result's hero cards, one per fighting hero: each drawn with its exp bar, and all of them above the
    // item row.
    void expectHeroCardsDrawn(Program& p, const image::Bitmap& resultShot, size_t heroes) {
        auto* win = result()->resultContent()->winView().get();
        ASSERT_TRUE(win && win->clip()) << "no win view";
        const auto& cards = win->clip()->cards();
        ASSERT_EQ(cards.size(), heroes) << "not one card per fighting hero";
        const auto items = boxOf(*win->itemsLayer());
        ASSERT_GT(items.height, 0) << "no item row";
        for (size_t i = 0; i < cards.size(); ++i) {
            SCOPED_TRACE("card " + std::to_string(i));
            const auto box = cards[i]->getBounds(nullptr);
            EXPECT_GT(shareDrawnBy(p, *cards[i], box, resultShot), 0.5) << "the hero card is not drawn";
            EXPECT_GT(shareDrawnBy(p, *cards[i]->expBar(), cards[i]->expBar()->getBounds(nullptr), resultShot), 0.5)
                << "the card's exp bar is not drawn";
            EXPECT_LE(box.y + box.height, items.y) << "the card runs over the item row";
        }
    }
    // The result screen's home button in its top bar leads back home.
    void backHome(Program& p) {
        auto* top = dynamic_cast<PanelTop*>(result()->resultContent()->topPanel());
        ASSERT_TRUE(top && top->topContent()->button(TopContent::BACK_HOME)) << "no home button on the result screen";
        tap(p, *top->topContent()->button(TopContent::BACK_HOME)->skinLayer());
        ASSERT_TRUE(until(p, [&] { return onPanel(PanelHome::ID) && home()->homeContent()->homeScene() != nullptr; }))
            << "no home after the result screen";
        frames(p, 60);
    }

    // --- what the server holds

    // The player's amounts a story fight changes.
    struct Holdings {
        double money = 0, exp = 0;
        int32_t level = 0, energy = 0, items = 0, stars = 0;
    };
    static constexpr const char* REWARD_ITEM = "i001";  // stage 1's item reward
    Holdings onServer() const {
        Holdings h;
        const auto& u = *account->user;
        h.money = u.money, h.exp = u.exp, h.level = u.level, h.energy = u.energy;
        if (auto t = u.materials.find("601"); t != u.materials.end())
            if (auto it = t->second.find(REWARD_ITEM); it != t->second.end()) h.items = it->second;
        if (u.storylineList)
            for (const auto& s : *u.storylineList)
                if (s && s->chapterId == "cha01" && s->instId == "ins01_01") h.stars = s->star;
        return h;
    }
    static Holdings onClient() {
        Holdings h;
        auto& u = *UserManager::instance().user;
        h.money = u.money(), h.exp = u.exp, h.level = u.level, h.energy = u.energy();
        h.items = u.readMaterials(601).getAmount(REWARD_ITEM);
        return h;
    }
    // The stage was settled once: its stars kept, its energy charged, its rewards granted; and the client's
    // record shows the same amounts as the server's.
    void expectSettledOnce(const Holdings& before) {
        const Holdings after = onServer();
        EXPECT_GE(after.stars, 1) << "the server kept no stars for stage 1";
        EXPECT_EQ(after.energy, before.energy - 6) << "stage 1's 6 energy were not charged once";
        EXPECT_EQ(after.money, before.money + 120) << "stage 1's 120 money were not granted once";
        EXPECT_EQ(after.items, before.items + 1) << "stage 1's item was not granted once";
        EXPECT_TRUE(after.level > before.level || after.exp == before.exp + 50)
            << "stage 1's 50 exp were not granted once";
        const Holdings client = onClient();
        EXPECT_EQ(client.money, after.money);
        EXPECT_EQ(client.exp, after.exp);
        EXPECT_EQ(client.level, after.level);
        EXPECT_EQ(client.energy, after.energy);
        EXPECT_EQ(client.items, after.items);
    }

};

TEST_F(PlayableRoadTest, AGuestCreatesAPlayerWinsTheFirstStageAndComesHomeWithItsRewards) {
    test::LogCapture log;
    freshClient();
    {
        Program program(options());
        ASSERT_NO_FATAL_FAILURE(reachCover(program));
        const auto coverShot = shot(program, "road-1-cover");
        expectDrawn(coverShot, "the cover");

        ASSERT_NO_FATAL_FAILURE(loginAsGuest(program));
        ASSERT_NO_FATAL_FAILURE(reachCreatePlayer(program));
        const auto createShot = shot(program, "road-2-create-player");
        expectDrawn(createShot, "the create-player screen");
        EXPECT_GT(difference(coverShot, createShot), 0.2);

        ASSERT_NO_FATAL_FAILURE(createPlayer(program));
        const auto homeShot = shot(program, "road-3-home");
        expectDrawn(homeShot, "home");
        EXPECT_GT(difference(createShot, homeShot), 0.2);

        ASSERT_NO_FATAL_FAILURE(openBattleList(program));
        const auto listShot = shot(program, "road-4-battle-list");
        expectDrawn(listShot, "the battle list");
        EXPECT_GT(difference(homeShot, listShot), 0.2);

        ASSERT_NO_FATAL_FAILURE(openChapterOne(program));
        const auto detailShot = shot(program, "road-5-stage-detail");
        expectDrawn(detailShot, "the stage detail");
        EXPECT_GT(difference(listShot, detailShot), 0.1);
        EXPECT_LT(topBarCovered(program, *battleList()), 50u)
            << "the stage screen draws over the top bar's energy or cash block (its title or star line)";

        ASSERT_NO_FATAL_FAILURE(openFormation(program));
        const auto formationShot = shot(program, "road-6-formation");
        expectDrawn(formationShot, "the formation screen");
        ASSERT_NO_FATAL_FAILURE(expectDotsClearOfTheFrames());

        const Holdings before = onServer();
        ASSERT_NO_FATAL_FAILURE(startWithEveryHero(program));
        // The stage is built behind the loading screen once it has covered the view: its picture shows.
        auto fm = FightModule::instance();
        ASSERT_TRUE(until(program, [&] { return fm->battleStg != nullptr; }, 600)) << "no stage behind the loading screen";
        const auto loadingShot = shot(program, "road-7-battle-loading");
        expectDrawn(loadingShot, "the battle's loading screen");
        EXPECT_GT(difference(formationShot, loadingShot), 0.2);
        ASSERT_NO_FATAL_FAILURE(reachBattleScreen(program));
        ASSERT_NO_FATAL_FAILURE(expectWaveBanner(program));
        ASSERT_NO_FATAL_FAILURE(reachDamageNumbers(program));
        const auto battleShot = shot(program, "road-8-battle");
        expectDrawn(battleShot, "the battle");
        EXPECT_GT(difference(formationShot, battleShot), 0.2);
        expectBattleScene(program, homeShot, battleShot);
        expectDamageNumbers(program, battleShot);

        ASSERT_NO_FATAL_FAILURE(useLeaderSkill(program, log));
        ASSERT_NO_FATAL_FAILURE(winToResult(program));
        EXPECT_FALSE(log.has("缺少 screen_shake_win.xml")) << "the won result did not shake";
        ASSERT_TRUE(Background::instance());
        EXPECT_EQ(Background::instance()->parent(), GpuMain::layerUIBg().get()) << "no night background behind the result";
        const auto resultShot = shot(program, "road-9-result");
        expectDrawn(resultShot, "the result screen");
        expectHeroCardsDrawn(program, resultShot, 3);

        ASSERT_NO_FATAL_FAILURE(backHome(program));
        const auto homeAfterShot = shot(program, "road-10-home-after");
        expectHomeAfterBattle(homeShot, homeAfterShot);
        expectSettledOnce(before);
        // The top bar shows the amounts the fight brought.
        const auto& town = *home()->homeContent();
        ASSERT_TRUE(town.moneyWidget() && town.moneyWidget()->amountText());
        EXPECT_EQ(town.moneyWidget()->amountText()->text().value_or(""), std::to_string(int64_t(onServer().money)));
        ASSERT_TRUE(town.border() && town.border()->energyText());
        const std::string energy = town.border()->energyText()->text().value_or("");
        EXPECT_EQ(energy.rfind(std::to_string(onServer().energy), 0), 0u) << energy;
    }

    // A second run of the client on the same storage folder logs in to the same player.
    freshClient();
    {
        Program again(options());
        ASSERT_NO_FATAL_FAILURE(reachCover(again));
        // The guest button again: the device id kept in the storage folder makes it the same guest.
        ASSERT_NO_FATAL_FAILURE(loginAsGuest(again));
        if (!until(again, [&] { return UserManager::instance().user != nullptr && onPanel(PanelHome::ID); })) {
            for (size_t i = log.lines.size() > 40 ? log.lines.size() - 40 : 0; i < log.lines.size(); ++i) std::cerr << log.lines[i] << "\n";
            for (auto& l : serverLog) std::cerr << "zone: " << l << "\n";
            FAIL() << "the second run did not reach home";
        }
        EXPECT_EQ(UserManager::instance().user->id, playerId);
        EXPECT_EQ(onClient().money, onServer().money);
    }
}

// The same road with the server's side of the connection closed twice: once while the heroes fight, and once
// as the fight is decided, before its result goes out. The battle goes on by itself on the battle screen, the
// client logs in again when it has something to send, the result reaches the server on the new connection, and
// the stage pays once.
TEST_F(PlayableRoadTest, TheConnectionCutDuringTheBattleCostsNothingAndTheStagePaysOnce) {
    test::LogCapture log;
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(program));
    ASSERT_NO_FATAL_FAILURE(openBattleList(program));
    ASSERT_NO_FATAL_FAILURE(openChapterOne(program));
    ASSERT_NO_FATAL_FAILURE(openFormation(program));
    const Holdings before = onServer();
    ASSERT_NO_FATAL_FAILURE(startWithEveryHero(program));
    ASSERT_NO_FATAL_FAILURE(reachBattleScreen(program));
    auto fm = FightModule::instance();

    // While the heroes fight.
    ASSERT_TRUE(until(program, [&] { return fm->battleStgRound() > 30; })) << "the fight never ran";
    ASSERT_NE(server->connectionOf(account), 0);
    const int32_t round = fm->battleStgRound();
    server->dropConnection(server->connectionOf(account));
    ASSERT_TRUE(until(program, [&] { return fm->battleStgRound() > round + 10; }, 30 * 30))
        << "the battle stood still without the server";
    EXPECT_TRUE(onPanel(PanelBattle::ID)) << "the lost connection left the battle";
    EXPECT_FALSE(fm->battleStg && fm->battleStg->bFinished()) << "the fight ended before the second cut";

    // As the fight is decided: its result has not gone out yet. Should the client have logged in again in the
    // meantime (a send of its own during the fight), that connection is cut too.
    ASSERT_TRUE(until(program, [&] { return fm->battleStg && fm->battleStg->bFinished(); }, 30 * 150));
    ASSERT_FALSE(fm->authMsgSent());
    const int accepted = server->connectionsAccepted();
    if (int c = server->connectionOf(account)) server->dropConnection(c);
    ASSERT_NO_FATAL_FAILURE(winToResult(program));
    // The result and the stage's settlement each reached the server once, on the connection of the re-login.
    EXPECT_GT(server->connectionsAccepted(), accepted);
    const std::string last = "#" + std::to_string(server->connectionsAccepted()) + " ";
    for (const char* request : {"<- 1008002", "<- 1009005"}) {
        std::vector<std::string> seen;
        for (const auto& l : serverLog)
            if (l.find(request) != std::string::npos) seen.push_back(l);
        ASSERT_EQ(seen.size(), 1u) << request;
        EXPECT_EQ(seen[0].rfind(last, 0), 0u) << seen[0];
    }

    ASSERT_NO_FATAL_FAILURE(backHome(program));
    expectSettledOnce(before);
}

// Home's dragon button opens the dragon screen over its background picture, with the dragon and its light.
// A won story fight counts towards the day's stage task on client and server alike; home's task control opens
// the task screen, whose daily tab offers the reached task; its claim pays once, on both sides, and the row then
// shows it claimed, while a second claim is refused by the server.
TEST_F(PlayableRoadTest, AWonStoryFightRaisesItsDailyTaskWhichTheTaskScreenClaimsOnce) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(program));
    // Two stages won earlier today: the sample's "征战四方" (d01) wants three.
    if (!account->user->bonusInfo) {
        // Today's record as the server's day start leaves it.
        account->user->bonusInfo = std::make_shared<DUserBonusInfo>();
        for (int32_t type = 20; type <= 40; ++type)
            if (int32_t* c = bonusCounter(*account->user->bonusInfo, type)) *c = 0;
        account->user->bonusInfo->lastResetEveryDayTime = double(server->nowMs());
    }
    account->user->bonusInfo->passInstanceTimes = 2;
    UserManager::instance().user->bonusData->passInstanceTimes = 2;

    ASSERT_NO_FATAL_FAILURE(openBattleList(program));
    ASSERT_NO_FATAL_FAILURE(openChapterOne(program));
    ASSERT_NO_FATAL_FAILURE(openFormation(program));
    ASSERT_NO_FATAL_FAILURE(startWithEveryHero(program));
    ASSERT_NO_FATAL_FAILURE(reachBattleScreen(program));
    ASSERT_NO_FATAL_FAILURE(winToResult(program));
    ASSERT_NO_FATAL_FAILURE(backHome(program));
    EXPECT_EQ(account->user->bonusInfo->passInstanceTimes, 3) << "the server counts the won stage";
    EXPECT_EQ(UserManager::instance().user->bonusData->passInstanceTimes, 3) << "and so does the client at once";
    EXPECT_EQ(HomeKeys::entry(home()->homeContent()->tips(), HomeKeys::BONUS), std::optional<bool>(true))
        << "home's task control carries its dot";
    const auto homeShot = shot(program, "road-task-1-home");

    auto control = home()->homeContent()->topBar()->button(HomeKeys::BONUS);
    ASSERT_TRUE(control && control->stage()) << "home shows no task control";
    tap(program, *control);
    auto screen = [&] { return panel<PanelBonus>(IPanelBonus::ID); };
    ASSERT_TRUE(until(program, [&] {
        auto s = screen();
        return s && onPanel(IPanelBonus::ID) && s->bonusContent()->built() && s->bonusContent()->tabs();
    })) << "no task screen after home's task control";
    frames(program, 20);
    auto& content = *screen()->bonusContent();
    EXPECT_EQ(content.tabs()->curParam, std::optional<int32_t>(IPanelBonus::BONUS_TYPE_MAIN_LINE)) << "it opens on the main line";
    const auto mainShot = shot(program, "road-task-2-main-line");
    expectDrawn(mainShot, "the main-line tasks");
    EXPECT_GT(difference(homeShot, mainShot), 0.2);

    // The daily tab stands second.
    tap(program, *content.tabs()->tabs().at(1));
    BonusItem* card = nullptr;
    ASSERT_TRUE(until(program, [&] {
        card = nullptr;
        for (auto* c : content.cards())
            if (c->record() && c->record()->id == "d01") card = c;
        return content.tabs()->curParam == std::optional<int32_t>(IPanelBonus::BONUS_TYPE_DAILY) && card;
    })) << "no stage task on the daily tab";
    frames(program, 20);
    EXPECT_EQ(card->record()->ruleCurAmount, 3);
    EXPECT_EQ(card->record()->ruleMaxAmount, 3);
    EXPECT_EQ(content.cards().front(), card) << "the reached task comes first";
    ASSERT_TRUE(card->button()) << "the reached task offers its claim";
    const auto dailyShot = shot(program, "road-task-3-daily");
    expectDrawn(dailyShot, "the daily tasks");
    EXPECT_GT(difference(mainShot, dailyShot), 0.02);

    const double money = account->user->money;
    tap(program, *card->button()->skinLayer());
    ASSERT_TRUE(until(program, [&] {
        auto shown = UIMain::instance()->cachedPanel("PanelCommonGetBonus");
        return shown && shown->stage();
    })) << "no rewards shown after the claim";
    frames(program, 30);
    expectDrawn(shot(program, "road-task-4-claimed"), "the claim's rewards");
    EXPECT_EQ(account->user->money, money + 5000) << "the task's money, once";
    EXPECT_EQ(UserManager::instance().user->money(), account->user->money);
    ASSERT_TRUE(account->user->bonusInfo->everyDayTaskList);
    EXPECT_EQ(std::count(account->user->bonusInfo->everyDayTaskList->begin(), account->user->bonusInfo->everyDayTaskList->end(), "d01"), 1);
    UIMain::instance()->hideTop();
    frames(program, 10);
    BonusItem* claimed = nullptr;
    for (auto* c : content.cards())
        if (c->record() && c->record()->id == "d01") claimed = c;
    ASSERT_TRUE(claimed);
    EXPECT_TRUE(claimed->record()->isReceive);
    EXPECT_FALSE(claimed->button()) << "a claimed task offers no second claim";
    EXPECT_EQ(content.cards().back(), claimed) << "claimed, it goes last";

    // The claim asked again all the same: the server refuses it and pays nothing.
    claimed->guideReceiveBonus();
    ASSERT_TRUE(until(program, [&] {
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        return d && d->stage() && d->text() == "请勿重复领取";
    })) << "no refusal of the second claim";
    EXPECT_EQ(account->user->money, money + 5000);
    EXPECT_EQ(UserManager::instance().user->money(), account->user->money);
}

TEST_F(PlayableRoadTest, ANewPlayerOpensTheDragonScreenFromHome) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(program));
    const auto homeShot = shot(program, "road-dragon-1-home");
    home()->homeContent()->guideClickBtn(HomeKeys::ROZIVI);
    auto dragon = [&] { return panel<PanelRozivi>(PanelRozivi::ID); };
    ASSERT_TRUE(until(program, [&] {
        auto d = dragon();
        return d && onPanel(PanelRozivi::ID) && d->roziviContent()->built() && !d->roziviContent()->fading() &&
               d->roziviContent()->dragonClipShown();
    })) << "no dragon screen with its dragon after home's dragon button";
    auto& content = *dragon()->roziviContent();
    EXPECT_TRUE(content.bgImage() && content.bgImage()->stage()) << "no background picture";
    EXPECT_TRUE(content.lightClip() && content.lightClip()->stage()) << "no light";
    frames(program, 20);
    const auto dragonShot = shot(program, "road-dragon-2-training");
    expectDrawn(dragonShot, "the dragon screen");
    EXPECT_GT(difference(homeShot, dragonShot), 0.2);
}

// The activity dungeons over the night background: a group's stages, a won fight that the server settles once,
// its result, back to the stages with one fight less and the cool-down running, back to the groups and home.
// Home's activity building stays locked in this build, so its event is raised as the tutorial raises a key.
TEST_F(PlayableRoadTest, ANewPlayerWinsAnActivityStageFromHomeAndComesBack) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(program));
    // The avatar is the player's animated figure, on the town's stage and moving from one frame to the next.
    const auto& figure = home()->homeContent()->heldFigure();
    ASSERT_TRUE(figure) << "home shows no skeletal figure";
    EXPECT_EQ(figure->figureId(), "P" + home()->heroCommonRes());
    EXPECT_TRUE(figure->stage()) << "the figure is not on the stage";
    const auto pose = figure->getBounds(nullptr);
    frames(program, 10);
    const auto later = figure->getBounds(nullptr);
    EXPECT_TRUE(pose.y != later.y || pose.width != later.width || pose.height != later.height) << "the figure stands still";
    const auto homeShot = shot(program, "road-activity-1-home");
    const auto& opened = *home()->homeContent()->visibility();
    EXPECT_FALSE(opened.count(HomeKeys::ACTIVITY_BATTLE) && opened.at(HomeKeys::ACTIVITY_BATTLE))
        << "the activity building opened";
    home()->homeContent()->guideClickBtn(HomeKeys::ACTIVITY_BATTLE);

    auto screen = [&] { return panel<PanelActivityBattleList>(PanelActivityBattleList::ID); };
    auto groupsShown = [&] {
        auto s = screen();
        return s && onPanel(PanelActivityBattleList::ID) && s->listContent()->built() &&
               s->listContent()->chapterListShown() && s->listContent()->chapterList()->listAttached() &&
               !s->listContent()->chapterList()->flyingIn();
    };
    ASSERT_TRUE(until(program, groupsShown)) << "no group tiles after the activity building";
    frames(program, 20);
    ASSERT_TRUE(Background::instance());
    EXPECT_EQ(Background::instance()->parent(), GpuMain::layerUIBg().get()) << "no night background behind the groups";
    const auto groupsShot = shot(program, "road-activity-2-groups");
    expectDrawn(groupsShot, "the activity groups");
    EXPECT_GT(difference(homeShot, groupsShot), 0.2);
    auto& content = *screen()->listContent();
    const auto& tiles = content.chapterList()->list()->itemList();
    ASSERT_EQ(tiles.size(), 3u) << "the sample has three groups";
    EXPECT_TRUE(content.pictures() && content.pictures()->count("activity_gold")) << "no group pictures";
    EXPECT_GT(tiles.front()->dynamicLayer()->numChildren(), 0) << "the first group's tile shows no picture";

    tapWidget(program, *tiles.front());
    auto stagesShown = [&] {
        return onPanel(PanelActivityBattleList::ID) && content.stageListShown() && content.instanceList()->list() &&
               !content.instanceList()->list()->itemList().empty();
    };
    ASSERT_TRUE(until(program, stagesShown)) << "no stage tiles after the first group's tile";
    frames(program, 20);
    const auto stagesShot = shot(program, "road-activity-3-stages");
    expectDrawn(stagesShot, "the activity stages");
    EXPECT_GT(difference(groupsShot, stagesShot), 0.05);
    auto& stages = *content.instanceList();
    EXPECT_EQ(stages.timesText()->text().value_or(""), "今日剩余次数：3/3");
    EXPECT_FALSE(stages.cdText()->visible());

    const double moneyBefore = account->user->money;
    tapWidget(program, *stages.list()->itemList().front());
    ASSERT_TRUE(until(program, [&] { return tactical() && onPanel(PanelTactical::ID); })) << "no formation screen";
    frames(program, 30);
    ASSERT_NO_FATAL_FAILURE(startWithEveryHero(program));
    ASSERT_NO_FATAL_FAILURE(reachBattleScreen(program));
    ASSERT_NO_FATAL_FAILURE(winToResult(program));
    EXPECT_EQ(Background::instance()->parent(), GpuMain::layerUIBg().get()) << "no night background behind the result";
    shot(program, "road-activity-4-result");
    // Settled once by the server from the battle's own check: the day's fight counted and the money paid.
    std::shared_ptr<DUserActivityGroupInfo> record;
    for (const auto& r : account->user->activityList.value_or(std::vector<std::shared_ptr<DUserActivityGroupInfo>>{}))
        if (r && r->groupId == "ag01") record = r;
    ASSERT_TRUE(record);
    EXPECT_EQ(record->dailyTimes, 1);
    EXPECT_GT(record->lastFightTime, 0);
    EXPECT_EQ(account->user->money, moneyBefore + 300);
    EXPECT_EQ(UserManager::instance().user->money(), account->user->money);

    // The result's back button leads to the same stages, one fight less and the cool-down counting.
    auto* top = dynamic_cast<PanelTop*>(result()->resultContent()->topPanel());
    ASSERT_TRUE(top && top->topContent()->button(TopContent::BACK)) << "no back button on the result screen";
    tap(program, *top->topContent()->button(TopContent::BACK)->skinLayer());
    ASSERT_TRUE(until(program, stagesShown)) << "the result did not lead back to the stages";
    frames(program, 20);
    EXPECT_EQ(stages.timesText()->text().value_or(""), "今日剩余次数：2/3");
    EXPECT_TRUE(stages.cdText()->visible());
    EXPECT_TRUE(stages.countingDown());
    EXPECT_EQ(Background::instance()->parent(), GpuMain::layerUIBg().get());
    const auto againShot = shot(program, "road-activity-5-stages-after");
    expectDrawn(againShot, "the stages after the fight");

    // The top bar's back button: the groups, then home.
    auto* listTop = dynamic_cast<PanelTop*>(content.topPanel());
    ASSERT_TRUE(listTop && listTop->topContent()->button(TopContent::BACK)) << "no back button on the activity screen";
    tap(program, *listTop->topContent()->button(TopContent::BACK)->skinLayer());
    ASSERT_TRUE(until(program, groupsShown)) << "back did not lead to the groups";
    frames(program, 10);
    tap(program, *listTop->topContent()->button(TopContent::BACK)->skinLayer());
    ASSERT_TRUE(until(program, [&] { return onPanel(PanelHome::ID) && home()->homeContent()->homeScene() != nullptr; }))
        << "back from the groups did not lead home";
}

// Home's tower building opens the tower on its first floor, held mid-screen beside the challenge button; the
// floor is fought through the tower's formation, the server settles it once from the battle's own check, and
// the result leads back to the tower climbing to the second floor, then home.
TEST_F(PlayableRoadTest, ANewPlayerClimbsTheTowersFirstFloorFromHomeAndComesBack) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(program));
    const auto homeShot = shot(program, "road-tower-1-home");
    const auto& opened = *home()->homeContent()->visibility();
    ASSERT_TRUE(opened.count(HomeKeys::TOWER) && opened.at(HomeKeys::TOWER)) << "the tower building is locked";
    auto building = home()->homeContent()->homeScene()->holderOf(HomeKeys::TOWER);
    ASSERT_TRUE(building);
    tap(program, *building);

    auto tower = [&] { return panel<PanelTower>("PanelTower"); };
    auto floorsShown = [&](const std::string& floor) {
        auto t = tower();
        return t && onPanel("PanelTower") && t->towerContent()->built() && t->towerContent()->rows() > 0 &&
               !t->towerContent()->climbing() && TowerModule::instance()->instanceId() == floor;
    };
    ASSERT_TRUE(until(program, [&] { return floorsShown("tower01"); })) << "no tower floors after the tower building";
    frames(program, 20);
    auto* content = tower()->towerContent().get();
    // Floors 1 to 5 around the first; the first is current, on the highlight, with no mark.
    ASSERT_EQ(content->rows(), 5u);
    EXPECT_EQ(content->currentIndex(), 0);
    EXPECT_EQ(content->row(0)->mark(), "");
    EXPECT_EQ(content->row(1)->mark(), "tower_not_challenge");
    EXPECT_EQ(content->row(0)->digits(), (std::vector<std::string>{"number_48_0", "number_48_1"}));
    EXPECT_DOUBLE_EQ(content->columnY(), content->restY());
    const auto floorsShot = shot(program, "road-tower-2-floors");
    expectDrawn(floorsShot, "the tower");
    EXPECT_GT(difference(homeShot, floorsShot), 0.2);
    // The pictures stand where they belong: the current floor's number in the middle row, the floors' reward
    // strips and cards down the column, and the challenge button beside the current floor.
    const double mid = int32_t((H - TowerItem::HEIGHT) / 2);
    const auto& column = *content->column();
    EXPECT_GT(shareDrawnBy(program, *column.layer(GpuLayerDisplayBase::Top), {20, mid + 36, 100, 52}, floorsShot), 0.1)
        << "the current floor's number is not drawn mid-screen";
    EXPECT_GT(shareDrawnBy(program, *column.layer(GpuLayerDisplayBase::Bottom), {240, mid + 50, 375, 59}, floorsShot), 0.3)
        << "the current floor's reward strip is not drawn";
    EXPECT_GT(shareDrawnBy(program, *column.layer(GpuLayerDisplayBase::Item), {240, mid + 40, 280, 80}, floorsShot), 0.05)
        << "the current floor's reward cards are not drawn";
    // Floor 4's row stands partly above the column's window, over the title: the window cuts it.
    EXPECT_LT(shareDrawnBy(program, *column.layer(GpuLayerDisplayBase::Item), {240, 0, 280, 50}, floorsShot), 0.01)
        << "a floor's cards are drawn above the column's window";
    auto challenge = content->challengeButton();
    ASSERT_TRUE(challenge && challenge->visible());
    const auto buttonBox = challenge->skinLayer()->getBounds(nullptr);
    EXPECT_GT(buttonBox.y + buttonBox.height, mid);
    EXPECT_LT(buttonBox.y, mid + TowerItem::HEIGHT) << "the challenge button is not level with the current floor";
    EXPECT_GT(shareDrawnBy(program, *challenge->skinLayer(), buttonBox, floorsShot), 0.3) << "the challenge button is not drawn";

    const double moneyBefore = account->user->money;
    tap(program, *challenge->skinLayer());
    ASSERT_TRUE(until(program, [&] { return tactical() && onPanel(PanelTactical::ID); })) << "no formation screen";
    frames(program, 30);
    ASSERT_NO_FATAL_FAILURE(startWithEveryHero(program));
    ASSERT_NO_FATAL_FAILURE(reachBattleScreen(program));
    ASSERT_NO_FATAL_FAILURE(winToResult(program));
    EXPECT_EQ(Background::instance()->parent(), GpuMain::layerUIBg().get()) << "no night background behind the result";
    expectHeroCardsDrawn(program, shot(program, "road-tower-3-result"), 3);
    // Settled once by the server: the floor passed and its 250 money paid; the client's record agrees.
    const auto& passed = account->user->finishedTowerInstList;
    ASSERT_TRUE(passed.count("tg01"));
    EXPECT_EQ(passed.at("tg01"), std::vector<std::string>{"tower01"});
    EXPECT_EQ(account->user->money, moneyBefore + 250);
    auto& client = *UserManager::instance().user;
    EXPECT_EQ(client.finishedTowerInstList, passed);
    EXPECT_EQ(client.money(), account->user->money);
    EXPECT_FALSE(TowerModule::instance()->pendingFinish()) << "the finish is still held after its answer";

    // The statistics replace the win view on their framed panel; the top bar's back button brings the win back.
    tap(program, *result()->resultContent()->winView()->clip()->fightInfoButton()->skinLayer());
    const auto statistics = [&] { return result()->resultContent()->fightInfoShown(); };
    ASSERT_TRUE(until(program, statistics, 60)) << "the fight-info button opened no statistics";
    frames(program, 20);
    const auto statsShot = shot(program, "road-tower-3b-statistics");
    auto& info = *result()->resultContent()->fightInfo();
    EXPECT_EQ(info.rows().size(), 3u) << "not one row per hero";
    // Three rows: the panel, 980 x 310, stands centred at (150, 240); its top margin, above the first row, shows
    // only its frame.
    EXPECT_GT(shareDrawnByWidget(program, *info.holder(), {160, 244, 960, 22}, statsShot), 0.5)
        << "the statistics panel has no frame";
    {
        auto* bar = dynamic_cast<PanelTop*>(result()->resultContent()->topPanel());
        ASSERT_TRUE(bar && bar->topContent()->button(TopContent::BACK));
        tap(program, *bar->topContent()->button(TopContent::BACK)->skinLayer());
    }
    frames(program, 30);
    EXPECT_FALSE(statistics()) << "the statistics stayed after the back button";
    EXPECT_EQ(result()->resultContent()->shownView(),
              static_cast<GpuLayerDisplayBase*>(result()->resultContent()->winView().get()));
    EXPECT_TRUE(onPanel(PanelFightResult::ID)) << "the back button left the result instead of the statistics";

    // The result's back button leads to the tower, which climbs to the second floor.
    auto* top = dynamic_cast<PanelTop*>(result()->resultContent()->topPanel());
    ASSERT_TRUE(top && top->topContent()->button(TopContent::BACK)) << "no back button on the result screen";
    tap(program, *top->topContent()->button(TopContent::BACK)->skinLayer());
    ASSERT_TRUE(until(program, [&] { auto t = tower(); return t && onPanel("PanelTower") && t->towerContent()->climbing(); }))
        << "the result did not lead back to the tower climbing";
    ASSERT_TRUE(until(program, [&] { return floorsShown("tower02"); })) << "the climb never came to rest on floor 2";
    frames(program, 10);
    content = tower()->towerContent().get();
    ASSERT_EQ(content->rows(), 6u);
    EXPECT_EQ(content->currentIndex(), 1);
    EXPECT_EQ(content->row(0)->mark(), "tower_challenge");
    EXPECT_EQ(content->row(1)->mark(), "");
    EXPECT_DOUBLE_EQ(content->columnY(), content->restY());
    const auto againShot = shot(program, "road-tower-4-floors-after");
    expectDrawn(againShot, "the tower after the fight");
    EXPECT_GT(shareDrawnBy(program, *content->column()->layer(GpuLayerDisplayBase::Top), {20, mid + 36, 100, 52}, againShot), 0.1)
        << "the second floor's number is not drawn mid-screen";

    // The top bar's back button leads home.
    auto* towerTop = dynamic_cast<PanelTop*>(content->topPanel());
    ASSERT_TRUE(towerTop && towerTop->topContent()->button(TopContent::BACK)) << "no back button on the tower";
    tap(program, *towerTop->topContent()->button(TopContent::BACK)->skinLayer());
    ASSERT_TRUE(until(program, [&] { return onPanel(PanelHome::ID) && home()->homeContent()->homeScene() != nullptr; }))
        << "back from the tower did not lead home";
}

TEST_F(PlayableRoadTest, APlayerRaidsAResourcePointFromHomeEndsTheRaidAndSeesItsReport) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(program));
    // The war opens at level 15 and a search costs money: the stored player and the client's record agree.
    account->user->level = 20;
    account->user->money = 10'000;
    server->store().save(account);
    UserManager::instance().user->level = 20;
    UserManager::instance().user->setMoney(10'000);
    const auto& opened = *home()->homeContent()->visibility();
    ASSERT_TRUE(opened.count(HomeKeys::RES_ROB) && opened.at(HomeKeys::RES_ROB)) << "the resource-war building is locked";
    auto building = home()->homeContent()->homeScene()->holderOf(HomeKeys::RES_ROB);
    ASSERT_TRUE(building);
    tap(program, *building);

    auto war = [&] { return panel<PanelResRob>(IPanelResRob::ID); };
    auto showing = [&](int32_t type) {
        auto w = war();
        return w && onPanel(IPanelResRob::ID) && w->resRobContent()->panelResAtlas() && w->resRobContent()->currentType() == type;
    };
    ASSERT_TRUE(until(program, [&] { return showing(ResRobContent::PANEL_TYPE_MYSELF_POINT); })) << "no own point after the building";
    frames(program, 20);
    expectDrawn(shot(program, "road-resrob-1-own"), "the own resource point");
    auto& content = *war()->resRobContent();
    auto search = content.mySelfPoint().searchButton();
    ASSERT_TRUE(search && search->visible());

    tap(program, *search->skinLayer());
    ASSERT_TRUE(until(program, [&] { return showing(ResRobContent::PANEL_TYPE_ENMEY_POINT); })) << "no enemy point after the search";
    frames(program, 20);
    expectDrawn(shot(program, "road-resrob-2-enemy"), "the enemy point");
    auto module = ResourceWarModule::instance();
    ASSERT_TRUE(module->targetResourceWar());
    const std::string target = module->targetResourceWar()->userId.value_or("");
    ASSERT_FALSE(target.empty()) << "the target has no id";
    auto attack = content.enemyPoint().attackButton(0);
    ASSERT_TRUE(attack && attack->visible()) << "no attack button on the first defence team";

    const int32_t breadBefore = UserManager::instance().user->resourceWar->bread;
    // The raiders are trained far past the defenders (who hold three times their hit points), so the fight is
    // won by the heroes' own blows: each is made of a design of twenty times the attack and hit points, on the
    // stored player as on the client, since the server's check bounds each blow by the stored hero.
    auto designs = HeroContainer::instance();
    for (const auto& [id, h] : UserManager::instance().user->allHeroes) {
        auto base = designs->readHeroData(h->dataId.value_or(""));
        ASSERT_TRUE(base);
        auto trained = std::make_shared<HeroData>(*base);
        trained->id = base->id + "_trained";
        for (int32_t prop : {Hero::PROP_ATTACK, Hero::PROP_MAX_HP})
            if (auto a = trained->baseAttributes.find(prop); a != trained->baseAttributes.end()) a->second *= 20;
        (*designs->mapDesignData)[trained->id] = trained;
        for (auto& stored : account->user->allHeroes)
            if (stored && stored->id == id) stored->dataId = trained->id;
        h->dataId = trained->id;
        h->rebuildAttributes(UserManager::instance().user.get());
    }
    server->store().save(account);
    tap(program, *attack->skinLayer());
    ASSERT_TRUE(until(program, [&] { return tactical() && onPanel(PanelTactical::ID); })) << "no formation screen";
    frames(program, 30);
    ASSERT_NO_FATAL_FAILURE(startWithEveryHero(program));
    auto fm = FightModule::instance();
    ASSERT_TRUE(until(program, [&] { return fm->battleStg && fm->battleStg->arena() && !fm->battleStg->bFinished(); }, 900))
        << "the raid's fight never started";
    // The battle is fought out: the defenders fall to the heroes' own records, which the server's check reads.
    ASSERT_TRUE(until(program, [&] { return result() && onPanel(PanelFightResult::ID); }, 30 * 200))
        << "the raid's fight never ended on its result screen";
    frames(program, 60);
    EXPECT_TRUE(module->lastWin()) << "the server did not grant the win";
    EXPECT_EQ(UserManager::instance().user->resourceWar->fightCount, 1);
    EXPECT_EQ(UserManager::instance().user->resourceWar->bread, breadBefore - 1) << "one bread a fight";

    auto* top = dynamic_cast<PanelTop*>(result()->resultContent()->topPanel());
    ASSERT_TRUE(top && top->topContent()->button(TopContent::BACK)) << "no back button on the result screen";
    tap(program, *top->topContent()->button(TopContent::BACK)->skinLayer());
    ASSERT_TRUE(until(program, [&] { return showing(ResRobContent::PANEL_TYPE_ENMEY_POINT); }))
        << "the result did not lead back to the enemy point";
    frames(program, 20);
    EXPECT_FALSE(content.enemyPoint().attackButton(0)->visible()) << "the broken team can still be attacked";

    // Ending the raid shows the rob result over the own point; the report of the raid is listed.
    auto end = content.enemyPoint().endButton();
    ASSERT_TRUE(end && end->visible());
    tap(program, *end->skinLayer());
    ASSERT_TRUE(until(program, [&] { return content.resultShown(); })) << "no rob result after ending the raid";
    frames(program, 20);
    expectDrawn(shot(program, "road-resrob-3-result"), "the rob result");
    EXPECT_FALSE(module->targetResourceWar());
    tap(program, *content.resRobResult().confirmButton()->skinLayer());
    ASSERT_TRUE(until(program, [&] { return !content.resultShown() && showing(ResRobContent::PANEL_TYPE_MYSELF_POINT); }))
        << "the result's confirm did not leave the own point";

    tap(program, *content.mySelfPoint().fightInfoButton()->skinLayer());
    auto listed = [&] {
        auto& r = content.robReports();
        return showing(ResRobContent::PANEL_TYPE_REPORTS) && r.list() && !r.list()->itemList().empty();
    };
    ASSERT_TRUE(until(program, listed)) << "no attack report after the raid";
    frames(program, 20);
    expectDrawn(shot(program, "road-resrob-4-reports"), "the attack reports");
    ASSERT_EQ(module->reports().attackReports.size(), 1u);
    EXPECT_EQ(module->reports().attackReports[0]->userId, target);
    EXPECT_EQ(module->reports().attackReports[0]->beatenTeams(), 1);
}

TEST_F(PlayableRoadTest, APlayerAcceptsAFriendDuelsHisDefenceAndComesBackToTheFriendsWithNothingGranted) {
    freshClient();
    Program program(options());
    ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(program));

    // A second player on this server defends the arena with his first hero and asks to be the player's friend.
    test::ZoneClient other(server->port());
    auto said = [&](int32_t num) {
        std::shared_ptr<NetMessage> got;
        EXPECT_TRUE(test::pumpZone(*server, {&other}, [&] { return (got = other.take<NetMessage>(num)) != nullptr; }))
            << "no " << num << " for the friend";
        return got;
    };
    other.send(test::ZoneFixture::loginOf("road-friend"));
    ASSERT_TRUE(said(SZoneLoginResponse::MSG_NUM));
    auto named = std::make_shared<CUserCreateRequest>();
    named->name = "路友";
    other.send(named);
    ASSERT_TRUE(said(SUserCreateResponse::MSG_NUM));
    auto friendAccount = server->store().find("road-friend");
    ASSERT_TRUE(friendAccount && friendAccount->user && !friendAccount->user->allHeroes.empty());
    auto defence = std::make_shared<DUserTacticalInfo>();
    defence->id = "slots_arena_defend";
    defence->heroIdSlots.emplace(std::vector<std::optional<std::string>>{friendAccount->user->allHeroes.front()->id});
    friendAccount->user->tacticalList.emplace(std::vector<std::shared_ptr<DUserTacticalInfo>>{defence});
    ASSERT_TRUE(server->store().save(friendAccount));
    auto apply = std::make_shared<CFriendAddRequest>();
    apply->gamerTag = account->user->id;
    other.send(apply);
    ASSERT_TRUE(said(SFriendCode::MSG_NUM));
    const double money = account->user->money, exp = account->user->exp;
    const int32_t cash = account->user->cash;

    // Home's friends control: no friend yet, so the add-friend view; the application waits on its tab.
    auto control = home()->homeContent()->topBar()->button(HomeKeys::FRIENDS);
    ASSERT_TRUE(control && control->visible()) << "home shows no friends control";
    const auto box = control->getBounds(nullptr);
    home()->homeContent()->onClickHomeBtn(HomeKeys::FRIENDS, int32_t(box.x + box.width / 2), int32_t(box.y + box.height / 2));
    auto friends = [&] { return panel<PanelFriend>(IPanelFriend::ID); };
    ASSERT_TRUE(until(program, [&] { return friends() && onPanel(IPanelFriend::ID) && friends()->friendContent()->built(); }))
        << "no friends screen after the control";
    frames(program, 30);
    auto& content = *friends()->friendContent();
    ASSERT_TRUE(content.tabs() && content.tabs()->cbClickTab);
    content.tabs()->cbClickTab(FriendContent::TAB_APPLY);
    auto applied = [&] {
        auto l = content.applyList() ? content.applyList()->list() : nullptr;
        return content.applyShown() && l && l->itemList().size() == 1;
    };
    ASSERT_TRUE(until(program, applied)) << "the friend's application is not listed";
    frames(program, 20);
    auto* application = dynamic_cast<FriendApplyItem*>(content.applyList()->list()->itemList()[0].get());
    ASSERT_TRUE(application && application->passButton());
    tap(program, *application->passButton()->skinLayer());

    content.tabs()->cbClickTab(FriendContent::TAB_MY_FRIEND);
    auto listed = [&] {
        auto l = content.myFriend() && content.myFriend()->friendList() ? content.myFriend()->friendList()->list() : nullptr;
        return !content.applyShown() && content.myFriend()->showsList() && l && l->itemList().size() == 1;
    };
    ASSERT_TRUE(until(program, listed)) << "the accepted friend is not on the friend list";
    frames(program, 20);
    expectDrawn(shot(program, "road-duel-1-friends"), "the friend list");
    auto* row = dynamic_cast<FriendItem*>(content.myFriend()->friendList()->list()->itemList()[0].get());
    ASSERT_TRUE(row && row->fightButton() && row->fightButton()->visible()) << "no duel button on the friend's row";
    tap(program, *row->fightButton()->skinLayer());
    ASSERT_TRUE(until(program, [&] { return tactical() && onPanel(PanelTactical::ID); })) << "no formation screen";
    frames(program, 30);
    ASSERT_NO_FATAL_FAILURE(startWithEveryHero(program));

    auto fm = FightModule::instance();
    ASSERT_TRUE(until(program, [&] { return fm->battleStg && fm->battleStg->arena() && !fm->battleStg->bFinished(); }, 900))
        << "the duel never started";
    const auto enemies = std::vector<BattleUnitPtr>(fm->battleStg->arena()->enemies());
    ASSERT_FALSE(enemies.empty()) << "no enemy on the friend's side";
    // The duel is fought out: the friend's hero falls to the heroes' own records, which the server's check reads.
    ASSERT_TRUE(until(program, [&] { return result() && onPanel(PanelFightResult::ID); }, 30 * 200))
        << "the duel never ended on its result screen";
    frames(program, 60);
    EXPECT_TRUE(FriendsModule::instance()->lastWin()) << "the server did not grant the win";
    EXPECT_TRUE(result()->resultContent()->isWin());
    size_t fielded = 0;
    for (const auto& h : UserManager::instance().user->readTacticalData("slots_freind_competition_attack")->heroSlots)
        fielded += h != nullptr;
    auto* win = result()->resultContent()->winView().get();
    ASSERT_TRUE(win && win->clip()) << "no win view";
    EXPECT_EQ(win->clip()->cards().size(), fielded) << "one card per hero the duel fielded";
    expectDrawn(shot(program, "road-duel-2-result"), "the duel's result");
    EXPECT_EQ(account->user->money, money) << "a duel grants nothing";
    EXPECT_EQ(account->user->exp, exp);
    EXPECT_EQ(account->user->cash, cash);
    EXPECT_EQ(UserManager::instance().user->money(), money);

    auto* top = dynamic_cast<PanelTop*>(result()->resultContent()->topPanel());
    ASSERT_TRUE(top && top->topContent()->button(TopContent::BACK)) << "no back button on the result screen";
    tap(program, *top->topContent()->button(TopContent::BACK)->skinLayer());
    ASSERT_TRUE(until(program, [&] { return friends() && onPanel(IPanelFriend::ID) && listed(); }))
        << "the result did not lead back to the friend list";
}

}  // namespace
}  // namespace vt
