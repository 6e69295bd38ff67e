#pragma once
// Text another player wrote (a nickname, a gamer tag) as the friends screens draw it: cut to a length the
// rows have room for, then escaped, so no markup or icon token of the player's reaches the bitmap text.
#include <cstddef>
#include <string>

#include "display/text/TextEscape.h"
#include "platform/runtime/Utf8.h"

namespace vt {

struct PlayerText {
    static constexpr size_t MAX_CHARS = 16;
    static std::string of(const std::string& text, size_t maxChars = MAX_CHARS) {
        std::u32string cps = utf8::decode(text);
        if (cps.size() > maxChars) cps.resize(maxChars);
        return TextEscape::escape(utf8::encode(cps));
    }
};

}  // namespace vt
