#pragma once
// The boss bars of the top bar, keyed by unit id, two to a row (395 px apart, rows 90 px apart), shifted 90 px
// right while the top bar shows its win-condition or win-text box. A new bar slides in from the right with the
// UI motion "right_fade_in" and lands at the place the flag gives when the motion ends.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/view/panel/BattleHeroBoss.h"
#include "display/panel/GpuLayerDisplayBase.h"

namespace vt {

class UIGpuAnimationNew;

class BattleBossInfo : public GpuLayerDisplayBase {
public:
    static constexpr const char* SLIDE_MOTION = "right_fade_in";

    explicit BattleBossInfo(GpuContentDisplayBase* content) : content_(content) {}

    // Where bar i rests, and where it starts its slide.
    static std::pair<double, double> finalPosition(size_t i, bool boxShown);
    static std::pair<double, double> startPosition(size_t i, bool boxShown);

    void addBoss(const std::shared_ptr<HeroUiData>& boss, bool isShowWinCondition = false);
    void refreshBossPostion(bool isShowWinCondition);
    // Ends the newest slide at once, so that bar takes its place.
    void stopAni();
    void refreshBossHp(const std::string& unitId, double pct);
    void refreshBossPow(const std::string& unitId, double pct);
    void clear();
    void addBuff(const std::string& unitId, const BattleBuffUiData& data);
    void removeBuff(const std::string& unitId, const std::string& buffId);
    void pauseBuffs(bool paused);

    const std::vector<BattleHeroBossPtr>& bars() const { return bars_; }
    BattleHeroBossPtr bar(const std::string& unitId) const;
    bool isShowWinCondition() const { return isShowWinCondition_; }

    void dispose() override;

private:
    void placeAll();
    void onSlideEnd(const gpu::DisplayObjectPtr& bar);

    GpuContentDisplayBase* content_;
    bool isShowWinCondition_ = false;
    bool buffsPaused_ = false;
    std::shared_ptr<UIGpuAnimationNew> slide_;
    std::map<std::string, BattleHeroBossPtr> byId_;
    std::vector<BattleHeroBossPtr> bars_;
};

}  // namespace vt
