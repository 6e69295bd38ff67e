#include "model/Hero.h"

#include <algorithm>

#include "core/Utility.h"
#include "model/HeroContainer.h"
#include "model/ModelLinks.h"
#include "model/RewardData.h"
#include "model/User.h"
#include "model/UserManager.h"

namespace vt {

namespace {
std::vector<SkillPtr> skillsOf(const std::vector<DSkillInfoPtr>& list) {
    std::vector<SkillPtr> out;
    for (const auto& s : list) {
        if (!s) continue;
        auto k = std::make_shared<Skill>();
        k->initByMsg(*s);
        out.push_back(std::move(k));
    }
    return out;
}
SkillPtr skillOf(const DSkillInfoPtr& s) {
    if (!s) return nullptr;
    auto k = std::make_shared<Skill>();
    k->initByMsg(*s);
    return k;
}
}  // namespace

void Hero::putTrinket(const TrinketPtr& t) {
    int32_t slot = t->type();
    if (slot < 0 || slot > 3) return;
    if (trinkets.size() <= static_cast<size_t>(slot)) trinkets.resize(static_cast<size_t>(slot) + 1);
    trinkets[static_cast<size_t>(slot)] = t;
}

void Hero::initByMsg(const DHeroInfo& info, const User* owner) {
    DynamicData::initByMsg(info);
    guid = info.guid;
    exp = info.exp;
    level = info.level;
    star = info.star;
    strengthen = info.strengthen;
    favourLevel = info.favourLevel;
    favourPoint = info.favourPoint;
    if (info.attributes) attributes = *info.attributes;
    hasServerTable_ = info.attributes.has_value();
    for (const auto& e : info.equips) {
        if (!e) continue;
        auto piece = EquipManager::instance().createEquipByInfo(*e);
        int32_t slot = piece->type();
        if (slot >= 0 && slot < 3) equips[static_cast<size_t>(slot)] = piece;
    }
    for (const auto& t : info.trinkets) {
        if (!t) continue;
        if (auto worn = EquipManager::instance().createTrinketByInfo(*t)) putTrinket(worn);
    }
    if (info.artifact) artifact = info.artifact;
    defaultSkill = skillOf(info.defaultSkill);
    leaderSkill = skillOf(info.leaderSkill);
    if (info.passiveSkillList) passiveSkills = skillsOf(*info.passiveSkillList);
    if (info.spSkillList) spSkills = skillsOf(*info.spSkillList);
    if (info.manualSkillList) manualSkills = skillsOf(*info.manualSkillList);
    if (info.astrolabeSkillList) astrolabeSkills = skillsOf(*info.astrolabeSkillList);
    if (!info.attributes) rebuildAttributes(owner);
}

void Hero::rebuildAdditionAttributes(const User* owner, const AttributeMap* shared) {
    if (!owner) {
        additionAttributes.clear();
        return;
    }
    additionAttributes = shared ? *shared : owner->astrolabe->readAllAstrolabeAttributesAddition(*owner);
}

void Hero::rebuildAttributes(const User* owner, const AttributeMap* shared) {
    rebuildAdditionAttributes(owner, shared);
    attributes.clear();
    for (const auto& t : trinkets)
        if (t)
            for (const auto& [k, v] : t->baseAttributes) attributes[k] += v;
    for (const auto& [k, v] : additionAttributes) attributes[k] += v;
}

int32_t Hero::quality() const { return HeroContainer::instance()->readQuality(strengthen); }

bool Hero::checkRewardData(const RewardData& r) const {
    return dataId && *dataId == r.rewardDataID && level >= r.readLevel() && quality() >= r.readQuality() &&
           star > r.readStar();
}

bool Hero::changeExp(int32_t change) {
    auto table = HeroContainer::instance();
    int32_t need = table->readLevelExp(level);
    int32_t next = table->readLevelExp(level + 1);
    if (need < 0) {
        Utility::debug(this, "addExp error! currentLevelMaxExp is null!");
        return false;
    }
    int64_t total = int64_t{exp} + change;
    if (total < 0) return false;
    total = std::min<int64_t>(total, 2'000'000'000);
    const auto& user = UserManager::instance().user;
    const int64_t cap = int64_t{user ? user->level : 0} + (table->options ? table->options->levelMaxAdd : 0);
    bool canGain = next >= 0 && level < cap;
    exp = static_cast<int32_t>(total);
    const int32_t oldLevel = level;
    while (canGain) {
        if (exp < need) break;
        exp -= need;
        ++level;
        need = table->readLevelExp(level);
        next = table->readLevelExp(level + 1);
        if (need < 0) break;
        canGain = next >= 0 && level < cap;
    }
    if (!canGain && need >= 0 && exp > need) exp = need;
    if (level != oldLevel) rebuildAttributes(user.get());
    if (change > 0) ModelLinks::screens().playFile(level > oldLevel ? "hero_levelup" : "hero_exp");
    return true;
}

HeroManager& HeroManager::instance() {
    static HeroManager m;
    return m;
}

HeroPtr HeroManager::createHero(const std::string& dataId, const std::string& uid, int32_t level, int32_t star,
                                int32_t strengthen, const User* owner) {
    return make(dataId, uid, level, star, strengthen, owner, true);
}

HeroPtr HeroManager::make(const std::string& dataId, const std::string& uid, int32_t level, int32_t star,
                          int32_t strengthen, const User* owner, bool rebuild) {
    auto h = std::make_shared<Hero>();
    h->id = uid;
    h->dataId = dataId;
    if (level > 0) h->level = level;
    if (star > 0) h->star = star;
    h->strengthen = strengthen;
    if (!HeroContainer::instance()->readHeroData(dataId)) {
        Utility::debug(this, "createHero error! Hero Data is null! dataId:" + dataId);
        return h;
    }
    if (rebuild) h->rebuildAttributes(owner);
    return h;
}

HeroPtr HeroManager::createHeroByInfo(const DHeroInfo& info, const User* owner) {
    // The table is rebuilt once at the end; the factory's first computation would be overwritten.
    auto h = make(info.dataId, info.id, info.level, info.star, info.strengthen, owner, false);
    h->initByMsg(info, owner);
    if (info.attributes) h->rebuildAttributes(owner);  // without a server table initByMsg has just computed it
    return h;
}

}  // namespace vt
