#pragma once
// ResultInfoBuffTriggered: triggers (phase 2) or removals (phase 3) of buffs on the unit `unitId`.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/msg/EffectInfoBuff.h"
#include "battle/flow/msg/ResultInfo.h"

namespace vt {

class ResultInfoBuffTriggered : public ResultInfo {
public:
    using ResultInfo::ResultInfo;

    std::optional<std::string> skillDataId;  // the buff's source skill (removals: of the first buff taken off)
    std::optional<std::vector<std::shared_ptr<EffectInfoBuff>>> buffList;
    std::optional<std::string> attUnitId;    // who put the buff on; null on removals

    void addBuff(std::shared_ptr<EffectInfoBuff> part) {
        if (!buffList) buffList.emplace();
        buffList->push_back(std::move(part));
    }

    void fields(amf::Fields& f) override {
        ResultInfo::fields(f);
        f("skillDataId", skillDataId);
        f("buffList", buffList);
        f("attUnitId", attUnitId);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

}  // namespace vt
