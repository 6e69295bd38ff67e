/*
 * Holds the friend-list reply, the record that wraps it, and the list the game keeps from it. The
 * reply's members are bound by name in its fields method; initByMsg then copies them into a
 * FriendsList, dropping nil records. The energy lists are optional in the reply, so that an absent
 * list can be told from an empty one.
 */
#pragma once
// Friends, join applications and the day's energy gifts, from the friend-list reply (1017006) that the login
// record carries inside its record 2017002.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/NetMessage.h"
#include "core/OptionalField.h"

namespace vt {

class SFriendListResponse : public NetMessage {
public:
    static constexpr int32_t FRIEND_TYPE = 1;
    static constexpr int32_t BONUS_TYPE = 2;
    SFriendListResponse() { msgNum = 1017006; }
    int32_t panelType = 1;
    std::vector<amf::Value> friends;  // friend records, as the friends feature registers them
    std::vector<amf::Value> applys;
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
    // Null until a record supplies it, so test it before passing the reply to initByMsg, which
    // takes a reference.
    std::shared_ptr<SFriendListResponse> friendListResponse;
    void fields(amf::Fields& f) override { f("friendListResponse", friendListResponse); }
    bool amfDynamic() const override { return true; }
};

class FriendsList {
public:
    std::vector<amf::Value> friends;
    std::vector<amf::Value> applys;
    std::vector<std::string> energyReceive;
    std::vector<std::string> energySendOut;
    int32_t getEnergyEveryDay = 0;
    // Friends and applications are replaced as a whole, so a second reply does not add to the
    // first.
    void initByMsg(const SFriendListResponse& r) {
        friends.clear();
        for (const auto& f : r.friends)
            if (!f.isNil()) friends.push_back(f);
        applys.clear();
        for (const auto& a : r.applys)
            if (!a.isNil()) applys.push_back(a);
        // An absent list keeps the ids held so far; a present but empty one clears them.
        if (r.energyReceive) energyReceive = *r.energyReceive;
        if (r.energySendOut) energySendOut = *r.energySendOut;
        getEnergyEveryDay = r.getEnergyEveryDay;
    }
};

}  // namespace vt
