/*
 * Drives the formation model through its public calls: heroes and pets are shown by slot, pointer
 * presses, moves and releases are fed in, and the resulting lists, selections, drop targets and
 * callbacks are checked. In the default layout six hero slots form three teams of two, with 0, 2
 * and 4 as main slots, 1, 3 and 5 as substitutes, and one pet place for each team. A drag is
 * traced as the cell's rest x plus the pointer's movement. Table cases each run on a fresh model,
 * so no selection or drag carries over.
 */
#include <gtest/gtest.h>

#include "features/formation/TacticalSlotModel.h"

using namespace vt;

namespace {

std::shared_ptr<HeroUiData> hero(const std::string& id, int32_t fighting = 0) {
    auto h = std::make_shared<HeroUiData>();
    h->id = id;
    h->fighting = fighting;
    return h;
}

RoziviPetUiDataPtr pet(int32_t index) {
    auto p = std::make_shared<RoziviPetUiData>();
    p->index = index;
    return p;
}

// Heroes by slot from a pattern: "a.b..." puts hero a in slot 0 and b in slot 2.
std::vector<std::shared_ptr<HeroUiData>> slots(const std::string& pattern) {
    // Unnamed slots stay null, which stands for empty: "ab" leaves slots 2 to 5 null, and
    // characters past the sixth are ignored.
    std::vector<std::shared_ptr<HeroUiData>> out(6);
    for (size_t s = 0; s < pattern.size() && s < 6; ++s)
        if (pattern[s] != '.') out[s] = hero(std::string(1, pattern[s]));
    return out;
}

// The callbacks capture this recorder by pointer, so it must stay alive and unmoved for as long as
// the model can fire them.
struct Recorder {
    std::vector<std::string> heroesOut;
    std::vector<int32_t> petsOut;
    std::vector<int32_t> tabs;
    void attach(TacticalSlotModel& m) {
        m.cbHeroOutOfTactical = [this](const std::string& id) { heroesOut.push_back(id); };
        m.cbRoziviOutOfTactical = [this](const RoziviPetUiDataPtr& p) { petsOut.push_back(p->index); };
        m.cbSelectSlot = [this](int32_t tab) { tabs.push_back(tab); };
    }
};

// A drag of the hero in slot `from` by dx design pixels, released on the stage.
void drag(TacticalSlotModel& m, int32_t from, double dx) {
    // Only the difference from the press point counts, and the equal y keeps the move horizontal:
    // from slot 0 at x 30 a dx of 140 puts the cell at 170.
    m.onMouseDown(from, 100, 100);
    m.onMouseMove(100 + dx, 100);
    m.onStageMouseUp();
}

}  // namespace

// Free slots are chosen in the order 2, 0, 4, 3, 1, 5, and a locked slot is passed over. With
// "a.b.c." the main slots are full, so 3 is next; locking 3 gives 1, and locking all three
// substitutes leaves -1, no selection.
TEST(TacticalSlotModel, AutoSelectionFillsTheCaptainThenMainSlotsThenTheMiddleSubstitute) {
    struct Case {
        const char* filled;
        std::vector<int32_t> locked;
        int32_t want;
    };
    const std::vector<Case> cases = {
        {"......", {}, 2}, {"..a...", {}, 0}, {"a.b...", {}, 4}, {"a.b.c.", {}, 3},
        {"a.bdc.", {}, 1}, {"aebdc.", {}, 5}, {"aebdcf", {}, -1},
        {"a.b.c.", {1, 3, 5}, -1}, {"......", {2}, 0}, {"a.b.c.", {3}, 1},
    };
    for (const auto& c : cases) {
        TacticalSlotModel m;
        // The locks go in first, so the selection made on showing the heroes already takes them
        // into account.
        for (int32_t s : c.locked) m.setTacticalSlotIsEnable(s, false);
        m.showHeroSlot(slots(c.filled));
        EXPECT_EQ(m.selectIndex(), c.want) << c.filled;
    }
}

