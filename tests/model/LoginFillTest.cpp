/*
 * Feeds login records to UserManager::initUserByMsg and checks the player record that results,
 * including its links to heroes, pets, trinkets and line-ups. rich() makes a full record,
 * overTheWire() passes it through the AMF encoder and decoder, and current() reads the outcome.
 * Many tests log in twice, because the same player id refills the existing User while another id
 * gets a new one. The last tests cover table lookups, list order, the order of the fill steps and
 * members of the wrong kind.
 */
#include "ModelTestSupport.h"

#include <limits>
#include <set>

#include "app/main/BaseModule.h"
#include "platform/amf/Codec.h"

using namespace vt;
using namespace vt::test;

namespace {
// The designs made in SetUp must exist before a login, since trinkets and heroes are built from
// the design their dataId names. Tests that want a failed lookup use ids not created here.
class LoginFillTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        UserManager::instance().resetForTests();  // the login builds the record
        for (int t = 0; t < 4; ++t) {
            // Each type from 0 to 3 gets one design with wear level 10 and one with 20, both of
            // quality 1, so within a type the wear level alone decides their order.
            trinketDesign("t" + std::to_string(t) + "lo", t, 10, 1);
            trinketDesign("t" + std::to_string(t) + "hi", t, 20, 1);
        }
        heroDesign("h1");
    }

    // Builds a hero as the server lists it. The design defaults to the one made in SetUp; pass
    // another id to get a hero whose design can't be found.
    static std::shared_ptr<DHeroInfo> heroRecord(const std::string& id, const std::string& design = "h1") {
        auto h = std::make_shared<DHeroInfo>();
        h->id = id;
        h->dataId = design;
        h->level = 3;
        h->star = 2;
        return h;
    }
    static std::shared_ptr<DTrinketInfo> trinketRecord(const std::string& id, const std::string& design) {
        auto t = std::make_shared<DTrinketInfo>();
        t->id = id;
        t->dataId = design;
        t->level = 1;
        // 12.5 has a fraction, so a reading that cut attributes down to integers would show.
        t->baseAttributes = {{3, 12.5}};
        return t;
    }
    // A login record with ten heroes, five trinkets of types 2, 0, 2, 1, 3, a dragon with two pets, a default
    // line-up, materials and a few sub-records.
    static std::shared_ptr<DUserInfo> rich(const std::string& id = "p1") {
        auto u = std::make_shared<DUserInfo>();
        u->id = id;
        u->name = "Ann";
        u->gamerTag = "tag1";
        u->money = 1234;
        u->cash = 55;
        u->energy = 40;
        u->energyRecTime = 100;
        u->exp = 7;
        u->level = 12;
        for (int i = 0; i < 10; ++i) u->allHeroes.push_back(heroRecord("hero" + std::to_string(i)));
        u->allTrinkets = {trinketRecord("a", "t2hi"), trinketRecord("b", "t0lo"), trinketRecord("c", "t2lo"),
                          trinketRecord("d", "t1lo"), trinketRecord("e", "t3lo")};
        u->rozivi = std::make_shared<DRoziviInfo>();
        u->rozivi->level = 4;
        auto pet = std::make_shared<DRoziviPetInfo>();
        pet->level = 2;
        // The empty second entry must keep its place, because line-ups name pets by their index in
        // this list.
        u->rozivi->pets = {pet, nullptr};
        auto line = std::make_shared<DUserTacticalInfo>();
        line->id = "slots_default";
        // The four slots cover an owned hero, an empty slot, another owned hero and an id the
        // player does not own.
        line->heroIdSlots = std::vector<std::optional<std::string>>{std::string("hero0"), std::nullopt, std::string("hero2"),
                                                                    std::string("ghost")};
        // Pet slots hold indexes into the dragon's pets and run parallel to the hero slots: 0
        // gives the first pet to hero0, and -1 names no pet.
        line->roziviPetIdxSlots = std::vector<amf::Value>{amf::Value(0), amf::Value(-1)};
        u->tacticalList = std::vector<std::shared_ptr<DUserTacticalInfo>>{line};
        u->materials = {{"601", {{"i1", 3}}}, {"604", {{"r1", 2}}}};
        auto story = std::make_shared<DUserStorylineInfo>();
        story->chapterId = "cha01";
        story->instId = "ins01_01";
        story->bPass = true;
        story->star = 3;
        u->storylineList = std::vector<std::shared_ptr<DUserStorylineInfo>>{story};
        u->forestInfo = std::make_shared<DUserForestInfo>();
        u->forestInfo->actionPoint = 9;
        u->topUpInfo = std::make_shared<DUserTopUpInfo>();
        u->topUpInfo->vipLevel = 2;
        u->topUpInfo->totalTopUpCash = 600;
        // Left at its defaults, so the lottery times checked after a login do not come from values
        // set here.
        u->lotteryInfo = std::make_shared<DLotteryInfo>();
        u->option = std::make_shared<DUserOptionInfo>();
        u->option->musicEnabled = true;
        u->finishedTowerInstList = {{"g1", {"s1", "s2"}}};
        auto mail = std::make_shared<DMailInfo>();
        mail->id = "m1";
        mail->title = "hello";
        u->mailInfo = {{"m1", mail}};
        u->artifactBattle = std::make_shared<DUserArtifactBattleInfo>();
        u->artifactBattle->fightRemainAmount = 2;
        u->artifactBattle->rankIndex = 17;
        u->guideStep = {{"step_n01", amf::Value(true)}};
        u->createTime = amf::Date{1.5e12};
        return u;
    }
    // The record as the server sends it: written with the AMF3 writer and read back.
    static std::shared_ptr<DUserInfo> overTheWire(const std::shared_ptr<DUserInfo>& u) {
        auto back = amf::decodeAs<DUserInfo>(amf::encodeAs(u));
        EXPECT_TRUE(back);
        return back;
    }
    // Needs a logged-in player. Ask again after a login with another id, because that login puts a
    // different User in place and a reference taken earlier still means the old one.
    User& current() { return *UserManager::instance().user; }
};
}  // namespace

