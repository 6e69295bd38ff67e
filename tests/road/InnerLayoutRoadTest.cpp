// The screens a player reaches past the town's own: a battle with its objective box, the world map's boss and
// reward pages, the pets and a pet's detail, the guild's members, patrol and bounty, the artifact's rune page and
// the dialogs over a page (the hero recycle question, a purchase, the kick notice). Each is reached as a player
// reaches it, headless on the manual clock against the local zone server in this process, and read as
// support/ScreenLayout.h reads a screen, at the window `make run` opens and in the design's own shape. A dialog is
// also read for the page showing through its frame. Each stop is saved as road-screenshots/inner-SIZE-SCREEN.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "ZoneServer.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/view/BattleStageView.h"
#include "battle/view/panel/PanelBattle.h"
#include "display/base/DisplayEvent.h"
#include "display/geom/UIGrid9Manager.h"
#include "features/artifact/IPanelArtifact.h"
#include "features/artifact/ui/ArtifactDetail.h"
#include "features/artifact/ui/ArtifactHeroSelect.h"
#include "features/artifact/ui/ArtifactLeft.h"
#include "features/artifact/ui/ArtifactOpen.h"
#include "features/artifact/ui/ArtifactRuneDevelop.h"
#include "features/artifact/ui/PanelArtifact.h"
#include "features/campaign/battlelist/BattleListContent.h"
#include "features/campaign/battlelist/ChapterListContent.h"
#include "features/campaign/battlelist/InstanceInfoContent.h"
#include "features/campaign/battlelist/PanelBattleList.h"
#include "features/formation/PanelTactical.h"
#include "features/formation/TacticalCommonSlotInfo.h"
#include "features/formation/TacticalInfo.h"
#include "features/guild/IPanelGuild.h"
#include "features/guild/SocietyModule.h"
#include "features/guild/ui/GuildBounty.h"
#include "features/guild/ui/GuildInfo.h"
#include "features/guild/ui/GuildListItems.h"
#include "features/guild/ui/PanelGuild.h"
#include "features/hero/HeroEvents.h"
#include "features/hero/HeroModule.h"
#include "features/hero/ui/HeroBagContent.h"
#include "features/hero/ui/HeroInfoContent.h"
#include "features/hero/ui/PanelHero.h"
#include "features/home/ui/HomeContent.h"
#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/HomeShowMultiLayer.h"
#include "features/home/ui/PanelHome.h"
#include "features/login/LoginModule.h"
#include "features/login/ZoneLoginMessages.h"
#include "features/rozivi/PanelRozivi.h"
#include "features/rozivi/RoziviModule.h"
#include "features/rozivi/RoziviPetContent.h"
#include "features/rozivi/RoziviPetDetailContent.h"
#include "features/rozivi/RoziviPetListContent.h"
#include "features/worldmap/ForestModule.h"
#include "features/worldmap/IPanelForest.h"
#include "features/worldmap/ui/ForestBossViews.h"
#include "features/worldmap/ui/ForestEntrance.h"
#include "features/worldmap/ui/PanelForest.h"
#include "frame/ConfirmModule.h"
#include "model/user/UserManager.h"
#include "support/DrawnPictures.h"
#include "support/LayerBox.h"
#include "support/RoadFixture.h"
#include "support/ScreenLayout.h"
#include "support/ScreenShots.h"
#include "widgets/buttons/UILeftTab.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/RewardUiData.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"

