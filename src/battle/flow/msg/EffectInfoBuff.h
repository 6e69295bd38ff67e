#pragma once
// EffectInfoBuff: a buff put on (phase 1), triggered (2) or taken off (3), with the value of that phase. One buff
// id serves every target of the part. The caster's attributes travel only when a heal- or damage-over-time buff is
// put on, so its later activations compute from the attributes at the cast.
#include <cstdint>
#include <map>
#include <optional>

#include "battle/flow/msg/EffectInfoBase.h"

namespace vt {

class EffectInfoBuff : public EffectInfoBase {
public:
    static constexpr int32_t BUFF_PHASE_ADDED = 1;
    static constexpr int32_t BUFF_PHASE_TRIGGER = 2;
    static constexpr int32_t BUFF_PHASE_REMOVED = 3;

    int32_t buffId = -1;
    int32_t phase = BUFF_PHASE_ADDED;
    // Program clock (ms) when the buff was put on; 64-bit so a long-running program does not wrap it.
    int64_t addTime = -1;
    double propValue = 0;
    std::optional<std::map<int32_t, double>> attAttributes;

    void fields(amf::Fields& f) override {
        EffectInfoBase::fields(f);
        f("buffId", buffId);
        f("phase", phase);
        f("addTime", addTime);
        f("propValue", propValue);
        f("attAttributes", attAttributes);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

}  // namespace vt
