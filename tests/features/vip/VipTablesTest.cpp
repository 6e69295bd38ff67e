/*
 * Builds VIP tables as AMF objects, encodes them and decodes them into a VipContainer, so the
 * lookups run on data that has passed through the codec. The fixture's helpers stack up: level
 * records go into a VIP record, and VIP records go into a table that becomes the shared instance.
 * The tests then query that instance for levels, flags, gift bags and top-up results. The last
 * test leaves the table aside and checks message decoding and the module's handler.
 */
#include "model/ModelTestSupport.h"

#include "app/main/BaseModule.h"
#include "app/main/GameMain.h"
#include "features/vip/VipModule.h"
#include "platform/amf/Codec.h"

using namespace vt;
using namespace vt::test;

namespace {

class VipTablesTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The call is made on a temporary VipModule, so whatever it sets up has to outlive that
        // object for the tests to use it.
        VipModule().initDesignData();
    }
    void TearDown() override {
        ModelTest::TearDown();
        BaseModule::resetForTests();
        GameMain::resetForTests();
    }

    // One privilege record as the table file holds it.
    static amf::ObjectPtr level(int32_t lv, int32_t totalCash = 0) {
        auto o = amf::makeObject("vt.vip.VipPrivilegeData");
        o->set("level", amf::Value(lv));
        o->set("name", amf::Value("VIP" + std::to_string(lv)));
        o->set("totalCash", amf::Value(totalCash));
        return o;
    }
    // Levels count from zero, so maxLevel is one less than the number of records: 16 levels give
    // 15, and an empty list gives -1 because the cast to a signed type comes before the
    // subtraction. Each level is stored under its own number as a decimal string.
    static amf::ObjectPtr vipData(const std::string& id, const std::vector<amf::ObjectPtr>& levels) {
        auto d = amf::makeObject("vt.vip.VipData");
        d->set("id", amf::Value(id));
        d->set("maxLevel", amf::Value(static_cast<int32_t>(levels.size()) - 1));
        auto map = amf::makeObject();
        for (const auto& l : levels) map->set(std::to_string(l->find("level")->asInt()), amf::Value(l));
        d->set("vipPrivilegeData", amf::Value(map));
        return d;
    }
    // Decodes a table file holding these records and makes it the shared table.
    static std::shared_ptr<VipContainer> install(const std::vector<amf::ObjectPtr>& records) {
        auto table = amf::makeObject("vt.vip.VipContainer");
        auto map = amf::makeObject();
        for (const auto& r : records) map->set(r->find("id")->asString(), amf::Value(r));
        table->set("mapDesignData", amf::Value(map));
        auto c = amf::decodeAs<VipContainer>(amf::encode(amf::Value(table)));
        EXPECT_TRUE(c);
        if (c) { EXPECT_TRUE(c->setInstance(c)); }
        return VipContainer::instance();
    }
    // The record at index i is level i with a total cash of i * 100, so tests may use a level as
    // an index: level 15 costs 1500.
    static std::vector<amf::ObjectPtr> levels(int32_t n) {
        std::vector<amf::ObjectPtr> out;
        for (int32_t i = 0; i < n; ++i) out.push_back(level(i, i * 100));
        return out;
    }
};

TEST_F(VipTablesTest, EveryLevelOfTheTableIsFoundAndLevelsOutsideItAnswerNullQuietly) {
    auto table = install({vipData("1", levels(16))});
    LogCapture log;
    // The two ends of the table and one level between them.
    for (int32_t lv : {0, 7, 15}) {
        auto p = table->readVipPrivilegeData(lv);
        ASSERT_TRUE(p) << lv;
        EXPECT_EQ(p->level, lv);
        EXPECT_EQ(p->name, "VIP" + std::to_string(lv));
        EXPECT_EQ(p->totalCash, lv * 100);
    }
    // One past the last level and one below the first; both must miss without a log line, unlike a
    // lookup with no VIP record.
    EXPECT_FALSE(table->readVipPrivilegeData(16));
    EXPECT_FALSE(table->readVipPrivilegeData(-1));
    EXPECT_TRUE(log.lines.empty());
    ASSERT_TRUE(table->readVipData());
    EXPECT_EQ(table->readVipData()->maxLevel, 15);
    EXPECT_EQ(table->readVipData()->vipPrivilegeData->size(), 16u);  // the misses added no level
}

