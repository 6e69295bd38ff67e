/*
 * Gives each kind of worn gear its own layout on top of the members that DynamicInfo lists. A
 * trinket keeps its base attributes in a map, one value per key, but its rolled ones in a list of
 * type and value pairs, so one type can appear more than once and the order is kept.
 */
#pragma once
// Message records of worn armor (2005001), trinkets (2005002) and their rolled attributes (2005003).
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/data/DynamicInfo.h"

namespace vt {

class DEquipInfo : public DynamicInfo {
public:
    int32_t strengthenCount = 0;
    void fields(amf::Fields& f) override {
        // The base's members come first; without this call they would be missing from the record.
        DynamicInfo::fields(f);
        f("strengthenCount", strengthenCount);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

// Unlike the two gear records it does not override amfDynamic, so the base's answer holds.
class DAttributeValueInfo : public amf::Typed {
public:
    int32_t type = 0;
    double value = 0;
    void fields(amf::Fields& f) override {
        f("type", type);
        f("value", value);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

class DTrinketInfo : public DynamicInfo {
public:
    int32_t level = 0;
    std::map<int32_t, double> baseAttributes;
    std::vector<std::shared_ptr<DAttributeValueInfo>> randomAttributes;
    void fields(amf::Fields& f) override {
        DynamicInfo::fields(f);
        f("level", level);
        f("baseAttributes", baseAttributes);
        f("randomAttributes", randomAttributes);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

}  // namespace vt
