#pragma once
// The battle HUD ("PanelBattle") as the controller drives it. The battle presentation implements it; the
// controller finds it among the UI root's panels and skips every call while there is none.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vt {

class HeroUiData;
struct BattleBuffUiData;

// One hero card of the HUD: a lead, its substitute and their hp.
struct BattleHeroUiData {
    std::shared_ptr<HeroUiData> hero;
    std::shared_ptr<HeroUiData> changeHero;
    double curHeroPCT = 1;
    double changeHeroPCT = 1;
    bool isCaptain = false;
    // The leader skill's cost in whole beads, for the lead and the substitute (-1: no leader skill).
    int32_t heroSkillPower = -1;
    int32_t changeHeroSkillPower = -1;
};

class IPanelBattle {
public:
    virtual ~IPanelBattle() = default;
    virtual void initHeros(const std::vector<BattleHeroUiData>& /*cards*/) {}
    virtual void setAuto(bool /*on*/) {}
    virtual void autoBtnVisible(bool /*on*/) {}
    virtual void closeBtnVisible(bool /*on*/) {}
    virtual void chatVisible(bool /*on*/) {}
    virtual void showWinDescription(const std::string& /*text*/) {}
    virtual void setTimer(int32_t /*seconds*/) {}
    virtual void pauseTimer() {}
    virtual void resumeTimer() {}
    virtual void refeshHp(const std::string& /*unitId*/, double /*ratio*/, bool /*boss*/) {}
    virtual void dead(const std::string& /*unitId*/) {}
    virtual void refeshEnergy(const std::string& /*unitId*/, double /*ratio*/, bool /*boss*/) {}
    virtual void changeMainHero(const std::string& /*unitId*/) {}
    virtual void skillNum(int32_t /*beads*/) {}
    virtual void powerPct(double /*fraction*/) {}
    virtual void showPointCondition(const std::string& /*title*/, double /*pct*/) {}
    virtual void refreshPointPct(double /*pct*/) {}
    virtual void clearBoss() {}
    virtual void clearMove() {}
    virtual void selectHero(const std::string& /*unitId*/) {}
    virtual void changingLeader(bool /*on*/) {}
    virtual void canChangeHero(bool /*on*/) {}
    virtual void battleFinished() {}
    virtual void clearPanel() {}
    // A boss bar for the unit (its id in boss->id); onBarMade runs once the bar exists, so the unit can report
    // its hp into it.
    virtual void addBoss(const std::shared_ptr<HeroUiData>& /*boss*/, std::function<void()> /*onBarMade*/) {}
    // A buff icon on a boss bar (boss) or on the card of an ally, and its removal by the buff's id.
    virtual void addBuff(const std::string& /*unitId*/, const BattleBuffUiData& /*data*/, bool /*boss*/) {}
    virtual void removeBuff(const std::string& /*unitId*/, const std::string& /*buffId*/, bool /*boss*/) {}
    // The battle froze or went on: the buff icons do not count the frozen time.
    virtual void battlePaused(bool /*paused*/) {}
};

}  // namespace vt
