#pragma once
// zlib streams (RFC 1950: header, deflate data, Adler-32 trailer) for message bodies and downloaded files.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace vt::zip {

// A corrupt or truncated stream, a stream whose output would pass the bound, or a zlib failure.
class ZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole input as one zlib stream at the default level.
std::vector<uint8_t> compress(std::span<const uint8_t> bytes);
// The same at a zlib level: 1 (fastest) to 9 (smallest), -1 the default.
std::vector<uint8_t> compress(std::span<const uint8_t> bytes, int level);

// Inflates one complete zlib stream. The output never grows past maxOutput bytes: a stream that would produce
// more raises ZipError instead, so a small hostile input cannot make a large allocation. Bytes after the end of
// the stream are an error too (a body is exactly one stream).
std::vector<uint8_t> uncompress(std::span<const uint8_t> bytes, size_t maxOutput);

}  // namespace vt::zip
