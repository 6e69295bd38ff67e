#pragma once
// One effect on its way to one target, with a snapshot of the attacker taken when it set off, so that it lands
// as cast even when the attacker has died or changed since. Ids come from a class-wide counter from 0.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "battle/rules/DelayedEffect.h"
#include "model/hero/Hero.h"

namespace vt {

class DelayedTargetEffect : public DelayedEffect {
public:
    DelayedTargetEffect(int32_t startFrame, int32_t delayFrame);

    std::string attUuid;
    std::string attSkillDataId;
    int32_t attSkillLevel = 1;
    bool attIsPetSkill = false;
    int32_t attEffIdx = 0;
    std::shared_ptr<AttributeMap> attAttributes;
    double attHp = 0;
    std::string attTypeId;
    bool attIsTargetEnemy = false;
    double beaconX = 0;
    double beaconY = 0;

    int32_t uuid() const { return uuid_; }
    void dispose() { attAttributes.reset(); }

    // Tests: the next id handed out.
    static void resetUuidForTests(int32_t next = 0);

private:
    int32_t uuid_;
};

}  // namespace vt
