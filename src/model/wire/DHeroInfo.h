/*
 * Builds the hero records in layers: DynamicInfo's members first, then the summary's, then the
 * full hero's, with each fields() calling its base before adding its own. A full hero is therefore
 * also a summary, and code that takes a DHeroSimplyInfo can be given a DHeroInfo. Gear, skills and
 * the artifact hang off the hero as shared pointers, which start out null.
 */
#pragma once
// Hero message records: the summary (2006002) and the full hero (2006001) with its armor, trinkets, skills and
// artifact (2023001), and the skill record (2011001).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "core/data/DynamicInfo.h"
#include "model/wire/DEquipInfo.h"

namespace vt {

class DSkillInfo : public DynamicInfo {
public:
    // A new skill record starts at level 1, where the levels of the other records here start at 0.
    int32_t level = 1;
    void fields(amf::Fields& f) override {
        DynamicInfo::fields(f);
        f("level", level);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};
using DSkillInfoPtr = std::shared_ptr<DSkillInfo>;

class DArtifactInfo : public DynamicInfo {
public:
    int32_t strengthenLevel = 0;
    std::vector<std::shared_ptr<DAttributeValueInfo>> initialAttributes;  // the rolls, in slot order
    // The optional keeps a missing list apart from an empty one.
    std::optional<std::vector<std::string>> runeList;  // rune design id per hole; empty text: an empty hole
    std::vector<int32_t> runeHoleList;
    void fields(amf::Fields& f) override {
        DynamicInfo::fields(f);
        f("strengthenLevel", strengthenLevel);
        f("initialAttributes", initialAttributes);
        f("runeList", runeList);
        f("runeHoleList", runeHoleList);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

class DHeroSimplyInfo : public DynamicInfo {
public:
    int32_t level = 0;
    int32_t star = 0;
    int32_t strengthen = 0;
    std::optional<std::map<int32_t, double>> attributes;  // none: the server sent no table
    void fields(amf::Fields& f) override {
        DynamicInfo::fields(f);
        f("level", level);
        f("star", star);
        f("strengthen", strengthen);
        f("attributes", attributes);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

class DHeroInfo : public DHeroSimplyInfo {
public:
    std::string guid;
    int32_t exp = 0;
    std::vector<std::shared_ptr<DEquipInfo>> equips;
    std::vector<std::shared_ptr<DTrinketInfo>> trinkets;
    DSkillInfoPtr defaultSkill;
    // A missing skill list differs from an empty one, so check for a value before walking any of
    // these four lists; the entries are pointers and can be null too.
    std::optional<std::vector<DSkillInfoPtr>> spSkillList;
    std::optional<std::vector<DSkillInfoPtr>> manualSkillList;
    std::optional<std::vector<DSkillInfoPtr>> passiveSkillList;
    std::optional<std::vector<DSkillInfoPtr>> astrolabeSkillList;
    DSkillInfoPtr leaderSkill;
    std::shared_ptr<DArtifactInfo> artifact;
    int32_t favourLevel = 0;
    int32_t favourPoint = 0;
    void fields(amf::Fields& f) override {
        // Goes through the summary, which itself calls DynamicInfo; calling DynamicInfo directly
        // would drop level, star, strengthen and attributes.
        DHeroSimplyInfo::fields(f);
        f("guid", guid);
        f("exp", exp);
        f("equips", equips);
        f("trinkets", trinkets);
        f("defaultSkill", defaultSkill);
        f("spSkillList", spSkillList);
        f("manualSkillList", manualSkillList);
        f("passiveSkillList", passiveSkillList);
        f("astrolabeSkillList", astrolabeSkillList);
        f("leaderSkill", leaderSkill);
        f("artifact", artifact);
        f("favourLevel", favourLevel);
        f("favourPoint", favourPoint);
    }
    // Overridden again because the inherited version would give the size of DHeroSimplyInfo,
    // without the members added here. amfDynamic needs no such override, as the summary's true is
    // inherited.
    size_t amfSameFields() const override { return sizeof(*this); }
};
using DHeroInfoPtr = std::shared_ptr<DHeroInfo>;

}  // namespace vt
