#pragma once
// The broadcast-tip table, read only for each tip's priority: per record, tip type to its conditions. The
// server composes the texts; the client reads neither isAllzone nor content.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/ISingletonManager.h"
#include "core/base/RandomBox.h"
#include "core/data/DesignDataContainer.h"
#include "core/data/DesignInstance.h"
#include "platform/amf/FieldList.h"

namespace vt {

class FameTipsInfo : public amf::Typed {
public:
    static constexpr int32_t HIGH_PRIORITY = 2;
    std::string fameCondition;
    int32_t tipsPriority = 0;
    bool isAllzone = false;
    std::shared_ptr<RandomBox> content;
    VT_FIELDS_OF(amf::Typed, fameCondition, tipsPriority, isAllzone, content)
};
using FameTipsInfoPtr = std::shared_ptr<FameTipsInfo>;

class FameTipsData : public DesignData {
public:
    std::map<std::string, std::vector<FameTipsInfoPtr>> fameTips;
    VT_FIELDS_OF(DesignData, fameTips)
};

class FameTipsContainer : public DesignDataContainer, public ISingletonManager {
public:
    static std::shared_ptr<FameTipsContainer> instance() { return DesignInstance<FameTipsContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override {
        return DesignInstance<FameTipsContainer>::take(inst);
    }
    static void registerTypes();
    // For each record in the table's order, the first entry under the type whose condition matches; null when
    // no record has one.
    FameTipsInfoPtr readFameTipsInfoByType(const std::string& type, const std::string& condition) const;
};

}  // namespace vt
