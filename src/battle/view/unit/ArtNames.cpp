/*
 * Checks names as plain strings, without touching the file system.
 */
#include "battle/view/unit/ArtNames.h"

namespace vt {

bool ArtNames::isPlainName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

bool ArtNames::isBaseFolder(const std::string& path) {
    if (path.empty() || path.back() != '/' || path.size() > 512) return false;
    size_t start = 0;
    while (start < path.size()) {
        size_t slash = path.find('/', start);
        // "ui/art/" is checked as "ui" and "art"; a leading or doubled slash gives an empty piece,
        // which isPlainName refuses. The final slash guarantees that find succeeds.
        if (!isPlainName(path.substr(start, slash - start))) return false;
        start = slash + 1;
    }
    return true;
}

}  // namespace vt
