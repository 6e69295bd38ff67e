/*
 * Sends trinket and armor requests to a test server and checks both the reply and the stored
 * player behind it. The fixture writes a small equipment table, restarts the server with it and
 * keeps shared pointers to the player and one hero, so tests arrange state directly and read the
 * server's changes from the same objects. Trinket tests first call wearAndBag() to get a known
 * worn piece and bag. Requests come from small builders; accepted ones are awaited by their own
 * response type, refused ones through code(), which returns the refusal's number.
 */
#include "support/ZoneFixture.h"

#include "features/equip/EquipMessages.h"
#include "model/tables/EquipContainer.h"

using namespace vt;
using namespace vt::test;

namespace {

// Only amountMax is filled in; the replies report the charge as amount. Type 601 names a material
// by its id, type 100 is money.
std::shared_ptr<RewardData> cost(int32_t type, const std::string& id, double amount) {
    auto r = std::make_shared<RewardData>();
    r->type = type;
    r->rewardDataID = id;
    r->amountMax = amount;
    return r;
}

std::shared_ptr<DAttributeValueInfo> attr(int32_t type, double value) {
    auto a = std::make_shared<DAttributeValueInfo>();
    a->type = type;
    a->value = value;
    return a;
}

// Armor "a1" (shoes, slot 2) evolves into "a2" for 3 "m1" at hero level 2; each strengthen step costs 100.
// Trinkets "t0" (slot 0, wear level 10, polish 50, transfer 70, sells for 4 leaves) and "t1" (slot 1); each trinket
// level costs 100 money. Slot 0 opens at player level 1, slot 1 at 30.
class EquipZoneTest : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        auto t = std::make_shared<EquipContainer>();
        t->mapDesignData = DesignDataMap{};
        auto a1 = std::make_shared<EquipData>();
        a1->id = "a1";
        a1->type = 2;
        // A piece with strengthenCount 0 therefore stands at level 1, which is why a hero cap of 3
        // leaves two steps and not three.
        a1->strengthenLevelInit = 1;
        a1->strengthenMultiple = 1;
        a1->evolveDataId = "a2";
        a1->evolveLimitHeroLevel = 2;
        a1->evolveMaterial = RewardList{cost(601, "m1", 3)};
        // Copies a1 with its material and hero level needs, then changes the id and the design it
        // evolves into, so a2 ends the line and can't evolve further.
        auto a2 = std::make_shared<EquipData>(*a1);
        a2->id = "a2";
        a2->evolveDataId = "";
        (*t->mapDesignData)["a1"] = a1;
        (*t->mapDesignData)["a2"] = a2;
        for (int32_t slot : {0, 1}) {
            auto d = std::make_shared<TrinketData>();
            d->id = "t" + std::to_string(slot);
            d->type = slot;
            d->quality = 2;
            d->limitWearLevel = 10;
            d->polishCostMoney = 50;
            d->transferCostMoney = 70;
            d->sellPrice = 4;
            d->randomAttributes = amf::Value(amf::makeArray({amf::Value(3)}));
            t->trinketsDatas[d->id] = d;
        }
        t->costData->costMap = std::map<int32_t, int64_t>{};
        for (int32_t l = 1; l <= 20; ++l) (*t->costData->costMap)[l] = 100;
        auto& o = *t->options;
        // Counted for each slot type, not over the whole bag; the take-off test depends on this.
        o.trinketMaxAmount = 3;
        // Equal to the wear level of both trinkets, so they can just be strengthened; raising it
        // to 11 shuts them out.
        o.trinketCanStrengthenLevel = 10;
        o.trinketStrengthenLevel = 8;
        o.trinketPolishRevertCash = 20;
        o.leafDataId = "leaf";
        o.trinkLevelLimits = std::map<std::string, int32_t>{{"0", 1}, {"1", 30}};
        o.trinketLevelOption = std::map<std::string, std::shared_ptr<TrinketLevelOption>>{};
        // One entry for each level from 0 to the highest, 8. The inner key is the trinket's
        // quality, and both designs have quality 2.
        for (int32_t l = 0; l <= 8; ++l) {
            auto lo = std::make_shared<TrinketLevelOption>();
            lo->level = l;
            lo->consumeDataList = std::map<std::string, RewardList>{{"2", {cost(100, "", 100)}}};
            (*o.trinketLevelOption)[std::to_string(l)] = lo;
        }
        writeTable("EquipContainer", t);
        // Must be set before restartWith, since the restarted server takes its options from here.
        // The id "nope" is in no table and stands for a starter trinket that has to be skipped.
        tuneOptions = [](zone::ZoneServerOptions& opts) { opts.starterTrinkets = {"t0", "nope"}; };
        restartWith({"EquipContainer"});
        c = &newPlayer("p1", "勇者abc");
        u = player;
        ASSERT_TRUE(u);
        u->level = 5;
        u->money = 1000;
        // One polish undo costs 20 of these, leaving 10.
        u->cash = 30;
        h = std::make_shared<DHeroInfo>();
        h->id = "ha";
        // Just meets the wear level of 10, so a test makes the hero too low by taking off one
        // level.
        h->level = 10;
        auto piece = std::make_shared<DEquipInfo>();
        piece->dataId = "a1";
        h->equips = {piece};
        u->allHeroes = {h};
    }
    std::shared_ptr<DTrinketInfo> trinket(const std::string& id, const std::string& dataId,
                                          std::vector<std::shared_ptr<DAttributeValueInfo>> rolled, int32_t level = 1) {
        auto t = std::make_shared<DTrinketInfo>();
        t->id = id;
        t->dataId = dataId;
        t->level = level;
        t->randomAttributes = std::move(rolled);
        return t;
    }
    // Hero "ha" wears "w" (slot 0, attack 10 and 20); the bag holds "b" (slot 0, defence 5 and 6) and "c" (slot 1).
    void wearAndBag() {
        // Drops the starter trinket the new player was given and whatever an earlier step left
        // behind, so the bag holds exactly two pieces. Calling it again resets the trinkets
        // between cases, but not money or levels. Every rolled value is different, so a moved
        // attribute can be recognised by its value.
        u->allTrinkets.clear();
        h->trinkets = {trinket("w", "t0", {attr(3, 10), attr(3, 20)})};
        u->allTrinkets = {trinket("b", "t0", {attr(4, 5), attr(4, 6)}), trinket("c", "t1", {attr(2, 9)})};
    }
    // Returns 0 when no SEquipCode arrives, so a request that was wrongly accepted shows up as a
    // mismatch with the expected code.
    int32_t code(const NetMessagePtr& m) {
        auto r = ask<SEquipCode>(*c, m, SEquipCode::MSG_NUM);
        return r ? r->code : 0;
    }
    template <class T>
    std::shared_ptr<T> forHero() {
        auto m = std::make_shared<T>();
        m->heroId = "ha";
        return m;
    }
    std::shared_ptr<CTrinketStrengthenRequest> strengthen(int32_t levels, const std::string& id = "w") {
        auto m = forHero<CTrinketStrengthenRequest>();
        m->trinketId = id;
        m->upLevels = levels;
        return m;
    }
    // The index is the row of the worn trinket to overwrite, not a row of the material; the server
    // picks that one and reports it as rightIndex.
    std::shared_ptr<CTrinketPolishRequest> polish(const std::string& material, int32_t index) {
        auto m = forHero<CTrinketPolishRequest>();
        m->trinketId = "w";
        m->materialId = material;
        m->attributeIndex = index;
        return m;
    }
    std::shared_ptr<CTrinketTransferRequest> transfer(const std::string& material) {
        auto m = forHero<CTrinketTransferRequest>();
        m->trinketId = "w";
        m->materialId = material;
        return m;
    }

    ZoneClient* c = nullptr;
    DUserInfoPtr u;
    // The same object as the one in the player's hero list, so changes made through it are what
    // the server sees.
    DHeroInfoPtr h;
};

