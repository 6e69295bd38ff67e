/*
 * Follows nested server records from raw values to user state. The tests build a record from
 * numbered classes, send it through the encoder and decoder, and pass the typed result to the
 * state's initByMsg. They then check what was copied and, above all, what happens to older state
 * when a part is missing, null or empty, since that differs from field to field. State is
 * therefore often seeded before the call, so that keeping it can be told apart from never having
 * had it.
 */
#include "model/ModelTestSupport.h"

#include <cmath>

#include "WireObjects.h"
#include "platform/amf/Codec.h"

using namespace vt;
using namespace vt::test;

namespace {

// Encodes the value and decodes it as T, so a test works on a record as it would arrive over the
// wire rather than on one filled by hand. A wrong class number or a type that isn't registered
// shows up here.
template <class T>
std::shared_ptr<T> written(const amf::Value& v) {
    auto t = amf::decodeAs<T>(amf::encode(v));
    EXPECT_TRUE(t);
    // A failed decode has already been reported above; the empty record lets the test run on to
    // its other checks instead of crashing on a null pointer.
    return t ? t : std::make_shared<T>();
}

// Looks among the members that T doesn't declare. A declared field is not found here, even when
// the record carried it.
bool hasMember(const amf::Typed& t, const std::string& name) {
    for (const auto& [k, v] : t.dynamicMembers)
        if (k == name) return true;
    return false;
}

using NestedRecordsTest = ModelTest;

}  // namespace

TEST_F(NestedRecordsTest, OperatingActivityRecordsAreTypedAndFillTheState) {
    auto training = amf::makeObject();
    // The training records sit in a plain object keyed by activity id, with typed records as
    // values, so decoding has to restore types one level further down.
    training->set("act1", object("2032005", {{"passInstanceTimes", amf::Value(4)}, {"finishList", list({amf::Value(std::string("t1"))})}}));
    auto topUp = amf::makeObject();
    topUp->set("c9", list({amf::Value(100), amf::Value(300)}));
    auto record = written<DUserOperatingActivity>(object(
        "2032001",
        {{"signInfo", object("2032003", {{"signCount", amf::Value(6)}, {"signLibraryID", amf::Value(std::string("lib2"))},
                                         {"getRewardsStates", list({amf::Value(2), amf::Value(1)})},
                                         {"laterField", amf::Value(true)}})},
         {"sevenDayLoginInfo", object("2032002", {{"isoverDue", amf::Value(true)}, {"getRewardsTime", amf::Value(1.7e12)}})},
         {"firstTopUpState", amf::Value(1)},
         {"topUpGetRewards", amf::Value(topUp)},
         {"fundStarTime", amf::Value(5000.0)},
         {"cashSignInfo", object("2032004", {{"isGetRewards", amf::Value(true)}, {"libId", amf::Value(std::string("L"))}})},
         {"trainingInfo", amf::Value(training)},
         {"passIntanceRewards", list({amf::Value(std::string("b1"))})}}));
    ASSERT_TRUE(record->signInfo);
    EXPECT_TRUE(hasMember(*record->signInfo, "laterField")) << "unknown members survive decoding";

    auto& state = *user->operatingActivity;
    // Seeded before the fill: the record names only act1, so if old survives, the entries were
    // merged and the map was not replaced.
    state.trainingInfo["old"] = std::make_shared<UserTrainingInfo>();
    state.initByMsg(record.get());
    ASSERT_TRUE(state.signInfo);
    EXPECT_EQ(state.signInfo->signCount, 6);
    EXPECT_EQ(state.signInfo->signLibraryID, "lib2");
    EXPECT_EQ(state.signInfo->getRewardsStates, (std::vector<int32_t>{2, 1}));
    ASSERT_TRUE(state.sevenDayLoginInfo);
    EXPECT_TRUE(state.sevenDayLoginInfo->isoverDue);
    EXPECT_EQ(state.sevenDayLoginInfo->getRewardsTime, 1.7e12);
    EXPECT_EQ(state.firstTopUpState, 1);
    ASSERT_TRUE(state.topUpGetRewards);
    // The key c9 leads to a list of numbers, which must come out as 32-bit integers in the order
    // sent.
    EXPECT_EQ(state.topUpGetRewards->at("c9"), (std::vector<int32_t>{100, 300}));
    // The record has no such member, and the state shows that as absent, not as an empty map.
    EXPECT_FALSE(state.consumeGetRewards);
    EXPECT_EQ(state.fundStarTime, 5000.0);
    EXPECT_TRUE(state.cashSignInfo->isGetRewards);
    EXPECT_EQ(state.cashSignInfo->libId, "L");
    ASSERT_TRUE(state.trainingInfo.count("act1"));
    EXPECT_EQ(state.trainingInfo.at("act1")->passInstanceTimes, 4);
    EXPECT_EQ(state.trainingInfo.at("act1")->finishList, (std::vector<std::string>{"t1"}));
    EXPECT_TRUE(state.trainingInfo.count("old")) << "progress of activities the record lacks is kept";
    EXPECT_EQ(state.passIntanceRewards, (std::vector<std::string>{"b1"}));
    EXPECT_EQ(state.topUpCash, 0) << "not part of the login record";
}