namespace vt {
namespace {

// Faults of these screens still open, each matched by a pattern over its screen's name and one over the fault's
// text, and said why. Every other fault fails.
struct Known {
    const char* screen;
    const char* fault;
    const char* why;
};
const Known kKnown[] = {
    {"hero-recycle|purchase|kick|pets-woken", "^a frame at [0-9,]+ [0-9x]+ and a tap target panelTopLayer at .* lie over each other",
     "as laid out: the dialog's answer buttons, 84 tall at 225 below its top, stand on the 310 tall frame's lower rim"},
    {"kick", "^\"有玩家登录此号，你将被踢下线！\" at .* is wrapped into 2 lines",
     "as laid out: fifteen glyphs of size 24 are wider than the notice's 350 px wrap"},
};

bool known(const std::string& screen, const std::string& fault) {
    for (const auto& k : kKnown)
        if (std::regex_match(screen, std::regex(k.screen)) && std::regex_search(fault, std::regex(k.fault))) return true;
    return false;
}

class InnerLayoutRoadTest : public test::RoadFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        std::tie(winW, winH) = GetParam();
    }
    int winW = W, winH = H;
    ProgramOptions sized() const {
        auto o = options();
        o.width = winW;
        o.height = winH;
        return o;
    }
    std::string sizeName() const { return std::to_string(winW) + "x" + std::to_string(winH); }
    static bool loadingShown() {
        const auto& l = UIMain::instance()->loadingLayer();
        return l->numChildren() > 0 && l->visible();
    }
    HomeContent& content() { return *home()->homeContent(); }
    static bool confirmShown() {
        auto ui = UIMain::instance();
        auto dialog = ui->cachedPanel(ConfirmModule::PANEL_ID);
        return dialog && dialog->stage() && dialog->parent() == ui->topLayer().get();
    }

    // A new player far enough into the game, at home in the sized window.
    void start(Program& p) {
        ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(p));
        account->user->level = UserManager::instance().user->level = 30;
    }
    // The screen as it stands: its shot saved, each fault reported under its name.
    void check(Program& p, const std::string& screen) {
        const std::string where = screen + " at " + sizeName();
        shot(p, "inner-" + sizeName() + "-" + screen);
        test::layout::expectLaidOut(p.engine().renderer(), p.engine().stage(), winW, winH, screen, where, true, known);
    }
    // A dialog on the top layer, read for the page under it showing through its frames: the stage drawn with and
    // without what lies below the top layer, compared inside each frame of the dialog.
    void checkDialog(Program& p, const std::string& screen) {
        ASSERT_NO_FATAL_FAILURE(check(p, screen));
        const auto& top = *UIMain::instance()->topLayer();
        std::vector<gpu::Rectangle> frames;
        const auto w = test::layout::Window::of(winW, winH);
        const std::function<void(const gpu::DisplayObject&)> walk = [&](const gpu::DisplayObject& o) {
            if (!o.visible() || o.alpha() <= 0.01) return;
            if (dynamic_cast<const UIGrid9Manager*>(&o)) {
                const auto r = o.getBounds(nullptr);
                if (r.width > 100 && r.height > 100 && !w.holds(r, w.box)) frames.push_back(r);
                return;
            }
            if (auto* c = dynamic_cast<const gpu::DisplayObjectContainer*>(&o))
                for (int i = 0; i < c->numChildren(); ++i) walk(*c->getChildAt(i));
        };
        walk(top);
        ASSERT_FALSE(frames.empty()) << screen << ": the dialog shows no frame";
        // Everything drawn before the top layer, on each level from the layer up to the stage, left out.
        std::vector<gpu::DisplayObject*> hidden;
        for (const gpu::DisplayObject* o = &top; o->parent(); o = o->parent()) {
            auto* parent = o->parent();
            for (int i = 0; i < parent->getChildIndex(const_cast<gpu::DisplayObject*>(o)); ++i) {
                auto* below = parent->getChildAt(i).get();
                if (!below->visible()) continue;
                below->DisplayObject::setVisible(false);
                hidden.push_back(below);
            }
        }
        auto& renderer = p.engine().renderer();
        renderer.renderStage(p.engine().stage());
        const auto alone = renderer.readBackBuffer();
        for (auto* o : hidden) o->DisplayObject::setVisible(true);
        renderer.renderStage(p.engine().stage());
        const auto with = renderer.readBackBuffer();
        const double k = double(with.width) / winW;
        for (const auto& f : frames) {
            // The frame's inner area, within its rim.
            const gpu::Rectangle inner{(f.x + 20) * k, (f.y + 20) * k, (f.width - 40) * k, (f.height - 40) * k};
            size_t changed = 0, all = 0;
            for (int y = int(inner.y); y < int(inner.y + inner.height); ++y)
                for (int x = int(inner.x); x < int(inner.x + inner.width); ++x, ++all) {
                    if (x < 0 || y < 0 || x >= with.width || y >= with.height) continue;
                    const uint32_t a = with.pixel(x, y), b = alone.pixel(x, y);
                    int d = 0;
                    for (int s = 8; s <= 24; s += 8) d += std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF));
                    changed += d > 24;
                }
            const double share = all ? double(changed) / double(all) : 0;
            EXPECT_LT(share, 0.02) << screen << " at " << sizeName() << ": the page under the dialog shows through "
                                   << int(share * 100) << "% of its frame at " << test::layout::str(f);
        }
    }
    void backHome(Program& p) {
        ConfirmModule::instance()->hidePanel();
        UIMain::instance()->returnPanel(PanelHome::ID);
        ASSERT_TRUE(until(p, [&] { return onPanel(PanelHome::ID) && content().homeScene() && content().touchable(); }));
        frames(p, 30);
    }
    void openKey(Program& p, int32_t key) {
        content().guideClickBtn(key);
        ASSERT_TRUE(until(p, [&] { return !onPanel(PanelHome::ID) && !loadingShown(); })) << "key " << key << " opens nothing";
        frames(p, 60);
    }
};

