#include "core/base/AppFrame.h"

namespace vt {

namespace {
std::shared_ptr<AppFrame>& installed() {
    static std::shared_ptr<AppFrame> f = std::make_shared<AppFrame>();
    return f;
}
}  // namespace

std::string AppFrame::defaultText(const std::string& key) {
    if (key == "NETWORK_CANNOT_CONNECT") return "网络不太给力呀，亲！";
    return "";
}

AppFrame& AppFrame::current() { return *installed(); }

void AppFrame::install(std::shared_ptr<AppFrame> frame) {
    installed() = frame ? std::move(frame) : std::make_shared<AppFrame>();
}

}  // namespace vt
