/*
 * Fights whole battles without a view and judges them by their outcome and by the record sequence
 * they leave behind. run() takes the random seed; afterwards battle() gives access to the records
 * of that fight.
 */
#include <gtest/gtest.h>

#include <set>

#include "battle/flow/BattleArena.h"
#include "battle/flow/msg/ResultInfoNewMonster.h"
#include "battle/flow/msg/ResultInfoSkillPreCasted.h"
#include "support/HeadlessBattle.h"

namespace vt {
namespace {

TEST(WholeBattleTest, ThreeBlocksAreFoughtToTheEndWithoutDrawing) {
    test::HeadlessBattle battle;
    const auto out = battle.run(7);
    ASSERT_TRUE(out.finished) << "frames fought: " << out.frames;
    EXPECT_TRUE(out.win);
    // Blocks count from 0, so 2 is the third.
    EXPECT_EQ(battle.battle()->blockIdx, 2) << "the battle reached the third block";
    std::set<std::string> spawned;
    // Phantoms and records without a unit id are left out, and the set counts a repeated id once.
    // Three blocks of six give 18.
    for (const auto& r : battle.battle()->fightSequence().records())
        if (auto m = std::dynamic_pointer_cast<ResultInfoNewMonster>(r); m && m->unitId && !m->isPhantom)
            spawned.insert(*m->unitId);
    EXPECT_EQ(spawned.size(), 18u) << "six monsters in each of the three blocks";
}

TEST(WholeBattleTest, EverySkillOfTheStageIsStarted) {
    test::HeadlessBattle battle;
    ASSERT_TRUE(battle.run(7).finished);
    std::set<std::string> started;
    // A pre-cast record marks the start of a skill, so a skill counts even if its effect never
    // lands.
    for (const auto& r : battle.battle()->fightSequence().records())
        if (auto p = std::dynamic_pointer_cast<ResultInfoSkillPreCasted>(r); p && p->skillDataId)
            started.insert(*p->skillDataId);
    // Chosen, added by a hit, cast on low hp and always active: a battle that leaves one out measures less.
    for (const char* id : {"h_slash", "h_smash", "h_chain", "h_pierce", "h_heal", "h_drain", "h_rally", "h_bless",
                           "h_hex", "h_thorns", "h_guard", "m_bite", "m_bolt", "m_snare"})
        EXPECT_TRUE(started.count(id)) << id;
}

TEST(WholeBattleTest, OneSeedGivesTheSameRecordStreamOnTwoRuns) {
    test::HeadlessBattle battle;
    const auto first = battle.run(11);
    // The same battle object runs again on purpose: state left over from the first run would show
    // up as a difference.
    const auto second = battle.run(11);
    ASSERT_TRUE(first.finished);
    // Guards the comparison against two nearly empty runs, which would match without proving much.
    EXPECT_GT(first.records, 100u);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.records, second.records);
    EXPECT_TRUE(first.zipped == second.zipped) << "the compressed sequences differ";
    const auto other = battle.run(12);
    EXPECT_FALSE(other.zipped == first.zipped) << "another seed draws differently";
}

}  // namespace
}  // namespace vt
