#pragma once
// The user messages 1003001 to 1003009: player creation, rename, avatar, options and the server's dialog push.
// The user module registers all but the options pair, which the settings module registers.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/base/OptionalField.h"
#include "core/net/NetMessage.h"
#include "model/user/UserOption.h"
#include "model/wire/DUserInfo.h"

namespace vt {

class CUserCreateRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1003001;
    CUserCreateRequest() { msgNum = MSG_NUM; }
    std::string name;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("name", name);
    }
};

class SUserCreateResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1003002;
    static constexpr int32_t STATE_SUCCESS = 1;
    static constexpr int32_t STATE_FAIL = -1;
    static constexpr int32_t STATE_FAIL_USER_EXIST = -2;
    SUserCreateResponse() { msgNum = MSG_NUM; }
    int32_t state = 0;
    std::shared_ptr<DUserInfo> user;
    int32_t regenEnergyTime = 250;  // seconds until the next energy point
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("state", state);
        f("user", user);
        f("regenEnergyTime", regenEnergyTime);
    }
};

class CUserChangeNameRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1003003;
    CUserChangeNameRequest() { msgNum = MSG_NUM; }
    std::string newName;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("newName", newName);
    }
};

class SUserChangeNameResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1003004;
    static constexpr int32_t SUCCESS = 0;
    static constexpr int32_t FAIL = 1;
    SUserChangeNameResponse() { msgNum = MSG_NUM; }
    int32_t status = 0;
    std::string newName;
    int32_t userCash = 0;        // the player's cash after the rename
    int32_t usedChangeTime = 0;  // renames done, this one included
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("status", status);
        f("newName", newName);
        f("userCash", userCash);
        f("usedChangeTime", usedChangeTime);
    }
};

class CUserChangeIconRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1003005;
    CUserChangeIconRequest() { msgNum = MSG_NUM; }
    std::string iconDataId;  // the chosen avatar, a hero design id
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("iconDataId", iconDataId);
    }
};

class SUserChangeIconResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1003006;
    static constexpr int32_t SUCCESS = 0;
    static constexpr int32_t FAIL = 1;
    SUserChangeIconResponse() { msgNum = MSG_NUM; }
    std::optional<std::string> icon;
    int32_t status = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("icon", icon);
        f("status", status);
    }
};

class CUserOptionRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1003007;
    CUserOptionRequest() { msgNum = MSG_NUM; }
    std::shared_ptr<DUserOptionInfo> option;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("option", option);
    }
};

// Carries nothing; the options request does not wait for it.
class SUserOptionResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1003008;
    SUserOptionResponse() { msgNum = MSG_NUM; }
};

class SConfirmShowResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1003009;
    SConfirmShowResponse() { msgNum = MSG_NUM; }
    std::optional<std::string> tips;
    std::optional<std::string> title;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("tips", tips);
        f("title", title);
    }
};

}  // namespace vt
