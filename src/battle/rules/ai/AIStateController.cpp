/*
 * Runs one unit's AI: update executes the pipeline, then the current state, while changes of state
 * come in directly or through one-shot timers that end in the same changeState. Disposal clears
 * the unit pointer, which both update and the timer callback test before touching a state.
 */
#include "battle/rules/ai/AIStateController.h"

#include <algorithm>

#include "battle/rules/BattleUnit.h"
#include "battle/rules/ai/PipelineState.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"

namespace vt {

AIStateController::~AIStateController() { dispose(); }

// Null for an id outside the table and for a slot that was never filled.
BaseState* AIStateController::getState(int32_t id) const {
    if (id < 0 || id >= static_cast<int32_t>(states_.size())) return nullptr;
    return states_[static_cast<size_t>(id)].get();
}

// The old state exits while it is still current. An unknown id leaves no current state, so update
// runs only the pipeline until the next change, and flipBack can still return to the state just
// left.
void AIStateController::changeState(int32_t id, bool invokeEnterFun, bool invokeExitFun) {
    if (curr_) {
        if (invokeExitFun) curr_->exit();
        lastStateId_ = curr_->id();
    }
    curr_ = getState(id);
    if (!curr_) {
        Utility::debug(this, "目标AI状态不存在，stateId：" + std::to_string(id));
        return;
    }
    // Kept last because enter may change the state again; code after it could not rely on curr_.
    if (invokeEnterFun) curr_->enter();
}

void AIStateController::update() {
    for (auto& p : pipeline_) p->execute();
    if (!curr_ || !unit_ || !unit_->unitHero) return;
    // Off stage, attack, targeting and enter-fight are held back; other states still execute.
    const int32_t id = curr_->id();
    if (unit_->unitHero->onStage || (id != BaseState::AI_STATE_ATTACK && id != BaseState::AI_STATE_TARGETING &&
                                     id != BaseState::AI_STATE_ENTER_FIGHT))
        curr_->execute();
}

void AIStateController::addPipelineState(int32_t id) {
    if (id == PipelineState::PIPELINE_STATE_CHECK_DELAYED_EFFECT) {
        pipeline_.push_back(std::make_unique<PlStateDelayedEffect>(this));
        return;
    }
    Utility::debug(this, "添加失败！无法识别的AI PinelineState类型：" + std::to_string(id));
}

void AIStateController::dispose() {
    // Pending changes go first, so none fires into a disposed state. The destructor calls dispose
    // again, so a state's dispose must bear repetition.
    removeDelayedChanges();
    for (auto& s : states_)
        if (s) s->dispose();
    for (auto& p : pipeline_) p->dispose();
    curr_ = nullptr;
    lastStateId_ = 0;
    unit_ = nullptr;
}

void AIStateController::scheduleChangeState(int32_t id, int32_t delay, bool realTime) {
    // Handles already fired are dropped here, which keeps the list from growing with every retry.
    std::erase_if(delayed_, [](const TimerHandle& h) { return !h.pending(); });
    delayed_.push_back(GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &AIStateController::delayedChangeState),
                                                                       delay, realTime, amf::Value(id)));
}

void AIStateController::removeDelayedChanges() {
    // Moved out first: a handle dropped here may end the very entry that is running.
    auto gone = std::move(delayed_);
    delayed_.clear();
}

bool AIStateController::hasDelayedChange() const {
    return std::any_of(delayed_.begin(), delayed_.end(), [](const TimerHandle& h) { return h.pending(); });
}

void AIStateController::delayedChangeState(const amf::Value& id) {
    if (!unit_) return;
    changeState(id.toInt(BaseState::AI_STATE_IDLE));
}

}  // namespace vt
