#include "core/net/NetMessage.h"

#include "core/base/Utility.h"
#include "platform/amf/Fields.h"

namespace vt {

std::string NetMessage::getId() const {
    if (!idStored_) {
        idText_ = std::to_string(msgNum);
        idStored_ = true;
    }
    return idText_;
}

void NetMessage::setId(const std::string& id) {
    idText_ = id;
    idStored_ = true;
}

void NetMessage::renumber(int32_t num) {
    msgNum = num;
    idText_.clear();
    idStored_ = false;
}

std::string NetMessage::toString() const {
    return "[" + std::to_string(msgNum) + "] " + Utility::qualifiedClassName(typeid(*this));
}

void NetMessage::fields(amf::Fields& f) {
    // Writing sends the id as a read of the property would give it.
    getId();
    f("msgNum", msgNum);
    f("id", idText_);
}

}  // namespace vt
