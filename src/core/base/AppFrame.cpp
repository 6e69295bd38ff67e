/*
 * Supplies one built-in text; other keys give an empty string.
 */
#include "core/base/AppFrame.h"

namespace vt {

std::string AppFrame::defaultText(const std::string& key) {
    if (key == "NETWORK_CANNOT_CONNECT") return "网络不太给力呀，亲！";
    return "";
}

}  // namespace vt
