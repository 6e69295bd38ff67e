/*
 * Holds the one installed kit in a function-local static, built at first use; instance() is null
 * until install().
 */
#include "display/panel/WidgetKit.h"

namespace vt {

namespace {
std::shared_ptr<WidgetKit>& slot() {
    static std::shared_ptr<WidgetKit> k;
    return k;
}
}  // namespace

WidgetKit* WidgetKit::instance() { return slot().get(); }
void WidgetKit::install(std::shared_ptr<WidgetKit> kit) { slot() = std::move(kit); }

}  // namespace vt
