#pragma once
// Friends, join applications and the day's energy gifts, from the friend-list reply (1017006) that the login
// record carries inside its record 2017002.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "core/net/Msg.h"
#include "model/view/FriendUiData.h"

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
    size_t amfSameFields() const override { return sizeof(*this); }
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
    // The row of the friends screen; loginDay counts whole days offline by the device clock.
    std::shared_ptr<FriendUiData> readFriendUiData(bool isSendEnergy = false) const;
    // Whole days since the logout: up to one day counts 0.
    static int32_t daysOffline(double lastOfflineTime, int64_t nowMs);
    // The small head picture of a hero design id; empty when the hero table has no such hero.
    static std::string headIcon(const std::string& heroDataId);
};
using FriendsPtr = std::shared_ptr<Friends>;

class SFriendListResponse : public Msg<1017006> {
public:
    static constexpr int32_t FRIEND_TYPE = 1;
    static constexpr int32_t BONUS_TYPE = 2;
    int32_t panelType = 1;
    std::vector<std::shared_ptr<DFriendInfo>> friends;
    std::vector<std::shared_ptr<DFriendInfo>> applys;
    int32_t getEnergyEveryDay = 0;
    // Missing: the client keeps the lists it had.
    std::optional<std::vector<std::string>> energyReceive;
    std::optional<std::vector<std::string>> energySendOut;
    VT_FIELDS(panelType, friends, applys, getEnergyEveryDay, energyReceive, energySendOut)
    bool amfDynamic() const override { return true; }
};

class DFriendsListInfo : public amf::Typed {
public:
    std::shared_ptr<SFriendListResponse> friendListResponse;
    void fields(amf::Fields& f) override { f("friendListResponse", friendListResponse); }
    size_t amfSameFields() const override { return sizeof(*this); }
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
    // Takes the first occurrence of the tag out of the waiting gifts.
    void removeReceive(const std::string& gamerTag) {
        auto it = std::find(energyReceive.begin(), energyReceive.end(), gamerTag);
        if (it != energyReceive.end()) energyReceive.erase(it);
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
