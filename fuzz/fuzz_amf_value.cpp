// AMF3 bytes into generic values: every value of the input in turn, the first one alone (decode(), whose Reader
// counts on its own values without locked instructions), then each value written and read again, which must give
// a value (the writer must never produce what the reader refuses).
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/amf/Codec.h"

using namespace vt::amf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    std::vector<Value> values;
    try {
        Reader r(bytes);
        while (!r.atEnd() && values.size() < 64) values.push_back(r.read());
    } catch (const DecodeError&) {
    }
    try {
        (void)decode(bytes);
    } catch (const DecodeError&) {
    }
    for (const Value& v : values) {
        std::vector<uint8_t> again;
        try {
            again = encode(v);
        } catch (const EncodeError&) {
            continue;  // deeper than the writer goes, or a length it cannot write
        }
        try {
            (void)decode(again);
        } catch (const DecodeError&) {
            std::abort();
        }
    }
    return 0;
}
