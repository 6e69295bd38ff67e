/*
 * Each call sets up its own writer or reader over one buffer, so the serializer itself keeps
 * nothing between calls.
 */
#include "core/net/AMFSerializer.h"

#include "platform/amf/Reader.h"
#include "platform/amf/Writer.h"

namespace vt {

amf::ByteArrayPtr AMFSerializer::serialize(const amf::Value& obj) {
    auto out = std::make_shared<amf::ByteArray>();
    amf::Writer w(out->data);
    w.write(obj);
    return out;
}

amf::Value AMFSerializer::deserialize(const amf::ByteArrayPtr& bt) {
    // Null raises the same error type as malformed bytes.
    if (!bt) throw amf::DecodeError("deserialize: no buffer");
    amf::Reader r(bt->data);
    return r.read();
}

}  // namespace vt
