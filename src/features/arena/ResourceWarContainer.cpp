#include "features/arena/ResourceWarContainer.h"

#include "core/base/Module.h"
#include "core/data/DesignInstance.h"

namespace vt {

std::shared_ptr<ResourceWarContainer> ResourceWarContainer::instance() {
    return DesignInstance<ResourceWarContainer>::instance();
}

bool ResourceWarContainer::setInstance(const std::shared_ptr<amf::Typed>& inst) {
    return DesignInstance<ResourceWarContainer>::take(inst);
}

void ResourceWarContainer::registerClassAliases() {
    Module::registerDesignClassAlias<ResourceWarContainer>(ALIAS);
    Module::registerDesignClassAlias<ResourceWarData>(ResourceWarData::ALIAS);
}

}  // namespace vt
