/*
 * Turns a monster design into a run-time monster and copies one design into another. createMonster
 * sets the id and the design's numbers first, then adds equipment, attributes and skills in that
 * order.
 */
#include "battle/flow/stage/MonsterData.h"

#include "battle/flow/stage/Monster.h"
#include "core/base/GUID.h"
#include "model/hero/HeroManager.h"
#include "model/tables/HeroContainer.h"

namespace vt {

HeroDataPtr MonsterData::heroData() const { return HeroContainer::instance()->readHeroData(heroDataId); }

std::shared_ptr<Monster> MonsterData::createMonster(const std::optional<std::string>& monsterId) const {
    // The monster keeps the design it came from; a design not held by a shared owner is copied.
    std::shared_ptr<const MonsterData> held = weak_from_this().lock();
    // A design living on the stack has no shared owner, so held is null and the monster gets a
    // copy that outlives this call. The const cast is there because Monster stores a pointer to a
    // non-const design.
    auto self = held ? std::const_pointer_cast<MonsterData>(held) : std::make_shared<MonsterData>(*this);
    auto m = std::make_shared<Monster>(self);
    m->id = monsterId ? *monsterId : GUID::createGUID();
    m->dataId = heroDataId;
    m->level = level;
    m->star = star;
    m->strengthen = strenghten;
    // Without a hero design the monster is still returned, never null, but with no equipment,
    // attributes or skills built.
    if (!heroData()) return m;
    HeroManager::instance().resetDefaultEquips(*m);
    m->rebuildAttributes(nullptr);
    m->buildSkills();
    return m;
}

std::shared_ptr<MonsterData> MonsterData::clone(std::shared_ptr<MonsterData> obj) const {
    if (!obj) obj = std::make_shared<MonsterData>();
    obj->id = id;
    obj->heroDataId = heroDataId;
    obj->level = level;
    obj->star = star;
    obj->strenghten = strenghten;
    if (name) obj->name = name;
    obj->isBoss = isBoss;
    obj->scaleFactor = scaleFactor;
    obj->bUntraceable = bUntraceable;
    // Copies the list but shares its reward records, so editing a reward through one design shows
    // in the other.
    obj->dropList = dropList;
    obj->randomDropAmount = randomDropAmount;
    if (randomDrops) obj->randomDrops = randomDrops;
    obj->dynamicMembers = dynamicMembers;
    return obj;
}

}  // namespace vt
