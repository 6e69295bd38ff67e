/*
 * Checks reward records in their two forms. DRewardInfo is the wire form with a floating-point
 * amount and loosely typed parameters; readRewardData turns it into RewardData, whose readUiData
 * builds the view for a card. The type number decides along the way where names, icons and held
 * amounts come from. The later tests use RewardData as a cost against what the user holds, and
 * send records through the encoder to see that nested objects and unknown members come back.
 */
#include "ModelTestSupport.h"

#include "model/wire/DRewardInfo.h"
#include "platform/amf/Codec.h"

using namespace vt;
using namespace vt::test;

namespace {
class RewardRecordsTest : public ModelTest {};

// The list's element type is the map's own entry type, so a test can write parameters inline.
RewardParams params(std::initializer_list<std::pair<const std::string, amf::Value>> p) { return RewardParams(p); }
}  // namespace

// Fractions are cut towards zero, so 2.9 gives 2 and -2.9 gives -2, from a text as well as from a
// number. Unreadable text and the boolean give 0, and 1e12 is capped at the largest 32-bit value
// instead of overflowing.
TEST_F(RewardRecordsTest, ParametersReadAsWholeNumbersFromNumbersOrDecimalTexts) {
    struct Case { amf::Value v; int32_t want; };
    for (const Case& c : {Case{amf::Value(7), 7}, Case{amf::Value(std::string("7")), 7}, Case{amf::Value(std::string("2.9")), 2},
                          Case{amf::Value(2.9), 2}, Case{amf::Value(-2.9), -2}, Case{amf::Value(std::string("abc")), 0},
                          Case{amf::Value(std::string("")), 0}, Case{amf::Value(true), 0}, Case{amf::Value(1e12), 2147483647}}) {
        EXPECT_EQ(readRewardParam(params({{"1", c.v}}), "1"), c.want);
    }
    DRewardInfo r;
    r.params = params({{"1", amf::Value(std::string("3"))}});
    EXPECT_EQ(r.readStar(), 3);
    // Only parameter 1, the star, is set. A missing parameter reads as 0, so callers can't tell it
    // from a stored 0.
    EXPECT_EQ(r.readLevel(), 0);
    EXPECT_EQ(DRewardInfo{}.readQuality(), 0);
}

TEST_F(RewardRecordsTest, PrimaryKeyJoinsIdTypeAndTheFourParameters) {
    DRewardInfo hero;
    hero.type = 400;
    hero.params = params({{"0", amf::Value(1)}});
    // The id is empty, so the key starts with the separator. Parameter 0 follows the type, and
    // missing parameters are written as 0, which keeps the number of parts fixed.
    EXPECT_EQ(hero.readPrimaryKey(), "|400|1|0|0|0");
    DRewardInfo a, b;
    a.rewardDataID = b.rewardDataID = "i1";
    a.type = b.type = 601;
    a.amount = 2;
    b.amount = 5;
    // The amounts 2 and 5 differ but the keys agree: rewards of the same kind can be matched by
    // key and their amounts summed.
    EXPECT_EQ(a.readPrimaryKey(), b.readPrimaryKey());
    DRewardInfo star3 = hero, star4 = hero;
    star3.params["1"] = amf::Value(3);
    star4.params["1"] = amf::Value(4);
    EXPECT_NE(star3.readPrimaryKey(), star4.readPrimaryKey());
}

TEST_F(RewardRecordsTest, ConversionCutsTheAmountAndNamesArmorAndTrinkets) {
    trinketDesign("t1", 0, 10, 2);
    DRewardInfo r;
    r.type = 502;
    r.rewardDataID = "t1";
    r.amount = 2.9;
    // Both bounds get the cut amount, 2.9 becoming 2, so the range is a single value. Type 502
    // also takes its name from the trinket table, while 601 below leaves the name empty.
    auto d = r.readRewardData();
    EXPECT_EQ(d->amountMin, 2);
    EXPECT_EQ(d->amountMax, 2);
    EXPECT_EQ(d->name, "trinket t1");
    r.type = 601;
    EXPECT_EQ(r.readRewardData()->name, "");
    r.amount = 1e20;
    EXPECT_EQ(r.readRewardData()->amountMax, 2147483647);
}

