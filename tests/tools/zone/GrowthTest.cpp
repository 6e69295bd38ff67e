/*
 * Runs the exp and formation helpers against small tables that the fixture installs as shared
 * instances before each test and resets after it. The two exp tests feed rows of start values to
 * addHeroExp and addPlayerExp, which change the record in place and return whether they did so.
 * The last test builds a player by hand and checks which hero ids formationHeroIds picks.
 */
#include "Growth.h"

#include <gtest/gtest.h>

#include "core/data/DesignInstance.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/UserContainer.h"

namespace vt::zone {
namespace {

// Player levels 1..3 need 30, 100 and 200 exp; level 3 is the table's last, and reaching level 2 adds 5 energy.
// Hero levels 1..4 need 50 exp each, with no allowance above the player's level.
class GrowthTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto users = std::make_shared<UserContainer>();
        // Indexed by level, so entry 0 is a filler: leaving level 2 takes expList[2] = 100.
        users->expList = std::vector<int32_t>{0, 30, 100, 200};
        // Indexed by the level being left: going from 1 to 2 adds 5, from 2 to 3 adds 7.
        users->energyWhenLvUp = std::vector<int32_t>{0, 5, 7};
        users->setInstance(users);
        auto heroes = std::make_shared<HeroContainer>();
        heroes->options->levelExps = {{1, 50}, {2, 50}, {3, 50}, {4, 50}};
        heroes->setInstance(heroes);
    }
    void TearDown() override {
        DesignInstance<UserContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
    }
};

TEST_F(GrowthTest, HeroExpLevelsWithinTheTableAndThePlayersLevel) {
    struct Case {
        const char* what;
        int32_t level, exp, playerLevel, amount;
        bool changed;
        int32_t wantLevel, wantExp;
    };
    // In the second row 10 + 110 = 120 exp pays two bars of 50 and leaves 20 at level 3. Where a
    // cap stops the climb, the surplus is dropped and exp stays at the full bar of 50.
    const Case cases[] = {
        {"below the bar", 1, 0, 5, 30, true, 1, 30},
        {"two levels at once", 1, 10, 5, 110, true, 3, 20},
        {"stops at the player's level with the bar full", 1, 0, 2, 500, true, 2, 50},
        {"at the player's level already", 2, 50, 2, 30, true, 2, 50},
        {"the table's last level keeps a full bar", 3, 40, 9, 500, true, 4, 50},
        {"a level without entry is refused", 7, 5, 9, 30, false, 7, 5},
        {"nothing to add", 1, 5, 5, 0, false, 1, 5},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        DHeroInfo h;
        h.level = k.level;
        h.exp = k.exp;
        EXPECT_EQ(addHeroExp(h, k.playerLevel, k.amount), k.changed);
        EXPECT_EQ(h.level, k.wantLevel);
        EXPECT_EQ(h.exp, k.wantExp);
    }
}

TEST_F(GrowthTest, PlayerExpLevelsAndAddsEachLevelsEnergy) {
    struct Case {
        const char* what;
        int32_t level;
        double exp;
        int64_t amount;
        bool changed;
        int32_t wantLevel;
        double wantExp;
        int32_t wantEnergy;
    };
    // In the third row 140 exp pays 30 and then 100, leaving 10 at level 3, and energy goes 10 + 5
    // + 7 = 22. Without a level gained, energy stays at 10.
    const Case cases[] = {
        {"below the bar", 1, 0, 20, true, 1, 20, 10},
        {"one level", 1, 20, 20, true, 2, 10, 15},
        {"two levels", 1, 0, 140, true, 3, 10, 22},
        {"the last level keeps a full bar", 3, 150, 500, true, 3, 200, 10},
        {"a level without entry is refused", 8, 3, 20, false, 8, 3, 10},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        DUserInfo u;
        u.level = k.level;
        u.exp = k.exp;
        u.energy = 10;
        EXPECT_EQ(addPlayerExp(u, k.amount), k.changed);
        EXPECT_EQ(u.level, k.wantLevel);
        EXPECT_EQ(u.exp, k.wantExp);
        EXPECT_EQ(u.energy, k.wantEnergy);
    }
}

TEST_F(GrowthTest, FormationHeroesAreTheOwnedOnesOfThatFormationInSlotOrder) {
    DUserInfo u;
    for (const char* id : {"a", "b", "c"}) {
        auto h = std::make_shared<DHeroInfo>();
        h->id = id;
        u.allHeroes.push_back(h);
    }
    auto slots = [](std::string id, std::vector<std::optional<std::string>> heroes) {
        auto t = std::make_shared<DUserTacticalInfo>();
        t->id = std::move(id);
        t->heroIdSlots = std::move(heroes);
        return t;
    };
    // The wanted formation is second in the list, so it has to be found by id. Its slots mix an
    // unset one, an empty id and a hero the player does not own, all of which are skipped.
    u.tacticalList = std::vector<std::shared_ptr<DUserTacticalInfo>>{
        slots("slots_tower", {"a"}), slots("slots_default", {std::nullopt, "c", "gone", "a", std::string()})};
    // "c" before "a" is the slot order; the owned list has them the other way round.
    EXPECT_EQ(formationHeroIds(u, "slots_default"), (std::vector<std::string>{"c", "a"}));
    EXPECT_TRUE(formationHeroIds(u, "slots_guide").empty());
}

}  // namespace
}  // namespace vt::zone
