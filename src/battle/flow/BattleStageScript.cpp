// The battle stage's scripted scenes: the actors made while loading, a block's entry and exit scripts played
// step by step while the heart beat stands, the dialogue they show, and what the switcher learns at their end.
//
// Every completion handed out (to the view, to an actor, to a timer) names the play of the script and the step
// it belongs to, so a late one from a step that has gone by, from a skipped script or from a disposed stage
// changes nothing.
#include "battle/flow/BattleArena.h"
#include "battle/flow/BattleStage.h"
#include "battle/flow/BattleStageSwitcher.h"
#include "battle/flow/IStageView.h"
#include "battle/flow/stage/ArenaBlock.h"
#include "battle/rules/BattleUnit.h"
#include "core/base/Utility.h"
#include "model/hero/Hero.h"
#include "model/tables/HeroContainer.h"

namespace vt {

namespace {
// Entries that are not strings are dropped. The step that starts the animations and
// onStateAniStable both read the list through here, so they agree on its length.
std::vector<std::string> stateNames(const StoryActionRaw& a) {
    std::vector<std::string> names;
    for (const amf::Value& v : a.sceneStateAniList)
        if (v.isString()) names.emplace_back(v.asString());
    return names;
}
}  // namespace

BattleUnitPtr BattleStage::readActor(const std::string& actorId) const {
    auto it = mapActors_.find(actorId);
    return it == mapActors_.end() ? nullptr : it->second;
}

// Registers the actor under the plan's id and would replace one already there, so callers check
// mapActors_ first. Hero data that cannot be found gives null, with nothing registered or counted.
BattleUnitPtr BattleStage::makeActor(const ActorPlan& plan, int32_t blockIdx, const char* kind) {
    HeroDataPtr design = HeroContainer::instance()->readHeroData(plan.heroId);
    if (!design) {
        Utility::debug(this, "关卡：" + (instData_ ? instData_->id : std::string()) + "，第" + std::to_string(blockIdx) +
                                 "块地图，" + kind + plan.id + "|" + plan.heroId + " 找不到英雄静态数据");
        return nullptr;
    }
    auto hero = std::make_shared<Hero>();
    hero->id = plan.id;
    hero->dataId = plan.heroId;
    hero->rebuildAttributes(nullptr);
    auto u = BattleUnit::create(plan.id, true);
    u->battleStg = this;
    u->group = plan.group;
    u->recordUnitProps(hero, false);
    // Scaled here and not in placeActor, which runs again when a script shows the actor and would
    // enlarge the boss each time.
    if (plan.isBoss) u->scaleFactor *= 1.2;
    placeActor(*u, plan);
    mapActors_[plan.id] = u;
    ++actorAmount_;
    std::weak_ptr<BattleStage> weak = weak_from_this();
    HeroQualityDataPtr q = hero->qualityData();
    // The request goes out even without quality data, because the actor has been counted and the
    // loading chain waits for as many reports as there are actors.
    IStageView::get().loadUnitArt(q ? q->resId : std::string(), [weak] {
        if (auto s = weak.lock()) s->onActorTexture();
    });
    return u;
}

// Runs when the actor is made and again when a script sets it on stage, as an earlier script may
// have moved it. A direction that is neither left nor right keeps the present facing.
void BattleStage::placeActor(BattleUnit& u, const ActorPlan& plan) {
    u.group = plan.group;
    u.setX(plan.x);
    u.setY(plan.y);
    if (plan.direction == BattleUnit::DIRECTION_LEFT || plan.direction == BattleUnit::DIRECTION_RIGHT)
        u.changeDirection(plan.direction);
}

BattleStage::ActorPlan BattleStage::planOf(const StoryActor& a) {
    return ActorPlan{a.id, a.heroId, a.group, a.direction, static_cast<double>(a.initX), static_cast<double>(a.initY),
                     a.isBoss};
}

// Builds a script's actors before it is played and tells whether at least one was made. Starting
// actors come first, so an id that also appears in a create step keeps the hero and size of its
// starting entry.
bool BattleStage::preLoadScript(const StoryScriptPtr& script, int32_t blockIdx) {
    if (!script) return false;
    bool made = false;
    for (const StoryActorPtr& a : script->initActors) {
        // One unit per actor id: a later script naming it again places it where that script says.
        if (!a || mapActors_.count(a->id)) continue;
        if (BattleUnitPtr u = makeActor(planOf(*a), blockIdx, "入场动画初始角色：")) {
            u->playAction("01");
            made = true;
        }
    }
    // These actors are built now so that their art loads in advance; when played, the create step
    // finds the unit by id and puts it in the scene.
    for (const StoryActionRawPtr& a : script->actionList) {
        if (!a || a->type != StoryActionRaw::TYPE_ACTOR_CREATE || mapActors_.count(a->actorId)) continue;
        const ActorPlan plan{a->actorId, a->actorHeroId, a->actorGroup, a->actorDir, a->actorInitX, a->actorInitY,
                             a->actorIsBoss};
        if (makeActor(plan, blockIdx, "脚本创建的角色：")) made = true;
    }
    return made;
}

// Shares 10 points of progress among the actors. With 4 actors each report adds 2.5, and the
// fourth starts the last loading step.
void BattleStage::onActorTexture() {
    // Only the loading chain waits for the actors' art.
    if (disposed_ || !actorsLoading_ || actorAmount_ <= 0) return;
    ++actorCounter_;
    addProgress(10.0 / actorAmount_);
    if (actorCounter_ < actorAmount_) return;
    actorsLoading_ = false;
    loadStep(12);
}

// Looks from the current block to the last, so blocks already passed do not count. A block without
// a scene id matches nothing, since an empty optional differs from any string.
bool BattleStage::sceneResInUse(const std::string& sceneId) const {
    if (!instData_) return false;
    for (int32_t b = blockIdx; b < instData_->readArenaBlockAmount(); ++b) {
        BaseArenaBlockPtr block = instData_->readArenaBlock(b);
        if (block && block->sceneId() == sceneId) return true;
    }
    return false;
}

// --- playing

void BattleStage::playSceneAni(const StoryScriptPtr& script, bool transition, std::optional<bool> entry) {
    // Suspends the arena, drops the former play and starts the script at its first step. A null
    // script clears the scene but runs no step, and the switcher is not called.
    if (disposed_) return;
    if (arena_) arena_->suspend(true);
    ++scriptSerial_;
    scriptTimers_.clear();
    scriptGuard_.reset();
    script_ = script;
    scriptIdx_ = -1;
    scriptDialog_ = nullptr;
    scriptDialogIdx_ = 0;
    if (entry) {
        scriptIsEntry_ = *entry;
    } else {
        auto block = std::dynamic_pointer_cast<ArenaBlock>(currBlock());
        StoryScriptPtr enter = block ? block->aniEnter() : nullptr;
        // Without word from the caller, a script counts as the entry one if it is the block's
        // entry script by pointer or by id, and as an exit otherwise. endScript picks the
        // switcher's callback by this.
        scriptIsEntry_ = script && enter && (enter == script || enter->id == script->id);
    }
    const uint64_t serial = scriptSerial_;
    if (transition && script) {
        std::weak_ptr<BattleStage> weak = weak_from_this();
        // The first callback sets out the actors and the second starts the steps. If another play
        // has begun meanwhile, the serial differs and both do nothing.
        IStageView::get().blackTransition(
            [weak, serial] {
                auto s = weak.lock();
                if (s && s->scriptSerial_ == serial) s->putActorsOnStage();
            },
            [weak, serial] {
                auto s = weak.lock();
                if (s && s->scriptSerial_ == serial) s->processSceneScript();
            });
        return;
    }
    putActorsOnStage();
    processSceneScript();
}

// Empties the scene and shows the starting actors where this script wants them. Actors that could
// not be made are passed over; those of create steps are added by their own step.
void BattleStage::putActorsOnStage() {
    IStageView& view = IStageView::get();
    view.removeAllUnits();
    view.showScriptBackdrop();
    if (!script_) return;
    for (const StoryActorPtr& a : script_->initActors) {
        BattleUnitPtr u = a ? readActor(a->id) : nullptr;
        if (!u) continue;
        placeActor(*u, planOf(*a));
        view.addUnit(*u);
    }
    view.sortMidLayer();
}

// Runs the next step and lets its delayByFrame decide what follows: 0 goes on at once, a positive
// number waits that many frames, a negative one waits for the completion. Delays of 0, 30 and -1
// run steps 0 and 1 in one call, step 2 after 30 frames, and end the script when step 2 completes.
void BattleStage::processSceneScript() {
    // Steps without delay follow one another here; the others come back through a timer or a completion.
    while (!disposed_ && script_) {
        scriptGuard_.reset();
        ++scriptIdx_;
        if (scriptIdx_ < 0 || static_cast<size_t>(scriptIdx_) >= script_->actionList.size()) {
            endScript();
            return;
        }
        const int32_t idx = scriptIdx_;
        const uint64_t serial = scriptSerial_;
        // The copy keeps the action alive while runScriptAction works on it, even if a completion
        // inside that call ends the script and drops script_.
        const StoryActionRawPtr a = script_->actionList[static_cast<size_t>(idx)];
        const bool completes = runScriptAction(a, idx);
        // The action may already have completed and moved the script on, or ended it.
        if (serial != scriptSerial_ || idx != scriptIdx_) return;
        const int32_t delay = a ? a->delayByFrame : 0;
        if (delay == 0) continue;
        if (delay > 0) {
            scriptLater(delay, false, [this, serial, idx] {
                if (serial == scriptSerial_ && idx == scriptIdx_) processSceneScript();
            });
        } else if (!completes) {
            Utility::debug(this, "剧情脚本：" + script_->id + "，第" + std::to_string(idx) + "步（类型" +
                                     std::to_string(a ? a->type : 0) + "）等不到完成，直接进入下一步");
            scriptLater(1, false, [this, serial, idx] {
                if (serial == scriptSerial_ && idx == scriptIdx_) processSceneScript();
            });
        } else if (a->type != StoryActionRaw::TYPE_DIALOG) {
            // A completion may never come (a looping movie, an actor that cannot walk): the script goes on anyway.
            scriptGuard_ = GlobalTimer::instance().addOwnedDelayedCallback(
                TimerFn([this, serial, idx](const amf::Value&) {
                    // A dialogue gets no such timeout, because it waits for the player. If the
                    // step has completed meanwhile, the index no longer matches and nothing
                    // happens.
                    if (serial != scriptSerial_ || idx != scriptIdx_) return;
                    Utility::debug(this, "剧情脚本：" + (script_ ? script_->id : std::string()) + "，第" +
                                             std::to_string(idx) + "步等待完成超时，继续下一步");
                    processSceneScript();
                }),
                SCRIPT_STEP_TIMEOUT_MS, true);
        }
        return;
    }
}

// The entry flag is copied and the state cleared before the switcher is told, so a script it
// starts from within the call is not wiped on return.
void BattleStage::endScript() {
    const bool entry = scriptIsEntry_;
    scriptIdx_ = -1;
    script_ = nullptr;
    scriptDialog_ = nullptr;
    ++scriptSerial_;
    scriptTimers_.clear();
    scriptGuard_.reset();
    if (!switcher_) return;
    if (entry) switcher_->onEnterAniFinished();
    else switcher_->onExitAniFinished();
}

// Binds the current play and the given step. Calling the result twice moves the script once, since
// the first call raises the index and the second no longer matches.
std::function<void()> BattleStage::scriptCompletion(int32_t idx) {
    std::weak_ptr<BattleStage> weak = weak_from_this();
    const uint64_t serial = scriptSerial_;
    return [weak, serial, idx] {
        if (auto s = weak.lock()) s->checkAndProcessScript(serial, idx);
    };
}

// Goes on only for a step with a negative delay. If a step has a delay of 10 and its movie ends
// after 4 frames, the completion is dropped here and the timer leads on.
void BattleStage::checkAndProcessScript(uint64_t serial, int32_t idx) {
    if (disposed_ || serial != scriptSerial_ || !script_ || scriptIdx_ < 0 || idx != scriptIdx_) return;
    const StoryActionRawPtr& a = script_->actionList[static_cast<size_t>(scriptIdx_)];
    if (a && a->delayByFrame < 0) processSceneScript();
}

// The handle stays in scriptTimers_ while it is pending, so clearing that list at a new play, an
// end or disposal lets go of whatever still waits.
void BattleStage::scriptLater(int32_t amount, bool realTime, std::function<void()> fn) {
    std::erase_if(scriptTimers_, [](const TimerHandle& t) { return !t.pending(); });
    scriptTimers_.push_back(GlobalTimer::instance().addOwnedDelayedCallback(
        TimerFn([fn = std::move(fn)](const amf::Value&) { fn(); }), amount, realTime));
}

// Starts one action. True means a completion can be expected; false keeps processSceneScript from
// waiting on a missing actor, an empty state list or an unknown type.
bool BattleStage::runScriptAction(const StoryActionRawPtr& action, int32_t idx) {
    if (!action) {
        Utility::debug(this, "无法识别的剧情脚本类型：null");
        return false;
    }
    const StoryActionRaw& a = *action;
    IStageView& view = IStageView::get();
    auto done = scriptCompletion(idx);
    // Completions of the instant kinds come one frame later.
    auto nextFrame = [this, &a, done] {
        // The frame in between keeps the completion from entering processSceneScript again while
        // this step is still being started. A step with another delay needs no completion.
        if (a.delayByFrame < 0) scriptLater(1, false, done);
    };
    BattleUnitPtr actor = readActor(a.actorId);
    switch (a.type) {
        case StoryActionRaw::TYPE_TWEEN:
            view.playStoryMovie(a.tweenName, a.loop, done);
            return true;
        case StoryActionRaw::TYPE_DIALOG:
            scriptDialog_ = action;
            scriptDialogIdx_ = 0;
            // Kept so that the completion made after the last line still names this step.
            scriptDialogStep_ = idx;
            showScriptDialogLine();
            return true;
        case StoryActionRaw::TYPE_PLAY_BGM:
            view.playMusic(a.tweenName);
            nextFrame();
            return true;
        case StoryActionRaw::TYPE_SCENE_CHANGE_STATE: {
            const std::vector<std::string> names = stateNames(a);
            if (names.empty()) {
                Utility::debug(this, "剧情脚本类型：" + std::to_string(a.type) +
                                         "，试图推进场景中的状态动画，但是静态数据中没有状态动画列表！");
                return false;
            }
            // The counter is shared by the state steps, so one that waits on it starts from zero.
            if (a.delayByFrame < 0) storyStateAniCounter_ = 0;
            std::weak_ptr<BattleStage> weak = weak_from_this();
            const uint64_t serial = scriptSerial_;
            view.forwardStateAni(names, [weak, serial, idx] {
                if (auto s = weak.lock()) s->onStateAniStable(serial, idx);
            });
            return true;
        }
        case StoryActionRaw::TYPE_SCENE_MOVE:
            view.moveCameraXThen(a.sceneDestPos, done);
            return true;
        case StoryActionRaw::TYPE_SCENE_SHAKE:
            view.shakeScreen(a.tweenName + ".xml", done);
            return true;
        case StoryActionRaw::TYPE_SCENE_BLACK:
            view.setSceneBlack(a.sceneBlack);
            nextFrame();
            return true;
        case StoryActionRaw::TYPE_ACTOR_MOVE: {
            if (!actor) return false;
            std::weak_ptr<BattleUnit> weak = actor;
            actor->moveTo(
                a.actorDestX, a.actorDestY,
                [weak, done] {
                    // Stopped before done, which may run the next step at once and give the actor
                    // a new action.
                    if (auto u = weak.lock()) u->stopMoving();
                    done();
                },
                nullptr, a.actorAutoDir, false, true);
            return true;
        }
        case StoryActionRaw::TYPE_ACTOR_TWEEN:
            if (!actor) return false;
            view.playActorMotion(*actor, a.tweenName + ".xml", done);
            return true;
        case StoryActionRaw::TYPE_ACTOR_ACTION: {
            if (!actor) return false;
            if (a.actorAction == "06") {
                actor->playActionStrikeOut(a.actorStrikedOutDist, 0, 0, done);
                return true;
            }
            std::vector<BattleUnit*> targets;
            if (BattleUnitPtr t = readActor(a.actorActionTarget)) targets.push_back(t.get());
            actor->playAction(a.actorAction, targets, done, true, a.actorActionEffDelay, true);
            return true;
        }
        case StoryActionRaw::TYPE_ACTOR_CREATE:
            if (!actor) return false;
            // The unit was built by preLoadScript and may have acted in an earlier script, so its
            // current action goes first.
            actor->removeCurrAction();
            actor->playAction("01");
            placeActor(*actor, ActorPlan{a.actorId, a.actorHeroId, a.actorGroup, a.actorDir, a.actorInitX,
                                         a.actorInitY, a.actorIsBoss});
            view.addUnit(*actor);
            view.sortMidLayer();
            nextFrame();
            return true;
        case StoryActionRaw::TYPE_ACTOR_CHANGE_DIRECTION:
            if (!actor) return false;
            actor->changeDirection(a.actorDir);
            nextFrame();
            return true;
        default:
            Utility::debug(this, "无法识别的剧情脚本类型：" + std::to_string(a.type));
            return false;
    }
}

// Counts the view's reports and moves on at one fewer than the names: with 3 names the second
// report leads on, with 1 name the first does. Later reports no longer match the step.
void BattleStage::onStateAniStable(uint64_t serial, int32_t idx) {
    if (disposed_ || serial != scriptSerial_ || !script_ || idx != scriptIdx_) return;
    ++storyStateAniCounter_;
    const StoryActionRawPtr& a = script_->actionList[static_cast<size_t>(idx)];
    if (!a || a->delayByFrame >= 0) return;
    const size_t names = stateNames(*a).size();
    if (names > 0 && static_cast<size_t>(storyStateAniCounter_) >= names - 1) processSceneScript();
}

// --- dialogue

void BattleStage::showScriptDialogLine() {
    // Shows the current line with one callback for next and one for skip. A null line in the
    // middle also ends the dialogue, leaving out the lines after it.
    if (!scriptDialog_) return;
    const auto& lines = scriptDialog_->dialogs;
    const int32_t line = scriptDialogIdx_;
    if (line < 0 || static_cast<size_t>(line) >= lines.size() || !lines[static_cast<size_t>(line)]) {
        // Nothing to show: the dialogue is over as if the player had passed it.
        Utility::debug(this, "剧情脚本对话没有第" + std::to_string(line) + "句，对话结束");
        scriptDialog_ = nullptr;
        IStageView::get().hideDialog();
        scriptLater(1, false, scriptCompletion(scriptDialogStep_));
        return;
    }
    const UnitDialog& d = *lines[static_cast<size_t>(line)];
    BattleDialogUiData data;
    data.str = d.text;
    data.commonResID = d.bustId;
    data.name = d.actorName;
    data.isEnemy = d.bustSide == 2;
    data.isNextStr = static_cast<size_t>(line) + 1 < lines.size();
    std::weak_ptr<BattleStage> weak = weak_from_this();
    const uint64_t serial = scriptSerial_;
    // The callbacks check the line too, so a second tap on the same line does nothing: the first
    // has already raised scriptDialogIdx_.
    IStageView::get().showDialogLine(
        data,
        [weak, serial, line] {
            auto s = weak.lock();
            if (s && s->scriptSerial_ == serial && s->scriptDialog_ && s->scriptDialogIdx_ == line)
                s->onScriptDialogNext();
        },
        [weak, serial, line] {
            auto s = weak.lock();
            if (s && s->scriptSerial_ == serial && s->scriptDialog_ && s->scriptDialogIdx_ == line)
                s->onScriptDialogSkip();
        });
}

// Relies on the caller having checked scriptDialog_. The index is raised at once and the new line
// shown a frame later, so the old line's callbacks no longer match in between.
void BattleStage::onScriptDialogNext() {
    ++scriptDialogIdx_;
    const uint64_t serial = scriptSerial_;
    if (static_cast<size_t>(scriptDialogIdx_) >= scriptDialog_->dialogs.size()) {
        scriptDialog_ = nullptr;
        IStageView::get().hideDialog();
        scriptLater(1, false, scriptCompletion(scriptDialogStep_));
        return;
    }
    const int32_t line = scriptDialogIdx_;
    scriptLater(1, false, [this, serial, line] {
        if (serial == scriptSerial_ && scriptDialog_ && scriptDialogIdx_ == line) showScriptDialogLine();
    });
}

void BattleStage::onScriptDialogSkip() {
    // Skip ends the whole script, not only its dialogue.
    scriptDialog_ = nullptr;
    IStageView::get().hideDialog();
    if (!script_) return;
    // Placed on the last step so that processSceneScript runs past it and ends the script the
    // usual way: with 8 steps the index goes to 7, then 8, and endScript tells the switcher. The
    // steps passed over are not run.
    scriptIdx_ = static_cast<int32_t>(script_->actionList.size()) - 1;
    processSceneScript();
}

// Ends a play without telling the switcher. Raising the serial makes completions still held by the
// view or an actor miss, and then the actors are disposed.
void BattleStage::disposeScripts() {
    ++scriptSerial_;
    scriptTimers_.clear();
    scriptGuard_.reset();
    script_ = nullptr;
    scriptDialog_ = nullptr;
    scriptIdx_ = -1;
    for (auto& [id, u] : mapActors_)
        if (u) u->dispose();
    mapActors_.clear();
}

}  // namespace vt
