#pragma once
// A hero's or pet's skill as the records carry it: unique id, design id and level. The skill tables and the
// battle rules read more of it; they come with the skill feature.
#include <cstdint>
#include <memory>

#include "core/DynamicData.h"
#include "model/DHeroInfo.h"

namespace vt {

class Skill : public DynamicData {
public:
    int32_t level = 1;
    void initByMsg(const DSkillInfo& info) {
        DynamicData::initByMsg(info);
        level = info.level;
    }
};
using SkillPtr = std::shared_ptr<Skill>;

}  // namespace vt
