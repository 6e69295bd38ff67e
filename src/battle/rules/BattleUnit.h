#pragma once
// One fighter on the battlefield: a display node that is also the object the battle places, moves, turns, buffs
// and kills. It owns its combat state (UnitHero) and its AI state machine; the stage is shared and outlives it.
// Made as a shared object (create), so that timers it schedules can tell when it is gone.
//
// Life cycle: create; battleStg and group; recordUnitProps; placement; arena and scene; startFight; pushAI once
// per battle step; markDead; dispose. Position, lane, facing, walk, buffs, the death flags and the AI are battle
// state; what the figure shows goes through the view (none: headless, actions end at once).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/rules/IBattleUnitView.h"
#include "battle/rules/UnitBuffEffect.h"
#include "battle/rules/UnitHero.h"
#include "core/events/GlobalTimer.h"
#include "display/geom/MRect.h"
#include "model/hero/Hero.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class AIStateController;
class FlyoutAnimation;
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

    using Arrival = std::function<void()>;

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
    std::unique_ptr<AIStateController> aiControl;
    std::shared_ptr<IBattleUnitView> view;
    bool markDeadCalled = false;
    int64_t markDeadTimestamp = -1;

    // Builds the combat state from the hero record.
    void recordUnitProps(const HeroPtr& hero, bool initUI = true);

    // uuid, or uuid|design id once the combat state exists; for log lines.
    std::string tagStr() const;

    // --- placement and movement
    void setX(double v) override;
    void setY(double v) override;
    // Lane and depth scale from y (nothing without a stage).
    void initLine();
    void changeDirection(int32_t dir);
    void turnTo(double destX);
    // Hero design speed x (1 + move-speed buff factors) + their additions, px per second.
    double moveSpeed() const;
    // Walks to the point at the move speed (1.5 times once the fight is over); arrival calls cb. Off the display
    // tree or without speed nothing happens and nothing is called back. A running walk ends without its arrival.
    void moveTo(double destX, double destY, Arrival cb = nullptr, Arrival cbMoving = nullptr, bool autoDirection = true,
                bool protectXY = true);
    // Redirects the walk under way (only while the run action plays).
    void moveToNewDestination(double destX, double destY);
    void stopMoving(bool playStand = true);
    bool bMoving() const;

    // --- actions (the figure's clips are the view's; the code and the completion chain are battle state)
    const std::string& currAction() const { return action_; }
    // Plays an action; cbFinished runs when it ends by itself (a looping stand, run or stun never does; one
    // replaced first never does). Without a figure, or when its clip cannot be built, the action ends at once,
    // so callers waiting for it still go on. Replacing the run action "02" ends the walk.
    void playAction(const std::string& code, Arrival cbFinished = nullptr);
    // The figure's report that the current action ended.
    void onActionCompleted(const std::string& code);
    bool isCurrActionStrikingOut() const { return action_ == "06" || action_ == "07" || action_ == "08"; }
    // Struck out: "06" while flying the distance back (or to the point), then "07", then "08" for a living unit;
    // cb at the end; then death for a dead unit, the stunned action for a stunned one.
    void playActionStrikeOut(double distance, double destX = 0, double destY = 0, Arrival cb = nullptr);
    void playActionDead();
    // Strikes out the dead opponents standing close in front (not those in skip, flying or gone).
    void beatTheDead(const std::vector<std::string>* skipTargetIDs);

    // --- AI, lanes and targets
    void pushAI();
    void changeAIState(int32_t id);
    // The current AI state's id; 1 without one.
    int32_t currAIState() const;
    // The target the targeting state was told to use; empty for none (or without a targeting state).
    const std::string& lockedTargetId() const;
    bool hasTargetingState() const;
    void startFight();
    void stopFight();
    void castPassiveSkills();
    void changeLine(int32_t dir);
    void forceMoveTo(double destX, double destY, bool clearLockedTarget);
    void lockTarget(const std::optional<std::string>& targetId, bool changeTargeting);

    // --- buffs
    // A buff of the same skill and type that cannot overwrite is replaced.
    bool addBuff(const UnitBuffEffectPtr& buff);
    // Takes one buff off the unit; released unless told otherwise. Null when it is not there.
    UnitBuffEffectPtr removeBuff(int32_t buffId, bool disposeBuff = true);
    void clearAllBuffs();
    // Pause or resume the clocks of the waiting effects and of the buffs whose skill is not always active.
    void stopBuffAndDelayedEffect();
    void resumeBuffAndDelayedEffect();

    // --- entering and leaving the battlefield; cb runs when the come-out ("11") or leave ("29") action ends
    void enterStage(double initX, double initY, Arrival cb = nullptr);
    void leaveStage(Arrival cb = nullptr);

    // --- death
    void markDead();
    bool dieOut() const { return dieOut_; }
    void setDieOut(bool v) { dieOut_ = v; }

    // The reference width of the unit's art (100 without one) by a third of the block area's height less 8,
    // centred on the unit; the size is fixed at the first read.
    MRect refRect() const;
    virtual double refWidth() const { return 100; }

    void dispose() override;

    // Tests and callers that keep their own state machine: the reported state id (a real change clears it).
    void setAIStateForTests(int32_t s) { forcedAIState_ = s; }
    void setLockedTargetForTests(const std::string& id) { lockTarget(id, false); }

protected:
    BattleUnit(const std::string& uuid, bool actor);

private:
    void castPassive(const std::string& skillId, int32_t level);
    void setClocks(bool stop);
    void onDieOutTimer();
    void onRemovalTimer();
    void strikeOutStep();
    void onSubstituteCheck();
    void onGhostTimer();
    void strikeOutEnd();

    bool dieOut_ = false;
    bool passiveCast_ = false;
    std::optional<int32_t> forcedAIState_;
    std::string action_ = "00";
    Arrival actionDone_;
    std::vector<std::string> missingActions_;
    TimerHandle removalTimer_;
    TimerHandle substituteTimer_;
    TimerHandle ghostTimer_;
    std::shared_ptr<FlyoutAnimation> walk_;
    std::shared_ptr<FlyoutAnimation> flight_;
    bool strikeFlightDone_ = true;
    bool strikeActionDone_ = false;
    Arrival strikeCb_;
    TimerHandle dieOutTimer_;
    mutable std::optional<std::pair<double, double>> refSize_;
};
using BattleUnitPtr = std::shared_ptr<BattleUnit>;

}  // namespace vt
