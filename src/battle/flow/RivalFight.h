#pragma once
// The battles against another player's stored line-up (the arena, the resource war, the friendly duel) start and
// end alike: the rival's heroes as the enemies of a battle that cannot be left, and after the win or lose motion
// the result screen without stars, whose back button returns to the mode.
#include <functional>
#include <string>
#include <vector>

#include "battle/flow/FightModule.h"
#include "battle/view/result/FightResultUiData.h"
#include "model/hero/Hero.h"
#include "model/user/UserTacticalData.h"

namespace vt {

class PanelFightResult;

// The line-up's heroes in slot order, empty slots skipped, each knowing its formation slot.
std::vector<HeroPtr> rivalEnemies(const UserTacticalData& rival);

// Enters the battle of guid on the stage with the player's formation tcId against the rival's line-up; the
// settings the entry resets (no close button, the enemies, the hit-point factor, the win/lose callback) come
// after it. A mode sets its further settings afterwards.
void enterRivalFight(const std::string& guid, const std::string& tcId, BaseInstanceDataPtr stage,
                     const UserTacticalData& rival, double hpFactor, FightModule::FinishedFn finished,
                     FightModule::WinLoseFn winLose);

struct RivalResult {
    bool win = false;
    // The formation whose heroes a won battle lists, in slot order.
    std::string tcId{};
    std::function<void()> back{};
    // Before the screen shows: the mode's own settings of the screen, and on a win its rewards recorded on
    // the data (granted by the mode).
    std::function<void(PanelFightResult&)> prepare{};
    std::function<void(FightResultUiData&)> rewards{};
};

// The result screen of a rival battle: the background shown again, a loss with its time-up first when the
// battle ran out, a win with the formation's heroes; without a result screen the battle's result hide runs and
// back is called.
void showRivalResult(const RivalResult& r);

}  // namespace vt
