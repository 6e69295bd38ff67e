#pragma once
// Freed memory that the heap keeps resident, for tests of what gives it back: `megabytes` blocks of 1 MB, each
// written to, then freed between small blocks still in use, so they lie below the heap's top where glibc's own
// trim never reaches. The heap's thresholds are set so that neither mmap nor the trim at the top takes them (as
// the client's tunables do). Under AddressSanitizer the heap is the sanitizer's: `measurable()` is false there.
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vt::test {

class FreedHeap {
public:
    explicit FreedHeap(int megabytes) {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        std::vector<void*> blocks;
        for (int i = 0; i < megabytes; ++i) {
            void* b = std::malloc(BLOCK);
            std::memset(b, 0x5a, BLOCK);
            asm volatile("" : : "r"(b) : "memory");  // written for real: resident before it is freed
            blocks.push_back(b);
            pins_.push_back(std::malloc(64));
        }
        for (void* b : blocks) std::free(b);
    }
    ~FreedHeap() {
        for (void* p : pins_) std::free(p);
    }
    FreedHeap(const FreedHeap&) = delete;
    FreedHeap& operator=(const FreedHeap&) = delete;

    static bool measurable() {
#if defined(__SANITIZE_ADDRESS__)
        return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
        return false;
#else
        return true;
#endif
#else
        return true;
#endif
    }
    static int64_t residentBytes() {
        long pages = 0, resident = 0;
        FILE* f = std::fopen("/proc/self/statm", "r");
        if (!f) return 0;
        const int n = std::fscanf(f, "%ld %ld", &pages, &resident);
        std::fclose(f);
        return n == 2 ? static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE) : 0;
    }

private:
    static constexpr size_t BLOCK = 1 << 20;
    std::vector<void*> pins_;
};

}  // namespace vt::test
