#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "platform/amf/Codec.h"
#include "platform/amf/NodeArena.h"

using namespace vt::amf;

// The sanitizer build checks these: a chunk freed too early is a use after free, one never freed a leak.

TEST(AmfNodeArena, AChunkLivesUntilTheArenaAndEveryBlockAreDone) {
    struct Case {
        const char* what;
        size_t blocks;
        bool releaseBeforeArena;
    };
    const Case cases[] = {
        {"blocks freed while the arena still carves", 10, true},
        {"blocks freed after the arena", 10, false},
        {"several chunks", 2000, false},
        {"several chunks, freed early", 2000, true},
        {"no blocks", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<void*> blocks;
        {
            NodeArena arena(100);
            for (size_t i = 0; i < c.blocks; ++i) {
                void* p = arena.allocate(1 + i % NodeArena::kMaxBlock);
                std::memset(p, 0x5a, 1 + i % NodeArena::kMaxBlock);
                blocks.push_back(p);
                // A chunk whose every block so far was freed still takes the next ones.
                if (c.releaseBeforeArena && i % 2 == 1) {
                    NodeArena::release(blocks[i - 1]);
                    NodeArena::release(blocks[i]);
                }
            }
            if (c.releaseBeforeArena) blocks.erase(blocks.begin(), blocks.begin() + (c.blocks & ~size_t{1}));
        }
        for (void* p : blocks) NodeArena::release(p);
    }
}

TEST(AmfNodeArena, DecodedValuesOutliveTheReaderAndMayBeFreedOnAnotherThread) {
    auto rows = makeArray();
    for (int i = 0; i < 3000; ++i) {
        auto o = makeObject("some.Row", {{"id", i}, {"tags", makeArray({"a", "b"})}});
        rows->dense.push_back(o);
    }
    const auto bytes = encode(Value(rows));
    Value tree = decode(bytes);
    // One object kept from the tree, the rest dropped on another thread.
    ObjectPtr kept = tree.asArray()->dense[1234].asObject();
    std::thread([t = std::move(tree)]() mutable { t = Value(); }).join();
    EXPECT_EQ(kept->find("id")->asInt(), 1234);
    EXPECT_EQ(kept->find("tags")->asArray()->dense[1].asString(), "b");
}
