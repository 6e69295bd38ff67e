#pragma once
// The zones of the server list and the current one. The current zone is the newest last-login zone when it is
// still listed (only the newest entry is tried), else the highest-index zone of type 1 (new), else the
// highest-index zone; a temporary zone (the development console's forced login) overrides it for every connect
// until the program ends, without touching the last-login list. The list lives in the settings under
// "LastZoneIds", newest first, written to disk at every change, with one entry per zone ever chosen.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/login/LoginZone.h"
#include "features/login/ZoneData.h"

namespace vt {

class ZoneManager {
public:
    static constexpr const char* LAST_ZONE_KEY = "LastZoneIds";
    // An unbounded list would grow with every zone ever chosen; ten is more than the screen's two slots use.

    static ZoneManager& instance();

    // Every listed zone, index descending (equal indexes keep the list's id order).
    std::vector<std::shared_ptr<ZoneData>> readAllZones() const;
    // Empty without a server list or zones.
    std::string readCurrentZoneId() const;
    // The temporary zone when one exists, else the listed current zone; null when there is none.
    std::shared_ptr<ZoneData> readCurrentZoneData() const;
    // The stored last-login entries newest first; nullopt when none is stored.
    std::optional<std::vector<std::shared_ptr<LoginZone>>> readLastLoginZoneIds() const;
    void writeLastLoginZones(std::vector<std::shared_ptr<LoginZone>> list);
    // Stamps one zone with the device's time, making it the newest entry.
    void writeLastLoginZoneId(const std::string& zoneId);
    // Stamps the listed current zone (never the temporary one).
    void saveCurrentLoginZoneId();
    // Both ids given: the temporary zone from then on; a missing id changes nothing. Development builds only:
    // in a release build (NDEBUG) it changes nothing either.
    void createTempZoneData(const std::optional<std::string>& zoneId, const std::optional<std::string>& routeId,
                            const std::string& ip, int32_t port);
    const std::shared_ptr<ZoneData>& tempZone() const { return temp_; }

    static void resetForTests();

private:
    std::shared_ptr<ZoneData> temp_;
};

}  // namespace vt
