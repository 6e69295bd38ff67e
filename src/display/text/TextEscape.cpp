#include "display/text/TextEscape.h"

#include <string_view>

#include "platform/runtime/Utf8.h"

namespace vt {

namespace {
// The characters that markup, icons, line breaks and tokens begin or end with; stand-in i is U+E000 + i.
constexpr std::u32string_view kSpecial = U"<>[]{}\\$";
constexpr char32_t kFirst = 0xE000;
constexpr char32_t kLast = kFirst + kSpecial.size() - 1;
constexpr char32_t kReplacement = 0xFFFD;
}  // namespace

std::string TextEscape::escape(const std::string& playerText) {
    std::u32string cps = utf8::decode(playerText);
    for (char32_t& c : cps) {
        if (c >= kFirst && c <= kLast) {
            c = kReplacement;
            continue;
        }
        auto at = kSpecial.find(c);
        if (at != std::u32string_view::npos) c = kFirst + static_cast<char32_t>(at);
    }
    return utf8::encode(cps);
}

std::string TextEscape::unescape(const std::string& text) {
    std::u32string cps = utf8::decode(text);
    for (char32_t& c : cps)
        if (c >= kFirst && c <= kLast) c = kSpecial[c - kFirst];
    return utf8::encode(cps);
}

char16_t TextEscape::plain(char16_t unit) {
    if (unit >= kFirst && unit <= kLast) return static_cast<char16_t>(kSpecial[unit - kFirst]);
    return unit;
}

void TextEscape::unescapeUnits(std::u16string& text) {
    for (char16_t& c : text) c = plain(c);
}

}  // namespace vt
