#pragma once
// ResultInfoSkillFakeCasted: a feint; one pending effect of the unit's current skill ends without landing.
#include <cstdint>
#include <optional>
#include <string>

#include "battle/flow/msg/ResultInfo.h"

namespace vt {

class ResultInfoSkillFakeCasted : public ResultInfo {
public:
    using ResultInfo::ResultInfo;

    std::optional<std::string> skillDataId;
    int32_t effIdx = 0;

    void fields(amf::Fields& f) override {
        ResultInfo::fields(f);
        f("skillDataId", skillDataId);
        f("effIdx", effIdx);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

}  // namespace vt
