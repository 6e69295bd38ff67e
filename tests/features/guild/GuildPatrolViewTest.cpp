// The patrol view, headless and tapped as a player would: the hero rows in a scrolled list without a cap, the
// two slots filled, replaced and emptied by taps, the slots' looks by state with their pictures, reward cards,
// times and buttons, and the countdown that turns a running slot to its reward.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GuildScreenFixture.h"
#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "display/text/UITextField.h"
#include "features/guild/SocietyModule.h"
#include "features/guild/ui/GuildPatrolItems.h"
#include "features/guild/ui/PanelGuild.h"
#include "platform/gpu/TouchProcessor.h"
#include "support/DrawnPictures.h"
#include "support/HeadlessGl.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/scroll/ListPanel.h"

using namespace vt;
using namespace vt::test;

namespace {

using E = GuildTaskHeroUiData;
// These match the opaque fills given to the regions in SetUp, so a pixel read from the screen
// tells which picture lies there: 200, 120, 40 is the 0xC87828 of task_1, and 255, 32, 255 is the
// 0xFF20FF of small_quality_2.
const Rgb TASK1{200, 120, 40}, TASK2{40, 200, 120}, FRAME{32, 255, 255}, QUALITY{255, 32, 255};
// Server time in milliseconds, fixed so that start times taken from it do not depend on when the
// tests run.
constexpr double NOW = 1'700'000'000'000;

// Builds one entry as the module would hand it over: 40 minutes of patrol and two rewards of 100
// and 101. The entry is shared with the view, so a test keeps its pointer both to recognise the
// hero in a slot or row and to read the state the view writes back into it.
GuildTaskHeroUiDataPtr hero(int i, int32_t state = E::GUILD_PANEL_PATROL_EMPTY) {
    auto e = std::make_shared<GuildTaskHeroUiData>();
    e->hero = std::make_shared<HeroUiData>();
    e->hero->id = "h" + std::to_string(i);
    e->hero->name = "英雄" + std::to_string(i);
    e->taskName = "巡逻";
    e->patrolTime = 40;
    e->state = state;
    for (int r = 0; r < 2; ++r) {
        auto reward = std::make_shared<RewardUiData>();
        reward->designAmount = 100 + r;
        e->totalPropAry.push_back(reward);
    }
    return e;
}

// Opens the guild frame with small coloured regions in place of the real pictures, fixes the
// server time and switches to the patrol. SetUp does not wait for the fade-in, so a test that
// depends on the view being fully shown has to step the clock itself. The helpers work in screen
// coordinates built from the view's own layout constants.
class GuildPatrolViewTest : public GuildScreenFixture {
protected:
    void SetUp() override {
        GuildScreenFixture::SetUp();
        std::vector<Region> common = {{"Dummy", 4, 4, 0x00000000}, {"task_1", 28, 12, 0xC87828FF},
                                      {"task_2", 28, 12, 0x28C878FF}, {"select_hero", 20, 20},
                                      {"small_quality_2", 8, 8, 0xFF20FFFF}, {"completed_icon", 20, 20},
                                      {"black_grid9", 8, 8, 0x000000FF}, {"vip_bg", 40, 30}};
        // The stretched pictures come as nine regions each, named with the endings 01 to 09, so
        // every one of the nine has to be registered for a board, a frame or a button.
        for (int i = 1; i <= 9; ++i) {
            common.push_back({"blue_selected_grid9_0" + std::to_string(i), 8, 8, 0x20FFFFFF});
            common.push_back({"bg_grid9_0" + std::to_string(i), 8, 8, 0x141414FF});
            for (const char* g : {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0",
                                  "button_common_yellow_grid9_0", "button_highlight_yellow_grid9_0"})
                common.push_back({g + std::to_string(i), 8, 56, 0x404040FF});
        }
        // A fatal failure inside openGuild would otherwise just return from it; the check stops
        // SetUp here, before panel is used.
        ASSERT_NO_FATAL_FAILURE(openGuild(common));
        Utility::setServerTime(NOW);
        panel->showPanel(IPanelGuild::GUILD_PANEL_PATROL);
    }
    void TearDown() override {
        // The server time is static state that outlives the fixture, so it goes back to the device
        // clock and later tests do not inherit NOW.
        Utility::setServerTime(double(runtime::Clock::deviceMs()));
        GuildScreenFixture::TearDown();
    }
    // A tap on the i-th row standing in the list's window.
    void tapRow(int i) { tap(GuildPatrol::PATROL_LIST_X + 200, GuildPatrol::PATROL_LIST_Y + i * GuildTaskHeroItem::HEIGHT + 80); }
    // Drags one finger in 20 even moves, 16 ms apart; a negative dy pulls the content up towards
    // later rows. With -400 each move is 20 px and the finger, set down 400 px below the list's
    // top, lifts at that top.
    void drag(double dy) {
        const double x = GuildPatrol::PATROL_LIST_X + 200, y = GuildPatrol::PATROL_LIST_Y + 400;
        touches->touch(0, gpu::TouchPhase::BEGAN, x, y);
        for (int i = 1; i <= 20; ++i) {
            clock->advance(16);
            touches->touch(0, gpu::TouchPhase::MOVED, x, y + dy * i / 20);
        }
        clock->advance(16);
        touches->touch(0, gpu::TouchPhase::ENDED, x, y + dy);
        // Leaves time for the list to come to rest, so the next drag or tap meets rows that stand
        // still.
        step(90);
    }
    // Gives null for a slot the map has no entry for, which is how a free slot reads in the checks
    // below.
    GuildTaskHeroUiDataPtr slot(int i) {
        auto it = content().patrol().patrolSlots().find(i);
        return it == content().patrol().patrolSlots().end() ? nullptr : it->second;
    }
    // Finds the row by the identity of its entry, not by hero id, among the items the list has
    // built. Null means no built row carries the entry; the pointer is borrowed from the list and
    // is good only while the list keeps that row.
    GuildTaskHeroItem* row(const GuildTaskHeroUiDataPtr& e) {
        for (const auto& built : content().patrol().patrolView().list()->itemList())
            if (auto* r = dynamic_cast<GuildTaskHeroItem*>(built.get()); r && r->entry() == e) return r;
        return nullptr;
    }
    static int slotX() { return GuildPatrol::PATROL_SLOT_X; }
    static int slotY(int i) { return GuildPatrol::PATROL_SLOT_Y + i * GuildPatrol::PATROL_SLOT_STEP; }
};

}  // namespace