TEST_F(LoginFillTest, RecordWrittenByTheAmfWriterFillsTheWholePlayer) {
    UserManager::instance().initUserByMsg(*overTheWire(rich()));
    User& u = current();
    EXPECT_EQ(u.id, "p1");
    EXPECT_EQ(u.name, "Ann");
    EXPECT_EQ(u.money(), 1234);
    EXPECT_EQ(u.cash(), 55);
    EXPECT_EQ(u.energy(), 40);
    EXPECT_EQ(u.level, 12);
    EXPECT_EQ(u.allHeroes.size(), 10u);
    EXPECT_EQ(u.allTrinkets.size(), 5u);
    std::vector<size_t> sizes;
    for (int t = 0; t < 4; ++t) sizes.push_back(u.tipsAllTrinkets[t].size());
    // The designs have types 2, 0, 2, 1 and 3, which gives one trinket for types 0, 1 and 3 and
    // two for type 2.
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 1, 2, 1}));
    // The record lists "a" (t2hi) before "c" (t2lo), so finding "c" first shows that the list is
    // sorted and not just copied.
    EXPECT_EQ(u.tipsAllTrinkets[2][0]->id, "c");  // wear level 10 before 20
    EXPECT_EQ(u.readTrinket("a")->baseAttributes.at(3), 12.5);
    EXPECT_EQ(u.rozivi->level, 4);
    ASSERT_EQ(u.rozivi->pets.size(), 2u);
    // The missing pet is kept as an empty entry and not dropped, so later indexes would not shift.
    EXPECT_FALSE(u.rozivi->pets[1]);
    EXPECT_EQ(u.rozivi->pets[0]->index, 0);
    EXPECT_EQ(u.readMaterials(601).getAmount("i1"), 3);
    EXPECT_EQ(u.allRunes().getAmount("r1"), 2);
    EXPECT_TRUE(u.passStorylineInstance("cha01", "ins01_01"));
    EXPECT_EQ(u.forest->actionPoint(), 9);
    EXPECT_EQ(u.topUpData->vipLevel, 2);
    EXPECT_EQ(u.lotteryInfo->lotteryTimeAllTimeMap, (std::map<int32_t, double>{{1, 0}, {2, 8}}));
    EXPECT_TRUE(u.option->musicEnabled());
    // Filling the options also passes the music setting on to the screens, exactly once.
    EXPECT_EQ(screens->music, std::vector<bool>{true});
    EXPECT_EQ(u.mailList.at("m1")->title, "hello");
    EXPECT_EQ(u.finishedTowerInstList.at("g1").size(), 2u);
    EXPECT_EQ(u.artifactBattle().fightRemainAmount, 2);
    // The rank index 17 of the battle record is handed on to the society side, which notes each
    // rank it is given.
    EXPECT_EQ(society->ranks, std::vector<int32_t>{17});
    ASSERT_TRUE(u.createTime);
    EXPECT_EQ(u.createTime->ms, 1.5e12);
}

