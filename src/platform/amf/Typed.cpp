#include "platform/amf/Typed.h"

#include "platform/amf/ClassRegistry.h"

namespace vt::amf {

std::string Typed::amfAlias() const { return ClassRegistry::instance().aliasOf(typeid(*this)); }

}  // namespace vt::amf
