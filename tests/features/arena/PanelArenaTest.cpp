// The drawn arena screen, headless: the rival cards and their events, the refresh countdown, the daily reward
// lines, the red dots remembered before the views exist, the pages and the back button, the detail card, the
// report rows and the milestone cards, and the pixels of a drawn ladder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "display/texture/TextureManager.h"
#include "features/arena/ui/ArenaPages.h"
#include "features/arena/ui/ArenaUser.h"
#include "features/arena/ui/ArenaUserDetail.h"
#include "features/arena/ui/PanelArena.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchProcessor.h"
#include "support/BuiltTopBar.h"
#include "support/DrawnPictures.h"
#include "support/HeadlessGl.h"
#include "support/Pixels.h"
#include "support/RewardCards.h"
#include "support/ScreenFixture.h"
#include "support/ShortMotions.h"
#include "support/ShownTexts.h"
#include "support/TouchGestures.h"
#include "support/WidgetImages.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/counters/UIPropNum.h"
#include "widgets/scroll/ScrollPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

// Builds the arena screen without a window and checks it through its views, the events it raises
// and, in a few tests, the pixels drawn. Data goes in through the panel's calls and lands in the
// content's ladder, milestone or report view, where the tests read it back. Several views can be
// filled before the textures are there; tests that need the loaded screen call load() first.
// Loading, fades and scrolling advance only with step(), so a test must step before it reads their
// result. Taps and claims come out as events, which the fixture collects in order.
ArenaUserUiDataPtr rival(int32_t rank, bool enemy = false) {
    auto r = std::make_shared<ArenaUserUiData>();
    r->userName = "对手" + std::to_string(rank);
    r->rank = rank;
    r->fighting = 1000 + rank;
    r->isEnemy = enemy;
    return r;
}

// index is the place the milestone asks for and best the player's best place, and lower is better.
// So milestone(500, false, 800) is still locked, while milestone(500, false, 400) can be claimed.
ArenaBonusUiDataPtr milestone(int32_t index, bool received, int32_t best) {
    auto b = std::make_shared<ArenaBonusUiData>();
    b->id = std::to_string(index);
    b->ruleMaxAmount = index;
    b->ruleCurAmount = best;
    b->isReceive = received;
    return b;
}

std::vector<Region> arenaRegions() {
    // The card image alone gets a colour of its own, opaque green, which the pixel tests look for.
    std::vector<Region> r = {{"arena_panel_texture", 40, 40, 0x00FF00FF}, {"arena_my_rank", 8, 8},
                             {"arena_title_txt", 8, 8}, {"arena_report_gray", 8, 8}};
    // A nine-part frame needs all its pieces, numbered 01 to 09.
    for (int i = 1; i <= 9; ++i) r.push_back({"arena_report_arrow_grid9_0" + std::to_string(i), 4, 4});
    return r;
}

class PanelArenaTest : public ScreenFixture<PanelArena> {
protected:
    // The order matters: the screen is installed and the arena atlas stands in its folder before
    // the panel is opened with the common regions.
    void SetUp() override {
        ScreenFixture::SetUp();
        installArenaScreen();
        // The card image is pure green, so a drawn card shows where it stands.
        putAtlas(ArenaContent::FOLDER, "arena.png",
                 arenaRegions());
        std::vector<Region> common = {{"Dummy", 4, 4}, {"white_grid9_0", 4, 4}, {"line_grid9_x", 8, 4}, {"money_icon", 8, 8}};
        for (int i = 1; i <= 3; ++i) common.push_back({"line_grid9_x_0" + std::to_string(i), 4, 4});
        // Each name is a prefix that the loop below completes with 1 to 9, so one entry gives the
        // nine pieces of a frame.
        for (const char* g : {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0",
                              "button_common_red_grid9_0", "button_highlight_red_grid9_0", "white_grid9_0",
                              "black_white_border_grid9_0", "white_bevel_grid9_0", "top_black_bg_grid9_0"})
            for (int i = 1; i <= 9; ++i) common.push_back({g + std::to_string(i), 4, 4});
        for (int d = 0; d <= 9; ++d) common.push_back({"yellow_texture_" + std::to_string(d), 8, 8});
        // A failed ASSERT inside openPanel leaves only openPanel. The wrapper passes it on, so
        // setup stops here too.
        ASSERT_NO_FATAL_FAILURE(openPanel(IPanelArena::ID, common));
    }
    void load() {
        content().loadTextuer();
        // Building finishes some frames after the load is asked for. The limit of 20 steps turns a
        // folder that never loads into a failure instead of an endless loop.
        for (int i = 0; i < 20 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
    }
    ArenaContent& content() { return *panel->arenaContent(); }
};

}  // namespace

