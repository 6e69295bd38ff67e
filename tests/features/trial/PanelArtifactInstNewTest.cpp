// The artifact trial screen, headless: the panel made by the UI root with a small atlas, filled as the trial
// module fills it: the chapter cards and their tap, the difficulty rows with the default selection and the taps
// they take or ignore, and the information's enemy heads, rewards, stars and buttons in each fight state.
#include <gtest/gtest.h>

#include "app/base/UiConstant.h"
#include "app/main/BaseModule.h"
#include "core/data/DesignInstance.h"
#include "display/MotionXml.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/text/UITextField.h"
#include "features/trial/ArtifactBattleContainer.h"
#include "features/trial/ArtifactBattleModule.h"
#include "features/trial/ui/ArtifactChapterListContent.h"
#include "features/trial/ui/ArtifactInstNewContent.h"
#include "features/trial/ui/ArtifactInstanceInfoContent.h"
#include "features/trial/ui/ArtifactInstanceListContent.h"
#include "features/trial/ui/PanelArtifactInstNew.h"
#include "screens/top/PanelTop.h"
#include "support/BuiltTopBar.h"
#include "support/DrawnPictures.h"
#include "support/ScreenFixture.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/counters/UIPropNum.h"
#include "widgets/scroll/ListPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

// Builds a difficulty record whose id is the number as text, so difficulty(2, true) has the id
// "2". Tests refresh the information by passing a new record with the id already shown, so the ids
// must stay stable.
ArtifactInstanceUiDataPtr difficulty(int n, bool open) {
    auto d = std::make_shared<ArtifactInstanceUiData>();
    d->id = std::to_string(n);
    d->name = "difficulty " + d->id;
    d->openState = open ? ArtifactInstanceUiData::INSTANCE_STATE_OPEN : ArtifactInstanceUiData::INSTANCE_STATE_NOT_OPEN;
    auto fights = std::make_shared<RewardUiData>();
    fights->type = 900;
    // Both costs point at one reward object, so changing its amounts would change the two
    // together. A test that wants a different fight cost must replace needData, as the reset case
    // does, and leave quickNeedData alone.
    d->needData = fights;
    d->quickNeedData = fights;
    return d;
}

// Ids count from one while the cards' indexes count from zero: the card at index 0 is "at01" with
// the name "chapter at01", the text a later test looks up.
std::vector<ArtifactChapterUiDataPtr> chapters(int n) {
    std::vector<ArtifactChapterUiDataPtr> out;
    for (int i = 0; i < n; ++i) {
        auto c = std::make_shared<ArtifactChapterUiData>();
        c->id = "at0" + std::to_string(i + 1);
        c->name = "chapter " + c->id;
        out.push_back(c);
    }
    return out;
}

// The records stay at their defaults because the tests that use them only count the heads.
std::vector<std::shared_ptr<HeroUiData>> heads(int n) {
    std::vector<std::shared_ptr<HeroUiData>> out;
    for (int i = 0; i < n; ++i) out.push_back(std::make_shared<HeroUiData>());
    return out;
}

