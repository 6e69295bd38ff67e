#pragma once
// Picture ids that reach a file path (avatars from design data, ids handed over by other screens) must name a
// file inside their folder: an id holding "/", "\", ".." or a NUL is refused (logged) and a fallback used.
#include <string>

namespace vt {

class ResIdGuard {
public:
    static bool isSafe(const std::string& id);
    // The id when it is safe, else the fallback (with a log line naming the refused id).
    static std::string orFallback(const std::string& id, const std::string& fallback);
};

}  // namespace vt
