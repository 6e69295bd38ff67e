#pragma once
// The equipment design table: armor designs by id (the base map), trinket designs by id, the equipment options
// (trinket levels, colour ranges of rolled attributes, slot opening levels) and the armor strengthen costs. Read
// once from its file and never changed; lookups only read, so an unknown id or level answers null (or the
// stated default) and creates nothing. Members the client carries without reading are kept as they come.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/ISingletonManager.h"
#include "core/data/DesignDataContainer.h"
#include "core/data/DesignInstance.h"
#include "model/hero/AttributeSum.h"
#include "model/tables/RewardData.h"

namespace vt {

using AttributeMap = std::map<int32_t, double>;
using IconMap = std::optional<std::map<std::string, std::string>>;
using RewardList = std::vector<std::shared_ptr<RewardData>>;

// The icon of a design under its key ("1" small, "2" common). An icon is a file name: one that could name a
// path ("/", "\", "..", control characters) is refused with a log line and the default picture ("") is used.
std::string readDesignIcon(const IconMap& icons, const std::string& key, const std::string& who);

// The card view of a cost or material of the tables; null (with a log line) for an entry without a view, a
// record of type 0 included, whose view cannot be made.
RewardUiDataPtr readCostView(const std::shared_ptr<RewardData>& cost, const std::string& who);

class EquipData : public DesignData {
public:
    std::string name;
    IconMap icons;
    int32_t type = 0;  // armor slot type: 0 helmet, 1 body armour, 2 shoes
    int32_t quality = 0;
    int32_t strengthenLevelInit = 0;
    double strengthenMultiple = 0;  // strengthen levels allowed per hero level
    int32_t evolveLimitHeroLevel = 0;
    std::string evolveDataId;  // empty: the last design of its line
    AttributeMap attributes;
    amf::Value strengthenAttributes;  // groups of per-step gains, kept in stored order
    std::optional<RewardList> evolveMaterial;
    amf::Value strengthenAttributesCache;

    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("name", name);
        f("icons", icons);
        f("type", type);
        f("quality", quality);
        f("strengthenLevelInit", strengthenLevelInit);
        f("strengthenMultiple", strengthenMultiple);
        f("evolveLimitHeroLevel", evolveLimitHeroLevel);
        f("evolveDataId", evolveDataId);
        f("attributes", attributes);
        f("strengthenAttributes", strengthenAttributes);
        f("evolveMaterial", evolveMaterial);
        f("strengthenAttributesCache", strengthenAttributesCache);
    }
    bool amfDynamic() const override { return true; }

    // The groups merged in stored order, a later group's value replacing an earlier one; null groups, keys that
    // are no attribute id and values that are no number are skipped.
    AttributeMap readStrengthenAttributes() const;
    // The same merge into a sum (entries it names are replaced, others kept).
    void readStrengthenAttributes(AttributeSum& gains) const;
};

class TrinketData : public DesignData {
public:
    std::string name;
    int32_t limitWearLevel = 0;
    IconMap icons;
    int32_t type = 0;  // trinket slot type 0 to 3
    int32_t quality = 0;
    int32_t polishCostMoney = 0;
    int32_t transferCostMoney = 0;
    int32_t sellPrice = 0;  // in units of EquipOptionsData::leafDataId
    amf::Value baseAttributes, randomAttributes, randomAttributesScope;

    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("name", name);
        f("limitWearLevel", limitWearLevel);
        f("icons", icons);
        f("type", type);
        f("quality", quality);
        f("polishCostMoney", polishCostMoney);
        f("transferCostMoney", transferCostMoney);
        f("sellPrice", sellPrice);
        f("baseAttributes", baseAttributes);
        f("randomAttributes", randomAttributes);
        f("randomAttributesScope", randomAttributesScope);
    }
    bool amfDynamic() const override { return true; }
};

// A value lies in the range when min <= value < max.
class AttributeValueMinMax : public amf::Typed {
public:
    double min = 0;
    double max = 0;
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        f("min", min);
        f("max", max);
    }
    bool amfDynamic() const override { return true; }
    bool contains(double v) const { return min <= v && v < max; }
};

class AttributeTypeColor : public amf::Typed {
public:
    int32_t type = 0;
    amf::Value qulityColor;  // colour number -> AttributeValueMinMax, walked in stored order
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        f("type", type);
        f("qulityColor", qulityColor);
    }
    bool amfDynamic() const override { return true; }
    // The colour of a rolled value: 1 below 1, else the first colour whose range holds it; 5 when none does
    // (or the one found is 0).
    int32_t colorOf(double value) const;
};

