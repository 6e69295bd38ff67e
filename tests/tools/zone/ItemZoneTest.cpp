// The bag's item operations on the server: boxes opened one or ten at a time, each drawing from its weighted
// contents, and a hero's whole stack of fragments resolved into its yield; every refusal leaves the player as he
// was.
#include "support/ZoneFixture.h"

#include "core/base/RandomBox.h"
#include "core/data/DesignInstance.h"
#include "features/bag/ItemMessages.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "platform/runtime/Random.h"
#include "support/FixedReward.h"

using namespace vt;
using namespace vt::test;

namespace {

using Materials = std::map<std::string, std::map<std::string, int32_t>>;

// Builds a box that can be opened, from pairs of reward and weight. amount is how many picks one
// box gives. With empty contents randItems stays unset, which is the box that holds nothing.
std::shared_ptr<ItemTreasureBoxData> box(const std::string& id, std::vector<std::pair<RewardDataPtr, int32_t>> contents,
                                         int32_t amount = 1) {
    auto b = std::make_shared<ItemTreasureBoxData>();
    b->id = id;
    b->isOpen = true;
    b->amount = amount;
    if (!contents.empty()) {
        b->randItems = std::make_shared<RandomBox>();
        // The random box stores generic values, so the reward is first cast to the base type such
        // a value is built from.
        for (auto& [r, weight] : contents) b->randItems->insert(amf::Value(std::static_pointer_cast<amf::Typed>(r)), weight);
    }
    return b;
}

// Runs box and fragment requests against a server that has just the tables written here. Each box
// in SetUp stands for one rule: weighted picks, several picks a box, single opening, no contents
// and not to be opened.
class ItemZoneTest : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        auto items = std::make_shared<ItemContainer>();
        // "B": one pick a box, money (weight 1) or two of item "ore" (weight 3).
        items->mapTreasureBox["B"] = box("B", {{fixedReward(100, "", 50), 1}, {fixedReward(601, "ore", 2), 3}});
        // "P": both of its entries every box.
        items->mapTreasureBox["P"] = box("P", {{fixedReward(200, "", 5), 1}, {fixedReward(603, "x1", 1), 1}}, 2);
        // The flag limits this box to one per request. Its single entry makes the reward certain,
        // so no draws need to be scripted for it.
        auto lottery = box("L", {{fixedReward(601, "ore", 1), 1}});
        lottery->isLottery = true;
        items->mapTreasureBox["L"] = lottery;
        items->mapTreasureBox["E"] = box("E", {});
        auto shut = box("S", {{fixedReward(601, "ore", 1), 1}});
        shut->isOpen = false;
        items->mapTreasureBox["S"] = shut;
        auto ore = std::make_shared<ItemNormalData>();
        ore->id = "ore";
        // "ore" is an ordinary item that exists in the item table but not among the boxes, so a
        // request to open it tests more than an unknown id.
        items->mapDesignData = DesignDataMap{{"ore", ore}};
        writeTable("ItemContainer", items);
        auto heroes = std::make_shared<HeroContainer>();
        // Adds a record by which each fragment of the hero turns into the given number of one
        // reward. With 5 each, 7 fragments give 35.
        auto fragment = [&](const std::string& hero, int32_t type, const std::string& into, int32_t each) {
            auto f = std::make_shared<HeroFragmentData>();
            f->id = hero;
            f->resolveType = type;
            f->resolveId = into;
            f->resolveNumber = each;
            heroes->fragments[hero] = f;
        };
        fragment("h1", 601, "ore", 5);
        fragment("h0", 601, "ore", 0);     // yields nothing
        fragment("hq", 999, "what", 5);    // into a kind this server keeps none of
        writeTable("HeroContainer", heroes);
        // The restart follows both writes, and the player is made on the restarted server.
        restartWith({"ItemContainer", "HeroContainer"});
        c = &newPlayer("a", "甲方");
    }
    void TearDown() override {
        // The scripted source is set for the whole process. Left in place, it would feed its
        // numbers to the tests that run after this one.
        runtime::Random::setSource(nullptr);
        ZoneFixture::TearDown();
        // The design tables are held in static instances that outlive the fixture. They are reset
        // after the server is down, so that later tests do not find these boxes and fragments.
        DesignInstance<ItemContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
    }
    // Reads the player from the server's store at each call, so the checks see what was kept there
    // and not just what the reply said. The player must exist, as the result is dereferenced
    // unchecked.
    DUserInfoPtr stored() { return server->store().find("a")->user; }
    std::shared_ptr<SOpenTreasureBoxResponse> open(const std::string& id, int32_t number) {
        auto m = std::make_shared<COpenTreasureBoxRequest>();
        m->boxID = id;
        m->number = number;
        return ask<SOpenTreasureBoxResponse>(*c, m, SOpenTreasureBoxResponse::MSG_NUM);
    }
    std::shared_ptr<SResolveFragmentResponse> resolve(const std::string& hero) {
        auto m = std::make_shared<CResolveFragmentRequest>();
        m->heroDataId = hero;
        return ask<SResolveFragmentResponse>(*c, m, SResolveFragmentResponse::MSG_NUM);
    }
    // "type id amount" of each reward, in the reply's order.
    static std::vector<std::string> listed(const std::vector<DRewardInfoPtr>& rewards) {
        std::vector<std::string> out;
        for (const auto& r : rewards)
            out.push_back(std::to_string(r->type) + " " + r->rewardDataID + " " + std::to_string(int64_t(r->amount)));
        return out;
    }

    ZoneClient* c = nullptr;
};

}  // namespace

