#include "platform/runtime/Allocator.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "support/FreedHeap.h"

using namespace vt;

TEST(CollectFreedMemoryTest, GivesBackTheFreedBlocksBelowTheHeapsTop) {
    if (!test::FreedHeap::measurable()) GTEST_SKIP() << "the sanitizer's heap is not glibc's";
    test::FreedHeap holes(32);
    const int64_t before = test::FreedHeap::residentBytes();
    runtime::collectFreedMemory();
    EXPECT_LT(test::FreedHeap::residentBytes(), before - (24 << 20));
}

namespace {
constexpr const char* kChildMark = "VT_ALLOCATOR_TEST_CHILD";
constexpr const char* kThreadCase = "--gtest_filter=CollectFreedMemoryTest.GivesBackWhatAnotherThreadAllocated";
}  // namespace

// A picture decoded on a thread and freed on the main one: with the program's tunables (the test starts itself
// again with them, as the program does) its pages go back at the next collection.
TEST(CollectFreedMemoryTest, GivesBackWhatAnotherThreadAllocated) {
    if (!test::FreedHeap::measurable()) GTEST_SKIP() << "the sanitizer's heap is not glibc's";
    if (!std::getenv(kChildMark)) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            setenv(kChildMark, "1", 1);
            unsetenv("GLIBC_TUNABLES");
            char self[] = "/proc/self/exe";
            std::string filter = kThreadCase;
            char* argv[] = {self, filter.data(), nullptr};
            runtime::execWithAllocatorTunables(self, argv);
            _exit(99);  // not started again
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the test under the program's tunables failed (its output is above)";
        return;
    }
    constexpr int kBlocks = 24;
    std::vector<void*> blocks;
    blocks.reserve(kBlocks);  // freed, the blocks join the top of the heap they came from
    std::thread([&blocks] {
        for (int i = 0; i < kBlocks; ++i) {
            void* b = std::malloc(1 << 20);
            std::memset(b, 0x5a, 1 << 20);
            asm volatile("" : : "r"(b) : "memory");
            blocks.push_back(b);
        }
    }).join();
    for (void* b : blocks) std::free(b);
    const int64_t before = test::FreedHeap::residentBytes();
    runtime::collectFreedMemory();
    EXPECT_LT(test::FreedHeap::residentBytes(), before - (16 << 20));
}