// A stage fight with the starter heroes, its HUD up; then the objective box with each win text the fights give.
TEST_P(InnerLayoutRoadTest, ABattleAndItsObjectiveBox) {
    freshClient();
    Program program(sized());
    ASSERT_NO_FATAL_FAILURE(start(program));
    ASSERT_NO_FATAL_FAILURE(openKey(program, HomeKeys::BATTLE));
    auto list = panel<PanelBattleList>(PanelBattleList::ID);
    ASSERT_TRUE(list) << "the battle key opens " << UIMain::instance()->newPanelID().value_or("none");
    auto& c = *list->listContent();
    ASSERT_TRUE(until(program, [&] { return c.built() && c.chapterViewShown() && !c.chapterList()->flyingIn() && c.chapterList()->listAttached(); }));
    frames(program, 20);
    tapWidget(program, *c.chapterList()->list()->itemList().front());
    ASSERT_TRUE(until(program, [&] { return c.stageViewShown() && c.instanceInfo()->shown(); })) << "no stage view";
    frames(program, 20);
    auto startButton = c.instanceInfo()->startButton();
    ASSERT_TRUE(startButton && startButton->visible());
    tap(program, *startButton->skinLayer());
    auto tactical = [&] { return panel<PanelTactical>(PanelTactical::ID); };
    ASSERT_TRUE(until(program, [&] { return tactical() && onPanel(PanelTactical::ID); })) << "no formation screen";
    frames(program, 30);
    auto info = tactical()->tacticalContent()->infoBlock();
    ASSERT_TRUE(info && info->heroListView());
    for (const auto& card : info->heroListView()->itemList()) {
        tap(program, *card->panelBottomLayer());
        frames(program, 10);
    }
    tap(program, *info->commonArea()->starBtn()->skinLayer());
    auto fm = FightModule::instance();
    ASSERT_TRUE(until(program, [&] { return fm->isFighting(); }, 600)) << "no battle after the formation's start";
    auto hud = [&] { return panel<PanelBattle>(PanelBattle::ID); };
    ASSERT_TRUE(until(program, [&] { return hud() && onPanel(PanelBattle::ID) && hud()->battleContent()->bottom(); }, 900))
        << "no battle screen";
    // The units stand in their places once the wave's entry has played.
    frames(program, 90);
    ASSERT_TRUE(fm->isFighting());
    check(program, "battle");
    // The objective as the arena's and the resource war's fights write it.
    for (const auto& [name, text] : {std::pair{"battle-objective-arena", "击败对手的全部英雄"},
                                     std::pair{"battle-objective-resource-war", "击败对方防守队伍"}}) {
        hud()->showWinDescription(text);
        frames(program, 2);
        check(program, name);
    }
}