TEST_F(RewardRecordsTest, ViewsTakeNamesIconsAndQualityByType) {
    // Maps the strengthening level to a quality: level 0 to 1 and level 5 to 2. The hero further
    // down has level 5 in parameter 3 and so gets quality 2.
    HeroContainer::instance()->options->strengthenQuqlity = {{0, 1}, {5, 2}};
    heroDesign("h1", {}, 4);

    RewardData money;
    money.type = 100;
    // Without a name of its own the record takes the built-in one for its type; a name that is set
    // wins.
    EXPECT_EQ(money.readUiData()->name, "金币");
    money.name = "gold bag";
    EXPECT_EQ(money.readUiData()->name, "gold bag");

    RewardData hero;
    hero.type = 400;
    hero.rewardDataID = "h1";
    hero.params["3"] = amf::Value(5);
    auto hv = hero.readUiData();
    ASSERT_TRUE(hv);
    EXPECT_EQ(hv->quality, 2);
    EXPECT_EQ(hv->name, "h1 q2");
    EXPECT_EQ(hv->description, "h1 d2");
    // Name and description follow quality 2, but the pictures are still those of the quality 1
    // record.
    EXPECT_EQ(hv->smallResID, "h1_s1");
    EXPECT_EQ(hv->commonResID, "h1_c1");
    // The profession, 4 in the design above, is passed to the view as parameter 4.
    EXPECT_EQ(readRewardParam(hv->params, "4"), 4);

    RewardData frag;
    frag.type = 401;
    frag.rewardDataID = "h1";
    auto fragment = std::make_shared<HeroFragmentData>();
    fragment->id = "h1";
    HeroContainer::instance()->fragments["h1"] = fragment;
    // With no name in the fragment record, the name is made from the hero's quality 1 name and a
    // fixed ending.
    EXPECT_EQ(frag.readUiData()->name, "h1 q1星石");
    fragment->name = "shard";
    EXPECT_EQ(frag.readUiData()->name, "shard");

    // These types need no design table: the view takes the record's own name and has no picture.
    for (int32_t t : {606, 900}) {
        RewardData own;
        own.type = t;
        own.name = "own";
        auto v = own.readUiData();
        ASSERT_TRUE(v);
        EXPECT_EQ(v->name, "own");
        EXPECT_TRUE(v->smallResID.empty());
    }
}

TEST_F(RewardRecordsTest, MissingDesignsGiveNoViewAndTypeZeroRaises) {
    LogCapture log;
    RewardData item;
    item.type = 601;
    item.rewardDataID = "nope";
    // A null view is the normal answer for an unknown id, so callers must check for it; the log
    // line tells which id and type failed.
    EXPECT_EQ(item.readUiData(), nullptr);
    EXPECT_TRUE(log.has("ItemData not exist, dataId:nope  type: 601"));
    RewardData hero;
    hero.type = 400;
    hero.rewardDataID = "nope";
    EXPECT_EQ(hero.readUiData(), nullptr);
    EXPECT_TRUE(log.has("readUiData fail, type:400 rewardDataID:nope"));
    // Fragments of a hero the table knows, but without a fragment record.
    heroDesign("h1");
    RewardData frag;
    frag.type = 401;
    frag.rewardDataID = "h1";
    EXPECT_EQ(frag.readUiData(), nullptr);
    EXPECT_TRUE(log.has("readUiData fail, type:401 rewardDataID:h1"));
    // A record without its type has no view: logged and skipped, so the reply around it goes on.
    RewardData zero;
    EXPECT_EQ(zero.readUiData(), nullptr);
    EXPECT_TRUE(log.has("readUiData type error! type:0"));
}

