#pragma once
// A message the server routes to a named service ("account", a zone's service id, a co-op fight's service).
#include <string>

#include "core/NetMessage.h"

namespace vt {

class NetServiceMessage : public NetMessage {
public:
    // Empty until the caller sets it (in the constructor or just before sending).
    std::string serviceId;

    void fields(amf::Fields& f) override;
};

}  // namespace vt
