#pragma once
// A look at the store's write-ahead log (`zone.db-wal`) before SQLite opens it. SQLite reads the log's frames up
// to the first that fails its checksum and takes everything after it as never written; for a torn last
// transaction that is right, but a damaged frame in the middle silently drops transactions that were committed
// and answered after it. So a log is refused when a frame fails and a commit of the same log (its salts) still
// follows it, and when its header fails while frames follow.
//
// Form (all big-endian): a 32-byte header [magic 0x377f0682/3][version][page size][checkpoint][salt 1][salt 2]
// [checksum 1][checksum 2], then frames of a 24-byte header [page][database size after a commit, else 0]
// [salt 1][salt 2][checksum 1][checksum 2] and one page. The checksums run on from the header's through every
// frame, over 32-bit words in the order the magic's last bit names. A frame of page 0 ends the log as a failing
// one does.
#include <cstdint>
#include <string>
#include <vector>

namespace vt::zone {

struct StoreLogVerdict {
    bool damaged = false;
    std::string why;  // what fails, for the refusal
    int64_t frames = 0;  // the valid frames SQLite would read
};

StoreLogVerdict checkStoreLog(const std::vector<uint8_t>& log);

}  // namespace vt::zone
