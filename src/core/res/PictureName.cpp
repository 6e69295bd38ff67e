/*
 * Refuses picture ids that could lead out of their folder and swaps them for a fallback.
 */
#include "core/res/PictureName.h"

#include "core/base/Utility.h"

namespace vt::PictureName {

bool isFileName(std::string_view name) {
    if (name.empty()) return false;
    if (name.find_first_of("/\\") != std::string_view::npos) return false;
    if (name.find("..") != std::string_view::npos) return false;
    // Unsigned, so UTF-8 bytes such as 0xE8 do not turn negative and fall below 0x20.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

std::string orDefault(const std::string& id, const std::string& fallback, const std::string& reader) {
    if (id.empty() || isFileName(id)) return id;
    Utility::error(reader, "picture id is not a file name, default picture used: " + id);
    return fallback;
}

}  // namespace vt::PictureName
