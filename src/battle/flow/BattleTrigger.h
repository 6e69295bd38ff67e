#pragma once
// BattleTrigger: a block's trigger at run time: inactive until its condition holds, then active, stepping through
// its actions (each after its interval, or after the previous one finished), completed after the last.
#include <cstdint>
#include <optional>
#include <string>

#include "battle/flow/stage/Trigger.h"
#include "platform/amf/Value.h"

namespace vt {

class BattleTrigger {
public:
    explicit BattleTrigger(TriggerPtr t) : trigger(std::move(t)) {}

    TriggerPtr trigger;
    int64_t activateTime = 0;
    bool completed = false;
    int32_t actionIdx = 0;
    bool actionProcessing = false;
    int64_t actionLastFinishedTime = 0;
    int32_t actionTextIdx = 0;

    TriggerActionPtr readCurrentAction() const { return actionAt(actionIdx); }
    TriggerActionPtr readNextAction() const { return actionAt(actionIdx + 1); }
    bool checkActionReady(int64_t nowMs) const;
    void forwardAction(int64_t nowMs);
    std::optional<std::string> readActionText(const TriggerAction& action) const {
        return actionText(action, actionTextIdx);
    }
    // Element idx of the action's texts, or none.
    static std::optional<std::string> actionText(const TriggerAction& action, int32_t idx);
    size_t actionCount() const { return trigger ? trigger->actionList.size() : 0; }
    const std::string& id() const;

private:
    TriggerActionPtr actionAt(int32_t i) const;
};

}  // namespace vt
