#pragma once
// Item design records, as far as the reward views and the rune queries read them (the item tables' own
// operations come with the item feature).
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/Data.h"
#include "core/OptionalField.h"

namespace vt {

class ItemBasicData : public DesignData {
public:
    std::string name;
    std::string description;
    std::string tips;
    int32_t type = 0;
    int32_t quality = 0;
    int32_t maxAmount = 0;
    std::optional<std::map<std::string, std::string>> icons;  // "1" small, "2" common icon
    int32_t index = 0;
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("name", name);
        f("description", description);
        f("tips", tips);
        f("type", type);
        f("quality", quality);
        f("maxAmount", maxAmount);
        f("icons", icons);
        f("index", index);
    }
    bool amfDynamic() const override { return true; }
};

class ItemRuneData : public ItemBasicData {
public:
    ItemRuneData() { type = 604; }
    int32_t level = 0;
    std::map<std::string, double> runeAttributes;
    std::string nextRuneId;
    int32_t runeHoleType = 0;
    void fields(amf::Fields& f) override {
        ItemBasicData::fields(f);
        f("level", level);
        f("runeAttributes", runeAttributes);
        f("nextRuneId", nextRuneId);
        f("runeHoleType", runeHoleType);
    }
};

}  // namespace vt
