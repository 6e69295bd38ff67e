// The packed form of an account record: every record comes back as it was, whatever repeats it holds and
// whether or not the dictionary helps, and a damaged row is an error, never a read out of bounds.
#include "RecordPack.h"

#include <gtest/gtest.h>

#include <string>

#include "Sqlite.h"

namespace vt::zone {
namespace {

std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// Bytes that never repeat four in a row: nothing in them can be a copy.
std::vector<uint8_t> noise(size_t n) {
    std::vector<uint8_t> out(n);
    uint32_t x = 2463534242u;
    for (auto& b : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = uint8_t(x);
    }
    return out;
}

const std::string kNames = "\x0f" "loginId\x19" "platformType\x11" "deviceId\x13" "zoneToken\x05" "id\t" "name\x0b" "money\t" "cash";

TEST(RecordPackTest, EveryRecordComesBackAsItWas) {
    const struct Case {
        const char* what;
        std::string dictionary;
        std::vector<uint8_t> record;
    } cases[] = {
        {"an empty record", kNames, {}},
        {"shorter than the shortest copy", kNames, bytesOf("\x0f")},
        {"the dictionary's names again, between values", kNames, bytesOf("\x0a\x0floginId\x06\x05p1\x0bmoney\x05\x07" + kNames)},
        {"a copy out of the dictionary's very end", kNames, bytesOf("x" + kNames.substr(kNames.size() - 9) + "y")},
        {"one byte a thousand times: copies that overlap what they make", "", std::vector<uint8_t>(1000, 0x2a)},
        {"a repeat longer than one copy carries", "", [] {
             auto r = noise(300);
             r.insert(r.end(), r.begin(), r.begin() + 270);
             return r;
         }()},
        {"no dictionary and nothing repeats: runs longer than one run carries", "", noise(1000)},
        {"a record longer than a varint's byte counts", kNames, [] {
             auto r = noise(70'000);
             for (size_t i = 0; i < r.size(); i += 1000) r.insert(r.begin() + ptrdiff_t(i), kNames.begin(), kNames.end());
             return r;
         }()},
    };
    for (const auto& k : cases) {
        RecordPack pack(bytesOf(k.dictionary));
        const auto packed = pack.pack(k.record);
        EXPECT_EQ(pack.unpack(packed), k.record) << k.what;
        // A packer of the same dictionary made anew reads it too: nothing of the packer's own state is in it.
        EXPECT_EQ(RecordPack(bytesOf(k.dictionary)).unpack(packed), k.record) << k.what;
        EXPECT_EQ(pack.unpack(pack.pack(k.record)), k.record) << k.what << ", packed a second time";
    }
}

TEST(RecordPackTest, WhatTheDictionaryHoldsCostsAFewBytes) {
    RecordPack pack(bytesOf(kNames));
    const auto record = bytesOf("\x0a\x0b" + kNames + "\x06\x05p1");
    EXPECT_LT(pack.pack(record).size(), 16u) << "the names are copies";
    EXPECT_GT(RecordPack({}).pack(record).size(), record.size()) << "without the dictionary they are runs";
}

// One packer's records one after another, long and short: each packs to its own bytes only, as a packer made
// for it alone packs it.
TEST(RecordPackTest, APackerCarriesNothingFromOneRecordToTheNext) {
    RecordPack pack(bytesOf(kNames));
    const std::vector<std::vector<uint8_t>> records = {
        noise(70'000), bytesOf("\x0a" + kNames), noise(3), {}, noise(5'000), bytesOf("\x0a\x0b" + kNames + "p1")};
    for (const auto& r : records) {
        const auto packed = pack.pack(r);
        EXPECT_EQ(packed, RecordPack(bytesOf(kNames)).pack(r)) << r.size() << " bytes";
        EXPECT_EQ(pack.unpack(packed), r) << r.size() << " bytes";
    }
}

TEST(RecordPackTest, ADamagedRowIsAnErrorAndNeverAReadOutOfBounds) {
    RecordPack pack(bytesOf(kNames));
    const auto good = pack.pack(bytesOf("\x0a" + kNames + "p1p1p1p1p1"));
    const struct Case {
        const char* what;
        std::vector<uint8_t> row;
        const char* words;
    } cases[] = {
        {"nothing at all", {}, "past the end"},
        {"a length whose count never ends", std::vector<uint8_t>(12, 0xff), "64 bits"},
        {"cut short", {good.begin(), good.end() - 3}, "the end"},
        {"a run past the end", {5, 9, 'a', 'b'}, "passes the end"},
        {"a copy before the dictionary", {8, 0x80, 120}, "before the dictionary"},
        {"a copy of distance 0", {8, 0x80, 0}, "before the dictionary"},
        {"longer than it says", {2, 3, 'a', 'b', 'c', 'd'}, "longer than it says"},
        {"shorter than it says", {9, 1, 'a', 'b'}, "shorter than it says"},
        {"above the limit", {0x80, 0x80, 0x80, 0x40}, "more than"},
    };
    for (const auto& k : cases) {
        try {
            pack.unpack(k.row, size_t{1} << 26);
            ADD_FAILURE() << k.what << " was read";
        } catch (const StoreError& e) {
            EXPECT_NE(std::string(e.what()).find(k.words), std::string::npos) << k.what << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace vt::zone
