#pragma once
// The star and strengthen strategies that several heroes share: per star (or strengthen step) the attribute
// bonus at that star and the cost and limit of rising to the next.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "core/data/Data.h"
#include "model/tables/RewardData.h"

namespace vt {

using AttributeMap = std::map<int32_t, double>;

// What one star does to one attribute: a flat amount, and a fraction added to the growth per level.
class HeroStarAttribute : public amf::Typed {
public:
    double add = 0;
    double grow = 0;  // 0.2 makes growth 1.2 times its base
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        f("add", add);
        f("grow", grow);
    }
    bool amfDynamic() const override { return true; }
};
using HeroStarAttributePtr = std::shared_ptr<HeroStarAttribute>;

// One star: its attribute terms, and the costs and limit of rising from it to the next star.
class HeroStarData : public amf::Typed {
public:
    int32_t limitHeroLevel = 0;
    std::optional<std::map<int32_t, HeroStarAttributePtr>> attributes;
    int32_t fragmentAmount = 0;
    int32_t money = 0;
    std::string addStarDes;
    int32_t explodeFragment = 0;  // fragments a duplicate of this star turns into
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        f("limitHeroLevel", limitHeroLevel);
        f("attributes", attributes);
        f("fragmentAmount", fragmentAmount);
        f("money", money);
        f("addStarDes", addStarDes);
        f("explodeFragment", explodeFragment);
    }
    bool amfDynamic() const override { return true; }
    HeroStarAttributePtr readAttribute(int32_t attributeId) const;
};
using HeroStarDataPtr = std::shared_ptr<HeroStarData>;

class HeroStarStrategyData : public DesignData {
public:
    std::map<int32_t, HeroStarDataPtr> datas;  // star -> record
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("datas", datas);
    }
    bool amfDynamic() const override { return true; }
    HeroStarDataPtr readHeroStarData(int32_t star) const;
};

// One strengthen step: the total bonus at this step, and the cost and limit of rising to the next.
class HeroStrengthenData : public amf::Typed {
public:
    int32_t limitHeroLevel = 0;
    std::optional<AttributeMap> attributes;
    std::vector<std::shared_ptr<RewardData>> consumeMaterials;
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        f("limitHeroLevel", limitHeroLevel);
        f("attributes", attributes);
        f("consumeMaterials", consumeMaterials);
    }
    bool amfDynamic() const override { return true; }
    // 0 when the map or the entry is missing.
    double readAttribute(int32_t attributeId) const;
};
using HeroStrengthenDataPtr = std::shared_ptr<HeroStrengthenData>;

class HeroStrengthenStrategyData : public DesignData {
public:
    std::map<int32_t, HeroStrengthenDataPtr> datas;  // step -> record
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("datas", datas);
    }
    bool amfDynamic() const override { return true; }
    HeroStrengthenDataPtr readHeroStrengthenData(int32_t step) const;
};

}  // namespace vt
