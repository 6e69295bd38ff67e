#include "platform/amf/ClassRegistry.h"

namespace vt::amf {

ClassRegistry& ClassRegistry::instance() {
    static ClassRegistry r;
    return r;
}

void ClassRegistry::addInfo(std::string alias, const std::type_info& type, TypedPtr (*make)(),
                            TypedPtr (*makeIn)(NodeArena&)) {
    std::lock_guard lock(mutex_);
    auto it = byAlias_.find(alias);
    if (it != byAlias_.end() && it->second->type == std::type_index(type)) return;
    const ClassInfo* info = &infos_.emplace_back(ClassInfo{alias, std::type_index(type), make, makeIn});
    byAlias_[std::move(alias)] = info;
    byType_[std::type_index(type)] = info;
}

const ClassInfo* ClassRegistry::find(std::string_view alias) const {
    std::lock_guard lock(mutex_);
    auto it = byAlias_.find(alias);
    return it == byAlias_.end() ? nullptr : it->second;
}

const ClassInfo* ClassRegistry::findType(const std::type_info& type) const {
    std::lock_guard lock(mutex_);
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second;
}

std::string ClassRegistry::aliasOf(const std::type_info& type) const {
    const ClassInfo* c = findType(type);
    return c ? c->alias : std::string();
}

}  // namespace vt::amf