// Drives the screen in the order it needs: chapters are given, build() waits for the textures, and
// only then are difficulties shown and rows looked up. The accessors dereference without a check,
// so a test must have brought its view that far before calling them.
class PanelArtifactInstNewTest : public ScreenFixture<PanelArtifactInstNew> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        TrialScreens::install();
        // The sizes matter as well as the names: later tests compare drawn boxes with them, such
        // as the 24 by 24 arrow, the 60 by 6 and 6 by 60 borders, and the 110 square a row's head
        // must fill.
        std::vector<Region> own = {{"bonus_activity_txt_bg", 40, 20}, {"instance_star", 34, 34},
                                   {"instance_shadow_star", 34, 34}, {"common_battlelist_bg", 110, 110},
                                   {"bg_border_arrow", 24, 24}, {"bg_border_x", 60, 6}, {"bg_border_y", 6, 60},
                                   {"hero_quality_texture", 121, 120}};
        // A nine-slice needs all nine pieces, named by appending 1 to 9 to the prefix, so
        // "white_grid9_0" gives "white_grid9_01" to "white_grid9_09".
        for (int i = 1; i <= 9; ++i)
            for (const char* g : {"white_grid9_0", "blue_selected_grid9_0", "black_grid9_0", "gray_white_grid9_0",
                                  "artifact_inst_bg_grid9_0", "scroll_bar_grid9_0", "hero_quality_bg_grid9_1"})
                own.push_back({g + std::to_string(i), 4, 4});
        // These two are three-slices, so they have pieces 1 to 3 only. The pieces are 4 high,
        // which is where the height of 4 expected for the card's black bar comes from.
        for (int i = 1; i <= 3; ++i)
            for (const char* g : {"top_black_bg_grid9_0", "circle_bevel_black_grid9_0"}) own.push_back({g + std::to_string(i), 4, 4});
        putAtlas(ArtifactInstNewContent::FOLDER, "common.png", own);
        putAtlas(ArtifactInstNewContent::TRIAL_FOLDER, "trial.png", {{"artifact_inst_title_zh-CN", 200, 50}});
        // Five-frame motions for the cards' flights.
        const auto motion = std::make_shared<XMLInfo>(parseXml(
            motionXml("x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\"", {{"index=\"0\" tweenSnap=\"true\""}, {"index=\"4\""}})));
        auto& motions = UIXmlInfoManager::instance().mapCommonInfo;
        // One parsed motion serves the fly-in and all four fly-outs, so every flight in these
        // tests has the same length. The frame counts the tests step through depend on that.
        motions["chapter_fade_in.xml"] = motion;
        for (int s = 0; s < 4; ++s) motions["chapter_fade_out_" + std::to_string(s) + ".xml"] = motion;
        // Opened last, once the atlases and motions are in place. The macro is needed because a
        // fatal assertion inside a helper returns only from that helper.
        ASSERT_NO_FATAL_FAILURE(openPanel(PanelArtifactInstNew::ID, {{"Dummy", 4, 4}}));
    }
    // The motions live in a shared manager, so they are cleared here or they would reach the tests
    // that run afterwards.
    void TearDown() override {
        UIXmlInfoManager::instance().mapCommonInfo.clear();
        ScreenFixture::TearDown();
    }
    // Steps until the content reports itself built, and gives up after 20 frames so that a failed
    // load ends as a failed assertion and not as an endless loop.
    void build() {
        content().loadTextuer();
        for (int i = 0; i < 20 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
    }
    ArtifactInstNewContent& content() { return *panel->trialContent(); }
    ArtifactInstanceInfoContent& info() { return *content().info(); }
    ArtifactChapterListContent& cards() { return *content().chapterList(); }
    // Looks a row up by its own index and not by its place in the item list, which may hold null
    // entries. Returns null when no item has that index or the item is of another type, so callers
    // assert before they dereference.
    ArtifactInstanceItem* row(size_t i) {
        for (const auto& it : content().instanceList()->list()->itemList())
            if (it && it->index() == static_cast<int32_t>(i)) return dynamic_cast<ArtifactInstanceItem*>(it.get());
        return nullptr;
    }
    // Goes through the chapter view first, with no chapters, so that the difficulties arrive by
    // the same hand-over as in play but without cards to wait for.
    void showDifficulties(std::vector<ArtifactInstanceUiDataPtr> list) {
        panel->showChapterList({});
        build();
        panel->showInstanceList(std::move(list));
        // The chapters' fly-out hands over a few frames later; then the rows come one a frame.
        for (int i = 0; i < 20 && !content().difficultyViewShown(); ++i) step();
        ASSERT_TRUE(content().difficultyViewShown());
        // One frame for each row and three to spare: four difficulties get 7 frames.
        step(int(content().instanceList()->records().size()) + 3);
    }
};