// The world map's boss page with no boss found yet, and its reward page.
TEST_P(InnerLayoutRoadTest, TheWorldMapsBossAndRewardPages) {
    freshClient();
    Program program(sized());
    ASSERT_NO_FATAL_FAILURE(start(program));
    ASSERT_NO_FATAL_FAILURE(openKey(program, HomeKeys::FOREST));
    auto forest = panel<PanelForest>(IPanelForest::ID);
    ASSERT_TRUE(forest);
    auto& fc = *forest->forestContent();
    ASSERT_TRUE(until(program, [&] { return fc.current() == IPanelForest::FOREST_PANEL_ENTRANCE && fc.entrance()->polygons().size() == 2; }))
        << "no world-map pages";
    frames(program, 30);
    forest->invokeCallback(std::make_shared<DisplayEvent>(IPanelForest::EVENT_BOSS_LIST));
    ASSERT_TRUE(until(program, [&] { return fc.current() == IPanelForest::FOREST_PANEL_BOSS && fc.bossList() && !loadingShown(); }))
        << "no boss page";
    frames(program, 30);
    check(program, "forest-bosses");
    forest->invokeCallback(std::make_shared<DisplayEvent>(IPanelForest::EVENT_BOSS_BONUS_BTN));
    ASSERT_TRUE(until(program, [&] { return fc.current() == IPanelForest::FOREST_PANEL_BOSS_BONUS && fc.bossBonus() && !loadingShown(); }))
        << "no reward page";
    frames(program, 30);
    check(program, "forest-rewards");
}

// The pets: one whose fragments are gathered while the dragon is still too young, one ready to be woken; then
// the woken pet's detail.
TEST_P(InnerLayoutRoadTest, ThePetsAndAPetsDetail) {
    freshClient();
    Program program(sized());
    ASSERT_NO_FATAL_FAILURE(start(program));
    auto& user = *UserManager::instance().user;
    for (const char* fragment : {"i002", "i003"}) {
        account->user->materials["601"][fragment] = 5;
        user.readMaterials(601).updateMaterial(fragment, 5);
    }
    server->store().save(account);
    ASSERT_NO_FATAL_FAILURE(openKey(program, HomeKeys::ROZIVI));
    auto rozivi = panel<PanelRozivi>(RoziviModule::PANEL_ID);
    ASSERT_TRUE(rozivi);
    RoziviModule::instance()->onClickShowRoziviPet();
    ASSERT_TRUE(until(program, [&] {
        auto pets = rozivi->roziviContent()->petContent();
        return pets && pets->list() && pets->list()->list() && pets->list()->list()->itemList().size() == 2;
    })) << "no pet list";
    frames(program, 40);
    check(program, "pets");
    auto& pets = *rozivi->roziviContent()->petContent();
    pets.guideActivate(0);
    ASSERT_TRUE(until(program, [&] { return user.rozivi && user.rozivi->isActivate(0); })) << "the pet was never woken";
    frames(program, 30);
    check(program, "pets-woken");
    // The woken pet's card opens its detail.
    ConfirmModule::instance()->hidePanel();
    frames(program, 10);
    pets.guideActivate(0);
    ASSERT_TRUE(until(program, [&] { return pets.detailShown() && !pets.fading(); })) << "no pet detail";
    frames(program, 40);
    ConfirmModule::instance()->hidePanel();
    frames(program, 10);
    check(program, "pet-detail");
}

