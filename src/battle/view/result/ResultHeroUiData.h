#pragma once
// One hero's share of a fight on the arena and world-map result screens, and one side of a duel.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "widgets/cards/CardUiData.h"

namespace vt {

struct ResultHeroUiData {
    std::shared_ptr<HeroUiData> hero;
    double damage = 0, sumDamage = 0;  // the sums are the totals of the hero's side
    double treatment = 0, sumTreatment = 0;
};
using ResultHeroUiDataPtr = std::shared_ptr<ResultHeroUiData>;

struct ArenaResultUiData {
    std::string userName;
    bool isWinner = false;
    std::optional<std::vector<ResultHeroUiDataPtr>> heroAry;
};
using ArenaResultUiDataPtr = std::shared_ptr<ArenaResultUiData>;

// The world-map boss as the boss result shows it.
struct ForestBossUiData {
    std::shared_ptr<HeroUiData> boss;
    double curHp = 0, maxHp = 0;
};
using ForestBossUiDataPtr = std::shared_ptr<ForestBossUiData>;

}  // namespace vt