TEST_F(PanelArtifactInstNewTest, AChapterCardTapRaisesTheChapterEventAndBackGoesHomeFromTheCards) {
    auto c = std::make_shared<ArtifactChapterUiData>();
    c->id = "at01";
    c->name = "神器试炼";
    panel->showChapterList({c});
    build();
    step(3);
    EXPECT_TRUE(content().chapterViewShown());
    ASSERT_TRUE(content().chapterList()->list());
    // The tap that must do nothing comes first, while the event list is still empty; after the
    // valid tap an extra event would be harder to tell apart.
    panel->guideClickChapter(1);
    EXPECT_TRUE(eventIds().empty()) << "no card at that index";
    panel->guideClickChapter(0);
    ASSERT_EQ(eventIds(), std::vector<std::string>{IPanelArtifactInstNew::EVENT_PANEL_ARTIFACT_INST_CHAPTER_ITEM_CLICK});
    // The id alone does not show which card was tapped, so the event itself is cast and its
    // chapter compared.
    auto e = std::dynamic_pointer_cast<ArtifactChapterItemEvent>(events.got.back());
    ASSERT_TRUE(e && e->chapterData);
    EXPECT_EQ(e->chapterData->id, "at01");
}

TEST_F(PanelArtifactInstNewTest, TheLastOpenDifficultyIsSelectedAndOnlyOtherOpenRowsTakeTaps) {
    // Open, open, closed, closed: the last open one is the second, hence index 1 and the id "2".
    ASSERT_NO_FATAL_FAILURE(showDifficulties({difficulty(1, true), difficulty(2, true), difficulty(3, false), difficulty(4, false)}));
    auto& list = *content().instanceList();
    EXPECT_EQ(list.selectedIndex(), 1);
    EXPECT_EQ(info().shown()->id, "2") << "the information opens on the selected difficulty";
    ASSERT_TRUE(row(0) && row(1) && row(2) && row(3));
    EXPECT_TRUE(row(1)->select());
    EXPECT_FALSE(row(0)->select());
    EXPECT_TRUE(row(2)->notOpenMark());
    EXPECT_TRUE(row(3)->notOpenMark());
    // Both ignored taps come before the accepted one, so a single check for no events covers them.
    list.onTap(row(2));
    list.onTap(row(1));
    EXPECT_TRUE(eventIds().empty()) << "a locked row and the selected row take no tap";
    list.onTap(row(0));
    ASSERT_EQ(eventIds(), std::vector<std::string>{IPanelArtifactInstNew::EVENT_PANEL_ARTIFACT_INST_SHOW_INSTANCE_INFO_CLICK});
    EXPECT_TRUE(row(0)->select());
    EXPECT_FALSE(row(1)->select()) << "the highlight moved";
    EXPECT_EQ(info().shown()->id, "1");
    // With no open difficulty the search has nothing to pick and falls back to the first index.
    EXPECT_EQ(ArtifactInstNewContent::defaultIndex({difficulty(1, false), difficulty(2, false)}), 0u) << "all closed";
}

