/*
 * Runs a battle's blocks as a chain of delayed and view-driven callbacks. startFight prepares a
 * block and hands over to startShow, which either plays an entry scene that comes back through
 * onEnterAniFinished or starts the stage's fight. stopFight leads through the exit scene or the
 * clear banner to exitCurrBlock, which loops back to startFight, or to the stage's final exit. The
 * steps share the stage pointer, whose blockIdx and sceneIdx say where the battle stands. Since
 * dispose may come between two steps, callbacks look at stage_ again when they run.
 */
#include "battle/flow/BattleStageSwitcher.h"

#include "battle/flow/BattleArena.h"
#include "battle/flow/BattleStage.h"
#include "battle/flow/IStageView.h"
#include "battle/flow/IUnitControl.h"
#include "battle/flow/stage/ArenaBlock.h"
#include "battle/rules/BattleUnit.h"
#include "core/base/Utility.h"

namespace vt {

BattleStageSwitcher::BattleStageSwitcher(BattleStage* stage) : stage_(stage) {
    // Drawn once for the whole battle, so later blocks ask for the same track. Without instance
    // data the optional stays empty and startFight falls back to FightBgDefault.
    if (stage_ && stage_->instData()) musicFilename = stage_->instData()->readRandomMusicFilename();
}

// Nulling stage_ matters as much as clearing the timers: guarded() tests whether this object
// lives, not whether it was disposed, so a view completion arriving after dispose is stopped by
// its own stage_ check.
void BattleStageSwitcher::dispose() {
    timers_.clear();
    stage_ = nullptr;
}

// stage_ is tested when the timer fires, not when it is set, which is why the functions passed in
// may use stage_ directly. The handles pile up in timers_ until dispose.
void BattleStageSwitcher::after(int32_t ms, std::function<void()> fn) {
    timers_.push_back(GlobalTimer::instance().addOwnedDelayedCallback(
        TimerFn([this, fn](const amf::Value&) {
            if (stage_) fn();
        }),
        ms, true));
}

// Null also when the block exists but is not an ArenaBlock; callers then treat it as a block
// without entry or exit scene.
std::shared_ptr<ArenaBlock> BattleStageSwitcher::arenaBlock(int32_t idx) const {
    if (!stage_ || !stage_->instData()) return nullptr;
    return std::dynamic_pointer_cast<ArenaBlock>(stage_->instData()->readArenaBlock(idx));
}

bool BattleStageSwitcher::hasNextBlock() const {
    // With three blocks, indexes 0 and 1 have a next one and index 2 does not.
    return stage_ && stage_->instData() && stage_->blockIdx < stage_->instData()->readArenaBlockAmount() - 1;
}

bool BattleStageSwitcher::checkNeedAni() const { return scenesWanted ? scenesWanted() : true; }

void BattleStageSwitcher::showPanelOnce() {
    if (showPanel) showPanel(firstTime_);
    firstTime_ = false;
}

// B.
void BattleStageSwitcher::startFight() {
    if (!stage_) return;
    trace.push_back("start " + std::to_string(stage_->blockIdx));
    IStageView& view = IStageView::get();
    view.showScene(stage_->sceneIdx);
    BattleArena* arena = stage_->arena();
    // From the second block of a team fight on, allies start with reset attributes, and ghosts are
    // cleared before the places are given out below.
    if (stage_->isTeamFight() && stage_->blockIdx > 0 && arena) {
        arena->resetAllAllyAttributes();
        stage_->clearGhostUnits();
    }
    stage_->initAllyLocations();
    BaseArenaBlockPtr block = stage_->currBlock();
    if (stage_->isArenaBattle()) {
        // Puts the allies' centre in the middle of the screen: a centre at 1000 and a scene 800
        // wide give a left edge of 600, which getSafeX may still adjust.
        const double left = (arena ? arena->readAllyCenterX() : 0) - view.sceneWidth() / 2;
        view.moveCameraX(stage_->getSafeX(left), false);
    } else {
        // The area's left edge is scaled to the view: 300 at a scale of 1.5 gives 450. A block
        // without an area starts at 0.
        const double left = (block && block->areaRect ? block->areaRect->left() : 0) * view.sceneScale();
        view.moveCameraX(left, block && block->keepLastScene);
    }
    view.playMusic(musicFilename.value_or("FightBgDefault"));
    stage_->setChangingLeader(false);
    startShow();
}

// C.
void BattleStageSwitcher::startShow() {
    auto block = arenaBlock(stage_->blockIdx);
    StoryScriptPtr enter = block ? block->aniEnter() : nullptr;
    IStageView& view = IStageView::get();
    if (checkNeedAni() && enter) {
        // With the loading screen still up it is taken away without a completion, and the entry
        // scene starts in the same call.
        const bool loadingUp = bUIProgressShowed;
        if (loadingUp) view.hideLoadingScreen(nullptr);
        trace.push_back("enter scene");
        // The stage tells onEnterAniFinished when the script has ended.
        stage_->playSceneAni(enter, !loadingUp, true);
    } else {
        showPanelOnce();
        if (BattleArena* arena = stage_->arena()) {
            for (const auto& u : arena->allies()) view.addUnit(*u);
            for (const auto& u : arena->enemies()) view.addUnit(*u);
        }
        view.sortMidLayer();
        // A team fight keeps the loading screen up here, and startTeamFight later removes it and
        // starts the fight. In other battles the fight starts once the loading screen has gone, or
        // at once when none was showing.
        if (bUIProgressShowed && stage_->isTeamFight() && stageReady) {
            trace.push_back("stage ready");
            stageReady();
        } else if (bUIProgressShowed) {
            view.hideLoadingScreen(guarded([this] {
                if (stage_) stage_->startFight();
            }));
        } else {
            stage_->startFight();
        }
    }
    // Cleared on both paths, so the following blocks take the branches without a loading screen.
    bUIProgressShowed = false;
}

void BattleStageSwitcher::startTeamFight() {
    if (!stage_) return;
    IStageView::get().hideLoadingScreen(guarded([this] {
        if (stage_) stage_->startFight();
    }));
}

// D.
void BattleStageSwitcher::onEnterAniFinished() {
    if (!stage_) return;
    IStageView& view = IStageView::get();
    // The field is emptied before the transition; allies and enemies are added again in
    // startStageFightWithUnits, after the places have been set anew.
    view.removeAllUnits();
    view.blackTransition(
        guarded([this] {
            if (!stage_) return;
            stage_->initAllyLocations();
            // At once on the manual leader, as the battle's own camera would aim.
            stage_->moveCamera(false);
            IStageView& v = IStageView::get();
            showPanelOnce();
            // The script's darkening and backdrop leave with it.
            v.setSceneBlack(false);
            v.hideScriptBackdrop();
        }),
        guarded([this] {
            if (!stage_) return;
            auto join = guarded([this] {
                if (!stage_) return;
                // One arrival counts one down: with counterRight at 3, the third completion brings
                // it to 0 and starts the fight.
                if (--stage_->counterRight <= 0) startStageFightWithUnits();
            });
            // A rival's units are placed without this completion: count them in at once.
            if (stage_->defenders()) {
                Utility::debug(this, "PVP模式：防守方在进场剧情后直接就位，不等待回调");
                stage_->initFirstScreenEnemies([] {});
                stage_->counterRight = 0;
                startStageFightWithUnits();
                return;
            }
            stage_->initFirstScreenEnemies(join);
        }));
}

// Needs a live stage_: its callers have checked it just before.
void BattleStageSwitcher::startStageFightWithUnits() {
    IStageView& view = IStageView::get();
    if (BattleArena* arena = stage_->arena()) {
        for (const auto& u : arena->allies()) view.addUnit(*u);
        for (const auto& u : arena->enemies()) view.addUnit(*u);
    }
    view.sortMidLayer();
    stage_->startFight();
}

// E.
void BattleStageSwitcher::stopFight() {
    if (!stage_) return;
    trace.push_back(std::string("stop ") + (stage_->bWin() ? "won" : "lost"));
    // The stage has stopped its heart beat and recorded the stop; the HUD's drag is cancelled there too.
    const bool won = stage_->bWin();
    auto block = arenaBlock(stage_->blockIdx);
    StoryScriptPtr exit = block ? block->aniExit() : nullptr;
    // The arena stops after 1000 ms and the exit scene starts at 1500 ms. The chain then goes on
    // in onExitAniFinished, so no banner is scheduled here.
    if (won && checkNeedAni() && exit) {
        after(1000, [this] { stage_->stopArenaFightNow(); });
        after(1500, [this, exit] {
            trace.push_back("exit scene");
            stage_->playSceneAni(exit, true, false);
        });
        return;
    }
    // A lost artifact battle stops at once and schedules no exit of its own: the handler behind
    // artifactLose decides, and FightModule offers both a revival and an exit for it.
    if (!won && stage_->isArtifactBattle()) {
        stage_->stopArenaFightNow();
        trace.push_back("artifact lose");
        if (artifactLose) artifactLose();
        return;
    }
    after(1000, [this] { stage_->stopArenaFightNow(); });
    after(1000, [this] { playFightClearAnimation([this] { onFightClearAniFinished(); }); });
}

// F.
void BattleStageSwitcher::playFightClearAnimation(std::function<void()> then) {
    // A loss has no banner and runs the continuation within this call, while a win runs it when
    // the view reports the banner done.
    if (stage_->bWin()) {
        trace.push_back("clear banner");
        IStageView::get().addClearBanner(guarded([this, then] {
            if (stage_) then();
        }));
    } else {
        then();
    }
}

// G.
void BattleStageSwitcher::onFightClearAniFinished() {
    if (stage_->bWin() && hasNextBlock()) {
        after(200, [this] { exitCurrBlock(); });
        return;
    }
    trace.push_back("final exit 200");
    stage_->finalExit(200);
}

// H.
void BattleStageSwitcher::exitCurrBlock() {
    // An entry scene takes precedence over keepLastScene, and cleaning and starting then happen in
    // one call. A block that keeps the scene is reached by walking. Otherwise the change is split
    // over the transition's two callbacks, cleaning in the first and starting in the second.
    auto next = arenaBlock(stage_->blockIdx + 1);
    if (next && next->aniEnter()) {
        cleanCurrBlock();
        startFight();
        return;
    }
    if (next && next->keepLastScene) {
        forwardWave();
        return;
    }
    IStageView::get().blackTransition(guarded([this] { cleanCurrBlock(); }), guarded([this] {
        if (stage_) startFight();
    }));
}

// I.
void BattleStageSwitcher::cleanCurrBlock() {
    if (!stage_) return;
    trace.push_back("clean");
    IStageView& view = IStageView::get();
    // Copied because sceneIdx has moved on to the new scene by the time the timer below fires.
    const int32_t left = stage_->sceneIdx;
    // By then the next block's start has put the carried units on its own scene.
    timers_.push_back(GlobalTimer::instance().addOwnedDelayedCallback(
        TimerFn([this, left](const amf::Value&) {
            if (stage_) IStageView::get().removeSceneUnits(left);
        }),
        3));
    if (stage_->controller()) stage_->controller()->uiClearBoss();
    view.hideAllPanels();
    view.hideScriptBackdrop();
    view.clearBanners();
    // A block still to come that shows the same scene would lose its atlases with it.
    BaseArenaBlockPtr block = stage_->currBlock();
    const std::optional<std::string> sceneId = block ? block->sceneId() : std::nullopt;
    view.disposeScene(left, sceneId && stage_->sceneResInUse(*sceneId));
    // The block is read and the old scene disposed before the indexes move. After a walk sceneIdx
    // lags behind: blocks 0 and 1 share scene 0, and leaving block 1 sets both indexes to 2.
    ++stage_->blockIdx;
    stage_->sceneIdx = stage_->blockIdx;
    stage_->loadArenaBlock();
}

// K.
void BattleStageSwitcher::forwardWave() {
    trace.push_back("walk");
    if (stage_->controller()) stage_->controller()->uiClearBoss();
    // An exit scene before the walk leaves its black backdrop on the bottom layer.
    IStageView::get().hideScriptBackdrop();
    // sceneIdx stays as it is, because the next block is fought in the same scene.
    ++stage_->blockIdx;
    stage_->loadArenaBlock();
    allyMoveCounter_ = 0;
    BattleArena* arena = stage_->arena();
    BaseArenaBlockPtr block = stage_->currBlock();
    if (!arena || !block) return;
    // A copy, since arrived() can run startFight inside the loop below and the list being walked
    // must not change under it.
    const std::vector<BattleUnitPtr> allies = arena->allies();
    const int32_t total = static_cast<int32_t>(allies.size());
    // An ally has to be counted exactly once, whether it walks, cannot walk or has no place. With
    // three allies the third count starts the fight; a missed one would leave the battle waiting.
    auto arrived = guarded([this, total] {
        if (++allyMoveCounter_ == total) startFight();
    });
    // With nobody to walk the counter would not move, so the fight starts directly.
    if (total == 0) {
        startFight();
        return;
    }
    for (const BattleUnitPtr& u : allies) {
        const int32_t idx = u->unitHero ? u->unitHero->battleIdx() : -1;
        if (idx < 0 || static_cast<size_t>(idx) >= block->initLocations.size() ||
            !block->initLocations[static_cast<size_t>(idx)]) {
            Utility::debug(this, "无法确定进攻方：" + u->tagStr() + " 的初始站位，找不到对应的站位点，" + "instData: " +
                                     stage_->instData()->id + ", block: " + std::to_string(stage_->blockIdx) +
                                     ", 站位序号：" + std::to_string(idx));
            arrived();
            continue;
        }
        const MPoint& p = *block->initLocations[static_cast<size_t>(idx)];
        // A walk off the display tree never arrives: such an ally counts as arrived at once.
        const bool canWalk = u->parent() && u->unitHero && u->unitHero->onStage && !u->unitHero->isDead() &&
                             u->moveSpeed() > 0;
        if (!canWalk) {
            arrived();
            continue;
        }
        std::weak_ptr<BattleUnit> weak = u;
        // The target height is the centre of the line that p.y falls in, not p.y itself. The
        // arrival counts even if the unit has gone by then.
        u->moveTo(p.x, stage_->calculateLineCenterY(stage_->calculateLine(p.y)), [weak, arrived] {
            if (auto unit = weak.lock()) unit->playAction("01");
            arrived();
        });
    }
}

// J.
void BattleStageSwitcher::onExitAniFinished() {
    if (!stage_) return;
    if (hasNextBlock()) {
        after(300, [this] {
            playFightClearAnimation([this] {
                // Asked again because the banner has run in between and the block index may have
                // moved.
                if (hasNextBlock()) exitCurrBlock();
                else stage_->finalExit(300);
            });
        });
        return;
    }
    after(500, [this] {
        IStageView::get().blackTransition(
            guarded([this] {
                if (!stage_) return;
                IStageView& view = IStageView::get();
                view.removeAllUnits();
                if (BattleArena* arena = stage_->arena()) {
                    for (const auto& u : arena->allies()) view.addUnit(*u);
                    // The closing picture brings back the allies, fallen ones included, but leaves
                    // out dead enemies.
                    for (const auto& u : arena->enemies())
                        if (u->unitHero && !u->unitHero->isDead()) view.addUnit(*u);
                }
                view.sortMidLayer();
                showPanelOnce();
                view.hideScriptBackdrop();
                stage_->moveCamera(false);
            }),
            guarded([this] {
                // The last block ends with a 300 ms pause after the transition, then the banner,
                // then the final exit.
                after(300, [this] {
                    playFightClearAnimation([this] {
                        trace.push_back("final exit 300");
                        stage_->finalExit(300);
                    });
                });
            }));
    });
}

}  // namespace vt
