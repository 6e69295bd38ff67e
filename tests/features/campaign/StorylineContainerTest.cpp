/*
 * Checks the story line's design table, and the progress records counted against it, without a
 * server or a screen. Before a test the fixture registers the class aliases, builds a table and
 * installs it, and afterwards it clears the shared holders. Some tests question chapters or the
 * table directly. Others go through User, which is never handed a table and finds the installed
 * one, so that a chapter added to the fixture's table counts for it at once. The last test sends a
 * fresh table through the codec and reads it back.
 */
#include <gtest/gtest.h>

#include "core/data/DesignInstance.h"
#include "features/campaign/storyline/StorylineContainer.h"
#include "model/user/ModelLinks.h"
#include "model/user/User.h"
#include "platform/amf/Codec.h"
#include "support/ModelLinksReset.h"
#include "support/StoryTables.h"

using namespace vt;
using namespace vt::test;

namespace {

class StorylineContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        StorylineContainer::registerClassAliases();
        table = storyTable();
        StorylineContainer::install(table);
    }
    // The holders outlive a test, so a table left in them would answer the next test's lookups.
    // StorylineTables is cleared separately because the battle reads its own reference to the
    // table there.
    void TearDown() override {
        DesignInstance<StorylineContainer>::resetForTests();
        StorylineTables::install(nullptr);
        test::resetModelLinks();
    }
    static std::shared_ptr<UserStorylineData> progress(const std::string& c, const std::string& s, bool pass, int32_t star) {
        auto p = std::make_shared<UserStorylineData>();
        p->chapterId = c;
        p->instId = s;
        p->bPass = pass;
        p->star = star;
        return p;
    }
    std::shared_ptr<StorylineContainer> table;
};

TEST_F(StorylineContainerTest, MaxStarSumsRuleStarsAndLeavesSmallStagesOut) {
    // The rules that storyStage supplies are dropped first, so only the given numbers count. Each
    // number becomes one rule: {2, 1} is two rules worth 3 stars together.
    auto stageWith = [](int32_t type, std::vector<int32_t> stars) {
        auto s = storyStage("x", type, "");
        s->starRuleList.clear();
        for (int32_t n : stars) {
            auto r = std::make_shared<StarRule>();
            r->star = n;
            s->starRuleList.push_back(r);
        }
        return s;
    };
    struct Case {
        const char* what;
        std::vector<InstanceDataPtr> stages;
        int32_t maxStar;
    };
    // The last case adds (1+1+1) + (2+1) + (1+1) = 8; the stage of type 3 would make it 11 if it
    // were counted.
    const Case cases[] = {
        {"no stages", {}, 0},
        {"only small stages", {stageWith(3, {1, 1, 1}), stageWith(3, {2})}, 0},
        {"3, 3 and 2 rule stars and a small 3", {stageWith(1, {1, 1, 1}), stageWith(1, {2, 1}), stageWith(2, {1, 1}),
                                                 stageWith(3, {1, 1, 1})}, 8},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        ChapterData c;
        c.instanceList = k.stages;
        EXPECT_EQ(c.maxStar(), k.maxStar);
    }
}

// Type 2 in first place decides, whatever follows it. A chapter without stages has no first stage
// to ask and must answer false.
TEST_F(StorylineContainerTest, TheFirstStageAloneMakesAChapterElite) {
    ChapterData mixed;
    mixed.instanceList = {storyStage("a", 1, ""), storyStage("b", 2, "")};
    EXPECT_FALSE(mixed.bElite());
    ChapterData elite;
    elite.instanceList = {storyStage("a", 2, ""), storyStage("b", 1, "")};
    EXPECT_TRUE(elite.bElite());
    ChapterData empty;
    EXPECT_FALSE(empty.bElite());
}

TEST_F(StorylineContainerTest, LookupsByIdIndexAndNext) {
    EXPECT_EQ(table->readChapterData(" cha01 ")->id, "cha01");  // normal ids are trimmed
    EXPECT_EQ(table->readChapterData("hcha01")->id, "hcha01");
    EXPECT_FALSE(table->readChapterData(" hcha01"));            // elite ids are not
    // Indexes count from 1, so with two normal chapters both 0 and 3 miss. The flag chooses
    // between the normal and the elite chapters.
    EXPECT_FALSE(table->readChapterDataByIdx(0, false));
    EXPECT_EQ(table->readChapterDataByIdx(2, false)->id, "cha02");
    EXPECT_FALSE(table->readChapterDataByIdx(3, false));
    EXPECT_EQ(table->readChapterDataByIdx(1, true)->id, "hcha01");
    // The step to the next chapter stays within its own kind: cha02 does not run on to hcha01, nor
    // hcha01 to cha02.
    EXPECT_EQ(table->readChapterData("cha01")->readNextChapterData()->id, "cha02");
    EXPECT_FALSE(table->readChapterData("cha02")->readNextChapterData());
    EXPECT_FALSE(table->readChapterData("hcha01")->readNextChapterData());
    EXPECT_FALSE(table->readInstanceData("cha01", "nope"));
    EXPECT_FALSE(table->readInstanceData("nope", "s1"));
}