// The picture is 90 square and the frame 110, so the head has to be scaled up by about 1.22 and
// stand on the frame's corner.
TEST_F(PanelArtifactInstNewTest, ARowsPortraitIsABareHeadFillingItsFrame) {
    putAtlas("art_assets/heroicons", "heroicons.png", {{"trial_hero_s", 90, 90}});
    auto d = difficulty(1, true);
    d->res = "trial_hero_s";
    ASSERT_NO_FATAL_FAILURE(showDifficulties({d}));
    auto* r = row(0);
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->portrait());
    // The icon appears some frames after the row does, so the test polls for it with a limit.
    for (int i = 0; i < 20 && !r->portrait()->iconImage(); ++i) step();
    const auto& head = r->portrait()->iconImage();
    ASSERT_TRUE(head) << "the head trial_hero_s";
    const auto pictures = widgetPictures(*r);
    auto frame = named(pictures, "common_battlelist_bg");
    ASSERT_EQ(frame.size(), 1u);
    // Measured against the row's bottom layer, so that the box can be compared with those
    // widgetPictures gives for the same row.
    const auto box = head->getBounds(r->panelBottomLayer().get());
    EXPECT_DOUBLE_EQ(box.x, frame[0].box.x);
    EXPECT_DOUBLE_EQ(box.y, frame[0].box.y);
    EXPECT_NEAR(box.width, 110, 0.5);
    EXPECT_NEAR(box.height, 110, 0.5);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The fixture's atlas does hold hero_quality pictures, so a quality frame, if the row drew
    // one, would have pictures to show.
    for (const auto& p : pictures) EXPECT_EQ(p.name.rfind("hero_quality", 0), std::string::npos) << p.name;
}

