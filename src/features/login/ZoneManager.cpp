/*
 * Decides which zone the player connects to and keeps the stored history of the zones chosen
 * before. Reading goes from the settings property to a list sorted by time, whose newest entry is
 * looked up in the ServerContainer; when that gives nothing, the sorted zone list decides. Writing
 * goes the other way: one entry is stamped, then the whole list is sorted and stored again. The
 * temporary zone is the only state held here, so the other answers are worked out anew at each
 * call.
 */
#include "features/login/ZoneManager.h"

#include <algorithm>

#include "core/base/Properties.h"
#include "core/base/Utility.h"
#include "features/login/ServerContainer.h"
#include "platform/runtime/Clock.h"

namespace vt {

ZoneManager& ZoneManager::instance() {
    static ZoneManager m;
    return m;
}

void ZoneManager::resetForTests() { instance().temp_.reset(); }

std::vector<std::shared_ptr<ZoneData>> ZoneManager::readAllZones() const {
    auto servers = ServerContainer::instance();
    if (!servers) return {};
    auto zones = servers->zones();
    // Sorts a local copy of the vector, so the container's own order is not touched.
    std::stable_sort(zones.begin(), zones.end(), [](const auto& a, const auto& b) { return a->index > b->index; });
    return zones;
}

std::optional<std::vector<std::shared_ptr<LoginZone>>> ZoneManager::readLastLoginZoneIds() const {
    amf::Value v = Properties::instance().getProperty(LAST_ZONE_KEY);
    if (!v.isArray()) return std::nullopt;
    std::vector<std::shared_ptr<LoginZone>> out;
    for (const auto& e : v.asArray()->dense) {
        auto z = std::make_shared<LoginZone>();
        // A typed entry of some other class is left out, not read by its member names.
        if (e.isTyped()) {
            if (auto t = std::dynamic_pointer_cast<LoginZone>(e.asTyped())) z = t;
            else continue;
        } else {
            // An entry that read back untyped serves by its members' names.
            z->id = e.get("id").toString("");
            z->lastLoginTime = e.get("lastLoginTime").toNumber(0);
        }
        out.push_back(z);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a->lastLoginTime > b->lastLoginTime; });
    return out;
}

void ZoneManager::writeLastLoginZones(std::vector<std::shared_ptr<LoginZone>> list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->lastLoginTime > b->lastLoginTime; });
    auto arr = amf::makeArray();
    for (const auto& z : list) arr->dense.push_back(amf::Value(std::static_pointer_cast<amf::Typed>(z)));
    Properties::instance().setProperty(LAST_ZONE_KEY, amf::Value(arr), true);
}

void ZoneManager::writeLastLoginZoneId(const std::string& zoneId) {
    auto list = readLastLoginZoneIds().value_or(std::vector<std::shared_ptr<LoginZone>>{});
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& z) { return z->id == zoneId; });
    std::shared_ptr<LoginZone> entry;
    if (it != list.end()) {
        entry = *it;
    } else {
        entry = std::make_shared<LoginZone>();
        entry->id = zoneId;
        list.push_back(entry);
    }
    // The entry is the same object the list holds, found or new, so the stamp reaches the list in
    // both cases. It has to be set before the list is sorted and stored.
    entry->lastLoginTime = static_cast<double>(runtime::Clock::deviceMs());
    writeLastLoginZones(std::move(list));
}

std::string ZoneManager::readCurrentZoneId() const {
    auto servers = ServerContainer::instance();
    if (auto last = readLastLoginZoneIds(); last && !last->empty() && servers) {
        if (auto z = servers->readZoneData(last->front()->id)) return z->id;
    }
    auto zones = readAllZones();
    // The list is in descending index order, so the first hit is the highest: indexes 7 (type 0),
    // 5 (type 1) and 3 (type 1) give the zone with 5.
    for (const auto& z : zones)
        if (z->type == 1) return z->id;
    return zones.empty() ? std::string() : zones.front()->id;
}

std::shared_ptr<ZoneData> ZoneManager::readCurrentZoneData() const {
    if (temp_) return temp_;
    auto servers = ServerContainer::instance();
    return servers ? servers->readZoneData(readCurrentZoneId()) : nullptr;
}

void ZoneManager::saveCurrentLoginZoneId() {
    std::string id = readCurrentZoneId();
    // An empty id means there is no zone to stamp; storing it would put an entry that names no
    // zone at the front of the list.
    if (!id.empty()) writeLastLoginZoneId(id);
}

void ZoneManager::createTempZoneData(const std::optional<std::string>& zoneId, const std::optional<std::string>& routeId,
                                     const std::string& ip, int32_t port) {
    if (!zoneId || !routeId) return;
#ifdef NDEBUG
    // The development console's forced login: a release build never lets a typed address replace the server list.
    (void)ip, (void)port;
    return;
#endif
    auto z = std::make_shared<ZoneData>();
    // The route id becomes the record's id, and the zone id goes into its own member.
    z->id = *routeId;
    z->zoneId = *zoneId;
    z->ip = ip;
    z->port = port;
    temp_ = z;
}

}  // namespace vt