TEST_F(GuildPatrolViewTest, TapsFillTheLowestFreeSlotReplaceAChosenHeroAndTakeAChosenOneOut) {
    std::vector<GuildTaskHeroUiDataPtr> list;
    for (int i = 0; i < 3; ++i) list.push_back(hero(i));
    content().patrol().showHeroList(list, {});
    step(3);
    struct Case {
        int tap;
        const char* slot0;
        const char* slot1;
        const char* what;
    };
    // The cases build on each other: each tap starts from the slots the one before it left.
    // Tapping 0, 1, 2, 1 gives h0 and none, h0 and h1, h2 and h1, then h2 and none. The third tap
    // finds no free slot and so replaces; the fourth hits a hero already chosen and so removes.
    const Case cases[] = {{0, "h0", nullptr, "a free hero fills slot 0"},
                          {1, "h0", "h1", "a second fills slot 1"},
                          {2, "h2", "h1", "a third replaces the hero of slot 0"},
                          {1, "h2", nullptr, "a chosen hero taps out of its slot"}};
    for (const auto& c : cases) {
        tapRow(c.tap);
        // A free slot and an expected nullptr both turn into empty text, so one comparison covers
        // filled and free slots.
        EXPECT_EQ(slot(0) ? slot(0)->hero->id : "", c.slot0 ? c.slot0 : "") << c.what;
        EXPECT_EQ(slot(1) ? slot(1)->hero->id : "", c.slot1 ? c.slot1 : "") << c.what;
    }
    EXPECT_EQ(list[0]->state, E::GUILD_PANEL_PATROL_EMPTY) << "the replaced hero is free again";
    EXPECT_EQ(list[1]->state, E::GUILD_PANEL_PATROL_EMPTY) << "and the one taken out";
    EXPECT_EQ(list[2]->state, E::GUILD_PANEL_PATROL_TASK_READY);
    EXPECT_FALSE(row(list[0])->selectionShown());
    EXPECT_TRUE(row(list[2])->selectionShown()) << "a chosen hero's row carries the frame";
    EXPECT_EQ(content().patrol().patrolSlotItem(1).state(), E::GUILD_PANEL_PATROL_EMPTY);

    // With both slots running or waiting for their reward, a tap changes nothing; nor does a tap on those heroes.
    auto running = hero(5, E::GUILD_PANEL_PATROL_IN_TASK), waiting = hero(6, E::GUILD_PANEL_PATROL_RECEIVE_BONUS);
    // Starting now leaves the full 40 minutes, so the countdown cannot end during the taps and
    // change the state under test.
    running->starTime = NOW;
    auto free = hero(7), done = hero(8, E::GUILD_PANEL_PATROL_COMPLETED_TASK);
    // The map puts the same entries into the slots that the list shows as rows, so a slot and its
    // row share one state.
    content().patrol().showHeroList({running, waiting, free, done}, {{0, running}, {1, waiting}});
    step(3);
    // Row 2 is the free hero, who would fill or replace a slot if either were open; the other
    // three are heroes whose own state rules a tap out.
    for (int i = 0; i < 4; ++i) tapRow(i);
    EXPECT_EQ(slot(0), running);
    EXPECT_EQ(slot(1), waiting);
    EXPECT_EQ(free->state, E::GUILD_PANEL_PATROL_EMPTY);
    EXPECT_EQ(running->state, E::GUILD_PANEL_PATROL_IN_TASK);
    EXPECT_EQ(done->state, E::GUILD_PANEL_PATROL_COMPLETED_TASK);
    EXPECT_TRUE(row(waiting)->selectionShown()) << "a reward-waiting row carries the frame";
    EXPECT_FALSE(row(done)->selectionShown()) << "a collected one does not";
}