TEST_F(LoginFillTest, CashFromTheFillIsNotReportedWhileALaterSetIs) {
    UserManager::instance().initUserByMsg(*rich());
    // The fill brings cash from nothing to 55, yet no coins or bonuses may be reported, as the
    // player neither spent nor earned them by logging in.
    EXPECT_TRUE(reports->coins.empty());
    EXPECT_TRUE(reports->bonuses.empty());
    // The same field set later, from 55 to 50, does make one report.
    current().setCash(50, "STORE");
    EXPECT_EQ(reports->coins.size(), 1u);
}

TEST_F(LoginFillTest, LineUpsResolveHeroesAndPetsThroughTheFilledRecord) {
    // Slots carry ids and indexes that are resolved against the player's own heroes and pets, so
    // those must be filled by the time the slots are resolved.
    UserManager::instance().initUserByMsg(*rich());
    User& u = current();
    auto line = u.readTacticalData("slots_default");
    ASSERT_TRUE(line);
    // Empty and unknown heroes still take up their slot. Dropping them would move hero2 from place
    // 2 to place 1 and pair it with the wrong pet slot.
    ASSERT_EQ(line->heroSlots.size(), 4u);
    EXPECT_EQ(line->heroSlots[0], u.readHero("hero0"));  // the same objects as the owned heroes
    EXPECT_FALSE(line->heroSlots[1]);
    EXPECT_FALSE(line->heroSlots[3]);  // an id the player does not own
    ASSERT_EQ(line->roziviPetSlots.size(), 2u);
    EXPECT_EQ(line->roziviPetSlots[0], u.rozivi->pets[0]);
    EXPECT_EQ(u.readHero("hero0")->roziviPet, u.rozivi->pets[0]);
    // The line-up lists just two pet slots, so the hero in slot 2 has none and must stay without a
    // pet.
    EXPECT_FALSE(u.readHero("hero2")->roziviPet);
}

TEST_F(LoginFillTest, TutorialStepsMergeKeepsStepsTheServerLacks) {
    // The capture starts before the first login so that the message of the second one is caught.
    LogCapture log;
    auto first = rich();
    first->guideStep = {{"step_n01", amf::Value(true)}, {"step_n02", amf::Value(true)}};
    UserManager::instance().initUserByMsg(*first);
    auto again = rich();
    // step_n02 is left out on purpose: the login must keep it and log it as a difference. The
    // count goes from 2 to 2, and then to 3 when step_n04 arrives.
    again->guideStep = {{"step_n01", amf::Value(true)}};
    UserManager::instance().initUserByMsg(*again);
    EXPECT_EQ(current().guideStep.size(), 2u);
    EXPECT_TRUE(log.has("guideStep differenceStr:step_n02"));
    again->guideStep = {{"step_n01", amf::Value(true)}, {"step_n02", amf::Value(true)}, {"step_n04", amf::Value(true)}};
    UserManager::instance().initUserByMsg(*again);
    EXPECT_EQ(current().guideStep.size(), 3u);
}

