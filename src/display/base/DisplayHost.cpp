/*
 * Holds the single installed host; installing null brings back the default one, so instance() has
 * an object to return.
 */
#include "display/base/DisplayHost.h"

namespace vt {

namespace {
std::shared_ptr<DisplayHost>& slot() {
    static std::shared_ptr<DisplayHost> host = std::make_shared<DisplayHost>();
    return host;
}
}  // namespace

DisplayHost& DisplayHost::instance() { return *slot(); }

void DisplayHost::install(std::shared_ptr<DisplayHost> host) {
    slot() = host ? std::move(host) : std::make_shared<DisplayHost>();
}

}  // namespace vt
