#pragma once
// AMF3 with registered class aliases: a registered class is written as a typed object under its alias and read
// back into its class; an unregistered class name reads back as a generic object.
#include "core/net/ISerializer.h"

namespace vt {

class AMFSerializer final : public ISerializer {
public:
    amf::ByteArrayPtr serialize(const amf::Value& obj) override;
    // Raises amf::DecodeError on malformed input; adds no guard of its own.
    amf::Value deserialize(const amf::ByteArrayPtr& bt) override;
};

}  // namespace vt