TEST_F(LoginFillTest, SamePlayerFillsInPlaceAndKeepsTheSubRecords) {
    UserManager::instance().initUserByMsg(*rich());
    // These shared pointers also keep the old objects alive. A new hero or dragon can't then be
    // given a freed object's address, which would spoil the inequality checks below.
    auto record = UserManager::instance().user;
    auto forest = record->forest;
    auto lottery = record->lotteryInfo;
    auto topUp = record->topUpData;
    auto rozivi = record->rozivi;
    auto hero0 = record->readHero("hero0");
    // The tips and the society list are not in the login record, so a refill of the same player
    // has to leave them alone.
    record->fameTips.push_back("tip");
    record->societyList.push_back("guild1");
    UserManager::instance().initUserByMsg(*rich());
    EXPECT_EQ(UserManager::instance().user, record);
    EXPECT_EQ(record->forest, forest);
    EXPECT_EQ(record->lotteryInfo, lottery);
    EXPECT_EQ(record->topUpData, topUp);
    // The dragon and the heroes are made anew on each fill, unlike the forest, lottery and top-up
    // records. A pointer to a hero held across a login therefore no longer means the owned one.
    EXPECT_NE(record->rozivi, rozivi);
    EXPECT_NE(record->readHero("hero0"), hero0);
    EXPECT_EQ(record->fameTips.size(), 1u);
    EXPECT_EQ(record->societyList.size(), 1u);
}

TEST_F(LoginFillTest, AnotherPlayerGetsAFreshRecordWithNothingOfTheFirst) {
    UserManager::instance().initUserByMsg(*rich("p1"));
    // Holding the first record keeps its address in use, so the comparison with the second one
    // below is meaningful.
    auto first = UserManager::instance().user;
    first->fameTips.push_back("tip");
    first->userElements["e1"] = std::make_shared<Element>("el", "e1");
    // Within one player, steps missing from the new record are merged in. This one must not cross
    // over to p2, who ends with a single step.
    first->guideStep["step_n09"] = amf::Value(true);
    first->readTacticalData("slots_tower");
    auto other = rich("p2");
    other->allHeroes.resize(1);
    other->allTrinkets.clear();
    other->tacticalList.reset();
    other->guideStep = {{"step_n01", amf::Value(true)}};
    UserManager::instance().initUserByMsg(*other);
    User& u = current();
    EXPECT_NE(&u, first.get());
    EXPECT_EQ(u.id, "p2");
    EXPECT_TRUE(u.fameTips.empty());
    EXPECT_TRUE(u.userElements.empty());
    EXPECT_TRUE(u.societyList.empty());
    EXPECT_EQ(u.guideStep.size(), 1u);
    EXPECT_EQ(u.allHeroes.size(), 1u);
    EXPECT_TRUE(u.allTrinkets.empty());
    // Without a line-up list in the record the read still returns a line-up, just one with no
    // slots.
    EXPECT_TRUE(u.readTacticalData("slots_default")->heroSlots.empty());
}

TEST_F(LoginFillTest, AnotherPlayerDoesNotInheritTheFirstPlayersGuildOrTrialRank) {
    auto first = rich("p1");
    // The guild name shown for a player comes from society data kept outside the User, so making a
    // fresh User is not enough to get rid of it.
    first->societyInfo = std::make_shared<DSocietyInfo>();
    first->societyInfo->name = "Knights";
    UserManager::instance().initUserByMsg(*first);
    EXPECT_EQ(current().readUserInfoUiData()->societyName, "Knights");
    auto other = rich("p2");
    // With no battle record, p2 brings no rank that could replace 17, so the change of player
    // itself has to pass on -1.
    other->artifactBattle.reset();
    UserManager::instance().initUserByMsg(*other);
    EXPECT_EQ(current().readUserInfoUiData()->societyName, "");
    EXPECT_EQ(society->ranks.back(), -1);
    UserManager::instance().initUserByMsg(*other);  // the same player again: nothing is cleared
    // The ranks so far are 17 and -1. A third entry would mean that the repeated login of p2 had
    // cleared the rank again.
    EXPECT_EQ(society->ranks.size(), 2u);
}

