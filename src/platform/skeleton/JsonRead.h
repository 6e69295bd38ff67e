#pragma once
// Checked reads of the JSON texts of skeleton and atlas data, shared by their parsers: each read names its
// place ("slots[2].color") in the SkeletonError it raises.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace vt::skeleton::json_read {

using Json = nlohmann::json;

// The parsed text; SkeletonError for text longer than maxBytes, nested deeper than maxDepth, holding more than
// maxValues values (a parsed value takes some fifty times the bytes of a short one like "{}"), or not JSON.
Json parseBounded(std::string_view text, size_t maxBytes, int maxDepth, size_t maxValues, const char* kind);

[[noreturn]] void fail(const char* kind, const std::string& where, const std::string& what);

// Member `key` of object `o`: absent gives `def`; anything but a finite number is refused.
double number(const Json& o, const char* key, double def, const char* kind, const std::string& where);
// A required finite number.
double requiredNumber(const Json& o, const char* key, const char* kind, const std::string& where);
// A text member (required unless `def` is given), at most maxBytes long.
std::string text(const Json& o, const char* key, const char* kind, const std::string& where, size_t maxBytes,
                 const char* def = nullptr);
// An array member of at most maxCount elements; absent gives an empty array when optional.
const Json& array(const Json& o, const char* key, const char* kind, const std::string& where, size_t maxCount,
                  bool optional = true);
// An object member of at most maxCount members; absent gives an empty object when optional.
const Json& object(const Json& o, const char* key, const char* kind, const std::string& where, size_t maxCount,
                   bool optional = true);

}  // namespace vt::skeleton::json_read
