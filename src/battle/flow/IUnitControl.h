#pragma once
// IUnitControl: the unit operations the battle flow drives that live in the units' action, AI and display layers:
// facing, AI state changes, actions and hit reactions, walks, and the effects that only show. The battle's logic
// calls them here so that it runs the same with the full presentation installed and headless (the default, which
// drives the battle unit's own state: facing, AI state, current action, walks; and shows nothing).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Installed.h"

namespace vt {

class BattleUnit;

class IUnitControl : public Installed<IUnitControl> {
public:
    using Arrival = std::function<void()>;

    // --- battle state
    virtual void turnTo(BattleUnit& u, double x);
    virtual void changeAIState(BattleUnit& u, int32_t state);
    virtual int32_t currAIState(const BattleUnit& u) const;
    virtual void playAction(BattleUnit& u, const std::string& action, const std::vector<BattleUnit*>& targets);
    virtual std::string currAction(const BattleUnit& u) const;
    virtual bool isCurrActionStrikingOut(const BattleUnit& u) const;
    // A hit reaction: strike-out form (flies the unit by the distance toward or away from the point) or kick form.
    virtual void playActionBeHit(BattleUnit& u, bool strikeOut, double distance, double x, double y);
    virtual void moveTo(BattleUnit& u, double x, double y, Arrival onArrive, Arrival onMoving = nullptr);
    virtual void moveToNewDestination(BattleUnit& u, double x, double y);
    virtual void stopMoving(BattleUnit& u, bool playStand);
    virtual bool bMoving(const BattleUnit& u) const;
    virtual void pushAI(BattleUnit& u);
    virtual void startFight(BattleUnit& u);
    virtual void stopFight(BattleUnit& u);
    virtual void markDead(BattleUnit& u);
    virtual void revive(BattleUnit& u);
    // An action with its end reported (headless: at once).
    virtual void playActionThen(BattleUnit& u, const std::string& action, std::function<void()> done);
    // Leaving and entering the battlefield; done when the leave or entry action ends. A unit already off
    // (or on) stage is refused: false, and done never comes.
    virtual bool leaveStage(BattleUnit& u, std::function<void()> done);
    virtual bool enterStage(BattleUnit& u, std::optional<std::pair<double, double>> at, std::function<void()> done);
    // Trigger suspension: scheduled AI state changes cancelled, AI idle, own skill in progress dropped, buff and
    // pending-effect clocks stopped; and back.
    virtual void suspendAttack(BattleUnit& u);
    virtual void resumeAttack(BattleUnit& u);
    // Forgets what the headless layer keeps of a unit that leaves the battle.
    virtual void forget(const BattleUnit& u);

    // --- display only
    // These go to the unit, which shows them through its view (nothing without one); act is the skill's action.
    virtual void setDummyActionId(BattleUnit& u, const std::string& id);
    virtual void playActiveFrameEffects(BattleUnit& u, const std::vector<BattleUnit*>& targets,
                                        const std::string& group, bool withDamageFrame, const std::string& act = "");
    virtual void playDmgFrameEffects(BattleUnit& u, const std::vector<BattleUnit*>& targets, const std::string& group,
                                     const std::string& act = "");
    virtual void playAttackerShake(BattleUnit& u);
    virtual void playTargetShake(BattleUnit& u);
    // Takes the spark's draws even headless, so both runs draw alike.
    virtual void playHitFx(BattleUnit& u);
    virtual bool hasTargetEffect(const BattleUnit& u, const std::string& group, const std::string& act = "") const;
    virtual void beatTheDead(BattleUnit& u, const std::vector<std::string>& skip);
    virtual void playPetEffect(BattleUnit& u);
    // The miss text of a dodged hit at (x, y) in the unit layer.
    virtual void showMiss(BattleUnit& target, double x, double y);
    // Pause and resume the unit's walk, flights and kick bounce with what it shows.
    virtual void freezeActionAndEffect(BattleUnit& u);
    virtual void defreezeActionAndEffect(BattleUnit& u);
};

}  // namespace vt