// A patrolled hero's row: the dark panel with the completed mark and its text centred in the 214 px right of the
// hero card.
TEST_F(GuildPatrolViewTest, ACompletedRowsPanelMarkAndTextAreCentredInTheRowsRightPart) {
    auto done = hero(8, E::GUILD_PANEL_PATROL_COMPLETED_TASK);
    content().patrol().showHeroList({done}, {});
    step(3);
    auto* r = row(done);
    ASSERT_TRUE(r);
    // The right part begins at WIDTH - 214 and its middle lies 107 further, measured from the
    // row's left edge.
    const double centre = GuildTaskHeroItem::WIDTH - 214 + 107;
    // Picture boxes are in screen coordinates; taking off the row's own left edge makes them
    // comparable with the centre above.
    const auto origin = r->panelBottomLayer()->localToGlobal({0, 0}).x;
    // The row's top layer is merged into the list's: its mark is found on the screen, the only one.
    const auto centredAt = [&](const std::vector<DrawnPicture>& pictures, const char* name) {
        for (const auto& p : pictures)
            if (p.name == name) return p.box.x - origin + p.box.width / 2;
        // Stands for a picture that was not drawn; it lies outside the row, so the comparison with
        // the centre fails.
        return -1.0;
    };
    // Searched in the row alone, because the VIP line's plate is drawn with black_grid9 too and
    // would be mistaken for the panel in a search of the whole screen.
    EXPECT_DOUBLE_EQ(centredAt(drawnPictures(*r), "black_grid9"), centre) << "the dark panel";
    EXPECT_DOUBLE_EQ(centredAt(drawnPictures(*panel), "completed_icon"), centre) << "the mark";
    const auto doneText = StringTableManager::instance().getValue("UI_GUILD_PATROL_COMPLETED_TASK_TXT");
    // Stays false when no field has the text, so a missing text fails as well as a misplaced one.
    // Field positions are already relative to the row's layer and need no origin taken off.
    bool textCentred = false;
    for (const auto& child : r->textLayer()->children())
        if (auto* t = dynamic_cast<UITextField*>(child.get()); t && t->text() == std::optional<std::string>(doneText))
            textCentred = std::abs(t->x() + t->width() / 2 - centre) <= 1;
    EXPECT_TRUE(textCentred) << "the text";
}

TEST_F(GuildPatrolViewTest, TwelveHeroesStandInOneScrolledListAndTheLastIsReachedAndTapped) {
    std::vector<GuildTaskHeroUiDataPtr> list;
    for (int i = 0; i < 12; ++i) list.push_back(hero(i));
    content().patrol().showHeroList(list, {});
    step(3);
    ASSERT_TRUE(content().patrol().patrolView().list());
    EXPECT_EQ(content().patrol().patrolView().list()->totalItemLength(), 12) << "every hero, no cap";
    // Up to 2400 px of travel in all; the tap below counts on the list having stopped at its end,
    // not on an exact distance.
    for (int i = 0; i < 6; ++i) drag(-400);
    // At the end of the list the last row's foot stands at the window's foot: its middle is one row above it.
    tap(GuildPatrol::PATROL_LIST_X + 200, GuildPatrol::PATROL_LIST_Y + GuildPatrol::PATROL_VIEW_H - 80);
    EXPECT_EQ(slot(0), list[11]) << "the twelfth hero, reached by scrolling";
}

