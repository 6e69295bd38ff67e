#pragma once
// PortalSubject: one spawn entry of a spawn point. A negative refresh interval disables the entry. `idx` is the
// one field written at run time: the entry's list position, set when it spawns.
#include <cstdint>
#include <memory>
#include <string>

#include "core/data/Data.h"
#include "platform/amf/Fields.h"

namespace vt {

class PortalSubject : public DesignData {
public:
    static inline const std::string ALIAS = "vt.storyline.instance.PortalSubject";
    static constexpr int32_t OBJECT_TYPE_MONSTER = 1;
    static constexpr int32_t OBJECT_TYPE_INVISIBLE_BARRIER = 2;
    static constexpr int32_t OBJECT_TYPE_BARRIER_DESTRUCTOR = 3;
    static constexpr int32_t OBJECT_TYPE_ALLY_NPC = 4;
    int32_t refreshInterval = 0;  // ms after the spawn point's previous spawn
    int32_t objType = OBJECT_TYPE_MONSTER;
    std::string objId;
    int32_t amount = 1;
    int32_t idx = -1;
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("refreshInterval", refreshInterval);
        f("objType", objType);
        f("objId", objId);
        f("amount", amount);
        f("idx", idx);
    }
    bool amfDynamic() const override { return true; }
};
using PortalSubjectPtr = std::shared_ptr<PortalSubject>;

}  // namespace vt
