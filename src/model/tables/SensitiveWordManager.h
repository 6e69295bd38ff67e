#pragma once
// The word filter of player-entered names: the first word of the forbidden-word table that occurs in a text
// as a plain, case-sensitive part (no folding of case or width, no word boundaries), tried in table order.
// Stateless; before the table has been read nothing is forbidden (the zone server checks names too).
#include <optional>
#include <string>

namespace vt {

class SensitiveWordManager {
public:
    static SensitiveWordManager& instance();
    std::optional<std::string> checkSensitiveWord(const std::string& text) const;
};

}  // namespace vt
