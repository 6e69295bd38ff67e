/*
 * Decides when a buff fires and whether its life is over, both measured against the process clock.
 * A check that succeeds also restarts the wait for the next one, so asking canTrigger() changes
 * the buff while expired() only reads it. Without a design record a buff does not fire and counts
 * as expired, which is also its state after dispose().
 */
#include "battle/rules/UnitBuffEffect.h"

#include <limits>

#include "battle/rules/BattleUnit.h"
#include "battle/rules/UnitHero.h"
#include "platform/runtime/Clock.h"

namespace vt {

namespace {
int32_t nextBuffId = 0;

double unitHp(const BattleUnit* u) { return u && u->unitHero ? u->unitHero->hp : 0; }
}  // namespace

UnitBuffEffect::UnitBuffEffect(int64_t startTime, int32_t uuid, BattleUnit* unit)
    : uuid_(uuid), unit_(unit), startTime_(startTime), hpBaseline_(unitHp(unit)) {}

int32_t UnitBuffEffect::nextUuid() {
    const int32_t id = nextBuffId;
    nextBuffId = nextBuffId == std::numeric_limits<int32_t>::max() ? 0 : nextBuffId + 1;
    return id;
}

void UnitBuffEffect::resetUuidForTests(int32_t next) { nextBuffId = next; }

void UnitBuffEffect::initActivateTimes() {
    const int32_t t = activateType();
    // Instant and periodic buffs start with one activation already counted: with expireTimes 3
    // they need two more to expire, other types three.
    activateTimes = (t == BuffEffectData::ACTIVATE_TYPE_INSTANTLY || t == BuffEffectData::ACTIVATE_TYPE_PERIODICALLY)
                        ? 1
                        : 0;
}

bool UnitBuffEffect::canTrigger() {
    if (!buffEffectData) return false;
    const BuffEffectData& d = *buffEffectData;
    const int64_t now = runtime::Clock::processMs();
    bool yes = false;
    switch (d.activateType) {
        case BuffEffectData::ACTIVATE_TYPE_PERIODICALLY: {
            // The first interval runs from the start of the buff, later ones from the last
            // trigger. With activeInterval 2 and a start at 10000 ms, the first trigger is due
            // from 12000.
            const int64_t last = lastTriggerTime_ == -1 ? startTime_ : lastTriggerTime_;
            yes = !bStopped && static_cast<double>(now - last) >= d.activeInterval * 1000;
            break;
        }
        case BuffEffectData::ACTIVATE_TYPE_HP_BELOW: {
            const bool rested =
                lastTriggerTime_ == -1 || static_cast<double>(now - lastTriggerTime_) >= d.activateCD * 1000;
            const UnitHero* h = unit_ ? unit_->unitHero.get() : nullptr;
            yes = !bStopped && rested && h && h->hpRatio() <= d.activateHpRatio;
            break;
        }
        case BuffEffectData::ACTIVATE_TYPE_INJURED: {
            const bool rested =
                lastTriggerTime_ == -1 || static_cast<double>(now - lastTriggerTime_) >= d.activateCD * 1000;
            const double hp = unitHp(unit_);
            yes = !bStopped && rested && hp < hpBaseline_;
            // The baseline moves on each check, even when the buff is resting or stopped. A drop
            // from 100 to 80 during the cooldown is therefore forgotten, and only hp below 80 can
            // trigger afterwards.
            hpBaseline_ = hp;
            break;
        }
        default:
            break;
    }
    if (yes) lastTriggerTime_ = now;
    return yes;
}

bool UnitBuffEffect::expired() const {
    if (!buffEffectData) return true;
    const BuffEffectData& d = *buffEffectData;
    switch (d.expireType) {
        case BuffEffectData::EXPIRE_TYPE_TIME_OUT:
            return static_cast<double>(runtime::Clock::processMs() - startTime_ - stopTotalTime) >=
                   d.activeTime * 1000;
        case BuffEffectData::EXPIRE_TYPE_ACTIVATE_TIMES:
            return activateTimes >= d.expireTimes;
        default:
            return true;
    }
}

BattleBuffUiData UnitBuffEffect::readUIData() const {
    BattleBuffUiData v;
    v.buffId = std::to_string(uuid_);
    v.buffType = buffType();
    const double activeTime = buffEffectData ? buffEffectData->activeTime : 0;
    // Seconds left, not a point in time: activeTime 10 read 4000 ms after the start gives 6.
    v.endTime = activeTime - static_cast<double>(runtime::Clock::processMs() - startTime_) / 1000;
    v.isDeBuff = buffEffectData && buffEffectData->isDebuff;
    return v;
}

void UnitBuffEffect::dispose() {
    buffEffectData.reset();
    attAttributes.reset();
    unit_ = nullptr;
}

}  // namespace vt
