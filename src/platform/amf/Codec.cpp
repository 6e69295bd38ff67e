#include "platform/amf/Codec.h"

namespace vt::amf {

std::vector<uint8_t> encode(const Value& v) {
    std::vector<uint8_t> out;
    Writer w(out);
    w.write(v);
    return out;
}

Value decode(std::span<const uint8_t> bytes, size_t* end) {
    Reader r(bytes);
    r.keepToThisThread();  // the value reaches the caller after the Reader has ended
    Value v = r.read();
    if (end) *end = r.position();
    return v;
}

}  // namespace vt::amf
