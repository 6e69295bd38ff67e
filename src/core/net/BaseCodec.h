#pragma once
// The identity stage: hands the bytes to the joined stage, or returns the very buffer it was given.
#include "core/net/ICodec.h"

namespace vt {

class BaseCodec final : public ICodec {
public:
    amf::ByteArrayPtr encode(const amf::ByteArrayPtr& src) override { return next_ ? next_->encode(src) : src; }
    amf::ByteArrayPtr decode(const amf::ByteArrayPtr& src) override { return next_ ? next_->decode(src) : src; }
    std::shared_ptr<ICodec> joint(const std::shared_ptr<ICodec>& nextEncoder) override {
        next_ = nextEncoder;
        return nextEncoder;
    }

private:
    std::shared_ptr<ICodec> next_;
};

}  // namespace vt