TEST_F(ItemZoneTest, OneBoxDrawsOneEntryByWeightAndIsTakenFromTheBag) {
    player->materials["605"]["B"] = 3;
    // The starting money comes from the fixture, so the check is made against this value plus the
    // 50 granted.
    const double money = player->money;
    // 0.1 x 4 falls in the money's weight, 0.5 x 4 in the ore's.
    runtime::Random::setSource(runtime::sequenceSource({0.1, 0.5}));
    auto first = open("B", 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, SOpenTreasureBoxResponse::STATUS_SUCCESS);
    EXPECT_EQ(first->boxID, "B");
    EXPECT_EQ(first->number, 1);
    ASSERT_TRUE(first->rewards);
    EXPECT_EQ(listed(*first->rewards), std::vector<std::string>{"100  50"});
    auto second = open("B", 1);
    ASSERT_TRUE(second && second->rewards);
    EXPECT_EQ(listed(*second->rewards), std::vector<std::string>{"601 ore 2"});
    auto u = stored();
    // Three boxes less the two opened. Each request took exactly one.
    EXPECT_EQ(u->materials["605"]["B"], 1);
    EXPECT_EQ(u->materials["601"]["ore"], 2);
    EXPECT_EQ(u->money, money + 50);
    EXPECT_TRUE(logHas("granted 2 601 ore for ITEM_OPEN_TREASUREBOX"));
}

TEST_F(ItemZoneTest, TenBoxesDrawTenTimesAndTheLastOnesLeaveTheBag) {
    player->materials["605"]["B"] = 10;
    // One number per pick, and each box of this kind makes one pick, so ten boxes use up exactly
    // these ten.
    runtime::Random::setSource(runtime::sequenceSource({0.1, 0.5, 0.9, 0.2, 0.3, 0.6, 0.7, 0.8, 0.05, 0.95}));
    auto r = open("B", 10);
    ASSERT_TRUE(r && r->rewards);
    EXPECT_EQ(r->status, SOpenTreasureBoxResponse::STATUS_SUCCESS);
    EXPECT_EQ(r->number, 10);
    // Picks below 0.25 are money: 0.1, 0.2, 0.05.
    EXPECT_EQ(r->rewards->size(), 10u);
    int32_t ore = 0, money = 0;
    // The conditional chooses which sum to add to. Everything that is not ore counts as money,
    // which holds because the box has just these two entries.
    for (const auto& g : *r->rewards) (g->type == 601 ? ore : money) += int32_t(g->amount);
    EXPECT_EQ(ore, 7 * 2);
    EXPECT_EQ(money, 3 * 50);
    auto u = stored();
    EXPECT_EQ(u->materials["601"]["ore"], 14);
    // Looked up with count, since indexing would itself create the missing entry.
    EXPECT_FALSE(u->materials["605"].count("B")) << "an emptied stack leaves the record";
}

TEST_F(ItemZoneTest, ABoxOfAsManyEntriesAsItsAmountGivesThemAllEachTime) {
    player->materials["605"]["P"] = 4;
    const int32_t cash = player->cash;
    // No draws are scripted: with two picks from two entries both come out whatever the numbers
    // are, and in the order of the table.
    auto r = open("P", 3);
    ASSERT_TRUE(r && r->rewards);
    EXPECT_EQ(listed(*r->rewards),
              (std::vector<std::string>{"200  5", "603 x1 1", "200  5", "603 x1 1", "200  5", "603 x1 1"}));
    auto u = stored();
    // Three boxes of 5 each.
    EXPECT_EQ(u->cash, cash + 15);
    EXPECT_EQ(u->materials["603"]["x1"], 3);
    EXPECT_EQ(u->materials["605"]["P"], 1);
}

