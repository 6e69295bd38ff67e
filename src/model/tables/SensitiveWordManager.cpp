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
    const auto& index = table->index();
    if (auto i = index.firstIn(text)) return index.word(*i);
    return std::nullopt;
}

}  // namespace vt
