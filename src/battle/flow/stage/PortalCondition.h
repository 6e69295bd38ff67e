#pragma once
// PortalCondition: when a spawn point becomes active (0 at once, 1 another point all dead, 2 an entry's unit dead
// or below an hp ratio, 3 the block's monster points reached, 4 only by a trigger action).
#include <cstdint>
#include <memory>
#include <string>

#include "core/data/Data.h"
#include "platform/amf/Fields.h"

namespace vt {

class PortalCondition : public DesignData {
public:
    static inline const std::string ALIAS = "vt.storyline.instance.PortalCondition";
    static constexpr int32_t TYPE_NONE = 0;
    static constexpr int32_t TYPE_PORTAL_ALL_DEAD = 1;
    static constexpr int32_t TYPE_MONSTER_HP_BELOW = 2;
    static constexpr int32_t TYPE_MONSTER_POINT = 3;
    static constexpr int32_t TYPE_TRIGGER = 4;
    int32_t type = TYPE_PORTAL_ALL_DEAD;
    std::string refObjId;
    double refValue = 0;
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("type", type);
        f("refObjId", refObjId);
        f("refValue", refValue);
    }
    bool amfDynamic() const override { return true; }
};
using PortalConditionPtr = std::shared_ptr<PortalCondition>;

}  // namespace vt
