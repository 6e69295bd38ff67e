// The drawn ranking screen, headless: the rows' place marks and tints, the trial time, the resource-war badge,
// the own entry, row taps by list kind, the tabs, the share button and the detail's line-up grid, and the
// pixels of the podium rows.
#include <gtest/gtest.h>

#include "app/text/StringTableManager.h"
#include "display/text/ColorUtil.h"
#include "display/text/UITextField.h"
#include "display/texture/TextureManager.h"
#include "features/arena/ui/PanelRank.h"
#include "features/arena/ui/RankItems.h"
#include "support/HeadlessGl.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "support/ShownTexts.h"
#include "widgets/buttons/UILeftTab.h"
#include "widgets/counters/UIAutoNumber.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

// The rank also supplies the default id and name, so entry(4, 1) is "u4" of kind 1. Two entries of
// equal rank share an id unless one is passed, and the tap test passes its own to tell the rows
// apart.
RankUiDataPtr entry(int32_t rank, int32_t kind, const std::string& id = "") {
    auto r = std::make_shared<RankUiData>();
    r->id = id.empty() ? "u" + std::to_string(rank) : id;
    r->userName = "玩家" + std::to_string(rank);
    r->rank = rank;
    r->type = kind;
    return r;
}

// Whole strings are compared, so looking for "0" is not satisfied by a shown "40".
bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }
size_t count(const std::vector<std::string>& v, const std::string& s) { return size_t(std::count(v.begin(), v.end(), s)); }

class PanelRankTest : public ScreenFixture<PanelRank> {
protected:
    // The rank folder's atlas has to be in place before a test calls load(). The common regions go
    // in through openPanel, and ASSERT_NO_FATAL_FAILURE carries a fatal failure inside that helper
    // up to SetUp.
    void SetUp() override {
        ScreenFixture::SetUp();
        installRankScreen();
        // The head plate is pure white, so its tint shows in the pixels.
        putAtlas(RankContent::FOLDER, "rank.png",
                 {{"rank_head_texture", 40, 40, 0xFFFFFFFF}, {"rank_head_bg", 4, 4}, {"rank_title_txt", 8, 8}});
        std::vector<Region> common = {{"Dummy", 4, 4}, {"white_grid9_0", 4, 4}, {"black_grid9", 4, 4}};
        // Place numbers are drawn from one picture per digit, so all ten must exist: place 452
        // needs three of them.
        for (int d = 0; d <= 9; ++d) common.push_back({"yellow_texture_" + std::to_string(d), 8, 8});
        ASSERT_NO_FATAL_FAILURE(openPanel(IPanelRank::ID, common));
    }
    // Building takes some frames after the load is asked for, so this steps until the content
    // reports built and gives up after 20 frames. A failed assert here returns from load() only,
    // not from the calling test.
    void load() {
        content().loadTextuer();
        for (int i = 0; i < 20 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
    }
    RankContent& content() { return *panel->rankContent(); }
    // The rows of the shown list, once its fill has run.
    std::vector<RankItem*> rows() {
        // The rows are filled over several frames, so every call first advances twelve. Without a
        // list the result is empty rather than a failure. The pointers are borrowed from the
        // list's items, so fetch them again after another showRankList.
        step(12);
        std::vector<RankItem*> out;
        if (auto& l = content().listArea().list())
            for (const auto& r : l->itemList())
                if (auto* row = dynamic_cast<RankItem*>(r.get())) out.push_back(row);
        return out;
    }
};

}  // namespace

TEST_F(PanelRankTest, PodiumPlacesHaveTheirOwnMarksAndLaterPlacesShareMarkFour) {
    load();
    panel->showRankList({entry(1, 1), entry(2, 1), entry(3, 1), entry(4, 1), entry(9, 1)}, entry(0, 1), 1);
    const auto r = rows();
    ASSERT_EQ(r.size(), 5u);
    struct Case {
        size_t row;
        std::string mark, frame, backing;
    };
    // Row 4 holds place 9, not 5, so the table shows that the marks stop at four for later places.
    // The backing changes at the same point, between the third and fourth place.
    const Case cases[] = {{0, "rank_arrow_1", "rank_head_border_1", "rank_head_bg"},
                          {1, "rank_arrow_2", "rank_head_border_2", "rank_head_bg"},
                          {2, "rank_arrow_3", "rank_head_border_3", "rank_head_bg"},
                          {3, "rank_arrow_4", "rank_head_border_4", "rank_other_texture"},
                          {4, "rank_arrow_4", "rank_head_border_4", "rank_other_texture"}};
    for (const auto& c : cases) {
        const auto& imgs = r[c.row]->images();
        EXPECT_TRUE(has(imgs, c.mark)) << c.row;
        EXPECT_TRUE(has(imgs, c.frame)) << c.row;
        EXPECT_TRUE(has(imgs, c.backing)) << c.row;
    }
}

