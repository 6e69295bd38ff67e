/*
 * Turns experience into levels for players and heroes. Both work alike: the gain is added to the
 * points of the current level, each filled bar is paid off for one level, and the rest stays as
 * progress. The two tables mark a missing level differently, the player's with 0 and the hero's
 * with a negative number.
 */
#include "Growth.h"

#include <algorithm>
#include <limits>

#include "model/tables/HeroContainer.h"
#include "model/tables/UserContainer.h"

namespace vt::zone {

namespace {
constexpr int64_t MAX_POINTS = 2'000'000'000;
constexpr int32_t TOP = std::numeric_limits<int32_t>::max();
}  // namespace

bool addPlayerExp(DUserInfo& u, int64_t amount) {
    auto table = UserContainer::current();
    if (!table || amount <= 0) return false;
    // Levels are passed as 64 bits so that level + 1 cannot wrap at the top of the range.
    auto need = [&](int64_t lv) -> int64_t { return lv <= TOP ? table->readLevelExp(static_cast<int32_t>(lv)) : 0; };
    int64_t needNow = need(u.level);
    int64_t next = need(int64_t{u.level} + 1);
    if (needNow == 0) return false;
    int64_t exp = std::min<int64_t>(static_cast<int64_t>(u.exp) + amount, MAX_POINTS);
    // With bars of 100 and 200 for levels 5 and 6, a player of level 5 with 80 points who gains
    // 250 has 330: 230 remain at level 6 and 30 at level 7.
    while (next != 0 && exp >= needNow) {
        exp -= needNow;
        ++u.level;
        u.energy = static_cast<int32_t>(std::clamp<int64_t>(int64_t{u.energy} + table->readAddEnergyByLv(u.level), 0,
                                                            MAX_POINTS));
        needNow = need(u.level);
        next = need(int64_t{u.level} + 1);
    }
    if (next == 0 && exp > needNow) exp = needNow;
    u.exp = static_cast<double>(exp);
    return true;
}

bool addHeroExp(DHeroInfo& h, int32_t playerLevel, int64_t amount) {
    auto table = HeroContainer::instance();
    if (!table || amount <= 0) return false;
    const int64_t cap = int64_t{playerLevel} + (table->options ? table->options->levelMaxAdd : 0);
    auto bar = [&](int32_t lv) { return table->readLevelExp(lv); };
    // The test for TOP comes first, so lv + 1 does not overflow. A player of level 30 with an
    // allowance of 5 lets heroes rise to 35.
    auto blocked = [&](int32_t lv) { return lv == TOP || bar(lv + 1) < 0 || lv >= cap; };
    int32_t need = bar(h.level);
    if (need < 0) return false;
    int64_t points = std::min<int64_t>(int64_t{h.exp} + amount, MAX_POINTS);
    bool canGain = !blocked(h.level);
    while (canGain && points >= need) {
        points -= need;
        ++h.level;
        need = bar(h.level);
        canGain = !blocked(h.level);
    }
    if (!canGain && points > need) points = need;
    h.exp = static_cast<int32_t>(points);
    return true;
}

std::vector<std::string> formationHeroIds(const DUserInfo& u, const std::string& formationId) {
    std::vector<std::string> ids;
    if (!u.tacticalList) return ids;
    for (const auto& t : *u.tacticalList) {
        if (!t || t->id != formationId || !t->heroIdSlots) continue;
        for (const auto& slot : *t->heroIdSlots)
            if (slot && !slot->empty() &&
                std::any_of(u.allHeroes.begin(), u.allHeroes.end(), [&](const DHeroInfoPtr& h) { return h && h->id == *slot; }))
                ids.push_back(*slot);
    }
    return ids;
}

// An id listed twice is paid twice.
void addHeroExpTo(DUserInfo& u, const std::vector<std::string>& ids, int64_t amount) {
    for (const auto& id : ids)
        for (const auto& h : u.allHeroes)
            if (h && h->id == id) addHeroExp(*h, u.level, amount);
}

}  // namespace vt::zone
