/*
 * Describes one guild member, with a pointer to a full hero record that can be null. The message
 * number is part of the base class, so registration can read it from the class.
 */
#pragma once
// One member of a guild (2020004), as the guild records and replies carry it.
#include <cstdint>
#include <memory>
#include <string>

#include "core/net/Msg.h"
#include "model/wire/DHeroInfo.h"

namespace vt {

class DUserSocietyInfo : public Msg<2020004> {
public:
    std::string userId;
    std::string tagId;
    std::string userName;
    int32_t userLevel = 0;
    int32_t fightingNum = 0;
    int32_t contributionValue = 0;
    int32_t totalContribution = 0;
    int32_t position = 0;
    double exitSocietyTime = 0;
    // Starts at -1, as addFriendStatus does, so an unset value differs from 0.
    int32_t rankIndex = -1;
    DHeroInfoPtr heroInfo;
    int32_t addFriendStatus = -1;
    double lastLoginTime = 0;
    double emptyMessageTime = 0;
    std::string userIcon;
    bool isOnLine = false;
    double agreeAddTime = 0;
    // The macro's list decides which members belong to the message; a new member has to be added
    // to it as well.
    VT_FIELDS(userId, tagId, userName, userLevel, fightingNum, contributionValue, totalContribution, position,
              exitSocietyTime, rankIndex, heroInfo, addFriendStatus, lastLoginTime, emptyMessageTime, userIcon,
              isOnLine, agreeAddTime)
};
using DUserSocietyInfoPtr = std::shared_ptr<DUserSocietyInfo>;

}  // namespace vt
