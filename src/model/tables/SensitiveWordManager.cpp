#include "model/tables/SensitiveWordManager.h"

#include "core/base/Utility.h"
#include "model/tables/SensitiveWordContainer.h"

namespace vt {

SensitiveWordManager& SensitiveWordManager::instance() {
    static SensitiveWordManager m;
    return m;
}

std::optional<std::string> SensitiveWordManager::checkSensitiveWord(const std::string& text) const {
    auto table = SensitiveWordContainer::instance();
    if (!table) {
        Utility::debug(std::string("vt::SensitiveWordManager"), "checkSensitiveWord, no word table read");
        return std::nullopt;
    }
    // Byte search on UTF-8 finds exactly the texts that occur as whole characters.
    for (const auto& w : table->words)
        if (text.find(w) != std::string::npos) return w;
    return std::nullopt;
}

}  // namespace vt
