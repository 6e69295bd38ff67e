#pragma once
// ResultInfoSkillPreCasted: a skill starts. Besides what a cast record carries it lists the effects whose active
// frame lies ahead (targets chosen when they fall due); one start record may carry all three kinds of effects.
#include <optional>
#include <vector>

#include "battle/flow/msg/ResultInfoSkillCasted.h"

namespace vt {

class ResultInfoSkillPreCasted : public ResultInfoSkillCasted {
public:
    using ResultInfoSkillCasted::ResultInfoSkillCasted;

    std::optional<std::vector<EffectInfoBasePtr>> delayedEffects;
    bool bTriggered = false;         // started by another skill's effect or a buff, not chosen by the unit
    bool hasAstrolabeSkill = false;  // a leader skill's start that brought an astrolabe skill along

    void addDelayedEffect(EffectInfoBasePtr part) {
        if (!delayedEffects) delayedEffects.emplace();
        delayedEffects->push_back(std::move(part));
    }

    void fields(amf::Fields& f) override {
        ResultInfoSkillCasted::fields(f);
        f("delayedEffects", delayedEffects);
        f("bTriggered", bTriggered);
        f("hasAstrolabeSkill", hasAstrolabeSkill);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

}  // namespace vt