TEST_F(PanelRankTest, ThePodiumHeadPlatesAreGoldUntintedAndOrangeAndLaterOnesFaded) {
    auto engine = headlessEngine(1280, 720);
    // A black stage gives faded pixels a dark ground, so a see-through plate reads darker than a
    // solid one.
    engine->stage().setColor(0x000000);
    engine->stage().addChild(panel);
    load();
    panel->showRankList({entry(1, 1), entry(2, 1), entry(3, 1), entry(4, 1)}, entry(0, 1), 1);
    const auto r = rows();
    ASSERT_EQ(r.size(), 4u);
    // The frame is drawn once, after rows() has let the list fill, and every plate is then sampled
    // from that single read-back.
    engine->renderer().renderStage(engine->stage());
    auto bmp = engine->renderer().readBackBuffer();
    auto plate = [&](size_t i) {
        // The list places its rows' layers, not the rows: one row height apart from the first.
        const auto p = r[0]->localToGlobal({162, 30});
        // The third plate, index 2, is read two row heights below the first row's sample point.
        return at(bmp, int(p.x), int(p.y) + RankItem::HEIGHT * int(i));
    };
    EXPECT_TRUE(near(plate(0), {0xFF, 0xF0, 0x00}, 12)) << "gold";
    EXPECT_TRUE(near(plate(1), {0xFF, 0xFF, 0xFF}, 12)) << "untinted";
    EXPECT_TRUE(near(plate(2), {0xFF, 0x83, 0x4C}, 12)) << "orange";
    // Only an upper bound on red is checked here, so the test does not fix an exact shade for the
    // fourth place.
    EXPECT_LT(plate(3).r, 0xC0) << "faded at place 4";
}

// More rows than the frame shows: the window they scroll in ends inside the frame.
TEST_F(PanelRankTest, ALongListIsCutAtTheFramesFoot) {
    load();
    std::vector<RankUiDataPtr> many;
    for (int32_t place = 1; place <= 8; ++place) many.push_back(entry(place, 1));
    panel->showRankList(many, entry(0, 1), 1);
    // This call does more than check: it also steps the frames that fill the list before its
    // window is measured.
    ASSERT_FALSE(rows().empty());
    const auto& view = content().listArea().view();
    ASSERT_TRUE(view);
    // The view's own offset counts too: a window as tall as the frame but starting lower would
    // still run past the foot.
    EXPECT_LE(view->y() + view->windowHeight(), RankList::HEIGHT) << "rows drawn past the frame";
}

TEST_F(PanelRankTest, TrialTimesReadAsMinutesAndSeconds) {
    // Minutes are padded to two digits but never roll over into hours: 61 is one minute and one
    // second, and 6000 / 60 gives "100:00".
    const std::pair<int32_t, std::string> cases[] = {{0, "00:00"}, {9, "00:09"}, {61, "01:01"}, {600, "10:00"}, {6000, "100:00"}};
    for (const auto& [t, want] : cases) EXPECT_EQ(RankItem::timeText(t), want) << t;
    load();
    // For kind 2 the row's figure comes from artifactInstTime, which goes through the same
    // formatting as the direct calls above.
    auto row = entry(1, 2);
    row->artifactInstTime = 61;
    panel->showRankList({row}, entry(0, 2), 2);
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]->figureText()->text().value_or(""), "01:01");
}