// The list is shown in the order given, without sorting by rank, and this works without load().
// The record stays attached to its card: the second card, an enemy, has the revenge caption but
// raises the ordinary challenge event with its own rank 7.
TEST_F(PanelArenaTest, CardsStack110ApartInTheGivenOrderAndRaiseTheChallengeWithTheirRecord) {
    panel->arenaUserList({rival(3), rival(7, true), rival(9), rival(12)});
    auto& view = content().userView();
    ASSERT_EQ(view.cards().size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(view.cards()[i]->y() - view.cards()[0]->y(), 110.0 * double(i));
    EXPECT_EQ(view.cards()[1]->data()->rank, 7);
    ASSERT_TRUE(view.cards()[1]->button());
    EXPECT_EQ(view.cards()[1]->button()->caption()->text().value_or(""), StringTableManager::instance().getValue("UI_ARENA_REVENGE_BTN"));
    EXPECT_EQ(view.cards()[0]->button()->caption()->text().value_or(""), StringTableManager::instance().getValue("UI_ARENA_CHALLENGE_BTN"));
    view.cards()[1]->onChallenge();
    ASSERT_EQ(events.got.size(), 1u);
    auto e = std::dynamic_pointer_cast<ArenaChallengeEvent>(events.got[0]);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getId(), IPanelArena::EVENT_CHALLENGE_CLICK);
    EXPECT_EQ(e->userData->rank, 7) << "the revenge raises the same event";
    // An empty list must take the old cards away, not leave them standing.
    panel->arenaUserList({});
    EXPECT_TRUE(view.cards().empty());
}

