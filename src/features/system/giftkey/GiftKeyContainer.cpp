/*
 * Forwards the gift-code table's shared instance to DesignInstance, which holds it for reading,
 * replacing and test resets.
 */
#include "features/system/giftkey/GiftKeyContainer.h"

#include "core/base/Module.h"
#include "core/data/DesignInstance.h"

namespace vt {

std::shared_ptr<GiftKeyContainer> GiftKeyContainer::instance() { return DesignInstance<GiftKeyContainer>::current(); }

bool GiftKeyContainer::setInstance(const std::shared_ptr<amf::Typed>& inst) {
    return DesignInstance<GiftKeyContainer>::take(inst);
}

// Both aliases are registered, since the table and its records are separate classes with their own
// names.
void GiftKeyContainer::registerClassAliases() {
    Module::registerDesignClassAlias<GiftKeyContainer>(ALIAS);
    Module::registerDesignClassAlias<GiftKeyData>(GiftKeyData::ALIAS);
}

void GiftKeyContainer::resetForTests() { DesignInstance<GiftKeyContainer>::resetForTests(); }

}  // namespace vt
