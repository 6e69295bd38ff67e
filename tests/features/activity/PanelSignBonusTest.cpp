// The sign-in screen headless on a small common atlas: the day cells in their states, the grid scrolled to the
// current day's row, the accumulate box's figure and button, a cell redrawn after a claim, and the tutorial's
// hooks raising the screen's events.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ActivityScreenFixture.h"

#include "display/geom/UIGrid9Manager.h"
#include "display/texture/ImageWrapper.h"
#include "features/activity/login/PanelLoginBonus.h"
#include "features/activity/sign/PanelSignBonus.h"
#include "support/DrawnPictures.h"
#include "support/HeadlessGl.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/RewardUiData.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/counters/UIAutoNumber.h"

using namespace vt;
using namespace vt::test;

namespace {

// Only the day and its state are filled in. Tests that need a VIP level or a reward set it on the
// returned record before handing it to the panel.
SignBonusUiDataPtr day(int32_t d, int32_t state) {
    auto r = std::make_shared<SignBonusUiData>();
    r->day = d, r->state = state;
    return r;
}

class PanelSignBonusTest : public ActivityScreenFixture<PanelSignBonus> {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        // The regions are gathered before open() receives them; each name here is one that the
        // cells, the title or the accumulate box may look up.
        std::vector<Region> common = {{"bonus_activity_txt_bg", 8, 8}, {"sign_bonus_title", 8, 8},
                                      {"dashed_left", 2, 8}, {"dashed_top", 8, 2}, {"continue_receive_txt", 8, 8},
                                      {"select_hero", 8, 8}, {"vip_double_bg_grid9", 8, 8},
                                      {"vip_double_bg_right_grid9", 8, 8}, {"vip_double_txt", 8, 8}};
        // Each prefix yields nine pieces numbered 1 to 9, so "item_grid9_0" gives "item_grid9_01"
        // up to "item_grid9_09".
        for (const char* g : {"select_tips_grid9_0", "select_bg_grid9_0", "item_grid9_0"})
            for (int i = 1; i <= 9; ++i) common.push_back({g + std::to_string(i), 4, 4});
        addButtonSkins(common, {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0"});
        // A fatal assertion inside a helper ends only that helper, so the wrapper is what stops
        // SetUp when the screen fails to open.
        ASSERT_NO_FATAL_FAILURE(open(IPanelSignBonus::ID, common));
    }
    // Starts the load, steps up to 20 frames until the content reports itself built, then runs 40
    // more before a test reads the cells. Data given to the panel earlier has to survive until
    // then.
    void build() {
        panel->loadTextuer();
        for (int i = 0; i < 20 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
        step(40);
    }
    SignBonusContent& content() { return *panel->signContent(); }
};

}  // namespace

TEST_F(PanelSignBonusTest, DaysGivenBeforeTheBuildShowTheirStatesAndTheBoxItsFigure) {
    std::vector<SignBonusUiDataPtr> days;
    const int32_t states[] = {2, 4, 3, 1, 0, 0, 0};
    for (int32_t i = 0; i < 7; ++i) days.push_back(day(i + 1, states[i]));
    // Both calls come before build(), so the screen has to keep the days and the figure and apply
    // them once its parts exist.
    panel->showBonus(days, 4);
    panel->setAccumulateBonus({}, 2, 3);
    build();
    auto cells = content().cells();
    // Asserted rather than expected, because the loop below indexes the seven-entry images array
    // by cell number.
    ASSERT_EQ(cells.size(), 7u);
    const char* images[] = {"green_grid9", "red_grid9", "green_grid9", "black_grid9", "black_grid9", "black_grid9", "black_grid9"};
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i]->stateImage(), images[i]) << i;
    EXPECT_EQ(content().figure(), "2/3");
    ASSERT_TRUE(content().receiveButton());
    EXPECT_FALSE(content().receiveButton()->enabled()) << "not yet due";
    // The count reaches the target, 3 of 3, on a screen already built, so the button has to change
    // in place; at 2 of 3 it was disabled.
    panel->refreshAccumulateDay(3, 3);
    EXPECT_TRUE(content().receiveButton()->enabled());
    // A new record, not the one shown before, so the panel has to find the cell by its day: day 4
    // is cells[3]. The cell pointers were taken before the refresh and are read after it, so a
    // refresh must redraw the cell, not replace it.
    auto signedDay = day(4, SignBonusUiData::SIGNED);
    panel->refreshBonus(signedDay);
    EXPECT_EQ(cells[3]->stateImage(), "green_grid9");
    EXPECT_EQ(cells[4]->stateImage(), "black_grid9") << "the other cells stay";
}

