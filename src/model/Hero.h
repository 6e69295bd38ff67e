#pragma once
// An owned (or another player's) hero: level, star, strengthen step, favour, worn armor and trinkets, skills,
// artifact, its pet and its attribute table. This is the least the player record needs; the full attribute
// rule, skill building and growth come with the hero tables. Until then a rebuilt table is the worn trinkets'
// base attributes plus the owner's shared addition, a hero read from a record with a table keeps the server's,
// and the fighting number is kept as set.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/DynamicData.h"
#include "model/DHeroInfo.h"
#include "model/Skill.h"
#include "model/EquipManager.h"

namespace vt {

class User;
class RewardData;
class UserRoziviPet;

using AttributeMap = std::map<int32_t, double>;

class Hero : public DynamicData {
public:
    std::string guid;
    int32_t exp = 0;
    int32_t level = 1;
    int32_t star = 1;
    int32_t strengthen = 0;
    int32_t favourLevel = 0;
    int32_t favourPoint = 0;
    int32_t fightingNumber = 0;
    int32_t battleIdx = -1;
    AttributeMap attributes;
    AttributeMap additionAttributes;  // what the owner's astrolabe adds
    std::array<EquipPtr, 3> equips{};
    std::vector<TrinketPtr> trinkets;  // by trinket slot type; grows to the highest slot filled
    SkillPtr defaultSkill, leaderSkill;
    std::vector<SkillPtr> spSkills, manualSkills, passiveSkills, astrolabeSkills;
    std::shared_ptr<DArtifactInfo> artifact;
    std::shared_ptr<UserRoziviPet> roziviPet;

    void initByMsg(const DHeroInfo& info, const User* owner);
    // Recomputes the table against the owner (none: no owner additions). `shared` is the owner's astrolabe
    // addition when the caller has computed it already for every hero.
    void rebuildAttributes(const User* owner, const AttributeMap* shared = nullptr);
    void rebuildAdditionAttributes(const User* owner, const AttributeMap* shared = nullptr);
    bool changeExp(int32_t change);
    int32_t quality() const;
    bool checkRewardData(const RewardData& r) const;
    const std::string& getId() const { return id; }
    void putTrinket(const TrinketPtr& t);

private:
    bool hasServerTable_ = false;
};
using HeroPtr = std::shared_ptr<Hero>;

class HeroManager {
public:
    static HeroManager& instance();
    // Level and star are taken only above 0; a missing design is logged and the hero still made.
    HeroPtr createHero(const std::string& dataId, const std::string& uid, int32_t level, int32_t star,
                       int32_t strengthen, const User* owner);
    HeroPtr createHeroByInfo(const DHeroInfo& info, const User* owner);

private:
    HeroPtr make(const std::string& dataId, const std::string& uid, int32_t level, int32_t star, int32_t strengthen,
                 const User* owner, bool rebuild);
};

}  // namespace vt