TEST_F(StorylineContainerTest, AnIdInBothMapsIsTheNormalChapter) {
    auto twin = std::make_shared<ChapterData>();
    twin->id = "cha01";
    (*table->mapEliteInstances)["cha01"] = twin;
    // Both chapters carry the same id, so only comparing the pointers tells which map answered.
    EXPECT_NE(table->readChapterData("cha01"), twin);
}

TEST_F(StorylineContainerTest, MonstersAreFoundPaddedScriptsAndTriggersAreNot) {
    table->mapTrigger = std::map<std::string, TriggerPtr>{{"t1", std::make_shared<Trigger>()}};
    table->mapSceneScript = std::map<std::string, StoryScriptPtr>{{"sc1", std::make_shared<StoryScript>()}};
    EXPECT_TRUE(table->readMonsterData("  m1 "));
    EXPECT_FALSE(table->readMonsterData("m2"));
    EXPECT_TRUE(table->readTrigger("t1"));
    EXPECT_FALSE(table->readTrigger(" t1"));
    EXPECT_TRUE(table->readScriptData("sc1"));
    EXPECT_FALSE(table->readScriptData("sc1 "));
    // The battle reads the same table.
    ASSERT_TRUE(StorylineTables::installed());
    EXPECT_TRUE(StorylineTables::get().readMonsterData("m1"));
}

TEST_F(StorylineContainerTest, AStageReadThroughItsChapterIsMarkedAsAStoryStage) {
    // Taken straight from the list, the stage is not marked yet. readInstanceData returns this
    // same object and sets the flag on it, so the false check has to come before the read.
    auto raw = table->readChapterData("cha01")->instanceList[1];
    EXPECT_FALSE(raw->bStoryline);
    EXPECT_EQ(table->readInstanceData("cha01", "s2"), raw);
    EXPECT_TRUE(raw->bStoryline);
}

TEST_F(StorylineContainerTest, ChapterListsAreSortedByIdxAndKept) {
    auto& list = table->readChapterList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->id, "cha01");
    EXPECT_EQ(list[1]->id, "cha02");
    // The list was built by the first read. Erasing a chapter from the map afterwards does not
    // shorten it, so changes to the map must come before that read.
    table->mapDesignData->erase("cha02");
    EXPECT_EQ(table->readChapterList().size(), 2u);
    // A container that was never filled gives an empty list and a null chapter.
    StorylineContainer bare;
    EXPECT_TRUE(bare.readEliteChapterList().empty());
    EXPECT_FALSE(bare.readChapterDataByIdx(1, true));
}

TEST_F(StorylineContainerTest, ChapterPassAndStarsFollowTheProgressRecords) {
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<UserStorylineData>> records;
        bool passed;
        int32_t stars;
    };
    // A pass needs a passed record for each of the three stages, while stars are summed with or
    // without the pass: 3+3+0 = 6 in the last case.
    const Case cases[] = {
        {"no records", {}, false, 0},
        {"two of three passed", {progress("cha01", "s1", true, 3), progress("cha01", "s2", true, 2)}, false, 5},
        {"all passed, whatever the stars",
         {progress("cha01", "s1", true, 0), progress("cha01", "s2", true, 1), progress("cha01", "s3", true, 1)}, true, 2},
        {"a record without the pass", {progress("cha01", "s1", true, 3), progress("cha01", "s2", true, 3),
                                       progress("cha01", "s3", false, 0)}, false, 6},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        User u;
        for (const auto& r : k.records) u.addStorylineData(r);
        EXPECT_EQ(u.passChapter("cha01"), k.passed);
        EXPECT_EQ(u.readChapterStar("cha01"), k.stars);
    }
    User u;
    u.addStorylineData(progress("nope", "x", true, 1));
    EXPECT_FALSE(u.passChapter("nope")) << "a chapter the table lacks";
    auto bare = std::make_shared<ChapterData>();
    bare->id = "bare";
    bare->idx = 3;
    (*table->mapDesignData)["bare"] = bare;
    u.addStorylineData(progress("bare", "x", true, 1));
    EXPECT_TRUE(u.passChapter("bare")) << "a chapter without stages, once a record of it is held";
    EXPECT_FALSE(User().passChapter("bare")) << "a chapter without stages and without records";
}

TEST_F(StorylineContainerTest, AFreshProgressRecordLosesToAnyResult) {
    // The defaults are the largest int32_t and the largest finite double, so a first real result
    // is smaller and replaces them.
    UserStorylineData p;
    EXPECT_EQ(p.minLostAllies, 2147483647);
    EXPECT_EQ(p.minFightTimeLen, 1.7976931348623157e+308);
}

TEST_F(StorylineContainerTest, TheTableReadsBackFromItsFile) {
    // Encoding relies on the class aliases registered in SetUp.
    auto bytes = amf::encodeAs(std::static_pointer_cast<amf::Typed>(storyTable()));
    auto back = amf::decodeAs<StorylineContainer>(bytes);
    ASSERT_TRUE(back);
    auto c = back->readChapterData("cha01");
    ASSERT_TRUE(c);
    ASSERT_EQ(c->instanceList.size(), 3u);
    EXPECT_EQ(c->instanceList[2]->type, 3);
    ASSERT_TRUE(c->rewardList);
    EXPECT_EQ(c->rewardList->at(1)->star, 3);
    EXPECT_EQ(back->readChapterData("hcha01")->instanceList[0]->challengeTimes, 2);
    EXPECT_TRUE(back->readMonsterData("m1"));
}

}  // namespace
