/*
 * Builds heroes through one shared path: the create methods hand their arguments to make, which
 * fills in the identity, checks the design, puts on armor, computes attributes and then builds
 * skills. For a server record the attribute computation is held back while the record is laid over
 * the fresh hero, and runs once that is done. The caller gets a hero object even when the design
 * is unknown.
 */
#include "model/hero/HeroManager.h"

#include "core/base/Utility.h"
#include "model/hero/Hero.h"
#include "model/items/EquipManager.h"
#include "model/tables/HeroContainer.h"

namespace vt {

HeroManager& HeroManager::instance() {
    static HeroManager m;
    return m;
}

HeroPtr HeroManager::make(const std::string& dataId, const std::string& uid, int32_t level, int32_t star,
                          int32_t strengthen, const User* owner, bool defaultEquips, bool holdRebuild) {
    auto h = std::make_shared<Hero>();
    h->rebuildHeld_ = holdRebuild;
    h->id = uid;
    h->dataId = dataId;
    if (level > 0) h->level = level;
    if (star > 0) h->star = star;
    h->strengthen = strengthen;
    if (!HeroContainer::instance()->readHeroData(dataId)) {
        Utility::debug(this, "createHero error! Hero Data is null! dataId:" + dataId);
        return h;
    }
    if (defaultEquips) resetDefaultEquips(*h);
    // Default armor has to be on by now, because the computation adds the worn pieces.
    h->rebuildAttributes(owner);
    h->buildSkills();
    return h;
}

HeroPtr HeroManager::createHero(const std::string& dataId, const std::string& uid, int32_t level, int32_t star,
                                int32_t strengthen, const User* owner) {
    return make(dataId, uid, level, star, strengthen, owner, true);
}

HeroPtr HeroManager::createFragmentHero(const std::string& dataId, const std::string& uid, int32_t level,
                                        int32_t star, int32_t strengthen) {
    return make(dataId, uid, level, star, strengthen, nullptr, false);
}

HeroPtr HeroManager::createHeroByInfo(const DHeroInfo& info, const User* owner) {
    // The table is computed once, at the end: the factory's and the fill's own computations would be replaced
    // by it. Even a record that carries the server's table gets the client's computation.
    auto h = make(info.dataId, info.id, info.level, info.star, info.strengthen, owner, true, true);
    h->initByMsg(info, owner);
    // Released before the last call, which would otherwise be held too and leave the hero without
    // its computed table.
    h->rebuildHeld_ = false;
    h->rebuildAttributes(owner);
    return h;
}

void HeroManager::resetDefaultEquips(Hero& hero) {
    auto design = hero.heroData();
    if (!design) return;
    // An id that yields no piece is skipped and the remaining ones still go on.
    for (const auto& equipId : design->equips)
        if (auto piece = EquipManager::instance().createEquip(equipId, "", 0)) hero.addEquip(piece, nullptr);
}

}  // namespace vt
