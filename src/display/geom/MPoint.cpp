/*
 * Lists x and y after the base class's fields and registers the class under its alias.
 */
#include "display/geom/MPoint.h"

#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Fields.h"

namespace vt {

void MPoint::fields(amf::Fields& f) {
    Typed::fields(f);
    f("x", x);
    f("y", y);
}

void MPoint::registerAlias() { amf::registerClass<MPoint>(ALIAS); }

}  // namespace vt