TEST_F(GuildPatrolViewTest, ASlotShowsItsLookByStateAndItsCountdownEndsInTheRewardLook) {
    auto chosen = hero(0, E::GUILD_PANEL_PATROL_TASK_READY);
    auto running = hero(1, E::GUILD_PANEL_PATROL_IN_TASK);
    // Read afresh instead of using NOW, since the server time runs on with the clock.
    const double t0 = Utility::getServerTime();
    // The patrol lasts 40 x 60,000 = 2,400,000 ms and began 2,398,500 ms ago. The 1,500 ms left
    // are shown rounded up, as two seconds.
    running->starTime = t0 - 40 * 60'000.0 + 1500;  // 1.5 s left
    running->quickTaskCash = 12;
    content().patrol().showHeroList({chosen, running}, {{0, chosen}, {1, running}});
    auto& first = content().patrol().patrolSlotItem(0);
    auto& second = content().patrol().patrolSlotItem(1);
    ASSERT_TRUE(first.timeText() && second.timeText());
    EXPECT_EQ(first.timeText()->text(), std::optional<std::string>("00:40")) << "the chosen slot shows the duration";
    EXPECT_EQ(second.timeText()->text(), std::optional<std::string>("00:00:02"))
        << "the running one the time left, a started second counting whole";
    ASSERT_TRUE(first.button() && second.button());
    auto shot = draw();
    EXPECT_TRUE(near(at(shot, slotX() + 540, slotY(0) + 240), TASK1, 12)) << "slot 0's picture";
    EXPECT_TRUE(near(at(shot, slotX() + 540, slotY(1) + 240), TASK2, 12)) << "slot 1's picture";
    // Two reward cards 110 apart.
    const int rx = slotX() + GuildPatrolItem::REWARD_X + 45, ry = slotY(0) + GuildPatrolItem::REWARD_Y + 45;
    EXPECT_TRUE(near(at(shot, rx, ry), QUALITY, 8));
    EXPECT_TRUE(near(at(shot, rx + GuildPatrolItem::REWARD_GAP, ry), QUALITY, 8));
    // The entry has two rewards, so the place where a third card would stand must not have its
    // colour.
    EXPECT_FALSE(near(at(shot, rx + 2 * GuildPatrolItem::REWARD_GAP, ry), QUALITY, 8));

    // Emptied before the tap so that the last event can only come from what follows.
    events.got.clear();
    tap(slotX() + GuildPatrolItem::BUTTON_X + 90, slotY(1) + GuildPatrolItem::BUTTON_Y + 28);
    // back() must not be called on an empty list, hence the null in its place; no event and an
    // event of another type both end as a null pointer, which the next line catches.
    auto cash = std::dynamic_pointer_cast<GuildPatorlEvent>(events.got.empty() ? nullptr : events.got.back());
    ASSERT_TRUE(cash);
    EXPECT_EQ(cash->getId(), SocietyModule::EVENT_PATROL_CASH_TASK);
    EXPECT_EQ(cash->heroData, running);
    EXPECT_EQ(cash->index, 1);

    // The clock runs on: the first tick shows a second less, the next one the end and the reward look.
    while (Utility::getServerTime() < t0 + 1000) step();
    // The loop stops as soon as the time is reached; one more step lets the slot take it in. With
    // 1,000 ms gone 500 ms are left, shown as one second.
    step();
    EXPECT_EQ(second.state(), E::GUILD_PANEL_PATROL_IN_TASK);
    EXPECT_EQ(second.timeText()->text(), std::optional<std::string>("00:00:01"));
    while (Utility::getServerTime() < t0 + 2000) step();
    // Now 2,000 ms have gone of the 1,500 that were left, so this tick finds the patrol over.
    step();
    EXPECT_EQ(second.state(), E::GUILD_PANEL_PATROL_RECEIVE_BONUS) << "no time left: the reward waits";
    EXPECT_EQ(running->state, E::GUILD_PANEL_PATROL_RECEIVE_BONUS) << "the shared entry follows";
    events.got.clear();
    // The same spot as the tap before, but the button now claims the reward, so the event follows
    // the slot's state.
    tap(slotX() + GuildPatrolItem::BUTTON_X + 90, slotY(1) + GuildPatrolItem::BUTTON_Y + 28);
    ASSERT_FALSE(events.got.empty());
    EXPECT_EQ(events.got.back()->getId(), SocietyModule::EVENT_PATROL_RECEIVE_BONUS);

    // The dispatch accepted: the chosen slot runs from the given start with the given price.
    content().patrol().starTask(Utility::getServerTime(), 0, 30);
    EXPECT_EQ(first.state(), E::GUILD_PANEL_PATROL_IN_TASK);
    EXPECT_EQ(chosen->quickTaskCash, 30);
    EXPECT_EQ(first.timeText()->text(), std::optional<std::string>("00:40:00")) << "the whole-minute duration";
    content().patrol().starTask(Utility::getServerTime(), 0, -1);
    EXPECT_EQ(chosen->quickTaskCash, 30) << "a negative price leaves the one shown";
}

