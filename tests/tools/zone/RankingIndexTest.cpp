// The ranking kept in memory: every page and rank agrees with the table's own order (score, then the time it
// was reached, then the user id) through many replaced and removed scores, ties and block splits included.
#include "RankingIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <tuple>

namespace vt::zone {
namespace {

struct Reference {
    std::map<std::string, std::pair<int64_t, int64_t>> scores;
    std::vector<std::string> order() const {
        std::vector<std::tuple<int64_t, int64_t, std::string>> rows;
        for (const auto& [user, s] : scores) rows.emplace_back(-s.first, s.second, user);
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(std::get<2>(r));
        return out;
    }
};

std::vector<std::string> usersOf(const std::vector<RankingIndex::Row>& rows, int64_t first) {
    std::vector<std::string> out;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].rank, first + int64_t(i) + 1) << rows[i].userId;
        out.push_back(rows[i].userId);
    }
    return out;
}

TEST(RankingIndexTest, PagesAndRanksFollowTheTableOrderThroughChanges) {
    RankingIndex index;
    Reference ref;
    std::mt19937 rng(55);
    // Few distinct scores and times, so ties on both are common; more rows than several blocks hold.
    for (int step = 0; step < 6000; ++step) {
        const std::string user = "u" + std::to_string(rng() % 1500);
        if (rng() % 5 == 0) {
            index.remove("arena", user);
            ref.scores.erase(user);
        } else {
            const int64_t score = int64_t(rng() % 40), at = int64_t(rng() % 3);
            index.put("arena", user, score, at);
            ref.scores[user] = {score, at};
        }
    }
    index.put("other", "u1", 1'000'000, 0);  // another board stays apart
    const auto want = ref.order();
    ASSERT_EQ(index.size("arena"), want.size());
    EXPECT_EQ(usersOf(index.page("arena", 0, int64_t(want.size()) + 10), 0), want);
    for (int64_t first : {int64_t{0}, int64_t{255}, int64_t{256}, int64_t{511}, int64_t(want.size()) - 50}) {
        const auto got = usersOf(index.page("arena", first, 50), first);
        EXPECT_EQ(got, std::vector<std::string>(want.begin() + first, want.begin() + first + 50)) << first;
    }
    for (size_t i = 0; i < want.size(); i += 97) EXPECT_EQ(index.rankOf("arena", want[i]), int64_t(i) + 1);
}

TEST(RankingIndexTest, EdgesOfABoard) {
    RankingIndex index;
    index.put("arena", "b", 5, 1);
    index.put("arena", "a", 5, 1);  // a tie on score and time: the user id decides
    index.put("arena", "c", 5, 0);
    EXPECT_EQ(usersOf(index.page("arena", 0, 10), 0), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_TRUE(index.page("arena", 3, 10).empty()) << "past the end";
    EXPECT_TRUE(index.page("arena", -1, 10).empty());
    EXPECT_TRUE(index.page("arena", 0, 0).empty());
    EXPECT_TRUE(index.page("nowhere", 0, 10).empty());
    EXPECT_EQ(index.rankOf("arena", "nobody"), 0);
    EXPECT_EQ(index.rankOf("nowhere", "a"), 0);
    index.remove("arena", "nobody");  // nothing to remove is no change
    index.put("arena", "b", 9, 7);  // a new score moves the player
    EXPECT_EQ(index.rankOf("arena", "b"), 1);
    index.remove("arena", "b");
    index.remove("arena", "a");
    index.remove("arena", "c");
    EXPECT_EQ(index.size("arena"), 0u);
    EXPECT_TRUE(index.page("arena", 0, 10).empty());
}

}  // namespace
}  // namespace vt::zone