// The head card of a row reads its hero's level; a row without the hero shows the picture and no level, never
// the "0" of an empty record.
TEST_F(PanelRankTest, ARowsHeadCardReadsItsHerosLevelOrNone) {
    load();
    auto withHero = entry(1, 1);
    // The player's level 40 and the hero's 23 differ on purpose, so that each text found can only
    // have come from its own source.
    withHero->level = 40;
    withHero->head = std::make_shared<HeroUiData>();
    withHero->head->level = 23;
    auto without = entry(2, 1);
    without->level = 40;
    auto own = entry(0, 1);
    own->level = 40;
    panel->showRankList({withHero, without}, own, 1);
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    const auto first = shownTexts(*r[0]->textLayer()), second = shownTexts(*r[1]->textLayer());
    EXPECT_TRUE(has(first, "23")) << "the hero's level on its card";
    EXPECT_TRUE(has(first, "40")) << "the player's level beside it";
    EXPECT_TRUE(has(second, "40"));
    EXPECT_FALSE(has(second, "0")) << "no level of an empty record";
    EXPECT_FALSE(has(second, "+0"));
}

TEST_F(PanelRankTest, TheResourceWarBadgeFollowsThePointTypeAndStars) {
    load();
    auto none = entry(1, 3), high = entry(2, 3), low = entry(3, 3);
    // Type 9 separates the two picture choices: the badge uses its own number, while the star
    // picture stops at 07. Three lit stars are expected over five star shadows, which are drawn
    // whatever the level.
    high->pointType = 9, high->pointTypeLevel = 3;
    low->pointType = 2, low->pointTypeLevel = 5;
    // In kind 3 the row's figure is robScore, so the text expected below is "4200".
    low->robScore = 4200;
    panel->showRankList({none, high, low}, entry(0, 3), 3);
    const auto r = rows();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_FALSE(has(r[0]->images(), "res_rank_shadow")) << "no band, no badge";
    EXPECT_TRUE(has(r[1]->images(), "res_rank_09"));
    EXPECT_EQ(count(r[1]->images(), "res_rank_star_07"), 3u) << "types above 7 take the seventh star";
    EXPECT_EQ(count(r[1]->images(), "res_rank_star_shadow"), 5u);
    EXPECT_EQ(count(r[2]->images(), "res_rank_star_02"), 5u);
    EXPECT_EQ(r[2]->figureText()->text().value_or(""), "4200");
}

TEST_F(PanelRankTest, TheOwnEntryShowsNotRankedOrThePlaceAndItsChange) {
    auto& st = StringTableManager::instance();
    load();
    // Rank 0 stands for not being placed, which brings up the no-entry text instead of a number.
    auto own = entry(0, 0);
    // The sign picks the icon and the text shows the bare amount: -3 reads as "3" beside
    // reduce_icon, while +2 below takes promote_icon.
    own->rankChange = -3;
    own->fighting = 777;
    panel->showRankList({}, own, 0);
    auto& self = content().ownEntry();
    ASSERT_TRUE(self.noRankText());
    EXPECT_EQ(self.noRankText()->text().value_or(""), st.getValue("UI_FIGHTING_RANK_NOENTRYRANK"));
    ASSERT_TRUE(self.changeText());
    EXPECT_EQ(self.changeText()->text().value_or(""), "3");
    EXPECT_TRUE(has(self.images(), "reduce_icon"));
    EXPECT_EQ(self.figureText()->text().value_or(""), "777");
    EXPECT_TRUE(has(self.images(), "my_self_grid9_0"));
    EXPECT_TRUE(rows().empty()) << "an empty list area";

    // The same own-entry object is refilled, so the reference taken above stays in use. The
    // no-rank text and the figure of the earlier list must be gone, not just covered.
    auto placed = entry(5, 1);
    placed->rankChange = 2;
    panel->showRankList({}, placed, 1);
    EXPECT_FALSE(self.noRankText());
    EXPECT_TRUE(has(self.images(), "promote_icon"));
    EXPECT_TRUE(has(self.images(), "arena_my_self_grid9_0"));
    EXPECT_FALSE(self.figureText()) << "the arena's entry shows no figure";
}

