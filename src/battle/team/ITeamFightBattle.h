#pragma once
// What the co-op relay asks of the running battle: the stage (none between battles), its block and pause, and
// the battle controller's entries for ordinary fight records, leader skills and chat bubbles. The battle
// controller implements it; tests use a small fake.
#include <cstdint>
#include <string>

#include "battle/flow/msg/ResultInfo.h"

namespace vt {

class IBattleStage;

class ITeamFightBattle {
public:
    virtual ~ITeamFightBattle() = default;

    // The running stage, or null.
    virtual IBattleStage* teamStage() const = 0;
    // The stage's current block; -1 without a stage.
    virtual int32_t teamBlockIdx() const = 0;
    virtual bool bBattlePaused() const = 0;
    // An ordinary fight record: appended to the local fight sequence and applied.
    virtual void interpretResultInfo(const ResultInfoPtr& record) = 0;
    virtual void castUnitLeaderSkill(const std::string& unitId) = 0;
    // Text arrives escaped for the markup of the bubble.
    virtual void uiShowChatMsg(const std::string& text, const std::string& unitId) = 0;
    virtual void uiShowChatEmoji(const std::string& texture, const std::string& atlas, const std::string& unitId) = 0;
    // Whether the emoji's picture is among the loaded art.
    virtual bool hasEmoji(const std::string& texture, const std::string& atlas) const = 0;
};

}  // namespace vt
