#pragma once
// BattleStageSwitcher: everything between two stretches of fighting: a block's start (scene, allies at their
// places, camera, music, HUD, entry scene, the stage's fight), its end (stop, exit scene, clear banner), the way
// to the next block (a walk in the same scene or a transition to the next scene) and the final exit. The stage
// owns it; its delays are real-time timers it owns, so nothing of a disposed stage runs later.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/GlobalTimer.h"

namespace vt {

class ArenaBlock;
class BattleStage;

class BattleStageSwitcher {
public:

    explicit BattleStageSwitcher(BattleStage* stage);

    bool bUIProgressShowed = false;
    std::optional<std::string> musicFilename;
    // Whether story-line rules let the scripted scenes play (set by the controller from the player record);
    // the tutorial stage always plays them.
    std::function<bool()> scenesWanted;
    // The HUD's first showing (needInit) and later ones.
    std::function<void(bool needInit)> showPanel;
    // A lost artifact-trial block, handed to the controller.
    std::function<void()> artifactLose;
    // Co-op fight: the first block is placed under the loading screen; the room is told and the fight waits for
    // startTeamFight. Unset: the fight starts as in any other battle.
    std::function<void()> stageReady;

    void reset() { bUIProgressShowed = false; }
    void startFight();
    // Every member is ready: the loading screen goes and the first block's fight starts.
    void startTeamFight();
    void stopFight();
    void onEnterAniFinished();
    void onExitAniFinished();
    void dispose();

    // Tests: the steps taken, by name.
    std::vector<std::string> trace;

private:
    bool checkNeedAni() const;
    std::shared_ptr<ArenaBlock> arenaBlock(int32_t idx) const;
    bool hasNextBlock() const;
    void startShow();
    void showPanelOnce();
    void startStageFightWithUnits();
    void playFightClearAnimation(std::function<void()> then);
    void onFightClearAniFinished();
    void exitCurrBlock();
    void cleanCurrBlock();
    void forwardWave();
    void after(int32_t ms, std::function<void()> fn);
    // A completion handed to the view or a unit, which may call it after this switcher is gone (the stage
    // disposed mid-transition): it then does nothing.
    std::function<void()> guarded(std::function<void()> fn) const {
        return [alive = std::weak_ptr<int>(life_), fn = std::move(fn)] {
            if (!alive.expired()) fn();
        };
    }

    BattleStage* stage_;
    bool firstTime_ = true;
    int32_t allyMoveCounter_ = 0;
    std::vector<TimerHandle> timers_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace vt
