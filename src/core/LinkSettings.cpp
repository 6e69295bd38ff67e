/*
 * Holds one shared LinkSettings object, built on the first call.
 */
#include "core/LinkSettings.h"

namespace vt {

LinkSettings& LinkSettings::current() {
    static LinkSettings s;
    return s;
}

}  // namespace vt
