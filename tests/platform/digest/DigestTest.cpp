#include <gtest/gtest.h>

#include <openssl/hmac.h>

#include <random>
#include <string>
#include <vector>

#include "platform/digest/Digest.h"

using namespace vt;

namespace {
std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }
std::vector<uint8_t> rep(uint8_t b, size_t n) { return std::vector<uint8_t>(n, b); }
}  // namespace

// RFC 1321 appendix A.5.
TEST(Md5, MatchesTheReferenceSuite) {
    struct Row {
        std::string in, hex;
    } rows[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(digest::toHex(digest::md5(r.in)), r.hex) << r.in;
        EXPECT_EQ(digest::toHex(digest::md5(bytes(r.in))), r.hex) << r.in;
    }
}

// RFC 2202 section 2, all seven cases (keys shorter than, equal to and longer than the block).
TEST(HmacMd5, MatchesRfc2202) {
    std::vector<uint8_t> key4;
    for (uint8_t i = 1; i <= 25; ++i) key4.push_back(i);
    struct Row {
        std::vector<uint8_t> key, data;
        std::string hex;
    } rows[] = {
        {rep(0x0b, 16), bytes("Hi There"), "9294727a3638bb1c13f48ef8158bfc9d"},
        {bytes("Jefe"), bytes("what do ya want for nothing?"), "750c783e6ab0b503eaa86e310a5db738"},
        {rep(0xaa, 16), rep(0xdd, 50), "56be34521d144c88dbb8c733f0e8b3f6"},
        {key4, rep(0xcd, 50), "697eaf0aca3a3aea3a75164746ffaa79"},
        {rep(0x0c, 16), bytes("Test With Truncation"), "56461ef2342edc00f9bab995690efd4c"},
        {rep(0xaa, 80), bytes("Test Using Larger Than Block-Size Key - Hash Key First"),
         "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
        {rep(0xaa, 80), bytes("Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data"),
         "6f630fad67cda0ee1fb1f562db3aa53e"},
    };
    for (const auto& r : rows) EXPECT_EQ(digest::toHex(digest::hmacMd5(r.key, r.data)), r.hex);
}

// One engine signs many messages, given whole or in pieces, exactly as a fresh one-shot HMAC would.
TEST(HmacMd5, ReusedAndPiecewiseAgreeWithLibcrypto) {
    std::mt19937 rng(11);
    auto key = rep(0, 16);
    for (auto& b : key) b = static_cast<uint8_t>(rng());
    digest::HmacMd5 engine(key);
    for (size_t n : {0u, 1u, 55u, 56u, 63u, 64u, 65u, 1000u}) {
        std::vector<uint8_t> msg(n);
        for (auto& b : msg) b = static_cast<uint8_t>(rng());
        unsigned char ref[16];
        unsigned int len = 0;
        HMAC(EVP_md5(), key.data(), static_cast<int>(key.size()), msg.data(), msg.size(), ref, &len);
        ASSERT_EQ(len, 16u);
        digest::Md5Digest want;
        std::copy(ref, ref + 16, want.begin());

        EXPECT_EQ(engine.compute(msg), want) << n;
        size_t cut = n / 3;
        engine.update(std::span<const uint8_t>(msg).first(cut));
        engine.update(std::span<const uint8_t>(msg).subspan(cut));
        EXPECT_EQ(engine.final(), want) << n;
    }
}

TEST(HmacMd5, DifferentKeysGiveDifferentCodes) {
    auto msg = bytes("body");
    auto k1 = rep(1, 16), k2 = rep(1, 16);
    k2[15] = 2;
    EXPECT_NE(digest::hmacMd5(k1, msg), digest::hmacMd5(k2, msg));
}
