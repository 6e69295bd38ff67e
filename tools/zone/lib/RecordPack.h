#pragma once
// An account record in its packed form: the AMF3 object as copies out of a dictionary that the database keeps
// and out of itself, and the bytes in between as they are. Every record spells out the same class and member
// names; as copies they cost two or three bytes each, so a player's row is a fraction of a page and one sync
// carries many players in few pages of the log. Packing is on every request's way, so it is plain LZ77 with
// one look-up per position and no entropy coding: a few microseconds for a record of a few kilobytes.
//
// Form: [varint: the record's length] then tokens to the end: a byte t < 0x80 is a run of t + 1 bytes that
// follow as they are; t >= 0x80 copies (t & 0x7f) + 4 bytes from [varint: distance] bytes back in the dictionary
// followed by what is unpacked so far (a copy may overlap what it makes). Varints are 7 bits a byte, the low
// ones first, the high bit set on every byte but the last.
//
// The dictionary is never changed once rows are packed against it. unpack() checks every count against the bytes
// there are, so a damaged row is an error and never a read out of bounds.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vt::zone {

class RecordPack {
public:
    explicit RecordPack(std::vector<uint8_t> dictionary);

    const std::vector<uint8_t>& dictionary() const { return dictionary_; }
    std::vector<uint8_t> pack(std::span<const uint8_t> record);
    // The record again; throws StoreError for bytes that are no packed record, and for one whose length is above
    // `limit`.
    std::vector<uint8_t> unpack(std::span<const uint8_t> packed, size_t limit = size_t{1} << 26) const;

private:
    static constexpr int kHashBits = 12;
    std::vector<uint8_t> dictionary_;
    // For each hash of four bytes, the dictionary's last position with it (plus one; 0: none), and the record's
    // own last one, which stands only in the pack of its stamp (so no pack clears the table).
    struct Slot {
        uint32_t stamp = 0, position = 0;
    };
    std::vector<uint32_t> dictionaryTable_;
    std::vector<Slot> own_;
    uint32_t stamp_ = 0;
    std::vector<uint8_t> scratch_;  // pack()'s output as it is made
};

}  // namespace vt::zone
