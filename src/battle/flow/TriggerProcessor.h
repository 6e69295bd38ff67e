#pragma once
// TriggerProcessor: the arena's trigger work: the activation pass over the inactive triggers, and the step loop
// that runs each active trigger's actions by their intervals and completions. An action of an unknown kind (or a
// guide of an unknown kind) never finishes: its trigger stays on it and runs nothing more, while the other
// triggers go on. An intro clip that cannot be shown is ended after STALL_LIMIT_MS with a log line, as if it
// had been shown and removed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/GlobalTimer.h"

#include "battle/flow/BattleTrigger.h"

namespace vt {

class BattleArena;
class BattleUnit;
class GuideBattleSkillData;

class TriggerProcessor {
public:
    static constexpr int64_t STALL_LIMIT_MS = 5000;
    static constexpr const char* INTRO_CLIP_FOLDER = "art_assets/fight/intro/";
    // After a guide's tap, the time (clock ms) before what it guided to is done.
    static constexpr int32_t GUIDE_EFFECT_DELAY_MS = 150;

    explicit TriggerProcessor(BattleArena* arena) : arena_(arena) {}

    void process();
    // The arena is gone: later completions change only their own trigger.
    void detach() { arena_ = nullptr; }
    // Whether an intro clip file name is a plain name inside its folder.
    static bool clipNameAllowed(const std::string& name);
    static bool knownActionType(int32_t type);

private:
    void pickupActivatedTriggers();
    bool conditionHolds(BattleTrigger& t);
    BattleUnit* readTriggerActionUnit(const TriggerAction& a, bool log) const;
    BattleUnit* readTriggerConditionUnit(const TriggerCondition& c) const;
    // Runs the action; true when it finished at once.
    bool runAction(BattleTrigger& t, const TriggerAction& a, bool nextWaits);
    // The completion of a started action: moves its trigger on when it is still the same step.
    std::function<void()> completion(BattleTrigger& t, int32_t actionIdx, bool nextWaits);
    void forwardTrigger(BattleTrigger& t);
    void stallWatch(BattleTrigger& t, int32_t actionIdx);
    // The player followed a guide: the guided operation on the slot's on-stage ally, then the trigger goes on.
    void onBattleSkillGuide(const GuideBattleSkillData& guide, int32_t duty, std::function<void()> done);

    BattleArena* arena_;
    int32_t pausePairId_ = -1;
    int32_t freezePairId_ = -1;
    int32_t pendingActions_ = 0;
    // Triggers that were started and may complete later live in the arena's maps; completions find them by id.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Text-bubble chains in progress, each holding itself until its last bubble has faded.
    std::vector<std::shared_ptr<std::function<void()>>> textChains_;
    // The stall watches of actions under way; they end with the processor.
    std::vector<TimerHandle> stallWatches_;
    // Guided operations waiting for their delay after the tap.
    std::vector<TimerHandle> guideTaps_;

public:
    ~TriggerProcessor() { *alive_ = false; }
};

}  // namespace vt
