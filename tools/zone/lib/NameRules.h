#pragma once
// The nickname rules as the zone server checks them: the create-player field's length rule (the client's field
// applies the same one) and the characters the name form allows. Characters from U+4E00 to U+9FA5 weigh two, others one; a field stops taking input
// once the first character's width (2 above U+00FF, else 1) plus the weighted length passes 12, so the longest
// name is the one whose last character crossed that line ("不超过6个汉字或12个字符").
#include <cstddef>
#include <string>

#include "platform/runtime/Utf8.h"

namespace vt::zone::NameRules {

constexpr int LIMIT = 12;

inline bool isHan(char32_t c) { return c >= 0x4E00 && c <= 0x9FA5; }

inline int weightedLength(const std::u32string& s) {
    int n = 0;
    for (char32_t c : s) n += isHan(c) ? 2 : 1;
    return n;
}

inline int firstWidth(const std::u32string& s) { return !s.empty() && s[0] > 255 ? 2 : 1; }

// The field's own test after an edit: true when no further character may be typed.
inline bool isFull(const std::u32string& s) { return firstWidth(s) + weightedLength(s) > LIMIT; }

// True when the field could have produced the name: every prefix short of the whole name was open for one more
// character. The empty name fits (other rules refuse it).
inline bool fits(const std::string& name) {
    std::u32string s = utf8::decode(name);
    if (s.empty()) return true;
    std::u32string head = s.substr(0, s.size() - 1);
    return head.empty() || !isFull(head);
}

// The glyph rule the server can check without the font: simplified Chinese, digits and Latin letters only.
inline bool hasOnlyNameCharacters(const std::string& name) {
    for (char32_t c : utf8::decode(name)) {
        bool ok = isHan(c) || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!ok) return false;
    }
    return true;
}

}  // namespace vt::zone::NameRules