// Leaves out the attribute types; a test that cares about them checks them separately.
std::vector<double> values(const std::vector<std::shared_ptr<DAttributeValueInfo>>& list) {
    std::vector<double> out;
    for (const auto& a : list) out.push_back(a->value);
    return out;
}

}  // namespace

TEST_F(EquipZoneTest, ANewPlayerStartsWithTheStarterTrinketsTheTableKnows) {
    ZoneClient& other = connect();
    login(other, "p2");
    ASSERT_TRUE(create(other, "新人"));
    // Looks the new player up in the server's store, because u still points at the fixture's own
    // player.
    auto fresh = server->store().find("p2")->user;
    ASSERT_EQ(fresh->allTrinkets.size(), 1u) << "the unknown design is skipped";
    const auto& t = *fresh->allTrinkets[0];
    EXPECT_EQ(t.dataId, "t0");
    EXPECT_EQ(t.level, 1);
    EXPECT_EQ(t.randomAttributes.size(), 2u) << "as many rolls as the quality";
}

TEST_F(EquipZoneTest, TrinketStrengthenChargesEachLevelAndStopsOneAboveThePlayer) {
    wearAndBag();
    auto one = ask<STrinketStrengthenResponse>(*c, strengthen(1), STrinketStrengthenResponse::MSG_NUM);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->level, 2);
    ASSERT_EQ(one->consumeList.size(), 1u);
    EXPECT_EQ(one->consumeList[0]->amount, 100);
    EXPECT_EQ(u->money, 900);
    // Five asked at level 2 of a level-5 player: levels 3 to 6 only.
    auto five = ask<STrinketStrengthenResponse>(*c, strengthen(5), STrinketStrengthenResponse::MSG_NUM);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->level, 6);
    EXPECT_EQ(five->consumeList[0]->amount, 400);
    EXPECT_EQ(u->money, 500);
    // Level 6 is one above player level 5. The request for five levels was cut to four and charged
    // 4 * 100, but with no level left to gain the request is refused outright.
    EXPECT_EQ(code(strengthen(1)), SEquipCode::CODE_FAIL_USER_LEVEL_NOT_ENOUGH);
    EXPECT_EQ(h->trinkets[0]->level, 6);
}

