/*
 * Moves battle triggers from the arena's inactive list to its active list once their conditions
 * hold, then runs their actions in order. Each process() call does both steps, and an action
 * either finishes within runAction or reports its end later through a callback made by
 * completion(). Both ways meet in forwardTrigger, which advances the trigger and removes it after
 * its last action. Callbacks hold the trigger's id and action index instead of a pointer, and
 * check the shared alive flag first, because the trigger or the processor may be gone by then.
 */
#include "battle/flow/TriggerProcessor.h"

#include "battle/flow/BattleArena.h"
#include "battle/flow/BattleStage.h"
#include "battle/flow/ITriggerPresenter.h"
#include "battle/flow/IUnitControl.h"
#include "battle/flow/msg/ResultInfoArenaTimestamp.h"
#include "battle/flow/msg/ResultInfoKillMonster.h"
#include "battle/rules/ai/AIStateController.h"
#include "battle/rules/ai/StateEnterFight.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Files.h"

namespace vt {

namespace {
// Activation times, forwarding times and the readiness checks all take this clock, so their
// differences are in milliseconds.
int64_t nowMs() { return runtime::Clock::processMs(); }
bool alive(const BattleUnit& u) { return u.unitHero && !u.unitHero->isDead(); }
// True once the unit's enter-fight AI state exists and has its firstTime flag cleared; a unit
// without AI control or without that state counts as not having fought.
bool enteredFightBefore(const BattleUnit& u) {
    auto* s = u.aiControl ? dynamic_cast<const StateEnterFight*>(u.aiControl->getState(BaseState::AI_STATE_ENTER_FIGHT))
                          : nullptr;
    return s && !s->firstTime;
}
bool isMonster(const BattleUnit& u) {
    return u.unitHero && dynamic_cast<const Monster*>(u.unitHero->hero().get()) != nullptr;
}
}  // namespace

// The name is appended to the clip folder to form a path, so separators, ".." and an embedded zero
// character are refused to keep the read inside that folder. An empty name would leave just the
// folder and is refused too.
bool TriggerProcessor::clipNameAllowed(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

// Two separate ranges are accepted; a value in the gap between them is unknown. A new action type
// needs its place in these ranges as well as a case in runAction, or process() keeps repeating it
// instead of moving on.
bool TriggerProcessor::knownActionType(int32_t type) {
    return (type >= TriggerAction::TYPE_SUSPEND_ATTACK_ALL && type <= TriggerAction::TYPE_SHOW_GUIDE) ||
           (type >= TriggerAction::TYPE_DISABLE_CHANGE_LEADER && type <= TriggerAction::TYPE_SHOW_INTRO_CLIP);
}

// A target id is a battle entry id, which entryUnits() turns into the unit's own id. The duty is
// used just when the id is empty: an id that has no unit yet gives null and does not fall back to
// the duty.
BattleUnit* TriggerProcessor::readTriggerActionUnit(const TriggerAction& a, bool log) const {
    BattleUnit* u = nullptr;
    if (!a.targetId.empty()) {
        auto it = arena_->entryUnits().find(a.targetId);
        if (it != arena_->entryUnits().end()) u = arena_->readUnit(it->second);
    } else {
        u = arena_->readUnitBySlot(true, a.targetDuty, true);
    }
    if (!u && log)
        Utility::debug(this, "找不到触发器动作指定的战斗单位，action.targetId:" + a.targetId +
                                 ", action.targetDuty:" + std::to_string(a.targetDuty));
    return u;
}

// Same lookup order as for actions, but silent, since conditions are asked again on every pass and
// a missing unit is an ordinary state there.
BattleUnit* TriggerProcessor::readTriggerConditionUnit(const TriggerCondition& c) const {
    if (!c.refObjId.empty()) {
        auto it = arena_->entryUnits().find(c.refObjId);
        return it == arena_->entryUnits().end() ? nullptr : arena_->readUnit(it->second);
    }
    return arena_->readUnitBySlot(true, c.refObjDuty, true);
}

// Tells whether a trigger may activate now. A trigger without a condition counts as TYPE_NONE and
// activates on the next pass. The two hit-point cases also act: when they hold they ask the stage
// to remove the unit's hit-point floor, so this is not a pure query and should be called just
// where a true result activates the trigger.
bool TriggerProcessor::conditionHolds(BattleTrigger& t) {
    const TriggerConditionPtr& c = t.trigger ? t.trigger->condition : nullptr;
    const int32_t type = c ? c->type : TriggerCondition::TYPE_NONE;
    BattleStage* stage = arena_->stage();
    switch (type) {
        case TriggerCondition::TYPE_NONE: return true;
        case TriggerCondition::TYPE_PORTAL_ALL_DEAD: return arena_->portalDead(c->refObjId);
        case TriggerCondition::TYPE_MONSTER_HP_BELOW: {
            auto it = arena_->entryUnits().find(c->refObjId);
            if (it == arena_->entryUnits().end()) return false;
            // A monster already in the graveyard satisfies any threshold, so one killed between
            // two passes still fires the trigger. One that has not entered yet has no entry and
            // does not.
            if (arena_->inGraveyard(it->second)) return true;
            BattleUnit* u = arena_->readUnit(it->second);
            // The bound is inclusive: with refValue 0.3 a ratio of 0.3 holds and 0.31 does not.
            if (!u || !u->unitHero || u->unitHero->hpRatio() > c->refValue) return false;
            // The floor is named by the same unit and the same value as the condition, so the unit
            // can drop below it once the trigger has fired.
            if (stage) stage->removeHpFloorLater(u->uuid, c->refValue);
            return true;
        }
        case TriggerCondition::TYPE_MONSTER_POINT: return arena_->monsterPoints() >= c->refValue;
        case TriggerCondition::TYPE_MONSTER_DEAD: {
            auto it = arena_->entryUnits().find(c->refObjId);
            return it != arena_->entryUnits().end() && arena_->inGraveyard(it->second);
        }
        case TriggerCondition::TYPE_ALLY_DEAD: {
            // This lookup passes false where the ally hit-point case passes true, and the unit's
            // own isDead() decides. A slot without a unit does not count as dead.
            BattleUnit* u = arena_->readUnitBySlot(true, c->refObjDuty, false);
            return u && u->unitHero && u->unitHero->isDead();
        }
        case TriggerCondition::TYPE_TIME_DELAY:
            // refValue is in seconds and the comparison is strict: 2.5 holds from 2501 ms after
            // the battle's start, not at 2500.
            return static_cast<double>(nowMs() - arena_->startTime()) > c->refValue * 1000;
        case TriggerCondition::TYPE_ALLY_HP_BELOW: {
            BattleUnit* u = arena_->readUnitBySlot(true, c->refObjDuty, true);
            if (!u || !u->unitHero || u->unitHero->hpRatio() > c->refValue) return false;
            if (stage) stage->removeHpFloorLater(u->uuid, c->refValue);
            return true;
        }
        case TriggerCondition::TYPE_UNIT_POWER_ABOVE: {
            BattleUnit* u = readTriggerConditionUnit(*c);
            return u && u->unitHero && u->unitHero->power >= c->refValue;
        }
        case TriggerCondition::TYPE_UNIT_POWER_BELOW: {
            BattleUnit* u = readTriggerConditionUnit(*c);
            return u && u->unitHero && u->unitHero->power <= c->refValue;
        }
        case TriggerCondition::TYPE_RAGE_ABOVE: return stage && stage->totalRage() >= c->refValue;
        default:
            Utility::debug(this, "无法识别的触发器条件类型，trigger：" + t.id() + "，条件类型：" + std::to_string(type));
            return false;
    }
}

// Works in two rounds: the ids are collected first and the triggers moved afterwards, because
// erasing from the inactive map while walking it would invalidate the loop.
void TriggerProcessor::pickupActivatedTriggers() {
    auto& inactive = arena_->inactiveTriggers();
    std::vector<std::string> fired;
    for (auto& [id, t] : inactive)
        if (conditionHolds(*t)) fired.push_back(id);
    for (const std::string& id : fired) {
        auto it = inactive.find(id);
        if (it == inactive.end()) continue;
        it->second->activateTime = nowMs();
        // Both times begin with the same reading, so the trigger starts with no time passed since
        // its last finished action.
        it->second->actionLastFinishedTime = it->second->activateTime;
        arena_->activeTriggers()[id] = std::move(it->second);
        inactive.erase(it);
    }
}

// Advances a trigger past its current action and drops it from the active list when that was the
// last one. After this call the caller must look the id up again before touching the trigger.
void TriggerProcessor::forwardTrigger(BattleTrigger& t) {
    t.forwardAction(nowMs());
    if (!t.completed) return;
    Utility::debug(this, "触发器：" + t.id() + "，全部动作执行完毕，从激活列表移除！");
    arena_->activeTriggers().erase(t.id());
}

// Builds the callback by which an action that ends later moves its trigger on. It is empty when
// the next action does not wait, since process() then forwards at once and a second forward would
// skip an action; whoever receives it must therefore test it before calling.
std::function<void()> TriggerProcessor::completion(BattleTrigger& t, int32_t actionIdx, bool nextWaits) {
    if (!nextWaits) return nullptr;
    std::weak_ptr<bool> alive = alive_;
    const std::string id = t.id();
    return [this, alive, id, actionIdx] {
        auto a = alive.lock();
        if (!a || !*a || !arena_) return;
        auto& active = arena_->activeTriggers();
        auto it = active.find(id);
        // Makes a late or repeated report harmless: a callback made for action 2 does nothing once
        // the trigger stands on 3, has been removed, or is no longer processing.
        if (it == active.end() || it->second->actionIdx != actionIdx || !it->second->actionProcessing) return;
        forwardTrigger(*it->second);
    };
}

// Keeps a trigger from waiting forever on an action that will send no report. After STALL_LIMIT_MS
// it calls the same kind of callback as a normal end, unless the trigger has moved on meanwhile.
void TriggerProcessor::stallWatch(BattleTrigger& t, int32_t actionIdx) {
    std::weak_ptr<bool> alive = alive_;
    const std::string id = t.id();
    auto done = completion(t, actionIdx, true);
    // Timers that have run are dropped here, so the list does not grow with each watch.
    std::erase_if(stallWatches_, [](const TimerHandle& h) { return !h.pending(); });
    stallWatches_.push_back(GlobalTimer::instance().addOwnedDelayedCallback(
        TimerFn([this, alive, id, actionIdx, done](const amf::Value&) {
            auto a = alive.lock();
            if (!a || !*a || !arena_) return;
            auto& active = arena_->activeTriggers();
            auto it = active.find(id);
            // completion() checks this again; it is tested here so that the skip is logged just
            // when one really happens.
            if (it == active.end() || it->second->actionIdx != actionIdx || !it->second->actionProcessing) return;
            Utility::debug(this, "触发器：" + id + "，动作序号：" + std::to_string(actionIdx) + "，无法完成，超时后跳过");
            done();
        }),
        static_cast<int32_t>(STALL_LIMIT_MS), true));
}

// One pass over the triggers. A trigger whose action is still under way is left alone, while the
// others run as many actions as are ready, so several immediate actions can follow one another
// within a single call.
void TriggerProcessor::process() {
    if (!arena_ || !arena_->stage()) return;
    pickupActivatedTriggers();
    // The ids are copied because running an action can remove triggers from the active map.
    std::vector<std::string> ids;
    for (auto& [id, t] : arena_->activeTriggers()) ids.push_back(id);
    for (const std::string& id : ids) {
        auto& active = arena_->activeTriggers();
        auto it = active.find(id);
        if (it == active.end() || it->second->actionProcessing) continue;
        BattleTrigger* t = it->second.get();
        size_t steps = 0;
        while (t->checkActionReady(nowMs())) {
            // Limits a trigger to as many rounds per pass as it has actions: with three actions
            // the fourth round stops the loop.
            if (++steps > t->actionCount()) {
                Utility::debug(this, "触发了防死循环保护！触发器id: " + t->id());
                break;
            }
            t->actionProcessing = true;
            TriggerActionPtr next = t->readNextAction();
            // A negative interval on the next action means it waits for this one to end; zero or
            // more means it is timed and this one may run on beside it. No next action counts as
            // waiting too, so the trigger stays in the list until its last action has ended.
            const bool nextWaits = !next || next->interval < 0;
            TriggerActionPtr current = t->readCurrentAction();
            const int32_t before = t->actionIdx;
            const bool finished = runAction(*t, *current, nextWaits);
            // The action may have completed the trigger (and removed it) through its completion.
            auto again = arena_ ? arena_->activeTriggers().find(id) : decltype(active.end()){};
            // t is a plain pointer into the active map, so the trigger has to be found again
            // before it is used any further.
            if (!arena_ || again == arena_->activeTriggers().end()) break;
            // An unknown action never finishes: the loop repeats on it until the step count ends the pass, and
            // the trigger, still marked processing, runs nothing more.
            if (!knownActionType(current->type)) continue;
            if (nextWaits) {
                // An action that finished inside runAction did not call its callback, so it is
                // forwarded here.
                if (finished) forwardTrigger(*t);
                else if (t->actionIdx == before) break;
                // An unfinished action whose index already changed was ended by its callback
                // during the call, as happens headless where actions report at once; the loop then
                // goes on with the next action. With an unchanged index it is still running, and
                // the callback will forward it later.
                if (arena_->activeTriggers().find(id) == arena_->activeTriggers().end()) break;
                continue;
            }
            // With a timed next action the result of runAction does not matter: the trigger moves
            // on now, and its interval decides when the next one is ready.
            forwardTrigger(*t);
            if (arena_->activeTriggers().find(id) == arena_->activeTriggers().end()) break;
        }
    }
}

// Carries out what a guide asked for after the player's tap. The unit is remembered by id and the
// guide's values are copied, because both may be gone when the delayed call runs. Without a unit
// just the ground click still acts.
void TriggerProcessor::onBattleSkillGuide(const GuideBattleSkillData& guide, int32_t duty, std::function<void()> done) {
    BattleUnit* u = arena_ ? arena_->readUnitBySlot(true, duty, true) : nullptr;
    if (!u) Utility::debug(this, "引导点击英雄，但是战斗单元没读出来！！！");
    const std::string unitId = u ? u->uuid : std::string();
    const int32_t type = guide.type;
    const double gx = guide.groundX, gy = guide.groundY;
    std::weak_ptr<bool> aliveFlag = alive_;
    std::erase_if(guideTaps_, [](const TimerHandle& h) { return !h.pending(); });
    // The tap's own touch ends first; what the guide asked for follows a moment later.
    guideTaps_.push_back(GlobalTimer::instance().addOwnedDelayedCallback(
        TimerFn([this, aliveFlag, unitId, type, gx, gy, done](const amf::Value&) {
            auto live = aliveFlag.lock();
            if (!live || !*live) return;
            if (BattleStage* stage = arena_ ? arena_->stage() : nullptr) {
                switch (type) {
                    case GuideBattleSkillData::TYPE_LEADER_SKILL:
                        if (!unitId.empty()) stage->castLeaderSkill(unitId);
                        break;
                    case GuideBattleSkillData::TYPE_CHOOSE_MANUAL_HERO:
                        if (!unitId.empty()) stage->changeManualLeader(unitId);
                        break;
                    case GuideBattleSkillData::TYPE_CLICK_GROUND: stage->moveUnitTo(gx, gy, false); break;
                    case GuideBattleSkillData::TYPE_CHANGE_HERO:
                        if (!unitId.empty()) stage->changeLeader(unitId);
                        break;
                    default: break;
                }
            }
            // Reached for every guide type, and also when the stage has gone, so the trigger is
            // released and the guide hidden even if nothing was cast or switched.
            if (done) done();
            ITriggerPresenter::get().hideGuide();
        }),
        GUIDE_EFFECT_DELAY_MS, true));
}

// Runs one action. True means it is over and process() forwards the trigger; false means the end
// comes through the completion callback, if one is sent. An action returning true must not also
// hand out that callback, or the trigger would be forwarded twice.
bool TriggerProcessor::runAction(BattleTrigger& t, const TriggerAction& a, bool nextWaits) {
    BattleStage* stage = arena_->stage();
    IFightController* hud = stage ? stage->controller() : nullptr;
    IUnitControl& units = IUnitControl::get();
    // Taken before anything runs, so that callbacks compare against the action they were made for.
    const int32_t idx = t.actionIdx;
    switch (a.type) {
        case TriggerAction::TYPE_SUSPEND_ATTACK_ALL: {
            // The unit lists are walked as copies, so a change to the arena's own list during the
            // calls does not disturb the loop. Allies whose current action is "29" are left out;
            // enemies have no such exception.
            for (const BattleUnitPtr& u : std::vector<BattleUnitPtr>(arena_->allies()))
                if (alive(*u) && units.currAction(*u) != "29") units.suspendAttack(*u);
            for (const BattleUnitPtr& u : std::vector<BattleUnitPtr>(arena_->enemies()))
                if (alive(*u)) units.suspendAttack(*u);
            if (hud) hud->uiClearChangingLeader();
            if (stage) {
                stage->setChangingLeader(false);
                if (hud) hud->uiHidePanel();
                stage->setFreezeCamera(true);
                // The returned id is kept so that the start message sent on resuming can be paired
                // with this stop.
                pausePairId_ = stage->sendArenaTimestampMsg(ResultInfoArenaTimestamp::TYPE_ARENA_STOP, false);
            }
            return true;
        }
        case TriggerAction::TYPE_SUSPEND_ATTACK: {
            if (BattleUnit* u = readTriggerActionUnit(a, true)) units.suspendAttack(*u);
            return true;
        }
        case TriggerAction::TYPE_RESUME_ATTACK_ALL: {
            // A substitute that never fought stays on the bench.
            auto resume = [&](const BattleUnitPtr& u) {
                if (!alive(*u)) return;
                // Only a unit in AI state 1, the idle state that suspension leaves it in, is
                // resumed; one in another state keeps what it is doing.
                if (units.currAIState(*u) != 1) {
                    Utility::debug(this, u->tagStr() + "当前不处于待机状态，不要试图回复攻击AI！");
                    return;
                }
                if (enteredFightBefore(*u) || u->unitHero->onStage) units.resumeAttack(*u);
            };
            for (const BattleUnitPtr& u : std::vector<BattleUnitPtr>(arena_->allies())) resume(u);
            for (const BattleUnitPtr& u : std::vector<BattleUnitPtr>(arena_->enemies())) resume(u);
            if (stage) {
                // Carries the id stored by the suspend action, so the two messages form one pause.
                stage->sendArenaTimestampMsg(ResultInfoArenaTimestamp::TYPE_ARENA_START, false, pausePairId_);
                stage->setFreezeCamera(false);
            }
            if (hud) hud->uiShowPanel();
            return true;
        }
        case TriggerAction::TYPE_RESUME_ATTACK: {
            BattleUnit* u = readTriggerActionUnit(a, true);
            if (!u) return true;
            if (units.currAIState(*u) == 1) {
                units.resumeAttack(*u);
                return true;
            }
            Utility::debug(this, u->tagStr() + "当前不处于待机状态，不要试图回复攻击AI！");
            return false;
        }
        case TriggerAction::TYPE_CAST_SKILL: {
            BattleUnit* u = readTriggerActionUnit(a, true);
            if (!u || !stage) return true;
            // The stage receives the callback and the trigger waits for the skill. Without a unit
            // or a stage there is nothing to wait for, and the case above reports the action as
            // finished.
            stage->castUnrelatedSkill(u->uuid, a.targetValueString, completion(t, idx, nextWaits));
            return false;
        }
        case TriggerAction::TYPE_ACTIVATE_PORTAL: {
            BattlePortal* p = arena_->readPortal(a.targetId);
            // A portal can be started by a trigger only if it exists, is neither active nor dead,
            // and is of the kind that waits for a trigger.
            const bool ok = p && !arena_->portalActive(a.targetId) && !arena_->portalDead(a.targetId) &&
                            p->conditionType() == PortalCondition::TYPE_TRIGGER;
            if (!ok) {
                Utility::debug(this, "触发器动作激活的刷怪点不存在或类型不是PortalCondition.TYPE_TRIGGER，触发器：" + t.id() +
                                         "，动作序号：" + std::to_string(idx) + "，刷怪点ID: " + a.targetId + "，刷怪点类型：" +
                                         (p ? std::to_string(p->conditionType()) : std::string("portal为null")));
                return false;
            }
            arena_->activatePortal(a.targetId, a.targetValueInt == 1 ? 5 : 1);
            return true;
        }
        case TriggerAction::TYPE_UNIT_SHOW_TEXT: {
            BattleUnit* u = readTriggerActionUnit(a, false);
            if (!u) {
                Utility::debug(this, "找不到文本触发器对应的战斗单元，targetId：" + a.targetId + "，allyDuty： " +
                                         std::to_string(a.targetDuty));
                return true;
            }
            auto done = completion(t, idx, nextWaits);
            const std::string id = t.id();
            // Each call of this function shows one text, and the bubble's end raises the index and
            // calls it again. With two texts the indexes 0 and 1 show bubbles, and at 2 no text is
            // found, so done runs.
            auto showNext = std::make_shared<std::function<void()>>();
            std::weak_ptr<bool> aliveFlag = alive_;
            // The chain refers to itself weakly: the list of chains (and a follow still under way) hold it.
            std::weak_ptr<std::function<void()>> self = showNext;
            // The texts run to their end also when the trigger has moved on meanwhile (the next action did not
            // wait for them); the trigger's own text index follows them while it stands on this action.
            auto textIdx = std::make_shared<int32_t>(0);
            *showNext = [this, aliveFlag, id, idx, done, self, textIdx, action = a]() {
                auto live = aliveFlag.lock();
                if (!live || !*live || !arena_) return;
                auto it = arena_->activeTriggers().find(id);
                if (it != arena_->activeTriggers().end() && it->second->actionIdx == idx)
                    it->second->actionTextIdx = *textIdx;
                auto text = BattleTrigger::actionText(action, *textIdx);
                if (!text) {
                    if (done) done();
                    return;
                }
                // The unit is looked up again for each bubble, as it may have left since the last
                // one. The action is held as a copy for the same reason.
                BattleUnit* unit = readTriggerActionUnit(action, false);
                if (!unit) return;
                ITriggerPresenter::get().showTextBubble(*unit, *text, action.targetValueInt, [self, textIdx] {
                    ++*textIdx;
                    if (auto f = self.lock()) (*f)();
                });
            };
            // The chain holds itself until its last bubble has faded.
            auto keep = showNext;
            // With FOLLOW the first text waits until the presenter reports back; otherwise it
            // shows at once.
            if (a.targetValueString == "FOLLOW")
                ITriggerPresenter::get().followUnit(*u, [keep] { (*keep)(); });
            else
                (*keep)();
            // Without this entry the last strong reference would end with this call, the weak self
            // would give null, and the chain would stop after its first bubble.
            textChains_.push_back(keep);
            return false;
        }
        case TriggerAction::TYPE_UNIT_ACTION: {
            BattleUnit* u = readTriggerActionUnit(a, true);
            if (!u) return true;
            // The counter is shared with the group actions below, so setting it here replaces
            // whatever they had left.
            if (nextWaits) pendingActions_ = 1;
            auto done = completion(t, idx, nextWaits);
            units.playActionThen(*u, a.targetValueString, [this, done] {
                if (pendingActions_ > 0 && --pendingActions_ == 0 && done) done();
            });
            return false;
        }
        case TriggerAction::TYPE_UNIT_LEAVE_STAGE: {
            BattleUnit* u = readTriggerActionUnit(a, true);
            if (!u) return true;
            units.leaveStage(*u, completion(t, idx, nextWaits));
            return false;
        }
        case TriggerAction::TYPE_UNIT_REENTER_STAGE: {
            BattleUnit* u = readTriggerActionUnit(a, true);
            if (!u) return true;
            std::optional<std::pair<double, double>> at;
            // The x value is relative to the left edge of the screen and y is taken as given: 200
            // and 350 with the edge at 1000 give (1200, 350). Without two numbers no position is
            // passed on.
            if (a.targetValueArray.size() >= 2 && a.targetValueArray[0].isNumber() && a.targetValueArray[1].isNumber())
                at = std::make_pair(a.targetValueArray[0].toNumber() + (stage ? stage->screenLeftX() : 0),
                                    a.targetValueArray[1].toNumber());
            units.enterStage(*u, at, completion(t, idx, nextWaits));
            return false;
        }
        case TriggerAction::TYPE_ALL_ENEMY_ACTION:
        case TriggerAction::TYPE_ALL_ALLY_ACTION: {
            const bool enemies = a.type == TriggerAction::TYPE_ALL_ENEMY_ACTION;
            std::vector<BattleUnitPtr> list;
            for (const BattleUnitPtr& u : enemies ? arena_->enemies() : arena_->allies())
                if (alive(*u) && u->unitHero->onStage) list.push_back(u);
            // Set to the full count before any action starts, because a headless action reports at
            // once. With three units it runs 3, 2, 1, 0 and done is called on the third report;
            // counting up inside the loop would reach zero after the first unit.
            pendingActions_ = static_cast<int32_t>(list.size());
            auto done = completion(t, idx, nextWaits);
            for (const BattleUnitPtr& u : list)
                units.playActionThen(*u, a.targetValueString, [this, done] {
                    if (pendingActions_ > 0 && --pendingActions_ == 0 && done) done();
                });
            return false;
        }
        case TriggerAction::TYPE_KILL_MONSTER: {
            auto it = arena_->entryUnits().find(a.targetId);
            BattleUnit* u = it == arena_->entryUnits().end() ? nullptr : arena_->readUnit(it->second);
            if (!u) {
                Utility::debug(this, "找不到触发器要杀死的怪物：" + a.targetId);
                return false;
            }
            // The kill is sent through the stage as a fight result instead of changing the unit
            // here. A target that is not a Monster is left alive, yet the action still counts as
            // finished.
            if (isMonster(*u) && stage)
                stage->interpretFightResultInfo(std::make_shared<ResultInfoKillMonster>(stage->round(), u->uuid));
            return true;
        }
        case TriggerAction::TYPE_KILL_PORTAL: {
            // A portal that is missing or already dead needs no kill, so the trigger simply moves
            // on; just the missing one is logged.
            if (!arena_->readPortal(a.targetId) || arena_->portalDead(a.targetId)) {
                if (!arena_->readPortal(a.targetId)) Utility::debug(this, "触发器找不到要杀死的刷怪点：" + a.targetId);
                return true;
            }
            arena_->killPortal(a.targetId);
            return true;
        }
        case TriggerAction::TYPE_KILL_ALL_MONSTERS: {
            // Value 0 leaves everything to the portals call, 1 kills the monsters on stage, and 2
            // kills those off stage and then the portals.
            if (a.targetValueInt == 0) {
                arena_->killAllPortals(true, true);
            } else if (a.targetValueInt == 1 || a.targetValueInt == 2) {
                const bool onStageOnes = a.targetValueInt == 1;
                // Ids are gathered first because each kill may change the enemy list being walked.
                std::vector<std::string> ids;
                for (const BattleUnitPtr& u : arena_->enemies())
                    if (isMonster(*u) && u->unitHero->onStage == onStageOnes) ids.push_back(u->uuid);
                for (const std::string& id : ids)
                    if (stage) stage->interpretFightResultInfo(std::make_shared<ResultInfoKillMonster>(stage->round(), id));
                if (!onStageOnes) arena_->killAllPortals(false, true);
            } else {
                Utility::debug(this, "触发器类型：TYPE_KILL_ALL_MONSTERS，不能识别 targetValueInt = " +
                                         std::to_string(a.targetValueInt));
            }
            return true;
        }
        case TriggerAction::TYPE_FREEZE_ALL_UNITS:
            // The id is kept for the defreeze action, which hands it back to the stage to match
            // this freeze.
            if (stage) freezePairId_ = stage->freeze(false);
            return true;
        case TriggerAction::TYPE_DEFREEZE_ALL_UNITS:
            if (stage) stage->defreeze(freezePairId_);
            return true;
        case TriggerAction::TYPE_UNIT_SHOW_DIALOG: {
            auto done = completion(t, idx, nextWaits);
            // The panel is shown again after the dialog whether or not the next action waits for
            // it.
            ITriggerPresenter::get().showDialog(a.unitDialogs, [hud, done] {
                if (done) done();
                if (hud) hud->uiShowPanel();
            });
            return false;
        }
        case TriggerAction::TYPE_SHOW_GUIDE: {
            BattleUnit* u = arena_->readUnitBySlot(true, a.targetDuty, false);
            // With no unit to point at or no guide data the guide is skipped, so the player is not
            // held up by it.
            if (!u || !a.guideData) return true;
            const GuideBattleSkillDataPtr guide = a.guideData;
            if (guide->type < GuideBattleSkillData::TYPE_LEADER_SKILL || guide->type > GuideBattleSkillData::TYPE_CHANGE_HERO) {
                Utility::debug(this, "无法识别的引导数据类型，GuideBattleSkillData.type = " + std::to_string(guide->type));
                return false;
            }
            auto done = completion(t, idx, nextWaits);
            std::weak_ptr<bool> aliveFlag = alive_;
            const int32_t duty = a.targetDuty;
            // The tap is answered by onBattleSkillGuide, which finds the unit again by duty; the
            // guide data is held by the callback, so it does not depend on the trigger still
            // existing.
            ITriggerPresenter::get().showGuide(*u, *guide, [this, aliveFlag, guide, duty, done] {
                auto live = aliveFlag.lock();
                if (live && *live) onBattleSkillGuide(*guide, duty, done);
            });
            return false;
        }
        case TriggerAction::TYPE_DISABLE_CHANGE_LEADER:
            if (hud) {
                // Switching is turned off before a change already begun is cleared.
                hud->uiCanChangeHero(false);
                hud->uiClearChangingLeader();
            }
            return true;
        case TriggerAction::TYPE_ENABLE_CHANGE_LEADER:
            if (hud) hud->uiCanChangeHero(true);
            return true;
        case TriggerAction::TYPE_SHOW_INTRO_CLIP: {
            const std::string& name = a.targetValueString;
            std::optional<runtime::Bytes> bytes;
            if (!clipNameAllowed(name)) {
                Utility::debug(this, "开场动画文件名不合法，已拒绝：" + name);
            } else {
                const std::string rel = std::string(INTRO_CLIP_FOLDER) + name;
                // Storage is tried before the install folder, so a stored clip takes the place of
                // an installed one with the same name.
                bytes = runtime::Files::read(runtime::Root::Storage, rel);
                if (!bytes) bytes = runtime::Files::read(runtime::Root::Install, rel);
                if (!bytes) Utility::debug(this, "找不到开场动画文件：" + rel);
            }
            auto done = completion(t, idx, nextWaits);
            // If the presenter accepts the clip it also takes over reporting the end. A refused
            // name, a missing file or a presenter that declines leaves no one to report, so the
            // stall watch moves the trigger on; with a timed next action none is needed.
            if (bytes && ITriggerPresenter::get().showIntroClip(*bytes, done)) return false;
            if (nextWaits) stallWatch(t, idx);
            return false;
        }
        default:
            Utility::debug(this, "无法识别的TriggerAction类型：" + std::to_string(a.type));
            return false;
    }
}

}  // namespace vt