TEST_F(RewardRecordsTest, HeldAmountsAndEnoughByType) {
    userTable({0, 100});
    user->setCash(300, "TOPUP");
    user->setMoney(1000);
    user->readMaterials(603).updateMaterial("x", 4);
    auto cost = [](int32_t type, int32_t amount, std::string id = "x") {
        RewardData r;
        r.type = type;
        // Only the upper bound is set, so it is the amount that the checks below compare with the
        // held count.
        r.amountMax = amount;
        r.rewardDataID = std::move(id);
        return r;
    };
    EXPECT_EQ(user->readMaterialAmount(cost(200, 5)), 300);
    EXPECT_EQ(user->readMaterialAmount(cost(100, 5)), 1000);
    EXPECT_EQ(user->readMaterialAmount(cost(603, 5)), 4);
    // 4 are held, so a cost of 5 fails and a cost of 4 just passes.
    EXPECT_FALSE(cost(603, 5).isMaterialEnough());
    EXPECT_TRUE(cost(603, 4).isMaterialEnough());
    EXPECT_TRUE(cost(603, 0).isMaterialEnough());  // a cost of 0 is always enough
    // A type that can't be counted answers with a large negative number, so even a cost of 1 is
    // not met. Code that shows or adds held amounts has to expect it.
    EXPECT_EQ(user->readMaterialAmount(cost(700, 1)), -999999999);
    EXPECT_FALSE(user->isMaterialEnough(cost(700, 1)));
    EXPECT_EQ(user->readMaterialAmount(nullptr), 0);
    std::vector<RewardDataPtr> none;
    // An empty list and a null list both mean that there is nothing to pay.
    EXPECT_TRUE(user->isMaterialListEnough(&none));
    EXPECT_TRUE(user->isMaterialListEnough(nullptr));
}

TEST_F(RewardRecordsTest, HeroCostsCountOwnedHeroesAboveTheStar) {
    HeroContainer::instance()->options->strengthenQuqlity = {{0, 1}};
    heroDesign("h1");
    ownHero("a", "h1", 0, 3);
    ownHero("b", "h1", 0, 4);
    ownHero("c", "h1", 0, 5);
    ownHero("d", "h2", 0, 9);
    RewardData r;
    r.type = 400;
    r.rewardDataID = "h1";
    r.params["1"] = amf::Value(3);
    // The comparison is strict: with star 3 asked for, the heroes with stars 4 and 5 count and the
    // one with exactly 3 does not. Hero d has star 9 but another design, so the result is 2.
    EXPECT_EQ(user->readMaterialAmount(&r), 2);
}

TEST_F(RewardRecordsTest, RewardRecordRoundTripsAndKeepsUnknownMembers) {
    auto r = std::make_shared<DRewardInfo>();
    r->rewardDataID = "i";
    r->type = 601;
    r->amount = 3;
    r->uuidlist = {"u1"};
    // Stands for a member the class doesn't declare; it must survive both directions, so that
    // passing a record on loses nothing.
    r->dynamicMembers.emplace_back("futureField", amf::Value(std::string("kept")));
    auto back = amf::decodeAs<DRewardInfo>(amf::encodeAs(std::shared_ptr<DRewardInfo>(r)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->readPrimaryKey(), r->readPrimaryKey());
    EXPECT_EQ(back->uuidlist, r->uuidlist);
    ASSERT_EQ(back->dynamicMembers.size(), 1u);
    EXPECT_EQ(back->dynamicMembers[0].second.asString(), "kept");
}

TEST_F(RewardRecordsTest, CreatedObjectsRecordsComeBackTypedFromTheWire) {
    auto r = std::make_shared<DRewardInfo>();
    r->type = 400;
    r->rewardDataID = "h1";
    r->uuidlist = {"u1"};
    auto hero = std::make_shared<DHeroInfo>();
    hero->id = "u1";
    hero->favourLevel = 6;
    // The cast to the common base lets the value hold any typed record; the class itself is
    // restored when the bytes are decoded.
    r->datas["u1"] = amf::Value(std::static_pointer_cast<amf::Typed>(hero));
    auto trinket = std::make_shared<DTrinketInfo>();
    trinket->id = "t1";
    trinket->level = 4;
    r->datas["t1"] = amf::Value(std::static_pointer_cast<amf::Typed>(trinket));
    auto back = amf::decodeAs<DRewardInfo>(amf::encodeAs(std::shared_ptr<DRewardInfo>(r)));
    ASSERT_TRUE(back);
    auto h = back->readData<DHeroInfo>("u1");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->favourLevel, 6);
    // The entry exists but holds a trinket, so asking for a hero gives null, the same answer as
    // for a missing key.
    EXPECT_FALSE(back->readData<DHeroInfo>("t1"));  // another class
    ASSERT_TRUE(back->readData<DTrinketInfo>("t1"));
    EXPECT_EQ(back->readData<DTrinketInfo>("t1")->level, 4);
    EXPECT_FALSE(back->readData<DTrinketInfo>("none"));
}