// A guild of the player's own: its members, its patrol and its bounty.
TEST_P(InnerLayoutRoadTest, TheGuildsMembersPatrolAndBounty) {
    freshClient();
    Program program(sized());
    ASSERT_NO_FATAL_FAILURE(start(program));
    account->user->cash = 5000;
    account->user->money = 100000;
    UserManager::instance().user->setCash(5000, std::string("TEST"));
    UserManager::instance().user->setMoney(100000);
    server->store().save(account);
    ASSERT_NO_FATAL_FAILURE(openKey(program, HomeKeys::SOCIETY));
    auto guild = [&] { return panel<PanelGuild>(IPanelGuild::ID); };
    ASSERT_TRUE(guild());
    SocietyModule::instance()->sendCreateMsg("群英会");
    ASSERT_TRUE(until(program, [&] { return guild() && guild()->shownPanel() == IPanelGuild::GUILD_PANEL_INDEX && !loadingShown(); }))
        << "no guild home after the creation";
    frames(program, 40);
    check(program, "guild-home");
    guild()->invokeCallback(std::make_shared<DisplayEvent>(SocietyModule::EVENT_INFO));
    ASSERT_TRUE(until(program, [&] { return guild()->shownPanel() == IPanelGuild::GUILD_PANEL_INFO && !loadingShown(); }))
        << "no guild information";
    frames(program, 30);
    guild()->invokeCallback(std::make_shared<DisplayEvent>(SocietyModule::EVENT_INFO_MEMBERS_TAB));
    frames(program, 60);
    check(program, "guild-members");
    // Each member's avatar stands whole in its row, its level plate too, and clear of the name beside it; the
    // general check lets pictures touch by a few pixels, so these hold without its slack.
    auto& members = guild()->guildContent()->info().memberView();
    ASSERT_TRUE(members.list() && !members.list()->itemList().empty()) << "no member rows";
    for (const auto& built : members.list()->itemList()) {
        auto* row = dynamic_cast<GuildMembersItem*>(built.get());
        if (!row || !row->member() || !row->avatar()) continue;
        // On the stage: the row from its bottom layer's origin (a row's layers stand in the list's layers, each
        // placed where the row is) to the next row's, HEIGHT below.
        const auto card = test::road::boxOf(*row->avatar());
        const auto& on = *row->panelBottomLayer();
        const double top = on.localToGlobal({0, 0}).y, foot = on.localToGlobal({0, double(GuildMembersItem::HEIGHT)}).y;
        EXPECT_GE(card.y, top - 0.5) << "the avatar starts at " << card.y << ", above its row from " << top;
        EXPECT_LE(card.y + card.height, foot + 1)
            << "the avatar's foot at " << card.y + card.height << " reaches into the next row from " << foot;
        const auto name = test::drawnText(program.engine().stage(), row->member()->userData->nickName);
        ASSERT_TRUE(name) << "no name in the row";
        EXPECT_LT(card.x + card.width, name->box.x) << "the avatar ends at " << card.x + card.width << ", over the name from "
                                                    << name->box.x;
    }
    // The applications, two of them given to the list (a new guild has none): the avatar stands in its row
    // from the row's top, its level plate no further than the gap before the next row's band, and clear of
    // the name and the level icon beside it.
    guild()->invokeCallback(std::make_shared<DisplayEvent>(SocietyModule::EVENT_INFO_APPLY_LIST_TAB));
    frames(program, 60);
    std::vector<GuildApplyUiDataPtr> applicants;
    for (const auto& [id, level, rank] : {std::tuple{"u1", 32, 15}, std::tuple{"u2", 0, 0}}) {
        auto a = std::make_shared<GuildApplyUiData>();
        a->id = id;
        a->name = std::string("申请") + id;
        a->level = level;
        a->pvpLevel = rank;
        applicants.push_back(a);
    }
    guild()->guildContent()->info().showGuildApplyList(applicants);
    frames(program, 30);
    check(program, "guild-applicants");
    auto& applications = guild()->guildContent()->info().applyView();
    ASSERT_TRUE(applications.list() && applications.list()->itemList().size() == 2) << "no applicant rows";
    for (const auto& built : applications.list()->itemList()) {
        auto* row = dynamic_cast<GuildApplyItem*>(built.get());
        ASSERT_TRUE(row && row->applicant() && row->avatar());
        const auto card = test::road::boxOf(*row->avatar());
        // On the stage: a row's layers stand in the list's layers, each placed where the row is.
        const auto& on = *row->panelBottomLayer();
        const double top = on.localToGlobal({0, 0}).y, nextBand = on.localToGlobal({0, GuildApplyItem::HEIGHT + 7.0}).y;
        EXPECT_GE(card.y, top - 0.5) << "the avatar starts at " << card.y << ", above its row from " << top;
        EXPECT_LE(card.y + card.height, nextBand + 1)
            << "the avatar " << test::layout::str(card) << " reaches the next row's band from " << nextBand;
        const auto name = test::drawnText(program.engine().stage(), row->applicant()->name);
        ASSERT_TRUE(name) << "no name in the row";
        EXPECT_LT(card.x + card.width, name->box.x) << "the avatar ends at " << card.x + card.width << ", over the name from "
                                                    << name->box.x;
    }
    for (const auto& [event, id, name] : {std::tuple{SocietyModule::EVENT_PATROL, IPanelGuild::GUILD_PANEL_PATROL, "guild-patrol"},
                                          std::tuple{SocietyModule::EVENT_BOUNTY, IPanelGuild::GUILD_PANEL_BOUNTY, "guild-bounty"}}) {
        UIMain::instance()->returnPanel(IPanelGuild::ID);
        guild()->showPanel(IPanelGuild::GUILD_PANEL_INDEX);
        frames(program, 20);
        guild()->invokeCallback(std::make_shared<DisplayEvent>(event));
        ASSERT_TRUE(until(program, [&, id = id] { return guild()->shownPanel() == id && !loadingShown(); })) << "no " << name;
        frames(program, 60);
        check(program, name);
    }
    // The bounty's requests-left line stands inside every frame its glyphs reach, not on a rim: the general
    // check lets a text cross an edge by a few pixels.
    const auto& line = guild()->guildContent()->bounty().bountyPostsLine();
    ASSERT_TRUE(line && line->text() && !line->text()->empty()) << "no requests-left line";
    const auto glyphs = test::layout::glyphBoxes(*line);
    ASSERT_FALSE(glyphs.empty());
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& g : glyphs)
        x0 = std::min(x0, g.x), y0 = std::min(y0, g.y), x1 = std::max(x1, g.x + g.width), y1 = std::max(y1, g.y + g.height);
    const gpu::Rectangle box{x0, y0, x1 - x0, y1 - y0};
    const auto w = test::layout::Window::of(winW, winH), exact = test::layout::Window{w.box, 0};
    std::vector<test::layout::Control> controls;
    std::vector<test::layout::Picture> pictures;
    test::layout::collect(program.engine().stage(), std::nullopt, {}, w, controls, pictures);
    for (const auto& p : pictures) {
        if (!p.frame || !exact.cross(p.box, box)) continue;
        EXPECT_TRUE(exact.holds(p.box, box)) << *line->text() << " at " << test::layout::str(box) << " stands on the rim of "
                                                 << p.what << " at " << test::layout::str(p.box);
    }
}

