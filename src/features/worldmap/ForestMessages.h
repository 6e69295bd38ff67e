#pragma once
// The world map's boss records and the messages of its fight settlements (group 16). An error reply is 1016001.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "core/net/NetMessage.h"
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
    void fields(amf::Fields& f) override {
        f("userId", userId);
        f("name", name);
        f("userIcon", userIcon);
        f("damage", damage);
    }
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
    void fields(amf::Fields& f) override {
        f("id", id);
        f("ownerId", ownerId);
        f("ownerLevel", ownerLevel);
        f("ownerName", ownerName);
        f("forestId", forestId);
        f("instanceId", instanceId);
        f("createTime", createTime);
        f("monsterHps", monsterHps);
        f("killTime", killTime);
        f("killerId", killerId);
        f("killerName", killerName);
        f("bonusStatus", bonusStatus);
        f("damageList", damageList);
        f("isGuildHelped", isGuildHelped);
    }
};
using DForestBossInfoPtr = std::shared_ptr<DForestBossInfo>;

class SForestCodeResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1016001;
    SForestCodeResponse() { msgNum = MSG_NUM; }
    int32_t code = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("code", code);
    }
};

// A cell fight's settlement; for the privileged skip of a monster fight guid stays null and isVip is set.
class CForestInstanceFightFinish : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1016008;
    CForestInstanceFightFinish() { msgNum = MSG_NUM; }
    std::optional<std::string> guid;
    bool isVip = false;
    std::string forestId;
    int32_t x = 0;
    int32_t y = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("guid", guid);
        f("isVip", isVip);
        f("forestId", forestId);
        f("x", x);
        f("y", y);
    }
};

class SForestInstanceFightFinish : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1016009;
    SForestInstanceFightFinish() { msgNum = MSG_NUM; }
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
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("bWin", bWin);
        f("forestId", forestId);
        f("instRewards", instRewards);
        f("bossInfo", bossInfo);
        f("isVip", isVip);
        f("reSent", reSent);
        f("x", x);
        f("y", y);
        f("opened", opened);
        f("isExit", isExit);
        f("exploreTotalTimes", exploreTotalTimes);
        f("currActionPoint", currActionPoint);
    }
};

class CForestBossFightFinish : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1016012;
    CForestBossFightFinish() { msgNum = MSG_NUM; }
    std::optional<std::string> guid;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("guid", guid);
    }
};

class SForestBossFightFinish : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1016013;
    SForestBossFightFinish() { msgNum = MSG_NUM; }
    bool bWin = false;
    std::optional<std::string> forestId;
    std::optional<std::vector<DRewardInfoPtr>> instRewards;
    DForestBossInfoPtr bossInfo;
    int32_t bossHelpCount = 0;
    std::string instanceId;
    double currMoney = 0;
    int32_t currActionPoint = 0;
    bool reSent = false;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("bWin", bWin);
        f("forestId", forestId);
        f("instRewards", instRewards);
        f("bossInfo", bossInfo);
        f("bossHelpCount", bossHelpCount);
        f("instanceId", instanceId);
        f("currMoney", currMoney);
        f("currActionPoint", currActionPoint);
        f("reSent", reSent);
    }
};

void registerForestMessageClasses();

}  // namespace vt
