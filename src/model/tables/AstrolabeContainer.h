#pragma once
// The astrolabe design table: the charts, each with its points (one hero each, at most one gold point) and its
// chart bonuses (each behind a quota). Read once from its design file and never changed; before that the shared
// instance is an empty table. Ids of charts and bonuses hold no "_": the screens join the two with one.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/ISingletonManager.h"
#include "core/data/DesignDataContainer.h"
#include "core/data/DesignInstance.h"

namespace vt {

class AstrolabeOptions : public amf::Typed {
public:
    int32_t openLevel = 0;
    void fields(amf::Fields& f) override { f("openLevel", openLevel); }
};

// One chart bonus.
class AstrolabeAttribute : public amf::Typed {
public:
    static constexpr int32_t ASTROLABE_ATTR_TYPE_STARS = 1, ASTROLABE_ATTR_TYPE_STRENGTHEN = 2,
                             ASTROLABE_ATTR_TYPE_GLOD_POINT = 3, ASTROLABE_ATTR_TYPE_FAVOUR_LEVEL = 4;
    std::string describe;
    int32_t quotaType = 0;
    int32_t quotaValue = 0;
    int32_t attrType = 0;
    double percentage = 0;  // carried; the client adds only the flat value
    double value = 0;
    void fields(amf::Fields& f) override {
        f("describe", describe);
        f("quotaType", quotaType);
        f("quotaValue", quotaValue);
        f("attrType", attrType);
        f("percentage", percentage);
        f("value", value);
    }
};

// One point of a chart; its id is a whole number in decimal text, equal to its key.
class AstrolabePointAttribute : public amf::Typed {
public:
    static constexpr int32_t ASTROLABE_POINT_TYPE_NORMAL = 1, ASTROLABE_POINT_TYPE_GOLD = 2;
    std::string pointId;
    std::string heroId;
    std::string describe;
    int32_t pointType = ASTROLABE_POINT_TYPE_NORMAL;
    int32_t attributeType = 0;
    double value = 0;
    double percentage = 0;
    double globlePercentage = 0;  // gold point: the raise of every point of the chart while it is active
    std::string skillId;
    void fields(amf::Fields& f) override {
        f("pointId", pointId);
        f("heroId", heroId);
        f("describe", describe);
        f("pointType", pointType);
        f("attributeType", attributeType);
        f("value", value);
        f("percentage", percentage);
        f("globlePercentage", globlePercentage);
        f("skillId", skillId);
    }
};
using AstrolabePointPtr = std::shared_ptr<AstrolabePointAttribute>;
using AstrolabeAttributePtr = std::shared_ptr<AstrolabeAttribute>;

// One chart.
class AstrolabeData : public DesignData {
public:
    static constexpr int32_t ASTROLABE_TYPE_THREE = 1, ASTROLABE_TYPE_FOUR = 2, ASTROLABE_TYPE_THREE_AND_ONE = 3,
                             ASTROLABE_TYPE_FOUR_AND_ONE = 4, ASTROLABE_TYPE_TWO = 5;
    int32_t openLevel = 0;
    std::string name;
    int32_t index = 0;
    std::string resId;
    std::string describe;
    int32_t type = 0;
    std::map<std::string, AstrolabeAttributePtr> attrMap;
    std::map<std::string, AstrolabePointPtr> pointAttrMap;
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("openLevel", openLevel);
        f("name", name);
        f("index", index);
        f("resId", resId);
        f("describe", describe);
        f("type", type);
        f("attrMap", attrMap);
        f("pointAttrMap", pointAttrMap);
    }

    std::optional<std::string> getGoldPointId() const;
    AstrolabePointPtr getGoldPointData() const;
    // Every point of the chart is among the ids (further ids do not matter); a chart without points is complete.
    bool isAllPointActivation(const std::vector<std::string>* openPoints) const;
    AstrolabePointPtr getPointDataByHeroDataId(const std::string& heroDataId) const;
    AstrolabePointPtr readPoint(const std::string& pointId) const;
    AstrolabeAttributePtr readAttribute(const std::string& attributeId) const;
};
using AstrolabeDataPtr = std::shared_ptr<AstrolabeData>;

class AstrolabeContainer : public DesignDataContainer, public ISingletonManager {
public:
    std::shared_ptr<AstrolabeOptions> options;
    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("options", options);
    }

    static std::shared_ptr<AstrolabeContainer> instance() { return DesignInstance<AstrolabeContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override {
        return DesignInstance<AstrolabeContainer>::take(inst);
    }
    static void registerTypes();

    AstrolabeDataPtr readAstrolabeData(const std::string& dataId) const;
    // Every chart, in key order.
    std::vector<AstrolabeDataPtr> readAllAstrolabeData() const;
    int32_t readAstrolabeOpenLevel() const { return options ? options->openLevel : 0; }
    // The chart skills a hero can gain: per chart, the skill of the first point that stands for the hero.
    std::vector<std::string> readAllHeroSkill(const std::string& heroDataId) const;
};

}  // namespace vt
