#pragma once
// One hero's share of a fight on the arena and world-map result screens, and one side of a duel.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"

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

// A living world-map boss: the boss result, the grid's boss box and the boss list rows draw it.
struct ForestBossUiData {
    std::string id;
    std::shared_ptr<HeroUiData> boss;
    std::string finder;
    std::string forestName;
    double lastTime = 0;  // the escape time
    double curHp = 0, maxHp = 0;
    bool isFinder = false;
    double damage = 0;  // the viewing player's share of maxHp
    double createTime = 0;
    int32_t rank = 0;
    int32_t needActionPoint = 0;
    std::vector<RewardUiDataPtr> findeBonseAry;
    RewardUiDataPtr takePartInBonuse;
    RewardUiDataPtr helpBonuse;
};
using ForestBossUiDataPtr = std::shared_ptr<ForestBossUiData>;

}  // namespace vt
