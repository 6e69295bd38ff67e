// The drawn resource-war screen, headless: the own point's buttons, badge, band, timers and upgrade tip, the
// enemy point's team rows, costs and counters, the screen's places and back button, the report rows and the
// rob result card, and the pixels of a drawn band emblem.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/base/Constant.h"
#include "core/base/Utility.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/text/UITextField.h"
#include "features/arena/ui/PanelResRob.h"
#include "features/arena/ui/ResRobPoints.h"
#include "features/arena/ui/ResRobReports.h"
#include "features/arena/ui/ResRobResult.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchProcessor.h"
#include "support/DrawnPictures.h"
#include "support/HeadlessGl.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "support/ShortMotions.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UITabButton.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/scroll/ListPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

// A null field and a field without text both read as an empty string, so a missing text shows up
// as a failed comparison instead of a crash.
std::string textOf(const std::shared_ptr<UITextField>& t) { return t ? t->text().value_or("") : ""; }

// pct is the share of hit points a defender carries into the fight. The row test below takes 0 as
// fallen, 0.5 as half a bar and 1 as a full one; an empty slot is a nullptr in the team, not a
// defender at 0.
EnmeyHeroUiDataPtr defender(double pct) {
    auto d = std::make_shared<EnmeyHeroUiData>();
    d->hero = std::make_shared<HeroUiData>();
    d->hero->quality = 2;
    d->hero->fighting = 100;
    d->lastPct = pct;
    return d;
}

// Equal amounts sit on the edge of being enough: the upgrade and attack buttons are expected to
// stay enabled at 500 of 500 and 1 of 1. Type 100 is the one drawn with the money icon; the bread
// test overwrites it.
RewardUiDataPtr reward(double design, double owned) {
    auto r = std::make_shared<RewardUiData>();
    r->type = 100;
    r->designAmount = design;
    r->curAmount = owned;
    return r;
}

// The fixed type 2 and level 3 decide the band the report test expects: emblem res_rank_02, three
// stars of type 2 and two shadows. Without a guild name the row is expected to have no guild field
// at all.
ResRobReportsUiDataPtr row(int32_t score, double pct, const std::string& guild = "") {
    auto r = std::make_shared<ResRobReportsUiData>();
    r->userInfo = std::make_shared<UserInfoUiData>();
    r->userInfo->nickName = "对手";
    r->userInfo->userId = "u1";
    r->userInfo->societyName = guild;
    r->score = score;
    r->pct = pct;
    r->pointType = 2;
    r->pointTypeLevel = 3;
    return r;
}

