/*
 * Answers the share posts' questions from two places: the player record held by UserManager, read
 * afresh on each call, and ShareFeatureLink for the values other features own. Heroes and pets are
 * handed out as plain copies, filled field by field. A missing player record gives an empty name,
 * no hero or pet, or level 0, so these can be asked before a player exists.
 */
#include "frame/FrameShareSource.h"

#include "model/hero/Hero.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/user/UserRozivi.h"

namespace vt {

std::string FrameShareSource::userName() {
    auto& user = UserManager::instance().user;
    return user ? user->name.value_or("") : "";
}

std::string FrameShareSource::zoneName() { return ShareFeatureLink::get().zoneName(); }
int32_t FrameShareSource::fightRank() { return ShareFeatureLink::get().fightRank(); }
int32_t FrameShareSource::arenaRank() { return ShareFeatureLink::get().arenaRank(); }
int32_t FrameShareSource::artifactBattleRank() { return ShareFeatureLink::get().artifactBattleRank(); }

std::optional<ShareHero> FrameShareSource::heroByDataId(const std::string& dataId) {
    auto& user = UserManager::instance().user;
    auto hero = user ? user->readHeroByDataId(dataId) : nullptr;
    if (!hero) return std::nullopt;
    ShareHero h;
    h.id = hero->id;
    // A record without a design id takes the requested one, so the design lookup below has a key.
    h.dataId = hero->dataId.value_or(dataId);
    h.quality = hero->quality();
    h.level = hero->level;
    h.star = hero->star;
    h.fightingNumber = hero->fightingNumber();
    // The name is that of the hero's current quality.
    if (auto design = HeroContainer::instance()->readHeroData(h.dataId))
        if (auto q = design->readQualityData(h.quality)) h.name = q->name;
    // Without an artifact both artifact fields keep the defaults of ShareHero.
    if (hero->artifact) {
        h.artifactLevel = hero->artifact->strengthenLevel;
        h.artifactName = ShareFeatureLink::get().artifactName(hero->artifact->dataId.value_or(""));
    }
    return h;
}

std::optional<SharePet> FrameShareSource::pet(int32_t index) {
    auto& user = UserManager::instance().user;
    // The sign is tested before the cast to size_t, which would turn -1 into a huge number. With 3
    // pets the valid indexes are 0 to 2, and a slot in range can still be empty.
    if (!user || !user->rozivi || index < 0 || size_t(index) >= user->rozivi->pets.size()) return std::nullopt;
    const auto& p = user->rozivi->pets[size_t(index)];
    if (!p) return std::nullopt;
    SharePet out;
    out.level = p->level;
    out.name = ShareFeatureLink::get().petName(index);
    return out;
}

int32_t FrameShareSource::roziviLevel() {
    auto& user = UserManager::instance().user;
    return user && user->rozivi ? user->rozivi->level : 0;
}

}  // namespace vt
