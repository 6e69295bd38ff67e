/*
 * Registers the friend table's class aliases and looks up its limits record; entries that are null
 * or of another class fail the cast and are passed over.
 */
#include "model/tables/FriendsContainer.h"

#include "core/base/Utility.h"

namespace vt {

void FriendsContainer::registerTypes() {
    Utility::registerClassAlias<FriendsInteractData>("vt.friend.FriendsInteractData");
    Utility::registerClassAlias<FriendsContainer>("vt.friend.FriendsContainer");
}

FriendsInteractDataPtr FriendsContainer::readInteractData() const {
    if (!mapDesignData) return nullptr;
    for (const auto& [id, rec] : *mapDesignData)
        if (auto d = std::dynamic_pointer_cast<FriendsInteractData>(rec)) return d;
    return nullptr;
}

}  // namespace vt