TEST_F(EquipZoneTest, TrinketStrengthenRefusalsTakeNothing) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::shared_ptr<CTrinketStrengthenRequest> request;
        int32_t code;
    };
    auto self = this;
    // Each arrange step leaves just one reason to refuse. At trinket level 8 the player is raised
    // to 50, since at level 5 the player's own limit would stand in the way as well.
    const Case cases[] = {
        {"three levels at once", [] {}, strengthen(3), SEquipCode::CODE_FAIL},
        {"a trinket the hero does not wear", [] {}, strengthen(1, "b"), SEquipCode::CODE_FAIL_TRINKET_NOT_MATCH},
        {"money short of one level", [self] { self->u->money = 99; }, strengthen(1), SEquipCode::CODE_FAIL_MONEY_NOT_ENOUGH},
        {"at the highest level", [self] { self->h->trinkets[0]->level = 8; self->u->level = 50; }, strengthen(1),
         SEquipCode::CODE_FAIL_TRINKET_STRENGTHEN_MAX},
        {"a design worn below the strengthen wear level",
         [] { EquipContainer::instance()->options->trinketCanStrengthenLevel = 11; }, strengthen(1),
         SEquipCode::CODE_FAIL_TRINKET_STRENGTHEN_LIMITWEARLEVEL},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // The last case changes the loaded table itself, not the player, so the option is set back
        // along with the rest before each case.
        EquipContainer::instance()->options->trinketCanStrengthenLevel = 10;
        wearAndBag();
        u->money = 1000;
        u->level = 5;
        k.arrange();
        // Taken after arrange(), which may itself change money or level; the comparison is meant
        // to cover only what the request did.
        const double money = u->money;
        const int32_t level = h->trinkets[0]->level;
        EXPECT_EQ(code(k.request), k.code);
        EXPECT_EQ(u->money, money);
        EXPECT_EQ(h->trinkets[0]->level, level);
    }
}

