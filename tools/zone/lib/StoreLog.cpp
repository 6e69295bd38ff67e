#include "StoreLog.h"

namespace vt::zone {

namespace {

constexpr size_t kHeader = 32, kFrameHeader = 24;

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint32_t le32(const uint8_t* p) { return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]; }

struct Sum {
    uint32_t a = 0, b = 0;
    // n is a multiple of 8.
    void add(const uint8_t* p, size_t n, bool bigEndian) {
        for (size_t i = 0; i < n; i += 8) {
            a += (bigEndian ? be32(p + i) : le32(p + i)) + b;
            b += (bigEndian ? be32(p + i + 4) : le32(p + i + 4)) + a;
        }
    }
};

bool validPageSize(uint32_t n) { return n >= 512 && n <= 65536 && (n & (n - 1)) == 0; }

}  // namespace

StoreLogVerdict checkStoreLog(const std::vector<uint8_t>& log) {
    StoreLogVerdict v;
    if (log.size() < kHeader) return v;  // never begun: SQLite makes it again
    const uint8_t* h = log.data();
    const uint32_t magic = be32(h);
    const uint32_t pageSize = be32(h + 8);
    Sum s;
    const bool bigEndian = (magic & 1) != 0;
    s.add(h, 24, bigEndian);
    const bool headerOk = (magic & ~1u) == 0x377f0682 && be32(h + 4) == 3007000 && validPageSize(pageSize) &&
                          s.a == be32(h + 24) && s.b == be32(h + 28);
    if (!headerOk) {
        // A header with a frame behind it was written with that frame: a failing one is damage, and SQLite
        // would read none of the log.
        if (log.size() >= kHeader + kFrameHeader + 512) {
            v.damaged = true;
            v.why = "its header fails its checksum, and " + std::to_string(log.size() - kHeader) +
                    " bytes of frames follow it";
        }
        return v;
    }
    const size_t frame = kFrameHeader + pageSize;
    const uint32_t salt1 = be32(h + 16), salt2 = be32(h + 20);
    size_t at = kHeader;
    int64_t n = 0;
    for (; at + frame <= log.size(); at += frame, ++n) {
        const uint8_t* f = log.data() + at;
        if (be32(f + 8) != salt1 || be32(f + 12) != salt2) break;  // a frame of an older pass of the log
        if (be32(f) == 0) break;  // no page 0: SQLite stops at such a frame as at a failing checksum
        Sum t = s;
        t.add(f, 8, bigEndian);
        t.add(f + kFrameHeader, pageSize, bigEndian);
        if (t.a != be32(f + 16) || t.b != be32(f + 20)) break;
        s = t;
    }
    v.frames = n;
    if (at + frame > log.size()) return v;  // read to its end (a short tail is a torn write)
    // SQLite stops here. What follows with this log's salts was written after the frame that fails: a commit
    // among it was answered, and would be lost.
    const char* fault = be32(log.data() + at) == 0 ? " names no page" : " fails its checksum";
    for (size_t k = at + frame; k + frame <= log.size(); k += frame) {
        const uint8_t* f = log.data() + k;
        if (be32(f + 8) == salt1 && be32(f + 12) == salt2 && be32(f + 4) != 0) {
            v.damaged = true;
            v.why = "frame " + std::to_string(n + 1) + fault + ", and a commit of frame " +
                    std::to_string((k - kHeader) / frame + 1) + " follows it";
            return v;
        }
    }
    return v;
}

}  // namespace vt::zone