// Each state's parts over the background: dashed edges always, the signed mark, the frames of the day to sign
// (its outer one pulsing) and the label of the VIP share still to collect; V and the level on the VIP badge.
TEST_F(PanelSignBonusTest, EachCellStateDrawsItsPartsAndTheVipMarkReadsVAndTheLevel) {
    using D = SignBonusUiData;
    // The lists are compared as whole vectors, so the order of the parts and the repeated dashed
    // edges count as well as the names.
    const struct {
        int32_t state;
        std::vector<std::string> parts;
    } cases[] = {
        {D::NOT_SING, {"dashed_left", "dashed_left", "dashed_top", "dashed_top"}},
        {D::CAN_SING, {"dashed_left", "dashed_left", "dashed_top", "dashed_top", "select_tips_grid9_0", "select_bg_grid9_0"}},
        {D::SIGNED, {"dashed_left", "dashed_left", "dashed_top", "dashed_top", "select_hero"}},
        {D::VIP_DOUBLE_SIGN, {"dashed_left", "dashed_left", "dashed_top", "dashed_top", "select_hero", "continue_receive_txt"}},
        {D::SIGN_OVERDUE, {"dashed_left", "dashed_left", "dashed_top", "dashed_top"}},
    };
    std::vector<SignBonusUiDataPtr> days;
    // The size is read before the push, so the days run 1, 2, 3 and so on, in step with the cases.
    for (const auto& c : cases) days.push_back(day(int32_t(days.size()) + 1, c.state));
    // Only the second day gets a level, which gives both sides of the mark: "V3" on cells[1] and
    // an empty text on cells[0].
    days[1]->vipLevel = 3;
    panel->showBonus(days, 1);
    build();
    auto cells = content().cells();
    ASSERT_EQ(cells.size(), days.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i]->stateParts(), cases[i].parts);
    }
    EXPECT_EQ(cells[1]->vipText(), "V3");
    EXPECT_EQ(cells[0]->vipText(), "") << "no VIP share, no mark";
}

TEST_F(PanelSignBonusTest, TheDayToSignPulsesOnStageUntilItsClaimRedrawsIt) {
    auto engine = headlessEngine(1280, 720);
    // The pulse runs only while the panel is on a stage, so it is added here before the build.
    engine->stage().addChild(panel);
    panel->showBonus({day(1, SignBonusUiData::CAN_SING)}, 1);
    build();
    auto cells = content().cells();
    ASSERT_EQ(cells.size(), 1u);
    auto* cell = cells[0];
    ASSERT_TRUE(cell->pulseFrame());
    EXPECT_TRUE(cell->pulsing());
    // Read rather than assumed, since the frames stepped in build() may already have moved the
    // alpha.
    const double a0 = cell->pulseFrame()->alpha();
    step(3);
    EXPECT_NEAR(cell->pulseFrame()->alpha(), a0 - 0.15, 1e-6) << "0.05 a frame down";
    // At 0.05 a frame even a full alpha of 1 reaches 0 within 20 frames, so 40 more are sure to
    // pass the bottom. An alpha that did not turn round would fail the next check.
    step(40);
    EXPECT_GT(cell->pulseFrame()->alpha(), 0) << "back up after reaching 0";
    engine->stage().removeChild(panel);
    EXPECT_FALSE(cell->pulsing()) << "off the stage";
    engine->stage().addChild(panel);
    EXPECT_TRUE(cell->pulsing());
    auto record = day(1, SignBonusUiData::SIGNED);
    record->vipLevel = 2;
    // The claim arrives while the cell is pulsing on stage, so the redraw has to stop the pulse
    // and drop the frame as well as change the background.
    panel->refreshBonus(record);
    EXPECT_FALSE(cell->pulsing());
    EXPECT_FALSE(cell->pulseFrame());
    EXPECT_EQ(cell->stateImage(), "green_grid9");
}