TEST(TacticalSlotModel, AnEmptyFormationAsksForTheHeroListAndAFullOnePlacesNothing) {
    TacticalSlotModel m;
    Recorder r;
    r.attach(m);
    m.showHeroSlot(slots("......"));
    EXPECT_EQ(r.tabs, std::vector<int32_t>{0});
    EXPECT_FALSE(m.startEnabled());
    for (int32_t t = 0; t < 3; ++t) EXPECT_FALSE(m.teamMayTakePet(t));
    // The hero goes to the selected slot 2, which belongs to team 1 (2 / 2), so that team may now
    // take a pet.
    EXPECT_TRUE(m.heroInTacticalSlot(hero("x", 40)));
    EXPECT_EQ(m.heroSlot()[2], "x");
    EXPECT_TRUE(m.teamMayTakePet(1));
    EXPECT_EQ(m.selectIndex(), 0) << "the selection moves on";
    EXPECT_EQ(m.fightingNumber(), 40);

    TacticalSlotModel full;
    full.showHeroSlot(slots("abcdef"));
    // With every slot filled the hero is refused, and its inSlot flag must stay false or it would
    // count as placed.
    auto extra = hero("z");
    EXPECT_FALSE(full.heroInTacticalSlot(extra));
    EXPECT_FALSE(extra->inSlot);
    EXPECT_EQ(full.getHeroSlot("z"), -1);
}

// A dx of 104 puts slot 0's cell at 134, 46 from slot 1's centre at 180, so it lands; 57 puts it
// at 87, 47 from its own centre at 40, so it returns. 305 gives 335, within 10 of slot 2's centre
// at 345. A filled target swaps, while an empty one leaves the old slot empty.
TEST(TacticalSlotModel, DragThresholdAndDropRadiusDecideTapMoveSwapAndReturn) {
    // Slot 0 at x 30, slot 1 at 170: a slot takes the hero while the cell's x is within 46.1 of slot x + 10.
    struct Case {
        const char* what;
        int32_t from;
        double dx;
        const char* want;  // the heroes by slot afterwards
    };
    const std::vector<Case> cases = {
        {"onto the filled substitute: swap", 0, 140, "ba...."},
        {"46 short of slot 1's window centre still lands", 0, 104, "ba...."},
        {"47 away from every window goes back", 0, 10 + 47, "ab...."},
        {"onto the empty main slot of team 1", 0, 305, ".ba..."},
        {"far right is clamped to slot 5", 0, 2000, ".b...a"},
        {"back onto its own slot", 1, 6, "ab...."},
    };
    for (const auto& c : cases) {
        TacticalSlotModel m;
        m.showHeroSlot(slots("ab"));
        drag(m, c.from, c.dx);
        std::string got;
        for (int32_t s = 0; s < 6; ++s) got += m.cell(s) ? m.cell(s)->id : ".";
        EXPECT_EQ(got, c.want) << c.what;
        EXPECT_FALSE(m.isDragging());
        // The model holds the formation twice, as hero ids and as cells; after every outcome, a
        // returned drag included, the two must name the same hero in each slot.
        for (int32_t s = 0; s < 6; ++s)
            EXPECT_EQ(m.heroSlot()[static_cast<size_t>(s)], m.cell(s) ? std::optional<std::string>(m.cell(s)->id) : std::nullopt)
                << c.what;
    }
}

TEST(TacticalSlotModel, DropWindowEdgesAtTheRadius) {
    // The cell's point is 30 above the slot's: within 55 while |dx| <= sqrt(55^2 - 30^2) = 46.1.
    for (auto [dx, lands] : {std::pair{46.0, true}, std::pair{46.2, false}, std::pair{-46.0, true}}) {
        TacticalSlotModel m;
        m.showHeroSlot(slots("a"));
        // Pressing at x 0 makes the pointer's x equal to the cell's travel from its rest at 30, so
        // the move below puts the cell at 345 + dx. An offset of 46.0 is inside the 46.1 limit and
        // 46.2 is outside it.
        m.onMouseDown(0, 0, 0);
        // slot 2 at x 335: the cell's x must be within the window of 345.
        m.onMouseMove(345 - 30 + dx, 0);
        EXPECT_TRUE(m.isDragging());
        EXPECT_EQ(m.dropTarget(), lands ? 2 : -1) << dx;
    }
}

