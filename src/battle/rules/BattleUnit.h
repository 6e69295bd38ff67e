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
class ParabolaAnimation;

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
    // The hero's figure resource ("empty": none; empty text without a combat state).
    std::string resId() const;
    // Reads the art descriptor once (through the view).
    void init();
    bool initialised() const { return initialised_; }
    // Loads the unit's textures, plays the action asked for while they loaded, then (for an ally that is not an
    // actor) the bust portrait, then calls back.
    void loadTextures(Arrival cb);
    bool texturesLoaded() const { return texturesLoaded_; }
    bool hasPortrait() const { return portrait_; }
    // The vertical offset of the figure's clips inside the unit (0 throughout; the scene's sort reads it).
    double mcOffsetY() const { return 0; }
    // The unit layer's vertical offset, which the kick bounce moves.
    double layerUnitY() const { return layerUnitY_; }
    void setLayerUnitY(double v);
    bool blockAddRemove() const { return blockAddRemove_; }
    void setBlockAddRemove(bool v);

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
                bool protectXY = true, bool forceSortScene = false);
    // Redirects the walk under way (only while the run action plays).
    void moveToNewDestination(double destX, double destY);
    void stopMoving(bool playStand = true);
    bool bMoving() const;

    // --- actions (the figure's clips are the view's; the code and the completion chain are battle state)
    const std::string& currAction() const { return action_; }
    // Plays an action; cbFinished runs when it ends by itself (a looping stand, run or stun never does; one
    // replaced first never does). Without a figure, or when its clip cannot be built, the action ends at once,
    // so callers waiting for it still go on. Replacing the run action "02" ends the walk. "00" and "28" only
    // show their effects. A frame-clip figure asked before its textures arrive plays the last request then.
    void playAction(const std::string& code, Arrival cbFinished = nullptr);
    void playAction(const std::string& code, const std::vector<BattleUnit*>& targets, Arrival cbFinished,
                    bool playActiveFrameEff = false, int32_t activeFrameDelay = 0, bool playDmgFrameEff = false,
                    const std::string& groupId = "default", bool multiple = true);
    // Ends the current action's figure and effects (not its completion).
    void removeCurrAction();
    // The figure's report that the current action ended.
    void onActionCompleted(const std::string& code);
    bool isCurrActionStrikingOut() const { return action_ == "06" || action_ == "07" || action_ == "08"; }
    // The given code, else the current one, is an attack ("13" to "27").
    bool isCurrActionAttacking(const std::string& code = std::string()) const;
    bool isCurrActionManualSkill() const { return action_ == "21" || action_ == "27"; }
    bool isCurrActionAutoSkill() const { return action_ == "19" || action_ == "20" || action_ == "25" || action_ == "26"; }
    bool isActionPlaying(const std::string& code) const { return code == action_ && view && view->isActionPlaying(code); }
    double currActionMcHeight() const { return view ? view->currentActionHeight() : 0; }
    void setDummyActionId(const std::string& id) {
        if (view) view->setDummyActionId(id);
    }
    // Path clips toward the targets (the last path target when none), then their target clips when asked.
    void playActiveFrameEffects(const std::string& actName, const std::vector<BattleUnit*>& targets,
                                const std::string& groupId, bool playDmgFrameEff, bool multiple);
    // Target clips on the targets (the last target when none) and the target screen shake.
    void playDmgFrameEffects(const std::vector<BattleUnit*>& targets, const std::string& actName,
                             const std::string& groupId, int32_t addDelay = 0);
    bool hasTargetEffect(const std::string& act, const std::string& groupId) const {
        return view && view->hasTargetEffect(act, groupId);
    }
    // Hit reaction: a gone unit shows none; a dead one is struck out 100 to 200 px; else struck out by the
    // distance (toward the point) or hit with a kick bounce of the speeds (px per second).
    void playActionBeHit(bool strikeOut, double dist = 0, double paramX = 0, double paramY = 0);
    // Kick bounce: a running one adds the speeds and holds for 5 frames.
    void kick(double speedX, double speedY);
    bool kickBouncing() const;
    void playAttackerShake();
    void playTargetShake();
    void playHitFx();
    // The battle's screen shake this unit started has finished.
    void screenShakeFinished() { shaking_ = false; }
    bool shaking() const { return shaking_; }
    // Pause and resume the unit's walk, flights, bounce and everything it shows.
    void freezeActionAndEffect();
    void defreezeActionAndEffect();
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

    // --- buff clips, bars and companions
    // The hp bar and name label through the view, for a view given after the unit's props were recorded
    // (a unit whose art is "empty" gets none).
    void buildBars();
    // Puts every buff clip back on its layer (the scene added the unit again).
    void refreshBuffEffect();
    // A one-shot buff clip ended by itself.
    void buffClipEnded(int32_t buffId) { removeBuffClip(buffId); }
    // The buff ids that show a clip, in store order.
    std::vector<int32_t> buffClipIds() const;
    // Text bubble and emoji above the unit (null takes the current one off and releases it).
    void setUiTextBubble(std::shared_ptr<gpu::DisplayObject> obj);
    void setUiEmoji(std::shared_ptr<gpu::DisplayObject> obj);
    const std::shared_ptr<gpu::DisplayObject>& uiTextBubble() const { return bubble_; }
    const std::shared_ptr<gpu::DisplayObject>& uiEmoji() const { return emoji_; }
    // No pet companion is attached: a call for a unit that has one only logs.
    void createPet(const std::string& resName);
    bool hasPet() const { return view && view->hasPet(); }
    // The companion's skill clip, for a unit on stage that has one.
    void playPetEffect();

    // --- entering and leaving the battlefield; cb runs when the come-out ("11") or leave ("29") action ends
    void enterStage(double initX, double initY, Arrival cb = nullptr);
    void leaveStage(Arrival cb = nullptr);

    // --- death
    void markDead();
    // Back among the living: the death flags cleared and the pending gone flag and final removal cancelled. The
    // caller re-reads the attributes, drops buffs and waiting effects, and only then stands the unit, as a stand
    // played at 0 hp would end as a dead unit's action.
    void revive();
    // Only the pending gone flag and final removal cancelled (a ghost kept as it is).
    void cancelDeathTimers();
    bool dieOut() const { return dieOut_; }
    void setDieOut(bool v) { dieOut_ = v; }

    // The reference width of the unit's art (100 without one) by a third of the block area's height less 8,
    // centred on the unit; the size is fixed at the first read.
    MRect refRect() const;
    double refWidth() const;
    double refHeight() const { return view ? view->refHeight() : 0; }
    double infoScaleFactor() const { return view ? view->infoScaleFactor() : 1; }

    // Takes the unit and its companions off the display (released with it when disposeUnit is true).
    void removeFromParent(bool disposeUnit = false) override;
    void dispose() override;

    // Tests and callers that keep their own state machine: the reported state id (a real change clears it).
    void setAIStateForTests(int32_t s) { forcedAIState_ = s; }
    void setLockedTargetForTests(const std::string& id) { lockTarget(id, false); }

