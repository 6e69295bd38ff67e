#pragma once
// A message the server routes to a named service ("account", a zone's service id, a co-op fight's service).
#include <optional>
#include <string>

#include "core/net/NetMessage.h"

namespace vt {

class NetServiceMessage : public NetMessage {
public:
    // Absent (null on the wire) until the caller sets it, in the constructor or just before sending.
    std::optional<std::string> serviceId;

    void fields(amf::Fields& f) override;
};

}  // namespace vt
