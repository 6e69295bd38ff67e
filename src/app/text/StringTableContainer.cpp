/*
 * Hands the shared table's handling to DesignInstance and looks up a language's words with one
 * fallback. A record found for the language hides the "all" record completely; the two are not
 * merged word by word.
 */
#include "app/text/StringTableContainer.h"

#include "core/base/Utility.h"
#include "core/data/DesignInstance.h"

namespace vt {

std::shared_ptr<StringTableContainer> StringTableContainer::instance() {
    return DesignInstance<StringTableContainer>::instance();
}

bool StringTableContainer::setInstance(const std::shared_ptr<amf::Typed>& inst) {
    return DesignInstance<StringTableContainer>::take(inst);
}

std::shared_ptr<StringTableData> StringTableContainer::readStringTableData(
    const std::optional<std::string>& language) const {
    // Without a map there is nothing to search, so neither lookup is tried.
    if (!mapDesignData) return nullptr;
    if (auto own = readDesignDataAs<StringTableData>(language)) return own;
    return readDesignDataAs<StringTableData>(std::string(ALL));
}

void StringTableContainer::registerClassAliases() {
    Utility::registerClassAlias<StringTableContainer>("vt.text.StringTableContainer");
    Utility::registerClassAlias<StringTableData>("vt.text.StringTableData");
}

void StringTableContainer::resetForTests() { DesignInstance<StringTableContainer>::resetForTests(); }

}  // namespace vt
