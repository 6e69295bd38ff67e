/*
 * Sends arena replies through the AMF encoder and decoder and checks the state the player's arena
 * record takes from them. The helpers build a reply as a typed wire object, with rivals nested in
 * it, and return the decoded record. The tests then hand that record to `initByMsgUserArena` and
 * read the result from fields and through `readRival`. State lives in `user->arena`, so a second
 * reply in one test meets what the first one left.
 */
#include "model/ModelTestSupport.h"

#include <cmath>

#include "platform/amf/Codec.h"

using namespace vt;
using namespace vt::test;

namespace {

// The class name travels with the object, and decoding uses it to pick the registered type.
amf::Value object(const std::string& cls, std::vector<std::pair<std::string, amf::Value>> kv) {
    auto o = amf::makeObject(cls);
    for (auto& [k, v] : kv) o->set(k, v);
    return amf::Value(o);
}

// The guild name is derived from the id, so a mix-up between rivals shows in the name.
amf::Value rival(const std::string& id, int32_t index, int32_t fighting, bool enemy) {
    return object("2021002", {{"userId", amf::Value(id)}, {"index", amf::Value(index)},
                              {"fightingNum", amf::Value(fighting)}, {"enemy", amf::Value(enemy)},
                              {"societyName", amf::Value("guild of " + id)}});
}

// Only the rivals and the player's position vary between calls. "futureField" has no member in the
// class and so tests how unknown data is carried.
std::shared_ptr<DUserArenaInfo> arenaRecord(std::vector<amf::Value> rivals, int32_t currIndex) {
    auto list = amf::makeArray(std::move(rivals));
    auto v = object("2021001", {{"userId", amf::Value(std::string("me"))},
                                {"currIndex", amf::Value(currIndex)},
                                {"minIndex", amf::Value(12)},
                                {"rivals", amf::Value(list)},
                                {"lastRefreshTime", amf::Value(1.5e12)},
                                {"fightingCdTimeStart", amf::Value(0)},
                                {"challengeRemainCount", amf::Value(4)},
                                {"challengeBuyCount", amf::Value(1)},
                                {"rewardIndex", amf::Value(-1)},
                                {"hasNewReport", amf::Value(true)},
                                {"futureField", amf::Value(std::string("kept"))}});
    auto info = amf::decodeAs<DUserArenaInfo>(amf::encode(v));
    EXPECT_TRUE(info);
    // The empty record lets callers dereference the result even after a failed decode.
    return info ? info : std::make_shared<DUserArenaInfo>();
}

using UserArenaTest = ModelTest;

}  // namespace

TEST_F(UserArenaTest, EmptyStateBeforeTheFirstReply) {
    const auto& arena = *user->arena;
    EXPECT_EQ(arena.currIndex, 0);
    // NaN marks a time not yet received. It is unequal even to itself, so only `isnan` can test
    // for it.
    EXPECT_TRUE(std::isnan(arena.lastRefreshTime));
    EXPECT_TRUE(arena.rivals.empty());
    EXPECT_FALSE(arena.hasNewReport);
    // Position 0 equals the initial `currIndex`, yet no rival is found in an empty list.
    EXPECT_FALSE(arena.readRival(0));
}

TEST_F(UserArenaTest, ReplyRecordReplacesTheWholeStateAndKeepsEmptyRivalEntries) {
    auto& arena = *user->arena;
    auto first = arenaRecord({rival("r1", 30, 900, false), amf::Value(amf::Null{}), rival("r2", 31, 700, true)}, 40);
    // One leftover member means the class took in all the others by name.
    ASSERT_EQ(first->dynamicMembers.size(), 1u);
    EXPECT_EQ(first->dynamicMembers[0].first, "futureField") << "unknown members survive decoding";
    arena.initByMsgUserArena(*first);
    EXPECT_EQ(arena.currIndex, 40);
    EXPECT_EQ(arena.minIndex, 12);
    EXPECT_EQ(arena.lastRefreshTime, 1.5e12);
    EXPECT_EQ(arena.fightingCdTimeStart, 0);
    EXPECT_EQ(arena.challengeRemainCount, 4);
    EXPECT_EQ(arena.challengeBuyCount, 1);
    EXPECT_EQ(arena.rewardIndex, -1);
    EXPECT_TRUE(arena.hasNewReport);
    ASSERT_EQ(arena.rivals.size(), 3u);
    // The null entry keeps its place, so the lookup below has to step over it to reach r2.
    EXPECT_FALSE(arena.rivals[1]);
    // The argument is the rival's arena position, not its place in the list, which is 2.
    auto r2 = arena.readRival(31);
    ASSERT_TRUE(r2);
    EXPECT_EQ(r2->readUserId(), "r2");
    EXPECT_EQ(r2->fightingNumber, 700);
    EXPECT_TRUE(r2->enemy);
    EXPECT_EQ(r2->readSocietyName(), "guild of r2");
    EXPECT_FALSE(arena.readRival(32)) << "no rival holds that position";

    // One rival against the former three: the list must be replaced, not appended to.
    arena.initByMsgUserArena(*arenaRecord({rival("r9", 5, 100, false)}, 7));
    ASSERT_EQ(arena.rivals.size(), 1u);
    EXPECT_FALSE(arena.readRival(31)) << "the old rivals are gone";
    EXPECT_EQ(arena.currIndex, 7);
}