TEST_F(VipTablesTest, WithoutATableLookupsLogAndAnswerNoneAndCreateNothing) {
    LogCapture log;
    auto table = VipContainer::instance();
    // With no VIP record at all the same lookup does write a log line, which names the level asked
    // for.
    EXPECT_FALSE(table->readVipPrivilegeData(3));
    EXPECT_TRUE(log.has("没有该VIP等级的静态数据: Vip3"));
    EXPECT_FALSE(table->readVipData());
    EXPECT_EQ(table->getCanMopupTenTimesLevel(), -1);
    EXPECT_EQ(table->getCashTrainOpenLevel(), -1);
    EXPECT_FALSE(table->mapDesignData);
    EXPECT_EQ(VipContainer::instance(), table);  // the empty table is kept

    // A table whose only record is of another kind has no VIP record either.
    auto other = amf::makeObject("vt.vip.VipRankData");
    other->set("id", amf::Value(std::string("r1")));
    other->set("rank", amf::Value(3));
    // Cleared so that the line expected below can come only from the lookup in the second table.
    log.clear();
    auto read = install({other});
    EXPECT_FALSE(read->readVipPrivilegeData(0));
    EXPECT_TRUE(log.has("没有该VIP等级的静态数据: Vip0"));
}

TEST_F(VipTablesTest, LowestLevelSearchesVisitEveryLevelOfEveryRecord) {
    struct Case {
        std::string name;
        std::vector<int32_t> firstRecord, secondRecord;  // levels with the flag set
        int32_t want;
    };
    // The want of -1 means that no level has the flag, which keeps it apart from level zero, a
    // valid answer. In the last case the records answer 5 and 2, so a search that stopped at the
    // first record would give 5 instead of 2.
    const std::vector<Case> cases = {
        {"several levels", {9, 4, 7}, {}, 4},
        {"none", {}, {}, -1},
        {"level zero", {0}, {}, 0},
        {"a lower level in the second record", {5}, {2}, 2},
    };
    for (const auto& c : cases) {
        for (bool mopup : {true, false}) {
            // Each pass starts without the table that the previous pass installed.
            DesignInstance<VipContainer>::resetForTests();
            auto make = [&](const std::string& id, const std::vector<int32_t>& flagged) {
                // Ten levels, 0 to 9, so a flagged level must be below 10 to be a valid index
                // here.
                auto ls = levels(10);
                for (int32_t lv : flagged) ls[static_cast<size_t>(lv)]->set(mopup ? "canMopupTenTimes" : "dragonCashCultrue", amf::Value(true));
                return vipData(id, ls);
            };
            auto table = install({make("1", c.firstRecord), make("2", c.secondRecord)});
            // The flag under test was set on the records, the other one on none, so the other
            // search must answer -1.
            EXPECT_EQ(mopup ? table->getCanMopupTenTimesLevel() : table->getCashTrainOpenLevel(), c.want)
                << c.name << (mopup ? " (ten sweeps)" : " (cash training)");
            // Each search reads its own flag only.
            EXPECT_EQ(mopup ? table->getCashTrainOpenLevel() : table->getCanMopupTenTimesLevel(), -1) << c.name;
        }
    }
}

TEST_F(VipTablesTest, LevelLookupReadsTheFirstRecordOnly) {
    auto second = levels(3);
    second.push_back(level(3, 999));
    // "b" is handed over first, yet "a" is the record read, so the order of this list does not
    // decide which one comes first.
    auto table = install({vipData("b", second), vipData("a", levels(2))});
    EXPECT_EQ(table->readVipData()->id, "a");
    EXPECT_TRUE(table->readVipPrivilegeData(1));
    EXPECT_FALSE(table->readVipPrivilegeData(2));  // only the other record has it
}

TEST_F(VipTablesTest, MembersOfTheWrongKindReadAsDefaultsAndTheRestFills) {
    // Level 1 gets the wrong kinds, with one well-formed discount among them to show that a bad
    // member does not stop the others from filling.
    auto ls = levels(3);
    ls[1]->set("totalCash", amf::Value(std::string("lots")));
    ls[1]->set("canMopupTenTimes", amf::Value(std::string("yes")));
    ls[1]->set("moneyLotteryDiscount", amf::Value(0.8));
    ls[1]->set("vipEveryDayBonus", amf::Value(7));
    ls[1]->set("giftBag", amf::Value(std::string("bag")));
    auto d = vipData("1", ls);
    d->set("resetEliteCashList", amf::Value(std::string("10,20")));
    // A level whose entry is no record at all.
    amf::ObjectPtr map = d->find("vipPrivilegeData")->asObject();
    // Replaces the record of level 2 inside the object that d already holds, so the change is part
    // of what install encodes.
    map->set("2", amf::Value(5));
    auto table = install({d});

    auto p = table->readVipPrivilegeData(1);
    ASSERT_TRUE(p);
    // The helper had given level 1 a total cash of 100; the text put in its place reads as 0.
    EXPECT_EQ(p->totalCash, 0);
    EXPECT_FALSE(p->canMopupTenTimes);
    EXPECT_DOUBLE_EQ(p->moneyLotteryDiscount, 0.8);
    // Either no list or an empty one is accepted for a member that held a number.
    EXPECT_TRUE(!p->vipEveryDayBonus || p->vipEveryDayBonus->empty());
    EXPECT_FALSE(p->giftBag);
    EXPECT_EQ(p->name, "VIP1");
    const auto& resets = table->readVipData()->resetEliteCashList;
    EXPECT_TRUE(!resets || resets->empty());
    EXPECT_FALSE(table->readVipPrivilegeData(2));
    // The text "yes" does not count as a set flag, so the search finds no level.
    EXPECT_EQ(table->getCanMopupTenTimesLevel(), -1);
}

