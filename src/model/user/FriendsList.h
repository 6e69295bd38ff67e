#pragma once
// Friends, join applications and the day's energy gifts, from the friend-list reply (1017006) that the login
// record carries inside its record 2017002.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "core/net/NetMessage.h"

namespace vt {

// One friend, applicant or search result (2017001).
class DFriendInfo : public amf::Typed {
public:
    std::string gamerTag;
    std::string name;
    int32_t level = 0;
    double lastOfflineTime = 0;  // ms since 1970
    bool online = false;
    int32_t pvpRank = 0;         // 0: unranked
    std::string iconid;          // hero design id of the head icon
    void fields(amf::Fields& f) override {
        f("gamerTag", gamerTag);
        f("name", name);
        f("level", level);
        f("lastOfflineTime", lastOfflineTime);
        f("online", online);
        f("pvpRank", pvpRank);
        f("iconid", iconid);
    }
    bool amfDynamic() const override { return true; }
};

class Friends {
public:
    std::string gamerTag;
    std::string name;
    int32_t level = 0;
    double lastOfflineTime = 0;
    int32_t pvpRank = 0;
    bool online = false;
    std::string iconId;
    void initByMsg(const DFriendInfo& info) {
        gamerTag = info.gamerTag;
        name = info.name;
        level = info.level;
        lastOfflineTime = info.lastOfflineTime;
        pvpRank = info.pvpRank;
        online = info.online;
        iconId = info.iconid;
    }
};
using FriendsPtr = std::shared_ptr<Friends>;

class SFriendListResponse : public NetMessage {
public:
    static constexpr int32_t FRIEND_TYPE = 1;
    static constexpr int32_t BONUS_TYPE = 2;
    SFriendListResponse() { msgNum = 1017006; }
    int32_t panelType = 1;
    std::vector<std::shared_ptr<DFriendInfo>> friends;
    std::vector<std::shared_ptr<DFriendInfo>> applys;
    int32_t getEnergyEveryDay = 0;
    std::optional<std::vector<std::string>> energyReceive;
    std::optional<std::vector<std::string>> energySendOut;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("panelType", panelType);
        f("friends", friends);
        f("applys", applys);
        f("getEnergyEveryDay", getEnergyEveryDay);
        f("energyReceive", energyReceive);
        f("energySendOut", energySendOut);
    }
    bool amfDynamic() const override { return true; }
};

class DFriendsListInfo : public amf::Typed {
public:
    std::shared_ptr<SFriendListResponse> friendListResponse;
    void fields(amf::Fields& f) override { f("friendListResponse", friendListResponse); }
    bool amfDynamic() const override { return true; }
};

class FriendsList {
public:
    std::vector<FriendsPtr> friends;  // in the order of the last list reply
    std::vector<FriendsPtr> applys;
    std::vector<std::string> energyReceive;
    std::vector<std::string> energySendOut;
    int32_t getEnergyEveryDay = 0;
    // New friend and application lists (empty entries of the reply dropped); the gift lists only when the
    // reply carries them.
    void initByMsg(const SFriendListResponse& r) {
        friends = build(r.friends);
        applys = build(r.applys);
        if (r.energyReceive) energyReceive = *r.energyReceive;
        if (r.energySendOut) energySendOut = *r.energySendOut;
        getEnergyEveryDay = r.getEnergyEveryDay;
    }

private:
    static std::vector<FriendsPtr> build(const std::vector<std::shared_ptr<DFriendInfo>>& records) {
        std::vector<FriendsPtr> out;
        for (const auto& rec : records) {
            if (!rec) continue;
            auto f = std::make_shared<Friends>();
            f->initByMsg(*rec);
            out.push_back(std::move(f));
        }
        return out;
    }
};

}  // namespace vt