TEST_F(PanelRankTest, ARowTapAsksForTheDetailExceptInTheFightingPowerList) {
    load();
    panel->showRankList({entry(1, 0)}, entry(0, 0), 0);
    auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    // The tap handler is called directly. Nothing may be raised here, because the later check for
    // exactly one event counts from the start of the test.
    content().listArea().onTap(r[0]);
    EXPECT_TRUE(events.got.empty());
    panel->showRankList({entry(1, 1, "a1"), entry(2, 1, "a2")}, entry(0, 1), 1);
    r = rows();
    ASSERT_EQ(r.size(), 2u);
    content().listArea().onTap(r[1]);
    ASSERT_EQ(events.got.size(), 1u);
    // The cast checks that the event is of the type carrying the tapped row's data, which the id
    // alone would not show.
    auto e = std::dynamic_pointer_cast<RankUserEvent>(events.got[0]);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getId(), RankModule::EVENT_USER_DETAIL);
    ASSERT_TRUE(e->userData);
    EXPECT_EQ(e->userData->id, "a2");
}

TEST_F(PanelRankTest, TabsFollowTheShownKindAndATapRaisesItsList) {
    load();
    step(6);
    auto& tabs = *content().tabs();
    ASSERT_EQ(tabs.tabs().size(), 3u);
    // Tab positions and kinds part ways here: index 2 carries id "3", since kind 2 has no tab.
    // Code that uses the kind as an index would miss the last tab.
    EXPECT_EQ(tabs.tabs()[2]->id, "3") << "no tab for the trial list";
    EXPECT_FALSE(tabs.arrowsShown());
    panel->showRankList({}, entry(0, 2), 2);
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(tabs.row(i) && tabs.row(i)->look());
        EXPECT_FALSE(tabs.row(i)->look()->select()) << "the trial list highlights no tab: " << i;
    }
    // The tap moves the highlight at once, before any new list is shown. The single event also
    // shows that the earlier showRankList call raised none.
    tabs.onTap(tabs.row(2));
    ASSERT_EQ(events.got.size(), 1u);
    EXPECT_EQ(events.got[0]->getId(), "event_panel_rank_resrob_tab");
    EXPECT_TRUE(tabs.row(2)->look()->select());
    panel->showRankList({}, entry(0, 1), 1);
    EXPECT_TRUE(tabs.row(1)->look()->select());
    EXPECT_FALSE(tabs.row(2)->look()->select());
    // The name is yellow as the tab was drawn: the fighting tab, highlighted when the column was built, keeps
    // it; a highlight moved later changes the tab's look only.
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(tabs.row(i)->label()) << i;
        EXPECT_EQ(tabs.row(i)->label()->color() == ColorUtil::yellow(), i == 0) << i;
    }
}

TEST_F(PanelRankTest, TheShareButtonNeedsAPlaceAndAShareType) {
    load();
    struct Case {
        int32_t kind, rank;
        bool shown;
        std::string type;
    };
    // Both conditions matter: kind 0 at rank 0 has a share type but no place, and kind 3 at rank 1
    // has a place but no type. The type follows the kind alone, so it is set even while the button
    // is hidden.
    const Case cases[] = {{0, 0, false, "FightRank"}, {0, 4, true, "FightRank"}, {1, 2, true, "ArenaRank"},
                          {2, 1, true, "ArtifactBattleRank"}, {3, 1, false, ""}};
    for (const auto& c : cases) {
        panel->showRankList({}, entry(c.rank, c.kind), c.kind);
        EXPECT_EQ(content().shareShown(), c.shown) << c.kind << "/" << c.rank;
        EXPECT_EQ(content().shareType(), c.type) << c.kind;
    }
}

