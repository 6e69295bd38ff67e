/*
 * Checks the player's dragon, its pets and the elements against small design tables built in
 * memory. The fixture publishes a RoziviContainer as the shared instance and gives the test user a
 * new UserRozivi; helpers then add gems and pets, and the views come back through readUiData. An
 * owned pet finds its design by its index, whose text is the key in the pets table, so the tables
 * have to be filled before a view is read. The daily training count depends on the device's clock
 * and the server's, and both are set by hand.
 */
#include "model/ModelTestSupport.h"

#include "core/base/Utility.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/RoziviContainer.h"
#include "model/tables/SkillContainer.h"
#include "platform/runtime/Clock.h"
#include "widgets/cards/CardUiData.h"

using namespace vt;
using namespace vt::test;

namespace {

// The model reaches the published table through the shared instance and a test reaches the same
// object through the table pointer, so a change to its pets or options takes effect without
// publishing it again.
class RoziviRecordsTest : public ModelTest {
protected:
    // The base set-up comes first because user is needed below. The design instances are dropped
    // before the new table is published; a reset after setInstance would remove it again.
    void SetUp() override {
        ModelTest::SetUp();
        clock = runtime::Clock::installManual();
        DesignInstance<RoziviContainer>::resetForTests();
        DesignInstance<SkillContainer>::resetForTests();
        table = std::make_shared<RoziviContainer>();
        table->options = std::make_shared<RoziviOptions>();
        table->options->resetHour = 5;
        table->setInstance(table);
        user->rozivi = std::make_shared<UserRozivi>();
    }
    void TearDown() override {
        // Makes the server time equal to the device time while the manual clock is still
        // installed, so that no case's gap between the two is carried into a later test.
        Utility::setServerTime(static_cast<double>(runtime::Clock::deviceMs()));
        DesignInstance<RoziviContainer>::resetForTests();
        DesignInstance<SkillContainer>::resetForTests();
        runtime::Clock::install(nullptr);
        ModelTest::TearDown();
    }
    static double at(int day, int hour, int minute = 0) {
        return static_cast<double>(runtime::Calendar::fromLocal(2026, 5, day, hour, minute));
    }
    void gem(const std::string& id, AttributeMap a, bool synth = false) {
        auto g = std::make_shared<ItemPetGemData>();
        g->id = id;
        g->name = "gem " + id;
        g->attributes = std::move(a);
        // Having a recipe is enough to make a gem one that can be built: no test gives the user a
        // g_low, yet g_synth is expected as GEM_CAN_BUILDUP.
        if (synth) g->synthDataIds = std::map<std::string, int32_t>{{"g_low", 3}};
        ItemContainer::instance()->petGems[id] = g;
    }
    // Pet "0" with levels 1..levels; level l has the given gem slots and attack l.
    std::shared_ptr<RoziviPetData> petDesign(const std::string& id, int levels, std::vector<std::string> gems) {
        auto d = std::make_shared<RoziviPetData>();
        d->id = id;
        d->activateDescription = "how to get " + id;
        // Attack equals the level, so a sum shows which levels went into it. The levels share one
        // gem list.
        for (int l = 1; l <= levels; ++l) {
            auto ld = std::make_shared<RoziviPetLevelData>();
            ld->name = "pet" + id + "@" + std::to_string(l);
            ld->gems = gems;
            ld->attributes = {{3, double(l)}};
            ld->icons = {{"1", "s" + id}, {"2", "c" + id}};
            d->levelDatas[std::to_string(l)] = ld;
        }
        // A pet is looked up by the text of its index, so the id has to be a decimal number:
        // readPetData(2) finds the entry "2".
        table->pets[id] = d;
        return d;
    }

    std::shared_ptr<runtime::ManualClock> clock;
    std::shared_ptr<RoziviContainer> table;
};

}  // namespace

