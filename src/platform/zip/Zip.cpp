/*
 * Packs and unpacks whole zlib streams in memory. Both directions run the same kind of loop: the
 * input and output windows are set anew from inPos and outPos before each zlib call, and the two
 * positions then advance by what the call used. This lets the output vector move when it grows,
 * and lets buffers larger than a uInt pass in pieces. Errors reported by zlib are thrown as
 * ZipError.
 */
#include "platform/zip/Zip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <string>

namespace vt::zip {

namespace {
// zlib counts in uInt; feed large buffers in pieces.
constexpr size_t kChunk = size_t{1} << 30;

// Gives for example "zip: corrupt stream (-3, incorrect header check)"; the part after the comma
// is left out when zlib has set no text.
std::string zlibMessage(const char* what, int code, const z_stream& s) {
    std::string m = std::string("zip: ") + what + " (" + std::to_string(code);
    if (s.msg) m += std::string(", ") + s.msg;
    return m + ")";
}
}  // namespace

std::vector<uint8_t> compress(std::span<const uint8_t> bytes) { return compress(bytes, Z_DEFAULT_COMPRESSION); }

std::vector<uint8_t> compress(std::span<const uint8_t> bytes, int level) {
    z_stream s{};
    int rc = deflateInit(&s, level);
    if (rc != Z_OK) throw ZipError(zlibMessage("deflateInit failed", rc, s));
    // The bound normally holds the whole result, so one deflate call is enough. Where uLong is 32
    // bits a larger size is capped here, and the loop grows the buffer instead.
    std::vector<uint8_t> out(deflateBound(&s, static_cast<uLong>(std::min(bytes.size(), size_t{ULONG_MAX}))) + 64);
    size_t inPos = 0, outPos = 0;
    for (;;) {
        size_t inLeft = bytes.size() - inPos;
        s.next_in = const_cast<Bytef*>(bytes.data() + inPos);
        s.avail_in = static_cast<uInt>(std::min(inLeft, kChunk));
        if (out.size() - outPos < 64) out.resize(out.size() * 2);
        s.next_out = out.data() + outPos;
        s.avail_out = static_cast<uInt>(std::min(out.size() - outPos, kChunk));
        uInt inBefore = s.avail_in, outBefore = s.avail_out;
        // Z_FINISH is given only once the rest fits in one piece: 3 GiB goes as two pieces of 1
        // GiB without flush and a last one with finish. As inLeft never rises, the finish flag
        // stays set on repeated calls, which zlib requires.
        rc = deflate(&s, inLeft <= kChunk ? Z_FINISH : Z_NO_FLUSH);
        inPos += inBefore - s.avail_in;
        outPos += outBefore - s.avail_out;
        if (rc == Z_STREAM_END) break;
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            deflateEnd(&s);
            throw ZipError(zlibMessage("deflate failed", rc, s));
        }
    }
    deflateEnd(&s);
    out.resize(outPos);
    return out;
}

std::vector<uint8_t> uncompress(std::span<const uint8_t> bytes, size_t maxOutput) {
    z_stream s{};
    int rc = inflateInit(&s);  // zlib wrapper only, no gzip
    if (rc != Z_OK) throw ZipError(zlibMessage("inflateInit failed", rc, s));
    std::vector<uint8_t> out;
    // Grow with what the input can justify (deflate expands at most ~1032:1) but never past the bound.
    out.resize(std::min(maxOutput, std::max<size_t>(bytes.size() * 4, 256)));
    size_t inPos = 0, outPos = 0;
    auto fail = [&](const std::string& m) {
        inflateEnd(&s);
        throw ZipError(m);
    };
    for (;;) {
        // With 100 bytes of input and a limit of 1000 the buffer goes 400, 800, 1000, and after
        // that only the probe is used. A limit of 0 starts with the probe.
        if (outPos == out.size()) {
            if (out.size() >= maxOutput) {
                // Full: the stream is fine only if it ends right here.
                unsigned char probe;
                // Output that fits exactly can still have its end marker and checksum unread, so
                // inflate needs another call. One spare byte shows which case it is: left
                // untouched at the stream's end it means a fit, written to it means too much
                // output.
                s.next_out = &probe;
                s.avail_out = 1;
                s.next_in = const_cast<Bytef*>(bytes.data() + inPos);
                s.avail_in = static_cast<uInt>(std::min(bytes.size() - inPos, kChunk));
                uInt inBefore = s.avail_in;
                rc = inflate(&s, Z_NO_FLUSH);
                inPos += inBefore - s.avail_in;
                if (rc == Z_STREAM_END && s.avail_out == 1) break;
                if (s.avail_out == 0)
                    fail("zip: uncompressed data exceeds the limit of " + std::to_string(maxOutput) + " bytes");
                if (rc != Z_OK && rc != Z_BUF_ERROR) fail(zlibMessage("corrupt stream", rc, s));
                if (inPos == bytes.size()) fail("zip: truncated stream");
                continue;
            }
            out.resize(std::min(maxOutput, out.size() * 2));
        }
        s.next_in = const_cast<Bytef*>(bytes.data() + inPos);
        s.avail_in = static_cast<uInt>(std::min(bytes.size() - inPos, kChunk));
        s.next_out = out.data() + outPos;
        s.avail_out = static_cast<uInt>(std::min(out.size() - outPos, kChunk));
        uInt inBefore = s.avail_in, outBefore = s.avail_out;
        rc = inflate(&s, Z_NO_FLUSH);
        inPos += inBefore - s.avail_in;
        outPos += outBefore - s.avail_out;
        // Leaving here does not mean that all input was used; the check after the loop rejects
        // what follows the stream.
        if (rc == Z_STREAM_END) break;
        if (rc == Z_NEED_DICT) fail("zip: stream needs a preset dictionary");
        if (rc != Z_OK && rc != Z_BUF_ERROR) fail(zlibMessage("corrupt stream", rc, s));
        // No progress possible: all input used and output space left means the stream stopped short.
        if (inPos == bytes.size() && s.avail_out > 0) fail("zip: truncated stream");
    }
    inflateEnd(&s);
    if (inPos != bytes.size()) throw ZipError("zip: " + std::to_string(bytes.size() - inPos) + " bytes after the end of the stream");
    out.resize(outPos);
    return out;
}

}  // namespace vt::zip
