#pragma once
// A world-map boss as the client knows it: built from the server's record, it keeps the shared hit points of
// the boss stage's monsters, every player's damage, the viewing player's reward status and the time-out
// rules, and builds the view records of the grid's boss box, the boss list, the reward list and the damage
// ranking. The viewing player is named by id, so the records need no global player.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/worldmap/ForestMessages.h"
#include "features/worldmap/ForestUiData.h"

namespace vt {

class Monster;

class ForestBossDamage {
public:
    std::string userId;
    std::string name;
    std::string userIcon;
    double damage = 0;
    void initByMsg(const DForestBossDamageInfo& info);
};

class ForestBoss {
public:
    static constexpr int32_t BONUS_STATUS_NO_RECEIVE = 0;
    static constexpr int32_t BONUS_STATUS_CAN_RECEIVE = 1;
    static constexpr int32_t BONUS_STATUS_RECEIVED = 2;

    std::string id;
    std::string ownerId;
    int32_t ownerLevel = 0;
    std::string ownerName;
    std::string forestId;
    std::string instanceId;
    double createTime = 0;
    std::map<std::string, double> monsterHps;
    double killTime = 0;
    std::string killerId;
    std::string killerName;
    int32_t bonusStatus = BONUS_STATUS_NO_RECEIVE;
    bool isGuildHelped = false;
    std::map<std::string, ForestBossDamage> damages;

    // Copies the record; its damage entries replace those of the same players, the others stay.
    void initByMsg(const DForestBossInfo& info);
    bool win() const { return killTime > 0; }
    // Escaped (alive past its escape time) or, once killed, past its claim window; equality is no time-out.
    bool timeout(double now) const;

    // The boss monsters of its stage with their current hit points, in the stage's monster order.
    std::vector<std::shared_ptr<Monster>> readMonsterBosses() const;
    double readBossTotalHp() const;
    // The player with the highest positive damage; the first met wins a tie.
    std::optional<std::string> readDamageTopHelperId() const;
    double myDamage(const std::string& viewerId) const;
    // 1 + the players with strictly more damage than the viewer.
    int32_t rankOf(const std::string& viewerId) const;

    ForestBossUiDataPtr readUiData(const std::string& viewerId) const;
    ForestBossBonusUiDataPtr readBossBonusUiData(const std::string& viewerId) const;
    // The damage ranking, largest share first.
    std::vector<ForestBossDamageUiDataPtr> readDamageList() const;
};
using ForestBossPtr = std::shared_ptr<ForestBoss>;

// A monster-hp value as the wire carries it (int or double); none for anything else.
std::optional<double> forestHpOf(const amf::Value& v);

}  // namespace vt
