#pragma once
// ResultInfo: one change of battle state, the base of every fight record. The producers (combat rules, AI states,
// stage, triggers, controller) decide and compute; the change itself is made only when the stage hands the record
// to the interpreter, after appending it to the fight sequence. A record is filled within one battle step and never
// changed after it is handed over; it owns its parts, lists and maps.
// Texts, lists and maps that may be null on the wire are std::optional; absent writes null.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/base/OptionalField.h"
#include "platform/amf/Fields.h"
#include "platform/amf/Typed.h"

namespace vt {

class ResultInfo : public amf::Typed {
public:
    ResultInfo() = default;
    ResultInfo(int32_t frame, std::optional<std::string> unit) : initFrame(frame), unitId(std::move(unit)) {}

    int32_t initFrame = 0;               // the stage's frame counter when the record was made
    std::optional<std::string> unitId;   // caster, carrier, mover, spawned or killed unit; null on revive and clock

    void fields(amf::Fields& f) override {
        f("initFrame", initFrame);
        f("unitId", unitId);
    }
};

using ResultInfoPtr = std::shared_ptr<ResultInfo>;

}  // namespace vt