// The time passed in is the moment from which a refresh is allowed. One in the past enables the
// button at once; one in the future disables it and shows the seconds left, rounded up, so 30'200
// ms read as 31 and 3000 ms as 3.
TEST_F(PanelArenaTest, TheRefreshButtonWaitsForTheRefreshTimeOnTheServerClock) {
    auto& view = content().userView();
    panel->refreshTime(Utility::getServerTime() - 5000);
    EXPECT_TRUE(view.refreshButton()->enabled());
    EXPECT_FALSE(view.countdownText()->visible());
    panel->refreshTime(Utility::getServerTime() + 30'200);
    EXPECT_FALSE(view.refreshButton()->enabled());
    EXPECT_TRUE(view.countdownText()->visible());
    EXPECT_EQ(view.countdownText()->text().value_or(""), "31" + StringTableManager::instance().getValue("UI_TIME_SEC"));
    panel->refreshTime(Utility::getServerTime() + 3000);
    EXPECT_EQ(view.countdownText()->text().value_or(""), "3" + StringTableManager::instance().getValue("UI_TIME_SEC"))
        << "a second time restarts the count";
    // Runs until the count hides itself, with 4 * 31 = 124 steps as the limit, so a countdown that
    // never ends fails at the next line.
    for (int i = 0; i < 4 * 31 && view.countdownText()->visible(); ++i) step();
    EXPECT_FALSE(view.countdownText()->visible());
    EXPECT_TRUE(view.refreshButton()->enabled());
}

TEST_F(PanelArenaTest, DailyRewardLinesOrTheNoRewardTextAndTheCounter) {
    auto& view = content().userView();
    EXPECT_TRUE(view.noRewardText()->visible()) << "before the first call";
    auto r = std::make_shared<RewardUiData>();
    r->designAmount = 500;
    r->type = 100;
    // The same record twice still makes two lines; equal rewards are not merged.
    panel->dailyReward({r, r});
    EXPECT_EQ(view.rewardLines(), 2u);
    // Each line is the reward kind's own amount line without a plate: the design amount ends 130 along, the
    // lines stand 35 apart.
    const auto& lines = view.rewardLineViews();
    EXPECT_DOUBLE_EQ(lines[1]->y() - lines[0]->y(), 35.0);
    EXPECT_EQ(lines[0]->numTxt()->text().value_or(""), "500");
    EXPECT_TRUE(lines[0]->icon()) << "the money kind shows its own icon";
    // The figure is aligned by its right end: x plus width must meet the fixed end whatever the
    // number of digits.
    EXPECT_DOUBLE_EQ(lines[0]->numTxt()->x() + lines[0]->numTxt()->width(), double(ArenaUser::REWARD_AMOUNT_END));
    EXPECT_FALSE(view.noRewardText()->visible());
    panel->dailyReward({});
    EXPECT_TRUE(view.noRewardText()->visible());
    panel->setChallengeTimes(3, 5);
    EXPECT_EQ(view.counterText()->text().value_or(""), "3/5");
}

// Both calls come while the buttons do not exist yet, so the content has to remember the flags and
// apply them when it builds the views. After the load, the same call changes the dot directly.
TEST_F(PanelArenaTest, RedDotsSetBeforeTheFolderTakeEffectWhenItIsLoaded) {
    panel->arenaReportTipsIsVisible(true);
    panel->arenaBonusTipsVisible(true);
    EXPECT_TRUE(content().reportTips());
    load();
    ASSERT_TRUE(content().bonusButton());
    EXPECT_TRUE(content().bonusButton()->tipsHolder()->visible());
    EXPECT_TRUE(content().userView().reportButton()->tipsHolder()->visible());
    panel->arenaReportTipsIsVisible(false);
    EXPECT_FALSE(content().userView().reportButton()->tipsHolder()->visible());
}

TEST_F(PanelArenaTest, BackFromThePagesReturnsToTheLadderAndFromTheReportsAsksForFreshData) {
    load();
    panel->showBonus({milestone(500, false, 800)});
    EXPECT_EQ(content().currentView(), ArenaContent::ARENA_BONUS_CONTENT);
    // The address is kept to show that a second showBonus refills the same view instead of making
    // another.
    auto* bonusView = &content().bonusView();
    panel->showBonus({milestone(500, false, 800)});
    EXPECT_EQ(&content().bonusView(), bonusView) << "one view, refilled";
    content().onBack();
    EXPECT_EQ(content().currentView(), ArenaContent::ARENA_USER_CONTENT);
    EXPECT_TRUE(events.got.empty()) << "nothing is asked on the way back from the milestones";
    panel->showAreanReport({});
    EXPECT_EQ(content().currentView(), ArenaContent::ARENA_REPORT_CONTENT);
    content().onBack();
    // The whole event list is compared, so this also shows that the first way back, from the
    // milestones, raised nothing.
    EXPECT_EQ(eventIds(), std::vector<std::string>{IPanelArena::EVENT_REPORT_BACK_CLICK});
}

// On a screen wider and taller than the design the pages stand centred: the ladder page and the milestone grid
// (1280 wide) move by half of the extra size, and the report window (995 x 578) is centred on the screen.
TEST_F(PanelArenaTest, OnAWiderScreenThePagesStandCentred) {
    // Set before the load, so the pages are built for the larger screen.
    content().setSize(1480, 820);
    load();
    // Half of the extra size: (1480 - 1280) / 2 = 100 across and (820 - 720) / 2 = 50 down.
    EXPECT_EQ(content().userView().x(), 100);
    EXPECT_EQ(content().userView().y(), 50);
    panel->showBonus({milestone(500, false, 800)});
    EXPECT_EQ(content().bonusView().x(), 100);
    // The grid is centred by its height of 630 and then set 40 lower: 95 + 40 = 135.
    EXPECT_EQ(content().bonusView().y(), (820 - 630) / 2 + 40);
    panel->showAreanReport({});
    // This is whole-number division: 485 / 2 gives 242, so the window is expected on a full pixel
    // and not at 242.5.
    EXPECT_EQ(content().reportView().x(), (1480 - 995) / 2);
    EXPECT_EQ(content().reportView().y(), (820 - 578) / 2) << "the report window is centred";
}

TEST_F(PanelArenaTest, TheDetailShowsTheLineUpGridAndTheGuildAndCloses) {
    load();
    auto d = rival(4);
    auto hero = std::make_shared<HeroUiData>();
    hero->quality = 2;
    // Two of the six slots are empty. They keep their box in the grid but get no hero card, hence
    // 6 boxes and 4 cards.
    d->heroSlots = {hero, nullptr, hero, hero, nullptr, hero};
    content().showUserDetail(d);
    ASSERT_TRUE(content().detailShown());
    EXPECT_EQ(content().detail()->slotBoxes(), 6u);
    EXPECT_EQ(content().detail()->heroCards(), 4u);
    EXPECT_EQ(content().detail()->guildText()->text().value_or(""), StringTableManager::instance().getValue("UI_RANK_NOT_GUILD_TXT"));
    // The same record is changed and shown again, so the detail must read it anew each time and
    // not keep the first guild text.
    d->societyName = "星辰";
    content().showUserDetail(d);
    EXPECT_EQ(content().detail()->guildText()->text().value_or(""), "[星辰]");
    EXPECT_EQ(content().detail()->guildText()->root(), content().root()) << "the detail is not in the content's tree";
    content().detail()->setSize(1280, 720);
    EXPECT_EQ(content().detail()->touchAreas(), 1) << "a second size adds no second touch area";
    content().hideUserDetail();
    EXPECT_FALSE(content().detailShown());
}

// The age is cut down to full hours: 119 minutes give 1 and 1439 give 23, and from 1440 minutes on
// the day text takes over. Below an hour it reads as just now, and so does a report 30 minutes in
// the future, as a clock running ahead can give.
TEST_F(PanelArenaTest, ReportRowsTellTheAgeAndThePlaceChange) {
    const double now = 1'700'000'000'000;
    struct Case {
        double agoMin;
        std::string want;
    };
    auto& st = StringTableManager::instance();
    auto hours = [&](int h) { return StringTableManager::replaceString2(st.getValue("UI_ARENA_REPORT_FIGHT_HOUR_TIME_TXT"), "$time", h); };
    const Case cases[] = {{59, st.getValue("UI_ARENA_REPORT_FIGHT_JUST_TIME_TXT")},
                          {119, hours(1)},
                          {23 * 60 + 59, hours(23)},
                          {24 * 60, st.getValue("UI_ARENA_REPORT_FIGHT_DAY_TIME_TXT")},
                          {-30, st.getValue("UI_ARENA_REPORT_FIGHT_JUST_TIME_TXT")}};
    for (const auto& c : cases) EXPECT_EQ(ArenaReportItem::timeText(now - c.agoMin * 60'000, now), c.want) << c.agoMin;

    load();
    auto report = [](int32_t change) {
        auto r = std::make_shared<ArenaReportUiData>();
        r->userData = rival(20);
        r->rankChange = change;
        return r;
    };
    panel->showAreanReport({report(12), report(0), report(-3)});
    step(5);
    const auto& rows = content().reportView().rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0]->divider());
    EXPECT_TRUE(rows[1]->divider());
    EXPECT_EQ(rows[0]->changeText()->text().value_or(""), "12");
    // No change means no figure at all. A loss shows its amount without the minus sign, so -3
    // reads as 3.
    EXPECT_FALSE(rows[1]->changeText());
    EXPECT_EQ(rows[2]->changeText()->text().value_or(""), "3");
    rows[0]->onTap();
    EXPECT_TRUE(content().detailShown());
    // Empties the view that already holds three rows: the rows have to go and the no-report text
    // has to come.
    panel->showAreanReport({});
    EXPECT_TRUE(content().reportView().rows().empty());
    EXPECT_TRUE(content().reportView().noReportShown());
}

TEST_F(PanelArenaTest, EveryReportRowHasItsArrowStripAndNameDividerAndOnlyLaterRowsTheLineOnTop) {
    load();
    auto report = std::make_shared<ArenaReportUiData>();
    report->userData = rival(20);
    panel->showAreanReport({report, report, report});
    step(5);
    const auto& rows = content().reportView().rows();
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Counts the pictures of a row by name. A name that is not drawn counts as 0, which is how
        // the missing top line of the first row is checked.
        auto images = imagesIn(*rows[i]);
        EXPECT_EQ(images["arena_report_arrow_grid9_05"], 1) << "row " << i << ": the arrow strip";
        EXPECT_EQ(images["line_grid9_x_02"], 1) << "row " << i << ": the divider under the opponent's name";
        EXPECT_EQ(images["line_grid9_x"], i > 0 ? 1 : 0) << "row " << i << ": the line along the top";
        EXPECT_EQ(images["arena_report_gray"], 1) << "row " << i;
    }
}