TEST_F(LoginFillTest, RecordsNamingMissingDesignsAreLoggedAndKept) {
    LogCapture log;
    auto u = rich();
    u->allTrinkets.push_back(trinketRecord("x", "no_such_trinket"));
    // Null entries are dropped: five trinkets plus "x" make 6, and ten heroes plus "hx" make 11.
    u->allTrinkets.push_back(nullptr);
    u->allHeroes.push_back(heroRecord("hx", "no_such_hero"));
    u->allHeroes.push_back(nullptr);
    UserManager::instance().initUserByMsg(*overTheWire(u));
    // The player owns it on the server: it stays in the bag, in no type's list (it has no type).
    EXPECT_EQ(current().allTrinkets.size(), 6u);
    ASSERT_TRUE(current().readTrinket("x"));
    for (int32_t type = 0; type < 4; ++type)
        for (const auto& t : current().tipsAllTrinkets[type]) EXPECT_NE(t->id, "x");
    EXPECT_TRUE(log.has("Trinket Data is null! dataId:no_such_trinket"));
    EXPECT_EQ(current().allHeroes.size(), 11u);  // a hero is still made, without its design's parts
    EXPECT_TRUE(log.has("createHero error! Hero Data is null! dataId:no_such_hero"));
}

// Covers the sub-records that rich() leaves out. Each is set once and checked, then a second login
// without them shows that absence means "unchanged" and not "empty", as long as the player is the
// same.
TEST_F(LoginFillTest, OptionalRecordsOnlyFillWhenPresent) {
    auto u = rich();
    auto guild = std::make_shared<DSocietyInfo>();
    guild->name = "Knights";
    // The list is a free AMF value, so a bare number must be handed on just as it came.
    guild->applyList = amf::Value(7);
    u->societyInfo = guild;
    auto friends = std::make_shared<DFriendsListInfo>();
    friends->friendListResponse = std::make_shared<SFriendListResponse>();
    friends->friendListResponse->getEnergyEveryDay = 3;
    friends->friendListResponse->energyReceive = std::vector<std::string>{"t9"};
    u->friendsListInfo = friends;
    auto astro = std::make_shared<DUserAstrolabeInfo>();
    auto chart = std::make_shared<DAstrolabeInfo>();
    chart->pointList = {"p1"};
    astro->openAstrolabes["c1"] = chart;
    u->astrolabeInfo = astro;
    UserManager::instance().initUserByMsg(*overTheWire(u));
    EXPECT_EQ(society->guild->name, "Knights");
    EXPECT_EQ(society->applyList.asInt(), 7);
    EXPECT_EQ(current().friendsList->getEnergyEveryDay, 3);
    EXPECT_EQ(current().astrolabe->charts.at("c1").pointList, std::vector<std::string>{"p1"});
    EXPECT_EQ(current().readUserInfoUiData()->societyName, "Knights");

    // A later record without them leaves the sub-records as they were.
    UserManager::instance().initUserByMsg(*rich());
    EXPECT_EQ(current().friendsList->getEnergyEveryDay, 3);
    EXPECT_EQ(current().astrolabe->charts.size(), 1u);
}

TEST_F(LoginFillTest, UnknownMembersOfTheRecordSurviveDecoding) {
    auto u = rich();
    // A member the class has no field for is kept by name in dynamicMembers, and is written and
    // read back with the rest.
    u->dynamicMembers.emplace_back("newServerField", amf::Value(42));
    auto back = overTheWire(u);
    ASSERT_EQ(back->dynamicMembers.size(), 1u);
    EXPECT_EQ(back->dynamicMembers[0].first, "newServerField");
    EXPECT_EQ(back->toString(), "SUserInfo[id:p1,name:Ann]");
}

TEST_F(LoginFillTest, RandomNicknameJoinsOnePartOfEachPresentList) {
    // No name table is installed yet, and the answer is an empty name, not a failure.
    EXPECT_EQ(UserManager::instance().readRandomName(), "");
    auto t = std::make_shared<UserContainer>();
    t->prefixStr = std::vector<std::string>{"A"};
    t->infixStr = std::vector<std::string>{"b", "c"};
    // A list that is present but empty adds nothing to the name and does not stop the other parts.
    t->lastNameStr = std::vector<std::string>{};
    t->suffixStr = std::vector<std::string>{"d"};
    DesignInstance<UserContainer>::take(t);
    std::set<std::string> seen;
    // The infix is picked at random from "b" and "c". 200 draws make it practically certain that
    // both turn up, and comparing the whole set also rules out any other name or order.
    for (int i = 0; i < 200; ++i) seen.insert(UserManager::instance().readRandomName());
    EXPECT_EQ(seen, (std::set<std::string>{"Abd", "Acd"}));
}

