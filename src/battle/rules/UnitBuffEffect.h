#pragma once
// One buff on a unit: where it came from, its design record, its value, how and when it triggers and when it
// runs out. Made when an add record is applied and kept in the unit's list until a removal. Times are the
// runtime clock in ms; only finished stops are taken off its life, and none off its trigger intervals.
//
// Activation: instant buffs never trigger (they act once, when added); periodic ones every activeInterval
// seconds from the start; hp-below ones while the unit's hp ratio is at or below activateHpRatio, at most once
// per activateCD; injured ones after any hp loss since the last check, at most once per activateCD.
// Expiry: by time (activeTime), by activations (expireTimes), or at once for any other expire type.
#include <cstdint>
#include <memory>
#include <string>

#include "battle/rules/BattleBuffUiData.h"
#include "battle/rules/StoppableEntity.h"
#include "model/hero/Hero.h"
#include "model/tables/SkillContainer.h"

namespace vt {

class BattleUnit;

class UnitBuffEffect : public StoppableEntity {
public:
    UnitBuffEffect(int64_t startTime, int32_t uuid, BattleUnit* unit);

    // 0 first, then 1, 2, …; after 2147483647 it starts again at 0.
    static int32_t nextUuid();
    static void resetUuidForTests(int32_t next = 0);

    std::string skillDataId;
    int32_t skLevel = 1;
    std::shared_ptr<BuffEffectData> buffEffectData;
    std::shared_ptr<AttributeMap> attAttributes;
    int32_t activateTimes = 0;
    std::string attUnitId;
    double propValue = 0;
    bool attIsPetSkill = false;

    int32_t uuid() const { return uuid_; }
    BattleUnit* unit() const { return unit_; }
    int64_t startTime() const { return startTime_; }
    int64_t lastTriggerTime() const { return lastTriggerTime_; }
    int32_t buffType() const { return buffEffectData ? buffEffectData->buffType : 0; }
    int32_t activateType() const { return buffEffectData ? buffEffectData->activateType : 0; }

    void initActivateTimes();
    // True sets the last trigger time to now.
    bool canTrigger();
    bool expired() const;
    BattleBuffUiData readUIData() const;
    void dispose();

private:
    int32_t uuid_;
    BattleUnit* unit_;
    int64_t startTime_;
    int64_t lastTriggerTime_ = -1;
    double hpBaseline_;
};
using UnitBuffEffectPtr = std::shared_ptr<UnitBuffEffect>;

}  // namespace vt
