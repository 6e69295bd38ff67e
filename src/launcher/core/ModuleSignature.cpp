/*
 * Appends a signed trailer to a module's bytes and, in the other direction, finds that trailer by
 * working backwards from the end of the file. Signing and checking build the signed bytes through
 * one shared helper, so changing it makes files signed earlier fail. verify and peekVersion share
 * one parser, but only verify does cryptography, so a peeked version is just a claim until verify
 * returns Valid. No state is kept between calls. The remaining methods derive, read, generate and
 * convert keys.
 */
#include "launcher/core/ModuleSignature.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>

#include <cstdio>
#include <openssl/sha.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace vt {

namespace {

// These deleters let the smart pointers release OpenSSL objects on every early return and throw
// below.
struct PkeyFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

// What the signature covers: the marker, the version's length and text, and the module's digest.
std::vector<uint8_t> signedMessage(std::span<const uint8_t> module, const std::string& version) {
    // MAGIC_SIZE leaves out the literal's terminating zero, which is in neither the signed bytes
    // nor the trailer.
    std::vector<uint8_t> msg(ModuleSignature::MAGIC, ModuleSignature::MAGIC + ModuleSignature::MAGIC_SIZE);
    // Here the length precedes the text, while in the file it follows it, so that the trailer can
    // be read backwards.
    msg.push_back(static_cast<uint8_t>(version.size() >> 8));
    msg.push_back(static_cast<uint8_t>(version.size() & 0xff));
    msg.insert(msg.end(), version.begin(), version.end());
    uint8_t digest[SHA512_DIGEST_LENGTH];
    SHA512(module.data(), module.size(), digest);
    msg.insert(msg.end(), digest, digest + sizeof digest);
    return msg;
}

struct Trailer {
    size_t moduleSize = 0;
    std::string version;
    std::span<const uint8_t> signature;
};

std::optional<Trailer> readTrailer(std::span<const uint8_t> file, ModuleCheck* why) {
    constexpr size_t fixed = ModuleSignature::MAGIC_SIZE + ModuleSignature::SIGNATURE_SIZE + 2;
    // The size test must come first: with fewer than 74 bytes (8 + 64 + 2) the unsigned
    // subtractions here and below could wrap.
    if (file.size() < fixed ||
        std::memcmp(file.data() + file.size() - ModuleSignature::MAGIC_SIZE, ModuleSignature::MAGIC,
                    ModuleSignature::MAGIC_SIZE) != 0) {
        if (why) *why = ModuleCheck::NoTrailer;
        return std::nullopt;
    }
    // Example: 1000 module bytes with version "1.2.3" make a file of 1079 bytes; sigAt is 1007,
    // lenAt 1005, len 5 and moduleSize 1000.
    const size_t sigAt = file.size() - ModuleSignature::MAGIC_SIZE - ModuleSignature::SIGNATURE_SIZE;
    const size_t lenAt = sigAt - 2;
    const size_t len = (size_t{file[lenAt]} << 8) | file[lenAt + 1];
    // The second test keeps lenAt - len from wrapping. Equality passes and means an empty module.
    if (len > ModuleSignature::MAX_VERSION_SIZE || len > lenAt) {
        if (why) *why = ModuleCheck::BadTrailer;
        return std::nullopt;
    }
    Trailer t;
    t.moduleSize = lenAt - len;
    t.version.assign(reinterpret_cast<const char*>(file.data() + t.moduleSize), len);
    // The signature is a view into the file, so a Trailer must not outlive that buffer; the
    // version is a copy.
    t.signature = file.subspan(sigAt, ModuleSignature::SIGNATURE_SIZE);
    return t;
}

}  // namespace

ModuleCheck ModuleSignature::verify(std::span<const uint8_t> file, const Ed25519PublicKey& key, SignedModule* out) {
    ModuleCheck why = ModuleCheck::NoTrailer;
    auto t = readTrailer(file, &why);
    if (!t) return why;
    auto module = file.first(t->moduleSize);
    auto msg = signedMessage(module, t->version);
    Pkey pkey(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()));
    MdCtx ctx(EVP_MD_CTX_new());
    // No digest is named because Ed25519 does its own hashing. A failed setup is also reported as
    // BadSignature, so an error never passes as Valid.
    if (!pkey || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return ModuleCheck::BadSignature;
    // OpenSSL returns 1 for a match, 0 for a mismatch and possibly a negative value for an error,
    // so compare with 1 rather than test for non-zero.
    if (EVP_DigestVerify(ctx.get(), t->signature.data(), t->signature.size(), msg.data(), msg.size()) != 1)
        return ModuleCheck::BadSignature;
    // Filled only after the signature matched; on failure the caller's struct keeps its old
    // contents.
    if (out) {
        out->module = module;
        out->version = t->version;
    }
    return ModuleCheck::Valid;
}