TEST_F(LoginFillTest, UserTableLookups) {
    UserContainer t;
    // Without a cost list the change is free.
    EXPECT_EQ(t.readChangNameCost(0), 0);
    t.changeNameCostList = std::vector<int32_t>{100, 200, 500};
    std::vector<int32_t> got;
    for (int n : {0, 1, 2, 3}) got.push_back(t.readChangNameCost(n));
    // The argument is an index from 0, and past the end the last price holds: 3 is outside the
    // three entries and still costs 500.
    EXPECT_EQ(got, (std::vector<int32_t>{100, 200, 500, 500}));
    t.energyWhenLvUp = std::vector<int32_t>{6, 9};
    // Levels count from 1 here, so level 1 reads entry 0, which is 6. Level 3 is past the two
    // entries and level 0 is before them, and both give 0 instead of the nearest entry.
    EXPECT_EQ(t.readAddEnergyByLv(1), 6);
    EXPECT_EQ(t.readAddEnergyByLv(3), 0);
    EXPECT_EQ(t.readAddEnergyByLv(0), 0);
    t.expList = std::vector<int32_t>{0, 100};
    // Unlike the energy list, this one is indexed by the level itself: level 1 reads entry 1,
    // which is 100, and level 2 is already past the end.
    EXPECT_EQ(t.readMaxExp(1), 100);
    EXPECT_EQ(t.readMaxExp(2), 0);
}

TEST_F(LoginFillTest, BagListsAreInBagOrderWithEqualsInRecordOrderAsAddingOneByOneGives) {
    // Wear level first, then quality; type 1 trinkets and one without design stay out of the type 0 list.
    trinketDesign("w10q2", 0, 10, 2);
    trinketDesign("w10q1", 0, 10, 1);
    trinketDesign("w5q3", 0, 5, 3);
    trinketDesign("other", 1, 1, 1);
    auto u = rich();
    // The pairs B and D, and A and E, share a design and stand apart in the record, so their order
    // shows how equals are treated.
    u->allTrinkets = {trinketRecord("A", "w10q2"), trinketRecord("B", "w10q1"), trinketRecord("X", "other"),
                      trinketRecord("C", "w5q3"),  trinketRecord("D", "w10q1"), trinketRecord("G", "gone"),
                      trinketRecord("E", "w10q2")};
    UserManager::instance().initUserByMsg(*u);
    auto ids = [](const std::vector<TrinketPtr>& list) {
        std::vector<std::string> out;
        for (const auto& t : list) out.push_back(t->id);
        return out;
    };
    // C comes first with wear level 5. B and D follow with level 10 and quality 1, in record
    // order, and then A and E with quality 2.
    EXPECT_EQ(ids(current().tipsAllTrinkets[0]), (std::vector<std::string>{"C", "B", "D", "A", "E"}));
    EXPECT_EQ(ids(current().tipsAllTrinkets[1]), (std::vector<std::string>{"X"}));
    EXPECT_TRUE(current().readTrinket("G"));  // held in the map only

    // A second player takes the same trinkets one at a time through addTrinket. Both ways must
    // agree, or the bag would change its order between receiving an item and the next login.
    User added;
    for (const auto& r : u->allTrinkets)
        if (r->dataId != "gone") added.addTrinket(EquipManager::instance().createTrinketByInfo(*r));
    EXPECT_EQ(ids(added.tipsAllTrinkets[0]), ids(current().tipsAllTrinkets[0]));
}

