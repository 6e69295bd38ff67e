// The tutorial table as the frame reads it: bubbles by step, function-open records with their help pages,
// quick hints; every lookup answers empty when the table or the record is missing.
#include <gtest/gtest.h>

#include <typeindex>

#include "battle/flow/stage/GuideBattleSkillData.h"
#include "battle/flow/stage/StageDataClasses.h"
#include "features/tutorial/GuideContainer.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Codec.h"
#include "support/LogCapture.h"

using namespace vt;

namespace {

// Table for the round-trip test. Step step_n01 holds two bubbles, so the lookups have a first, a
// last and a position past the end to answer. Of the two function-open records one names a help
// page and the other leaves helpRes unset, which is what separates a visible help button from a
// hidden one.
std::shared_ptr<GuideContainer> sample() {
    auto c = std::make_shared<GuideContainer>();
    auto b1 = std::make_shared<GuideData>();
    b1->guideName = "导师";
    b1->guideTxt = "你好，$nickname";
    b1->handType = 2;
    b1->x = 300;
    b1->y = 200;
    b1->isForced = false;
    auto b2 = std::make_shared<GuideData>();
    b2->guideTxt = "第二句";
    c->mapGuideData["step_n01"] = {b1, b2};
    auto arena = std::make_shared<GuideFunctionData>();
    arena->description = "竞技场开启";
    arena->helpRes = "help_arena";
    c->mapOpenData[201] = arena;
    auto bag = std::make_shared<GuideFunctionData>();
    bag->description = "背包开启";
    c->mapOpenData[8] = bag;
    auto q = std::make_shared<GuideQuickData>();
    q->tips = "去看看英雄";
    q->isJump = true;
    c->mapQuickGuide["guide_01"] = {q};
    return c;
}

}  // namespace

TEST(GuideContainer, ReadFromItsFileItAnswersTheFramesLookups) {
    GuideContainer::registerClassAliases();
    // The table's instance is shared by the whole process, so it is dropped before the first
    // lookups; they then run with no table at all and must answer false and an empty string rather
    // than crash.
    GuideContainer::resetForTests();
    EXPECT_FALSE(GuideContainer::helpVisibleOf(201));  // no table yet
    EXPECT_EQ(GuideContainer::helpResOf(201), "");
    // Writing and reading back goes through the class registry, so the aliases have to be
    // registered first. The decoded object is a new one, and what the test reads below is what
    // survived the encoding, not the sample itself.
    auto bytes = amf::encode(amf::Value(std::static_pointer_cast<amf::Typed>(sample())));
    auto v = amf::decode(bytes);
    ASSERT_TRUE(v.isTyped());
    auto* target = dynamic_cast<ISingletonManager*>(v.asTyped().get());
    ASSERT_TRUE(target);
    // The decoded object is both the target and the argument: it is asked through
    // ISingletonManager to install itself as the shared table.
    ASSERT_TRUE(target->setInstance(v.asTyped()));
    auto c = GuideContainer::instance();
    ASSERT_TRUE(c);

    struct Row {
        int32_t type;
        bool visible;
        std::string res;
    };
    // Type 8 has a record without a help page and 999 has no record; a caller can't tell them
    // apart, as both give false and an empty string.
    for (const auto& r : {Row{201, true, "help_arena"}, Row{8, false, ""}, Row{999, false, ""}}) {
        EXPECT_EQ(GuideContainer::helpVisibleOf(r.type), r.visible) << r.type;
        EXPECT_EQ(GuideContainer::helpResOf(r.type), r.res) << r.type;
    }
    ASSERT_TRUE(c->readGuideOpenFuntion(8));
    EXPECT_EQ(c->readGuideOpenFuntion(8)->description, "背包开启");
    EXPECT_FALSE(c->readGuideOpenFuntion(7));

    // Bubble numbers count from 1: with two bubbles 1 and 2 answer, while 0 and 3 give null. The
    // third argument comes back as isCircle, which the sample never sets.
    auto ui = c->readGuideUiData("step_n01", 1, true);
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->guideName, "导师");
    EXPECT_EQ(ui->guideTxt, "你好，$nickname");
    EXPECT_EQ(ui->handType, 2);
    EXPECT_DOUBLE_EQ(ui->x, 300);
    EXPECT_FALSE(ui->isForced);
    EXPECT_TRUE(ui->isCircle);
    EXPECT_EQ(c->readGuideUiData("step_n01", 2)->guideTxt, "第二句");
    EXPECT_FALSE(c->readGuideUiData("step_n01", 3));
    EXPECT_FALSE(c->readGuideUiData("step_n01", 0));
    EXPECT_FALSE(c->readGuideUiData("step_n02", 1));

    ASSERT_TRUE(c->readQuickGuideData("guide_01"));
    EXPECT_TRUE(c->readQuickGuideData("guide_01")->front()->isJump);
    EXPECT_EQ(c->readQuickGuideData("guide_02"), nullptr);
    GuideContainer::resetForTests();
}

