#pragma once
// One stage of a chain that may transform serialized message bytes; decoding walks the chain in the same
// direction as encoding.
#include <memory>

#include "platform/amf/Value.h"

namespace vt {

class ICodec {
public:
    virtual ~ICodec() = default;
    virtual amf::ByteArrayPtr encode(const amf::ByteArrayPtr& src) = 0;
    virtual amf::ByteArrayPtr decode(const amf::ByteArrayPtr& src) = 0;
    // Joins the next stage and returns it, so a chain is built left to right.
    virtual std::shared_ptr<ICodec> joint(const std::shared_ptr<ICodec>& nextEncoder) = 0;
};

}  // namespace vt
