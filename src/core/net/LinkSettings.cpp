/*
 * Keeps one settings object, built with defaults on first use.
 */
#include "core/net/LinkSettings.h"

namespace vt {

LinkSettings& LinkSettings::current() {
    static LinkSettings s;
    return s;
}

}  // namespace vt
