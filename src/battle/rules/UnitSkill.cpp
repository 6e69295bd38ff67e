/*
 * Answers range, timing and cool-down questions for one unit's skill from its design record.
 * Record, range and largest frame are kept in mutable members after the first successful read, so
 * the skill must be set before anything is asked.
 */
#include "battle/rules/UnitSkill.h"

#include <algorithm>

#include "platform/runtime/Clock.h"

namespace vt {

SkillDataPtr UnitSkill::skillData() const {
    if (!skill) return nullptr;
    if (!data_) data_ = skill->skillData();
    return data_;
}

const std::string& UnitSkill::dataId() const {
    static const std::string empty;
    return skill && skill->dataId ? *skill->dataId : empty;
}

// Without design data the zero-sized rectangle is kept too, so data arriving later does not change
// it.
const MRect& UnitSkill::skillRangeRect() const {
    if (!range_) {
        auto d = skillData();
        if (d && d->rangeRect) {
            const MRect& r = *d->rangeRect;
            range_ = MRect(r.x * scaleFactor_, r.y, r.width * scaleFactor_, r.height);
        } else {
            range_ = MRect();
        }
    }
    return *range_;
}

int32_t UnitSkill::readMaxActivateFrame() const {
    if (maxActivateFrame_ != -1) return maxActivateFrame_;
    auto d = skillData();
    if (!d || !d->effectList || d->effectList->empty()) return 0;
    int32_t m = 0;
    bool first = true;
    // The first effect seeds the maximum, so negative frames are not lifted to 0.
    for (const auto& e : *d->effectList) {
        if (!e) continue;
        m = first ? e->frameActive : std::max(m, e->frameActive);
        first = false;
    }
    maxActivateFrame_ = m;
    return m;
}

// Cast at 5000 with attackCD 2: still cooling at 7000, ready at 7001.
bool UnitSkill::isCDing() const {
    if (lastCastTime == -1) return false;
    auto d = skillData();
    const double cd = d ? d->attackCD : 0;
    return !(static_cast<double>(lastCastTime) + cd * 1000 < static_cast<double>(runtime::Clock::processMs()));
}

}  // namespace vt
