/*
 * Lists the four stored values after the base class's fields; the edges are derived and not
 * listed.
 */
#include "display/geom/MRect.h"

#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Fields.h"

namespace vt {

void MRect::fields(amf::Fields& f) {
    Typed::fields(f);
    f("x", x);
    f("y", y);
    f("width", width);
    f("height", height);
}

void MRect::registerAlias() { amf::registerClass<MRect>(ALIAS); }

}  // namespace vt