TEST_F(PanelRankTest, TheDetailLaysTheLineUpInRowsOfThreeAndClosesOnATap) {
    load();
    auto d = std::make_shared<RankUserUiData>();
    d->userName = "对手";
    d->rank = 2;
    // This makes a line-up that is present but empty, unlike the reset() further down, which
    // removes it. Both must give zero slot frames.
    d->heroSlots.emplace();
    panel->showUserDetail(d);
    ASSERT_TRUE(content().detailShown());
    EXPECT_EQ(content().detail()->slotBoxes(), 0u) << "an empty line-up has no slot frames";
    auto hero = std::make_shared<HeroUiData>();
    hero->quality = 2;
    // Six slots at three per row give two rows. A null entry still gets its frame but no card, so
    // three cards are expected, and the one shared hero object counts once for each slot it fills.
    d->heroSlots = std::vector<std::shared_ptr<HeroUiData>>{hero, nullptr, hero, nullptr, nullptr, hero};
    d->societyName = "星辰";
    panel->showUserDetail(d);
    EXPECT_EQ(content().detail()->slotBoxes(), 6u);
    EXPECT_EQ(content().detail()->gridRows(), 2u);
    EXPECT_EQ(content().detail()->heroCards(), 3u);
    EXPECT_EQ(content().detail()->guildText()->text().value_or(""), "[星辰]");
    EXPECT_EQ(content().detail()->guildText()->root(), content().root()) << "the detail is not in the content's tree";
    // The same detail object is shown again without a line-up, so the six frames from the previous
    // showing must be cleared.
    d->heroSlots.reset();
    panel->showUserDetail(d);
    EXPECT_EQ(content().detail()->slotBoxes(), 0u);
    content().hideUserDetail();
    EXPECT_FALSE(content().detailShown());
}

TEST_F(PanelRankTest, AListBeforeTheFolderIsKeptAndShownOnceItLoads) {
    // At this point the content is not built, so the list, the own entry and the kind all have to
    // be held until load() completes.
    panel->showRankList({entry(1, 1)}, entry(3, 1), 1);
    EXPECT_FALSE(content().built());
    load();
    EXPECT_TRUE(content().listArea().layerParent()) << "the list area joins the screen";
    EXPECT_TRUE(content().ownEntry().layerParent());
    EXPECT_EQ(content().kind(), 1);
    step(6);
    EXPECT_TRUE(content().tabs()->row(1)->look()->select()) << "the kind shown before the folder is highlighted";
}

// The rankings module hands over the rank folder's map and asks for the list; the list arrives before the
// screen's own load, and its places are drawn in the common digit pictures: the map it draws from holds both.
TEST_F(PanelRankTest, AListShownBeforeTheScreensOwnLoadDrawsItsPlaces) {
    TextureMapPtr map;
    // The callback writes to the local map by reference and may run in a later frame, so the loop
    // steps until it is set.
    TextureManager::instance().loadTextures(RankContent::FOLDER, TextureLoadedFn([&](const TextureMapPtr& m) { map = m; }), true);
    for (int i = 0; i < 20 && !map; ++i) step();
    ASSERT_TRUE(map);
    panel->setAtlas(map);  // as the texture preparation hands it over
    ASSERT_FALSE(content().built());
    // Places of two and three digits are used so the child counts can differ: 12 must give two
    // digit pictures and 452 three. A digit missing from the map would leave the count short.
    panel->showRankList({entry(12, 1), entry(452, 1)}, entry(452, 1), 1);
    auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    for (auto* row : r) {
        ASSERT_TRUE(row->placeNumber());
        EXPECT_EQ(row->placeNumber()->row()->numChildren(), int(std::to_string(row->rankData()->rank).size()))
            << row->rankData()->rank;
    }
    ASSERT_TRUE(content().ownEntry().placeNumber());
    EXPECT_EQ(content().ownEntry().placeNumber()->row()->numChildren(), 3) << "the own place 452";
}

TEST_F(PanelRankTest, TheTexturePreparationRunsOnlyTheLatestCallbackOnceAndMapsThePanel) {
    auto rank = RankModule::instance();
    std::vector<std::string> calls;
    rank->onInitRankPanelTexure([&] { calls.push_back("first"); });
    // The second request is made before any frame is stepped, so the first is still waiting when
    // it is replaced.
    rank->onInitRankPanelTexure([&] { calls.push_back("second"); });
    for (int i = 0; i < 40 && calls.empty(); ++i) step();
    // Five more frames give a dropped or repeated callback time to turn up. Comparing the whole
    // vector then checks both which callback ran and that it ran once.
    step(5);
    EXPECT_EQ(calls, std::vector<std::string>{"second"}) << "a later call replaces the waiting callback";
    ASSERT_TRUE(content().mapPanelToAtlas());
    EXPECT_TRUE(content().mapPanelToAtlas()->count("rank_head_texture"));
}