TEST_F(NestedRecordsTest, OperatingActivityWithoutSubRecordsGivesEmptyOnesAndKeepsTheCashSignIn) {
    auto& state = *user->operatingActivity;
    // Gives the sign-in state a value that a newly made object would not have, so keeping it can
    // be seen.
    state.cashSignInfo->libId = "kept";
    // The sign-in record is sent as an explicit null, while the other sub-records are left out
    // altogether. Those become empty objects, so readers of signInfo need no null check after a
    // fill; the null leaves the old object in place and is logged.
    auto record = written<DUserOperatingActivity>(object("2032001", {{"cashSignInfo", amf::Value(amf::Null{})}}));
    LogCapture cap;
    state.initByMsg(record.get());
    ASSERT_TRUE(state.signInfo);
    ASSERT_TRUE(state.sevenDayLoginInfo);
    EXPECT_FALSE(state.sevenDayLoginInfo->isoverDue);
    EXPECT_TRUE(state.signInfo->getRewardsStates.empty());
    EXPECT_EQ(state.cashSignInfo->libId, "kept");
    EXPECT_TRUE(cap.has("当前豪华签到数据是null"));
    // Not-a-number marks the unset time, and since it compares unequal even to itself, it has to
    // be tested with isnan.
    EXPECT_TRUE(std::isnan(UserOperatingActivity().fundStarTime)) << "no fund bought before the login";
}

TEST_F(NestedRecordsTest, ResourceWarStateCopiesTheRecordWithItsLineupsAndRewardViews) {
    // The defaults matter because the screens can read this state before a record arrives: level
    // 1, three teams, and no reward list, which is not the same as an empty one.
    const UserResourceWar fresh;
    EXPECT_EQ(fresh.pointLevel, 1);
    EXPECT_EQ(fresh.remainTeam, 3);
    EXPECT_FALSE(fresh.ownRewardInfos);
    EXPECT_TRUE(fresh.defendLineups.empty());

    // Builds a line-up with an empty first slot and a hero in the second. The hero's dataId has no
    // design behind it, so the hero must be built without one.
    auto lineup = [](int32_t index, const std::string& heroId) {
        return object("2043001", {{"index", amf::Value(index)},
                                  {"heroSlots", list({amf::Value(amf::Null{}),
                                                      object("2006001", {{"id", amf::Value(heroId)},
                                                                         {"dataId", amf::Value(std::string("missing"))}})})}});
    };
    auto reward = [](int32_t type, double amount) {
        return object("2003002", {{"type", amf::Value(type)}, {"amount", amf::Value(amount)},
                                  {"rewardDataID", amf::Value(std::string("0"))}});
    };
    auto record = written<DUserResourceWarInfo>(object(
        "2043002", {{"userId", amf::Value(std::string("u1"))}, {"attackRage", amf::Value(40)}, {"defendRage", amf::Value(70)},
                    {"bread", amf::Value(9)}, {"robPercent", amf::Value(0.25)},
                    {"defendLineups", list({lineup(0, "h0"), lineup(1, "h1"), lineup(2, "h2")})},
                    {"ownRewardInfos", list({reward(100, 500)})},
                    {"futureField", amf::Value(1)}}));
    EXPECT_TRUE(hasMember(*record, "futureField"));
    auto& war = *user->resourceWar;
    war.initByMsg(record);
    // The state holds on to the very record it was given, not to a copy of it.
    EXPECT_EQ(war.dResourceWarInfo, record);
    EXPECT_EQ(war.userId, std::optional<std::string>("u1"));
    EXPECT_EQ(war.attackRage, 40);
    EXPECT_EQ(war.defendRage, 70);
    EXPECT_EQ(war.bread, 9);
    EXPECT_EQ(war.robPercent, 0.25);
    ASSERT_EQ(war.defendLineups.size(), 3u);
    EXPECT_EQ(war.defendLineups[2]->index, 2);
    ASSERT_EQ(war.defendLineups[1]->heroArray().size(), 2u);
    // Dropping the null would move the hero to slot 0, so position matters here, unlike in the
    // friend list, where empty entries are removed.
    EXPECT_FALSE(war.defendLineups[1]->heroArray()[0]) << "an empty slot stays empty";
    ASSERT_TRUE(war.defendLineups[1]->heroArray()[1]);
    EXPECT_EQ(war.defendLineups[1]->heroArray()[1]->id, "h1");
    ASSERT_TRUE(war.ownRewardInfos);
    ASSERT_EQ(war.ownRewardInfos->size(), 1u);
    // The wire amount is a floating-point number, the view's amounts are compared as whole ones.
    EXPECT_EQ((*war.ownRewardInfos)[0]->designAmount, 500);
    EXPECT_EQ((*war.ownRewardInfos)[0]->curAmount, 500) << "the owned amount shows the design amount";

    // Again, with one line-up and no own-reward list: the line-ups are the second record's, the rewards stay.
    war.initByMsg(written<DUserResourceWarInfo>(object("2043002", {{"defendLineups", list({lineup(0, "x")})}})));
    EXPECT_EQ(war.defendLineups.size(), 1u);
    ASSERT_TRUE(war.ownRewardInfos);
    EXPECT_EQ(war.ownRewardInfos->size(), 1u);
    // An empty list was sent, so it replaces the kept one. Only a missing list means that nothing
    // has changed.
    war.initByMsg(written<DUserResourceWarInfo>(object("2043002", {{"ownRewardInfos", list({})}})));
    ASSERT_TRUE(war.ownRewardInfos);
    EXPECT_TRUE(war.ownRewardInfos->empty()) << "an empty list empties it";
    // A null record is accepted and leaves the reward list present, as the check after it shows.
    war.initByMsg(nullptr);
    EXPECT_TRUE(war.ownRewardInfos);
}

