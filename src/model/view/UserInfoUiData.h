#pragma once
// View records of the player: the summary of the player-information and home screens, and one avatar choice.
#include <cstdint>
#include <string>

namespace vt {

class UserInfoUiData {
public:
    std::string id;
    std::string nickName;
    std::string userId;
    std::string account;
    int32_t vipLevel = 0;
    int32_t userLevel = 0;
    double curExp = 0;
    double maxExp = 0;
    int32_t heroLevelLimit = 0;
    std::string societyName;
    std::string smallResID;
    std::string commonResID;
};

class UserAvatarUiData {
public:
    std::string id;
    std::string smallResID;
    std::string commonResID;
    bool isCurAvatar = false;
    bool isGet = false;
};

}  // namespace vt
