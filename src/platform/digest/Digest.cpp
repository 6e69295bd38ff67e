/*
 * Computes MD5 digests and keyed MD5 codes through OpenSSL's EVP calls, turning a failed call into
 * a DigestError. The keyed path absorbs the two padded key blocks once, in the constructor. Each
 * message then starts from a copy of the inner state, update() feeds it, and final() hashes the
 * result into a copy of the outer state. One working context serves both passes, so an object
 * handles one message at a time.
 */
#include "platform/digest/Digest.h"

#include <openssl/evp.h>

#include <string>

namespace vt::digest {

namespace {
// RFC 2104 block size of MD5.
constexpr size_t kBlock = 64;

void check(int ok, const char* what) {
    // EVP calls return 1 on success; zero and negative results both throw.
    if (ok != 1) throw DigestError(std::string("digest: ") + what + " failed");
}
}  // namespace

Md5Digest md5(std::span<const uint8_t> bytes) {
    Md5Digest out{};
    unsigned int n = 0;
    check(EVP_Digest(bytes.data(), bytes.size(), out.data(), &n, EVP_md5(), nullptr), "MD5");
    return out;
}

Md5Digest md5(std::string_view text) {
    return md5(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string toHex(const Md5Digest& d) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    s.reserve(32);
    for (uint8_t b : d) {
        // High nibble first: 0xa7 gives index 10, then 7, so "a7".
        s.push_back(digits[b >> 4]);
        s.push_back(digits[b & 15]);
    }
    return s;
}

// HMAC built from the MD5 digest itself: the inner and outer states after the padded key block are computed
// once per key and copied for every message, so a message costs two short digests and no key set-up.
struct HmacMd5::State {
    EVP_MD_CTX* inner0 = nullptr;  // state after (key ^ ipad)
    EVP_MD_CTX* outer0 = nullptr;  // state after (key ^ opad)
    EVP_MD_CTX* work = nullptr;
    // True while work holds an unfinished message; false makes the next update() start from inner0
    // again.
    bool started = false;

    ~State() {
        EVP_MD_CTX_free(inner0);
        EVP_MD_CTX_free(outer0);
        EVP_MD_CTX_free(work);
    }
};

HmacMd5::HmacMd5(std::span<const uint8_t> key) : s_(std::make_unique<State>()) {
    std::array<uint8_t, kBlock> k{};
    // A key of up to 64 bytes is used as it is, with k's zeros as padding; a 65-byte key becomes
    // its 16-byte digest and 48 zeros.
    if (key.size() > kBlock) {
        Md5Digest h = md5(key);
        std::copy(h.begin(), h.end(), k.begin());
    } else {
        std::copy(key.begin(), key.end(), k.begin());
    }
    std::array<uint8_t, kBlock> ipad, opad;
    for (size_t i = 0; i < kBlock; ++i) {
        ipad[i] = static_cast<uint8_t>(k[i] ^ 0x36);
        opad[i] = static_cast<uint8_t>(k[i] ^ 0x5c);
    }
    s_->inner0 = EVP_MD_CTX_new();
    s_->outer0 = EVP_MD_CTX_new();
    s_->work = EVP_MD_CTX_new();
    // On a throw s_ is already built, so ~State frees whichever contexts were made.
    if (!s_->inner0 || !s_->outer0 || !s_->work) throw DigestError("digest: out of memory");
    check(EVP_DigestInit_ex(s_->inner0, EVP_md5(), nullptr), "HMAC init");
    check(EVP_DigestUpdate(s_->inner0, ipad.data(), ipad.size()), "HMAC init");
    check(EVP_DigestInit_ex(s_->outer0, EVP_md5(), nullptr), "HMAC init");
    check(EVP_DigestUpdate(s_->outer0, opad.data(), opad.size()), "HMAC init");
    // The padded key does not outlive the set-up.
    OPENSSL_cleanse(k.data(), k.size());
    OPENSSL_cleanse(ipad.data(), ipad.size());
    OPENSSL_cleanse(opad.data(), opad.size());
}

HmacMd5::~HmacMd5() = default;

void HmacMd5::update(std::span<const uint8_t> bytes) {
    if (!s_->started) {
        check(EVP_MD_CTX_copy_ex(s_->work, s_->inner0), "HMAC update");
        s_->started = true;
    }
    if (!bytes.empty()) check(EVP_DigestUpdate(s_->work, bytes.data(), bytes.size()), "HMAC update");
}

Md5Digest HmacMd5::final() {
    // With no bytes this still copies inner0 if nothing was fed, so an empty message gets its
    // proper code.
    update({});
    Md5Digest inner{};
    unsigned int n = 0;
    check(EVP_DigestFinal_ex(s_->work, inner.data(), &n), "HMAC final");
    // Overwrites the finished inner pass, whose digest is already saved in inner.
    check(EVP_MD_CTX_copy_ex(s_->work, s_->outer0), "HMAC final");
    check(EVP_DigestUpdate(s_->work, inner.data(), inner.size()), "HMAC final");
    Md5Digest out{};
    check(EVP_DigestFinal_ex(s_->work, out.data(), &n), "HMAC final");
    s_->started = false;
    return out;
}

Md5Digest hmacMd5(std::span<const uint8_t> key, std::span<const uint8_t> bytes) {
    HmacMd5 h(key);
    return h.compute(bytes);
}

}  // namespace vt::digest