TEST_F(PanelSignBonusTest, TheGridScrollsToTheCurrentDaysRow) {
    struct Case {
        // The offsets fit rows of six days, 137 apart: day 7 is (7 - 1) / 6 = row 1, so -137. Day
        // 31 is row 5, which would be -685, but the scroll stops at -411, the same as for day 19
        // in row 3. Six days fill one row and never scroll.
        int32_t days, day;
        double offset;
    } cases[] = {{31, 1, 0}, {31, 7, -137}, {31, 13, -274}, {31, 19, -411}, {31, 31, -411}, {6, 6, 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(SignBonusContent::scrollOffset(c.days, c.day), c.offset) << c.days << "/" << c.day;
}

TEST_F(PanelSignBonusTest, TheTutorialsHooksRaiseTheScreensEvents) {
    panel->showBonus({day(1, SignBonusUiData::NOT_SING)}, 1);
    build();
    // The argument is an index from 0, not a day number: 0 raises the event for day 1. Unlike a
    // touch, the hook does so even for a day in the NOT_SING state.
    panel->guideReceiveSignBonus(0);
    panel->guideReceiveSignBonus(5);  // no such day: nothing
    panel->guideReceiveBtnSignBonus();
    // Three calls but two events, as index 5 lies past the single day. The assertion also guards
    // the two indexed reads below.
    ASSERT_EQ(events.got.size(), 2u);
    auto e = std::dynamic_pointer_cast<SignBonusEvent>(events.got[0]);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->bonusData->day, 1) << "whatever its state";
    EXPECT_EQ(events.got[1]->getId(), IPanelSignBonus::EVENT_PANEL_SIGN_BONUS_RECEIVE_ACCUMULATE_CLICK);
}

// A touch on a cell that can be signed claims its day, and so does a release on its reward card; the other
// states claim nothing wherever they are touched.
TEST_F(PanelSignBonusTest, ATouchOnASignableCellOrItsCardClaimsTheDayAndNoOtherStateDoes) {
    auto engine = headlessEngine(1280, 720);
    engine->stage().addChild(panel);
    std::vector<SignBonusUiDataPtr> days;
    // One day per state, in an order the loop below relies on: the cell at index i has states[i]
    // and day i + 1.
    const int32_t states[] = {SignBonusUiData::NOT_SING, SignBonusUiData::CAN_SING, SignBonusUiData::SIGNED,
                              SignBonusUiData::VIP_DOUBLE_SIGN, SignBonusUiData::SIGN_OVERDUE};
    for (int32_t i = 0; i < 5; ++i) {
        days.push_back(day(i + 1, states[i]));
        // The reward is what gives a cell its card, and the loop below asserts that card for each
        // state.
        days.back()->bonus = std::make_shared<RewardUiData>();
        days.back()->bonus->id = "1", days.back()->bonus->tipsDes = "说明";
    }
    panel->showBonus(days, 2);
    build();
    auto cells = content().cells();
    ASSERT_EQ(cells.size(), 5u);
    // Presses and releases at the centre of the box and returns the day claimed: 0 for no claim,
    // -1 for a second claim or an event without its record. Earlier events are cleared first so
    // that each tap is counted alone.
    auto tap = [&](const gpu::Rectangle& box) {
        events.got.clear();
        auto& touch = engine->touchProcessor();
        const double x = box.x + box.width / 2, y = box.y + box.height / 2;
        touch.touch(0, gpu::TouchPhase::BEGAN, x, y);
        // Frames are stepped after the press and again after the release, so the two phases are
        // handled apart and the events have been raised before they are counted.
        step(2);
        touch.touch(0, gpu::TouchPhase::ENDED, x, y);
        step(2);
        int32_t claimed = 0;
        for (const auto& e : events.got)
            if (auto s = std::dynamic_pointer_cast<SignBonusEvent>(e)) {
                if (claimed) return -1;  // one touch, one claim
                claimed = s->bonusData ? s->bonusData->day : -1;
            }
        return claimed;
    };
    for (size_t i = 0; i < cells.size(); ++i) {
        const bool claims = states[i] == SignBonusUiData::CAN_SING || states[i] == SignBonusUiData::VIP_DOUBLE_SIGN;
        const auto cell = cells[i]->getBounds(nullptr);
        ASSERT_TRUE(cells[i]->card()) << i;
        // The card's touch area stands 3 px out of its 16, 20 place in the cell and is 98 wide.
        const gpu::Rectangle card{cell.x + 13, cell.y + 17, 98, 98};
        // The cell's lower band, clear of the card.
        const gpu::Rectangle band{cell.x, card.y + card.height + 2, cell.width, 6};
        EXPECT_EQ(tap(band), claims ? int32_t(i) + 1 : 0) << "the cell of state " << states[i];
        // No refreshBonus() comes between the two taps, so the cell keeps its state and the card
        // must claim the same day again.
        EXPECT_EQ(tap(card), claims ? int32_t(i) + 1 : 0) << "the card of state " << states[i];
    }
}

namespace {

class PanelLoginBonusTest : public ActivityScreenFixture<PanelLoginBonus> {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        std::vector<Region> common = {{"bonus_activity_txt_bg", 8, 8}};
        // The digit is appended directly to each prefix, so the one without a trailing "_0" gives
        // "res_small_icon_grid91" to "res_small_icon_grid99".
        for (const char* g : {"item_blue_grid9_0", "button_bg_grid9_0", "dark_green_grid9_0", "res_small_icon_grid9",
                              "small_quality_shadow_grid9_0"})
            for (int i = 1; i <= 9; ++i) common.push_back({g + std::to_string(i), 4, 4});
        // One image per digit, so any day number can be composed from them.
        for (int d = 0; d <= 9; ++d) common.push_back({"yellow_texture_" + std::to_string(d), 20, 30});
        addButtonSkins(common, {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0"});
        ASSERT_NO_FATAL_FAILURE(open(IPanelLoginBonus::ID, common));
    }
};

// Steps until the picture arrives (or 10 frames).
template <class Content>
bool pictureArrives(Content& c, const std::function<void()>& step) {
    // The step comes in as a function because step() belongs to the fixture, which a free template
    // cannot reach. The wait ends at the first frame that has a picture.
    for (int i = 0; i < 10 && !c.picture(); ++i) step();
    return c.picture() != nullptr;
}

}  // namespace

TEST_F(PanelSignBonusTest, TheFixedPictureStandsOnceLoadedAndGoesWithTheScreen) {
    // The picture is put in place before the build starts loading. Its height, 40, differs from
    // its width, 30, so the check below cannot pass on the wrong side.
    putPicture(SignBonusContent::picturePath(), 30, 40, 0xFF8000FF);
    build();
    ASSERT_TRUE(pictureArrives(content(), [&] { step(); }));
    EXPECT_EQ(content().picture()->height(), 40);
    // The content object outlives clearPanel() and is asked again afterwards; only its picture has
    // to be gone.
    panel->clearPanel();
    EXPECT_FALSE(content().picture());
}

TEST_F(PanelLoginBonusTest, TheFixedPictureOfEveryLanguageStandsOnceLoaded) {
    putPicture(LoginBonusContent::PICTURE_PATH, 30, 50, 0x2040FFFF);
    auto& c = *panel->loginContent();
    c.loadTextuer();
    for (int i = 0; i < 20 && !c.built(); ++i) step();
    ASSERT_TRUE(c.built());
    ASSERT_TRUE(pictureArrives(c, [&] { step(); }));
    EXPECT_EQ(c.picture()->height(), 50);
    panel->clearPanel();
    EXPECT_FALSE(c.picture());
}

// A day still to claim (or not yet due) stands on the button box with its blue band; a claimed or missed one
// has neither.
TEST_F(PanelLoginBonusTest, ADayToClaimHasTheBlueBandUnderItsButton) {
    std::vector<LoginBonusUiDataPtr> rows;
    // The two open states come first, which is what the test on the index below depends on.
    for (int32_t s : {LoginBonusUiData::BONUS_CAN_RECEIVE, 0, LoginBonusUiData::BONUS_RECEIVE, LoginBonusUiData::BONUS_NOT_RECEIVE}) {
        auto r = std::make_shared<LoginBonusUiData>();
        r->day = int32_t(rows.size()) + 1, r->state = s;
        rows.push_back(r);
    }
    auto& c = *panel->loginContent();
    c.showBonus(rows, 1);
    c.loadTextuer();
    for (int i = 0; i < 20 && !c.built(); ++i) step();
    ASSERT_TRUE(c.built());
    step(10);
    auto items = c.rows();
    ASSERT_EQ(items.size(), rows.size());
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        const bool open = i < 2;
        ASSERT_EQ(static_cast<bool>(items[i]->band()), open);
        // A closed row has no band, so the loop must move on before reading its images.
        if (!open) continue;
        for (const auto& piece : items[i]->band()->images()) EXPECT_TRUE(piece) << "the band's pieces are in the atlas";
    }
}

// A day's row reads "第", its number in the yellow digit images at 70 %, "天"; the reward slots it has no reward
// for show the empty frame and its shadow, both faint.
TEST_F(PanelLoginBonusTest, TheDayIsDrawnInDigitImagesAndEmptySlotsAreFaintFrames) {
    auto row = std::make_shared<LoginBonusUiData>();
    // The row is given no rewards, so each of its slots has to fall back to the empty frame.
    row->day = 3, row->state = LoginBonusUiData::BONUS_NOT_CAN_RECEIVE;
    auto& c = *panel->loginContent();
    c.showBonus({row}, 1);
    c.loadTextuer();
    for (int i = 0; i < 20 && !c.built(); ++i) step();
    ASSERT_TRUE(c.built());
    step(10);
    auto items = c.rows();
    ASSERT_EQ(items.size(), 1u);
    auto* item = items[0];
    ASSERT_TRUE(item->dayDigits());
    EXPECT_DOUBLE_EQ(item->dayDigits()->scaleX(), 0.7);
    EXPECT_DOUBLE_EQ(item->dayDigits()->scaleY(), 0.7);
    EXPECT_EQ(item->dayDigits()->row()->numChildren(), 1) << "the day number 3 is one digit image";
    std::vector<std::string> texts;
    for (const auto& t : drawnTexts(*panel)) texts.push_back(t.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "第"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "天"), texts.end());
    // The whole phrase must be absent too, otherwise the day could be drawn twice, as text and as
    // digit images.
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "第3天"), texts.end()) << "the number is not a text";
    int frames = 0, shadows = 0;
    for (const auto& p : drawnPictures(*panel)) {
        if (p.name != "res_small_icon_grid9" && p.name != "small_quality_shadow_grid9_0") continue;
        EXPECT_NEAR(p.alpha, 0.2, 0.01) << p.name;
        // The conditional picks which counter to increment; the filter above leaves only these two
        // names. Four slots give four frames and four shadows.
        ++(p.name == "res_small_icon_grid9" ? frames : shadows);
    }
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(shadows, 4);
}