// Opens the screen with its resource folder registered but not yet loaded. Tests that need the
// pictures call load() themselves, which leaves the state before the atlas open to checks as well.
class PanelResRobTest : public ScreenFixture<PanelResRob> {
protected:
    // The pictures are registered before the panel opens, because opening hands over the common
    // regions and the later folder request is answered from what was put here.
    void SetUp() override {
        ScreenFixture::SetUp();
        installResRobScreen();
        installShortMotions();
        // The emblem of type 1 is the one region here with a size of 40 and a green fill, so the
        // emblem test can recognise it by a single pixel.
        std::vector<Region> res = {{"res_rank_01", 40, 40, 0x00FF00FF}, {"res_rank_star_shadow", 8, 8},
                                   {"res_rank_star_07", 8, 8}, {"res_rank_09", 8, 8}, {"res_rank_02", 8, 8},
                                   {"res_rank_star_02", 8, 8}, {"res_rank_star_01", 8, 8},
                                   {"res_rob_result_txt_" + Constant::CLIENT_CURRENT_LANGUAGE, 8, 8}};
        // The team labels carry the client language in their names, so the regions are built from
        // the same constant and hold for whichever language is set.
        for (int t = 1; t <= 3; ++t) res.push_back({"res_team_0" + std::to_string(t) + "_" + Constant::CLIENT_CURRENT_LANGUAGE, 56, 56});
        putAtlas(ResRobContent::FOLDER, "resrob.png", res);
        // The money icon of the upgrade and change costs, 30 square and gold.
        std::vector<Region> common = {{"Dummy", 4, 4}, {"white_grid9_0", 4, 4}, {"black_grid9", 4, 4}, {"money_icon", 30, 30, 0xE0C020FF}};
        // A nine-part background is looked up by its prefix and a digit, so tab_bg_grid9_0 gives
        // tab_bg_grid9_01 to tab_bg_grid9_09.
        for (const char* g : {"tab_bg_grid9_0", "tab_select_bg_grid9_0"})
            for (int i = 1; i <= 9; ++i) common.push_back({g + std::to_string(i), 4, 4});
        for (const char* g : {"button_disabled_grid9_0", "white_grid9_0"})
            for (int i = 1; i <= 9; ++i) common.push_back({g + std::to_string(i), 4, 4});
        // The standard buttons as tall as the real art's.
        for (const char* g : {"button_common_grid9_0", "button_highlight_grid9_0"})
            for (int i = 1; i <= 9; ++i) common.push_back({g + std::to_string(i), 4, 84});
        // The red buttons (search, attack) as tall as the real art's and red.
        for (const char* g : {"button_common_red_grid9_0", "button_highlight_red_grid9_0"})
            for (int i = 1; i <= 9; ++i) common.push_back({g + std::to_string(i), 4, 84, 0xE02020FF});
        // The bread's mini icon, drawn from the item folder.
        putAtlas("art_assets/item", "item.png", {{"mini_item_resrob01", 30, 30, 0x20E0E0FF}});
        // A fatal assertion inside a helper leaves only that helper; the wrapper makes SetUp stop
        // there too.
        ASSERT_NO_FATAL_FAILURE(openPanel(IPanelResRob::ID, common));
    }
    // The map sits in a shared instance that outlives the fixture, so it is emptied here lest one
    // test's layout entries reach the next.
    void TearDown() override {
        UIXmlInfoManager::instance().mapCommonInfo.clear();
        ScreenFixture::TearDown();
    }
    // Asks for the folder and steps frames until the atlas is there. The limit of 20 frames turns
    // a missing answer into a failure instead of an endless loop.
    void load() {
        content().loadTextuer();
        // The folder's answer comes a frame later; the content marks the load as started at once.
        for (int i = 0; i < 20 && !content().panelResAtlas(); ++i) step();
        ASSERT_TRUE(content().panelResAtlas()) << "the resource-war folder never arrived";
    }
    ResRobContent& content() { return *panel->resRobContent(); }
    // Steps until the sub-view's fade has landed (the panel fade-in lasts six frames).
    void land() {
        // Twelve steps are twice the fade's six frames. Both flags are watched because a sub-view
        // and the result card fade independently and may overlap, as after a raid.
        for (int i = 0; i < 12 && (content().viewFading() || content().resultFading()); ++i) step();
        ASSERT_FALSE(content().viewFading() || content().resultFading());
    }
    // Gives the shared handle of a view's layers, which the fade tests keep across switches to ask
    // where the view hangs at that moment.
    static std::shared_ptr<GpuLayerDisplayBase> layered(GpuLayerDisplayBase& v) { return GpuLayerDisplayBase::asLayered(v.shared()); }
    // A merged view hangs by its layers: on the screen where its bottom layer hangs under the content's.
    bool onContent(const std::shared_ptr<GpuLayerDisplayBase>& v) {
        // False for a null view, for one that hangs nowhere, and for one still held by a fade's
        // temporary panel. That last case is what separates a fading view from a landed one.
        return v && v->panelBottomLayer()->parent() == content().panelBottomLayer().get();
    }
    // The temporary panel a fade lays over the screen: the last child of the panel, beside the content.
    gpu::DisplayObjectPtr fadePanel() {
        // Returns null when the last child is the content itself, so the same call proves both
        // that a fade is under way and that its panel was removed afterwards.
        const int n = panel->numChildren();
        auto last = n > 0 ? panel->getChildAt(n - 1) : nullptr;
        return last && last != panel->resRobContent() && std::dynamic_pointer_cast<GpuDisplayBase>(last) ? last : nullptr;
    }
};

}  // namespace

