#pragma once
// Text comparison by the rules of the client's language: one ICU collator for Constant's current language
// (made again when the language changes), used wherever texts are ordered "by the locale rules".
#include <string_view>

namespace vt {

class LocaleText {
public:
    // Negative, zero or positive as a sorts before, with or after b.
    static int compare(std::string_view a, std::string_view b);
};

}  // namespace vt
