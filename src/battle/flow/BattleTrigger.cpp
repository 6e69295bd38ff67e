/*
 * Steps through a trigger's actions by index and times an action from the finish of the one
 * before, answering a missing trigger or an index out of range with null or an empty value.
 */
#include "battle/flow/BattleTrigger.h"

namespace vt {

TriggerActionPtr BattleTrigger::actionAt(int32_t i) const {
    if (!trigger || i < 0 || static_cast<size_t>(i) >= trigger->actionList.size()) return nullptr;
    return trigger->actionList[static_cast<size_t>(i)];
}

bool BattleTrigger::checkActionReady(int64_t nowMs) const {
    TriggerActionPtr a = readCurrentAction();
    if (!a) return false;
    if (a->interval < 0) return true;
    // The interval is in seconds: 1.5 is ready 1500 ms after the last finish. A negative one was
    // let through above without waiting.
    return static_cast<double>(nowMs - actionLastFinishedTime) >= a->interval * 1000;
}

void BattleTrigger::forwardAction(int64_t nowMs) {
    ++actionIdx;
    if (static_cast<size_t>(actionIdx) >= actionCount()) {
        // The index now stands past the last action, so readCurrentAction gives null.
        completed = true;
        return;
    }
    actionProcessing = false;
    actionLastFinishedTime = nowMs;
    actionTextIdx = 0;
}

std::optional<std::string> BattleTrigger::actionText(const TriggerAction& action, int32_t idx) {
    if (idx < 0 || static_cast<size_t>(idx) >= action.targetValueArray.size()) return std::nullopt;
    const amf::Value& v = action.targetValueArray[static_cast<size_t>(idx)];
    if (!v.isString()) return std::nullopt;
    return std::string(v.asString());
}

const std::string& BattleTrigger::id() const {
    static const std::string none;
    return trigger ? trigger->id : none;
}

}  // namespace vt