// Nine milestones from 1000 down to 200, the first five received, make index 5 the first open one;
// with four to a page that is page 5 / 4 = 1. With everything received the list opens at page 0.
TEST_F(PanelArenaTest, MilestonesOpenAtThePageOfTheFirstUnclaimedAndOfferEveryReachedClaim) {
    std::vector<ArenaBonusUiDataPtr> nine;
    for (int i = 0; i < 9; ++i) nine.push_back(milestone(1000 - i * 100, i < 5, 1000));
    EXPECT_EQ(ArenaBonus::firstPage(nine), 1u);
    for (auto& m : nine) m->isReceive = true;
    EXPECT_EQ(ArenaBonus::firstPage(nine), 0u);
    // Reaching the exact place is enough: best 1000 claims 1000. Best 1000 against 500 stays
    // locked.
    EXPECT_EQ(ArenaBonusItem::stateOf(*milestone(1000, false, 1000)), ArenaBonusItem::State::Claimable);
    EXPECT_EQ(ArenaBonusItem::stateOf(*milestone(500, false, 1000)), ArenaBonusItem::State::Locked);
    load();
    // With best 400, both 1000 and 500 are reached and 100 is not. The second card must have its
    // button although the first is still unclaimed, so claims need not be made in order.
    panel->showBonus({milestone(1000, false, 400), milestone(500, false, 400), milestone(100, false, 400)});
    const auto& cards = content().bonusView().cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_TRUE(cards[0]->button());
    EXPECT_TRUE(cards[1]->button()) << "every reached milestone offers its claim";
    EXPECT_FALSE(cards[2]->button());
    EXPECT_NE(cards[2]->stateText()->text().value_or("").find("(400/100)"), std::string::npos);
    cards[1]->onClaim();
    // The list is checked first, because back() must not be called on an empty one.
    auto e = events.got.empty() ? nullptr : std::dynamic_pointer_cast<ArenaBonusEvent>(events.got.back());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->bonusData->id, "500");
}

// A milestone's prize is what it grants: money and cash on the amount strip, items on cards, never what the
// player owns of them.
TEST_F(PanelArenaTest, MilestonePrizesShowTheGrantedAmountsNotTheOwnedOnes) {
    load();
    auto m = milestone(500, false, 800);
    // The arguments are the kind, the amount granted and the amount owned. All the numbers differ,
    // so a text found on the card tells which of the two was shown.
    m->bonusAry = {grantedReward(200, 120, 3400), grantedReward(601, 3, 9), grantedReward(601, 5, 11)};
    panel->showBonus({m});
    const auto cards = content().bonusView().cards();
    ASSERT_EQ(cards.size(), 1u);
    // The two rewards of kind 601 have equal kinds but stay two cards; the 120 goes to the strip
    // and takes no card.
    EXPECT_EQ(cards[0]->rewardCards(), 2u);
    const auto texts = shownTexts(*cards[0]->textLayer());
    for (const char* granted : {"120", "3", "5"}) EXPECT_TRUE(std::count(texts.begin(), texts.end(), granted)) << granted;
    for (const char* owned : {"3400", "9", "11"}) EXPECT_FALSE(std::count(texts.begin(), texts.end(), owned)) << owned;
}

