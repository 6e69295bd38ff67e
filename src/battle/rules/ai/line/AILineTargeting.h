#pragma once
// Targeting (4): choose a threat target and a skill, walk until the skill's range reaches the target, then
// attack. The walk is made of move records; the target and destination are re-checked every 200 ms while it
// runs (at once when the target is lost).
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "battle/rules/ai/BaseState.h"

namespace vt {

class AILineTargeting : public BaseState {
public:
    static constexpr double DISTANCE_THRESHOLD = 1;
    static constexpr int64_t THREAT_CHECK_INTERVAL = 200;

    using BaseState::BaseState;
    int32_t id() const override { return AI_STATE_TARGETING; }
    void enter() override;
    void exit() override;
    void execute() override;
    void onMoveStopped() override;

    // The target the player (or a sync record) locked.
    std::string lockedTargetId;

    const std::optional<std::pair<double, double>>& destination() const { return dest_; }

private:
    void chooseTarget();
    bool needCheckThreat();
    // Where to stand so that the current skill reaches the threat target; the old destination without either.
    std::optional<std::pair<double, double>> calculateDestPt();
    bool onDestination() const;
    void retryLater(int32_t frames, const char* reason);

    bool moving_ = false;
    std::optional<std::pair<double, double>> dest_;
    int64_t lastThreatCheck_ = -1;
    std::unordered_map<std::string, int64_t> turnThrottle_;
};

}  // namespace vt
