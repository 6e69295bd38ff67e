/*
 * Encodes a message as AMF on first demand and then serves the stored bytes.
 */
#include "EncodedReply.h"

#include <stdexcept>

#include "platform/amf/Writer.h"

namespace vt::zone {

EncodedReply::EncodedReply(NetMessagePtr message) : message_(std::move(message)) {
    if (message_) msgNum = message_->msgNum;
}

const std::vector<uint8_t>& EncodedReply::body() {
    std::lock_guard lock(mutex_);
    if (!made_) {
        if (!message_) throw std::invalid_argument("no message to encode");
        // A throw here leaves made_ false and body_ untouched, since both are set after the writer
        // has finished.
        std::vector<uint8_t> out;
        {
            amf::Writer w(out);
            w.write(amf::Value(std::static_pointer_cast<amf::Typed>(message_)));
        }
        body_ = std::move(out);
        made_ = true;
    }
    return body_;
}

}  // namespace vt::zone