// Money and cash of one milestone stand apart on the strip, each figure readable: the figures are right-aligned,
// so their ends lie at least the five digits of the money apart.
TEST_F(PanelArenaTest, AMilestoneOfMoneyAndCashShowsBothFiguresApart) {
    load();
    auto m = milestone(400, false, 501);
    m->bonusAry = {grantedReward(200, 50, 0), grantedReward(100, 20000, 0)};
    panel->showBonus({m});
    const auto cards = content().bonusView().cards();
    ASSERT_EQ(cards.size(), 1u);
    std::map<std::string, const UITextField*> figures;
    // Finds the figures by what they show, as the card offers no direct access to them. Children
    // that are not text fields are passed over.
    for (int i = 0; i < cards[0]->textLayer()->numChildren(); ++i)
        if (auto* t = dynamic_cast<const UITextField*>(cards[0]->textLayer()->getChildAt(i).get()))
            figures[t->text().value_or("")] = t;
    // Asked with count() first, because operator[] would add a null pointer for a missing figure
    // and the lines below would follow it.
    ASSERT_TRUE(figures.count("50") && figures.count("20000"));
    const auto* money = figures["20000"];
    // Takes half the font size as the width of a digit: at size 20 the two ends must be at least 5
    // * 20 / 2 = 50 apart.
    EXPECT_GE(std::abs(figures["50"]->x() - money->x()), 5 * money->fontSize() / 2) << "the figures run together";
}

TEST_F(PanelArenaTest, TheLadderIsDrawnWithItsCards) {
    auto engine = headlessEngine(1280, 720);
    // A black stage, so green at a sampled point can come only from a card image.
    engine->stage().setColor(0x000000);
    engine->stage().addChild(panel);
    load();
    panel->arenaUserList({rival(1), rival(2)});
    step(3);
    engine->renderer().renderStage(engine->stage());
    auto bmp = engine->renderer().readBackBuffer();
    const auto& cards = content().userView().cards();
    ASSERT_EQ(cards.size(), 2u);
    // The sample point lies 30 to the right of a card's corner and 25 below it, inside the green
    // image and away from its edge.
    const int x = int(cards[0]->x()) + 10 + 20, y0 = int(cards[0]->y()) + 5 + 20, y1 = int(cards[1]->y()) + 5 + 20;
    EXPECT_TRUE(near(at(bmp, x, y0), {0, 255, 0}, 40)) << "the first card's image";
    EXPECT_TRUE(near(at(bmp, x, y1), {0, 255, 0}, 40)) << "the second card's image";
    // One card step of 110 further down is where a third card would stand. Two records must leave
    // that place empty.
    EXPECT_FALSE(near(at(bmp, x, y1 + 110), {0, 255, 0}, 40)) << "no third card";
}

// The home loads the arena folder and hands its map over before the state's reply fills the ladder, which
// comes before the content's own load: the first cards already carry their frame and rank caption.
TEST_F(PanelArenaTest, CardsFilledBeforeTheContentsLoadDrawFromTheMapTheOpenerHandedOver) {
    TextureMapPtr map;
    // Loads the folder the way the opener does, apart from the content's own load, and keeps the
    // map its callback delivers.
    TextureManager::instance().loadTextures(ArenaContent::FOLDER, TextureLoadedFn([&](const TextureMapPtr& m) { map = m; }), true);
    for (int i = 0; i < 20 && !map; ++i) step();
    ASSERT_TRUE(map);
    auto engine = headlessEngine(1280, 720);
    engine->stage().setColor(0x000000);
    // The map is handed over before the list is filled, so the cards made by the next call can
    // already take their pictures from it.
    panel->mapPanelToAtlas(map);
    engine->stage().addChild(panel);
    panel->arenaUserList({rival(1)});
    // Guards the point of the test: were the content built by now, the cards would prove nothing
    // about the map handed over.
    ASSERT_FALSE(content().built()) << "filled before the content's own load";
    for (int i = 0; i < 20 && !content().built(); ++i) step();
    step(3);
    engine->renderer().renderStage(engine->stage());
    auto bmp = engine->renderer().readBackBuffer();
    const auto& cards = content().userView().cards();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_TRUE(near(at(bmp, int(cards[0]->x()) + 30, int(cards[0]->y()) + 25), {0, 255, 0}, 40)) << "the card's image";
}

