#pragma once
// The server list "data_bin/ServerContainer": zones by id, the content servers and store pages, and the
// account servers (not read by the game logic). The application frame reads the file from the install
// folder and makes the object the shared instance; instance() is null until then.
// Serialized as "vt.server.ServerContainer".
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/ISingletonManager.h"
#include "core/data/DesignDataContainer.h"
#include "features/login/CDNData.h"
#include "features/login/ZoneData.h"
#include "platform/amf/Value.h"

namespace vt {

class ServerContainer : public DesignDataContainer, public ISingletonManager {
public:
    static constexpr const char* ALIAS = "vt.server.ServerContainer";

    static std::shared_ptr<ServerContainer> instance();
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override;

    std::shared_ptr<CDNData> cdnData;
    amf::Value accountConnects{amf::Null{}};

    // The zone of exactly that id; null when not listed.
    std::shared_ptr<ZoneData> readZoneData(const std::string& id) const;
    // Every listed zone.
    std::vector<std::shared_ptr<ZoneData>> zones() const;

    // The serialization names of the server list's classes (the framework module registers them).
    static void registerClassAliases();

    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("cdnData", cdnData);
        f("accountConnects", accountConnects);
    }

    static void resetForTests();
};

}  // namespace vt
