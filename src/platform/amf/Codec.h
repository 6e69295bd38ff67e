#pragma once
// One-call encoding and decoding of a single AMF3 value.
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/amf/Fields.h"

namespace vt::amf {

std::vector<uint8_t> encode(const Value& v);
// The first value of the bytes; what follows it is left unread (its offset goes to *end when given).
Value decode(std::span<const uint8_t> bytes, size_t* end = nullptr);

// A C++ member type (Fields.h), e.g. encodeAs(std::vector<std::shared_ptr<Row>>{...}).
template <class T>
std::vector<uint8_t> encodeAs(const T& v) {
    std::vector<uint8_t> out;
    Writer w(out);
    w.writeAs(v);
    return out;
}

// The first value read as T, by the member rules of Fields.h. For a class derived from Typed the answer is a
// std::shared_ptr<T>, null when the bytes hold no object that fits T.
template <class T>
auto decodeAs(std::span<const uint8_t> bytes, size_t* end = nullptr) {
    Reader r(bytes);
    if constexpr (std::is_base_of_v<Typed, T>) {
        std::shared_ptr<T> out;
        r.readInto(out);
        if (end) *end = r.position();
        return out;
    } else {
        T out{};
        r.readInto(out);
        if (end) *end = r.position();
        return out;
    }
}

// An already-read value into a C++ member type, by the same rules.
template <class T>
void fromValue(const Value& v, T& out) {
    ConvertContext cx(size_t{1} << 26);
    FieldCodec<T>::fromValue(v, out, cx);
}

}  // namespace vt::amf