TEST_F(PanelArenaTest, MilestonePagesTurnBySwipeFromThePageOfTheFirstUnclaimedAndCardsShowTheirPictures) {
    putAtlas(ArenaBonusItem::PICTURE_FOLDER, "bonus.png", {{"bonus_001", 40, 40}});
    load();
    auto stage = gpu::Stage::create(1280, 720);
    gpu::TouchProcessor touches(*stage);
    stage->addChild(panel);
    std::vector<ArenaBonusUiDataPtr> nine;
    for (int i = 0; i < 9; ++i) {
        nine.push_back(milestone(1000 - i * 100, i < 5, 1000));
        // Only the fifth milestone names a picture that the folder holds. It is also the first
        // card of the page that opens, so a found and a missing picture stand side by side.
        nine.back()->resID = i == 4 ? "bonus_001" : "bonus_missing";
    }
    panel->showBonus(nine);
    step(20);
    auto& view = content().bonusView();
    EXPECT_EQ(view.page(), 1u) << "the sixth milestone is the first unclaimed";
    // A copy of the list, so the swipes below cannot change it while the test still uses it.
    auto cards = view.cards();
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[0]->record(), nine[4]) << "the fifth to the eighth";
    EXPECT_EQ(cards[3]->record(), nine[7]);
    EXPECT_TRUE(cards[0]->picture()) << "the milestone's picture, from its own folder";
    EXPECT_FALSE(cards[1]->picture()) << "a picture the folder lacks leaves the area empty";
    const auto swipe = [&](double dx) {
        // The qualified name is needed: inside its own initializer, plain swipe would mean the
        // lambda being declared.
        test::swipe(touches, *clock, 640, 300, dx);
        step(20);
    };
    // A swipe to the left leads to the next page. Nine milestones fill pages of 4, 4 and 1, so
    // page 2 is the last and a further swipe must stay there.
    swipe(-400);
    EXPECT_EQ(view.page(), 2u);
    ASSERT_EQ(view.cards().size(), 1u) << "the last page holds the ninth alone";
    EXPECT_EQ(view.cards()[0]->record(), nine[8]);
    swipe(-400);
    EXPECT_EQ(view.page(), 2u) << "no wrap past the last page";
    swipe(400);
    swipe(400);
    EXPECT_EQ(view.page(), 0u);
    // The fixture's panel outlives this local stage, so it is taken off before the stage goes.
    panel->removeFromParent();
}

TEST_F(PanelArenaTest, EveryReportGetsItsRowAndThoseBelowTheFifthScrollIntoTheWindow) {
    load();
    auto stage = gpu::Stage::create(1280, 720);
    gpu::TouchProcessor touches(*stage);
    stage->addChild(panel);
    std::vector<ArenaReportUiDataPtr> reports;
    for (int i = 0; i < 8; ++i) {
        auto r = std::make_shared<ArenaReportUiData>();
        r->userData = rival(10 + i);
        reports.push_back(r);
    }
    panel->showAreanReport(reports);
    step(20);
    auto& view = content().reportView();
    // Pooled rows: those in the window and one more are built; the rest come as the list scrolls.
    EXPECT_LT(view.rows().size(), 8u);
    // Compares the record itself, because with pooled rows a row's place in the list does not tell
    // which report it shows.
    const auto shows = [&](const ArenaReportUiDataPtr& r) {
        for (auto* row : view.rows())
            if (row->data() == r) return true;
        return false;
    };
    EXPECT_TRUE(shows(reports[0]));
    EXPECT_FALSE(shows(reports[7]));
    ASSERT_TRUE(view.scroll());
    // The window's top in stage coordinates, the system in which the touches below are given.
    const double top = view.scroll()->localToGlobal({0, 0}).y;
    const double before = view.rowY(7);
    // rowY answers for the eighth report even though no row is built for it yet: 7 row heights
    // below the top.
    EXPECT_DOUBLE_EQ(before - top, 7 * ArenaReportItem::HEIGHT) << "the eighth row waits below the window";
    touches.touch(0, gpu::TouchPhase::BEGAN, 500, top + 500);
    // Twenty moves of 20 each, 16 ms apart, pull the list up by 400. Small timed steps make it a
    // drag and not a jump.
    for (double y = top + 480; y >= top + 100; y -= 20) {
        clock->advance(16);
        touches.touch(0, gpu::TouchPhase::MOVED, 500, y);
    }
    touches.touch(0, gpu::TouchPhase::ENDED, 500, top + 100);
    // Lets the list come to rest before its position is read.
    step(60);
    const double after = view.rowY(7);
    EXPECT_LT(after, before) << "the list did not scroll";
    // The last row must end at the window's foot, with 1 of tolerance. A smaller value would mean
    // that the list had scrolled past its end.
    EXPECT_GE(after + ArenaReportItem::HEIGHT, top + AreanReport::LIST_H - 1) << "the last row stops at the window's foot";
    EXPECT_TRUE(shows(reports[7])) << "no report is left out";
    // The drag began and ended on rows as well, but it must not count as a tap on one of them.
    EXPECT_FALSE(content().detailShown());
    touches.touch(0, gpu::TouchPhase::BEGAN, 500, after + 50);
    touches.touch(0, gpu::TouchPhase::ENDED, 500, after + 50);
    EXPECT_TRUE(content().detailShown()) << "a tap on a row opens its opponent's card";
    panel->removeFromParent();
}

