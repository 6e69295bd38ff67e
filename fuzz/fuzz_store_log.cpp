// The zone store's write-ahead log as the start-up check reads it, before SQLite opens it. An input is either
// a log as it is (first byte even), or (odd) the recipe of one: a header and frames whose checksums and salts
// are made right or left wrong frame by frame, so that the check is reached past the checksums, where a byte
// chosen at random almost never gets. The verdict of a made log is known: the frames SQLite reads are those up
// to the first wrong one, and the log is damaged when a commit of its salts follows that one.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "StoreLog.h"

namespace {

constexpr size_t kHeader = 32, kFrameHeader = 24;

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v >> 24);
    b[at + 1] = uint8_t(v >> 16);
    b[at + 2] = uint8_t(v >> 8);
    b[at + 3] = uint8_t(v);
}

uint32_t word(const uint8_t* p, bool bigEndian) {
    return bigEndian ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]
                     : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// The log's running checksum over n bytes (a multiple of 8).
void sum(uint32_t& a, uint32_t& b, const uint8_t* p, size_t n, bool bigEndian) {
    for (size_t i = 0; i < n; i += 8) {
        a += word(p + i, bigEndian) + b;
        b += word(p + i + 4, bigEndian) + a;
    }
}

// Reads the recipe's bytes in turn; past its end, zeros.
struct Recipe {
    const uint8_t* p;
    size_t n;
    uint8_t next() { return n ? (--n, *p++) : 0; }
    uint32_t next32() { return uint32_t(next()) << 24 | uint32_t(next()) << 16 | uint32_t(next()) << 8 | next(); }
};

void check(bool ok) {
    if (!ok) std::abort();
}

void madeLog(const uint8_t* data, size_t size) {
    Recipe r{data, size};
    const uint8_t shape = r.next();
    const bool bigEndian = shape & 1;
    const uint32_t pageSize = 512u << (shape >> 1 & 1);  // small pages: many frames from a short input
    std::vector<uint8_t> log(kHeader, 0);
    put32(log, 0, 0x377f0682u | (bigEndian ? 1 : 0));
    put32(log, 4, 3007000);
    put32(log, 8, pageSize);
    put32(log, 12, r.next32());  // checkpoint sequence
    const uint32_t salt1 = r.next32(), salt2 = r.next32();
    put32(log, 16, salt1);
    put32(log, 20, salt2);
    uint32_t a = 0, b = 0;
    sum(a, b, log.data(), 24, bigEndian);
    put32(log, 24, a);
    put32(log, 28, b);
    // Each frame: [flags][page number][fill byte], then its page of that byte with a few bytes of the recipe.
    // Flags: 1 a commit, 2 a wrong checksum, 4 a wrong salt, 8 page 0.
    int64_t firstWrong = -1, frames = 0;
    bool commitAfterWrong = false;
    while (r.n >= 3 && frames < 64) {
        const uint8_t flags = r.next();
        const uint32_t page = (flags & 8) ? 0 : 1 + r.next();
        const uint8_t fill = r.next();
        const size_t at = log.size();
        log.resize(at + kFrameHeader + pageSize, fill);
        for (size_t k = 0; k < 8 && r.n; ++k) log[at + kFrameHeader + r.next() * pageSize / 256] = r.next();
        put32(log, at, page);
        put32(log, at + 4, (flags & 1) ? 1 + frames : 0);
        put32(log, at + 8, (flags & 4) ? salt1 ^ 1 : salt1);
        put32(log, at + 12, salt2);
        uint32_t fa = a, fb = b;
        sum(fa, fb, log.data() + at, 8, bigEndian);
        sum(fa, fb, log.data() + at + kFrameHeader, pageSize, bigEndian);
        put32(log, at + 16, (flags & 2) ? fa ^ 0x80 : fa);
        put32(log, at + 20, fb);
        const bool wrong = flags & 14;
        if (firstWrong < 0 && wrong) firstWrong = frames;
        else if (firstWrong >= 0 && (flags & 1) && !(flags & 4)) commitAfterWrong = true;
        // A good frame's checksum carries on to the next; a wrong one's is never read.
        if (!wrong) a = fa, b = fb;
        ++frames;
    }
    // Sometimes the last frame torn.
    const size_t cut = r.next() % 8;
    if (cut && frames) log.resize(log.size() - cut * 37);
    const bool lastTorn = cut && frames;
    const auto v = vt::zone::checkStoreLog(log);
    const int64_t whole = lastTorn ? frames - 1 : frames;
    const int64_t read = firstWrong < 0 || firstWrong >= whole ? whole : firstWrong;
    check(v.frames == read);
    // A torn tail takes its frame with it, commit or not.
    bool damaged = commitAfterWrong;
    if (lastTorn && firstWrong >= 0 && firstWrong < whole) {
        // Whether a commit of the log's salts is left after the wrong frame once the last one is torn off.
        damaged = false;
        for (int64_t k = firstWrong + 1; k < whole; ++k) {
            const uint8_t* f = log.data() + kHeader + size_t(k) * (kFrameHeader + pageSize);
            if (word(f + 4, true) != 0 && word(f + 8, true) == salt1) damaged = true;
        }
    }
    if (firstWrong < 0 || firstWrong >= whole) damaged = false;
    check(v.damaged == damaged);
    check(v.damaged == !v.why.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    if (data[0] & 1) {
        madeLog(data + 1, size - 1);
        return 0;
    }
    const std::vector<uint8_t> log(data + 1, data + size);
    const auto v = vt::zone::checkStoreLog(log);
    // Never more frames than the bytes hold, and a refusal always says why.
    if (log.size() >= kHeader) {
        const uint32_t pageSize = word(log.data() + 8, true);
        if (v.frames > 0) check(size_t(v.frames) * (kFrameHeader + pageSize) <= log.size() - kHeader);
    } else {
        check(v.frames == 0 && !v.damaged);
    }
    check(v.damaged == !v.why.empty());
    return 0;
}
