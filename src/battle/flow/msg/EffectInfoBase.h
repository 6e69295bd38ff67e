#pragma once
// EffectInfoBase: one effect of a skill inside a skill record: which effect of the skill's list, whether it aims at
// the caster's opponents and the targets it applies to in the order chosen. Alone it stands for an effect whose
// targets are chosen when it falls due.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "platform/amf/Fields.h"
#include "platform/amf/Typed.h"

namespace vt {

class EffectInfoBase : public amf::Typed {
public:
    int32_t effIdx = 0;
    bool isTargetEnemy = true;
    std::optional<std::vector<std::string>> targetIDs;
    int32_t delayedEffId = -1;  // the pending target effect this part was made from, -1 otherwise

    // Appends a target id, making the list on first use.
    void addTargetUuid(const std::string& id) {
        if (!targetIDs) targetIDs.emplace();
        targetIDs->push_back(id);
    }
    // The targets, empty when the list is null.
    const std::vector<std::string>& targets() const {
        static const std::vector<std::string> none;
        return targetIDs ? *targetIDs : none;
    }

    void fields(amf::Fields& f) override {
        f("effIdx", effIdx);
        f("isTargetEnemy", isTargetEnemy);
        f("targetIDs", targetIDs);
        f("delayedEffId", delayedEffId);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

using EffectInfoBasePtr = std::shared_ptr<EffectInfoBase>;

}  // namespace vt
