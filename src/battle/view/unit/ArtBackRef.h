#pragma once
// The owner that an action or effect of an art cache file points back to, stored there as a reference to the
// object that holds it. Reading drops it (the reader links the owners again afterwards): kept, it would be a
// cycle. Written as null.
#include "platform/amf/Fields.h"

namespace vt {
struct ArtBackRef {};
}  // namespace vt

namespace vt::amf {
template <>
struct FieldCodec<vt::ArtBackRef> {
    static void read(Reader& r, vt::ArtBackRef&) {
        if (r.peekMarker() == marker::Object && r.takeBackReference()) return;
        r.skip();
    }
    static void fromValue(const Value&, vt::ArtBackRef&, ConvertContext&) {}
    static void write(Writer& w, const vt::ArtBackRef&) { w.writeNull(); }
};
}  // namespace vt::amf
