#pragma once
// The user messages 1003001 to 1003009: player creation, rename, avatar, options and the server's dialog push.
// The user module registers all but the options pair, which the settings module registers.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/base/OptionalField.h"
#include "core/net/Msg.h"
#include "model/user/UserOption.h"
#include "model/wire/DUserInfo.h"

namespace vt {

class CUserCreateRequest : public Msg<1003001> {
public:
    std::string name;
    VT_FIELDS(name)
};

class SUserCreateResponse : public Msg<1003002> {
public:
    static constexpr int32_t STATE_SUCCESS = 1;
    static constexpr int32_t STATE_FAIL = -1;
    static constexpr int32_t STATE_FAIL_USER_EXIST = -2;
    int32_t state = 0;
    std::shared_ptr<DUserInfo> user;
    int32_t regenEnergyTime = 250;  // seconds until the next energy point
    VT_FIELDS(state, user, regenEnergyTime)
};

class CUserChangeNameRequest : public Msg<1003003> {
public:
    std::string newName;
    VT_FIELDS(newName)
};

class SUserChangeNameResponse : public Msg<1003004> {
public:
    static constexpr int32_t SUCCESS = 0;
    static constexpr int32_t FAIL = 1;
    int32_t status = 0;
    std::string newName;
    int32_t userCash = 0;        // the player's cash after the rename
    int32_t usedChangeTime = 0;  // renames done, this one included
    VT_FIELDS(status, newName, userCash, usedChangeTime)
};

class CUserChangeIconRequest : public Msg<1003005> {
public:
    std::string iconDataId;  // the chosen avatar, a hero design id
    VT_FIELDS(iconDataId)
};

class SUserChangeIconResponse : public Msg<1003006> {
public:
    static constexpr int32_t SUCCESS = 0;
    static constexpr int32_t FAIL = 1;
    std::optional<std::string> icon;
    int32_t status = 0;
    VT_FIELDS(icon, status)
};

class CUserOptionRequest : public Msg<1003007> {
public:
    std::shared_ptr<DUserOptionInfo> option;
    VT_FIELDS(option)
};

// Carries nothing; the options request does not wait for it.
class SUserOptionResponse : public Msg<1003008> {};

class SConfirmShowResponse : public Msg<1003009> {
public:
    std::optional<std::string> tips;
    std::optional<std::string> title;
    VT_FIELDS(tips, title)
};

}  // namespace vt
