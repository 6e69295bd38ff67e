/*
 * Adds the service id to the field list after the base message's own fields.
 */
#include "core/net/NetServiceMessage.h"

#include "core/base/OptionalField.h"
#include "platform/amf/Fields.h"

namespace vt {

void NetServiceMessage::fields(amf::Fields& f) {
    NetMessage::fields(f);
    f("serviceId", serviceId);
}

}  // namespace vt
