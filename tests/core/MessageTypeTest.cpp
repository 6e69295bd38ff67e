/*
 * Checks the message number table against its numbering rule, kind * 1000000 + group * 1000 +
 * index, and against fixed totals. Two tests walk MessageType::ENTRIES, one checking each entry
 * and the other counting by prefix and group. The rest pin the arithmetic and single constants, so
 * an entry added or renumbered usually means changing the expected figures here too.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/net/MessageType.h"

using vt::MessageType;

namespace {
// The longer prefixes go first because the two-letter cut would turn them into "CS" and "SY".
// Other message names yield "C_", "S_" or "D_".
std::string prefixOf(std::string_view name) {
    if (name.starts_with("CS_")) return "CS_";
    if (name.starts_with("SYS_")) return "SYS_";
    return std::string(name.substr(0, 2));
}
}  // namespace

TEST(MessageType, NumbersAreUniqueAndFollowTheNumberingRule) {
    std::set<int32_t> numbers;
    std::set<std::string_view> names;
    for (const auto& e : MessageType::ENTRIES) {
        EXPECT_TRUE(numbers.insert(e.number).second) << "shared number " << e.number;
        EXPECT_TRUE(names.insert(e.name).second) << "duplicate name " << e.name;
        // DEFAULT is number 0, whose kind and index are 0 too, so it would fail the range checks
        // below.
        if (e.name == "DEFAULT") {
            EXPECT_EQ(e.number, 0);
            continue;
        }
        int32_t kind = MessageType::kindOf(e.number), group = MessageType::groupOf(e.number);
        int32_t n = MessageType::indexOf(e.number);
        // The three parts must rebuild the number: 1022004 gives 1, 22 and 4, and 1000000 + 22000
        // + 4 is 1022004 again.
        EXPECT_EQ(kind * 1000000 + group * 1000 + n, e.number);
        EXPECT_TRUE(kind >= 1 && kind <= 3) << e.name;
        EXPECT_TRUE(group >= 0 && group <= 45 && group != 18 && group != 33 && group != 34) << e.name;
        EXPECT_TRUE(n >= 1 && n <= 110) << e.name;
        // The prefix tells the kind; the lottery show response is the one message in the record range.
        std::string p = prefixOf(e.name);
        int32_t want = p == "D_" || e.name == "S_LOTTERY_SHOW_RESPONSE" ? 2 : p == "SYS_" ? 3 : 1;
        EXPECT_EQ(kind, want) << e.name;
    }
    // The total includes DEFAULT, so it is one more than the prefix counts of the catalogue test
    // add up to: 534 + 1.
    EXPECT_EQ(numbers.size(), 535u);
}

TEST(MessageType, KindGroupAndIndexByIntegerDivision) {
    struct Row {
        int32_t number, kind, group, index;
    } rows[] = {{1022004, 1, 22, 4}, {2008031, 2, 8, 31}, {3035001, 3, 35, 1}, {1038110, 1, 38, 110}};
    for (const auto& r : rows) {
        EXPECT_EQ(MessageType::kindOf(r.number), r.kind);
        EXPECT_EQ(MessageType::groupOf(r.number), r.group);
        EXPECT_EQ(MessageType::indexOf(r.number), r.index);
    }
}

TEST(MessageType, CountsByPrefixAndByGroupMatchTheServerCatalogue) {
    std::map<std::string, int> byPrefix;
    std::map<int32_t, int> byGroup;
    for (const auto& e : MessageType::ENTRIES) {
        if (e.name == "DEFAULT") {
            // DEFAULT has no message prefix, so it counts only towards group 0, as one of the 5
            // expected there.
            ++byGroup[0];
            continue;
        }
        std::string p = prefixOf(e.name);
        // Kind 1 keys get a leading "1". That keeps the 232 ordinary "S_" responses apart from the
        // single "S_" message of kind 2.
        if (MessageType::kindOf(e.number) == 1) ++byPrefix["1" + p];
        else ++byPrefix[p];
        ++byGroup[MessageType::groupOf(e.number)];
    }
    EXPECT_EQ(byPrefix["1C_"], 205);
    EXPECT_EQ(byPrefix["1S_"], 232);
    EXPECT_EQ(byPrefix["1CS_"], 2);
    EXPECT_EQ(byPrefix["D_"], 93);
    EXPECT_EQ(byPrefix["S_"], 1);
    EXPECT_EQ(byPrefix["SYS_"], 1);
    const std::map<int32_t, int> groups = {
        {0, 5},   {1, 6},   {2, 4},   {3, 13},  {4, 7},   {5, 22},  {6, 15},  {7, 24},  {8, 17},  {9, 14},  {10, 8},
        {11, 1},  {12, 4},  {13, 7},  {14, 8},  {15, 6},  {16, 32}, {17, 22}, {19, 3},  {20, 74}, {21, 17}, {22, 7},
        {23, 25}, {24, 18}, {25, 4},  {26, 8},  {27, 20}, {28, 4},  {29, 2},  {30, 3},  {31, 4},  {32, 39}, {35, 4},
        {36, 1},  {37, 1},  {38, 22}, {39, 6},  {40, 6},  {41, 8},  {42, 2},  {43, 26}, {44, 7},  {45, 9}};
    // Comparing whole maps also fails on a group that is not listed, which separate lookups would
    // miss.
    EXPECT_EQ(byGroup, groups);
}

TEST(MessageType, NamesKeepTheServersSpelling) {
    // Being static assertions, these stop the build when a constant is renamed or renumbered.
    static_assert(MessageType::S_FRIEND_LIST_RESPONE == 1017006);
    static_assert(MessageType::S_FOREST_CODE_REPONSE == 1016001);
    // Only kind and group are pinned here: dividing by 1000 drops the index.
    static_assert(MessageType::C_FRINED_SEARCH_REQUEST / 1000 == 1017);
    static_assert(MessageType::C_SOCIETY_INIT_LTST_REQUEST == 1020029);
    static_assert(MessageType::C_TOPUP_BUYGIFG_REQUEST == 1024003);
    static_assert(MessageType::S_LOTTERY_SHOW_RESPONSE == 2004006);
    static_assert(MessageType::CS_TEAM_FIGHT_RESULT_INFO == 1038004 && MessageType::CS_TEAM_SYNC_CHAT_MSG == 1038013);
    static_assert(MessageType::SYS_GIFTKEY_USE_SUCCESS == 3035001);
    static_assert(MessageType::C_SHOP_BUY_REQUEST == 1022004 && MessageType::S_SHOP_BUY_RESPONSE == 1022005);
    // The shared error replies at n = 99.
    for (int32_t n : {1020099, 1023099, 1024099, 1032099, 1040099, 1043099, 1044099, 1045099}) {
        bool found = false;
        // Searches the table by number, so the names of these replies do not matter.
        for (const auto& e : MessageType::ENTRIES) found |= e.number == n;
        EXPECT_TRUE(found) << n;
    }
}
