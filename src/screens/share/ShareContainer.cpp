/*
 * Reads share records and options from the table that DesignInstance holds, and registers the
 * names its classes are serialized under.
 */
#include "screens/share/ShareContainer.h"

#include "core/base/Utility.h"
#include "core/data/DesignInstance.h"

namespace vt {

std::shared_ptr<ShareContainer> ShareContainer::instance() { return DesignInstance<ShareContainer>::instance(); }

bool ShareContainer::setInstance(const std::shared_ptr<amf::Typed>& inst) {
    return DesignInstance<ShareContainer>::take(inst);
}

std::shared_ptr<ShareData> ShareContainer::readShareData(const std::string& type) const {
    if (!mapDesignData) return nullptr;
    auto it = mapDesignData->find(type);
    // A record of another class under that name fails the cast and gives null too, so callers need
    // only one test.
    return it == mapDesignData->end() ? nullptr : std::dynamic_pointer_cast<ShareData>(it->second);
}

const ShareOptions& ShareContainer::readOptions() const {
    // Lets the function return a reference even when options is null; being static, it outlives
    // the call.
    static const ShareOptions none;
    return options ? *options : none;
}

void ShareContainer::registerClassAliases() {
    Utility::registerClassAlias<ShareContainer>("vt.share.ShareContainer");
    Utility::registerClassAlias<ShareData>("vt.share.ShareData");
    Utility::registerClassAlias<ShareTexts>("vt.share.ShareTexts");
    Utility::registerClassAlias<ShareOptions>("vt.share.ShareOptions");
}

void ShareContainer::resetForTests() { DesignInstance<ShareContainer>::resetForTests(); }

}  // namespace vt
