#pragma once
// The result screen's record of one fight: the player's money and exp before and after, the stars, the reward
// lines and one entry per formation hero. The mode fills it; the result screen (IPanelFightResult) draws it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gpu/DisplayObject.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class FightResultHeroUiData {
public:
    std::shared_ptr<HeroUiData> hero;
    int32_t targetLevel = 0;
    int64_t addExp = 0;
    double targetCurExp = 0;
    double targetMaxExp = 0;
    gpu::DisplayObjectPtr res;  // the hero's portrait from the battle; null without one
};
using FightResultHeroUiDataPtr = std::shared_ptr<FightResultHeroUiData>;

class FightResultUiData {
public:
    int32_t type = 0;  // the stage's type
    bool isWin = false;
    int32_t star = 0;
    double curMoney = 0;
    int64_t addMoney = 0;
    double curExp = 0;
    double maxExp = 0;
    int64_t addExp = 0;
    int32_t level = 0;
    int32_t targetLevel = 0;
    double targetCurExp = 0;
    double targetMaxExp = 0;
    std::vector<FightResultHeroUiDataPtr> slotHeros;
    std::optional<std::vector<RewardUiDataPtr>> getBonusList;
};
using FightResultUiDataPtr = std::shared_ptr<FightResultUiData>;

// What a mode asks of the result screen ("PanelFightResult").
class IPanelFightResult {
public:
    static constexpr const char* ID = "PanelFightResult";
    static constexpr const char* EVENT_CHALLENGE_AGAIN_CLICK = "event_panel_fight_result_challenge_again_click";
    static constexpr const char* EVENT_NEXT_CLICK = "event_panel_fight_result_next_click";
    virtual ~IPanelFightResult() = default;
    virtual void isShowChallengeAgain(bool v) = 0;
    virtual void isShowNext(bool v) = 0;
    virtual void isShowStar(bool v) = 0;
    virtual void isShowBtn(bool v) = 0;
    virtual void registerBackCallback(std::function<void()> fn) = 0;
    virtual void initData(const FightResultUiDataPtr& d) = 0;
    virtual void showWinOrLose(bool win) = 0;
    virtual void showTimesup() = 0;
};

}  // namespace vt