// While a page fades, its layer hangs under the fade and not under the content, so the parent
// tells which stage it is in. After 20 steps the fade has handed the layer back. On the way back
// the ladder goes through the same two stages, and the milestone page has left the content.
TEST_F(PanelArenaTest, APageFadesInAndJoinsTheContentAtTheFadesEndAndTheLadderComesBackTheSameWay) {
    load();
    panel->showBonus({milestone(500, false, 800)});
    auto& bonus = content().bonusView();
    EXPECT_NE(bonus.panelBottomLayer()->parent(), content().panelBottomLayer().get()) << "held by its fade";
    step(20);
    EXPECT_EQ(bonus.panelBottomLayer()->parent(), content().panelBottomLayer().get());
    content().onBack();
    auto& ladder = content().userView();
    EXPECT_NE(ladder.panelBottomLayer()->parent(), content().panelBottomLayer().get());
    step(20);
    EXPECT_EQ(ladder.panelBottomLayer()->parent(), content().panelBottomLayer().get());
    EXPECT_NE(bonus.panelBottomLayer()->parent(), content().panelBottomLayer().get()) << "the milestones left";
}

// A card lies on a translucent strip slanted the way the screen's buttons and figures lean (skewX 0.15), black
// for a rival and dark red on its four corners for an enemy.
TEST_F(PanelArenaTest, ACardsStripIsSlantedAndTintedByTheRival) {
    load();
    panel->arenaUserList({rival(3), rival(7, true)});
    const auto& cards = content().userView().cards();
    ASSERT_EQ(cards.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i ? "enemy" : "rival");
        const UIGrid9Manager* strip = nullptr;
        // The name finds every picture of that frame on the card; the cast keeps the one drawn as
        // a nine-part grid.
        for (const auto& p : named(widgetPictures(*cards[i]), "white_grid9_0"))
            if (auto* g = dynamic_cast<const UIGrid9Manager*>(p.object)) strip = g;
        ASSERT_TRUE(strip);
        EXPECT_DOUBLE_EQ(strip->skewX(), 0.15);
        EXPECT_DOUBLE_EQ(strip->alpha(), 0.6);
        const uint32_t tint = i ? 0x5B0000 : 0x000000;
        // The mask drops the alpha byte, so only the colour is compared. Each corner of each piece
        // is checked, as the tint is set per corner.
        for (const auto& piece : strip->images())
            for (int v = 0; v < 4; ++v) ASSERT_EQ(piece->getVertexColor(v) & 0xFFFFFF, tint) << "corner " << v;
    }
}

// A milestone card's frame: the slanted translucent box behind its button, the divider under the name, the
// amount strip, and the reward cards' dark strip and faint box, whose row of cards stands centred in the box.
TEST_F(PanelArenaTest, AMilestoneCardHasItsFrameAndItsRewardCardsCentredInTheirBox) {
    load();
    auto m = milestone(500, false, 800);
    m->bonusAry = {grantedReward(601, 3, 0)};
    panel->showBonus({m});
    const auto cards = content().bonusView().cards();
    ASSERT_EQ(cards.size(), 1u);
    const auto pictures = widgetPictures(*cards[0]);
    // Expected look of the parts that occur once on a card: opacity, and the slant, which only the
    // box behind the button has.
    struct Piece {
        const char* name;
        double alpha, skew;
    } pieces[] = {{"black_white_border_grid9_0", 0.45, 0.15}, {"line_grid9_x_0", 1, 0}, {"white_bevel_grid9_0", 1, 0},
                  {"top_black_bg_grid9_0", 0.45, 0}};
    for (const auto& p : pieces) {
        SCOPED_TRACE(p.name);
        const auto found = named(pictures, p.name);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_DOUBLE_EQ(found[0].object->alpha(), p.alpha);
        EXPECT_DOUBLE_EQ(found[0].object->skewX(), p.skew);
    }
    const auto boxCandidates = named(pictures, "white_grid9_0");  // kept: box points into it
    const DrawnPicture* box = nullptr;
    // Several pictures share this frame, so the box is told apart by its opacity. Comparing with
    // == works because 0.25 has an exact binary form.
    for (const auto& p : boxCandidates)
        if (p.object->alpha() == 0.25) box = &p;
    ASSERT_TRUE(box) << "the cards' faint box";
    EXPECT_DOUBLE_EQ(box->box.width, ArenaBonusItem::CARDS_W);
    ASSERT_EQ(cards[0]->rewardCards(), 1u);
    const auto& card = cards[0]->rewardCardViews()[0];
    // A card takes up one CARD_STEP, so half a step from its left edge is its middle.
    const double cardMid = card->x() + ArenaBonusItem::CARD_STEP / 2, boxMid = box->box.x + box->box.width / 2;
    EXPECT_NEAR(cardMid, boxMid, 1) << "one card stands in the middle of its box";
}