TEST(TacticalSlotModel, FourPixelsIsATapThatTakesTheHeroAndItsTeamsPetOut) {
    TacticalSlotModel m;
    Recorder r;
    r.attach(m);
    m.showRoziviSlot(std::vector<RoziviPetUiDataPtr>{pet(7)});
    m.showHeroSlot(slots("a"));
    m.onMouseDown(0, 10, 10);
    // The pointer moves 4 across and 3 down, a straight-line distance of 5, yet this is a tap,
    // while 5 straight down below is a drag. The threshold therefore applies to each axis, not to
    // the distance.
    m.onMouseMove(14, 13);
    EXPECT_FALSE(m.isDragging());
    m.onSlotMouseUp();
    EXPECT_EQ(r.heroesOut, std::vector<std::string>{"a"});
    // Hero a was the only hero of team 0, so pet 7 has to leave with it.
    EXPECT_EQ(r.petsOut, std::vector<int32_t>{7});
    EXPECT_FALSE(m.teamMayTakePet(0));
    EXPECT_FALSE(m.startEnabled());

    TacticalSlotModel n;
    n.showHeroSlot(slots("a"));
    n.onMouseDown(0, 10, 10);
    n.onMouseMove(10, 15);
    EXPECT_TRUE(n.isDragging()) << "five pixels start a drag";
}

// A lock bars entry, not exit. From x 170 a move of -140 reaches 30, inside slot 0's window; the
// move back reaches 170, only 10 from slot 1's centre, but the lock makes the target -1 and the
// hero returns to slot 0.
TEST(TacticalSlotModel, LockedSlotsTakeNothingButTheirHeroCanLeave) {
    TacticalSlotModel m;
    m.setTacticalSlotIsEnable(1, false);
    m.showHeroSlot(slots(".a"));  // a hero shown in a locked slot
    m.onMouseDown(1, 0, 0);
    m.onMouseMove(-140, 0);
    EXPECT_EQ(m.dropTarget(), 0);
    m.onStageMouseUp();
    EXPECT_EQ(m.heroSlot()[0], "a");
    m.onMouseDown(0, 0, 0);
    m.onMouseMove(140, 0);
    EXPECT_EQ(m.dropTarget(), -1) << "no drop frame over a locked slot";
    m.onStageMouseUp();
    EXPECT_EQ(m.heroSlot()[0], "a");
}

TEST(TacticalSlotModel, MovingTheOnlyHeroOfATeamTakesItsPetAndOpensTheOtherTeam) {
    TacticalSlotModel m;
    Recorder r;
    r.attach(m);
    m.showRoziviSlot(std::vector<RoziviPetUiDataPtr>{pet(4)});
    m.showHeroSlot(slots("a"));
    drag(m, 0, 305);  // onto the empty main slot of team 1
    // The pet doesn't follow its hero to team 1: it is handed out through the callback and team
    // 0's place is cleared.
    EXPECT_EQ(r.petsOut, std::vector<int32_t>{4});
    EXPECT_FALSE(m.teamMayTakePet(0));
    EXPECT_TRUE(m.teamMayTakePet(1));
    EXPECT_FALSE(m.roziviSlot()[0]);

    // A swap within team 0 keeps its pet.
    TacticalSlotModel n;
    Recorder q;
    q.attach(n);
    n.showRoziviSlot(std::vector<RoziviPetUiDataPtr>{pet(4)});
    n.showHeroSlot(slots("ab"));
    // From 170 to 30 the hero swaps with the one in slot 0. Team 0 has two heroes before and
    // after, so no pet may be handed out.
    drag(n, 1, -140);
    EXPECT_TRUE(q.petsOut.empty());
    EXPECT_EQ(n.roziviSlot()[0]->index, 4);
}

