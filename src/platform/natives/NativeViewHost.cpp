#include "platform/natives/NativeViewHost.h"

namespace vt::natives {

namespace {
std::shared_ptr<NativeViewHost>& slot() {
    static std::shared_ptr<NativeViewHost> host;
    return host;
}
}  // namespace

NativeViewHost* NativeViewHost::get() { return slot().get(); }
void NativeViewHost::install(std::shared_ptr<NativeViewHost> host) { slot() = std::move(host); }

}  // namespace vt::natives
