/*
 * Reads display texts from the string table and fills in their tokens.
 */
#include "model/ModelTexts.h"

#include "app/StringTableManager.h"

namespace vt {

std::string ModelTexts::text(const std::string& key, const std::string& defaultText) {
    std::string s = StringTableManager::instance().getValue(key);
    // An empty table entry counts as missing, so the default is shown.
    return s.empty() ? defaultText : s;
}

std::string ModelTexts::replace(std::string text, const std::string& token, const std::string& value) {
    auto at = text.find(token);
    // Text without the token comes back unchanged.
    if (at != std::string::npos) text.replace(at, token.size(), value);
    return text;
}

}  // namespace vt
