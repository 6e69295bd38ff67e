/*
 * Parses JSON text under size limits and reads typed members out of it, throwing SkeletonError on
 * whatever does not fit. parseBounded() comes first and yields the tree; the other readers take
 * one object of that tree and one key. They share fail() for the message and at() for the place in
 * it. Array and object reads return references into the tree, so the caller must keep the tree
 * alive while using them.
 */
#include "platform/skeleton/JsonRead.h"

#include <cmath>

#include "platform/skeleton/SkeletonError.h"

namespace vt::skeleton::json_read {

namespace {
// Static, because array() hands out a reference that has to outlive the call.
const Json& emptyArray() {
    static const Json a = Json::array();
    return a;
}
// Joins a place and a key: "slots[2]" and "color" give "slots[2].color", and an empty place gives
// just "color".
std::string at(const std::string& where, const char* key) { return where.empty() ? key : where + "." + key; }
const Json& emptyObject() {
    static const Json o = Json::object();
    return o;
}
}  // namespace

// Builds messages such as "atlas description: width: missing"; an empty place drops the middle
// part.
void fail(const char* kind, const std::string& where, const std::string& what) {
    throw SkeletonError(std::string(kind) + ": " + (where.empty() ? "" : where + ": ") + what);
}

Json parseBounded(std::string_view text, size_t maxBytes, int maxDepth, size_t maxValues, const char* kind) {
    if (text.size() > maxBytes)
        fail(kind, "", "text of " + std::to_string(text.size()) + " bytes, at most " + std::to_string(maxBytes));
    // Nesting and size are measured before parsing, so a hostile text never reaches a deep recursion nor a tree
    // many times its size. Every value but the first follows an opening bracket or a comma, so their count
    // plus one bounds the values.
    int depth = 0;
    // Starts at one for the outermost value: "[1,2]" counts 1, then 2 at the bracket and 3 at the
    // comma, which is exact. An empty "{}" counts as 2, so the figure may be too high but not too
    // low.
    size_t values = 1;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Brackets and commas inside a string are plain text and must not be counted. The escaped
        // flag keeps a quote after a backslash from ending the string, and a doubled backslash
        // from escaping what follows it.
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[' || c == ',') {
            if (++values > maxValues)
                fail(kind, "", "more than " + std::to_string(maxValues) + " values at byte " + std::to_string(i));
            if (c == ',') continue;
            if (++depth > maxDepth)
                fail(kind, "", "nested deeper than " + std::to_string(maxDepth) + " at byte " + std::to_string(i));
        } else if (c == '}' || c == ']') {
            // A stray closing bracket can take the depth below zero; such text is not valid JSON
            // and the parser refuses it.
            --depth;
        }
    }
    try {
        // Library exceptions are turned into SkeletonError here, so callers have one type to catch
        // for bad text.
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        fail(kind, "", std::string("not JSON: ") + e.what());
    }
}

double number(const Json& o, const char* key, double def, const char* kind, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end()) return def;
    // Only an absent member takes the default; one that is present but null is refused here.
    if (!it->is_number()) fail(kind, at(where, key), "not a number");
    double v = it->get<double>();
    if (!std::isfinite(v)) fail(kind, at(where, key), "not a finite number");
    return v;
}

double requiredNumber(const Json& o, const char* key, const char* kind, const std::string& where) {
    // Presence is tested first, so the 0 passed on as the default is never returned.
    if (!o.contains(key)) fail(kind, at(where, key), "missing");
    return number(o, key, 0, kind, where);
}

std::string text(const Json& o, const char* key, const char* kind, const std::string& where, size_t maxBytes,
                 const char* def) {
    auto it = o.find(key);
    if (it == o.end()) {
        // The pointer is tested, not the text, so "" is a valid default and only a null pointer
        // makes the member required.
        if (def) return def;
        fail(kind, at(where, key), "missing");
    }
    if (!it->is_string()) fail(kind, at(where, key), "not a text");
    const auto& s = it->get_ref<const std::string&>();
    if (s.size() > maxBytes) fail(kind, at(where, key), "longer than " + std::to_string(maxBytes) + " bytes");
    return s;
}

const Json& array(const Json& o, const char* key, const char* kind, const std::string& where, size_t maxCount,
                  bool optional) {
    auto it = o.find(key);
    if (it == o.end()) {
        if (optional) return emptyArray();
        fail(kind, at(where, key), "missing");
    }
    if (!it->is_array()) fail(kind, at(where, key), "not an array");
    // The count is checked before the caller loops over the entries or copies them.
    if (it->size() > maxCount)
        fail(kind, at(where, key), std::to_string(it->size()) + " entries, at most " + std::to_string(maxCount));
    return *it;
}

const Json& object(const Json& o, const char* key, const char* kind, const std::string& where, size_t maxCount,
                   bool optional) {
    auto it = o.find(key);
    if (it == o.end()) {
        if (optional) return emptyObject();
        fail(kind, at(where, key), "missing");
    }
    if (!it->is_object()) fail(kind, at(where, key), "not an object");
    if (it->size() > maxCount)
        fail(kind, at(where, key), std::to_string(it->size()) + " members, at most " + std::to_string(maxCount));
    return *it;
}

}  // namespace vt::skeleton::json_read