protected:
    BattleUnit(const std::string& uuid, bool actor);

private:
    struct Deferred {
        std::string code;
        std::vector<std::weak_ptr<gpu::EventDispatcher>> targets;
        Arrival cb;
    };
    struct LastTarget {
        std::string id;
        double x = 0, y = 0, offsetY = 0;
    };
    struct BuffClip {
        int32_t type = 0;
        IBattleUnitView::BuffClipPlace place = IBattleUnitView::BuffClipPlace::OverHeadLoop;
    };
    // Keeps a destination inside the block's area (x with the camera's offset, y in background heights).
    void clampToArea(double& destX, double& destY) const;
    void startBuffClip(const UnitBuffEffect& buff);
    void removeBuffClip(int32_t buffId);
    void placeCompanions();
    void endWalk();
    void endFlight();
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
    bool initialised_ = false;
    bool texturesLoaded_ = false;
    bool portrait_ = false;
    Arrival textureCb_;
    std::optional<Deferred> deferred_;
    bool shaking_ = false;
    LastTarget lastPath_, lastEff_;
    std::vector<TimerHandle> activeFrameTimers_;
    std::shared_ptr<ParabolaAnimation> kick_;
    bool kickActive_ = false;  // from a kick to its landing, hit stops included
    double layerUnitY_ = 0;
    bool blockAddRemove_ = false;
    std::vector<std::pair<int32_t, BuffClip>> buffClips_;
    std::shared_ptr<gpu::DisplayObject> bubble_, emoji_;
    bool initUI_ = false;
};
using BattleUnitPtr = std::shared_ptr<BattleUnit>;

}  // namespace vt
