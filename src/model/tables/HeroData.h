#pragma once
// Hero design records: one HeroData per hero (base and growth attributes, skills with unlock limits, a record per
// quality, default armor, combat parameters) and the records it holds. All plain data read from the hero
// table's file; a member missing from the file, or of the wrong kind, keeps the default written here. Keys of
// levels, stars, steps, qualities and attribute ids are read from their decimal texts.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "core/data/Data.h"

namespace vt {

class HeroUiData;

using AttributeMap = std::map<int32_t, double>;

// A skill of a hero design with the strengthen step and star from which it is unlocked.
class HeroSkillData : public amf::Typed {
public:
    std::string skillId;
    int32_t openLimitStrengthen = 0;
    int32_t openLimitStar = 0;
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        f("skillId", skillId);
        f("openLimitStrengthen", openLimitStrengthen);
        f("openLimitStar", openLimitStar);
    }
    bool amfDynamic() const override { return true; }
    // Both limits must hold.
    bool isOpen(int32_t step, int32_t star) const { return step >= openLimitStrengthen && star >= openLimitStar; }
};
using HeroSkillDataPtr = std::shared_ptr<HeroSkillData>;
using HeroSkillList = std::optional<std::vector<HeroSkillDataPtr>>;

// One quality of one hero: its name, icons, figure and the default skill it brings.
class HeroQualityData : public amf::Typed {
public:
    static constexpr const char* DEFAULT_SMALL_ICON = "herodefaults";
    static constexpr const char* DEFAULT_COMMON_ICON = "herodefault";
    static constexpr const char* NO_FIGURE = "empty";

    std::string name;
    std::string description;
    std::optional<std::map<std::string, std::string>> icons;  // "1" small, "2" common-size (the bust)
    std::string resId;                                        // figure and bust resource; "empty": no figure
    // Where the bust's face lies: the bust's place inside a portrait slot that has the face at its origin
    // (both negative). Result cards cut their window of the bust around it.
    std::optional<double> portraitX, portraitY;
    HeroSkillDataPtr defaultHeroSkill;
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        f("name", name);
        f("description", description);
        f("icons", icons);
        f("resId", resId);
        f("portraitX", portraitX);
        f("portraitY", portraitY);
        f("defaultHeroSkill", defaultHeroSkill);
    }
    bool amfDynamic() const override { return true; }
    // The icon under the key, empty when there is none; an id that is not a plain file name gives the default
    // picture of its size (logged).
    std::string icon(const char* key) const;
    // resId checked the same way; a refused id means no figure.
    std::string readResId() const;
};
using HeroQualityDataPtr = std::shared_ptr<HeroQualityData>;

class HeroData : public DesignData {
public:
    int32_t maxLevel = 0;
    int32_t maxStrengthen = 0;
    int32_t gender = 0;
    int32_t profession = 0;
    int32_t initStart = 0;
    int32_t maxStart = 0;
    int32_t grade = 0;
    std::optional<AttributeMap> growupAttributes;  // growth per level
    std::optional<std::string> heroInstruction;
    std::optional<std::string> heroFragmentInstruction;
    std::optional<std::string> strengthenStrategyId;
    std::optional<std::string> startStrategyId;
    bool isCombatUnit = true;
    double fleeProb = 0;
    int32_t moveSpeed = 400;
    int32_t maxThreatAmount = 1;
    double attackCD = 1;
    std::optional<std::string> attType;
    std::optional<std::string> defType;
    HeroSkillList spHeroSkillList;
    HeroSkillList manualHeroSkillList;
    HeroSkillList passiveHeroSkillList;
    HeroSkillDataPtr leaderHeroSkill;
    int32_t deathRage = 0;
    int32_t deathPower = 0;
    std::string artifactId;
    double astrolabeSkillPer = 0;
    AttributeMap baseAttributes;  // only these attributes get base, growth, star and strengthen values
    std::map<int32_t, HeroQualityDataPtr> qualityDatas;
    std::vector<std::string> equips;  // default armor designs
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("maxLevel", maxLevel);
        f("maxStrengthen", maxStrengthen);
        f("gender", gender);
        f("profession", profession);
        f("initStart", initStart);
        f("maxStart", maxStart);
        f("grade", grade);
        f("growupAttributes", growupAttributes);
        f("heroInstruction", heroInstruction);
        f("heroFragmentInstruction", heroFragmentInstruction);
        f("strengthenStrategyId", strengthenStrategyId);
        f("startStrategyId", startStrategyId);
        f("isCombatUnit", isCombatUnit);
        f("fleeProb", fleeProb);
        f("moveSpeed", moveSpeed);
        f("maxThreatAmount", maxThreatAmount);
        f("attackCD", attackCD);
        f("attType", attType);
        f("defType", defType);
        f("spHeroSkillList", spHeroSkillList);
        f("manualHeroSkillList", manualHeroSkillList);
        f("passiveHeroSkillList", passiveHeroSkillList);
        f("leaderHeroSkill", leaderHeroSkill);
        f("deathRage", deathRage);
        f("deathPower", deathPower);
        f("artifactId", artifactId);
        f("astrolabeSkillPer", astrolabeSkillPer);
        f("baseAttributes", baseAttributes);
        f("qualityDatas", qualityDatas);
        f("equips", equips);
    }
    bool amfDynamic() const override { return true; }

    HeroQualityDataPtr readQualityData(int32_t quality) const;
    // 0 when the map or the entry is missing.
    double readGrowupAttribute(int32_t attributeId) const;
    // The default skill of the step's quality, when that quality has one and its limits are met.
    std::optional<std::string> readDefaultSkillDataId(int32_t step, int32_t star) const;
    // The unlocked entries of each list, in list order.
    std::vector<std::string> readSpSkillDataIds(int32_t step, int32_t star) const;
    std::vector<std::string> readManualSkillDataIds(int32_t step, int32_t star) const;
    std::vector<std::string> readPassiveSkillDataIds(int32_t step, int32_t star) const;
    std::optional<std::string> readLeaderSkillDataId(int32_t step, int32_t star) const;
    // The quality's default skill, the manual, special and passive lists, the leader skill; no limits applied.
    std::vector<HeroSkillDataPtr> readAllSkills(int32_t quality) const;
    // Icons 1 and 2 of the quality-1 record; empty when it is missing.
    std::string readDefaultSmallResID() const;
    std::string readDefaultCommonResID() const;
    // The view of a level-1, star-1, step-0 preview of this hero without owner (HeroViews.cpp).
    std::shared_ptr<HeroUiData> readUiData() const;
};
using HeroDataPtr = std::shared_ptr<HeroData>;

// The base of the monster design records of battle stages: the hero design a unit is built from.
class NpcData : public DesignData {
public:
    std::string heroDataId;
    int32_t level = 1;
    int32_t star = 1;
    int32_t strenghten = 0;
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("heroDataId", heroDataId);
        f("level", level);
        f("star", star);
        f("strenghten", strenghten);
    }
    bool amfDynamic() const override { return true; }
};

}  // namespace vt