// The artifact's rune page, the artifact woken first.
TEST_P(InnerLayoutRoadTest, TheArtifactsRunePage) {
    freshClient();
    Program program(sized());
    ASSERT_NO_FATAL_FAILURE(start(program));
    auto& user = *UserManager::instance().user;
    account->user->money = 100000;
    account->user->unsealExp = 100;
    user.setMoney(100000);
    user.unsealExp = 100;
    server->store().save(account);
    content().guideClickBtn(HomeKeys::ARTIFACT);
    auto screen = [&] { return panel<PanelArtifact>(IPanelArtifact::ID); };
    ASSERT_TRUE(until(program, [&] {
        auto s = screen();
        return s && onPanel(IPanelArtifact::ID) && s->artifactContent()->built() && s->artifactContent()->heroSelect() &&
               s->artifactContent()->heroSelect()->list() && !s->artifactContent()->heroSelect()->list()->itemList().empty();
    })) << "no artifact hero list";
    frames(program, 20);
    auto& ac = *screen()->artifactContent();
    ac.guideSelectHero(0);
    ASSERT_TRUE(until(program, [&] { return ac.attached(ac.detail()) && !ac.fading(); })) << "the first hero shows no artifact";
    auto& detail = *ac.detail();
    ASSERT_TRUE(detail.activateButton() && detail.activateButton()->enabled());
    frames(program, 10);
    tap(program, *detail.activateButton()->skinLayer());
    const std::string dataId = ac.hero()->dataId;
    ASSERT_TRUE(until(program, [&] { return user.readArtifactByHeroId(dataId) && !ac.fading() && !detail.activateButton()->visible(); }))
        << "the activation was never answered";
    frames(program, 20);
    // The rune tab is the left column's last.
    int32_t runeTab = -1;
    for (int32_t i = 0; i < 8 && runeTab < 0; ++i) {
        if (!ac.left()->tab(i)) break;
        tapWidget(program, *ac.left()->tab(i));
        frames(program, 30);
        if (ac.runeDevelop() && ac.attached(ac.runeDevelop())) runeTab = i;
    }
    ASSERT_GE(runeTab, 0) << "no tab shows the rune page";
    frames(program, 30);
    check(program, "artifact-runes");
}