TEST_F(RoziviRecordsTest, DailyCashTrainCountResetsOncePastTheResetHourOfTheServerDay) {
    // The times are in milliseconds. want is 0 where the reset wiped the count and 4, the value
    // sent, where it was kept.
    struct Case {
        const char* what;
        double device, server, last;
        int32_t want;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases = {
        {"trained yesterday 23:00, now 06:00", at(10, 6), at(10, 6), at(9, 23), 0},
        {"trained yesterday 23:00, now 04:00", at(10, 4), at(10, 4), at(9, 23), 4},
        {"trained today 05:30, now 06:00", at(10, 6), at(10, 6), at(10, 5, 30), 4},
        {"never trained", at(10, 6), at(10, 6), nan, 4},
        // The device is still on the 10th while the server is past the 11th's reset: the server's day counts.
        {"device a day behind the server", at(10, 23, 30), at(11, 6), at(10, 6), 0},
        // The device already on the 11th past 05:00 while the server is on the 10th before it: no reset.
        {"device a day ahead of the server", at(11, 6), at(10, 4), at(9, 6), 4},
    };
    for (const auto& c : cases) {
        // The device time is set first because the server time runs on with the manual clock;
        // moving the device afterwards could shift the server time as well.
        clock->setDeviceMs(static_cast<int64_t>(c.device));
        Utility::setServerTime(c.server);
        DRoziviInfo info;
        info.cashTrainAmount = 4;
        info.lastActionTime = c.last;
        user->rozivi->initByMsg(&info);
        // The read applies the reset. In the first case 23:00 on the 9th lies before 05:00 on the
        // 10th and 06:00 lies after it, so 4 becomes 0; at 04:00 the reset hour has not come yet
        // and 4 stays.
        EXPECT_EQ(user->rozivi->cashTrainAmount(), c.want) << c.what;
    }
    // A training reply writes the count (after the reset test) and then the server's time of the training.
    clock->setDeviceMs(static_cast<int64_t>(at(10, 6)));
    Utility::setServerTime(at(10, 6));
    DRoziviInfo info;
    info.cashTrainAmount = 4;
    info.lastActionTime = at(9, 23);
    user->rozivi->initByMsg(&info);
    user->rozivi->setCashTrainAmount(1);
    EXPECT_EQ(user->rozivi->cashTrainAmount(), 0) << "until the server's time of that training comes";
    // Written again because the read in between answered 0. With lastActionTime moved to 06:00,
    // past the reset hour, the next read keeps the 1.
    user->rozivi->setCashTrainAmount(1);
    user->rozivi->lastActionTime = at(10, 6);
    EXPECT_EQ(user->rozivi->cashTrainAmount(), 1);
}

TEST_F(RoziviRecordsTest, OwnedPetViewShowsGemStatesAndLevelsUpOnlyWithEverySlotInlaidBelowTheTop) {
    gem("g_have", {{3, 10}});
    gem("g_synth", {{4, 2}}, true);
    gem("g_none", {{2, 5}});
    gem("g_in", {{3, 1}});
    // The slot's state and haveNum are read from the 602 materials; the other three gems are given
    // no stock there.
    user->readMaterials(602).addMaterial("g_have", 2);
    petDesign("0", 3, {"g_in", "g_have", "g_synth", "g_none"});
    petDesign("1", 2, {});
    auto p = std::make_shared<UserRoziviPet>(0);
    p->level = 2;
    p->gems = {true, false, false, false};
    user->rozivi->pets = {p};

    auto v = p->readUiData();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->name, "pet0@2");
    EXPECT_EQ(v->smallResID, "s0");
    EXPECT_EQ(v->commonResID, "c0");
    ASSERT_TRUE(v->gems);
    std::vector<int32_t> states;
    // Slot order is kept: g_in is inlaid, g_have is in stock, g_synth has no stock but a recipe,
    // g_none has neither.
    for (const auto& g : *v->gems) states.push_back(g->state);
    EXPECT_EQ(states, (std::vector<int32_t>{ItemPetGemUiData::GEM_INSERTED, ItemPetGemUiData::GEM_CAN_INSERT,
                                            ItemPetGemUiData::GEM_CAN_BUILDUP, ItemPetGemUiData::GEM_NOT_INSERT}));
    EXPECT_EQ((*v->gems)[1]->haveNum, 2);
    EXPECT_EQ(v->activateState, RoziviPetUiData::STATE_ALREADY_ACTIVATED);
    EXPECT_FALSE(v->isMax);
    EXPECT_FALSE(v->canLevelup);
    // Level 2: its own attack 2, its inlaid gem, every gem of level 1.
    EXPECT_EQ(v->attributes, (AttributeMap{{2, 5}, {3, 2 + 1 + 1 + 10}, {4, 2}}));

    p->gems = {true, true, true, true};
    EXPECT_TRUE(p->readUiData()->canLevelup);
    p->level = 3;
    auto top = p->readUiData();
    EXPECT_TRUE(top->isMax);
    EXPECT_FALSE(top->canLevelup) << "at the top even with every slot inlaid";
    // A new pet starts at level 1 of the 2 that pet 1 has, and an empty slot list leaves no slot
    // to fill.
    EXPECT_TRUE(std::make_shared<UserRoziviPet>(1)->readUiData()->canLevelup) << "no slots: can level up";
    p->level = 4;
    EXPECT_FALSE(p->readUiData()) << "a level the table lacks has no view";
}

