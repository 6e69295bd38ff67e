#pragma once
// A picture id taken from design data or a server reply (a hero's bust, an icon, a page) names one file of a
// fixed picture folder; it is never a path. isFileName answers whether a text can name such a file: not empty,
// no "/" or "\", no "..", no control characters. Every reader of outside picture ids uses this one check.
#include <string>
#include <string_view>

namespace vt::PictureName {

bool isFileName(std::string_view name);

// The id itself when it is a file name or empty (empty names no picture and is handled where it is drawn);
// otherwise the fallback, after an error line naming the reader and the refused id.
std::string orDefault(const std::string& id, const std::string& fallback, const std::string& reader);

}  // namespace vt::PictureName
