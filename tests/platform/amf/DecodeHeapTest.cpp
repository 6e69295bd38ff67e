/*
 * Checks where memory comes from while messages are decoded: some tests decode whole record lists,
 * others call operator new directly inside a DecodeHeap::Scope, and both ask DecodeHeap::owns
 * about the resulting address. A Scope ties a NodeArena to the current thread, and blocks carved
 * through it must outlive scope, arena and reader. The trim test goes further and asks the kernel
 * which pages are resident. Its byte counts only compare well if NodeArena::flushDrops runs before
 * DecodeHeap::trim or a reading. Each test first asks DecodeHeap::enabled and skips when the heap
 * is off.
 */
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <thread>
#include <vector>

#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Codec.h"
#include "platform/amf/DecodeHeap.h"
#include "platform/amf/DecodeHeapUse.h"
#include "platform/amf/NodeArena.h"

using namespace vt::amf;

// The sanitizer builds keep their own operator new, and the decode heap is off there: these tests skip.

namespace {

struct Row : Typed {
    std::string id, desc;
    std::vector<std::string> tags;
    std::vector<int32_t> counts;
    void fields(Fields& f) override {
        f("id", id);
        f("desc", desc);
        f("tags", tags);
        f("counts", counts);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};
using Rows = std::vector<std::shared_ptr<Row>>;

// Every value follows from the row's index, so a test can build the same rows again and compare.
// Row 10 has a desc of 50 times 'k', the tags "tag_3" and "a tag long enough for a buffer 10", and
// counts holding the single value 10. Rows whose index divides by 9 have empty counts.
Rows sampleRows(size_t n) {
    registerClass<Row>("vt.test.HeapRow");
    Rows rows;
    for (size_t i = 0; i < n; ++i) {
        auto r = std::make_shared<Row>();
        r->id = "r" + std::to_string(i);
        // Lengths run from 40 to 139, too long for the inline storage of the usual std::string
        // implementations, so each desc needs a heap buffer whose owner can be asked for.
        r->desc = std::string(40 + i % 100, static_cast<char>('a' + i % 26));
        // The first tag is short enough to sit inside the string object; the second, with 31
        // characters before its number, needs a buffer of its own. That is why the ownership
        // checks look at tags[1] and not tags[0].
        r->tags = {"tag_" + std::to_string(i % 7), "a tag long enough for a buffer " + std::to_string(i)};
        r->counts.assign(i % 9, static_cast<int32_t>(i));
        rows.push_back(r);
    }
    return rows;
}

}  // namespace

TEST(AmfDecodeHeap, RecordsStringsAreCarvedInTheReadAndLiveOnAfterTheReader) {
    if (!DecodeHeap::enabled()) GTEST_SKIP() << "the decode heap is off in this build";
    const Rows want = sampleRows(3000);
    Rows rows = decodeAs<Rows>(encodeAs(want));
    ASSERT_EQ(rows.size(), want.size());
    // The buffers of long strings and of vectors were carved; the rows' list is larger than a block.
    EXPECT_TRUE(DecodeHeap::owns(rows[10]->desc.data()));
    EXPECT_TRUE(DecodeHeap::owns(rows[10]->tags.data()));
    EXPECT_TRUE(DecodeHeap::owns(rows[10]->tags[1].data()));
    EXPECT_FALSE(DecodeHeap::owns(rows.data()));
    // Grown after the read: the new buffers are malloc's, the carved ones go back to their chunks.
    for (size_t i = 0; i < rows.size(); i += 3) {
        // Even the longest desc, 139 characters, is joined by 300 more, which forces a new buffer.
        // No scope is active by now, so that buffer can't be a carved one.
        rows[i]->desc += std::string(300, 'z');
        rows[i]->tags.emplace_back("added");
        EXPECT_FALSE(DecodeHeap::owns(rows[i]->desc.data()));
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // Only rows whose index divides by 3 were extended above: row 3 must end in 300 'z', row 4
        // must be as it was encoded.
        const std::string desc = want[i]->desc + (i % 3 == 0 ? std::string(300, 'z') : std::string());
        ASSERT_EQ(rows[i]->desc, desc);
        ASSERT_EQ(rows[i]->tags[1], want[i]->tags[1]);
        ASSERT_EQ(rows[i]->counts, want[i]->counts);
    }
    // A small message keeps malloc: a string kept from it would hold a whole chunk.
    const Rows few = decodeAs<Rows>(encodeAs(sampleRows(3)));
    ASSERT_EQ(few.size(), 3u);
    // This desc has 42 characters and so still has a heap buffer; a false answer here means
    // another allocator served it, not that the text is inline.
    EXPECT_FALSE(DecodeHeap::owns(few[2]->desc.data()));
    EXPECT_FALSE(DecodeHeap::owns(few[2]->tags.data()));
    // Freed on another thread.
    Rows kept(rows.begin(), rows.begin() + 100);
    // The list is moved into the thread, which drops the last reference to rows 100 to 2999 there,
    // while `kept` still holds the first 100. The join makes sure that the freeing is over before
    // the kept rows are compared. Row 98 was not extended, since 98 % 3 is 2, so its buffers are
    // still the ones from the read.
    std::thread([r = std::move(rows)]() mutable { r.clear(); }).join();
    EXPECT_EQ(kept[98]->desc, want[98]->desc);
    EXPECT_EQ(kept[98]->tags[1], want[98]->tags[1]);
}

TEST(AmfDecodeHeap, OnlySmallBlocksOfAThreadInsideAScopeAreCarved) {
    if (!DecodeHeap::enabled()) GTEST_SKIP() << "the decode heap is off in this build";
    // Two arenas, so that the check of DecodeHeap::current below can tell the outer scope's arena
    // from the one used by the nested scopes.
    NodeArena outer(0, NodeArena::Chunks::DecodeHeap), inner(0, NodeArena::Chunks::DecodeHeap);
    struct Case {
        const char* what;
        size_t bytes;
        bool carved;
    };
    // Allocates one block of the given size, compares its owner with the expectation, writes over
    // all of it and frees it. The plain operator delete has to cope with both kinds of block,
    // since it is told nothing about where the pointer came from.
    auto check = [](const Case& c) {
        SCOPED_TRACE(c.what);
        void* p = ::operator new(c.bytes);
        EXPECT_EQ(DecodeHeap::owns(p), c.carved);
        // As aligned as any type of that size needs.
        const uintptr_t align = c.bytes % 16 == 0 ? 16 : 8;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % align, 0u);
        std::memset(p, 0xa5, c.bytes);
        ::operator delete(p);
    };
    check({"outside a scope", 24, false});
    {
        DecodeHeap::Scope scope(outer, DecodeHeap::kMinInput);
        // kMaxBlock itself is still carved and one byte more is not. A request for 0 bytes must
        // give a usable pointer as well, and it is carved like a small one.
        for (const Case& c : {Case{"a string's buffer", 25, true}, Case{"a vector of four strings", 128, true},
                              Case{"the largest block", NodeArena::kMaxBlock, true},
                              Case{"one byte more", NodeArena::kMaxBlock + 1, false}, Case{"empty", 0, true}})
            check(c);
        {
            DecodeHeap::Scope nested(inner, DecodeHeap::kMinInput);
            void* p = ::operator new(40);
            EXPECT_TRUE(DecodeHeap::owns(p));
            ::operator delete(p);
        }
        {
            DecodeHeap::Pause pause;
            check({"paused", 24, false});
        }
        {
            // One byte below kMinInput this scope carves nothing, and the request must not fall
            // through to the outer scope either, though that one is still open.
            DecodeHeap::Scope small(inner, DecodeHeap::kMinInput - 1);
            check({"inside the read of a small message", 24, false});
        }
        EXPECT_EQ(DecodeHeap::current(), &outer) << "the outer scope carves again";
        // Another thread is not inside this scope.
        bool carvedThere = true;
        // The scope belongs to the thread that opened it. `carvedThere` starts as true, so the
        // check below passes only if the thread ran and cleared it.
        std::thread([&] {
            void* p = ::operator new(24);
            carvedThere = DecodeHeap::owns(p);
            ::operator delete(p);
        }).join();
        EXPECT_FALSE(carvedThere);
    }
    EXPECT_EQ(DecodeHeap::current(), nullptr);
    check({"after the scope", 24, false});
}

