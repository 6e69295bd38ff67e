/*
 * Checks the co-op stage table: lookups by id, the list ordered by level, the reads a stage makes
 * through the shared container, and the AMF round trip of the table and of a room push. The
 * fixture registers the class aliases and then takes the singleton, which the lookup tests fill by
 * hand instead of loading a file. Stages built here are given no link to the table, so what they
 * resolve comes from the shared instance. TearDown resets that instance, which keeps one test's
 * rows out of the next.
 */
#include <gtest/gtest.h>

#include "battle/team/TeamFightContainer.h"
#include "battle/team/TeamFightRoomMessages.h"
#include "battle/team/TeamSyncClasses.h"
#include "core/data/DesignInstance.h"
#include "platform/amf/Codec.h"

using namespace vt;

namespace {
class TeamFightContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The codec tests below encode and decode typed objects, so both sets of aliases must be
        // registered before a test body runs.
        TeamFightContainer::registerClassAliases();
        registerTeamSyncClasses();
        table = TeamFightContainer::instance();
    }
    void TearDown() override { DesignInstance<TeamFightContainer>::resetForTests(); }

    // Creates the map on first use, so a test that has not called this yet still sees a table
    // without data. Storing a second stage under the same id replaces the first.
    TeamFightInstanceDataPtr stageOf(const std::string& id, int32_t lv) {
        auto s = std::make_shared<TeamFightInstanceData>();
        s->id = id;
        s->userLv = lv;
        if (!table->mapDesignData) table->mapDesignData = DesignDataMap{};
        (*table->mapDesignData)[id] = s;
        return s;
    }
    static std::shared_ptr<TeamFightArenaBlock> block(std::vector<std::string> triggers) {
        auto b = std::make_shared<TeamFightArenaBlock>();
        b->triggerIdList = std::move(triggers);
        return b;
    }
    TeamFightContainerPtr table;
};
}  // namespace

TEST_F(TeamFightContainerTest, StagesByTrimmedIdAndByOpeningLevelOnce) {
    EXPECT_EQ(table->readInstData("tf_1"), nullptr);  // no table read yet
    // Stages go in with levels 40, 20, 30, so the ascending list further down cannot come from
    // insertion order.
    stageOf("tf_3", 40);
    auto first = stageOf("tf_1", 20);
    stageOf("tf_2", 30);
    EXPECT_EQ(table->readInstData(" tf_1 "), first);
    EXPECT_EQ(table->readInstData("tf_9"), nullptr);
    const auto& byLevel = table->readAllInstByLevel();
    ASSERT_EQ(byLevel.size(), 3u);
    EXPECT_EQ(byLevel[0]->userLv, 20);
    EXPECT_EQ(byLevel[2]->userLv, 40);
    stageOf("tf_0", 10);  // built once: a later stage does not join the list
    EXPECT_EQ(&table->readAllInstByLevel(), &byLevel);
    EXPECT_EQ(table->readAllInstByLevel().size(), 3u);
}

TEST_F(TeamFightContainerTest, StageReadsGoToTheCoopTable) {
    auto s = stageOf("tf_1", 1);
    // While arenaBlocks is unset, a stage answers with 0, null and an absent list.
    EXPECT_EQ(s->readArenaBlockAmount(), 0);
    EXPECT_EQ(s->readArenaBlock(0), nullptr);
    EXPECT_FALSE(s->readTriggerList(0));

    table->mapMonsters.emplace();
    auto m = std::make_shared<MonsterData>();
    (*table->mapMonsters)["mon_1"] = m;
    table->mapTrigger.emplace();
    auto t = std::make_shared<Trigger>();
    (*table->mapTrigger)["trg_1"] = t;
    s->arenaBlocks.emplace();
    // Three cases for the trigger lookup: an unknown id beside a known one, an unknown id alone,
    // and no ids at all.
    s->arenaBlocks->push_back(block({"trg_x", "trg_1"}));
    s->arenaBlocks->push_back(block({"trg_x"}));
    s->arenaBlocks->push_back(block({}));

    EXPECT_EQ(s->readMonsterData(" mon_1"), m);
    EXPECT_EQ(table->readMonsterData(std::nullopt), nullptr);
    EXPECT_EQ(table->readTrigger(" trg_1"), nullptr);  // trigger ids are taken as stored
    EXPECT_EQ(s->readArenaBlockAmount(), 3);
    // Three blocks make 0 to 2 the valid indexes, so 3 and -1 lie just past either end.
    EXPECT_EQ(s->readArenaBlock(3), nullptr);
    EXPECT_EQ(s->readArenaBlock(-1), nullptr);
    auto l = s->readTriggerList(0);
    ASSERT_TRUE(l);
    // The unknown trg_x is skipped and leaves no null entry, so callers can use the elements
    // directly.
    EXPECT_EQ(*l, std::vector<TriggerPtr>{t});
    EXPECT_FALSE(s->readTriggerList(1));  // no id resolves
    EXPECT_FALSE(s->readTriggerList(2));
}

TEST_F(TeamFightContainerTest, TableFileDecodesUnderItsAliases) {
    // This container is separate from the singleton, so the stage read at the end can only have
    // arrived through the decoded copy.
    auto src = std::make_shared<TeamFightContainer>();
    src->matchingTimeout = 20;
    src->mapDesignData = DesignDataMap{};
    auto s = std::make_shared<TeamFightInstanceData>();
    s->id = "tf_1";
    s->userLv = 25;
    s->arenaBlocks.emplace();
    s->arenaBlocks->push_back(block({"trg_1"}));
    (*src->mapDesignData)["tf_1"] = s;
    auto back = amf::decodeAs<TeamFightContainer>(amf::encodeAs(std::static_pointer_cast<amf::Typed>(src)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->matchingTimeout, 20);
    // From here on instance() hands out the decoded table, until TearDown resets it.
    EXPECT_TRUE(back->setInstance(back));
    auto read = TeamFightContainer::instance()->readInstData("tf_1");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->userLv, 25);
    EXPECT_EQ(read->readArenaBlockAmount(), 1);
    // The nested block must come back as its own class, which the cast tells apart from a generic
    // object.
    EXPECT_NE(std::dynamic_pointer_cast<TeamFightArenaBlock>(read->readArenaBlock(0)), nullptr);
}

TEST_F(TeamFightContainerTest, RoomPushCarriesMemberSnapshotsBySeat) {
    auto push = std::make_shared<STeamFightMatchingUserChange>();
    push->serviceId = "team_1";
    push->roomId = 4;
    auto a = std::make_shared<DUserTeamFightSnapshot>();
    a->userId = "u2";
    a->userName = "二号";
    a->seat = 2;
    a->isRobot = true;
    push->userSnapshots = std::vector<DUserTeamFightSnapshotPtr>{a};
    auto back = amf::decodeAs<STeamFightMatchingUserChange>(amf::encodeAs(std::static_pointer_cast<amf::Typed>(push)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->serviceId, "team_1");
    EXPECT_EQ(back->roomId, 4);
    ASSERT_TRUE(back->userSnapshots);
    ASSERT_EQ(back->userSnapshots->size(), 1u);
    EXPECT_EQ((*back->userSnapshots)[0]->userName, "二号");
    EXPECT_EQ((*back->userSnapshots)[0]->seat, 2);
    EXPECT_TRUE((*back->userSnapshots)[0]->isRobot);
}
