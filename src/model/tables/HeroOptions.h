#pragma once
// The records of the hero table beside the hero designs: the global options (experience per level, the step at
// which each quality begins, favour points per level), fragment records, favour records and the attack and
// defence types.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "core/data/Data.h"
#include "model/tables/ItemSource.h"

namespace vt {

using AttributeMap = std::map<int32_t, double>;

class HeroOptions : public amf::Typed {
public:
    std::string omnipotentFragmentId;  // item design id (reward type 601)
    int32_t maxFavourLevel = 0;
    int32_t levelMaxAdd = 0;  // levels a hero may stand above the player's level
    std::map<int32_t, int32_t> levelExps;           // hero level -> exp that fills its bar
    std::map<int32_t, int32_t> strengthenQuqlity;   // step at which a quality begins -> quality
    std::map<int32_t, std::string> strengthenDes;   // step -> tip text of the strengthen view
    std::map<int32_t, int32_t> levelFavour;         // favour level -> points that fill its bar
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        f("omnipotentFragmentId", omnipotentFragmentId);
        f("maxFavourLevel", maxFavourLevel);
        f("levelMaxAdd", levelMaxAdd);
        f("levelExps", levelExps);
        f("strengthenQuqlity", strengthenQuqlity);
        f("strengthenDes", strengthenDes);
        f("levelFavour", levelFavour);
    }
    bool amfDynamic() const override { return true; }
};

// A hero's fragments: how many summon it, the preview shown while it is not owned, conversion and resolve.
class HeroFragmentData : public DesignData {
public:
    int32_t amount = 0;
    int32_t heroLevel = 0;
    int32_t heroStrengthen = 0;
    int32_t heroStar = 0;
    int32_t omnipotentTransform = 0;
    std::vector<std::shared_ptr<ItemSource>> outputSource;  // the stages that drop the fragment
    std::string name;  // empty: built from the hero's name
    std::string description;
    std::string resolveId;
    int32_t resolveNumber = 0;
    int32_t resolveType = 0;
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("amount", amount);
        f("heroLevel", heroLevel);
        f("heroStrengthen", heroStrengthen);
        f("heroStar", heroStar);
        f("omnipotentTransform", omnipotentTransform);
        f("outputSource", outputSource);
        f("name", name);
        f("description", description);
        f("resolveId", resolveId);
        f("resolveNumber", resolveNumber);
        f("resolveType", resolveType);
    }
    bool amfDynamic() const override { return true; }
};

// A hero's favour text and the flat bonus of each favour level.
class HeroFavourData : public DesignData {
public:
    std::string favourDes;
    std::map<int32_t, AttributeMap> levelAttributes;
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("favourDes", favourDes);
        f("levelAttributes", levelAttributes);
    }
    bool amfDynamic() const override { return true; }
    // A copy of the level's bonus; empty when the level has none.
    AttributeMap readAttribute(int32_t favourLevel) const;
    // The level's bonus itself, or null: what the attribute rule adds without copying.
    const AttributeMap* levelBonus(int32_t favourLevel) const;
};

// One attack or defence type with its display name and icon.
class HeroAttDefAttribute : public amf::Typed {
public:
    std::optional<std::string> id;
    std::optional<std::string> name;
    std::optional<std::string> icon;
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        f("id", id);
        f("name", name);
        f("icon", icon);
    }
    bool amfDynamic() const override { return true; }
};

}  // namespace vt
