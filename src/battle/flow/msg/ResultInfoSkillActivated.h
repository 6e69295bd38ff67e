#pragma once
// ResultInfoSkillActivated: effects of a skill (or buff skill) that land now: EffectInfoSkill parts for damage and
// healing, EffectInfoBuff parts for buffs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/msg/EffectInfoBase.h"
#include "battle/flow/msg/ResultInfo.h"

namespace vt {

class ResultInfoSkillActivated : public ResultInfo {
public:
    using ResultInfo::ResultInfo;

    std::optional<std::string> skillDataId;
    int32_t skillLv = 1;
    std::optional<std::vector<EffectInfoBasePtr>> activatedEffects;
    bool isPetSkill = false;

    void addActivatedEffect(EffectInfoBasePtr part) {
        if (!activatedEffects) activatedEffects.emplace();
        activatedEffects->push_back(std::move(part));
    }

    void fields(amf::Fields& f) override {
        ResultInfo::fields(f);
        f("skillDataId", skillDataId);
        f("skillLv", skillLv);
        f("activatedEffects", activatedEffects);
        f("isPetSkill", isPetSkill);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

}  // namespace vt