TEST_F(LoginFillTest, DragonStepRebuildsThePreviousHeroesAndTheAstrolabeStepTheNewOnes) {
    // Which heroes the record holds each time the shared addition is asked for during a refill.
    std::vector<size_t> heldAtRefresh;
    // The rule stands in for the real computation: it notes the number of heroes held at the time
    // and adds no attributes.
    UserAstrolabe::additionRule = [&](const UserAstrolabe&, const User& owner) {
        heldAtRefresh.push_back(owner.allHeroes.size());
        return AttributeMap{};
    };
    auto first = rich();
    // The two logins hold 2 and 5 heroes, so the noted size tells whether a call came before or
    // after the heroes were replaced.
    first->allHeroes.resize(2);
    UserManager::instance().initUserByMsg(*first);
    // Drops what the first login noted; only the refill is under test.
    heldAtRefresh.clear();
    auto again = rich();
    again->allHeroes.resize(5);
    // An empty astrolabe record is enough to make that step run; rich() has none.
    again->astrolabeInfo = std::make_shared<DUserAstrolabeInfo>();
    UserManager::instance().initUserByMsg(*again);
    // The dragon's fill, before the heroes are replaced; then the astrolabe step, after: once each, not once
    // per hero computed.
    EXPECT_EQ(heldAtRefresh, (std::vector<size_t>{2, 5}));
}

TEST_F(LoginFillTest, MembersOfTheWrongKindAreIgnoredAndTheRestFills) {
    auto o = amf::makeObject("2003001");
    o->set("id", amf::Value(std::string("p9")));
    o->set("money", amf::Value(std::string("lots")));
    o->set("allHeroes", amf::Value(std::string("oops")));
    o->set("level", amf::Value(4));
    o->set("rozivi", amf::Value(7));
    o->set("materials", amf::Value(true));
    auto info = amf::decodeAs<DUserInfo>(amf::encode(amf::Value(o)));
    ASSERT_TRUE(info);
    UserManager::instance().initUserByMsg(*info);
    EXPECT_EQ(current().id, "p9");
    EXPECT_EQ(current().level, 4);
    // The text in money counts as no value, so the new player keeps 0, while id and level from the
    // same record are filled.
    EXPECT_EQ(current().money(), 0);
    EXPECT_TRUE(current().allHeroes.empty());
    // The number sent as the dragon does not leave the player without one: the object exists and
    // merely has no pets, so code may go on reading through it.
    ASSERT_TRUE(current().rozivi);
    EXPECT_TRUE(current().rozivi->pets.empty());
}

TEST_F(LoginFillTest, APetSlotFarPastTheListIsEmptyAndDefined) {
    UserManager::instance().initUserByMsg(*rich());
    User& u = current();
    auto line = u.readTacticalData("slots_default");
    ASSERT_TRUE(line);
    // Numbers no index type holds (and non-finite ones) name no pet; the conversion of 1e300 was undefined.
    line->recordRoziviPets(std::vector<amf::Value>{amf::Value(1e300), amf::Value(-1.0), amf::Value(0.5),
                                                   amf::Value(std::numeric_limits<double>::infinity())});
    // Every value keeps its slot even when it names no pet, so four values make four slots.
    ASSERT_EQ(line->roziviPetSlots.size(), 4u);
    EXPECT_FALSE(line->roziviPetSlots[0]);
    EXPECT_FALSE(line->roziviPetSlots[1]);
    // A fraction is cut towards zero, so 0.5 becomes index 0 and names the first pet.
    EXPECT_EQ(line->roziviPetSlots[2], u.rozivi->pets[0]);
    EXPECT_FALSE(line->roziviPetSlots[3]);
}

namespace {
// Makes the user() accessor that modules inherit from BaseModule callable from a test.
struct ReadsTheRecord : BaseModule {
    static const std::shared_ptr<User>& current() { return user(); }
};
}  // namespace

TEST_F(LoginFillTest, AModuleReadsTheLoggedInRecordThroughItsBase) {
    UserManager::instance().initUserByMsg(*rich());
    // Comparing the shared pointers shows that modules see the very record the login filled, not a
    // copy that could go stale.
    EXPECT_EQ(ReadsTheRecord::current(), UserManager::instance().user);
    EXPECT_EQ(ReadsTheRecord::current().get(), &current());
}