TEST_F(PanelResRobTest, TheOwnPointsBadgeSearchLabelAndCountdownFollowTheModule) {
    auto& my = content().mySelfPoint();
    // With no reports the button is off and the badge is red but still shows its 0; with three the
    // button is on and the badge loses the red.
    my.fightInfoNum(0);
    EXPECT_FALSE(my.fightInfoButton()->enabled());
    EXPECT_TRUE(my.fightInfoBadgeRed());
    EXPECT_EQ(textOf(my.fightInfoBadge()), "0");
    my.fightInfoNum(3);
    EXPECT_TRUE(my.fightInfoButton()->enabled());
    EXPECT_FALSE(my.fightInfoBadgeRed());
    // The end lies a minute ahead of the server's time, so the countdown cannot run out while the
    // checks are made.
    my.setHaveEnmey(true, Utility::getServerTime() + 60'000);
    EXPECT_EQ(my.searchButton()->caption()->text().value_or(""), "进攻");
    EXPECT_TRUE(my.countdownText()->visible());
    EXPECT_TRUE(my.attackCountdownRunning());
    // Starting the enemy point's countdown has to stop the own point's, though they belong to
    // different views.
    content().enemyPoint().attackLastTime(Utility::getServerTime() + 60'000);
    EXPECT_FALSE(my.attackCountdownRunning()) << "one attack countdown on the screen";
    // Losing the enemy works across the views as well: this call on the own point must also stop
    // the countdown that was just started on the enemy point.
    my.setHaveEnmey(false);
    EXPECT_FALSE(content().enemyPoint().countdownRunning());
    EXPECT_EQ(my.searchButton()->caption()->text().value_or(""), "搜索资源点");
    EXPECT_FALSE(my.countdownText()->visible());
}

TEST_F(PanelResRobTest, TheBandIsDrawnOnceTheAtlasIsKnownWithStarsOfTypeSevenAtMost) {
    auto& my = content().mySelfPoint();
    // The band is set before the folder is loaded, so the view has to remember type and level and
    // draw them once the atlas arrives.
    my.setPointType(9, 5);
    EXPECT_TRUE(my.bandImages().empty()) << "no atlas yet";
    load();
    // The emblem follows the real type 9, while the star picture stops at type 7. The list holds
    // the emblem first and then five star places, six names in all.
    const std::vector<std::string> five(5, "res_rank_star_07");
    auto images = my.bandImages();
    ASSERT_EQ(images.size(), 6u);
    EXPECT_EQ(images[0], "res_rank_09");
    EXPECT_EQ(std::vector<std::string>(images.begin() + 1, images.end()), five);
    // Level 0 lights no star, so the five places are filled with the shadow picture instead of
    // being left out.
    my.setPointType(1, 0);
    images = my.bandImages();
    EXPECT_EQ(std::vector<std::string>(images.begin() + 1, images.end()), std::vector<std::string>(5, "res_rank_star_shadow"));
}

TEST_F(PanelResRobTest, TheGatheringClockRefreshesEveryTenMinutesAndStopsFull) {
    auto& my = content().mySelfPoint();
    const double now = Utility::getServerTime();
    // The elapsed time starts at 0, which counts as a ten-minute mark and asks for a refresh at
    // once. Comparing the whole event list also shows that the 40 steps raise the request once and
    // not on every frame.
    my.setAccumulateTime(now, now + 8 * 3'600'000.0);
    step(40);
    EXPECT_EQ(eventIds(), std::vector<std::string>{IPanelResRob::EVENT_PANEL_RES_ROB_TIME_REFRESH_CLICK})
        << "a start right at the point's start refreshes at once";
    // The start lies nine hours back and the end one hour back, so the eight-hour span is over and
    // the clock gives way to the text for a full store.
    my.setAccumulateTime(now - 9 * 3'600'000.0, now - 3'600'000.0);
    step(40);
    EXPECT_EQ(textOf(my.accumulateText()), "已达上限");
    // The clock stands above the collect button, where the button does not cover it.
    const auto clock = my.accumulateText()->getBounds(nullptr);
    const auto collect = my.collectButton()->skinLayer()->getBounds(nullptr);
    // The text counts as at least 24 high, so a small measured height cannot hide an overlap with
    // the button.
    EXPECT_LE(clock.y + std::max(clock.height, 24.0), collect.y) << "the collect button covers the gathering clock";
    my.hide();
}

TEST_F(PanelResRobTest, BelowTheLevelsPlayerLevelTheUpgradeAndItsCostGiveWayToTheTip) {
    auto& my = content().mySelfPoint();
    // The cost comes before the permission here, and after it in the drawn upgrade test. Both
    // orders have to end with the cost shown.
    my.pointLvupData(reward(500, 500));
    my.setIsCanLvup(true);
    EXPECT_TRUE(my.upgradeButton()->visible());
    EXPECT_TRUE(my.upgradeCostShown());
    EXPECT_TRUE(my.upgradeButton()->enabled());
    // The second argument is the level named in the tip. Button and cost must go together, or the
    // price would stand beside the tip without its button.
    my.setIsCanLvup(false, 40);
    EXPECT_FALSE(my.upgradeButton()->visible());
    EXPECT_FALSE(my.upgradeCostShown());
    EXPECT_TRUE(my.lvupTipShown());
    EXPECT_EQ(textOf(my.lvupTipText()), "队伍等级达到40级才能升级");
}

TEST_F(PanelResRobTest, EnemyRowsShowCarriedHitPointsAndBrokenTeamsTakeNoCost) {
    auto& e = content().enemyPoint();
    // Two defenders at 0 and an empty slot make a broken team with two fallen marks: the empty
    // slot gets no mark and does not keep the team standing.
    e.setTeamAry(0, {defender(0), defender(0), nullptr});
    e.setTeamAry(1, {defender(0.5), nullptr, defender(1)});
    e.setTeamAry(2, {});
    EXPECT_TRUE(e.rowBroken(0));
    EXPECT_FALSE(e.attackButton(0)->visible());
    EXPECT_EQ(e.fallenMarks(0), 2u);
    EXPECT_TRUE(e.rowBroken(2)) << "a row without defenders counts as broken";
    EXPECT_FALSE(e.rowBroken(1));
    ASSERT_EQ(e.fills(1).size(), 3u);
    // The bars are compared with each other, not with a fixed width, so the check survives a
    // change of the bar's size. The empty slot between them reports -1, which sets it apart from a
    // defender whose bar is empty.
    EXPECT_DOUBLE_EQ(e.fills(1)[0] * 2, e.fills(1)[2]) << "half a bar";
    EXPECT_EQ(e.fills(1)[1], -1);
    // Rows 0 and 2 are broken by now, so a single cost is expected, the one for row 1.
    e.attackNeedProp(reward(1, 1));
    EXPECT_EQ(e.attackCosts(), 1u) << "beside the standing team only";
    EXPECT_TRUE(e.attackButton(1)->enabled());
    // The share is cut down, not rounded: 0.256 shows as 25%, where rounding would give 26%.
    e.getPct(0.256);
    EXPECT_EQ(textOf(e.pctText()), "25%");
    // The first number is what is left of the second: 0 of 3 turns red, 2 of 3 does not.
    e.setAttackTime(0, 3);
    EXPECT_EQ(textOf(e.attackTimeText()), "0/3");
    EXPECT_TRUE(e.attackTimeRed());
    e.setAttackTime(2, 3);
    EXPECT_FALSE(e.attackTimeRed());
    // A change cost is set first on purpose, so that the end button has to replace a change button
    // that would otherwise be ready for use.
    e.changePointData(reward(1000, 1000));
    e.isShowEnd(true);
    EXPECT_TRUE(e.endButton()->visible());
    EXPECT_FALSE(e.changeButton()->visible());
}

// The bread cost of a standing team shows whole on its attack button's upper left, and the button still takes
// the tap there.
TEST_F(PanelResRobTest, TheBreadCostStandsOnTheAttackButtonInFrontOfIt) {
    // The stage is black, so a pixel in the icon's colour can only come from something that was
    // drawn.
    auto engine = headlessEngine(1280, 720);
    engine->stage().setColor(0x000000);
    engine->stage().addChild(panel);
    gpu::TouchProcessor touches(engine->stage());
    load();
    panel->showEnemyResPoint();
    land();
    auto& e = content().enemyPoint();
    // One defender with full hit points is enough to keep a team standing, so all three rows show
    // their attack button and its cost.
    for (int32_t r = 0; r < 3; ++r) e.setTeamAry(r, {defender(1), nullptr, nullptr});
    auto bread = reward(1, 5);
    // This type takes its icon from the item folder instead of the common atlas, which is why a
    // few frames have to pass before the picture is taken.
    bread->type = 1000;
    e.attackNeedProp(bread);
    step(3);  // the item folder's answer
    engine->renderer().renderStage(engine->stage());
    const auto bmp = engine->renderer().readBackBuffer();
    for (int32_t r = 0; r < 3; ++r) {
        const auto button = e.attackButton(r)->commonSkin()->getBounds(&engine->stage());
        // The icon stands 5 left of and 3 below the cost's place, 30 square.
        const double x = e.x() + EnemyResPoint::COST_X - 5 + 15, y = e.y() + EnemyResPoint::COST_Y + EnemyResPoint::ROW_GAP * r + 3 + 15;
        // The sample point must lie on the button, otherwise neither the pixel nor the tap below
        // would say anything about the icon standing in front of it.
        ASSERT_TRUE(button.contains(x, y)) << "row " << r << ": the cost is not on its button";
        // The mini icon was registered as 0x20E0E0, which is 32, 224, 224; the tolerance of 8
        // leaves room for small drawing differences.
        EXPECT_TRUE(near(at(bmp, int(x), int(y)), {32, 224, 224}, 8)) << "row " << r << ": the bread icon is hidden";
        // The list is emptied for each row, since the check after the tap compares all events and
        // would otherwise still see the previous row's.
        events.got.clear();
        touches.touch(0, gpu::TouchPhase::BEGAN, x, y);
        touches.touch(0, gpu::TouchPhase::ENDED, x, y);
        clock->advance(600);  // past a button's rest after a tap
        ASSERT_EQ(eventIds(), std::vector<std::string>{IPanelResRob::EVENT_PANEL_RES_ROB_FIGHT_CLICK}) << "row " << r;
        // The three buttons raise the same event id, so the index in the event is what tells the
        // module which team is attacked.
        EXPECT_EQ(std::dynamic_pointer_cast<ResRobTeamEvent>(events.got[0])->index, r);
    }
    panel->removeFromParent();
}

// The upgrade's money cost stands whole on the upgrade button's upper left, as the change cost does on its
// button, and the button still takes the tap there.
TEST_F(PanelResRobTest, TheUpgradeCostStandsOnTheUpgradeButtonInFrontOfIt) {
    auto engine = headlessEngine(1280, 720);
    engine->stage().setColor(0x000000);
    engine->stage().addChild(panel);
    gpu::TouchProcessor touches(engine->stage());
    load();
    panel->showMySelfResPoint();
    land();
    auto& my = content().mySelfPoint();
    // The permission is given before the cost, the other way round than in the tip test above.
    my.setIsCanLvup(true);
    my.pointLvupData(reward(500, 500));
    engine->renderer().renderStage(engine->stage());
    const auto bmp = engine->renderer().readBackBuffer();
    // With the own point at (90, 135), the sample below falls on (365, 622), the middle of the 30
    // square icon.
    const auto button = my.upgradeButton()->commonSkin()->getBounds(&engine->stage());
    // The icon stands 5 left of and 3 below the cost's place (265, 469), 30 square.
    const double x = my.x() + 265 - 5 + 15, y = my.y() + 469 + 3 + 15;
    ASSERT_TRUE(button.contains(x, y)) << "the cost is not on its button";
    EXPECT_TRUE(near(at(bmp, int(x), int(y)), {224, 192, 32}, 8)) << "the money icon is hidden or elsewhere";
    events.got.clear();
    touches.touch(0, gpu::TouchPhase::BEGAN, x, y);
    touches.touch(0, gpu::TouchPhase::ENDED, x, y);
    clock->advance(600);
    EXPECT_EQ(eventIds(), std::vector<std::string>{IPanelResRob::EVENT_PANEL_RES_ROB_POINT_LVUP_CLICK});
    // The change cost likewise on the change-rival button, at (865, 469).
    panel->showEnemyResPoint();
    land();
    auto& e = content().enemyPoint();
    e.changePointData(reward(1000, 1000));
    // The first picture was read before the switch to the enemy point, so the stage is drawn and
    // read once more.
    engine->renderer().renderStage(engine->stage());
    const auto bmp2 = engine->renderer().readBackBuffer();
    const auto change = e.changeButton()->commonSkin()->getBounds(&engine->stage());
    const double cx = e.x() + 865 - 5 + 15, cy = e.y() + 469 + 3 + 15;
    ASSERT_TRUE(change.contains(cx, cy)) << "the change cost is not on its button";
    EXPECT_TRUE(near(at(bmp2, int(cx), int(cy)), {224, 192, 32}, 8)) << "the change cost's money icon is hidden";
    panel->removeFromParent();
}

TEST_F(PanelResRobTest, ThePointsStandAtTheirPlaceAndBackReturnsTowardsHome) {
    load();
    auto& my = content().mySelfPoint();
    EXPECT_DOUBLE_EQ(my.x(), 90);
    EXPECT_DOUBLE_EQ(my.y(), 135);
    panel->showResRobReports();
    land();
    // The way back depends on where it starts: from the reports it leads to the own point in
    // silence, from the enemy point it also raises an event for the module.
    EXPECT_EQ(content().currentType(), ResRobContent::PANEL_TYPE_REPORTS);
    content().onBack();
    land();
    EXPECT_EQ(content().currentType(), ResRobContent::PANEL_TYPE_MYSELF_POINT);
    EXPECT_TRUE(events.got.empty()) << "no event from the reports";
    panel->showEnemyResPoint();
    // Back acts on the type that has landed, so the enemy point must have finished its fade before
    // the press.
    land();
    content().onBack();
    // The event is raised at the press itself, before the own point has faded in.
    EXPECT_EQ(eventIds(), std::vector<std::string>{IPanelResRob::EVENT_PANEL_RES_ROB_ENEMY_BACK_CLICK});
    land();
    EXPECT_EQ(content().currentType(), ResRobContent::PANEL_TYPE_MYSELF_POINT);
}

TEST_F(PanelResRobTest, ReportRowsTellTheScoreAndShareAndDefenceRowsOfferTheCounterRaid) {
    load();
    auto& reports = content().robReports();
    panel->showResRobReports();
    // An empty list is an answer too and shows the note that there are no reports; the next call
    // with rows has to take the note away again.
    reports.showAttackList({});
    EXPECT_TRUE(reports.noReportShown());
    // A score of 0 still counts as lost on the attack side, and -15 is shown as 15 because the
    // caption already says that it is a loss. The share is cut down, so 0.156 gives 15%.
    reports.showAttackList({row(0, 0.156), row(-15, 1, "星辰")});
    step(4);  // the list makes one row a frame
    EXPECT_FALSE(reports.noReportShown());
    ASSERT_TRUE(reports.list());
    ASSERT_GE(reports.list()->itemList().size(), 2u);
    // These are plain pointers to rows the list holds, so they are read only before the defence
    // list takes over.
    auto* first = dynamic_cast<ResRobAttackReportsItem*>(reports.list()->itemList()[0].get());
    auto* second = dynamic_cast<ResRobAttackReportsItem*>(reports.list()->itemList()[1].get());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(textOf(first->scoreCaption()), "失去积分");
    EXPECT_EQ(textOf(first->scoreText()), "0");
    EXPECT_EQ(textOf(second->scoreText()), "15");
    EXPECT_EQ(textOf(first->pctText()), "15%");
    EXPECT_EQ(textOf(second->pctText()), "100%");
    EXPECT_FALSE(first->guildText());
    EXPECT_EQ(textOf(second->guildText()), "星辰");
    const std::vector<std::string> band = {"res_rank_02", "res_rank_star_02", "res_rank_star_02", "res_rank_star_02",
                                           "res_rank_star_shadow", "res_rank_star_shadow"};
    EXPECT_EQ(first->bandImages(), band);

    // Showing the defence list also moves the tab to 1, without a tap.
    reports.showDefenseList({row(20, 0.3)});
    step(3);
    EXPECT_EQ(reports.currentTab(), 1);
    auto* defence = dynamic_cast<ResRobDefenseReportsItem*>(reports.list()->itemList()[0].get());
    ASSERT_TRUE(defence && defence->backButton());
    EXPECT_EQ(textOf(defence->scoreCaption()), "获得积分");
    // The counter raid's event must carry the row's own data, because the user id in it names the
    // player to strike back at.
    defence->onBack();
    ASSERT_EQ(events.got.size(), 1u);
    auto e = std::dynamic_pointer_cast<ResRobReportsEvent>(events.got[0]);
    ASSERT_TRUE(e && e->reportsData);
    EXPECT_EQ(e->reportsData->userInfo->userId, "u1");
    // The tap adds its request to the list, which still holds the counter raid's event, so the
    // newest entry is the one checked.
    reports.tapTab(0);
    EXPECT_EQ(events.got.back()->getId(), IPanelResRob::EVENT_PANEL_RES_ROB_REPORTS_ATTACK_TAB_CLICK);
}

TEST_F(PanelResRobTest, TheResultCardShowsTheChangeOnItsStripAndIsReplacedWhenShownAgain) {
    load();
    // The card is shown before it has any values; the setters below fill it while it stands.
    panel->showResRobResult();
    auto& r = content().resRobResult();
    land();
    EXPECT_TRUE(content().resultShown());
    // The card's pieces hang under the content itself, so they are drawn and its button takes taps.
    ASSERT_TRUE(r.confirmButton());
    EXPECT_EQ(r.confirmButton()->skinLayer()->root(), content().root()) << "the card is not in the content's tree";
    EXPECT_DOUBLE_EQ(r.cardX(), 295);
    EXPECT_DOUBLE_EQ(r.cardY(), 100);
    EXPECT_EQ(r.titleImage(), "res_rob_result_txt_" + Constant::CLIENT_CURRENT_LANGUAGE);
    struct Case {
        int32_t change;
        const char* shown;
        const char* strip;
    };
    // A gain gets a plus sign and the green strip. Zero has no sign and shares the red strip with
    // the losses, so the line runs between 0 and 1.
    for (auto c : {Case{25, "+25", "green_bevel_grid9_0"}, Case{0, "0", "red_bevel_grid9_0"}, Case{-40, "-40", "red_bevel_grid9_0"}}) {
        r.setScore(300, c.change);
        EXPECT_EQ(textOf(r.changeText()), c.shown);
        EXPECT_EQ(r.stripImage(), c.strip);
        EXPECT_EQ(textOf(r.scoreText()), "300");
    }
    r.getResPct(0.299);
    EXPECT_EQ(textOf(r.pctText()), "29%");
    // The null entry is skipped, so three entries give two resources. The empty list after it must
    // clear those two instead of leaving them on the card.
    r.getResAry({reward(5, 5), nullptr, reward(7, 7)});
    EXPECT_EQ(r.resources(), 2u);
    r.getResAry({});
    EXPECT_EQ(r.resources(), 0u);
    panel->hideResult();
    EXPECT_FALSE(content().resultShown());
}

TEST_F(PanelResRobTest, BothPointsLabelTheirTeamRowsLeftOfTheCards) {
    load();
    // The casts give the two views a common base type, which the braced list needs.
    for (ResPointView* v : {static_cast<ResPointView*>(&content().mySelfPoint()), static_cast<ResPointView*>(&content().enemyPoint())}) {
        // The enemy point has not been shown, so it is handed the atlas directly. The own point
        // may already have its pictures by now and must not end up with a second set of labels.
        v->resAtlas(content().panelResAtlas());
        // Read from its layers whether or not the view is the one shown now.
        std::vector<DrawnPicture> pictures;
        // Positions are taken relative to the view's own bottom layer, so they do not depend on
        // where the view hangs or on a running fade.
        for (int i = 0; i < GpuLayerDisplayBase::LayerCount; ++i)
            drawn::collect(*v->layer(static_cast<GpuLayerDisplayBase::Layer>(i)), v->panelBottomLayer().get(), 1, &pictures, nullptr);
        for (int r = 0; r < 3; ++r) {
            const auto label = named(pictures, "res_team_0" + std::to_string(r + 1) + "_" + Constant::CLIENT_CURRENT_LANGUAGE);
            ASSERT_EQ(label.size(), 1u) << "row " << r;
            EXPECT_DOUBLE_EQ(label[0].box.x, 295) << "row " << r;
            // The rows stand 115 apart, so the labels are expected at 135, 250 and 365.
            EXPECT_DOUBLE_EQ(label[0].box.y, 135 + 115.0 * r) << "row " << r;
        }
    }
}

TEST_F(PanelResRobTest, TheBandEmblemIsDrawnBesideTheHeader) {
    auto engine = headlessEngine(1280, 720);
    engine->stage().setColor(0x000000);
    engine->stage().addChild(panel);
    load();
    panel->showMySelfResPoint();
    // Type 1 selects the green emblem of the test atlas; its stars are registered without that
    // colour.
    panel->mySelfPoint().setPointType(1, 2);
    land();
    step(3);
    engine->renderer().renderStage(engine->stage());
    auto bmp = engine->renderer().readBackBuffer();
    auto& my = content().mySelfPoint();
    // The emblem stands at (1010, 14) in the view and is 40 square, so 20 more each way gives its
    // middle. With the view at (90, 135) that is (1120, 169).
    const int x = int(my.x()) + 1010 + 20, y = int(my.y()) + 14 + 20;
    EXPECT_TRUE(near(at(bmp, x, y), {0, 255, 0}, 40)) << "the gold emblem";
    // The second sample at y 229 lies 40 below the emblem's lower edge at 189, so green there
    // would mean a stretched or repeated picture.
    EXPECT_FALSE(near(at(bmp, x, y + 60), {0, 255, 0}, 40)) << "nothing green below it";
}

TEST_F(PanelResRobTest, ASubViewFadesInOnATemporaryPanelAndBecomesCurrentWhenItLands) {
    load();
    // The handles are kept so that one view can be followed through its stations: on the content,
    // on the temporary panel, and on the content again.
    auto own = layered(content().mySelfPoint());
    EXPECT_TRUE(onContent(own)) << "the first own point comes with the folder, at once";
    panel->showResRobReports();
    auto reports = layered(content().robReports());
    EXPECT_TRUE(content().viewFading());
    EXPECT_FALSE(onContent(own)) << "the own point goes at once";
    EXPECT_FALSE(onContent(reports)) << "held by the fade meanwhile";
    EXPECT_EQ(content().currentType(), ResRobContent::PANEL_TYPE_MYSELF_POINT) << "the type changes at the fade's end";
    // Three of the fade's six frames leave the alpha strictly between 0 and 1, which a view that
    // jumped into place would fail.
    step(3);
    auto temp = fadePanel();
    ASSERT_TRUE(temp) << "no temporary panel half-way";
    EXPECT_GT(temp->alpha(), 0.0);
    EXPECT_LT(temp->alpha(), 1.0) << "half-way through the fade";
    EXPECT_TRUE(content().viewFading());
    land();
    EXPECT_EQ(content().currentType(), ResRobContent::PANEL_TYPE_REPORTS);
    EXPECT_TRUE(onContent(reports));
    EXPECT_FALSE(fadePanel()) << "the temporary panel stayed";
}

TEST_F(PanelResRobTest, ASecondSwitchDuringAFadeGivesTheFirstUpAndOnlyTheLastLands) {
    load();
    auto enemy = layered(content().enemyPoint());
    auto reports = layered(content().robReports());
    panel->showEnemyResPoint();
    // Two frames are too few for the first fade to land, so the next call has to interrupt it.
    step(2);
    panel->showResRobReports();
    // Checked before a further step: the second switch itself must let the first view go, not a
    // later frame.
    EXPECT_EQ(enemy->panelBottomLayer()->parent(), nullptr) << "the given-up view left the temporary panel";
    // Twenty frames are more than both fades need, so a first fade that was still alive would have
    // landed by now and shown itself.
    step(20);
    EXPECT_EQ(content().currentType(), ResRobContent::PANEL_TYPE_REPORTS);
    EXPECT_TRUE(onContent(reports));
    EXPECT_FALSE(onContent(enemy)) << "the first fade landed after all";
    // Back during a fade still reads the type shown: from the reports, towards the own point, raising nothing.
    content().onBack();
    content().onBack();
    step(20);
    EXPECT_TRUE(events.got.empty());
    EXPECT_EQ(content().currentType(), ResRobContent::PANEL_TYPE_MYSELF_POINT);
    EXPECT_FALSE(onContent(reports));
}

TEST_F(PanelResRobTest, TheOwnPointAndTheRobResultFadeInTogetherAndBothStand) {
    load();
    // A loaded screen already stands on the own point, so the test goes to the enemy point first
    // to make the return a real fade.
    panel->showEnemyResPoint();
    land();
    // A raid's end: the module puts the own point on beneath the card.
    panel->showMySelfResPoint();
    panel->showResRobResult();
    EXPECT_TRUE(content().viewFading()) << "the card's fade gave the own point's up";
    // Waits for both fades, after which neither may have displaced the other: the own point is
    // current and the card is up.
    land();
    EXPECT_EQ(content().currentType(), ResRobContent::PANEL_TYPE_MYSELF_POINT);
    EXPECT_TRUE(onContent(layered(content().mySelfPoint())));
    EXPECT_TRUE(content().resultShown());
}

TEST_F(PanelResRobTest, WhileTheResultFadesInTheScreenBeneathTakesNoTouch) {
    // A stage without a renderer is enough here, as touches are matched against the display tree
    // and its bounds.
    auto stage = gpu::Stage::create(1280, 720);
    gpu::TouchProcessor touches(*stage);
    stage->addChild(panel);
    load();
    land();
    // Taps the middle of an object in stage coordinates, so the touch goes through the same search
    // as a player's and lands on whatever is in front there.
    auto tap = [&](const gpu::DisplayObject& o) {
        const auto b = o.getBounds(stage.get());
        touches.touch(0, gpu::TouchPhase::BEGAN, b.x + b.width / 2, b.y + b.height / 2);
        touches.touch(0, gpu::TouchPhase::ENDED, b.x + b.width / 2, b.y + b.height / 2);
        clock->advance(600);  // past a button's rest after a tap
    };
    auto& my = content().mySelfPoint();
    // The button is disabled at a count of 0, so it needs some reports before its silence under
    // the card can mean anything.
    my.fightInfoNum(3);
    tap(*my.fightInfoButton()->skinLayer());
    ASSERT_EQ(eventIds(), std::vector<std::string>{IPanelResRob::EVENT_PANEL_RES_ROB_REPORTS_ATTACK_TAB_CLICK})
        << "the button takes taps before the card";
    events.got.clear();

    panel->showResRobResult();
    step(2);
    // The whole content refuses touches during the fade. After landing it must accept them again,
    // because the card hangs under it and its confirm button would be dead otherwise.
    EXPECT_FALSE(content().takesTouches());
    tap(*my.fightInfoButton()->skinLayer());
    EXPECT_TRUE(events.got.empty()) << "a tap through the fading card";
    land();
    EXPECT_TRUE(content().takesTouches());
    tap(*my.fightInfoButton()->skinLayer());
    EXPECT_TRUE(events.got.empty()) << "the standing card's backdrop takes every touch";
    tap(*content().resRobResult().confirmButton()->skinLayer());
    EXPECT_EQ(eventIds(), std::vector<std::string>{IPanelResRob::EVENT_PANEL_RES_ROB_RESULT_CONFIRM_CLICK});

    // Closed while it still fades in, the card never lands and the screen takes touches again.
    panel->hideResult();
    panel->showResRobResult();
    step(2);
    panel->hideResult();
    EXPECT_TRUE(content().takesTouches());
    // Long enough for the abandoned fade to have finished, so a card that still landed would be
    // seen here.
    step(20);
    EXPECT_FALSE(content().resultShown());
    panel->removeFromParent();
}

TEST_F(PanelResRobTest, TheReportTabsStandAboveTheListAndTheDefenceTabAsksForTheDefenceReports) {
    auto stage = gpu::Stage::create(1280, 720);
    gpu::TouchProcessor touches(*stage);
    stage->addChild(panel);
    load();
    auto& reports = content().robReports();
    panel->showResRobReports();
    // The empty answer leaves the tabs in place, so the switch to the defence reports stays
    // possible without any attack report.
    reports.showAttackList({});
    land();
    ASSERT_TRUE(reports.tabGroup());
    const auto& tabs = reports.tabGroup()->tabs();
    ASSERT_EQ(tabs.size(), 2u) << "the tab buttons were never made";
    const auto b = tabs[1]->getBounds(stage.get());
    // A real touch is used instead of tapTab, so the check also fails when something lies over the
    // tabs.
    touches.touch(0, gpu::TouchPhase::BEGAN, b.x + b.width / 2, b.y + b.height / 2);
    touches.touch(0, gpu::TouchPhase::ENDED, b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_EQ(eventIds(), std::vector<std::string>{IPanelResRob::EVENT_PANEL_RES_ROB_REPORTS_DEFENSE_TAB_CLICK});
    panel->removeFromParent();
}