TEST_F(GuildPatrolViewTest, DurationsAreHoursAndMinutesAndTheSavedTimeAWholePercentCutDown) {
    // Hours are not wrapped at a day and may take three digits: 6000 minutes are 100 hours.
    const std::pair<int32_t, const char*> cases[] = {{0, "00:00"}, {9, "00:09"}, {90, "01:30"}, {600, "10:00"}, {6000, "100:00"}};
    for (const auto& [minutes, shown] : cases) EXPECT_EQ(patrolDuration(minutes), shown) << minutes;
    // The last case tells cutting from rounding: 0.29 times 100 is 28.999999999999996 in a double,
    // which cuts down to 28.
    const std::pair<double, const char*> saved[] = {{0, "-0%"}, {0.15, "-15%"}, {0.29, "-28%"}};
    for (const auto& [fraction, shown] : saved) EXPECT_EQ(GuildPatrol::patrolSavedText(fraction), shown) << fraction;
}

TEST_F(GuildPatrolViewTest, ASlotShowsAnIncomeLabelInItsFinishedAndPatrolLooksOnly) {
    const auto label = [](const char* key) { return StringTableManager::instance().getValue(key); };
    const std::string expected = label("UI_GUILD_PATROL_TASK_EXPECTED_TOTAL_INCOME_TXT"),
                      earned = label("UI_GUILD_PATROL_TASK_TOTAL_INCOME_TXT");
    struct Case {
        int32_t state;
        bool expected, earned;
    };
    // A chosen hero who has not set out shows the expected income just like a running one. A
    // collected hero shows neither label, the same as an empty slot.
    const Case cases[] = {{E::GUILD_PANEL_PATROL_RECEIVE_BONUS, false, true},
                          {E::GUILD_PANEL_PATROL_IN_TASK, true, false},
                          {E::GUILD_PANEL_PATROL_EMPTY, false, false},
                          {E::GUILD_PANEL_PATROL_COMPLETED_TASK, false, false},
                          {E::GUILD_PANEL_PATROL_TASK_READY, true, false}};
    // One slot goes through all the states, so a label left over from the previous look would show
    // up as a failure in the next.
    auto& slot = content().patrol().patrolSlotItem(0);
    for (const auto& c : cases) {
        auto e = hero(0, c.state);
        // With a start of now the running case has its whole duration ahead and is not turned to
        // the reward look by its countdown.
        e->starTime = Utility::getServerTime();
        slot.setTaskHeroData(e);
        bool hasExpected = false, hasEarned = false;
        for (const auto& child : slot.textLayer()->children())
            if (auto* t = dynamic_cast<UITextField*>(child.get())) {
                hasExpected = hasExpected || t->text() == std::optional<std::string>(expected);
                hasEarned = hasEarned || t->text() == std::optional<std::string>(earned);
            }
        EXPECT_EQ(hasExpected, c.expected) << "state " << c.state;
        EXPECT_EQ(hasEarned, c.earned) << "state " << c.state;
    }
}

