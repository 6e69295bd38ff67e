/*
 * Signs a small module and checks which verdict verify gives for the intact file, for damaged ones
 * and for a wrong key. The offsets used here follow the file's layout: module, version text, 2
 * bytes of version length, 64 bytes of signature and an 8-byte marker at the very end.
 */
#include "launcher/core/ModuleSignature.h"

#include <gtest/gtest.h>

using namespace vt;

namespace {

std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Each member is initialised from those above it, so their order must stay.
struct SignatureFixture : ::testing::Test {
    Ed25519PrivateKey key = ModuleSignature::generatePrivateKey();
    Ed25519PublicKey pub = ModuleSignature::publicKeyOf(key);
    std::vector<uint8_t> module = bytes(std::string(4096, 'm') + "end-of-module");
    std::vector<uint8_t> file = ModuleSignature::sign(module, "1.0.7", key);
};

}  // namespace

TEST_F(SignatureFixture, AValidFileViewsItsModuleAndVersion) {
    SignedModule m;
    ASSERT_EQ(ModuleSignature::verify(file, pub, &m), ModuleCheck::Valid);
    EXPECT_EQ(std::vector<uint8_t>(m.module.begin(), m.module.end()), module);
    EXPECT_EQ(m.version, "1.0.7");
    // peekVersion takes no key, so its answer says nothing about the signature.
    EXPECT_EQ(ModuleSignature::peekVersion(file), "1.0.7");
}

TEST_F(SignatureFixture, ChangedCutOrForeignFilesAreRefused) {
    struct Case {
        const char* name;
        // Takes its own copy, so each case starts from the intact file.
        std::function<std::vector<uint8_t>(std::vector<uint8_t>)> change;
        ModuleCheck expected;
    };
    const Case cases[] = {
        {"a module byte flipped", [](auto f) { f[100] ^= 1; return f; }, ModuleCheck::BadSignature},
        {"a signature byte flipped", [](auto f) { f[f.size() - 20] ^= 1; return f; }, ModuleCheck::BadSignature},
        {"the version changed",
         [](auto f) {
             // "1.0.7" -> "1.0.9" in place: same length, so only the signature can tell.
             f[f.size() - 8 - 64 - 2 - 1] = '9';
             return f;
         },
         ModuleCheck::BadSignature},
        {"the last byte cut", [](auto f) { f.pop_back(); return f; }, ModuleCheck::NoTrailer},
        {"cut in half", [](auto f) { f.resize(f.size() / 2); return f; }, ModuleCheck::NoTrailer},
        {"empty", [](auto) { return std::vector<uint8_t>{}; }, ModuleCheck::NoTrailer},
        {"bytes appended", [](auto f) { f.push_back(0); return f; }, ModuleCheck::NoTrailer},
        {"a version length past the start",
         [](auto f) {
             // 74 is 2 + 64 + 8, so no byte is left before the length. With 0xff in it the length
             // is at least 255 in either byte order, more than the nothing in front.
             std::vector<uint8_t> g(f.end() - 74, f.end());  // length, signature, marker only
             g[0] = 0xff;
             return g;
         },
         ModuleCheck::BadTrailer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ModuleSignature::verify(c.change(file), pub), c.expected);
    }
}

TEST_F(SignatureFixture, AnotherKeyRefusesTheFile) {
    const auto other = ModuleSignature::publicKeyOf(ModuleSignature::generatePrivateKey());
    // The file is intact, so only the key can cause this verdict.
    EXPECT_EQ(ModuleSignature::verify(file, other), ModuleCheck::BadSignature);
    // An unsigned module does not pass for a signed one.
    EXPECT_EQ(ModuleSignature::verify(module, pub), ModuleCheck::NoTrailer);
}

TEST(ModuleSignatureKeys, HexKeysRoundTripAndBadTextIsRefused) {
    const auto pub = ModuleSignature::publicKeyOf(ModuleSignature::generatePrivateKey());
    EXPECT_EQ(ModuleSignature::keyFromHex(ModuleSignature::toHex(pub)), pub);
    // A 32-byte key takes 64 hex digits: this text is too short, while the next has the right
    // length but ends in a character that is no digit.
    EXPECT_FALSE(ModuleSignature::keyFromHex("abc"));
    EXPECT_FALSE(ModuleSignature::keyFromHex(std::string(63, '0') + "g"));
}
