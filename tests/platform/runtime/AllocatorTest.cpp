#include "platform/runtime/Allocator.h"

#include <gtest/gtest.h>

#include "support/FreedHeap.h"

using namespace vt;

TEST(CollectFreedMemoryTest, GivesBackTheFreedBlocksBelowTheHeapsTop) {
    if (!test::FreedHeap::measurable()) GTEST_SKIP() << "the sanitizer's heap is not glibc's";
    test::FreedHeap holes(32);
    const int64_t before = test::FreedHeap::residentBytes();
    runtime::collectFreedMemory();
    EXPECT_LT(test::FreedHeap::residentBytes(), before - (24 << 20));
}
