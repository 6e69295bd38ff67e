#pragma once
// The open astrolabe charts (2039001, 2039002). The addition a chart's lit points give every hero comes from the
// astrolabe tables of the hero feature; until those are installed the addition is empty.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/amf/Fields.h"

namespace vt {

class User;
using AttributeMap = std::map<int32_t, double>;

class DAstrolabeInfo : public amf::Typed {
public:
    std::vector<std::string> pointList;
    std::vector<std::string> attributeList;
    void fields(amf::Fields& f) override {
        f("pointList", pointList);
        f("attributeList", attributeList);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

class DUserAstrolabeInfo : public amf::Typed {
public:
    std::map<std::string, std::shared_ptr<DAstrolabeInfo>> openAstrolabes;
    void fields(amf::Fields& f) override { f("openAstrolabes", openAstrolabes); }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

struct AstrolabeChart {
    std::vector<std::string> pointList;
    std::vector<std::string> attributeList;
};

class UserAstrolabe {
public:
    std::map<std::string, AstrolabeChart> charts;

    void initByMsg(const DUserAstrolabeInfo* info) {
        if (!info) return;
        for (const auto& [id, c] : info->openAstrolabes)
            if (c) charts[id] = {c->pointList, c->attributeList};
    }
    // What the owner's astrolabe adds to every one of the owner's heroes (the same map for all).
    AttributeMap readAllAstrolabeAttributesAddition(const User& owner) const {
        return additionRule ? additionRule(*this, owner) : AttributeMap{};
    }
    // Installed by the astrolabe feature, which owns the chart tables.
    static inline std::function<AttributeMap(const UserAstrolabe&, const User&)> additionRule;
};

}  // namespace vt
