#pragma once
// The item design records of each kind, one table of the item container per kind (ItemContainer.h). Each
// presets its item type; members missing from the table file, or of the wrong kind there, keep the defaults
// below.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/RandomBox.h"
#include "model/tables/ItemBasicData.h"
#include "model/tables/ItemSource.h"
#include "platform/amf/Value.h"

namespace vt {

class ArtifactRuneUiData;
class ItemPetGemUiData;

using AttributeTable = std::map<int32_t, double>;  // attribute id -> value (percent attributes as fractions)

class ItemNormalData : public ItemBasicData {
public:
    ItemNormalData() { type = 601; }
    std::vector<std::shared_ptr<ItemSource>> outputSource;
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        ItemBasicData::fields(f);
        f("outputSource", outputSource);
    }
};

class ItemPetGemData : public ItemBasicData {
public:
    ItemPetGemData() { type = 602; }
    AttributeTable attributes;
    amf::Value dropInstances{amf::Null{}};
    std::optional<std::map<std::string, int32_t>> synthDataIds;  // none: the gem cannot be synthesised
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        ItemBasicData::fields(f);
        f("attributes", attributes);
        f("dropInstances", dropInstances);
        f("synthDataIds", synthDataIds);
    }
    // A copy of the gem's attributes, made on the first call and answered again on every later one.
    const AttributeTable& readAttributes() const;
    // The pet screens' view: texts, icons, the attributes and the player's count of the gem.
    std::shared_ptr<ItemPetGemUiData> readUiData() const;

private:
    mutable std::optional<AttributeTable> attributesCopy_;
};

class ItemHeroExpData : public ItemBasicData {
public:
    ItemHeroExpData() { type = 603; }
    int32_t addExp = 0;
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        ItemBasicData::fields(f);
        f("addExp", addExp);
    }
    // A HeroLvupUiData whose exp is addExp.
    RewardUiDataPtr readRewardUiData() const override;
};

class ItemRuneData : public ItemBasicData {
public:
    ItemRuneData() { type = 604; }
    int32_t level = 0;
    AttributeTable runeAttributes;
    std::string nextRuneId;  // empty: the rune upgrades into none
    int32_t runeHoleType = 0;
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        ItemBasicData::fields(f);
        f("level", level);
        f("runeAttributes", runeAttributes);
        f("nextRuneId", nextRuneId);
        f("runeHoleType", runeHoleType);
    }
    std::shared_ptr<ArtifactRuneUiData> readRuneUiData() const;
};

class ItemTreasureBoxData : public ItemBasicData {
public:
    ItemTreasureBoxData() { type = 605; }
    int32_t amount = 1;
    std::shared_ptr<RandomBox> randItems;  // the server draws; the client never reads it
    bool isOpen = false;
    bool isLottery = false;  // opened one at a time, its contents shown as a draw
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        ItemBasicData::fields(f);
        f("amount", amount);
        f("randItems", randItems);
        f("isOpen", isOpen);
        f("isLottery", isLottery);
    }
    // The card view with the parameter USE_ONLY_ONE = isLottery, always present.
    RewardUiDataPtr readRewardUiData() const override;
};

class ItemElementData : public ItemBasicData {
public:
    ItemElementData() { type = 606; }
    int32_t elementType = 0;
    int32_t repulsiveElementType = 0;
    int32_t initLevel = 0;
    std::vector<amf::Value> addAttributes;
    std::vector<int32_t> elementExpList;  // its length minus one is the top level
    int32_t soulAoumt = 0;
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        ItemBasicData::fields(f);
        f("elementType", elementType);
        f("repulsiveElementType", repulsiveElementType);
        f("initLevel", initLevel);
        f("addAttributes", addAttributes);
        f("elementExpList", elementExpList);
        f("soulAoumt", soulAoumt);
    }
};

class ItemHeroFavourData : public ItemBasicData {
public:
    ItemHeroFavourData() { type = 608; }
    int32_t addPoint = 0;
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        ItemBasicData::fields(f);
        f("addPoint", addPoint);
    }
    // A HeroLvupUiData whose exp is addPoint.
    RewardUiDataPtr readRewardUiData() const override;
};

}  // namespace vt
