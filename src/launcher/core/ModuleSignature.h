#pragma once
// The signature a logic-module file carries at its end, so that downloaded native code runs only when the
// holder of the signing key made it. Layout of a signed file:
//   [module bytes][version text][uint16 big-endian length of the version][64-byte Ed25519 signature]["VTMSIG01"]
// The signature covers "VTMSIG01", the version's length and text and the SHA-512 of the module bytes, so a
// module cannot be given another version, cut short or extended without the check failing. The loader reads
// the trailer off and hands the module bytes on; the trailing bytes would not disturb a loader either.
// The public key is a build setting (ModuleKeys.h); the private key stays with whoever publishes modules.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vt {

using Ed25519PublicKey = std::array<uint8_t, 32>;
using Ed25519PrivateKey = std::array<uint8_t, 32>;  // the seed

struct SignedModule {
    std::span<const uint8_t> module;  // the module bytes, a view into the checked buffer
    std::string version;
};

enum class ModuleCheck {
    Valid,
    NoTrailer,     // too short, or not ending in the marker: unsigned or cut short
    BadTrailer,    // the version length points outside the file
    BadSignature,  // made with another key, or changed after signing
};

class ModuleSignature {
public:
    static constexpr const char MAGIC[] = "VTMSIG01";
    static constexpr size_t MAGIC_SIZE = 8;
    static constexpr size_t SIGNATURE_SIZE = 64;
    static constexpr size_t MAX_VERSION_SIZE = 255;

    // Checks a signed file against the key; on Valid, `out` views the module bytes inside `file`.
    static ModuleCheck verify(std::span<const uint8_t> file, const Ed25519PublicKey& key, SignedModule* out = nullptr);
    // The version a signed file names, without checking the signature (to choose between two copies before the
    // chosen one is checked); none when it carries no readable trailer.
    static std::optional<std::string> peekVersion(std::span<const uint8_t> file);
    // module + trailer. Raises std::runtime_error for a version longer than MAX_VERSION_SIZE.
    static std::vector<uint8_t> sign(std::span<const uint8_t> module, const std::string& version,
                                     const Ed25519PrivateKey& key);

    static Ed25519PublicKey publicKeyOf(const Ed25519PrivateKey& key);
    // The seed of an Ed25519 private key in a PEM file (what "openssl genpkey -algorithm ed25519" writes);
    // none when the file is missing or holds another kind of key.
    static std::optional<Ed25519PrivateKey> readPrivateKeyPem(const std::string& path);
    // A fresh key pair's private half (tests, development).
    static Ed25519PrivateKey generatePrivateKey();
    // 64 hexadecimal digits; none when the text is not that.
    static std::optional<std::array<uint8_t, 32>> keyFromHex(const std::string& hex);
    static std::string toHex(std::span<const uint8_t> bytes);
    static const char* describe(ModuleCheck c);
};

}  // namespace vt
