/*
 * Builds the display row of a friend from the stored record, the hero table and the device clock.
 * A missing hero, quality or icon gives an empty picture name instead of a failure.
 */
#include "model/user/FriendsList.h"

#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"
#include "platform/runtime/Clock.h"

namespace vt {

namespace {
constexpr int64_t DAY_MS = 86'400'000;
}

int32_t Friends::daysOffline(double lastOfflineTime, int64_t nowMs) {
    const double elapsed = static_cast<double>(nowMs) - lastOfflineTime;
    // Exactly 24 hours still gives 0, and 36 hours give 1. The negated test also catches a logout
    // time in the future or one that is not a number.
    if (!(elapsed > static_cast<double>(DAY_MS))) return 0;
    // The cap keeps the cast within the range of int32_t.
    return static_cast<int32_t>(std::min(elapsed / static_cast<double>(DAY_MS), 2'000'000'000.0));
}

std::string Friends::headIcon(const std::string& heroDataId) {
    auto hero = HeroContainer::instance()->readHeroData(heroDataId);
    if (!hero) return "";
    auto quality = hero->readQualityData(1);
    if (!quality || !quality->icons) return "";
    auto it = quality->icons->find("1");
    return it == quality->icons->end() ? std::string() : it->second;
}

std::shared_ptr<FriendUiData> Friends::readFriendUiData(bool isSendEnergy) const {
    auto v = std::make_shared<FriendUiData>();
    v->id = gamerTag;
    v->isOnLine = online;
    v->level = level;
    v->name = name;
    v->pvpLevel = pvpRank;
    v->smallResID = headIcon(iconId);
    v->isSendEnergy = isSendEnergy;
    v->loginDay = online ? 0 : daysOffline(lastOfflineTime, runtime::Clock::deviceMs());
    return v;
}

}  // namespace vt