// In both cases all bosses are shown and monsters fill only what is left of four places: one boss
// leaves room for 3 of the five monsters, five bosses leave none for the two.
TEST_F(PanelArtifactInstNewTest, TheInformationShowsBossesFirstAndAtMostFourRewards) {
    struct Case {
        const char* what;
        int bosses, monsters, rewards, stars;
        int32_t bossHeads, monsterHeads, rewardCards, starLines;
    };
    const Case cases[] = {
        {"a boss and five monsters", 1, 5, 6, 2, 1, 3, 4, 2},
        {"five bosses", 5, 2, 0, 3, 5, 0, 0, 3},
    };
    ASSERT_NO_FATAL_FAILURE(showDifficulties({difficulty(1, true)}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = difficulty(1, true);
        d->bossAry = heads(c.bosses);
        d->monsterAry = heads(c.monsters);
        // Creates a list that is present but empty, so the case without rewards tests an empty
        // list and not a missing one.
        d->dropInfoAry.emplace();
        for (int i = 0; i < c.rewards; ++i) {
            auto reward = std::make_shared<RewardUiData>();
            reward->name = "reward " + std::to_string(i);
            d->dropInfoAry->push_back(reward);
        }
        // There are two or three stars but only one description, so the expected line count shows
        // that lines follow the stars and not the descriptions.
        d->starAry = std::vector<bool>(size_t(c.stars), false);
        (*d->starAry)[0] = true;
        d->getStarDesAry = std::vector<std::string>{"pass"};
        // The cases share one panel, so each refresh has to replace what the one before drew.
        // Heads or cards left over from the first case would spoil the counts of the second.
        panel->refreshInstanceData(d);
        EXPECT_EQ(info().bossHeads(), c.bossHeads);
        EXPECT_EQ(info().monsterHeads(), c.monsterHeads);
        EXPECT_EQ(info().rewardCards(), c.rewardCards);
        for (int i = 0; i < c.rewards; ++i)
            EXPECT_FALSE(withText(widgetTexts(info()), "reward " + std::to_string(i))) << "reward cards carry no names";
        EXPECT_EQ(info().starLines(), c.starLines);
        EXPECT_EQ(info().litStars(), 1);
    }
}

TEST_F(PanelArtifactInstNewTest, TheDescriptionsHeaderBarIsTheColumnsBarUpsideDown) {
    ASSERT_NO_FATAL_FAILURE(showDifficulties({difficulty(1, true)}));
    std::vector<DrawnPicture> bars;
    // The bars share one picture and are told apart by width: 245 for the description's header,
    // 445 for those of the left column.
    for (const auto& p : named(widgetPictures(info()), "top_black_bg_grid9_0"))
        if (p.box.width == 245) bars.push_back(p);
    ASSERT_EQ(bars.size(), 1u);
    // A negative scale mirrors the bar about its origin, which alone would shift its box by the
    // bar's height. That is why the position is compared with an unflipped bar below.
    EXPECT_EQ(bars[0].object->scaleY(), -1);
    EXPECT_NEAR(bars[0].alpha, 0.45, 1e-9);
    // Its box stays where the three left bars' first one stands.
    std::optional<DrawnPicture> leftTop;
    // Keeps the match with the smallest y, the topmost bar, whatever order the pictures are drawn
    // in.
    for (const auto& p : named(widgetPictures(info()), "top_black_bg_grid9_0"))
        if (p.box.width == 445 && (!leftTop || p.box.y < leftTop->box.y)) leftTop = p;
    ASSERT_TRUE(leftTop);
    EXPECT_DOUBLE_EQ(bars[0].box.y, leftTop->box.y);
    EXPECT_DOUBLE_EQ(bars[0].box.height, leftTop->box.height);
}

TEST_F(PanelArtifactInstNewTest, EachFightStateShowsItsButtonAndItsCost) {
    struct Case {
        const char* what;
        int32_t state;
        bool quick;
        bool fightShown, fightEnabled, resetShown, quickEnabled;
    };
    // The disabled state still shows the fight button and its cost; only reset swaps them for the
    // other pair. The mop-up button is enabled by isQuickBattle, which is set in the first case
    // alone.
    const Case cases[] = {
        {"fight", ArtifactInstanceUiData::INSTANCE_FIGHT, true, true, true, false, true},
        {"fight disabled", ArtifactInstanceUiData::INSTANCE_FIGHT_DISABLED, false, true, false, false, false},
        {"reset", ArtifactInstanceUiData::INSTANCE_RESET, false, false, false, true, false},
    };
    ASSERT_NO_FATAL_FAILURE(showDifficulties({difficulty(1, true)}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = difficulty(1, true);
        d->fightState = c.state;
        d->isQuickBattle = c.quick;
        if (c.state == ArtifactInstanceUiData::INSTANCE_RESET) {
            auto price = std::make_shared<RewardUiData>();
            price->type = 200;
            price->curAmount = price->designAmount = 60;
            d->needData = price;
        }
        panel->refreshInstanceData(d);
        EXPECT_EQ(info().fightButton()->visible(), c.fightShown);
        // Whether a button is enabled is checked only while it is shown, so the test sets no rule
        // for a hidden one.
        if (c.fightShown) {
            EXPECT_EQ(info().fightButton()->enabled(), c.fightEnabled);
        }
        EXPECT_EQ(info().resetButton()->visible(), c.resetShown);
        if (c.resetShown) {
            EXPECT_TRUE(info().resetButton()->enabled());
        }
        EXPECT_EQ(info().resetCostShown(), c.resetShown);
        EXPECT_EQ(info().fightCostShown(), !c.resetShown);
        EXPECT_TRUE(info().quickButton()->visible()) << "the mop-up button stays in every state";
        EXPECT_EQ(info().quickButton()->enabled(), c.quickEnabled);
        // Each cost stands inside the left end of its button, clear of the left column's boxes.
        const auto main = c.resetShown ? info().resetButton() : info().fightButton();
        // Costs and buttons sit under different parents, so both origins are converted to global
        // coordinates before they are compared.
        const auto at = [](const std::shared_ptr<GpuLayerDisplayBase>& w) { return w->panelBottomLayer()->localToGlobal({0, 0}); };
        ASSERT_TRUE(info().quickCost());
        // A button's box: its skin layer's origin and the width and height it was made with.
        const auto box = [&](const std::shared_ptr<UISimpleButton>& b) {
            const auto o = b->skinLayer()->localToGlobal({0, 0});
            return gpu::Rectangle{o.x, o.y, 215, 84};
        };
        const std::pair<gpu::Point, gpu::Rectangle> costs[] = {
            {at(c.resetShown ? info().resetCost() : info().fightCost()), box(main)}, {at(info().quickCost()), box(info().quickButton())}};
        // For a button at x = 100, y = 50, the cost must start from x = 100 to 130 and strictly
        // between y = 50 and y = 92, the middle of its 84 height.
        for (const auto& [cost, button] : costs) {
            EXPECT_GE(cost.x, button.x) << "the cost starts left of its button";
            EXPECT_LE(cost.x, button.x + 30) << "the cost is not at the button's left end";
            EXPECT_GT(cost.y, button.y);
            EXPECT_LT(cost.y, button.y + button.height / 2);
        }
    }
    // A refresh of another difficulty leaves the information as it is.
    auto other = difficulty(2, true);
    // The state differs from the last one only in belonging to the id "2", while "1" is shown, so
    // it is the id that must keep this refresh out.
    other->fightState = ArtifactInstanceUiData::INSTANCE_RESET;
    panel->refreshInstanceData(other);
    EXPECT_EQ(info().shown()->id, "1");
}

TEST_F(PanelArtifactInstNewTest, TheCounterReadsFightsLeftOverTheMaximum) {
    auto prop = std::make_shared<RewardUiData>();
    prop->type = 900;
    prop->curAmount = 3;
    prop->designAmount = 10;
    panel->topProp(prop);
    // No build() comes before this, on purpose: the module may hand over the fights left while the
    // textures are still loading.
    ASSERT_TRUE(content().counter()) << "the counter is made at once, before the screen is built";
    EXPECT_EQ(content().counter()->numTxt()->text().value_or(""), "3/10");
    // The same object is changed and passed again, so the counter must read the amounts anew on
    // each call. A count above the maximum is shown as it is and not cut to 10.
    prop->curAmount = 12;
    panel->topProp(prop);
    EXPECT_EQ(content().counter()->numTxt()->text().value_or(""), "12/10");
}

// The bar shows cash alone, moved to its place after the fights-left counter from wherever the screen before
// left it.
TEST_F(PanelArtifactInstNewTest, TheTopBarShowsTheCashAfterTheFightsLeftCounter) {
    auto prop = std::make_shared<RewardUiData>();
    prop->type = 900;
    panel->topProp(prop);
    build();
    std::shared_ptr<PanelTop> bar;
    auto* top = test::giveBuiltTopBar(*panel, bar);
    ASSERT_TRUE(top->cashSp());
    // A start well away from 480 makes sure the check passes only if show() really moves the cash
    // display.
    top->cashSp()->setX(704);  // where the bag's bar layout put it
    content().show();
    const auto& cash = top->cashSp();
    EXPECT_TRUE(cash->visible());
    EXPECT_EQ(cash->x(), 480);
    EXPECT_EQ(cash->y(), 10);
}

// With five-frame motions card k starts on frame k + 1 and lands five frames later.
TEST_F(PanelArtifactInstNewTest, TheOpeningPagesCardsFlyInOneAFrameAndTheListTakesTheirPlaceWhenTheLastHasLanded) {
    struct Case {
        int chapters;
        size_t flying;  // cards that come in: the opening page's, at most four
    };
    // The second turn reuses the built screen, so it also checks that showing new chapters takes
    // the old list away and starts the flights over.
    for (auto c : {Case{6, 4}, Case{2, 2}}) {
        SCOPED_TRACE(c.chapters);
        panel->showChapterList(chapters(c.chapters));
        if (!content().built()) {
            ASSERT_NO_FATAL_FAILURE(build());
        }
        auto& v = cards();
        EXPECT_FALSE(v.listAttached()) << "the list waits for the cards";
        size_t most = 0;
        bool stillBeforeList = false;
        for (int i = 0; i < 20 && !v.listAttached(); ++i) {
            step();
            // The highest count is kept because flights overlap. Counting cards from 0, card 3
            // starts on frame 4 and card 0 lands only on frame 6, so all four are in the air
            // together for a moment.
            most = std::max(most, v.flyingInTiles());
            if (v.stillTiles() > 0) stillBeforeList = true;
        }
        EXPECT_EQ(most, c.flying) << "one card a frame, the opening page only";
        ASSERT_TRUE(v.listAttached());
        // A card can stand and wait only if another lands after it. With one card there would be
        // no such wait; both cases here have more, so standing cards must have been seen.
        EXPECT_EQ(c.flying == 1, !stillBeforeList) << "landed cards stand until the last one is in";
        EXPECT_EQ(v.stillTiles(), 0u) << "the standing cards give way to the list";
        EXPECT_FALSE(v.flyingIn());
    }
}

TEST_F(PanelArtifactInstNewTest, AChapterCardDrawsItsFramePlateCornerAndRewardStrip) {
    auto list = chapters(1);
    auto reward = std::make_shared<RewardUiData>();
    reward->name = "神器碎片";
    list[0]->rewardList.emplace({reward});
    panel->showChapterList(list);
    ASSERT_NO_FATAL_FAILURE(build());
    for (int i = 0; i < 20 && !cards().listAttached(); ++i) step();
    ASSERT_TRUE(cards().listAttached());
    ArtifactChapterItem* card = nullptr;
    // Items without a record are passed over, as only an item that has one stands for a chapter.
    for (const auto& it : cards().list()->itemList())
        if (auto* c = dynamic_cast<ArtifactChapterItem*>(it.get()); c && c->record()) card = c;
    ASSERT_TRUE(card);
    const auto pictures = widgetPictures(*card);
    struct Want {
        const char* name;
        double x, y, w, h, alpha;
    };
    // Boxes in the card's own units (a three-slice keeps its picture's height, 4 here); the plate's box is that
    // of its slanted drawing.
    for (const auto& w : {Want{"artifact_inst_bg_grid9_0", 0, 80, 289, 453, 1},
                          Want{"bg_border_arrow", 266, 510, 24, 24, 1}, Want{"bg_border_y", 282, 452, 6, 60, 1},
                          Want{"bg_border_x", 209, 527, 60, 6, 1}, Want{"top_black_bg_grid9_0", 10, 400, 270, 4, 0.45},
                          Want{"gray_white_grid9_0", 10, 444, 270, 80, 0.2}}) {
        SCOPED_TRACE(w.name);
        auto got = named(pictures, w.name);
        // Exactly one match is required, so a piece drawn twice fails here and does not slip
        // through on the box of its first copy.
        ASSERT_EQ(got.size(), 1u);
        EXPECT_DOUBLE_EQ(got[0].box.x, w.x);
        EXPECT_DOUBLE_EQ(got[0].box.y, w.y);
        EXPECT_DOUBLE_EQ(got[0].box.width, w.w);
        EXPECT_DOUBLE_EQ(got[0].box.height, w.h);
        EXPECT_NEAR(got[0].alpha, w.alpha, 1e-9);
    }
    auto plate = named(pictures, "white_grid9_0");
    ASSERT_EQ(plate.size(), 1u);
    EXPECT_DOUBLE_EQ(plate[0].object->skewX(), 0.15) << "the name plate leans like the name";
    EXPECT_NEAR(plate[0].alpha, 0.6, 1e-9);
    auto name = withText(widgetTexts(*card), "chapter at01");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->color, ColorUtil::yellow());
    EXPECT_FALSE(withText(widgetTexts(*card), "神器碎片")) << "the reward strip's cards carry no names";
}

TEST_F(PanelArtifactInstNewTest, WithoutChaptersNoCardFliesAndTheListNeverComes) {
    panel->showChapterList({});
    ASSERT_NO_FATAL_FAILURE(build());
    // Longer than a full page needs, since the fourth card lands on frame 9, so a list that was
    // merely late would have shown up by now.
    step(15);
    EXPECT_EQ(cards().flyingInTiles(), 0u);
    EXPECT_FALSE(cards().listAttached());
    EXPECT_TRUE(content().chapterViewShown());
}

TEST_F(PanelArtifactInstNewTest, TheTutorialsTapWorksBeforeTheCardsHaveLanded) {
    panel->showChapterList(chapters(3));
    ASSERT_NO_FATAL_FAILURE(build());
    // After two frames the first cards are still in flight. The assertion that follows guards this
    // premise, without which the test would only repeat the ordinary tap.
    step(2);
    ASSERT_FALSE(cards().listAttached());
    panel->guideClickChapter(0);
    EXPECT_EQ(eventIds(), std::vector<std::string>{IPanelArtifactInstNew::EVENT_PANEL_ARTIFACT_INST_CHAPTER_ITEM_CLICK});
}

TEST_F(PanelArtifactInstNewTest, AChosenChapterFliesItsPageOutAndTheDifficultiesFollowFiveFramesLater) {
    panel->showChapterList(chapters(6));
    ASSERT_NO_FATAL_FAILURE(build());
    for (int i = 0; i < 20 && !cards().listAttached(); ++i) step();
    ASSERT_TRUE(cards().listAttached());
    // Page indexes start at zero. With four cards to a page, six chapters leave two on the second,
    // and only the page in view flies out.
    cards().list()->setPageIndex(1);
    panel->showInstanceList({difficulty(1, true)});
    EXPECT_EQ(cards().flyingOutTiles(), 2u) << "the two cards of page 2";
    EXPECT_FALSE(cards().list()) << "the list goes at once";
    // Stops one frame short and then takes a single step, which pins the hand-over to its exact
    // frame.
    step(ArtifactChapterListContent::HAND_OVER_FRAMES - 1);
    EXPECT_FALSE(content().difficultyViewShown());
    step();
    EXPECT_TRUE(content().difficultyViewShown());
    EXPECT_FALSE(content().chapterViewShown());

    // Back replays the fly-in; chapters shown again before a hand-over leave it undone.
    content().onBack();
    EXPECT_TRUE(content().chapterViewShown());
    EXPECT_TRUE(cards().flyingIn());
    for (int i = 0; i < 20 && !cards().listAttached(); ++i) step();
    panel->showInstanceList({difficulty(1, true)});
    // Partway into the hand-over, so it is still pending when the chapters are shown again.
    step(2);
    panel->showChapterList(chapters(6));
    // Steps past the moment the abandoned hand-over was due, since a leftover one would show
    // itself only then.
    step(ArtifactChapterListContent::HAND_OVER_FRAMES + 5);
    EXPECT_TRUE(content().chapterViewShown());
    EXPECT_FALSE(content().difficultyViewShown()) << "a stale hand-over brought the difficulties back";
}

}  // namespace

