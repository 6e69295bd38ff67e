/*
 * Registers the bag table's record classes and finds a tab by id, walking the tag list from the
 * front since the tabs are kept as a list and not by key.
 */
#include "model/tables/BackPackContainer.h"

#include "core/base/Utility.h"

namespace vt {

void BackPackContainer::registerClassAliases() {
    Utility::registerClassAlias<BackPackContainer>("vt.backpack.BackPackContainer");
    Utility::registerClassAlias<BackPackOption>("vt.backpack.BackPackOption");
    Utility::registerClassAlias<BackPackTag>("vt.backpack.BackPackTag");
}

std::shared_ptr<BackPackTag> BackPackContainer::readBackPackTag(const std::string& id) const {
    if (!options) return nullptr;
    for (const auto& tag : options->tagList)
        if (tag && tag->id == id) return tag;
    return nullptr;
}

}  // namespace vt
