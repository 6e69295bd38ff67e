#pragma once
// One fighter on the battlefield: a display node that is also the object the battle places, moves, buffs and
// kills. It owns its combat state (UnitHero); the stage is shared and outlives it. Made as a shared object
// (create), so that timers it schedules can tell when it is gone.
//
// Life cycle: create; battleStg and group; recordUnitProps; placement; arena and scene; startFight; dispose.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <string>

#include "battle/rules/IBattleUnitView.h"
#include "display/geom/MRect.h"
#include "battle/rules/UnitBuffEffect.h"
#include "battle/rules/UnitHero.h"
#include "model/Hero.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class IBattleStage;

class BattleUnit : public gpu::Sprite {
public:
    static constexpr int32_t UNIT_GROUP_LEFT = 1;
    static constexpr int32_t UNIT_GROUP_RIGHT = 2;
    static constexpr int32_t DIRECTION_RIGHT = 1;
    static constexpr int32_t DIRECTION_LEFT = -1;
    static constexpr int32_t LINE_1 = 1;
    static constexpr int32_t LINE_2 = 2;
    static constexpr int32_t LINE_3 = 3;

    static std::shared_ptr<BattleUnit> create(const std::string& uuid, bool actor = false);
    ~BattleUnit() override;

    const std::string uuid;
    const bool isActor;
    int32_t group = UNIT_GROUP_LEFT;
    int32_t line = -1;
    int32_t direction = DIRECTION_RIGHT;
    double scaleFactor = 1;
    IBattleStage* battleStg = nullptr;
    std::unique_ptr<UnitHero> unitHero;
    std::shared_ptr<IBattleUnitView> view;
    bool markDeadCalled = false;
    int64_t markDeadTimestamp = -1;

    // Builds the combat state from the hero record.
    void recordUnitProps(const HeroPtr& hero, bool initUI = true);

    // uuid, or uuid|design id once the combat state exists; for log lines.
    std::string tagStr() const;
    // The current AI state's id; 1 without one.
    virtual int32_t currAIState() const { return aiState_; }
    // The target the targeting state was told to use (player's tap, sync record); empty for none.
    virtual const std::string& lockedTargetId() const { return lockedTarget_; }
    // Whether the unit has a targeting state at all (scripted actors have none).
    virtual bool hasTargetingState() const { return !isActor; }

    // The reference width of the unit's art (100 without one) by a third of the block area's height less 8,
    // centred on the unit; the size is fixed at the first read.
    MRect refRect() const;
    virtual double refWidth() const { return 100; }

    bool dieOut() const { return dieOut_; }
    void setDieOut(bool v) { dieOut_ = v; }

    // Takes one buff off the unit; released unless told otherwise. Null when it is not there.
    UnitBuffEffectPtr removeBuff(int32_t buffId, bool disposeBuff = true);

    void dispose();

    // Tests and the AI controller until it lands: the state id and the locked target.
    void setAIStateForTests(int32_t s) { aiState_ = s; }
    void setLockedTargetForTests(const std::string& id) { lockedTarget_ = id; }

protected:
    BattleUnit(const std::string& uuid, bool actor) : uuid(uuid), isActor(actor) {}

private:
    bool dieOut_ = false;
    mutable std::optional<std::pair<double, double>> refSize_;
    int32_t aiState_ = 1;
    std::string lockedTarget_;
};
using BattleUnitPtr = std::shared_ptr<BattleUnit>;

}  // namespace vt
