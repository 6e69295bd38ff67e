#pragma once
// The world map's boss records and the messages of its fight settlements (group 16). An error reply is 1016001.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "core/net/Msg.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/Fields.h"
#include "platform/amf/Typed.h"
#include "platform/amf/Value.h"

namespace vt {

// One player's damage on a world-map boss.
class DForestBossDamageInfo : public amf::Typed {
public:
    static constexpr int32_t NUM = 2016005;
    std::string userId;
    std::string name;
    std::string userIcon;
    double damage = 0;
    VT_FIELDS_OF(amf::Typed, userId, name, userIcon, damage)
};

// One world-map boss, shared by its finder and every player who fights it.
class DForestBossInfo : public amf::Typed {
public:
    static constexpr int32_t NUM = 2016001;
    std::string id;
    std::string ownerId;
    int32_t ownerLevel = 0;
    std::string ownerName;
    std::string forestId;
    std::string instanceId;
    double createTime = 0;
    std::map<std::string, amf::Value> monsterHps;
    double killTime = 0;
    std::string killerId;
    std::string killerName;
    int32_t bonusStatus = 0;
    std::vector<std::shared_ptr<DForestBossDamageInfo>> damageList;
    bool isGuildHelped = false;
    VT_FIELDS_OF(amf::Typed, id, ownerId, ownerLevel, ownerName, forestId, instanceId, createTime, monsterHps, killTime,
                 killerId, killerName, bonusStatus, damageList, isGuildHelped)
};
using DForestBossInfoPtr = std::shared_ptr<DForestBossInfo>;

class SForestCodeResponse : public Msg<1016001> {
public:
    int32_t code = 0;
    VT_FIELDS(code)
};

// A cell fight's settlement; for the privileged skip of a monster fight guid stays null and isVip is set.
class CForestInstanceFightFinish : public Msg<1016008> {
public:
    std::optional<std::string> guid;
    bool isVip = false;
    std::string forestId;
    int32_t x = 0;
    int32_t y = 0;
    VT_FIELDS(guid, isVip, forestId, x, y)
};

class SForestInstanceFightFinish : public Msg<1016009> {
public:
    bool bWin = false;
    std::optional<std::string> forestId;
    std::optional<std::vector<DRewardInfoPtr>> instRewards;
    DForestBossInfoPtr bossInfo;
    bool isVip = false;
    bool reSent = false;
    int32_t x = 0;
    int32_t y = 0;
    bool opened = false;
    bool isExit = false;
    int32_t exploreTotalTimes = 0;
    int32_t currActionPoint = 0;
    VT_FIELDS(bWin, forestId, instRewards, bossInfo, isVip, reSent, x, y, opened, isExit, exploreTotalTimes,
              currActionPoint)
};

class CForestBossFightFinish : public Msg<1016012> {
public:
    std::optional<std::string> guid;
    VT_FIELDS(guid)
};

class SForestBossFightFinish : public Msg<1016013> {
public:
    bool bWin = false;
    std::optional<std::string> forestId;
    std::optional<std::vector<DRewardInfoPtr>> instRewards;
    DForestBossInfoPtr bossInfo;
    int32_t bossHelpCount = 0;
    std::string instanceId;
    double currMoney = 0;
    int32_t currActionPoint = 0;
    bool reSent = false;
    VT_FIELDS(bWin, forestId, instRewards, bossInfo, bossHelpCount, instanceId, currMoney, currActionPoint, reSent)
};

void registerForestMessageClasses();

}  // namespace vt
