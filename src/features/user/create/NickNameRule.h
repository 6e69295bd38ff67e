#pragma once
// The one length rule of a new player's name, used by the name field while the player types and by the user
// module before it sends a name (typed or drawn at random):
// - weighted length: the characters, with those from U+4E00 to U+9FA5 counting twice;
// - width of the first character: 2 above U+00FF, else 1 (an empty text counts 1);
// - the field locks (takes no further character) once width + weighted length passes 12.
// A name is accepted when the field could have taken it character by character: the text without its last
// character did not lock the field.
#include <cstdint>
#include <string>

namespace vt {

class NickNameRule {
public:
    static constexpr int32_t LIMIT = 12;

    static int32_t weightedLength(const std::string& utf8);
    static int32_t firstWidth(const std::string& utf8);
    // Whether a field holding the text takes no further character.
    static bool locks(const std::string& utf8);
    static bool accepts(const std::string& utf8);
};

}  // namespace vt