TEST(TacticalSlotModel, StartMovesLoneSubstitutesOnACopyAndTheCellsKeepAgreeing) {
    TacticalSlotModel m;
    m.showRoziviSlot(std::vector<RoziviPetUiDataPtr>{nullptr, pet(2)});
    m.showHeroSlot(slots(".a.bc"));
    EXPECT_TRUE(m.startEnabled()) << "substitutes alone enable the start";
    auto e = m.startEvent();
    ASSERT_TRUE(e->tacticalSlots);
    // Substitute a moves from slot 1 to 0 and b from 3 to 2, since their main slots are empty; c
    // already stands in main slot 4.
    EXPECT_EQ(*e->tacticalSlots, (TacticalHeroIds{"a", std::nullopt, "b", std::nullopt, "c", std::nullopt}));
    ASSERT_TRUE(e->roziviSlots);
    EXPECT_EQ((*e->roziviSlots)[1]->index, 2);
    // The area's own list is untouched, so a refused update leaves list and cells as shown.
    EXPECT_EQ(m.heroSlot()[1], "a");
    EXPECT_FALSE(m.heroSlot()[0]);
    EXPECT_EQ(m.cell(1)->id, "a");
}

TEST(TacticalSlotModel, PetsGoOnlyToAllowedTeamsAndTheSelectionMovesOn) {
    TacticalSlotModel m;
    Recorder r;
    r.attach(m);
    m.showHeroSlot(slots("a...b"));  // teams 0 and 2
    m.refreshRoziviSlotSelect(true);
    EXPECT_EQ(m.roziviIndex(), 0);
    EXPECT_EQ(m.selectIndex(), -1) << "one selection at a time";
    EXPECT_EQ(r.tabs.back(), 1);
    EXPECT_TRUE(m.roziviInTacticalSlot(pet(5)));
    // Team 1 has no hero, so the pet selection skips from 0 to 2. Once team 2 is filled nothing is
    // left to select, and the third pet is refused.
    EXPECT_EQ(m.roziviIndex(), 2);
    EXPECT_TRUE(m.roziviInTacticalSlot(pet(6)));
    EXPECT_EQ(m.roziviIndex(), -1);
    EXPECT_FALSE(m.roziviInTacticalSlot(pet(8)));
    EXPECT_EQ(m.getRoziviSlot(6), 2);
    EXPECT_EQ(m.getRoziviSlot(8), -1);
}

// A pet drag from team `from` by dx design pixels, released on the stage.
void petDrag(TacticalSlotModel& m, int32_t from, double dx) {
    m.onPetMouseDown(from, 100, 100);
    m.onPetMouseMove(100 + dx, 100);
    m.onPetStageMouseUp();
}

// Pet places lie 305 apart, so 305 and 610 reach teams 1 and 2 exactly. The limit is strict: 39
// away lands, 40 away returns.
TEST(TacticalSlotModel, PetDragsMoveOrSwapBetweenAllowedTeamsOnly) {
    struct Case {
        const char* name;
        const char* heroes;
        int32_t from;
        double dx;
        std::vector<int32_t> after;  // pet index by team, -1 empty
    };
    const std::vector<Case> cases = {
        {"onto a free allowed team", "a.b.c.", 0, 305, {-1, 10, 12}},
        {"onto a filled team swaps", "a.b.c.", 0, 610, {12, -1, 10}},
        {"39 from the slot still lands", "a.b.c.", 0, 305 + 39, {-1, 10, 12}},
        {"40 from the slot returns", "a.b.c.", 0, 305 + 40, {10, -1, 12}},
        {"a team without a hero takes nothing", "a...c.", 0, 305, {10, -1, 12}},
        {"a four-pixel move is no drag", "a.b.c.", 0, 4, {10, -1, 12}},
    };
    for (const auto& c : cases) {
        TacticalSlotModel m;
        m.showRoziviSlot(std::vector<RoziviPetUiDataPtr>{pet(10), nullptr, pet(12)});
        m.showHeroSlot(slots(c.heroes));
        petDrag(m, c.from, c.dx);
        std::vector<int32_t> after;
        for (const auto& p : m.roziviSlot()) after.push_back(p ? p->index : -1);
        EXPECT_EQ(after, c.after) << c.name;
        EXPECT_FALSE(m.isPetDragging()) << c.name;
    }
}

