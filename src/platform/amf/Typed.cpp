#include "platform/amf/Typed.h"

namespace vt::amf {

// The registry (Registry.h) answers this for registered classes; an unregistered class has no alias.
std::string Typed::amfAlias() const { return {}; }

}  // namespace vt::amf
