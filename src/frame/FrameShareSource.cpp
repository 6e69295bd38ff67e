#include "frame/FrameShareSource.h"

#include "model/hero/Hero.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/user/UserRozivi.h"

namespace vt {

namespace {
int32_t rankOf(const std::function<int32_t()>& fn) { return fn ? fn() : -1; }
}  // namespace

FrameShareSource::Hooks& FrameShareSource::hooks() {
    static Hooks h;
    return h;
}

std::string FrameShareSource::userName() {
    auto& user = UserManager::instance().user;
    return user ? user->name.value_or("") : "";
}

std::string FrameShareSource::zoneName() { return hooks().zoneName ? hooks().zoneName() : ""; }
int32_t FrameShareSource::fightRank() { return rankOf(hooks().fightRank); }
int32_t FrameShareSource::arenaRank() { return rankOf(hooks().arenaRank); }
int32_t FrameShareSource::artifactBattleRank() { return rankOf(hooks().artifactBattleRank); }

std::optional<ShareHero> FrameShareSource::heroByDataId(const std::string& dataId) {
    auto& user = UserManager::instance().user;
    auto hero = user ? user->readHeroByDataId(dataId) : nullptr;
    if (!hero) return std::nullopt;
    ShareHero h;
    h.id = hero->id;
    h.dataId = hero->dataId.value_or(dataId);
    h.quality = hero->quality();
    h.level = hero->level;
    h.star = hero->star;
    h.fightingNumber = hero->fightingNumber();
    // The name is that of the hero's current quality.
    if (auto design = HeroContainer::instance()->readHeroData(h.dataId))
        if (auto q = design->readQualityData(h.quality)) h.name = q->name;
    if (hero->artifact) {
        h.artifactLevel = hero->artifact->strengthenLevel;
        if (auto& fn = hooks().artifactName) h.artifactName = fn(hero->artifact->dataId.value_or(""));
    }
    return h;
}

std::optional<SharePet> FrameShareSource::pet(int32_t index) {
    auto& user = UserManager::instance().user;
    if (!user || !user->rozivi || index < 0 || size_t(index) >= user->rozivi->pets.size()) return std::nullopt;
    const auto& p = user->rozivi->pets[size_t(index)];
    if (!p) return std::nullopt;
    SharePet out;
    out.level = p->level;
    if (auto& fn = hooks().petName) out.name = fn(index);
    return out;
}

int32_t FrameShareSource::roziviLevel() {
    auto& user = UserManager::instance().user;
    return user && user->rozivi ? user->rozivi->level : 0;
}

}  // namespace vt