// The drag has to be settled before the team's pet is taken out. Held at 150, the pet is 150 from
// team 0's place and 155 from team 1's, so it goes home and then leaves as pet 10; held at 305 it
// lands in team 1 first, and team 0 has nothing left to give up.
TEST(TacticalSlotModel, ATeamLosingItsLastHeroEndsAPetDragAndKeepsNoPet) {
    struct Case {
        const char* name;
        double dx;                   // the pet of team 0 is held this far to the right
        std::vector<int32_t> after;  // pet index by team once team 0's hero is tapped out
        std::vector<int32_t> out;
    };
    const std::vector<Case> cases = {
        {"held over no slot: it returns to team 0 and leaves with the hero", 150, {-1, -1}, {10}},
        {"held over team 1: it lands there and stays", 305, {-1, 10}, {}},
    };
    for (const auto& c : cases) {
        TacticalSlotModel m;
        Recorder r;
        r.attach(m);
        m.showRoziviSlot(std::vector<RoziviPetUiDataPtr>{pet(10), nullptr, nullptr});
        m.showHeroSlot(slots("a.b..."));
        m.onPetMouseDown(0, 100, 100);
        m.onPetMouseMove(100 + c.dx, 100);
        ASSERT_TRUE(m.isPetDragging()) << c.name;
        m.onMouseDown(0, 0, 0);  // a second finger taps hero a out
        m.onSlotMouseUp();
        EXPECT_FALSE(m.isPetDragging()) << c.name;
        std::vector<int32_t> after;
        for (const auto& p : m.roziviSlot()) after.push_back(p ? p->index : -1);
        after.resize(2);
        EXPECT_EQ(after, c.after) << c.name;
        EXPECT_EQ(r.petsOut, c.out) << c.name;
        EXPECT_FALSE(m.teamMayTakePet(0)) << c.name;
        m.onPetSlotMouseUp();  // the first finger's release: the drag is over, nothing more leaves
        EXPECT_EQ(r.petsOut, c.out) << c.name;
    }
}

TEST(TacticalSlotModel, TheTeamFightLayoutReadsRightToLeftWithItsOwnDropWindows) {
    using L = TacticalSlotModel::Layout;
    {
        TacticalSlotModel m(L::teamFight());
        m.showHeroSlot(std::vector<std::shared_ptr<HeroUiData>>{});
        EXPECT_EQ(m.selectIndex(), 0) << "the main slot first";
        EXPECT_EQ(m.heroSlot().size(), 2u);
        m.heroInTacticalSlot(hero("a"));
        EXPECT_EQ(m.selectIndex(), 1);
        EXPECT_GT(m.restX(0), m.restX(1)) << "the substitute stands left of the main slot";
    }
    // Here x is where clamping leaves the cell: 253 + 100 stops at 255 and 131 - 100 at 120. The
    // windows are centred on the rest x itself: 199 is 54 from slot 0 and lands, 193 is 60 and 62
    // from the two slots and doesn't, 186 misses slot 1 at 55 and 185 reaches it at 54.
    struct Case {
        int32_t from;
        double dx;
        double x;  // where the dragged cell stands
        int32_t target;
    };
    // Slot 0 rests at 253, slot 1 at 131; the points differ by 6 in height, so a window is 54.7 wide.
    const std::vector<Case> cases = {
        {1, 122, 253, 0}, {0, -54, 199, 0}, {0, -60, 193, -1}, {0, -67, 186, -1},
        {0, -68, 185, 1}, {0, 100, 255, 0}, {1, -100, 120, 1},
    };
    for (const auto& c : cases) {
        TacticalSlotModel m(L::teamFight());
        m.showHeroSlot(std::vector<std::shared_ptr<HeroUiData>>{hero("a"), hero("b")});
        m.onMouseDown(c.from, 100, 100);
        m.onMouseMove(100 + c.dx, 100);
        EXPECT_EQ(m.dragX(), c.x) << c.from << " by " << c.dx;
        EXPECT_EQ(m.dropTarget(), c.target) << c.from << " by " << c.dx;
    }
}
