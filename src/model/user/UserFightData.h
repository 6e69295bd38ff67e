#pragma once
// Another player's fight line-up (2003003): heroes per slot and pet skills, empty entries kept so that list
// positions equal slot numbers. Arena, ranking and resource-war records derive from both.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/hero/Hero.h"
#include "model/hero/Skill.h"
#include "model/wire/DHeroInfo.h"

namespace vt {

class DUserFightInfo : public amf::Typed {
public:
    std::string userId;
    std::string userName;
    int32_t userLevel = 0;
    std::string userIcon;
    std::vector<DHeroInfoPtr> heroSlots;
    std::vector<DSkillInfoPtr> petSkills;
    int32_t fightingNum = 0;
    std::string societyName;
    void fields(amf::Fields& f) override {
        f("userId", userId);
        f("userName", userName);
        f("userLevel", userLevel);
        f("userIcon", userIcon);
        f("heroSlots", heroSlots);
        f("petSkills", petSkills);
        f("fightingNum", fightingNum);
        f("societyName", societyName);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

class UserFightData {
public:
    virtual ~UserFightData() = default;
    void initByMsg(const DUserFightInfo& info);

    const std::vector<HeroPtr>& readHeroSlots() const { return heroSlots; }
    const std::vector<SkillPtr>& readPetSkills() const { return petSkills; }

protected:
    std::string userId;
    std::string userName;
    int32_t userLevel = 0;
    std::vector<HeroPtr> heroSlots;
    std::vector<SkillPtr> petSkills;
    int32_t fightingNum = 0;
    std::string userIcon;
    std::string societyName;
};

}  // namespace vt