TEST_F(EquipZoneTest, PolishMovesOneMaterialAttributeAndItsUndoCostsCash) {
    wearAndBag();
    auto r = ask<STrinketPolishResponse>(*c, polish("b", 1), STrinketPolishResponse::MSG_NUM);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->removeTrinketId, "b");
    ASSERT_TRUE(r->rightIndex == 0 || r->rightIndex == 1);
    // The server picks one of the material's two attributes at random, so the expected value
    // follows from the index it reports: 5 for the first, 6 for the second.
    const double moved = r->rightIndex == 0 ? 5 : 6;
    EXPECT_EQ(values(h->trinkets[0]->randomAttributes), (std::vector<double>{10, moved}));
    // The type moves along with the value: row 1 was attack, type 3, and is now defence, type 4.
    EXPECT_EQ(h->trinkets[0]->randomAttributes[1]->type, 4);
    EXPECT_EQ(u->money, 950);
    EXPECT_EQ(r->money, 950);
    EXPECT_EQ(u->allTrinkets.size(), 1u) << "the material is consumed";

    auto undo = ask<STrinketPolishRevertResponse>(*c, [] {
        auto m = std::make_shared<CTrinketPolishRevertRequest>();
        m->heroId = "ha";
        m->trinketId = "w";
        return m;
    }(), STrinketPolishRevertResponse::MSG_NUM);
    ASSERT_TRUE(undo);
    EXPECT_EQ(values(h->trinkets[0]->randomAttributes), (std::vector<double>{10, 20}));
    // The undo is paid from cash, 30 - 20 = 10, and does not touch money.
    EXPECT_EQ(u->cash, 10);
    EXPECT_EQ(undo->cash, 10);
    auto again = std::make_shared<CTrinketPolishRevertRequest>();
    again->heroId = "ha";
    again->trinketId = "w";
    EXPECT_EQ(code(again), SEquipCode::CODE_FAIL) << "one undo per polish";
    EXPECT_EQ(u->cash, 10);
}

TEST_F(EquipZoneTest, PolishGates) {
    struct Case {
        const char* what;
        std::string material;
        int32_t index;
        double money;
        int32_t code;
    };
    // The worn trinket has rows 0 and 1, so row 2 is the first empty one and still allowed; 3 is
    // the first index refused. 49 is one short of the polish cost of 50.
    const Case cases[] = {
        {"a material of another slot type", "c", 0, 1000, SEquipCode::CODE_FAIL_TRINKET_NOT_MATCH},
        {"the worn trinket itself", "w", 0, 1000, SEquipCode::CODE_FAIL_TRINKET_NOT_EXIST},
        {"a trinket the player does not own", "zz", 0, 1000, SEquipCode::CODE_FAIL_TRINKET_NOT_EXIST},
        {"a slot past the first empty row", "b", 3, 1000, SEquipCode::CODE_FAIL},
        {"a negative slot", "b", -1, 1000, SEquipCode::CODE_FAIL},
        {"money one short of the cost", "b", 0, 49, SEquipCode::CODE_FAIL_MONEY_NOT_ENOUGH},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        wearAndBag();
        u->money = k.money;
        EXPECT_EQ(code(polish(k.material, k.index)), k.code);
        EXPECT_EQ(u->money, k.money);
        EXPECT_EQ(values(h->trinkets[0]->randomAttributes), (std::vector<double>{10, 20}));
        EXPECT_EQ(u->allTrinkets.size(), 2u);
    }
}

// The polish screen picks the first empty row of a trinket short of six attributes on its own: that row is filled
// (and the undo empties it again); a full trinket has no row past its six.
TEST_F(EquipZoneTest, PolishFillsTheFirstEmptyRowOfATrinketShortOfSix) {
    wearAndBag();
    // Index 2 equals the number of rows, so the attribute is added at the end and nothing is
    // overwritten.
    auto r = ask<STrinketPolishResponse>(*c, polish("b", 2), STrinketPolishResponse::MSG_NUM);
    ASSERT_TRUE(r) << "the row the screen offers was refused";
    const double moved = r->rightIndex == 0 ? 5 : 6;
    EXPECT_EQ(values(h->trinkets[0]->randomAttributes), (std::vector<double>{10, 20, moved}));
    EXPECT_EQ(values(r->trinket->randomAttributes), (std::vector<double>{10, 20, moved}));
    EXPECT_EQ(u->money, 950);
    auto undo = std::make_shared<CTrinketPolishRevertRequest>();
    undo->heroId = "ha";
    undo->trinketId = "w";
    ASSERT_TRUE(ask<STrinketPolishRevertResponse>(*c, undo, STrinketPolishRevertResponse::MSG_NUM));
    // The undo has to remove the added row altogether; a row left behind with any value would fail
    // this.
    EXPECT_EQ(values(h->trinkets[0]->randomAttributes), (std::vector<double>{10, 20}));

    wearAndBag();
    h->trinkets[0]->randomAttributes = {attr(3, 1), attr(3, 2), attr(3, 3), attr(3, 4), attr(3, 5), attr(3, 6)};
    EXPECT_EQ(code(polish("b", 6)), SEquipCode::CODE_FAIL) << "a seventh row";
    EXPECT_EQ(h->trinkets[0]->randomAttributes.size(), 6u);
    // Row 5 is the last of the six: it is replaced as usual, so a full trinket can still be
    // polished, only not extended.
    auto full = ask<STrinketPolishResponse>(*c, polish("b", 5), STrinketPolishResponse::MSG_NUM);
    ASSERT_TRUE(full);
    EXPECT_EQ(values(h->trinkets[0]->randomAttributes),
              (std::vector<double>{1, 2, 3, 4, 5, full->rightIndex == 0 ? 5.0 : 6.0}));
}