// A slot whose gem the item table lacks stays an empty place in both views: the gem of the next slot keeps its
// own position, which the screens send to the server as the slot to inlay or synthesize.
TEST_F(RoziviRecordsTest, AGemMissingFromTheItemTableLeavesItsSlotEmptyInItsPlace) {
    gem("g_have", {{3, 10}});
    user->readMaterials(602).addMaterial("g_have", 1);
    auto design = petDesign("0", 2, {"g_lost", "g_have"});
    auto p = std::make_shared<UserRoziviPet>(0);
    p->level = 1;
    p->gems = {false, false};
    user->rozivi->pets = {p};
    for (const auto& v : {p->readUiData(), design->readUiData()}) {
        ASSERT_TRUE(v && v->gems);
        // The size is asserted before the slots are indexed, as reading past the end of a vector
        // is undefined.
        ASSERT_EQ(v->gems->size(), 2u);
        EXPECT_FALSE((*v->gems)[0]);
        ASSERT_TRUE((*v->gems)[1]);
        EXPECT_EQ((*v->gems)[1]->dataId, "g_have");
        EXPECT_EQ((*v->gems)[1]->state, ItemPetGemUiData::GEM_CAN_INSERT);
    }
}

TEST_F(RoziviRecordsTest, DesignViewShowsActivationByDragonLevelAndFragments) {
    auto fragment = std::make_shared<ItemNormalData>();
    fragment->id = "frag2";
    fragment->name = "fragment";
    auto items = ItemContainer::instance();
    // mapDesignData is optional and is created just where it is absent, so items already in it
    // stay.
    if (!items->mapDesignData) items->mapDesignData = DesignDataMap{};
    (*items->mapDesignData)["frag2"] = fragment;
    petDesign("2", 2, {});
    auto cond = std::make_shared<RoziviPetActivateCondition>();
    cond->roziviLevel = 10;
    auto need = std::make_shared<RewardData>();
    need->type = 601;
    need->rewardDataID = "frag2";
    need->amountMax = 30;
    cond->itemList = {need};
    table->options->petActivateConditions["2"] = cond;
    user->rozivi->level = 12;
    struct Case {
        int32_t dragon, owned, state;
    };
    // Dragon level 10 and 30 pieces must hold together: 12 with 18 fails on the pieces, 9 with 30
    // fails on the level, and 12 with exactly 30 passes.
    for (auto c : {Case{12, 18, RoziviPetUiData::STATE_NONACTIVATED}, Case{12, 30, RoziviPetUiData::STATE_CAN_ACTIVATE},
                   Case{9, 30, RoziviPetUiData::STATE_NONACTIVATED}}) {
        user->rozivi->level = c.dragon;
        // updateMaterial sets the stock instead of adding to it: after 18 the second case expects
        // 30, not 48.
        user->readMaterials(601).updateMaterial("frag2", c.owned);
        auto v = table->readPetData(2)->readUiData();
        ASSERT_TRUE(v);
        EXPECT_EQ(v->activateState, c.state) << c.dragon << " " << c.owned;
        EXPECT_TRUE(v->isFragment);
        EXPECT_EQ(v->curFragment, c.owned);
        EXPECT_EQ(v->maxFragment, 30);
        EXPECT_EQ(v->index, 2);
        EXPECT_EQ(v->activateRule, "how to get 2");
    }
    // A pet without a condition does not become free to activate.
    table->options->petActivateConditions.clear();
    auto none = table->readPetData(2)->readUiData();
    EXPECT_EQ(none->activateState, RoziviPetUiData::STATE_NONACTIVATED);
    EXPECT_FALSE(none->isFragment);
    EXPECT_FALSE(table->readPetData(2)->readUiData(3)) << "above the table";
}