// The dialogs over a page: the hero recycle question over the hero's page, a purchase over it, and the kick
// notice over home.
TEST_P(InnerLayoutRoadTest, DialogsOverAPage) {
    freshClient();
    Program program(sized());
    ASSERT_NO_FATAL_FAILURE(start(program));
    ASSERT_NO_FATAL_FAILURE(openKey(program, HomeKeys::HERO));
    auto hero = panel<PanelHero>(HeroModule::PANEL_ID);
    ASSERT_TRUE(hero);
    auto& hc = *hero->heroContent();
    ASSERT_TRUE(until(program, [&] { return hc.bagShowing() && hc.bag()->grid() && !hc.bag()->grid()->builtRows().empty(); }));
    tapWidget(program, *hc.bag()->grid()->builtRows().front());
    ASSERT_TRUE(until(program, [&] { return hc.infoShowing() && !hc.leftSliding(); })) << "no hero information";
    frames(program, 30);
    hero->invokeCallback(std::make_shared<HeroEvent>(HeroModule::EVENT_PANEL_HERO_RECOVERY_BTN_CLICK, hc.info()->getUiData()));
    ASSERT_TRUE(until(program, [] { return confirmShown() && !loadingShown(); })) << "no recycle question";
    frames(program, 30);
    ASSERT_NO_FATAL_FAILURE(checkDialog(program, "hero-recycle"));
    auto cost = std::make_shared<RewardUiData>();
    cost->type = 200;
    cost->designAmount = 100;
    ConfirmModule::instance()->showConsumeConfirm(StringTableManager::instance().getValue("STORE_CONSUME_NO_ENOUGH"), nullptr, {cost});
    frames(program, 30);
    ASSERT_NO_FATAL_FAILURE(checkDialog(program, "purchase"));
    ASSERT_NO_FATAL_FAILURE(backHome(program));
    ConfirmModule::instance()->showPanel(LoginModule::kickText(SZoneKickResponse::CODE_LOGIN_REPEAT, ""));
    ASSERT_TRUE(until(program, [] { return confirmShown() && !loadingShown(); })) << "no kick notice";
    frames(program, 30);
    ASSERT_NO_FATAL_FAILURE(checkDialog(program, "kick"));
}

// The window `make run` opens, and the design's own shape.
INSTANTIATE_TEST_SUITE_P(WindowSizes, InnerLayoutRoadTest, ::testing::Values(std::pair{960, 640}, std::pair{1280, 720}),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

}  // namespace
}  // namespace vt