TEST_F(EquipZoneTest, TransferSwapsTheRolledAttributesAtTheMaterialsCost) {
    wearAndBag();
    u->money = 69;
    EXPECT_EQ(code(transfer("b")), SEquipCode::CODE_FAIL_MONEY_NOT_ENOUGH);
    EXPECT_EQ(values(h->trinkets[0]->randomAttributes), (std::vector<double>{10, 20}));
    // Money is still one short here, yet the answer names the slot mismatch, so the slot type is
    // checked before the cost.
    EXPECT_EQ(code(transfer("c")), SEquipCode::CODE_FAIL_TRINKET_NOT_MATCH);
    u->money = 70;
    auto r = ask<STrinketTransferResponse>(*c, transfer("b"), STrinketTransferResponse::MSG_NUM);
    ASSERT_TRUE(r);
    EXPECT_EQ(u->money, 0);
    EXPECT_EQ(values(r->trinket->randomAttributes), (std::vector<double>{5, 6}));
    // Unlike a polish, a transfer keeps the material: it takes over the old rolls of the worn
    // trinket under its own id.
    EXPECT_EQ(values(r->material->randomAttributes), (std::vector<double>{10, 20}));
    EXPECT_EQ(r->material->id, "b");
}

TEST_F(EquipZoneTest, WearSwapsWithTheWornOneAndTakeOffNeedsRoomInTheBag) {
    wearAndBag();
    auto wear = forHero<CTrinketWearRequest>();
    wear->trinketId = "b";
    ASSERT_TRUE(ask<STrinketWearResponse>(*c, wear, STrinketWearResponse::MSG_NUM));
    ASSERT_EQ(h->trinkets.size(), 1u);
    EXPECT_EQ(h->trinkets[0]->id, "b");
    ASSERT_EQ(u->allTrinkets.size(), 2u);
    EXPECT_EQ(u->allTrinkets.back()->id, "w") << "the one it wore goes to the bag";
    wear->trinketId = "c";
    EXPECT_EQ(code(wear), SEquipCode::CODE_FAIL_USER_LEVEL_NOT_ENOUGH) << "slot 1 opens at 30";
    // One below the wear level of 10. Trinket "w" fits slot 0, which is open, so only the hero's
    // level can refuse it.
    h->level = 9;
    wear->trinketId = "w";
    EXPECT_EQ(code(wear), SEquipCode::CODE_FAIL_TRINKETLEVEL_NOT_MATCH);

    // The bag now holds c, w, x and y. Three of them are of slot 0, the limit, so the worn "b" has
    // no room.
    u->allTrinkets.push_back(trinket("x", "t0", {}));
    u->allTrinkets.push_back(trinket("y", "t0", {}));
    auto off = forHero<CTrinketUnloadRequest>();
    off->type = 0;
    EXPECT_EQ(code(off), SEquipCode::CODE_FAIL) << "three of slot 0 in a bag of three";
    // Leaves c, w and x. That is three pieces in all but only two of slot 0, so the take-off now
    // succeeds.
    u->allTrinkets.pop_back();
    auto done = ask<STrinketUnloadResponse>(*c, off, STrinketUnloadResponse::MSG_NUM);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->trinketId, "b");
    EXPECT_TRUE(h->trinkets.empty());
}

