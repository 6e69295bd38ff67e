/*
 * Holds the current background in one file-local raw pointer, null at first, without owning it.
 */
#include "display/panel/SharedBackground.h"

namespace vt {

namespace {
SharedBackground* g_current = nullptr;
}

SharedBackground* SharedBackground::current() { return g_current; }
void SharedBackground::setCurrent(SharedBackground* bg) { g_current = bg; }

}  // namespace vt
