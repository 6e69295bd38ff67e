#pragma once
// One zone of the server list (a design record keyed by its id). Serialized as "vt.server.zone.ZoneData".
#include <cstdint>
#include <string>

#include "core/data/Data.h"
#include "features/login/server/ServerUiData.h"

namespace vt {

class ZoneData : public DesignData {
public:
    static constexpr const char* ALIAS = "vt.server.zone.ZoneData";

    std::string name;
    int32_t index = 0;
    int32_t type = 0;    // 1 new zone, 2 recommended
    int32_t status = 0;  // 1 maintenance
    std::string ip;
    int32_t port = 0;
    std::string zoneId;

    // A new view record of the zone for the zone selection screen.
    ServerUiDataPtr readUiData() const {
        auto r = std::make_shared<ServerUiData>();
        r->id = id;
        r->name = name;
        r->index = index;
        r->serverStatus = status;
        r->serverType = type;
        return r;
    }

    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("name", name);
        f("index", index);
        f("type", type);
        f("status", status);
        f("ip", ip);
        f("port", port);
        f("zoneId", zoneId);
    }

    size_t amfSameFields() const override { return sizeof(*this); }
};

}  // namespace vt
