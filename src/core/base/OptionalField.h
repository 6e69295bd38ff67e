#pragma once
// Members that may be absent (null on the wire): std::optional<T> of any member type of amf::Fields. Null and
// undefined read as absent; absent writes null.
#include <optional>

#include "platform/amf/Fields.h"
#include "platform/amf/Markers.h"

namespace vt::amf {

template <class T>
struct FieldCodec<std::optional<T>> {
    static void read(Reader& r, std::optional<T>& v) {
        uint8_t m = r.peekMarker();
        if (m == marker::Null || m == marker::Undefined) {
            r.skip();
            v.reset();
            return;
        }
        T tmp = v ? *v : T{};
        FieldCodec<T>::read(r, tmp);
        v = std::move(tmp);
    }
    static void fromValue(const Value& x, std::optional<T>& v, ConvertContext& cx) {
        if (x.isNil()) {
            v.reset();
            return;
        }
        T tmp = v ? *v : T{};
        FieldCodec<T>::fromValue(x, tmp, cx);
        v = std::move(tmp);
    }
    static void write(Writer& w, const std::optional<T>& v) {
        if (v)
            FieldCodec<T>::write(w, *v);
        else
            w.writeNull();
    }
};

}  // namespace vt::amf
