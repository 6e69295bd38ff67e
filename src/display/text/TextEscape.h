#pragma once
// Text a player controls (names, guild names, chat) made inert before it goes into the bitmap text's markup or
// into a token fill. escape() swaps each character that can open markup ("<red>"), an icon ("[cash]"), a line
// break ("\n" as two characters) or a token ("{zoneName}", "$num") for a stand-in of the private-use area, so
// the markup parser and the token replacement pass over it; the bitmap text draws each stand-in as the
// character it stands for, and unescape() gives the plain text back for text that leaves the bitmap text (a
// share post). A stand-in already in the player's text becomes U+FFFD, so escaped text unescapes to nothing
// the player did not type.
#include <string>

namespace vt {

class TextEscape {
public:
    // The player's text, safe to place in markup or to fill into a text with tokens.
    static std::string escape(const std::string& playerText);
    // Every stand-in back to its character.
    static std::string unescape(const std::string& text);
    // One UTF-16 unit: the character a stand-in stands for, any other unit unchanged.
    static char16_t plain(char16_t unit);
    // The same over a whole UTF-16 text (the bitmap text, after its markup is taken out).
    static void unescapeUnits(std::u16string& text);
};

}  // namespace vt