TEST_F(ItemZoneTest, RefusedBoxesChangeNothing) {
    struct Case {
        std::string box;
        int32_t number;
        int32_t status;
    };
    const int32_t missing = SOpenTreasureBoxResponse::STATUS_FAIL_DATA_NOT_EXIST;
    const int32_t few = SOpenTreasureBoxResponse::STATUS_FAIL_AMOUNT_NOT_ENOUGH;
    const Case cases[] = {
        {"nope", 1, missing},  // no such box
        {"ore", 1, missing},   // an item, not a box
        {"B", 0, missing},     {"B", -3, missing}, {"B", 11, missing},
        {"L", 2, missing},     // a lottery box opens one at a time
        {"E", 1, missing},     // holds nothing
        {"S", 1, missing},     // does not open
        {"B", 6, few},         // holds 5
        {"P", 1, few},         // holds none
    };
    // "P" is left out on purpose, as its case needs a player who holds none.
    for (const auto& k : {"B", "L", "E", "S"}) player->materials["605"][k] = 5;
    // A copy of the whole bag, compared after every case. It would also reveal an empty group or a
    // zero count left behind by a refused request.
    const Materials before = player->materials;
    const double money = player->money;
    for (const auto& k : cases) {
        auto r = open(k.box, k.number);
        ASSERT_TRUE(r) << k.box << " x" << k.number;
        EXPECT_EQ(r->status, k.status) << k.box << " x" << k.number;
        EXPECT_EQ(r->boxID, k.box);
        // A refusal carries no reward list at all, not an empty one.
        EXPECT_FALSE(r->rewards) << k.box << " x" << k.number;
        EXPECT_EQ(stored()->materials, before) << k.box << " x" << k.number;
        EXPECT_EQ(stored()->money, money);
    }
    EXPECT_TRUE(logHas("refused 1025001 with -2: holds 5 of box B, opens 6"));
    // The lottery box still opens one at a time.
    auto one = open("L", 1);
    ASSERT_TRUE(one && one->rewards);
    EXPECT_EQ(listed(*one->rewards), std::vector<std::string>{"601 ore 1"});
}

TEST_F(ItemZoneTest, ResolvingTakesTheWholeStackAndGivesItsYield) {
    player->materials["401"]["h1"] = 7;
    // One ore is already in the bag, so the final 36 shows that the yield of 7 x 5 = 35 is added
    // to the stack and does not replace it.
    player->materials["601"]["ore"] = 1;
    auto r = resolve("h1");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->code, SResolveFragmentResponse::SUCCESS);
    EXPECT_EQ(r->heroDataId, "h1");
    EXPECT_EQ(listed(r->addRewards), std::vector<std::string>{"601 ore 35"});
    auto u = stored();
    EXPECT_FALSE(u->materials["401"].count("h1"));
    EXPECT_EQ(u->materials["601"]["ore"], 36);
    EXPECT_TRUE(logHas("granted 35 601 ore for RESOLVE_HERO_FRAGMENT"));
}

TEST_F(ItemZoneTest, AResolveThatCannotBeDoneKeepsTheFragments) {
    player->materials["401"]["h0"] = 4;
    player->materials["401"]["hq"] = 4;
    player->materials["401"]["hx"] = 4;  // no fragment record
    const Materials before = player->materials;
    // "h1" has a valid record, but the player holds no fragments of it. The next three are held
    // but cannot be turned into anything, and the last request names no hero.
    for (const char* hero : {"h1", "h0", "hq", "hx", ""}) {
        auto r = resolve(hero);
        ASSERT_TRUE(r) << hero;
        // All five share one code, so the reply does not tell the reasons apart. The log line
        // checked at the end does so for "h1".
        EXPECT_EQ(r->code, SResolveFragmentResponse::FAIL_AMOUNT_NOT_ENOUGH) << hero;
        EXPECT_TRUE(r->addRewards.empty()) << hero;
        EXPECT_EQ(stored()->materials, before) << hero;
    }
    EXPECT_TRUE(logHas("refused 1025003 with -1: no fragments of h1"));
}