TEST_F(GuildPatrolViewTest, ACountdownRunsOnWhileThePatrolIsHiddenAndItsSlotShowsTheRewardOnReturn) {
    auto running = hero(1, E::GUILD_PANEL_PATROL_IN_TASK);
    const double t0 = Utility::getServerTime();
    running->starTime = t0 - 40 * 60'000.0 + 1500;  // 1.5 s left
    content().patrol().showHeroList({running}, {{0, running}});
    // Lets the patrol fade in before switching away, giving up after 30 steps so that a view that
    // never shows cannot hang the test.
    for (int i = 0; i < 30 && !content().viewShown(); ++i) step();
    panel->showPanel(IPanelGuild::GUILD_PANEL_INDEX);
    while (Utility::getServerTime() < t0 + 2000) step();
    // By now the 1.5 s are over while the index is the sub-screen shown, so the state below can
    // only have changed if the hidden slot kept counting.
    step();
    EXPECT_EQ(content().patrol().patrolSlotItem(0).state(), E::GUILD_PANEL_PATROL_RECEIVE_BONUS)
        << "the time ran out while the home showed";
    EXPECT_EQ(running->state, E::GUILD_PANEL_PATROL_RECEIVE_BONUS);
    panel->showPanel(IPanelGuild::GUILD_PANEL_PATROL);
    for (int i = 0; i < 30 && !content().viewShown(); ++i) step();
    ASSERT_TRUE(content().patrol().patrolSlotItem(0).button());
    // Drops whatever the two switches may have sent, leaving the tap's event as the last one.
    events.got.clear();
    tap(slotX() + GuildPatrolItem::BUTTON_X + 90, slotY(0) + GuildPatrolItem::BUTTON_Y + 28);
    ASSERT_FALSE(events.got.empty());
    EXPECT_EQ(events.got.back()->getId(), SocietyModule::EVENT_PATROL_RECEIVE_BONUS) << "the claim button shows";
}

// The view stands on two boards, the hero list's around the list's window and the slots' around both slots, and
// the VIP line lies on a dark plate leaning forward at the top of the slots' board, its plate image on it.
TEST_F(GuildPatrolViewTest, TheListAndTheSlotsStandOnTheirBoardsAndTheVipLineOnItsSlantedPlate) {
    // No heroes and no filled slots: the boards and the VIP plate have to stand without them.
    content().patrol().showHeroList({}, {});
    step(60);  // the fade-in's end
    const auto pictures = drawnPictures(*panel);
    const auto boards = named(pictures, "bg_grid9_0");
    // The nine regions of a board count as one picture under their common name, so two boards give
    // two entries.
    ASSERT_EQ(boards.size(), 2u);
    const gpu::Rectangle list{double(GuildPatrol::PATROL_LIST_X), double(GuildPatrol::PATROL_LIST_Y), double(GuildTaskHeroItem::WIDTH),
                              double(GuildPatrol::PATROL_VIEW_H)};
    // Reaches from the top of the first slot to the foot of the second, the gap between them
    // included.
    const gpu::Rectangle slots{double(slotX()), double(slotY(0)), double(GuildPatrolItem::WIDTH),
                               double(slotY(1) + GuildPatrolItem::HEIGHT - slotY(0))};
    // Shared edges count as inside, so a board exactly as large as its content passes.
    auto holds = [](const gpu::Rectangle& outer, const gpu::Rectangle& inner) {
        return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
               outer.y + outer.height >= inner.y + inner.height;
    };
    // Either board may be drawn first, so both are tried.
    EXPECT_TRUE(holds(boards[0].box, list) || holds(boards[1].box, list)) << "a board around the hero list";
    EXPECT_TRUE(holds(boards[0].box, slots) || holds(boards[1].box, slots)) << "a board around the slots";
    for (const auto& b : boards) EXPECT_LE(b.box.y + b.box.height, 720) << "on the screen";
    const auto plateCandidates = named(pictures, "black_grid9");  // kept: plate points into it
    // The slant tells the plate from other dark panels drawn with the same picture; it stays null
    // when none is slanted.
    const DrawnPicture* plate = nullptr;
    for (const auto& p : plateCandidates)
        if (p.object->skewX() != 0) plate = &p;
    ASSERT_TRUE(plate) << "a dark slanted plate";
    EXPECT_DOUBLE_EQ(plate->object->skewX(), GuildPatrol::VIP_PLATE_SKEW);
    const auto vip = named(pictures, "vip_bg");
    ASSERT_EQ(vip.size(), 1u);
    // Tests a single point 10 px in and 5 px down from the image's corner, so the image may reach
    // beyond the plate elsewhere.
    EXPECT_TRUE(holds(plate->box, {vip[0].box.x + 10, vip[0].box.y + 5, 1, 1})) << "the VIP plate stands on it";
    EXPECT_LT(plate->box.y + plate->box.height, slotY(0)) << "above the first slot";
}
