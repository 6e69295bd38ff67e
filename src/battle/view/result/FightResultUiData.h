#pragma once
// What a mode puts on the fight result screen: the outcome, the player's money and experience before and after
// the rewards, the fighting heroes in slot order and the other rewards. The amounts are 64-bit (a reward amount
// can pass 2^31) and added saturating; hero experience recorded before the heroes are set is kept for them.
//
// The before-values come from the player record as it stood when the battle started (noteBattleStart, called by
// the battle controller at the entry), not from the record at the moment of init, which the fight's own
// rewards may already have changed.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/wire/DRewardInfo.h"
#include "platform/gpu/Image.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class Hero;

struct FightResultHeroUiData {
    std::shared_ptr<HeroUiData> hero;  // before the fight
    int32_t targetLevel = 0;
    int64_t addExp = 0;
    int64_t targetCurExp = 0;
    int64_t targetMaxExp = 0;
    gpu::ImagePtr res;  // the bust portrait taken from the battle, or none
};
using FightResultHeroUiDataPtr = std::shared_ptr<FightResultHeroUiData>;

class FightResultUiData {
public:
    static constexpr int32_t INSTANCE_TYPE_NORMAL = 1;
    static constexpr int32_t INSTANCE_TYPE_ELITE = 2;
    static constexpr int32_t INSTANCE_TYPE_SMALL = 3;

    // The player record's values at a battle's start.
    struct Before {
        int64_t exp = 0, money = 0;
        int32_t level = 0;
    };
    // Keeps the player's experience, money and level for the next init; nothing without a player.
    static void noteBattleStart();
    static const std::optional<Before>& battleStart() { return start_; }
    static void resetForTests() { start_.reset(); }

    int32_t type = INSTANCE_TYPE_NORMAL;
    bool isWin = false;
    int32_t star = 0;
    int64_t curMoney = 0;
    int64_t addMoney = 0;
    int64_t curExp = 0;
    int64_t maxExp = 0;
    int64_t addExp = 0;
    int32_t level = 0;
    int32_t targetLevel = 0;
    int64_t targetCurExp = 0;
    int64_t targetMaxExp = 0;
    std::optional<std::vector<std::shared_ptr<RewardUiData>>> getBonusList;

    const std::optional<std::vector<FightResultHeroUiDataPtr>>& slotHeros() const { return slotHeros_; }
    // The heroes in slot order (empty slots skipped); hero experience recorded so far is added to each.
    void setSlotHeros(std::vector<FightResultHeroUiDataPtr> heros);

    void recordResultUIData(const DRewardInfoPtr& reward);
    void recordResultUIDatas(const std::vector<DRewardInfoPtr>& rewards);
    // Adds one granted reward of a stage fight: money and experience as recordResultUIData does, any other into
    // the bonus list; merge (item types 601-607 keyed type_id) may be null.
    void recordGrantedReward(const DRewardInfoPtr& reward, std::map<std::string, RewardUiDataPtr>* merge);
    void init(bool win, int32_t star, const std::vector<DRewardInfoPtr>& rewards);

    // A won fight's record as every mode that settles its fights with the server starts it: the player's
    // before-values (those init takes), one row per fighting hero in the order given (slot order) with the
    // hero's view as it stands before the rewards and its bust portrait from the battle. The mode then records
    // and grants the rewards and calls readTargets. A win settled without a battle (battled false) has no
    // battle-start values of its own nor portraits: the before-values are the player record's now.
    static std::shared_ptr<FightResultUiData> forWin(int32_t star, const std::vector<std::shared_ptr<Hero>>& heroes,
                                                     bool battled = true);
    // The player's and the rows' heroes' values after the rewards, read from their records now.
    void readTargets();

    // Hero experience recorded while no heroes were set.
    int64_t pendingHeroExp() const { return pendingHeroExp_; }

private:
    void readBefore(bool fromBattleStart);

    static inline std::optional<Before> start_;
    std::vector<std::shared_ptr<Hero>> heroes_;  // of the rows made by forWin, in their order
    std::optional<std::vector<FightResultHeroUiDataPtr>> slotHeros_;
    int64_t pendingHeroExp_ = 0;
};

using FightResultUiDataPtr = std::shared_ptr<FightResultUiData>;

// Shares of a bar: a value over its maximum, 0 for an empty maximum unless the value is above 0 (then full).
double shareOf(double value, double max);

}  // namespace vt
