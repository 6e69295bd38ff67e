#pragma once
// MD5 and HMAC-MD5 (RFC 2104, full 128-bit output) on OpenSSL's libcrypto. Used for the integrity trailer of
// the zone-server frames and for file checks; MD5 is not a defence against a chosen-collision attacker here.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vt::digest {

using Md5Digest = std::array<uint8_t, 16>;

class DigestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Md5Digest md5(std::span<const uint8_t> bytes);
Md5Digest md5(std::string_view text);

// Lower-case hexadecimal text of a digest.
std::string toHex(const Md5Digest& d);

// One HMAC-MD5 key, reused for many messages. A message may be given in pieces (update ... final); final()
// returns the code and leaves the object ready for the next message under the same key.
class HmacMd5 {
public:
    explicit HmacMd5(std::span<const uint8_t> key);
    ~HmacMd5();
    HmacMd5(const HmacMd5&) = delete;
    HmacMd5& operator=(const HmacMd5&) = delete;

    void update(std::span<const uint8_t> bytes);
    Md5Digest final();

    // The code of one whole message.
    Md5Digest compute(std::span<const uint8_t> bytes) {
        update(bytes);
        return final();
    }

private:
    struct State;
    std::unique_ptr<State> s_;
};

// One-shot form.
Md5Digest hmacMd5(std::span<const uint8_t> key, std::span<const uint8_t> bytes);

}  // namespace vt::digest
