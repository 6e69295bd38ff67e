/*
 * Answers lookups on the loaded server list: update addresses by platform and zones by id. The
 * shared object is held by DesignInstance, and lookups on absent tables give an empty result
 * instead of failing.
 */
#include "features/login/ServerContainer.h"

#include "core/base/Utility.h"
#include "core/data/DesignInstance.h"

namespace vt {

// An exact platform entry wins over the general "all" entry. With entries "ios" and "all", the key
// "android" gets the "all" value; without "all" it gets nullopt.
std::optional<std::string> CDNData::updateUrl(const std::string& platformKey) const {
    if (!platformUpdates) return std::nullopt;
    if (auto it = platformUpdates->find(platformKey); it != platformUpdates->end()) return it->second;
    if (auto it = platformUpdates->find("all"); it != platformUpdates->end()) return it->second;
    return std::nullopt;
}

std::shared_ptr<ServerContainer> ServerContainer::instance() { return DesignInstance<ServerContainer>::current(); }

bool ServerContainer::setInstance(const std::shared_ptr<amf::Typed>& inst) {
    return DesignInstance<ServerContainer>::take(inst);
}

void ServerContainer::resetForTests() { DesignInstance<ServerContainer>::resetForTests(); }

void ServerContainer::registerClassAliases() {
    Utility::registerClassAlias<ServerContainer>(ALIAS);
    Utility::registerClassAlias<CDNData>(CDNData::ALIAS);
    Utility::registerClassAlias<ZoneData>(ZoneData::ALIAS);
}

std::shared_ptr<ZoneData> ServerContainer::readZoneData(const std::string& id) const {
    if (!mapDesignData) return nullptr;
    auto it = mapDesignData->find(id);
    // The table holds general design records, so a record of another class also gives null.
    return it == mapDesignData->end() ? nullptr : std::dynamic_pointer_cast<ZoneData>(it->second);
}

std::vector<std::shared_ptr<ZoneData>> ServerContainer::zones() const {
    std::vector<std::shared_ptr<ZoneData>> out;
    if (!mapDesignData) return out;
    // Records that are not zones are left out, so the result can be shorter than the table.
    for (auto& [id, rec] : *mapDesignData)
        if (auto z = std::dynamic_pointer_cast<ZoneData>(rec)) out.push_back(z);
    return out;
}

}  // namespace vt