TEST_F(EquipZoneTest, SellGivesLeavesAndTheStrengthenMoneyBack) {
    wearAndBag();
    u->allTrinkets[0]->level = 3;  // two levels bought for 100 each
    auto one = std::make_shared<CTrinketSellRequest>();
    one->trinketId = "b";
    auto r = ask<STrinketSellResponse>(*c, one, STrinketSellResponse::MSG_NUM);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->sellTrinketList, std::vector<std::string>{"b"});
    EXPECT_EQ(r->type, 0);
    // 1000 plus the 2 * 100 spent on strengthening; the sale price itself is paid in leaves, not
    // money.
    EXPECT_EQ(u->money, 1200);
    EXPECT_EQ(u->materials["601"]["leaf"], 4);
    // By quality: only never-strengthened trinkets of the slot type.
    u->allTrinkets.push_back(trinket("s1", "t0", {}, 1));
    u->allTrinkets.push_back(trinket("s2", "t0", {}, 2));
    // The bag holds c, s1 and s2, all of quality 2. Trinket c is of slot 1 and s2 has been
    // strengthened, so only s1 is sold.
    auto all = std::make_shared<CTrinketSellRequest>();
    all->qualityList = std::vector<int32_t>{2};
    all->type = 0;
    auto bulk = ask<STrinketSellResponse>(*c, all, STrinketSellResponse::MSG_NUM);
    ASSERT_TRUE(bulk);
    EXPECT_EQ(bulk->sellTrinketList, std::vector<std::string>{"s1"});
    one->trinketId = "w";
    EXPECT_EQ(code(one), SEquipCode::CODE_FAIL_TRINKET_NOT_EXIST) << "a worn trinket is not sold";
}

TEST_F(EquipZoneTest, ArmorStrengthenStopsAtTheHerosCapAndEvolveTakesItsMaterials) {
    h->level = 3;  // cap 3: two steps from level 1
    auto step = forHero<CEquipStrengthenRequest>();
    step->equipType = 2;
    auto r = ask<SEquipStrengthenResponse>(*c, step, SEquipStrengthenResponse::MSG_NUM);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->equip->strengthenCount, 1);
    EXPECT_EQ(r->costMoney, 100);
    // Goes on to the hero's cap in one request. One of the two steps is already taken, so only one
    // more is charged and the money ends at 800.
    step->autoStrengthen = true;
    r = ask<SEquipStrengthenResponse>(*c, step, SEquipStrengthenResponse::MSG_NUM);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->equip->strengthenCount, 2);
    EXPECT_EQ(r->euqipStrengthenTimes, 2);
    EXPECT_EQ(code(step), SEquipCode::CODE_FAIL_EQUIP_STRENGTHEN_LEVEL_FULL);
    EXPECT_EQ(u->money, 800);
    // The hero's only piece is of type 2, so there is nothing to strengthen in this place.
    step->equipType = 0;
    EXPECT_EQ(code(step), SEquipCode::CODE_FAIL_EQUIP_NOT_EXIST);

    auto evolve = forHero<CEquipEvolveRequest>();
    evolve->equipType = 2;
    // One short of the three that a1 needs; the hero's level 3 is above the limit of 2, so the
    // material alone decides.
    u->materials["601"]["m1"] = 2;
    EXPECT_EQ(code(evolve), SEquipCode::CODE_FAIL_MATERIAL_NOT_ENOUGH);
    u->materials["601"]["m1"] = 3;
    auto e = ask<SEquipEvolveResponse>(*c, evolve, SEquipEvolveResponse::MSG_NUM);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->equip->dataId, "a2");
    EXPECT_EQ(e->equip->strengthenCount, 2) << "the steps stay with the piece";
    // A material used up completely is removed from the map, not left there with a count of 0.
    EXPECT_EQ(u->materials["601"].count("m1"), 0u);
    // No "m1" is left either, yet the answer is that the piece can't evolve, so the end of the
    // line is checked before the materials.
    EXPECT_EQ(code(evolve), SEquipCode::CODE_FAIL_EQUIP_NOT_MATCH) << "the last of its line";
}