// The page fades are the common panel fade, here six frames from transparent to opaque. The milestone page fades
// in alone and brings its backdrop and title at the fade's end; back to the ladder, the backdrop, the ladder's
// title and the top bar (cash counter at x 150, the button row on it but hidden) come at once, and the row shows
// when the ladder has faded in.
TEST_F(PanelArenaTest, TheMilestonePageFadesInAloneAndTheLaddersTopBarComesAtItsStart) {
    auto regions = arenaRegions();
    for (const char* name : {"bonus_activity_txt_bg", "arena_bonuse_title"}) regions.push_back({name, 8, 8});
    // Replaces the atlas put in by the fixture. The two added pictures are the milestone page's
    // backdrop and title, which could not be found as drawn without a region.
    putAtlas(ArenaContent::FOLDER, "arena.png", regions);
    // Installed before the first fade starts, as the frame counts below rest on it.
    installShortMotions();
    std::shared_ptr<PanelTop> bar;
    auto* top = giveBuiltTopBar(*panel, bar);
    load();
    // Within the screen (the UI root above it has its own opacity).
    auto shownAlpha = [&](const gpu::DisplayObject* o) {
        double a = 1;
        for (; o && o != panel.get(); o = o->parent()) a *= o->alpha();
        return a;
    };
    auto drawn = [&](const char* name) { return !drawnPicturesNamed(*panel, name).empty(); };
    // True once the view's layer hangs in the content itself, which happens at the fade's end; the
    // two loops below use it to find that frame.
    auto inContent = [&](GpuLayerDisplayBase& v) { return v.panelBottomLayer()->parent() == content().panelBottomLayer().get(); };
    auto row = content().buttonRow();
    ASSERT_TRUE(row);
    // Needs both: the top bar counts one added part, and the row's layer really has a parent.
    auto rowInBar = [&] { return top->topContent()->dynamicCount() == 1 && row->panelBottomLayer()->parent(); };

    panel->showBonus({milestone(500, false, 800)});
    auto& bonus = content().bonusView();
    EXPECT_DOUBLE_EQ(shownAlpha(bonus.panelBottomLayer().get()), 0) << "the fade starts transparent";
    EXPECT_FALSE(drawn("bonus_activity_txt_bg"));
    EXPECT_FALSE(drawn("arena_bonuse_title"));
    EXPECT_FALSE(drawn("arena_title_txt")) << "everything else left the content";
    EXPECT_EQ(top->topContent()->dynamicCount(), 0u) << "the row left the top bar";
    int frames = 0;
    // Steps one frame at a time, so that the backdrop is seen to stay away during the whole fade
    // and not just at its start. The limit of 20 ends the loop if the fade never finishes.
    for (; frames < 20 && !inContent(bonus); ++frames) {
        EXPECT_FALSE(drawn("bonus_activity_txt_bg")) << "frame " << frames;
        step();
    }
    ASSERT_TRUE(inContent(bonus));
    EXPECT_EQ(frames, 7) << "six key frames, and the stop on the next";
    EXPECT_GT(shownAlpha(bonus.panelBottomLayer().get()), 0.99) << "opaque (the layer roots draw at 0.999)";
    EXPECT_TRUE(drawn("bonus_activity_txt_bg"));
    EXPECT_TRUE(drawn("arena_bonuse_title"));

    content().onBack();
    auto& ladder = content().userView();
    EXPECT_DOUBLE_EQ(shownAlpha(ladder.panelBottomLayer().get()), 0);
    // The other way round than on the way in: the backdrop and the ladder's title are there while
    // the ladder itself is still fully transparent.
    EXPECT_TRUE(drawn("bonus_activity_txt_bg"));
    EXPECT_TRUE(drawn("arena_title_txt"));
    EXPECT_FALSE(drawn("arena_bonuse_title"));
    EXPECT_EQ(top->type(), PanelTop::TYPE_NONE);
    EXPECT_TRUE(rowInBar()) << "the top bar is set up as the fade starts";
    // The row already hangs in the bar but stays hidden, so its place there and its visibility are
    // checked apart. It must stay hidden in each frame until the ladder has joined the content.
    EXPECT_FALSE(row->visible());
    ASSERT_TRUE(top->cashSp());
    EXPECT_TRUE(top->cashSp()->visible());
    EXPECT_DOUBLE_EQ(top->cashSp()->x(), 150);
    for (frames = 0; frames < 20 && !inContent(ladder); ++frames) {
        EXPECT_FALSE(row->visible()) << "frame " << frames;
        step();
    }
    // The same length as the way in, so both directions use the same fade.
    EXPECT_EQ(frames, 7);
    EXPECT_GT(shownAlpha(ladder.panelBottomLayer().get()), 0.99);
    EXPECT_TRUE(row->visible());
    EXPECT_TRUE(rowInBar());
}
