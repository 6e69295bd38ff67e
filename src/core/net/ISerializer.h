#pragma once
// Turns one object into bytes and back.
#include "platform/amf/Value.h"

namespace vt {

class ISerializer {
public:
    virtual ~ISerializer() = default;
    virtual amf::ByteArrayPtr serialize(const amf::Value& obj) = 0;
    // Reads one value from the start of the buffer; bytes after it are left unread. Malformed input raises.
    virtual amf::Value deserialize(const amf::ByteArrayPtr& bt) = 0;
};

}  // namespace vt
