/*
 * Describes a condition as plain data: a kind, an object named by id or by ally slot, and one
 * number. It holds no test; fields only hands the inherited entries and these four members to the
 * AMF layer.
 */
#pragma once
// TriggerCondition: when a trigger fires (kinds 0 to 10; the run-time tests are the trigger's).
#include <cstdint>
#include <memory>
#include <string>

#include "core/data/Data.h"
#include "platform/amf/Fields.h"

namespace vt {

class TriggerCondition : public DesignData {
public:
    static inline const std::string ALIAS = "vt.storyline.instance.TriggerCondition";
    static constexpr int32_t TYPE_NONE = 0;
    static constexpr int32_t TYPE_PORTAL_ALL_DEAD = 1;
    static constexpr int32_t TYPE_MONSTER_HP_BELOW = 2;
    static constexpr int32_t TYPE_MONSTER_POINT = 3;
    static constexpr int32_t TYPE_MONSTER_DEAD = 4;
    static constexpr int32_t TYPE_ALLY_DEAD = 5;
    static constexpr int32_t TYPE_TIME_DELAY = 6;
    static constexpr int32_t TYPE_ALLY_HP_BELOW = 7;
    static constexpr int32_t TYPE_UNIT_POWER_ABOVE = 8;
    static constexpr int32_t TYPE_UNIT_POWER_BELOW = 9;
    static constexpr int32_t TYPE_RAGE_ABOVE = 10;
    // A condition whose data gives no type keeps TYPE_NONE, kind 0.
    int32_t type = TYPE_NONE;
    std::string refObjId;
    int32_t refObjDuty = -1;  // an ally slot
    // The condition's one number, shared by the kinds, so its meaning depends on type.
    double refValue = 0;
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("type", type);
        f("refObjId", refObjId);
        f("refObjDuty", refObjDuty);
        f("refValue", refValue);
    }
    bool amfDynamic() const override { return true; }
};
using TriggerConditionPtr = std::shared_ptr<TriggerCondition>;

}  // namespace vt
