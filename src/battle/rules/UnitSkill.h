#pragma once
// One unit's instance of a skill: its cool-down clock, its range scaled to the unit (x and width by the unit's
// scale factor, y and height as designed; an offset rectangle the rules place at the unit and mirror), and the
// largest active frame of its effects. Range and largest frame are worked out once.
#include <cstdint>
#include <memory>
#include <optional>

#include "display/geom/MRect.h"
#include "model/hero/Skill.h"

namespace vt {

class UnitSkill {
public:
    explicit UnitSkill(double scaleFactor = 1) : scaleFactor_(scaleFactor) {}
    UnitSkill(SkillPtr s, double scaleFactor) : skill(std::move(s)), scaleFactor_(scaleFactor) {}

    SkillPtr skill;
    int64_t lastCastTime = -1;  // runtime clock, ms; -1 never cast
    bool bAutoChose = true;
    bool isPetSkill = false;

    // None without a skill; the design record is looked up once and kept.
    SkillDataPtr skillData() const;
    bool isBuff() const { return skill && skill->isBuff(); }
    // The design id, empty without a skill.
    const std::string& dataId() const;
    int32_t level() const { return skill ? skill->level : 1; }
    // Zero-sized without design data or a designed range.
    const MRect& skillRangeRect() const;
    int32_t readMaxActivateFrame() const;
    // Cooling down from the cast up to and including cast + attackCD x 1000 ms.
    bool isCDing() const;
    void dispose() { skill.reset(); data_.reset(); }

private:
    double scaleFactor_ = 1;
    mutable SkillDataPtr data_;
    mutable std::optional<MRect> range_;
    mutable int32_t maxActivateFrame_ = -1;
};
using UnitSkillPtr = std::shared_ptr<UnitSkill>;

}  // namespace vt