namespace {
constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
// Clears the low 21 bits to get the start of the 2 MiB page: 0x7f0000345678 becomes
// 0x7f0000200000. chunkOf does the same for a chunk, which needs kChunk to be a power of two.
uintptr_t hugePageOf(const void* p) { return reinterpret_cast<uintptr_t>(p) & ~(kHugePage - 1); }
uintptr_t chunkOf(const void* p) { return reinterpret_cast<uintptr_t>(p) & ~(DecodeHeap::kChunk - 1); }
// The resident pages of the `bytes` at `at` (the huge page there, by default).
size_t residentPages(uintptr_t at, size_t bytes = kHugePage) {
    // mincore fills one byte per page, so 2 MiB of 4 KiB pages take 512 entries. The start address
    // must be page-aligned, which the results of hugePageOf and chunkOf are.
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> in(bytes / page);
    // The call fails for a range that is not mapped. SIZE_MAX keeps that from passing as "no
    // resident pages": trimmed memory has to stay mapped.
    if (mincore(reinterpret_cast<void*>(at), bytes, in.data()) != 0) return SIZE_MAX;
    return static_cast<size_t>(std::count_if(in.begin(), in.end(), [](unsigned char c) { return c & 1; }));
}
}  // namespace

TEST(AmfDecodeHeap, TrimGivesBackTheHugePagesThatHoldNoLiveBlock) {
    if (!DecodeHeap::enabled()) GTEST_SKIP() << "the decode heap is off in this build";
    // What earlier reads left free goes first, so that the blocks below fill whole huge pages.
    NodeArena::flushDrops();
    DecodeHeap::trim();
    // The baseline for the end of the test, where the count must be exactly this again.
    const size_t inUseBefore = decodeHeapBytesInUse();
    std::vector<void*> blocks;
    {
        NodeArena arena(0, NodeArena::Chunks::DecodeHeap);
        DecodeHeap::Scope scope(arena, DecodeHeap::kMinInput);
        // About four huge pages' worth.
        for (int i = 0; i < 40000; ++i) {
            // 40000 blocks of 200 bytes are 8,000,000 bytes, about 3.8 huge pages. Each is filled
            // with the low byte of its index, so a block overwritten by a neighbour shows up
            // below.
            void* p = ::operator new(200);
            std::memset(p, i & 0xff, 200);
            blocks.push_back(p);
        }
    }
    for (size_t i = 0; i < blocks.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char*>(blocks[i])[199], i & 0xff) << "a block kept its bytes";
    // The huge pages all of whose chunks these blocks took.
    std::map<uintptr_t, std::set<uintptr_t>> chunks;
    // Groups the chunks by huge page. A page counts as whole only if the blocks touch each of its
    // chunks; one shared with other users of the heap could stay alive through them and would
    // spoil the checks.
    for (void* p : blocks) chunks[hugePageOf(p)].insert(chunkOf(p));
    std::vector<uintptr_t> whole;
    for (const auto& [page, in] : chunks)
        if (in.size() == kHugePage / DecodeHeap::kChunk) whole.push_back(page);
    // Two are needed: whole[0] keeps one live block, whole[1] is freed completely.
    ASSERT_GE(whole.size(), 2u) << "the blocks fill whole huge pages";
    EXPECT_GE(decodeHeapBytesInUse(), inUseBefore + whole.size() * kHugePage) << "their chunks are in use";
    // One block stays alive in the first of them; every other block is freed.
    const size_t keptAt = static_cast<size_t>(
        std::find_if(blocks.begin(), blocks.end(), [&](void* p) { return hugePageOf(p) == whole[0]; }) - blocks.begin());
    void* const kept = blocks[keptAt];
    // A block from another chunk of the same huge page. After the frees below the pointer serves
    // only as an address, to look at a free chunk beside the live one.
    void* const neighbour = *std::find_if(blocks.begin(), blocks.end(), [&](void* p) {
        return hugePageOf(p) == whole[0] && chunkOf(p) != chunkOf(kept);
    });
    for (void* p : blocks)
        if (p != kept) ::operator delete(p);
    NodeArena::flushDrops();
    const size_t freeBefore = DecodeHeap::freeBytes();
    // Both whole pages are free now except for the one chunk that holds `kept`.
    EXPECT_GE(freeBefore, 2 * kHugePage - DecodeHeap::kChunk);

    DecodeHeap::trim();
    EXPECT_EQ(residentPages(whole[1]), 0u) << "a huge page of free chunks goes back whole";
    EXPECT_GT(residentPages(whole[0]), 0u) << "the huge page of a live block keeps its pages";
    EXPECT_LE(DecodeHeap::freeBytes(), freeBefore - kHugePage) << "pages given back are no longer counted";
    EXPECT_EQ(static_cast<unsigned char*>(kept)[199], keptAt & 0xff);
    // Trimming works by whole huge pages: the neighbour's chunk is free, but it shares its page
    // with `kept`, so all its pages must still be resident.
    EXPECT_EQ(residentPages(chunkOf(neighbour), DecodeHeap::kChunk), DecodeHeap::kChunk / sysconf(_SC_PAGESIZE))
        << "a free chunk beside the live block is still mapped";
    ::operator delete(kept);
    NodeArena::flushDrops();
    DecodeHeap::trim();
    EXPECT_EQ(residentPages(whole[0]), 0u) << "once its last block is freed, the huge page goes back too";
    EXPECT_EQ(decodeHeapBytesInUse(), inUseBefore) << "every chunk came back";

    // A trimmed chunk serves again.
    NodeArena arena(0, NodeArena::Chunks::DecodeHeap);
    DecodeHeap::Scope scope(arena, DecodeHeap::kMinInput);
    auto* p = static_cast<char*>(::operator new(100));
    EXPECT_TRUE(DecodeHeap::owns(p));
    std::memset(p, 7, 100);
    EXPECT_EQ(p[99], 7);
    ::operator delete(p);
}
