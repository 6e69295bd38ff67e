/*
 * Brings a player's energy up to a given moment. The elapsed whole seconds since the stored
 * reading are taken off the countdown, points that fell due are added up to the table's cap, and
 * countdown and reading are then written together, since each means nothing without the other.
 */
#include "EnergyRegen.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "ZoneRequest.h"
#include "ZoneServer.h"
#include "model/tables/UserContainer.h"

namespace vt::zone {

namespace {

constexpr const char* SPACE = "energy";

std::optional<int64_t> readingOf(const PlayerStore& store, const ZoneAccount& account) {
    const auto* b = store.state(SPACE, account.loginId);
    if (!b) return std::nullopt;
    int64_t v = 0;
    const char* first = reinterpret_cast<const char*>(b->data());
    // An entry that does not start with a number counts as no reading.
    if (std::from_chars(first, first + b->size(), v).ec != std::errc()) return std::nullopt;
    return v;
}

void putReading(PlayerStore& store, const ZoneAccount& account, int64_t ms) {
    const std::string s = std::to_string(ms);
    store.putState(SPACE, account.loginId, std::vector<uint8_t>(s.begin(), s.end()));
}

}  // namespace

void settleEnergy(PlayerStore& store, ZoneAccount& account, int64_t nowMs, bool toNow) {
    if (!account.user) return;
    DUserInfo& u = *account.user;
    auto table = UserContainer::current();
    const int64_t per = table ? table->timePerEnergy : 250;
    if (per <= 0) return;  // a table without a rate gives no points (and no division)
    const auto kept = readingOf(store, account);
    int64_t read = kept ? *kept : u.refreshEnergyTime > 0 ? static_cast<int64_t>(u.refreshEnergyTime) : nowMs;
    read = std::min(read, nowMs);  // a clock set back counts from now
    const int64_t seconds = (nowMs - read) / 1000;
    int64_t left = int64_t{u.energyRecTime} - seconds;
    if (left > 0 && !toNow) {
        // Pins the starting point: a player counted from now would otherwise start over at each
        // call and never come to a point.
        if (!kept) putReading(store, account, read);
        return;
    }
    if (left <= 0) {
        // With 250 seconds a point, a countdown of 100 and 700 seconds gone, left is -600: 600 /
        // 250 + 1 gives 3 points, and 750 added back leaves 150.
        const int64_t due = -left / per + 1;
        const int64_t max = table ? table->energyMax : 0;
        if (u.energy < max) u.energy = static_cast<int32_t>(std::min<int64_t>(max, int64_t{u.energy} + due));
        left += due * per;
    }
    // A countdown longer than the table's rate is cut to one full interval.
    u.energyRecTime = static_cast<int32_t>(std::min<int64_t>(left, per));
    putReading(store, account, read + seconds * 1000);
}

void settleEnergy(ZoneRequest& req) {
    if (req.session().account) settleEnergy(req.server().store(), *req.session().account, req.server().nowMs());
}

void startEnergy(PlayerStore& store, const ZoneAccount& account, int64_t nowMs) { putReading(store, account, nowMs); }

}  // namespace vt::zone