// The screen's backdrop fills the window, so the module shows the screen under the top bar: with the bar in
// the layer below the screens, the backdrop takes the touches meant for the bar's back button.
TEST_F(PanelArtifactInstNewTest, TheModuleShowsTheScreenUnderTheTopBar) {
    std::shared_ptr<GpuDisplayBase> bar;
    // The factory stores what it makes in bar, so a null bar afterwards means the root was never
    // asked for a top bar. A plain display is enough, as only its parent layer is checked.
    UIMain::instance()->registerPanelClass(UiConstant::PANEL_TOP, [&] { return bar = std::make_shared<GpuDisplayBase>(); });
    auto table = std::make_shared<ArtifactBattleContainer>();
    table->setInstance(table);
    auto trial = ArtifactBattleModule::instance();
    trial->initialize();
    trial->showPanel();
    step(5);
    ASSERT_TRUE(bar) << "the screen shows no top bar";
    EXPECT_EQ(bar->parent(), UIMain::instance()->topTLayer().get()) << "the top bar stands below the screen";
    // The test gives up its own pointer before the shared instances are reset, so it does not keep
    // the module alive past that point. Without the resets the module and its table would carry
    // over into later tests.
    trial.reset();
    BaseModule::resetForTests();
    DesignInstance<ArtifactBattleContainer>::resetForTests();
}