TEST(GuideContainer, AFileOfAnotherClassIsRefused) {
    GuideContainer::resetForTests();
    test::LogCapture cap(false);
    auto other = std::make_shared<GuideFunctionData>();
    // A refused object must leave the instance as it was, here null, besides returning false and
    // logging an error.
    EXPECT_FALSE(GuideContainer().setInstance(other));
    EXPECT_EQ(GuideContainer::instance(), nullptr);
    EXPECT_TRUE(cap.has("[ERROR]"));
}

TEST(GuideContainer, TheFirstBattlesStageReadsItsMonstersScenesAndTriggersFromTheTable) {
    registerStageDataClasses();
    GuideContainer::registerClassAliases();
    auto c = std::make_shared<GuideContainer>();
    auto inst = std::make_shared<GuideInstanceData>();
    inst->id = "guide_inst";
    inst->allyMonsterIdList = {"ally_a", "ally_b"};
    inst->allyBattleIdxs = {2, 0};
    inst->block = std::make_shared<GuideArenaBlock>();
    inst->block->aniEnterId = "enter";
    // The list puts t2 before t1 and names an id with no record. Since the triggers are added
    // below as t1, then t2, the expected t2, t1 shows that the order comes from this list.
    inst->block->triggerIdList = {"t2", "missing", "t1"};
    c->instData = inst;
    auto m = std::make_shared<MonsterData>();
    m->id = "ally_a";
    c->mapMonsters["ally_a"] = m;
    auto scene = std::make_shared<StoryScript>();
    scene->id = "enter";
    c->mapSceneScript["enter"] = scene;
    for (const char* id : {"t1", "t2"}) {
        auto t = std::make_shared<Trigger>();
        t->id = id;
        c->mapTrigger[id] = t;
    }
    auto v = amf::decode(amf::encode(amf::Value(std::static_pointer_cast<amf::Typed>(c))));
    ASSERT_TRUE(v.isTyped());
    ASSERT_TRUE(dynamic_cast<ISingletonManager*>(v.asTyped().get())->setInstance(v.asTyped()));
    auto read = GuideContainer::instance();
    ASSERT_TRUE(read && read->instData);
    const GuideInstanceData& stage = *read->instData;
    EXPECT_EQ(stage.allyMonsterIdList, (std::vector<std::string>{"ally_a", "ally_b"}));
    EXPECT_EQ(stage.allyBattleIdxs, (std::vector<int32_t>{2, 0}));
    EXPECT_EQ(stage.readArenaBlockAmount(), 1);
    EXPECT_EQ(stage.readArenaBlock(3), stage.readArenaBlock(0)) << "one block whatever the index";
    // Spaces around the id don't matter to the lookup. The plain id ally_b is in the ally list but
    // has no monster record, so it gives null.
    ASSERT_TRUE(stage.readMonsterData(" ally_a "));
    EXPECT_EQ(stage.readMonsterData(" ally_a ")->id, "ally_a");
    EXPECT_FALSE(stage.readMonsterData("ally_b"));
    ASSERT_TRUE(stage.readArenaBlock(0)->aniEnter());
    EXPECT_EQ(stage.readArenaBlock(0)->aniEnter()->id, "enter");
    EXPECT_FALSE(stage.readArenaBlock(0)->aniExit());
    auto triggers = stage.readTriggerList(0);
    ASSERT_TRUE(triggers);
    ASSERT_EQ(triggers->size(), 2u);
    EXPECT_EQ((*triggers)[0]->id, "t2") << "list order, the missing id skipped";
    EXPECT_EQ((*triggers)[1]->id, "t1");

    // The stage looks its triggers up in the installed table at each call, so clearing the map
    // changes the answer at once. With no id found the result is null, not an empty list.
    read->mapTrigger.clear();
    EXPECT_FALSE(stage.readTriggerList(0)) << "every lookup empty";
    GuideInstanceData bare;
    EXPECT_EQ(bare.readArenaBlockAmount(), 0);
    EXPECT_FALSE(bare.readTriggerList(0));
    GuideContainer::resetForTests();
}


// The tutorial's design file and the stage triggers name these classes; each must read back as its own class.
TEST(GuideContainer, ItsSevenClassesAreRegisteredUnderTheirQualifiedNames) {
    GuideContainer::registerClassAliases();
    struct Row {
        const char* alias;
        const std::type_info& type;
    };
    const Row rows[] = {
        {"vt.guide.GuideContainer", typeid(GuideContainer)},
        {"vt.guide.GuideData", typeid(GuideData)},
        {"vt.guide.GuideFunctionData", typeid(GuideFunctionData)},
        {"vt.guide.GuideInstanceData", typeid(GuideInstanceData)},
        {"vt.guide.GuideBattleSkillData", typeid(GuideBattleSkillData)},
        {"vt.guide.GuideArenaBlock", typeid(GuideArenaBlock)},
        {"vt.guide.GuideQuickData", typeid(GuideQuickData)},
    };
    for (const auto& r : rows) {
        const auto* info = amf::ClassRegistry::instance().find(r.alias);
        // Stops at an unknown alias, because the next line reads through the pointer.
        ASSERT_TRUE(info) << r.alias;
        EXPECT_EQ(info->type, std::type_index(r.type)) << r.alias;
    }
}