TEST_F(VipTablesTest, GiftBagsAndDailyRewardsRead) {
    auto ls = levels(2);
    auto bag = amf::makeObject("vt.vip.VipGiftBag");
    bag->set("nowPrice", amf::Value(88));
    bag->set("originalPrice", amf::Value(288));
    auto reward = amf::makeObject("vt.reward.RewardData");
    reward->set("type", amf::Value(200));
    reward->set("amountMin", amf::Value(50));
    // The same reward object serves the gift bag and the daily bonus, so both lists must read back
    // with its values.
    bag->set("rewardList", amf::Value(amf::makeArray({amf::Value(reward)})));
    ls[1]->set("giftBag", amf::Value(bag));
    ls[1]->set("vipEveryDayBonus", amf::Value(amf::makeArray({amf::Value(reward)})));
    auto d = vipData("1", ls);
    d->set("resetEliteCashList", amf::Value(amf::makeArray({amf::Value(10), amf::Value(20)})));
    auto table = install({d});

    auto p = table->readVipPrivilegeData(1);
    // Stops the test before the dereferences below if any part of the chain is missing.
    ASSERT_TRUE(p && p->giftBag && p->giftBag->rewardList && p->vipEveryDayBonus);
    EXPECT_EQ(p->giftBag->nowPrice, 88);
    EXPECT_EQ(p->giftBag->originalPrice, 288);
    ASSERT_EQ(p->giftBag->rewardList->size(), 1u);
    EXPECT_EQ((*p->giftBag->rewardList)[0]->type, 200);
    EXPECT_EQ((*p->vipEveryDayBonus)[0]->amountMin, 50);
    EXPECT_FALSE(table->readVipPrivilegeData(0)->vipEveryDayBonus);  // a level without the daily task
    EXPECT_EQ(*table->readVipData()->resetEliteCashList, (std::vector<int32_t>{10, 20}));
}

TEST_F(VipTablesTest, TopUpReachesALevelAtExactlyItsTotalCash) {
    // Must be in place before updateVipLevel is called, since the levels expected here come from
    // the rule in this link.
    FeatureRulesLink::install(std::make_shared<FeatureRulesLink>());  // the table's own rule
    install({vipData("1", levels(4))});                          // 0, 100, 200, 300
    struct Case { int32_t total, from, want; };
    // A total of 200 meets level 2 exactly, while 199 stays at level 1 and 99 at level 0. A total
    // of 5000 stops at 3, the highest level in the table, and a player already at level 2 with a
    // total of 0 keeps that level.
    for (const Case& c : {Case{200, 0, 2}, Case{199, 0, 1}, Case{99, 0, 0}, Case{5000, 1, 3}, Case{0, 2, 2}}) {
        UserTopUpData t;
        t.vipLevel = c.from;
        t.totalTopUpCash = c.total;
        // The return value tells whether the level changed, so it is false for the totals 99 and
        // 0.
        EXPECT_EQ(t.updateVipLevel(), c.want != c.from) << c.total;
        EXPECT_EQ(t.vipLevel, c.want) << c.total;  // never lowered
    }
}

TEST_F(VipTablesTest, ModuleMakesTheMessagesReadableAndDropsTheResetPush) {
    auto m = VipModule::instance();
    m->initialize();
    EXPECT_TRUE(m->hasHandler(1019002));
    EXPECT_FALSE(m->hasHandler(1019001));  // a request: nothing here sends or receives it

    // The message number as text is the class alias by which the decoder finds the type.
    auto req = amf::makeObject("1019001");
    req->set("addValue", amf::Value(60));
    auto r = amf::decodeAs<CVipAddRequest>(amf::encode(amf::Value(req)));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->addValue, 60);

    auto push = amf::makeObject("1019002");
    push->set("vipLevel", amf::Value(9));
    push->set("totalCash", amf::Value(12345));
    auto s = amf::decodeAs<SResetVipLevel>(amf::encode(amf::Value(push)));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->vipLevel, 9);

    // An object with no members still decodes to its type.
    auto info = amf::decodeAs<DVipInfo>(amf::encode(amf::Value(amf::makeObject("2019001"))));
    EXPECT_TRUE(info);

    // These values differ from the 9 and 12345 in the push, so applying any part of it would show
    // in the checks below.
    user->topUpData->vipLevel = 2;
    user->topUpData->totalTopUpCash = 300;
    m->callback(s);
    EXPECT_EQ(user->topUpData->vipLevel, 2);
    EXPECT_EQ(user->topUpData->totalTopUpCash, 300);
}

}  // namespace
