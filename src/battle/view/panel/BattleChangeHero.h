#pragma once
// One card's swap animation: six frames shrinking it by 0.025 and fading it by 0.17 each, then on the seventh
// it is invisible and cbFinished gets the card. It ends with its owner.
#include <cstdint>
#include <memory>
#include <string>

#include "core/events/GlobalTimer.h"
#include "platform/runtime/Fn.h"

namespace vt {

class BattleHero;

class BattleChangeHero {
public:
    static constexpr int32_t SHRINK_FRAMES = 6;

    // partnerId: the id whose entry started the swap.
    explicit BattleChangeHero(std::string partnerId) : partnerId_(std::move(partnerId)) {}
    void onPlayChangeHero(BattleHero* card);
    const std::string& partnerId() const { return partnerId_; }

    Fn<void(BattleHero*, BattleChangeHero*)> cbFinished;

private:
    void onFrame();

    std::string partnerId_;
    BattleHero* card_ = nullptr;
    int32_t frames_ = 0;
    TimerHandle entry_;
};

}  // namespace vt
