/*
 * Keeps picture ids from leaving their folder by looking for separators, ".." and NUL bytes, and
 * swaps a refused id for the caller's fallback.
 */
#include "features/user/ResIdGuard.h"

#include "core/base/Utility.h"

namespace vt {

bool ResIdGuard::isSafe(const std::string& id) {
    return id.find('/') == std::string::npos && id.find('\\') == std::string::npos &&
           id.find("..") == std::string::npos && id.find('\0') == std::string::npos;
}

std::string ResIdGuard::orFallback(const std::string& id, const std::string& fallback) {
    if (isSafe(id)) return id;
    std::string shown;
    // A NUL is spelled out as \0, so it stays visible in the log.
    for (char c : id) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    Utility::debug(std::string("vt::ResIdGuard"), "图片编号不合法，已改用默认图片：" + shown);
    return fallback;
}

}  // namespace vt
