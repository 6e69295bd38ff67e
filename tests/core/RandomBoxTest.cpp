#include "core/base/RandomBox.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/runtime/Random.h"
#include "support/LogCapture.h"

using namespace vt;

namespace {

struct RandomGuard {
    explicit RandomGuard(runtime::Random::Source s) : old(runtime::Random::setSource(std::move(s))) {}
    ~RandomGuard() { runtime::Random::setSource(old); }
    runtime::Random::Source old;
};

RandomBox box(std::vector<std::pair<std::string, int32_t>> entries) {
    RandomBox b;
    for (auto& [v, w] : entries) b.insert(v, w);
    return b;
}

std::vector<std::string> texts(const std::optional<std::vector<amf::Value>>& v) {
    std::vector<std::string> out;
    if (v)
        for (auto& x : *v) out.push_back(x.toString("?"));
    return out;
}

std::vector<std::string> order(const RandomBox& b) {
    std::vector<std::string> out;
    for (auto& d : b.dataList) out.push_back(d->data.toString("?"));
    return out;
}

}  // namespace

TEST(RandomBox, SinglePickFollowsWeightsWithAFixedSource) {
    auto b = box({{"a", 1}, {"b", 3}, {"c", 0}});
    // Total 4: r = u * 4; a for r in [0,1), b for [1,4), c never.
    struct Case {
        double u;
        const char* value;
    } cases[] = {{0.0, "a"}, {0.2499, "a"}, {0.25, "b"}, {0.9999, "b"}};
    for (auto& c : cases) {
        RandomGuard g([u = c.u] { return u; });
        EXPECT_EQ(texts(b.random(1)), std::vector<std::string>{c.value}) << c.u;
    }
    // Over an even sweep of the source, a a quarter of the time, b three quarters, c never.
    std::map<std::string, int> counts;
    int i = 0;
    RandomGuard g([&i] { return (i++ % 1000) / 1000.0; });
    for (int k = 0; k < 1000; ++k) ++counts[texts(b.random(1))[0]];
    EXPECT_EQ(counts["a"], 250);
    EXPECT_EQ(counts["b"], 750);
    EXPECT_EQ(counts["c"], 0);
    EXPECT_EQ(order(b), (std::vector<std::string>{"a", "b", "c"}));  // single picks leave the order
}

TEST(RandomBox, EdgeCountsAndZeroWeights) {
    test::LogCapture log;
    RandomGuard g([] { return 0.5; });
    RandomBox empty;
    EXPECT_FALSE(empty.random(0));
    EXPECT_FALSE(empty.random(1));
    auto zero = box({{"z", 0}});
    EXPECT_FALSE(zero.random(1));
    EXPECT_TRUE(log.has("随机数没生成出来？ 这不科学啊！"));
    EXPECT_EQ(texts(zero.random(2)), std::vector<std::string>{"z"});
    auto three = box({{"a", 1}, {"b", 1}, {"c", 1}});
    EXPECT_EQ(texts(three.random(5)), (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_TRUE(three.random(0));
    EXPECT_TRUE(three.random(0)->empty());
    EXPECT_FALSE(three.random(-1));
    EXPECT_TRUE(log.has("想要得到 -1，这不合理。。。"));
}

TEST(RandomBox, SeveralDistinctByDescendingKeyLeaveTheBoxInTheDrawnOrder) {
    auto b = box({{"a", 1}, {"b", 1}, {"c", 1}});
    RandomGuard g(runtime::sequenceSource({0.2, 0.9, 0.5}));  // keys 0.2, 0.9, 0.5
    EXPECT_EQ(texts(b.random(2)), (std::vector<std::string>{"b", "c"}));
    // The box walks its entries in the drawn order from now on, as the server's copy of a replayed battle
    // does: a single pick of 0.1 now takes b, and a draw of all answers b, c, a.
    EXPECT_EQ(order(b), (std::vector<std::string>{"b", "c", "a"}));
    {
        RandomGuard single([] { return 0.1; });
        EXPECT_EQ(texts(b.random(1)), std::vector<std::string>{"b"});
    }
    EXPECT_EQ(texts(b.random(3)), (std::vector<std::string>{"b", "c", "a"}));

    auto w = box({{"x", 5}, {"y", 0}, {"z", 0}});
    RandomGuard g2([] { return 0.01; });
    auto got = texts(w.random(2));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], "x");
    EXPECT_NE(got[1], "x");
}

TEST(RandomBox, InsertAfterAPickCountsTheNewWeight) {
    auto b = box({{"a", 1}});
    RandomGuard g([] { return 0.75; });
    EXPECT_EQ(texts(b.random(1)), std::vector<std::string>{"a"});
    b.insert(std::string("b"), 3);  // total now 4: r = 3 picks b
    EXPECT_EQ(texts(b.random(1)), std::vector<std::string>{"b"});
}

TEST(RandomBox, HugeWeightsDoNotWrap) {
    auto b = box({{"a", 2'000'000'000}, {"b", 2'000'000'000}});
    RandomGuard g([] { return 0.75; });
    EXPECT_EQ(texts(b.random(1)), std::vector<std::string>{"b"});
}

TEST(RandomBox, NullEntryOfAFileIsNeverPickedAndDrawsAsAbsent) {
    // A design file may hold a null element in dataList: it weighs nothing and must not bring the draw down.
    RandomBox b;
    b.insert(std::string("a"), 1);
    b.dataList.push_back(nullptr);
    b.insert(std::string("c"), 0);
    RandomGuard g([] { return 0.5; });
    EXPECT_EQ(texts(b.random(1)), std::vector<std::string>{"a"});
    auto two = b.random(2);
    ASSERT_TRUE(two);
    ASSERT_EQ(two->size(), 2u);
    EXPECT_EQ((*two)[0].toString("?"), "a");
    auto all = b.random(3);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 3u);
}