TEST_F(RoziviRecordsTest, DragonViewAndCounts) {
    for (int l : {1, 2, 3}) {
        auto r = std::make_shared<RoziviData>();
        r->id = std::to_string(l);
        r->showLevel = l * 10;
        r->name = "dragon" + std::to_string(l);
        r->maxExp = 100 * l;
        r->cashTrainAmount = 7 * l;
        r->attributes = {{3, 100.0 * l}};
        if (!table->mapDesignData) table->mapDesignData = DesignDataMap{};
        (*table->mapDesignData)[r->id] = r;
    }
    auto& d = *user->rozivi;
    d.level = 2;
    d.exp = 55;
    auto p = std::make_shared<UserRoziviPet>(1);
    p->level = 3;
    d.pets = {nullptr, p, std::make_shared<UserRoziviPet>(2)};
    auto v = d.readUiData();
    EXPECT_EQ(v->name, "dragon2");
    EXPECT_EQ(v->curLv, 20);
    EXPECT_EQ(v->curExp, 55);
    EXPECT_EQ(v->curLvMaxExp, 200);
    EXPECT_EQ(v->cashTrainAmount, 14);
    EXPECT_EQ(v->curAttributes, (AttributeMap{{3, 200}}));
    // The next level's attributes are given whole: 300, not the gain of 100 over level 2.
    EXPECT_EQ(v->nextAddAttributes, (AttributeMap{{3, 300}}));
    EXPECT_FALSE(v->isMax);
    d.level = 3;
    EXPECT_TRUE(d.readUiData()->isMax);
    EXPECT_FALSE(d.readUiData()->nextAddAttributes);
    // Place 0 holds null, which means not owned; -1 and 3 lie outside the three places and must
    // answer false instead of being read.
    EXPECT_FALSE(d.isActivate(0));
    EXPECT_TRUE(d.isActivate(1));
    EXPECT_FALSE(d.isActivate(-1));
    EXPECT_FALSE(d.isActivate(3));
    // A pet exactly at the asked level counts: the new pet 2 is at level 1, so it counts for 1 but
    // not for 2, while pet 1 at level 3 counts for both.
    EXPECT_EQ(d.getPetAmoutOverLevel(1), 2);
    EXPECT_EQ(d.getPetAmoutOverLevel(2), 1);
}

TEST_F(RoziviRecordsTest, ElementsAnswerTheirGuidAndTheRewardsThatNameTheirDesign) {
    DElement rec;
    rec.guid = "e1";
    rec.dataId = "fire";
    rec.level = 2;
    rec.totalExp = 30;
    rec.isInlay = true;
    auto e = rec.initMsg();
    EXPECT_EQ(e->getId(), "e1");
    EXPECT_EQ(e->level, 2);
    EXPECT_TRUE(e->isInlay);
    RewardData fire, water;
    fire.rewardDataID = "fire";
    water.rewardDataID = "water";
    EXPECT_TRUE(e->checkRewardData(fire));
    EXPECT_FALSE(e->checkRewardData(water));
    auto design = std::make_shared<ItemElementData>();
    design->id = "fire";
    // Three entries make index 2 the last one and level 2 the maximum. The level decides, not
    // totalExp: lowering the level alone changes the answer.
    design->elementExpList = {0, 10, 20};
    ItemContainer::instance()->elements["fire"] = design;
    EXPECT_TRUE(e->isMaxLevel());
    e->level = 1;
    EXPECT_FALSE(e->isMaxLevel());
}
