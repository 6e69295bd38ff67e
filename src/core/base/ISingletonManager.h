#pragma once
// What the design-data loader calls on a container object read from its file: make it its class's shared
// instance. The object must be of the container's own class (or a subclass): a file that decoded to another
// class is refused, logged, and the shared instance stays as it was.
#include <memory>

#include "platform/amf/Typed.h"

namespace vt {

class ISingletonManager {
public:
    virtual ~ISingletonManager() = default;
    // True when inst became the shared instance.
    virtual bool setInstance(const std::shared_ptr<amf::Typed>& inst) = 0;
};

}  // namespace vt