std::optional<std::string> ModuleSignature::peekVersion(std::span<const uint8_t> file) {
    auto t = readTrailer(file, nullptr);
    if (!t) return std::nullopt;
    return t->version;
}

std::vector<uint8_t> ModuleSignature::sign(std::span<const uint8_t> module, const std::string& version,
                                           const Ed25519PrivateKey& key) {
    // readTrailer refuses longer versions, so signing one would yield a file that cannot be
    // verified.
    if (version.size() > MAX_VERSION_SIZE) throw std::runtime_error("module version too long to sign");
    auto msg = signedMessage(module, version);
    Pkey pkey(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()));
    MdCtx ctx(EVP_MD_CTX_new());
    uint8_t sig[SIGNATURE_SIZE];
    // Goes in as the buffer's capacity and comes back as the length written.
    size_t sigLen = sizeof sig;
    if (!pkey || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1 ||
        EVP_DigestSign(ctx.get(), sig, &sigLen, msg.data(), msg.size()) != 1 || sigLen != SIGNATURE_SIZE)
        throw std::runtime_error("module signing failed");
    // The order must mirror what readTrailer expects, with the marker last.
    std::vector<uint8_t> out(module.begin(), module.end());
    out.insert(out.end(), version.begin(), version.end());
    out.push_back(static_cast<uint8_t>(version.size() >> 8));
    out.push_back(static_cast<uint8_t>(version.size() & 0xff));
    out.insert(out.end(), sig, sig + SIGNATURE_SIZE);
    out.insert(out.end(), MAGIC, MAGIC + MAGIC_SIZE);
    return out;
}

Ed25519PublicKey ModuleSignature::publicKeyOf(const Ed25519PrivateKey& key) {
    // OpenSSL computes the public half while building the key from the seed.
    Pkey pkey(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()));
    Ed25519PublicKey pub{};
    size_t len = pub.size();
    if (!pkey || EVP_PKEY_get_raw_public_key(pkey.get(), pub.data(), &len) != 1 || len != pub.size())
        throw std::runtime_error("cannot derive the public key");
    return pub;
}

std::optional<Ed25519PrivateKey> ModuleSignature::readPrivateKeyPem(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    Pkey pkey(PEM_read_PrivateKey(f, nullptr, nullptr, nullptr));
    std::fclose(f);
    // The type is checked because other key kinds could also have 32 raw bytes.
    if (!pkey || EVP_PKEY_get_id(pkey.get()) != EVP_PKEY_ED25519) return std::nullopt;
    Ed25519PrivateKey out{};
    size_t len = out.size();
    if (EVP_PKEY_get_raw_private_key(pkey.get(), out.data(), &len) != 1 || len != out.size()) return std::nullopt;
    return out;
}

Ed25519PrivateKey ModuleSignature::generatePrivateKey() {
    Ed25519PrivateKey k{};
    // Any 32 bytes are a valid Ed25519 seed, so the random output needs no further check.
    if (RAND_bytes(k.data(), static_cast<int>(k.size())) != 1) throw std::runtime_error("no random bytes");
    return k;
}

std::optional<std::array<uint8_t, 32>> ModuleSignature::keyFromHex(const std::string& hex) {
    if (hex.size() != 64) return std::nullopt;
    std::array<uint8_t, 32> out{};
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < 32; ++i) {
        int hi = nibble(hex[2 * i]), lo = nibble(hex[2 * i + 1]);
        // Tested before the shift, since -1 marks a character that is no hex digit.
        if (hi < 0 || lo < 0) return std::nullopt;
        // For example, "1F" gives hi 1 and lo 15, so 16 + 15 = 31.
        out[i] = static_cast<uint8_t>(hi << 4 | lo);
    }
    return out;
}

std::string ModuleSignature::toHex(std::span<const uint8_t> bytes) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (uint8_t b : bytes) {
        // High digit first and always two per byte, so keyFromHex reads a 32-byte key back
        // unchanged.
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

const char* ModuleSignature::describe(ModuleCheck c) {
    switch (c) {
        case ModuleCheck::Valid: return "valid";
        case ModuleCheck::NoTrailer: return "no signature (unsigned or cut short)";
        case ModuleCheck::BadTrailer: return "malformed signature trailer";
        case ModuleCheck::BadSignature: return "signature does not match the launcher's key";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}

}  // namespace vt
