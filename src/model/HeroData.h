#pragma once
// Hero design records, as far as the player record reads them (grants, fragments, card texts and icons). The
// growth, skill and favour records come with the hero tables of their own.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/Data.h"
#include "core/OptionalField.h"

namespace vt {

class HeroQualityData : public amf::Typed {
public:
    std::string name;
    std::string description;
    std::optional<std::map<std::string, std::string>> icons;  // "1" small, "2" common icon
    void fields(amf::Fields& f) override {
        f("name", name);
        f("description", description);
        f("icons", icons);
    }
    bool amfDynamic() const override { return true; }
    std::string icon(const char* key) const;
};

class HeroData : public DesignData {
public:
    int32_t maxLevel = 0;
    int32_t profession = 0;
    int32_t initStart = 0;
    std::optional<std::string> heroInstruction;
    std::optional<std::string> heroFragmentInstruction;
    std::string startStrategyId;
    std::map<std::string, std::shared_ptr<HeroQualityData>> qualityDatas;
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("maxLevel", maxLevel);
        f("profession", profession);
        f("initStart", initStart);
        f("heroInstruction", heroInstruction);
        f("heroFragmentInstruction", heroFragmentInstruction);
        f("startStrategyId", startStrategyId);
        f("qualityDatas", qualityDatas);
    }
    bool amfDynamic() const override { return true; }

    std::shared_ptr<HeroQualityData> readQualityData(int32_t quality) const;
    // Icons 1 and 2 of the quality-1 record; empty when it is missing.
    std::string readDefaultSmallResID() const;
    std::string readDefaultCommonResID() const;
};

class HeroStarData : public amf::Typed {
public:
    int32_t limitHeroLevel = 0;
    int32_t explodeFragment = 0;  // fragments a duplicate of this star turns into
    void fields(amf::Fields& f) override {
        f("limitHeroLevel", limitHeroLevel);
        f("explodeFragment", explodeFragment);
    }
    bool amfDynamic() const override { return true; }
};

class HeroStarStrategyData : public DesignData {
public:
    std::map<std::string, std::shared_ptr<HeroStarData>> datas;  // star -> record
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("datas", datas);
    }
    bool amfDynamic() const override { return true; }
};

class HeroFragmentData : public DesignData {
public:
    std::string name;
    std::string description;
    int32_t amount = 0;
    std::string resolveId;
    int32_t resolveNumber = 0;
    int32_t resolveType = 0;
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("name", name);
        f("description", description);
        f("amount", amount);
        f("resolveId", resolveId);
        f("resolveNumber", resolveNumber);
        f("resolveType", resolveType);
    }
    bool amfDynamic() const override { return true; }
};

class HeroOptions : public amf::Typed {
public:
    int32_t levelMaxAdd = 0;
    std::map<std::string, int32_t> levelExps;
    std::map<std::string, int32_t> strengthenQuqlity;  // step at which a quality begins -> quality
    void fields(amf::Fields& f) override {
        f("levelMaxAdd", levelMaxAdd);
        f("levelExps", levelExps);
        f("strengthenQuqlity", strengthenQuqlity);
    }
    bool amfDynamic() const override { return true; }
};

}  // namespace vt