class RandomAttributeColorData : public amf::Typed {
public:
    int32_t level = 0;
    std::optional<std::map<int32_t, std::shared_ptr<AttributeTypeColor>>> attributeTypeColor;
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        f("level", level);
        f("attributeTypeColor", attributeTypeColor);
    }
    bool amfDynamic() const override { return true; }
};

class TrinketLevelOption : public amf::Typed {
public:
    int32_t level = 0;
    std::optional<std::map<std::string, RewardList>> consumeDataList;  // quality as text -> cost to the next level
    int32_t userLevel = 0;
    double addPercent = 0;
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        f("level", level);
        f("consumeDataList", consumeDataList);
        f("userLevel", userLevel);
        f("addPercent", addPercent);
    }
    bool amfDynamic() const override { return true; }
    // The cost list of the quality; empty when there is none.
    RewardList readConsumeDatas(int32_t quality) const;
    // The first entry of that list, or null.
    std::shared_ptr<RewardData> firstConsumeData(int32_t quality) const;
};

class EquipOptionsData : public amf::Typed {
public:
    int32_t trinketPolishRevertCash = 0;
    int32_t trinketMaxAmount = 0;
    std::optional<std::map<int32_t, std::shared_ptr<RandomAttributeColorData>>> randomAttributeColorMap;
    std::string leafDataId;
    int32_t trinketStrengthenOpen = 0;
    int32_t trinketCanStrengthenLevel = 0;
    int32_t trinketStrengthenLevel = 21;
    std::optional<std::map<std::string, int32_t>> trinkLevelLimits;  // slot type as text -> player level
    std::optional<std::map<std::string, std::shared_ptr<TrinketLevelOption>>> trinketLevelOption;
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        f("trinketPolishRevertCash", trinketPolishRevertCash);
        f("trinketMaxAmount", trinketMaxAmount);
        f("randomAttributeColorMap", randomAttributeColorMap);
        f("leafDataId", leafDataId);
        f("trinketStrengthenOpen", trinketStrengthenOpen);
        f("trinketCanStrengthenLevel", trinketCanStrengthenLevel);
        f("trinketStrengthenLevel", trinketStrengthenLevel);
        f("trinkLevelLimits", trinkLevelLimits);
        f("trinketLevelOption", trinketLevelOption);
    }
    bool amfDynamic() const override { return true; }
};

class StrengthenCostData : public amf::Typed {
public:
    std::optional<std::map<int32_t, int64_t>> costMap;  // strengthen level -> money of the step to the next
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override { f("costMap", costMap); }
    bool amfDynamic() const override { return true; }
};

class EquipContainer : public DesignDataContainer, public ISingletonManager {
public:
    std::map<std::string, std::shared_ptr<TrinketData>> trinketsDatas;
    std::shared_ptr<EquipOptionsData> options = std::make_shared<EquipOptionsData>();
    std::shared_ptr<StrengthenCostData> costData = std::make_shared<StrengthenCostData>();
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("trinketsDatas", trinketsDatas);
        f("options", options);
        f("costData", costData);
    }
    bool amfDynamic() const override { return true; }

    // Registers the table's classes under their "vt.equip." aliases, before the design files are read.
    static void registerClassAliases();

    // The table read from its file, or an empty one (default options, no costs) kept from the first call.
    static std::shared_ptr<EquipContainer> instance() { return DesignInstance<EquipContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override { return DesignInstance<EquipContainer>::take(inst); }

    // Armor designs are found with blanks around the id trimmed; trinket designs only under the exact id.
    std::shared_ptr<EquipData> readEquipData(const std::optional<std::string>& id) const {
        return readDesignDataAs<EquipData>(id);
    }
    std::shared_ptr<TrinketData> readTrinketData(const std::string& id) const;
    // The player level at which the trinket slot opens; 0 for an unlisted slot.
    int32_t readTinkLevelLimit(int32_t type) const;
    std::shared_ptr<TrinketLevelOption> readTinkLevelOption(int32_t level) const;
    // The options, or the defaults when the file had none (the member may have been read as null).
    const EquipOptionsData& opts() const;
    // Money of the armor strengthen step from the level to the next; 0 without an entry.
    int64_t readStrengthenCost(int32_t level) const;
};

}  // namespace vt
