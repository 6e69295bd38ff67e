/*
 * Checks the zlib wrapper in both directions: what compress writes must come back unchanged
 * through uncompress, and a stream made by zlib directly must be readable too. The second argument
 * of uncompress is a ceiling on the output size, not a hint, and passing it raises ZipError.
 * Damaged, cut or extended streams must raise the same error rather than return partial data.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <random>
#include <string>

#include "platform/zip/Zip.h"

using namespace vt;

namespace {
std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }
// The fixed seed gives the same bytes on every run, so a failure can be repeated.
std::vector<uint8_t> noise(size_t n) {
    std::mt19937 rng(7);
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = static_cast<uint8_t>(rng());
    return v;
}
}  // namespace

TEST(Zip, RoundTripsEmptySmallIncompressibleAndLarge) {
    std::vector<std::vector<uint8_t>> inputs = {
        {}, bytesOf("a"), bytesOf(std::string(1000, 'x') + "烈焰斩"), noise(70000), std::vector<uint8_t>(3 << 20, 7)};
    for (const auto& in : inputs) {
        auto z = zip::compress(in);
        ASSERT_GE(z.size(), 2u);
        EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0) << "RFC 1950 header check bits";
        EXPECT_EQ(z[0] & 0x0f, 8) << "deflate method";
        EXPECT_EQ(zip::uncompress(z, in.size()), in);
    }
}

TEST(Zip, ReadsStreamsFromZlibItself) {
    auto in = bytesOf("design table body 设计表");
    std::vector<uint8_t> z(compressBound(in.size()));
    // n goes in as the buffer's capacity and comes back as the stream's length, hence the resize
    // that drops the unused tail.
    uLongf n = z.size();
    ASSERT_EQ(::compress2(z.data(), &n, in.data(), in.size(), 9), Z_OK);
    z.resize(n);
    EXPECT_EQ(zip::uncompress(z, 1024), in);
}

TEST(Zip, OutputBoundIsExactAndEnforced) {
    auto in = std::vector<uint8_t>(100000, 'z');
    auto z = zip::compress(in);
    EXPECT_EQ(zip::uncompress(z, in.size()).size(), in.size());
    EXPECT_THROW(zip::uncompress(z, in.size() - 1), zip::ZipError);
    EXPECT_THROW(zip::uncompress(z, 0), zip::ZipError);
    EXPECT_EQ(zip::uncompress(zip::compress({}), 0).size(), 0u);
}

TEST(Zip, DecompressionBombStopsAtTheBound) {
    // 64 MB of zeros squeezes into ~64 KB; with a 1 MB bound the stream must be refused, not inflated.
    std::vector<uint8_t> big(64u << 20, 0);
    auto z = zip::compress(big);
    // clear alone keeps the capacity; shrink_to_fit asks for the 64 MB back before decompressing.
    big.clear();
    big.shrink_to_fit();
    ASSERT_LT(z.size(), 200000u);
    try {
        zip::uncompress(z, 1u << 20);
        FAIL() << "no error";
    } catch (const zip::ZipError& e) {
        EXPECT_NE(std::string(e.what()).find("exceeds the limit"), std::string::npos) << e.what();
    }
}

TEST(Zip, CorruptTruncatedAndTrailingInputsAreErrors) {
    auto in = bytesOf(std::string(5000, 'q') + "tail of the message");
    auto z = zip::compress(in);

    auto flipped = z;
    flipped[flipped.size() - 1] ^= 0x55;  // Adler-32 trailer
    auto body = z;
    body[z.size() / 2] ^= 0xff;
    auto badHeader = z;
    // Flipping the lowest bit moves the 16-bit header value by one, so it stops being a multiple
    // of 31.
    badHeader[1] ^= 1;  // header check bits
    std::vector<uint8_t> gzip = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3};
    auto trailing = z;
    trailing.push_back(0);

    std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"checksum", flipped},
        {"body", body},
        {"header", badHeader},
        {"gzip", gzip},
        {"empty", {}},
        {"trailing byte", trailing},
    };
    // The cuts leave half a header, a bare header, half the stream, and all but the last checksum
    // byte.
    for (size_t cut : {size_t{1}, size_t{2}, z.size() / 2, z.size() - 1})
        cases.emplace_back("truncated", std::vector<uint8_t>(z.begin(), z.begin() + static_cast<long>(cut)));
    // The limit is far above the 5019 original bytes, so an intact stream would pass.
    for (const auto& [name, bytes] : cases) EXPECT_THROW(zip::uncompress(bytes, 1 << 20), zip::ZipError) << name;
}
