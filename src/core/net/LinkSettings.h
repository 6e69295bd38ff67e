#pragma once
// Values of the zone-server protocol that client and server must share, and the link's safety limits. They are
// settings, not literals: the application frame installs the deployment's values at start-up; until then the
// documented defaults hold.
//
//   keyMapping      the per-byte mapping from handshake key material to the connection key: key byte i is
//                   keyMapping[material byte i]. Default: b -> (b * 167 + 91) mod 256, a permutation.
//   maxFrameLength  the longest server frame body accepted, in bytes (default 16 MiB). A longer or negative
//                   length is a broken connection, never a reason to buffer without bound.
#include <array>
#include <cstddef>
#include <cstdint>

namespace vt {

class LinkSettings {
public:
    using KeyMapping = std::array<uint8_t, 256>;

    static constexpr int32_t DEFAULT_MAX_FRAME_LENGTH = 16 * 1024 * 1024;
    static constexpr KeyMapping defaultKeyMapping() {
        KeyMapping m{};
        for (int b = 0; b < 256; ++b) m[static_cast<std::size_t>(b)] = static_cast<uint8_t>((b * 167 + 91) & 0xff);
        return m;
    }

    KeyMapping keyMapping = defaultKeyMapping();
    int32_t maxFrameLength = DEFAULT_MAX_FRAME_LENGTH;

    // The settings in force (read when a connection is made and when frames are cut).
    static LinkSettings& current();
    // Restores the defaults (tests).
    static void reset() { current() = LinkSettings{}; }
};

}  // namespace vt