TEST_F(NestedRecordsTest, FriendListReplyBuildsTypedFriendsAndKeepsMissingGiftLists) {
    auto friendRecord = [](const std::string& tag, int32_t level) {
        return object("2017001", {{"gamerTag", amf::Value(tag)}, {"name", amf::Value("n" + tag)}, {"level", amf::Value(level)},
                                  {"lastOfflineTime", amf::Value(1.6e12)}, {"online", amf::Value(true)},
                                  {"pvpRank", amf::Value(12)}, {"iconid", amf::Value(std::string("hero7"))},
                                  {"badge", amf::Value(std::string("new"))}});
    };
    // The middle friend is null. It still counts on the wire, giving three entries there, and is
    // dropped only when the state is filled, leaving two. Friend b has level 0 and must stay, as 0
    // is a proper value.
    auto reply = written<SFriendListResponse>(object(
        "1017006", {{"friends", list({friendRecord("a", 3), amf::Value(amf::Null{}), friendRecord("b", 0)})},
                    {"applys", list({friendRecord("c", 9)})},
                    {"getEnergyEveryDay", amf::Value(2)},
                    {"energyReceive", list({amf::Value(std::string("a"))})}}));
    ASSERT_EQ(reply->friends.size(), 3u);
    ASSERT_TRUE(reply->friends[0]);
    EXPECT_TRUE(hasMember(*reply->friends[0], "badge"));

    auto& list_ = *user->friendsList;
    // The reply has energyReceive but no energySendOut, so this seed shows whether a missing list
    // overwrites the old one.
    list_.energySendOut = {"z"};
    list_.initByMsg(*reply);
    ASSERT_EQ(list_.friends.size(), 2u) << "the empty entry is dropped";
    const auto& a = *list_.friends[0];
    EXPECT_EQ(a.gamerTag, "a");
    EXPECT_EQ(a.name, "na");
    EXPECT_EQ(a.level, 3);
    EXPECT_EQ(a.lastOfflineTime, 1.6e12);
    EXPECT_TRUE(a.online);
    EXPECT_EQ(a.pvpRank, 12);
    // The wire spells this field iconid, the state iconId; the copy has to join the two.
    EXPECT_EQ(a.iconId, "hero7");
    EXPECT_EQ(list_.friends[1]->gamerTag, "b");
    ASSERT_EQ(list_.applys.size(), 1u);
    EXPECT_EQ(list_.energyReceive, (std::vector<std::string>{"a"}));
    EXPECT_EQ(list_.energySendOut, (std::vector<std::string>{"z"})) << "a missing gift list is kept";
    EXPECT_EQ(list_.getEnergyEveryDay, 2);

    // A reply without members treats its lists differently: the friends are emptied, while the
    // received gifts stay as they were.
    list_.initByMsg(*written<SFriendListResponse>(object("1017006", {})));
    EXPECT_TRUE(list_.friends.empty()) << "a missing friend list empties it";
    EXPECT_EQ(list_.energyReceive, (std::vector<std::string>{"a"}));
}
