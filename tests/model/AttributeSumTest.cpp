#include <gtest/gtest.h>

#include "model/hero/AttributeSum.h"

using namespace vt;

namespace {

// Ids in place (0 to 63) and kept beside them (negative, 64 and above) come out in one id order, summed.
TEST(AttributeSum, AddsMapsByIdInIdOrderWhateverTheId) {
    AttributeSum s;
    s.add(AttributeMap{{70, 1}, {3, 2}, {-5, 3}, {63, 4}, {0, 5}});
    s.add(AttributeMap{{3, 10}, {70, 10}, {64, 6}, {-5, 0.5}});
    s.set(0, 1);  // replaces
    EXPECT_EQ(s.toMap(), (AttributeMap{{-5, 3.5}, {0, 1}, {3, 12}, {63, 4}, {64, 6}, {70, 11}}));
    EXPECT_EQ(s.size(), 6u);
    ASSERT_TRUE(s.find(63));
    *s.find(63) *= 2;
    EXPECT_EQ(*s.find(63), 8);
    EXPECT_FALSE(s.find(1));
    EXPECT_FALSE(s.find(65));
}

// The table it is written into ends up equal to the sum whether it held the same ids, fewer, more or others.
TEST(AttributeSum, AssignedTableEqualsTheSumWhateverItHeldBefore) {
    AttributeSum s;
    s.add(AttributeMap{{2, 100}, {3, 20}, {80, 1}});
    const AttributeMap want{{2, 100}, {3, 20}, {80, 1}};
    for (const AttributeMap& before : std::vector<AttributeMap>{
             {}, {{2, 1}, {3, 1}, {80, 1}}, {{2, 1}}, {{1, 1}, {2, 1}, {3, 1}, {80, 1}, {90, 1}}, {{4, 1}, {5, 1}, {6, 1}}}) {
        AttributeMap table = before;
        s.assignTo(table);
        EXPECT_EQ(table, want) << before.size();
    }
    AttributeMap table{{2, 1}};
    AttributeSum().assignTo(table);
    EXPECT_TRUE(table.empty());
}

}  // namespace
