#pragma once
// The view record of one friend-list or application row, and of one search result; the screens show these
// and raise them back with their events.
#include <cstdint>
#include <memory>
#include <string>

namespace vt {

class FriendUiData {
public:
    std::string id;  // gamer tag
    std::string name;
    int32_t level = 0;     // 0 hides level and rank
    int32_t pvpLevel = 0;  // 0: unranked
    std::string smallResID;
    bool isOnLine = false;
    int32_t loginDay = 0;
    bool isSendEnergy = false;
};
using FriendUiDataPtr = std::shared_ptr<FriendUiData>;

class AddFriendUiData {
public:
    std::string id;
    std::string name;
    int32_t level = 0;
    int32_t pvpLevel = 0;
    std::string smallResID;
    bool isAdd = false;
};
using AddFriendUiDataPtr = std::shared_ptr<AddFriendUiData>;

}  // namespace vt
